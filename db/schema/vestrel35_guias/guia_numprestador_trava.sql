-- One row per clinic that has numbered a guide: the clinic's provider-number lock. The number
-- generator and the typed provider number lock the clinic's row (INSERT ... ON DUPLICATE KEY
-- UPDATE) before they check and write, and hold it to the end of their transaction, so a
-- number is checked only against committed guides.
CREATE TABLE IF NOT EXISTS guia_numprestador_trava (
  Cli_ID BIGINT NOT NULL,
  PRIMARY KEY (Cli_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
