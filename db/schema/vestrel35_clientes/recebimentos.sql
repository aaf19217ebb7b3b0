-- The clinic's receivables, one row per instalment. Origin "AGD" rows are the payments of an
-- appointment (rec_OrigemID = consulta.Con_Codigo), written and settled by the front desk.
CREATE TABLE IF NOT EXISTS recebimentos (
  rec_Codigo BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  -- origin code; "AGD" payment of an appointment
  rec_OrigemInfo VARCHAR(3) NULL,
  rec_OrigemID BIGINT NULL,
  rec_DescreveOrigem VARCHAR(150) NULL,
  rec_Descricao VARCHAR(150) NULL,
  -- instalment number and count (1 and 1 for a single receivable)
  rec_parcela INT NULL,
  rec_parcelaTotal INT NULL,
  -- 0 for a single receivable; the rec_Codigo of the first instalment of a series
  rec_ParcelaID BIGINT NULL,
  -- money, rounded to cents
  rec_ValorTotal DOUBLE NULL,
  rec_ValorParcela DOUBLE NULL,
  rec_DataDocumento DATETIME NULL,
  rec_DataAReceber DATETIME NULL,
  -- "A" to be received, "R" received, "N" not received (a debt of the patient)
  rec_Status CHAR(1) NULL,
  -- "D" cash, "C" debit card, "E" credit card, "Q" cheque, "T" transfer, "O" other
  rec_TipoRecebimento CHAR(1) NULL,
  rec_ValorRecebido DOUBLE NULL,
  rec_DataRecebido DATETIME NULL,
  rec_Adicional DOUBLE NULL,
  rec_Observacao VARCHAR(150) NULL,
  rec_ObservacaoOutroMeio VARCHAR(20) NULL,
  -- "S" with invoice, "N" without
  rec_NotaFiscal CHAR(1) NULL,
  -- payout marks of private receipts (finance)
  Rep_LoteParticular BIGINT NULL,
  Con_RepasseParticular CHAR(1) NULL,
  PRIMARY KEY (rec_Codigo),
  KEY ix_recebimentos_origem (Cli_ID, rec_OrigemInfo, rec_OrigemID),
  KEY ix_recebimentos_areceber (Cli_ID, rec_DataAReceber),
  KEY ix_recebimentos_serie (Cli_ID, rec_ParcelaID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
