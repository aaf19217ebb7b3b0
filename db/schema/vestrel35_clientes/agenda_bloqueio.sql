-- Days blocked in a doctor's (or group's) agenda: no booking and no slot generation on them.
-- A block is made active ("A") and lifted by turning it "I" with its lifting time; lifted rows
-- stay as history. At most one active block per clinic, doctor and day.
CREATE TABLE IF NOT EXISTS agenda_bloqueio (
  blo_ID BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  Med_ID BIGINT NOT NULL,
  blo_Data DATE NOT NULL,
  blo_DataInclusao DATETIME NOT NULL,
  blo_DataAlteracao DATETIME NULL,
  blo_DataExclusao DATETIME NULL,
  -- "A" active, "I" lifted
  blo_Status CHAR(1) NOT NULL,
  -- 1 on an active block, NULL on a lifted one: the unique key below then allows any number
  -- of lifted blocks but a single active one per day
  blo_Ativo TINYINT AS (IF(blo_Status = 'A', 1, NULL)) PERSISTENT,
  PRIMARY KEY (blo_ID),
  UNIQUE KEY ux_agenda_bloqueio_ativo (Cli_ID, Med_ID, blo_Data, blo_Ativo),
  KEY ix_agenda_bloqueio_dia (Cli_ID, Med_ID, blo_Status, blo_Data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
