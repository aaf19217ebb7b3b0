-- Groups of procedure codes for filtering the price-table tools: a group's pro_codigo is the
-- common prefix of the codes in it. pro_tipoItem "C" is a classification, "R" a
-- subclassification whose pro_codigoRef is the pro_codigo of its classification. Shared by
-- every clinic, read-only for the program.
CREATE TABLE IF NOT EXISTS classificacao_procedimentos (
  pro_codigo VARCHAR(10) NOT NULL,
  pro_nome VARCHAR(250) NOT NULL,
  pro_tipoItem CHAR(1) NOT NULL,
  pro_codigoRef VARCHAR(10) NULL,
  PRIMARY KEY (pro_tipoItem, pro_codigo),
  KEY ix_classificacao_procedimentos_ref (pro_tipoItem, pro_codigoRef, pro_nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
