-- The cooperatives a doctor works through: one row per doctor and cooperative, never deleted
-- (rel_Status "A" active, "E" removed; adding again reactivates the same row).
CREATE TABLE IF NOT EXISTS rel_coopmedico (
  Med_ID BIGINT NOT NULL,
  Cop_ID BIGINT NOT NULL,
  rel_DataInclusao DATE NULL,
  rel_DataAlteracao DATE NULL,
  rel_DataExclusao DATE NULL,
  rel_Status VARCHAR(1) NULL,
  PRIMARY KEY (Med_ID, Cop_ID),
  KEY ix_rel_coopmedico_cop (Cop_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
