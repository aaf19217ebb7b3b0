-- The account types the finance entry forms offer ("Luz", "Aluguel"...), per clinic: TpOrigem
-- "R" receivables, "P" payables; older rows without TpOrigem belong to the payables list.
CREATE TABLE IF NOT EXISTS tipo_contafinanceiro (
  TpID BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  TpConta VARCHAR(100) NOT NULL,
  TpOrigem CHAR(1) NULL,
  PRIMARY KEY (TpID),
  KEY ix_tipo_contafinanceiro_origem (Cli_ID, TpOrigem, TpConta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
