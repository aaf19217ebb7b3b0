-- The standard procedure tables (TUSS, CBHPM, ...) from which operators' price tables are
-- copied. Shared by every clinic, read-only for the program.
CREATE TABLE IF NOT EXISTS pro_tabela_referencial (
  tab_id INT NOT NULL AUTO_INCREMENT,
  tab_nome VARCHAR(150) NOT NULL,
  PRIMARY KEY (tab_id),
  KEY ix_pro_tabela_referencial_nome (tab_nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
