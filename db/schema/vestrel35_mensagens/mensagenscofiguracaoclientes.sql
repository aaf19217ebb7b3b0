-- One row per clinic: its WhatsApp reminder settings, written the first time the clinic opens
-- them. The patient registry reads MenAtiva.
CREATE TABLE IF NOT EXISTS mensagenscofiguracaoclientes (
  Cli_ID BIGINT NOT NULL,
  -- sending of reminders: "A" on, "D" off
  MenAtiva CHAR(1) NOT NULL,
  -- ask a cancelling patient for the reason: "A" on, "D" off
  MenPergMotCancelamento CHAR(1) NOT NULL,
  -- the clinic's own text sent with the standard message (line breaks as CR LF)
  MemPersonalizada VARCHAR(255) NULL,
  -- change log, newest line first
  MemLog MEDIUMTEXT NULL,
  PRIMARY KEY (Cli_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
