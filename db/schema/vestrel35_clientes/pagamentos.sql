-- The clinic's payables, one row per instalment. Origins: "PGF" typed by the finance staff
-- (pag_OrigemID -1), "PGR" and "R40" the payment of a doctors' payout lot (the lot's key).
CREATE TABLE IF NOT EXISTS pagamentos (
  pag_Codigo BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  pag_OrigemID BIGINT NOT NULL,
  pag_OrigemInfo CHAR(3) NOT NULL,
  -- "Tipo de Conta": the typed account type, "Repasse" for payouts
  pag_DescreveOrigem VARCHAR(150) NOT NULL,
  pag_Descricao VARCHAR(150) NOT NULL,
  pag_parcela INT NOT NULL,
  pag_parcelaTotal INT NOT NULL,
  -- 0 for a single payable; the pag_Codigo of the first instalment of a group, on every row
  pag_parcelaID BIGINT NOT NULL,
  -- money, rounded to cents; the total of a typed payable is total + additional - discount
  pag_ValorTotal DOUBLE NOT NULL,
  pag_ValorParcela DOUBLE NOT NULL,
  pag_DataDocumento DATETIME NOT NULL,
  -- "A" open, "P" paid
  pag_Status CHAR(1) NOT NULL,
  pag_DataVencimento DATETIME NOT NULL,
  pag_DataPagamento DATETIME NULL,
  pag_Observacao VARCHAR(150) NULL,
  pag_ValorAdicional DOUBLE NULL,
  pag_ValorDesconto DOUBLE NULL,
  -- the supplier's name (not its key)
  pag_Fornecedor VARCHAR(100) NULL,
  pag_NotaNumero VARCHAR(50) NULL,
  pag_ValorPago DOUBLE NULL,
  -- payment discount: listed, never written by the program
  pag_DescontoPgt DOUBLE NULL,
  pag_Multa DOUBLE NULL,
  PRIMARY KEY (pag_Codigo),
  KEY ix_pagamentos_vencimento (Cli_ID, pag_DataVencimento),
  KEY ix_pagamentos_status (Cli_ID, pag_Status, pag_DataVencimento),
  KEY ix_pagamentos_grupo (Cli_ID, pag_parcelaID),
  KEY ix_pagamentos_origem (Cli_ID, pag_OrigemInfo, pag_OrigemID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
