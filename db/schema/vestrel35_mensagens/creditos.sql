-- Message credits a clinic bought; written by the credit sale outside the program, read here.
CREATE TABLE IF NOT EXISTS creditos (
  idCreditos INT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  idDataHoraadquirido DATETIME NULL,
  -- credits bought and credits left
  idQtdeAdquirida INT NULL,
  idQtdeDisponivel INT NULL,
  idUltimaUtilizacao DATETIME NULL,
  PRIMARY KEY (idCreditos),
  KEY ix_creditos_cliente (Cli_ID, idDataHoraadquirido)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
