-- A clinic's requests of credit packages: "S" pending, "R" cancelled by the clinic or refused by
-- the seller (solMotivoRecusa says which). The seller fulfils or refuses them outside the program.
CREATE TABLE IF NOT EXISTS solicitapacmensagens (
  solID INT NOT NULL AUTO_INCREMENT,
  pacID INT NOT NULL,
  solDataHoraSolicitacao DATETIME NOT NULL,
  solStatus CHAR(1) NULL,
  Cli_ID BIGINT NOT NULL,
  solMotivoRecusa VARCHAR(100) NULL,
  PRIMARY KEY (solID),
  KEY ix_solicitapacmensagens_cliente (Cli_ID, solStatus, solDataHoraSolicitacao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
