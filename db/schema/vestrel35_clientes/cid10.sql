-- The ICD-10 list (CID-10): categories ("A01") and subcategories ("A01.0") with their
-- descriptions. Shared by every clinic, read-only for the program.
CREATE TABLE IF NOT EXISTS cid10 (
  CID_Codigo VARCHAR(5) NOT NULL,
  CID_Descricao VARCHAR(100) NOT NULL,
  PRIMARY KEY (CID_Codigo),
  KEY ix_cid10_descricao (CID_Descricao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
