-- The waiting list: patients who want an appointment with a doctor that the agenda cannot give
-- yet, from a date and optionally until a limit date. An entry is "A" waiting, "E" booked (its
-- appointment in Con_Codigo) or "C" cancelled; Esp_log keeps one line per action, oldest first.
CREATE TABLE IF NOT EXISTS lista_espera (
  Espera_Codigo BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NULL,
  Med_ID BIGINT NULL,
  Pac_Codigo BIGINT NULL,
  Esp_DataIni DATE NOT NULL,
  -- always written; meaningful only when Esp_TemFim is "S"
  Esp_DataFim DATE NULL,
  -- "S" the wait has a limit date, "N" none
  Esp_TemFim CHAR(1) NOT NULL,
  -- "A" waiting, "E" booked, "C" cancelled
  Esp_Status CHAR(1) NOT NULL,
  -- the appointment booked for the entry; NULL until booked
  Con_Codigo BIGINT NULL,
  Esp_Observacao VARCHAR(255) NULL,
  -- lines separated by CR LF
  Esp_log MEDIUMTEXT NOT NULL,
  PRIMARY KEY (Espera_Codigo),
  -- a doctor's list and the entries waiting on a day
  KEY ix_lista_espera_medico (Cli_ID, Med_ID, Esp_Status, Esp_DataIni),
  -- a patient's entries, and a patient's entries with one doctor
  KEY ix_lista_espera_paciente (Cli_ID, Pac_Codigo),
  KEY ix_lista_espera_medico_paciente (Cli_ID, Med_ID, Pac_Codigo),
  KEY ix_lista_espera_consulta (Con_Codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
