-- The clinic's address book of people and companies that are not patients. Rows are never
-- deleted: Ag_Status "A" active, "R" removed.
CREATE TABLE IF NOT EXISTS agenda_telefonica (
  Ag_ID BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  Ag_Nome VARCHAR(100) NOT NULL,
  Ag_Apelido VARCHAR(50) NULL,
  Ag_TipoPessoa VARCHAR(1) NULL,           -- F person, J company
  Ag_CPF_CNPJ VARCHAR(18) NULL,
  Ag_DataNascimento DATE NULL,
  Ag_Fone_Celular VARCHAR(18) NULL,
  Ag_Fone1 VARCHAR(18) NULL,
  Ag_Fone2 VARCHAR(18) NULL,
  Ag_Email VARCHAR(50) NULL,
  Ag_Site VARCHAR(80) NULL,
  Ag_Linkedin VARCHAR(100) NULL,
  Ag_Endereco VARCHAR(80) NULL,
  Ag_Num VARCHAR(10) NULL,
  Ag_Comp VARCHAR(10) NULL,
  Ag_Bairro VARCHAR(50) NULL,
  Ag_Cidade VARCHAR(40) NULL,
  Ag_Estado VARCHAR(2) NULL,
  Ag_CEP VARCHAR(9) NULL,
  Ag_Status VARCHAR(1) NULL,
  Ag_DataCadastro DATETIME NOT NULL,
  Ag_DataAlteracao DATETIME NULL,
  Ag_Observacao MEDIUMTEXT NULL,
  Ag_Tags VARCHAR(255) NULL,
  Ag_Foto MEDIUMBLOB NULL,                 -- JPEG, PNG or BMP file contents
  PRIMARY KEY (Ag_ID),
  KEY ix_agenda_telefonica_nome (Cli_ID, Ag_Status, Ag_Nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
