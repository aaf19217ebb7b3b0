-- One row per doctor, requesting doctor or group of care of a clinic (Med_Status:
-- "A" active, "I" inactive, "E" removed, "S" requesting doctor, "G" group, "R" removed group).
-- A doctor who works for several clinics has one row in each, with the same Med_CRM.
CREATE TABLE IF NOT EXISTS cad_medicos (
  Cli_ID BIGINT NOT NULL,
  Med_ID BIGINT NOT NULL AUTO_INCREMENT,
  Med_Data DATE NOT NULL,
  Med_Nome VARCHAR(100) NOT NULL,
  -- SHA-1 of the password, 40 lower-case hexadecimal digits (compared exactly)
  Med_Senha CHAR(100) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  Med_Fone1 CHAR(18) NULL,
  Med_Fone2 CHAR(18) NULL,
  Med_Mail VARCHAR(50) NOT NULL,
  Med_Status CHAR(1) NOT NULL,
  Med_RG VARCHAR(12) NULL,
  Med_CPF CHAR(14) NULL,
  Med_CRMNum VARCHAR(8) NOT NULL,
  Med_CRMUF CHAR(2) NOT NULL,
  Med_CRMTabTISS CHAR(2) NOT NULL,
  Med_Conselho VARCHAR(7) NOT NULL,
  -- council abbreviation followed by the number: the doctor's login name
  Med_CRM VARCHAR(20) NOT NULL,
  -- "X": the doctor is administrator
  Med_Adm CHAR(1) NOT NULL,
  Cbo_Codigo CHAR(6) NOT NULL,
  Cbo_Codigo2 CHAR(6) NULL,
  Med_DataAlteracao DATE NULL,
  Med_DataExclusao DATE NULL,
  Med_EnviaEmail CHAR(1) NULL,
  -- the group of care (Med_ID of a "G" row) the doctor belongs to
  Med_IDGrupo BIGINT NULL,
  Med_MailConfirmado CHAR(1) NULL,
  Med_SituacaoEmailEnviado CHAR(1) NULL,
  Med_MailConfirmadoLog VARCHAR(255) NULL,
  Med_ExibeCarinhas CHAR(1) NULL,
  Med_TipoProntuario CHAR(1) NULL,
  PRIMARY KEY (Med_ID),
  KEY ix_cad_medicos_status_nome (Cli_ID, Med_Status, Med_Nome),
  KEY ix_cad_medicos_mail (Cli_ID, Med_Mail),
  KEY ix_cad_medicos_grupo (Cli_ID, Med_IDGrupo),
  KEY ix_cad_medicos_crm (Med_CRM, Med_Status)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
