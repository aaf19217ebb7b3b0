-- One row per employee user of a clinic. Right flags: "X" granted, "N" (or null) not granted.
CREATE TABLE IF NOT EXISTS cad_funcionario (
  Cli_ID BIGINT NOT NULL,
  Fun_ID BIGINT NOT NULL AUTO_INCREMENT,
  Fun_Data DATE NOT NULL,
  Fun_Nome VARCHAR(100) NOT NULL,
  -- SHA-1 of the password, 40 lower-case hexadecimal digits (compared exactly)
  Fun_Senha CHAR(100) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  Fun_Fone1 CHAR(18) NULL,
  Fun_Fone2 CHAR(18) NULL,
  Fun_EMail VARCHAR(50) NOT NULL,
  -- "A" active, "R" inactive or removed
  Fun_Status CHAR(1) NOT NULL,
  Fun_AcessoSite CHAR(1) NOT NULL,
  -- "S": log-in limited to the hours window Fun_LimitIni .. Fun_LimitFim
  Fun_LimiteAcesso CHAR(1) NOT NULL,
  Fun_LimitIni TIME NULL,
  Fun_LimitFim TIME NULL,
  Fun_DataAltera DATE NULL,
  Fun_NomeAlterou VARCHAR(100) NULL,
  Fun_Medico CHAR(1) NULL,
  Fun_Operadora CHAR(1) NULL,
  Fun_Tabela CHAR(1) NULL,
  Fun_Faturamento CHAR(1) NULL,
  Fun_Financeiro CHAR(1) NULL,
  Fun_Fornecedor CHAR(1) NULL,
  Fun_FinanceiroCadastroPac CHAR(1) NULL,
  FunRAtendimento CHAR(1) NULL,
  FunRFinanceiro CHAR(1) NULL,
  FunRFaturamento CHAR(1) NULL,
  FunRImplantes CHAR(1) NULL,
  FunRCaixaDia CHAR(1) NULL,
  FunRArquivo CHAR(1) NULL,
  PRIMARY KEY (Fun_ID),
  KEY ix_cad_funcionario_nome (Cli_ID, Fun_Nome),
  KEY ix_cad_funcionario_email (Cli_ID, Fun_EMail),
  KEY ix_cad_funcionario_status (Cli_ID, Fun_Status)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
