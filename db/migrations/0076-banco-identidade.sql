-- This database's own identity, made once: a lot export whose answer to COMMIT was lost records
-- it (with the server's @@server_uid), and its doubt is settled only against the same database.
-- One row; never changed once made.
CREATE TABLE IF NOT EXISTS vestrel35_administradores.banco_identidade (
  Bd_Linha TINYINT NOT NULL,
  Bd_Id CHAR(36) NOT NULL,
  PRIMARY KEY (Bd_Linha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT IGNORE INTO vestrel35_administradores.banco_identidade (Bd_Linha, Bd_Id) VALUES (1, UUID());
