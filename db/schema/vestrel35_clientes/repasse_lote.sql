-- One row per payout lot of the older payout system: a doctor's private ("P") or insurance ("C")
-- work gathered to be paid by its release date; "A" open, "P" paid.
CREATE TABLE IF NOT EXISTS repasse_lote (
  Rep_Codigo BIGINT NOT NULL AUTO_INCREMENT,
  Rep_DataLote DATETIME NOT NULL,
  Rep_Status CHAR(1) NOT NULL,
  Med_ID BIGINT NOT NULL,
  Cli_ID BIGINT NOT NULL,
  -- the items' SUM(Pro_Qtde) and SUM(Pro_VrTotal), 0 without items
  Rep_QtdeProcedimentos INT NOT NULL,
  RepVrTotal DOUBLE NOT NULL,
  RepDesconto DOUBLE NULL,
  -- what was paid: 0 while open
  RepVrLiquido DOUBLE NOT NULL,
  -- the release date: the day by which the lot is to be paid
  RepDataPagamento DATETIME NOT NULL,
  `RepForma de Pagamento` VARCHAR(100) NULL,
  RepObservacao VARCHAR(255) NULL,
  Rep_Origem CHAR(1) NOT NULL,
  Rep_DataPago DATE NULL,
  PRIMARY KEY (Rep_Codigo),
  KEY ix_repasse_lote_medico (Cli_ID, Med_ID, Rep_Origem, Rep_Status, Rep_DataLote)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
