-- One row per contracted party of a clinic (a place or provider that executes procedures), the
-- register the guide editors choose their executant from.
CREATE TABLE IF NOT EXISTS cad_contratados (
  idContratado BIGINT NOT NULL AUTO_INCREMENT,
  CLI_ID BIGINT NOT NULL,
  nomeContratado VARCHAR(100) NOT NULL,
  codigoOperadoraCNPJ VARCHAR(50) NOT NULL,   -- the party's code at the operator, or its CNPJ
  cnesContratado VARCHAR(7) NOT NULL,
  PRIMARY KEY (idContratado),
  KEY ix_cad_contratados_nome (CLI_ID, nomeContratado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
