-- One row per TISS lot file of the new lots: its transaction sequence (GSSequencial, written in
-- the file's header and name), the lot, the saved file's path. No clinic column: one series for
-- the server. The program takes the greatest number plus one inside the save's transaction, so
-- a save that fails leaves no row and no gap.
CREATE TABLE IF NOT EXISTS sequencial_guia (
  GSSequencial BIGINT NOT NULL AUTO_INCREMENT,
  GST CHAR(1) NULL,                  -- "1"
  GSTLote VARCHAR(20) NULL,          -- the lot's IdLote
  GSTArquivo VARCHAR(255) NULL,      -- full path of the saved XML file
  GSTGuia VARCHAR(10) NULL,          -- "LOTECONSUL"
  PRIMARY KEY (GSSequencial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
