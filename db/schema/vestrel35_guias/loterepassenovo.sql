-- One row per payout lot of a doctor's TISS 4.00 lines (the lines point at it by PRepasseLote).
-- LoteSituacao: "A" open, "F" released (may be paid from DataDisponivel), "P" paid, "R" removed
-- (the row stays). FormaPgt: "D" cash, "C" cheque, "T" transfer, "P" PIX, "O" other forms; empty
-- until paid. LotLog: newest line first, CR LF after each line.
CREATE TABLE IF NOT EXISTS loterepassenovo (
  IdLote BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  Med_ID BIGINT NOT NULL,
  NomeMedico VARCHAR(150) NULL,
  DataGerado DATETIME NOT NULL,
  LoteSituacao CHAR(1) NOT NULL,
  LoteDescricao MEDIUMTEXT NULL,
  LotLog MEDIUMTEXT NULL,
  DataDisponivel DATETIME NULL,
  DataPagamento DATETIME NULL,
  FormaPgt CHAR(1) NULL,
  FormaPgtDetalhes VARCHAR(200) NULL,
  VrTotalPago DOUBLE NULL,
  PRIMARY KEY (IdLote),
  -- a doctor's lots, newest first, and his open or released ones
  KEY ix_loterepassenovo_medico (Cli_ID, Med_ID, LoteSituacao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
