-- The installation's mail-server settings, for databases made before the table existed.
CREATE TABLE IF NOT EXISTS vestrel35_clientes.configura_email (
  condfiguraid BIGINT NOT NULL AUTO_INCREMENT,
  servidorentrada VARCHAR(120) NOT NULL,
  portaentrada INT NOT NULL,
  servidorsaida VARCHAR(120) NOT NULL,
  portasaida INT NOT NULL,
  tipoautenticacao VARCHAR(30) NOT NULL,
  PRIMARY KEY (condfiguraid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
