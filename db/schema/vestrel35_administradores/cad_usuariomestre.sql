-- The administrator (master user) of a clinic account, one row per clinic. A person who
-- administers several clinics has one row in each with the same Usu_Nome and Usu_Email:
-- that is how the login finds all of his clinics.
CREATE TABLE IF NOT EXISTS cad_usuariomestre (
  Cli_ID BIGINT NOT NULL,
  Usu_ID BIGINT NOT NULL AUTO_INCREMENT,
  Usu_Nome VARCHAR(100) NOT NULL,
  -- SHA-1 of the password, 40 lower-case hexadecimal digits (compared exactly)
  Usu_Senha CHAR(100) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,
  Usu_Data DATE NOT NULL,
  Usu_Fone CHAR(18) NOT NULL,
  Usu_Email VARCHAR(50) NOT NULL,
  PRIMARY KEY (Usu_ID),
  KEY ix_cad_usuariomestre_cli (Cli_ID, Usu_ID),
  KEY ix_cad_usuariomestre_pessoa (Usu_Nome, Usu_Email)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
