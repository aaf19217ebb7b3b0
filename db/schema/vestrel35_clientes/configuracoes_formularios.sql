-- Per-clinic settings of the forms: one row per clinic and origin ("P" patient registry,
-- "F" supplier registry, "O" other settings). c1 .. c18 hold "S" (yes) or "N" (no); null
-- until the settings form first saves the row.
CREATE TABLE IF NOT EXISTS configuracoes_formularios (
  Cli_id BIGINT NOT NULL,
  confOrigem CHAR(1) NOT NULL,
  c1 CHAR(1) NULL,
  c2 CHAR(1) NULL,
  c3 CHAR(1) NULL,
  c4 CHAR(1) NULL,
  c5 CHAR(1) NULL,
  c6 CHAR(1) NULL,
  c7 CHAR(1) NULL,
  c8 CHAR(1) NULL,
  c9 CHAR(1) NULL,
  c10 CHAR(1) NULL,
  c11 CHAR(1) NULL,
  c12 CHAR(1) NULL,
  c13 CHAR(1) NULL,
  c14 CHAR(1) NULL,
  c15 CHAR(1) NULL,
  c16 CHAR(1) NULL,
  c17 CHAR(1) NULL,
  c18 CHAR(1) NULL,
  PRIMARY KEY (Cli_id, confOrigem)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
