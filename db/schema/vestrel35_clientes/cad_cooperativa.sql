-- One row per medical cooperative of a clinic (cop_Status "A" active, "R" removed; rows are
-- never deleted). Operators and doctors are linked to it by rel_coopoperadora1 and
-- rel_coopmedico.
CREATE TABLE IF NOT EXISTS cad_cooperativa (
  cop_ID BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  cop_Nome VARCHAR(100) NOT NULL,
  cop_CNPJ VARCHAR(14) NOT NULL,           -- the 14 digits, without punctuation
  cop_DataInclui DATE NOT NULL,
  cop_DataAltera DATE NULL,
  cop_DataExclui DATE NULL,                -- cleared when the cooperative is saved active again
  cop_Status CHAR(1) NOT NULL,
  PRIMARY KEY (cop_ID),
  KEY ix_cad_cooperativa_status_nome (Cli_ID, cop_Status, cop_Nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
