-- One row per Morse fall-risk assessment of a patient: the six answers ("1".."3", empty while
-- unanswered), their total, the doctor and day, and a log of who created, changed or removed it.
-- MorStatus: "A" active, "R" removed (kept, never listed again).
CREATE TABLE IF NOT EXISTS morse (
  MorID BIGINT NOT NULL AUTO_INCREMENT,
  Pac_Codigo BIGINT NOT NULL,
  Cli_ID BIGINT NOT NULL,
  -- the doctor who made the assessment
  Med_ID BIGINT NULL,
  Mor_Data DATE NOT NULL,
  -- one line per action, oldest first, CR LF between lines; grows with every change
  Mor_log TEXT NULL,
  MorHistoricoQueda CHAR(1) NULL,
  MorDiagnosticoSec CHAR(1) NULL,
  MorAuxilioDeambular CHAR(1) NULL,
  MorTerapiaVenosa CHAR(1) NULL,
  MorMarcha CHAR(1) NULL,
  MorEstadoMental CHAR(1) NULL,
  MorTotal INT NULL,
  MorStatus CHAR(1) NOT NULL DEFAULT 'A',
  PRIMARY KEY (MorID),
  -- a patient's active assessments, newest first
  KEY ix_morse_paciente (Cli_ID, Pac_Codigo, MorStatus, Mor_Data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
