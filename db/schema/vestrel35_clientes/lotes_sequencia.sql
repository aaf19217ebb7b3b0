-- One row per clinic: the last sequence number given to an older-lot XML file.
CREATE TABLE IF NOT EXISTS lotes_sequencia (
  Cli_ID BIGINT NOT NULL,
  Lt_Seq BIGINT NOT NULL,
  PRIMARY KEY (Cli_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
