-- The cooperatives an operator works through: one row per operator and cooperative, never
-- deleted (rel_Status "A" active, "E" removed; adding again reactivates the same row).
CREATE TABLE IF NOT EXISTS rel_coopoperadora1 (
  Op_ID BIGINT NOT NULL,
  cop_ID BIGINT NOT NULL,
  rel_DataInclusao DATE NULL,
  rel_DataAlteracao DATE NULL,
  rel_DataExclusao DATE NULL,
  rel_Status VARCHAR(1) NULL,
  PRIMARY KEY (Op_ID, cop_ID),
  KEY ix_rel_coopoperadora1_cop (cop_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
