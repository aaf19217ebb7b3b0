-- The TISS reasons for closing care of an SP/SADT guide (Con_MotivoEncerramento). Shared by
-- every clinic and read-only for the program; its rows come from db/reference/.
CREATE TABLE IF NOT EXISTS cad_motivo_encerra (
  mot_codigo CHAR(2) NOT NULL,
  mot_descricao VARCHAR(60) NOT NULL,
  PRIMARY KEY (mot_codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
