-- The mail-server settings of the whole installation (no clinic column): the incoming server
-- (kept, not used by the program) and the SMTP server through which signed documents are
-- mailed. The program uses the first row, the one of the lowest key.
CREATE TABLE IF NOT EXISTS configura_email (
  -- key (spelled so)
  condfiguraid BIGINT NOT NULL AUTO_INCREMENT,
  servidorentrada VARCHAR(120) NOT NULL,
  portaentrada INT NOT NULL,
  -- SMTP host and port
  servidorsaida VARCHAR(120) NOT NULL,
  portasaida INT NOT NULL,
  -- TLS mode of the connection: "utNoTLSSupport", "utUseImplicitTLS", "utUseRequireTLS" or
  -- "utUseExplicitTLS"
  tipoautenticacao VARCHAR(30) NOT NULL,
  PRIMARY KEY (condfiguraid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
