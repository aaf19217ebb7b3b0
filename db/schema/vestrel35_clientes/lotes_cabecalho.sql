-- One row per older (3.x) billing lot: the guides of one operator and origin gathered for one
-- TISS file. Guides point at it through consulta.ID_Lote or guia_honorario.Hon_Lote.
-- Lot_Tipo: "E" SP/SADT, "C" consultation, "H" individual fee.
-- Lot_Status: "A" open, "P" its XML file was written.
-- Con_FatFinaliz: "" not received, "P" some guides finished, "F" received (finance writes it).
CREATE TABLE IF NOT EXISTS lotes_cabecalho (
  Lot_Cod BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  Op_ID BIGINT NOT NULL,
  Lot_Tipo CHAR(1) NOT NULL,
  Lot_Status CHAR(1) NOT NULL,
  Lot_Data DATE NOT NULL,
  Lot_DataIni DATE NULL,
  Lot_DataFim DATE NOT NULL,
  Lot_VersaoXML CHAR(8) NOT NULL,
  Lot_QtdeGuias INT NOT NULL,
  Lot_ValorTotal DOUBLE NOT NULL,
  LotProtocolo VARCHAR(50) NULL,
  LotNotaFiscal VARCHAR(40) NULL,
  Con_FatFinaliz CHAR(1) NULL,
  -- kept for the older files' link; nothing reads or writes it
  Lot_NomeDoArquivoLink VARCHAR(40) NULL,
  -- kept; nothing reads or writes it
  Rec_Cod BIGINT NULL,
  -- the marks of the lot's XML exports, newest first, each 32 hexadecimal digits and a blank
  -- (the newest 100): each export writes its own mark with "P" in its transaction, the proof
  -- read again when the answer to that transaction's COMMIT is lost
  Lot_Exportacoes TEXT NULL,
  PRIMARY KEY (Lot_Cod),
  KEY ix_lotes_cabecalho_lista (Cli_ID, Op_ID, Lot_Tipo, Lot_Cod),
  -- the clinic's lots by start date (the monthly billing report)
  KEY ix_lotes_cabecalho_dataini (Cli_ID, Lot_DataIni)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
