-- Saved document models, with placeholders ("$%NOMEPACIENTE" ...). A model belongs to one
-- doctor (Med_ID set, Cli_ID empty) or to every doctor of a clinic (Cli_ID set, Med_ID
-- empty); Med_ID 0 marks the standard example models offered to every clinic.
CREATE TABLE IF NOT EXISTS evolucao_modelo (
  Mod_ID BIGINT NOT NULL AUTO_INCREMENT,
  Mod_Titulo VARCHAR(100) NOT NULL,
  Mod_Texto LONGTEXT NOT NULL,
  -- the document kind: R, A, J, C, D (anamnesis) or E (propaedeutics)
  Mod_Tipo CHAR(1) NOT NULL,
  Cli_ID BIGINT NULL,
  Med_ID BIGINT NULL,
  PRIMARY KEY (Mod_ID),
  -- the model lists: a doctor's models and a clinic's models of one kind, by title
  KEY ix_evolucao_modelo_medico (Med_ID, Mod_Tipo, Mod_Titulo),
  KEY ix_evolucao_modelo_clinica (Cli_ID, Mod_Tipo, Mod_Titulo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
