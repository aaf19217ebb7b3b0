-- The TUSS units of measure of the guides' other-expense lines (the dm_unidadeMedida domain of
-- the TISS schema): number, abbreviation and name. Shared by every clinic and read-only for
-- the program; its rows come from db/reference/. Fee items keep the number (undCodigo).
CREATE TABLE IF NOT EXISTS unidade_tuss (
  UndNumero CHAR(3) NOT NULL,
  -- abbreviation ("AMP", "COM EFEV")
  UndCodigo CHAR(8) NOT NULL,
  UndNome VARCHAR(34) NOT NULL,
  PRIMARY KEY (UndNumero),
  KEY ix_unidade_tuss_nome (UndNome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
