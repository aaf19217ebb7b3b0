-- The newest published version of the program per channel: "C" the general channel, "B" the
-- clinics of the beta programme; Sistema_LocalUpdate is the installer's URL.
CREATE TABLE IF NOT EXISTS sistema_versao (
  Sistema_ID CHAR(1) NOT NULL,
  Sistema_Versao VARCHAR(15) NOT NULL,
  Sistema_Data DATETIME NOT NULL,
  Sistema_LocalUpdate VARCHAR(200) NOT NULL DEFAULT '',
  PRIMARY KEY (Sistema_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
