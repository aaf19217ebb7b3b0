-- Appointments whose patient waits for an earlier slot freed by a cancellation: one row per
-- appointment, written by the booking form; the agenda's listing shows it as
-- "Aguarda desistência?".
CREATE TABLE IF NOT EXISTS aguarda_desistencia_agenda (
  ada_codigo INT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  Con_Codigo BIGINT NOT NULL,
  -- "S" the patient waits for a cancellation, "N" not
  ada_Espera CHAR(1) NOT NULL,
  PRIMARY KEY (ada_codigo),
  UNIQUE KEY ux_aguarda_desistencia_consulta (Con_Codigo),
  KEY ix_aguarda_desistencia_espera (Cli_ID, ada_Espera)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
