-- One row per file the program keeps as a blob: ArqOrigemLocal says what it belongs to ("CR" the
-- receipt of a doctor's payout lot, ArqOrigemCodigo the lot's IdLote). ArqTamanho is the size in
-- bytes as decimal text; ArqFuncionario the display name of whoever attached it.
CREATE TABLE IF NOT EXISTS arquivamento (
  ArqID BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  ArqData DATETIME NOT NULL,
  ArqFuncionario VARCHAR(100) NULL,
  ArqNome VARCHAR(255) NOT NULL,
  ArqTipo VARCHAR(10) NULL,
  ArqTamanho VARCHAR(30) NULL,
  ArqOrigemCodigo BIGINT NOT NULL,
  ArqOrigemLocal CHAR(2) NOT NULL,
  PacCodigo BIGINT NULL,
  ArqBinario MEDIUMBLOB NULL,
  PRIMARY KEY (ArqID),
  -- the files of one origin, newest first
  KEY ix_arquivamento_origem (Cli_ID, ArqOrigemLocal, ArqOrigemCodigo, ArqData)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
