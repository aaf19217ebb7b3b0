-- The TISS list of specialties (CBO-S codes), shared by every clinic: a doctor's specialties
-- (cad_medicos.Cbo_Codigo, Cbo_Codigo2) are codes of it. Its rows come with the database
-- (a migration loads them); Cbo_Versao is the TISS version of the list they were taken from.
CREATE TABLE IF NOT EXISTS tiss_cbo (
  Cbo_Codigo CHAR(6) NOT NULL,
  Cbo_Descricao VARCHAR(100) NOT NULL,
  Cbo_Versao VARCHAR(8) NULL,
  PRIMARY KEY (Cbo_Codigo),
  KEY ix_tiss_cbo_descricao (Cbo_Descricao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
