-- A patient's anamnesis ("D") or exam / propaedeutics ("E") text, written by a doctor of the
-- clinic from the patient's anamnesis list; changed only shortly after it was written.
CREATE TABLE IF NOT EXISTS anamnese (
  An_ID BIGINT NOT NULL AUTO_INCREMENT,
  Pac_Codigo BIGINT NOT NULL,
  Cli_ID BIGINT NOT NULL,
  -- the text as RTF (a picture makes it large)
  An_Texto MEDIUMTEXT NOT NULL,
  -- day the text was created
  An_Data DATE NOT NULL,
  -- "D" anamnesis, "E" exam (propaedeutics)
  an_Tipo CHAR(1) NOT NULL,
  -- the doctor who saved it last
  Med_ID BIGINT NULL,
  PRIMARY KEY (An_ID),
  -- a patient's texts of one kind, newest first
  KEY ix_anamnese_paciente (Cli_ID, Pac_Codigo, an_Tipo, An_Data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
