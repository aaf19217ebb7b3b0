-- One row per health-insurance operator ("convênio") of a clinic: identity, TISS version and
-- coding standard, fee-guide percentages, billing data and the logins of its web sites.
-- Op_Status: "A" active (offered by every lookup), "R" inactive, "E" removed.
CREATE TABLE IF NOT EXISTS cad_operadoras (
  Cli_ID BIGINT NOT NULL,
  Op_ID BIGINT NOT NULL AUTO_INCREMENT,
  -- reference key; nothing in the program reads or writes it
  CvnIDRef BIGINT NULL,
  Op_Data DATE NOT NULL,
  -- corporate name and trade name (the name every list shows and orders by)
  Op_Nome VARCHAR(100) NOT NULL,
  Op_Fantasia VARCHAR(100) NOT NULL,
  Op_Fone1 CHAR(18) NULL,
  Op_Fone2 CHAR(18) NULL,
  -- 14 digits, without punctuation
  Op_CNPJ VARCHAR(17) NULL,
  Op_Status CHAR(1) NOT NULL,
  Op_RegANS VARCHAR(7) NULL,
  -- "S" serves private (self-paying) attendance only, "N" not
  Op_Particular CHAR(1) NOT NULL,
  -- the clinic's code at the operator
  Op_CodOP VARCHAR(15) NULL,
  Op_EMail VARCHAR(50) NULL,
  Op_Site VARCHAR(80) NULL,
  -- logo (at most 500,000 bytes) and its kind ("jpeg", or a blank after removal)
  Op_Logomarca MEDIUMBLOB NULL,
  Op_Logomarca_Tipo VARCHAR(20) NULL,
  -- "Nenhuma", "3.03.01" .. "3.05.00", "4.00.00", "4.00.01", "4.01.00"
  Op_versaoTiss CHAR(7) NULL,
  -- rich text
  Op_Observacao MEDIUMTEXT NULL,
  -- return period in days (greater than 0 turns the booking's return rule on)
  OpTempoRetorno INT NULL,
  -- billing web site and its login (password as typed, plain text)
  Con_SiteFaturamento VARCHAR(80) NULL,
  Con_Usuario VARCHAR(30) NULL,
  Con_Senha VARCHAR(30) NULL,
  Op_EmailFaturamento VARCHAR(60) NULL,
  -- authorisation web site and its login
  Con_SiteAtendimento VARCHAR(80) NULL,
  Con_UsuarioAtendimento VARCHAR(30) NULL,
  Con_SenhaAtendimento VARCHAR(30) NULL,
  Op_EmailAtendimento VARCHAR(60) NULL,
  -- percentages of the procedure value on the fee guide, by degree of participation
  Op_Cirurgiao DOUBLE NULL,
  Op_1Auxlilio DOUBLE NULL,
  Op_2Auxlilio DOUBLE NULL,
  Op_3Auxlilio DOUBLE NULL,
  Op_4Auxlilio DOUBLE NULL,
  Op_Instrumentador DOUBLE NULL,
  Op_Anestesista DOUBLE NULL,
  Op_DataAlteracao DATE NULL,
  Op_DataExclusao DATE NULL,
  -- "X" takes SP/SADT guides only
  Op_SomenteGuiaSADT CHAR(1) NULL,
  -- "X" the UCO of a second exam is valued at 70 %
  Op_UCO CHAR(1) NULL,
  -- coding standard of the price table: "01" TUSS, "02" CBHPM, "03" SISAU
  Op_Padrao CHAR(2) NULL,
  -- "O" the XML lot file is also packed as a ZIP archive
  Op_Zip CHAR(1) NULL,
  -- days after which the operator pays a lot
  Op_DiasRecebimento INT NULL,
  -- how lots are to be delivered
  Op_DescreveEntrega MEDIUMTEXT NULL,
  PRIMARY KEY (Op_ID),
  -- the registry's search and the lookups of active operators, by trade or corporate name
  KEY ix_cad_operadoras_fantasia (Cli_ID, Op_Status, Op_Fantasia),
  KEY ix_cad_operadoras_nome (Cli_ID, Op_Status, Op_Nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
