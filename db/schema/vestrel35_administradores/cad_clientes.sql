-- One row per clinic account; Cli_ID scopes every query on clinic data.
-- A clinic whose Cli_IDMatriz names another clinic is a branch account of that head office
-- (0 = no head office).
CREATE TABLE IF NOT EXISTS cad_clientes (
  Cli_ID BIGINT NOT NULL AUTO_INCREMENT,
  Cli_Nome VARCHAR(100) NOT NULL,
  Cli_Fantasia VARCHAR(100) NULL,
  Cli_CNPJ_CPF VARCHAR(17) NOT NULL,
  Cli_RegANS VARCHAR(7) NULL,
  Cli_NomeContato VARCHAR(100) NOT NULL,
  Cli_FoneContato CHAR(18) NOT NULL,
  Cli_Status CHAR(1) NOT NULL DEFAULT 'A',
  Cli_Data DATE NOT NULL,
  Cli_PartConv CHAR(1) NULL,
  -- the clinic logo (at most 1,000,000 bytes) and its kind ("jpeg" or a blank)
  Cli_Logomarca MEDIUMBLOB NULL,
  Cli_Logomarca_Tipo VARCHAR(20) NULL,
  Cli_EmailAssinatura VARCHAR(120) NULL,
  Cli_InscEst VARCHAR(14) NULL,
  Cli_InscMun VARCHAR(11) NULL,
  Cli_Email VARCHAR(50) NULL,
  -- mail account of the document e-mails
  Cli_MailUsuario VARCHAR(120) NULL,
  Cli_MailSenha VARCHAR(50) NULL,
  Cli_Endereco VARCHAR(80) NOT NULL,
  Cli_Num VARCHAR(10) NOT NULL,
  Cli_Comp VARCHAR(10) NULL,
  Cli_Bairro VARCHAR(50) NOT NULL,
  Cli_Cidade VARCHAR(40) NOT NULL,
  Cli_Estado CHAR(2) NOT NULL,
  Cli_CEP CHAR(9) NOT NULL,
  Cli_Fone1 CHAR(18) NOT NULL,
  Cli_Fone2 CHAR(18) NULL,
  Cli_Beta CHAR(1) NULL,
  Cli_IDMatriz BIGINT NULL DEFAULT 0,
  -- print header, at most two lines
  Cli_Cabecalho VARCHAR(250) NULL,
  CliGeraGNova CHAR(1) NULL,
  CliProntuario INT NULL,
  -- credentials of the clinic's cloud-drive folder of patient files: client id and secret
  -- (stored enciphered) and their kind ("P" or "M" allow a connection); written outside this program
  CliCh VARCHAR(250) NULL,
  CliSec VARCHAR(250) NULL,
  CliTipo CHAR(1) NULL,
  PRIMARY KEY (Cli_ID),
  KEY ix_cad_clientes_matriz (Cli_IDMatriz),
  KEY ix_cad_clientes_nome (Cli_Nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
