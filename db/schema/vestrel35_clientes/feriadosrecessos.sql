-- Holidays and recesses: the clinic's own days off (Cli_ID of the clinic) and the national
-- holidays shared by every clinic (Cli_ID 0). The agenda's calendar marks them and the slot
-- generation can leave them out.
CREATE TABLE IF NOT EXISTS feriadosrecessos (
  FeriadoID INT NOT NULL AUTO_INCREMENT,
  FerData DATE NOT NULL,
  -- the owner: the clinic, or 0 for a national holiday
  Cli_ID BIGINT NOT NULL,
  FerDescri VARCHAR(100) NOT NULL,
  PRIMARY KEY (FeriadoID),
  KEY ix_feriadosrecessos_data (Cli_ID, FerData)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
