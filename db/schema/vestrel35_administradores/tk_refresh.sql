-- The clinic's cloud-drive refresh token, enciphered (one row per clinic).
CREATE TABLE IF NOT EXISTS tk_refresh (
  Cli_ID BIGINT NOT NULL,
  tk_refreshN VARCHAR(250) NOT NULL,
  PRIMARY KEY (Cli_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
