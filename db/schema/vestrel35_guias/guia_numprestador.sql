-- One row per provider guide number handed out (NumGuiaPrestador of guia_tuss_novopadrao): the
-- highest IDNumGerado of a clinic is its last number. The unique key keeps two desks from ever
-- receiving the same number.
CREATE TABLE IF NOT EXISTS guia_numprestador (
  IDNumGuia INT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  IDNumGerado INT NOT NULL,
  PRIMARY KEY (IDNumGuia),
  UNIQUE KEY ux_guia_numprestador (Cli_ID, IDNumGerado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
