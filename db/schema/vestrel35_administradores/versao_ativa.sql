-- Support window of each released version per channel ("F" general, "B" beta):
-- VerStatus "B" = no longer supported; from VerDataFim on the version stops working.
-- A version without a row is accepted.
CREATE TABLE IF NOT EXISTS versao_ativa (
  VerID BIGINT NOT NULL AUTO_INCREMENT,
  VerVersao VARCHAR(15) NOT NULL,
  VerDataInicio DATETIME NOT NULL,
  VerStatus CHAR(1) NOT NULL DEFAULT 'A',
  VerDataFim DATETIME NULL,
  VerSistema CHAR(1) NOT NULL,
  PRIMARY KEY (VerID),
  UNIQUE KEY ux_versao_ativa (VerVersao, VerSistema)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
