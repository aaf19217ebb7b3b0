-- This database's own identity, made once (see db/schema/vestrel35_administradores/
-- banco_identidade.sql, which makes it on every load when it is missing).
CREATE TABLE IF NOT EXISTS vestrel35_administradores.banco_identidade (
  Bd_Linha TINYINT NOT NULL,
  Bd_Id CHAR(36) NOT NULL,
  PRIMARY KEY (Bd_Linha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT IGNORE INTO vestrel35_administradores.banco_identidade (Bd_Linha, Bd_Id) VALUES (1, UUID());
