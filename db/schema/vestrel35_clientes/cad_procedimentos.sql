-- One row per procedure of an operator's price table: code, description, sizes, values and
-- the TISS table of the code. Reached through its operator (cad_operadoras.Op_ID), which
-- carries the clinic. A code may appear twice in one table (the registry does not check it).
-- The values may be null: the copy from a standard table brings none, the forms require them.
CREATE TABLE IF NOT EXISTS cad_procedimentos (
  Pro_ID BIGINT NOT NULL AUTO_INCREMENT,
  Op_ID BIGINT NOT NULL,
  -- TUSS, CBHPM or SISAU code, by the operator's Op_Padrao
  Pro_Codigo VARCHAR(10) NOT NULL,
  Pro_Nome VARCHAR(100) NOT NULL,
  -- date of registration, and of the last alteration in the registry
  Pro_Data DATE NOT NULL,
  pro_DataAlteracao DATE NULL,
  -- room size, anaesthetic size ("0" when left blank) and number of assistants
  Pro_PorteSala CHAR(2) NULL,
  Pro_PorteAnest CHAR(2) NULL,
  Pro_Aux CHAR(1) NULL,
  -- money, in reais, rounded to cents
  Pro_VrMedico DOUBLE NULL,
  Pro_VrFilme DOUBLE NULL,
  -- quantity, percentage and value of the UCO
  pro_Uco DOUBLE NULL,
  pro_UcoPorc DOUBLE NULL,
  pro_UcoValor DOUBLE NULL,
  -- Pro_VrMedico + Pro_VrFilme + pro_UcoValor
  Pro_VrTotal DOUBLE NULL,
  -- percentage of the UCO value charged when billed as a second procedure
  pro_ValorSegundoProced DOUBLE NULL,
  -- TISS table of the code: a term_Codigo of cad_terminologias
  Pro_TabelaTISS CHAR(2) NULL,
  -- who included or last altered the row in the registry: user id and kind ("F", "A", "M")
  pro_IDUsuario BIGINT NULL,
  pro_OrigemUsuario CHAR(1) NULL,
  PRIMARY KEY (Pro_ID),
  -- the lists by description, and the searches and copies by code
  KEY ix_cad_procedimentos_nome (Op_ID, Pro_Nome),
  KEY ix_cad_procedimentos_codigo (Op_ID, Pro_Codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
