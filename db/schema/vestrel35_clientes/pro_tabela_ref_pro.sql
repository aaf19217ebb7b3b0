-- The procedures of a standard table (pro_tabela_referencial), without values. A code appears
-- once in a table. Shared by every clinic, read-only for the program.
CREATE TABLE IF NOT EXISTS pro_tabela_ref_pro (
  tab_Id INT NOT NULL,
  Pro_Codigo VARCHAR(10) NOT NULL,
  Pro_Data DATE NULL,
  Pro_Nome VARCHAR(100) NULL,
  Pro_PorteSala CHAR(2) NULL,
  Pro_PorteAnest CHAR(2) NULL,
  Pro_Aux CHAR(1) NULL,
  PRIMARY KEY (tab_Id, Pro_Codigo),
  KEY ix_pro_tabela_ref_pro_nome (tab_Id, Pro_Nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
