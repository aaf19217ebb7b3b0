-- One row per patient of a clinic; Pac_Codigo is the patient's record number ("prontuário").
-- Rows are never deleted: Pac_Status "A" active, "R" removed.
CREATE TABLE IF NOT EXISTS cad_paciente (
  Cli_ID BIGINT NOT NULL,
  Pac_Codigo BIGINT NOT NULL AUTO_INCREMENT,
  -- date of registration
  Pac_Data DATE NOT NULL,
  -- full name in mixed case
  Pac_Nome VARCHAR(100) NOT NULL,
  -- "A" active, "R" removed
  Pac_Status CHAR(1) NOT NULL,
  -- "(99) 99999-9999"
  Pac_Fone1 CHAR(14) NULL,
  Pac_Fone2 CHAR(14) NULL,
  Pac_Email VARCHAR(50) NULL,
  Pac_Endereco VARCHAR(80) NULL,
  Pac_Num VARCHAR(10) NULL,
  Pac_Comp VARCHAR(10) NULL,
  Pac_Bairro VARCHAR(50) NULL,
  Pac_Cidade VARCHAR(40) NULL,
  Pac_Estado CHAR(2) NULL,
  -- digits only
  Pac_CEP CHAR(9) NULL,
  -- the 11 digits only
  Pac_CPF CHAR(14) NULL,
  Pac_RG CHAR(14) NULL,
  Pac_Pai VARCHAR(100) NULL,
  Pac_Mae VARCHAR(100) NULL,
  -- "M" / "F"
  Pac_Sexo CHAR(1) NULL,
  Pac_Nascimento DATE NULL,
  -- main operator (cad_operadoras.Op_ID) and its card
  Op_CodOP BIGINT NULL,
  Pac_Matricula VARCHAR(20) NULL,
  Pac_Plano VARCHAR(40) NULL,
  Pac_Via CHAR(4) NULL,
  Pac_Validade DATE NULL,
  -- second operator and its card
  Op_CodOP2 BIGINT NULL,
  Pac_Matricula2 VARCHAR(20) NULL,
  Pac_Plano2 VARCHAR(40) NULL,
  Pac_Via2 CHAR(4) NULL,
  Pac_Validade2 DATE NULL,
  -- national health card
  Pac_SUS VARCHAR(30) NULL,
  PacIDRef BIGINT NULL,
  pac_nacionalidade VARCHAR(30) NULL,
  -- "S", "C", "D", "V"
  pac_estadocivil CHAR(1) NULL,
  pac_profissao VARCHAR(30) NULL,
  -- rich text
  pac_Observacao MEDIUMTEXT NULL,
  pac_Pendencias MEDIUMTEXT NULL,
  -- "S" foreign or without CPF, "N" otherwise
  pac_estrangeiro CHAR(1) NULL,
  Pac_DataAlteracao DATE NULL,
  FunNomeIncluiu VARCHAR(100) NULL,
  FunNomeAlterou VARCHAR(100) NULL,
  pacNaoEnviaEmail CHAR(1) NULL,
  -- "X": declined WhatsApp reminders (written by the reminder service)
  pacNaoEnviaMensagem CHAR(1) NULL,
  -- "X": the clinic asked for the reminders to be offered again, and when
  pac_voltarWhats CHAR(1) NULL,
  pac_voltarDataSolicita DATETIME NULL,
  PRIMARY KEY (Pac_Codigo),
  KEY ix_cad_paciente_nome (Cli_ID, Pac_Status, Pac_Nome),
  KEY ix_cad_paciente_cpf (Cli_ID, Pac_CPF),
  KEY ix_cad_paciente_rg (Cli_ID, Pac_RG)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
