-- The TISS terminology tables a code may belong to ("22" procedures and events, "00" the
-- operator's own table, ...). Shared by every clinic and read-only for the program; its rows
-- come from db/reference/.
CREATE TABLE IF NOT EXISTS cad_terminologias (
  term_Codigo CHAR(2) NOT NULL,
  term_Descricao VARCHAR(60) NOT NULL,
  PRIMARY KEY (term_Codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
