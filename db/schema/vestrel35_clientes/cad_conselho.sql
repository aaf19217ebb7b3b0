-- The TISS list of professional councils, shared by every clinic: cad_medicos.Med_CRMTabTISS
-- holds one of its codes. Its rows ("01" to "10") come with the database (a migration loads them).
CREATE TABLE IF NOT EXISTS cad_conselho (
  con_codigo CHAR(2) NOT NULL,
  con_descricao VARCHAR(100) NOT NULL,
  PRIMARY KEY (con_codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
