-- This database's own identity: a row made once, with the moment its table was made on the
-- server's disk (information_schema.TABLES.CREATE_TIME). A lot export's record names it, and an
-- export whose outcome was not known is settled only against the same database: the same after a
-- restart, another port or socket, other server options; another for a copy of the data folder, a
-- restored dump, a database moved to another server. A missing row is made again on every load,
-- as a new identity: exports in doubt under the old one stay in doubt. Never changed once made.
CREATE TABLE IF NOT EXISTS banco_identidade (
  Bd_Linha TINYINT NOT NULL,
  Bd_Id CHAR(36) NOT NULL,
  PRIMARY KEY (Bd_Linha)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT IGNORE INTO banco_identidade (Bd_Linha, Bd_Id) VALUES (1, UUID());
