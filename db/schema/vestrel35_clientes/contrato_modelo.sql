-- The clinic's contracts and informative texts, printed for an appointment's patient with
-- their placeholders filled. The title is printed as the contract's heading.
CREATE TABLE IF NOT EXISTS contrato_modelo (
  Mod_ID BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NULL,
  Mod_Titulo VARCHAR(100) NOT NULL,
  -- RTF (or plain text), with placeholders
  Mod_Texto LONGTEXT NOT NULL,
  -- day the row was created
  ModData DATE NULL,
  PRIMARY KEY (Mod_ID),
  KEY ix_contrato_modelo_clinica (Cli_ID, Mod_Titulo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
