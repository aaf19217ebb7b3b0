-- One row per item of an operator's list of fees, medical gases, rentals and daily rates, with
-- its code, TUSS unit and unit value; the guides' other-expense lines are filled from it.
-- Items are never deleted: a removed one gets tax_status "E".
CREATE TABLE IF NOT EXISTS taxasmatmed_convenio (
  tax_ID BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  op_ID BIGINT NOT NULL,
  -- TUSS code of the item
  tax_codigo VARCHAR(10) NOT NULL,
  tax_descricao VARCHAR(255) NOT NULL,
  tax_dataCadastro DATE NOT NULL,
  -- last alteration, or the removal
  tax_dataAlteracao DATE NULL,
  -- the UndNumero of unidade_tuss (three characters)
  undCodigo CHAR(5) NOT NULL,
  -- size ("Porte")
  tax_porte SMALLINT NULL,
  -- "A" active, "E" removed
  tax_status CHAR(1) NOT NULL,
  -- "T" fee, "G" gas, "A" rental, "D" daily rate
  tax_tipo CHAR(1) NOT NULL,
  -- unit value in reais, rounded to cents
  tax_VrUnit DOUBLE NOT NULL,
  tax_Observacao VARCHAR(255) NULL,
  -- TISS table of the code: a term_Codigo of cad_terminologias
  Pro_TabelaTISS CHAR(2) NOT NULL,
  PRIMARY KEY (tax_ID),
  -- an operator's list of one status, by description
  KEY ix_taxasmatmed_convenio_lista (Cli_ID, op_ID, tax_status, tax_descricao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
