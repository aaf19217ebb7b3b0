-- The operators ("convênios") a doctor attends: one row per pair. A doctor without any row
-- attends every operator of the clinic. The key makes a second link of the same pair fail.
CREATE TABLE IF NOT EXISTS medico_operadora (
  Cli_ID BIGINT NOT NULL,
  Med_ID BIGINT NOT NULL,
  Op_ID BIGINT NOT NULL,
  PRIMARY KEY (Cli_ID, Med_ID, Op_ID),
  KEY ix_medico_operadora_op (Cli_ID, Op_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
