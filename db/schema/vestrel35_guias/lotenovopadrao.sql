-- One row per TISS 4.00-era billing lot: guides of one operator and one kind delivered together
-- (a guide belongs to a lot through guia_tuss_novopadrao.CodigoLote = IdLote).
-- TipoGuia: "C" consultation, "E" SP/SADT exams, "H" individual fee.
-- LoteSituacao: "A" open, "E" sent (protocol given), "F" finalised, "R" removed (final).
-- VersaoTISS: 1 "3.03.01" .. 9 "4.01.00". LotLog: newest line first, CR LF after each line.
CREATE TABLE IF NOT EXISTS lotenovopadrao (
  IdLote BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  -- the operator (cad_operadoras.Op_ID)
  OpCodigo BIGINT NOT NULL,
  TipoGuia CHAR(1) NOT NULL,
  DataGerado DATETIME NOT NULL,
  LoteSituacao CHAR(1) NOT NULL,
  VersaoTISS INT NOT NULL,
  -- delivery protocol given by the operator
  NumeroProtocolo VARCHAR(70) NULL,
  DataEntregue DATE NULL,
  -- the day the lot was finalised
  DataConfirmacao DATE NULL,
  -- expected payment
  DataPagamento DATE NULL,
  LoteDescricao TEXT NULL,
  LotLog MEDIUMTEXT NOT NULL,
  PRIMARY KEY (IdLote),
  -- a clinic's open lots of an operator, kind and version, newest first (the guide editors' lot link)
  KEY ix_lotenovopadrao_aberto (Cli_ID, OpCodigo, TipoGuia, LoteSituacao, VersaoTISS, DataGerado),
  -- the clinic's lots by state and creation, newest first (the lot list)
  KEY ix_lotenovopadrao_lista (Cli_ID, LoteSituacao, DataGerado),
  -- the clinic's lots by generation date (the monthly billing report)
  KEY ix_lotenovopadrao_gerado (Cli_ID, DataGerado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
