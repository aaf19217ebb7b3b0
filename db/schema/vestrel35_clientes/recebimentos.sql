-- The clinic's receivables, one row per instalment. Every writer stamps its rows with an origin:
-- "AGD" the payment of an appointment (rec_OrigemID = consulta.Con_Codigo), "RGF" typed by the
-- finance staff (rec_OrigemID -1), "GUI"/"GUH"/"LOT" the receipts of older guides and lots.
CREATE TABLE IF NOT EXISTS recebimentos (
  rec_Codigo BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  rec_OrigemID BIGINT NOT NULL,
  rec_OrigemInfo CHAR(3) NOT NULL,
  -- "Tipo de Conta": the typed account type, or the origin's text ("Agenda", "Lote")
  rec_DescreveOrigem VARCHAR(150) NOT NULL,
  rec_Descricao VARCHAR(150) NOT NULL,
  -- instalment number and count (1 and 1 for a single receivable)
  rec_parcela INT NOT NULL,
  rec_parcelaTotal INT NOT NULL,
  -- 0 for a single receivable; the rec_Codigo of the first instalment of a group, on every row
  rec_ParcelaID BIGINT NULL,
  -- money, rounded to cents
  rec_ValorTotal DOUBLE NOT NULL,
  rec_ValorParcela DOUBLE NOT NULL,
  rec_DataDocumento DATETIME NOT NULL,
  -- "A" to be received, "R" received, "N" not received (a debt)
  rec_Status CHAR(1) NOT NULL,
  rec_DataAReceber DATETIME NOT NULL,
  rec_DataRecebido DATETIME NULL,
  rec_Observacao VARCHAR(150) NULL,
  rec_Adicional DOUBLE NULL,
  rec_ValorRecebido DOUBLE NULL,
  -- "D" cash, "C" debit card, "E" credit card, "Q" cheque, "T" transfer, "O" other
  rec_TipoRecebimento CHAR(1) NOT NULL,
  rec_ObservacaoOutroMeio VARCHAR(20) NULL,
  -- "S" with invoice, "N" without
  rec_NotaFiscal CHAR(1) NULL,
  -- payout marks of private receipts (finance)
  Con_RepasseParticular CHAR(1) NULL,
  Rep_LoteParticular BIGINT NULL,
  PRIMARY KEY (rec_Codigo),
  KEY ix_recebimentos_origem (Cli_ID, rec_OrigemInfo, rec_OrigemID),
  KEY ix_recebimentos_areceber (Cli_ID, rec_DataAReceber),
  KEY ix_recebimentos_status (Cli_ID, rec_Status, rec_DataAReceber),
  KEY ix_recebimentos_serie (Cli_ID, rec_ParcelaID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
