-- One row per branch (place of attendance) of a clinic account; the agenda offers them. The
-- columns reuse the clinic's names. Every required column, the logo included, is NOT NULL:
-- the branch form relies on the database refusing a branch without them.
CREATE TABLE IF NOT EXISTS filial (
  Fil_ID INT NOT NULL AUTO_INCREMENT,
  -- the head-office clinic (the logged clinic)
  Cli_ID BIGINT NOT NULL,
  Cli_Nome VARCHAR(100) NOT NULL,
  Cli_Fantasia VARCHAR(100) NOT NULL,
  Cli_CNPJ_CPF VARCHAR(14) NOT NULL,
  Cli_RegANS VARCHAR(7) NOT NULL,
  Cli_Email VARCHAR(50) NOT NULL,
  Cli_CEP VARCHAR(9) NOT NULL,
  Cli_Endereco VARCHAR(80) NOT NULL,
  Cli_Num VARCHAR(10) NOT NULL,
  Cli_Comp VARCHAR(10) NULL,
  Cli_Bairro VARCHAR(50) NOT NULL,
  Cli_Cidade VARCHAR(40) NOT NULL,
  Cli_Estado VARCHAR(2) NOT NULL,
  Cli_Fone1 VARCHAR(18) NULL,
  -- "A" active, "D" deactivated
  Cli_Status CHAR(1) NOT NULL,
  -- the branch's logo (at most 1,000,000 bytes) and its kind ("jpeg" or a blank)
  Cli_Logomarca MEDIUMBLOB NOT NULL,
  Cli_Logomarca_Tipo VARCHAR(20) NOT NULL,
  Cli_Cabecalho VARCHAR(255) NOT NULL,
  PRIMARY KEY (Fil_ID),
  KEY ix_filial_nome (Cli_ID, Cli_Nome),
  KEY ix_filial_fantasia (Cli_ID, Cli_Status, Cli_Fantasia)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
