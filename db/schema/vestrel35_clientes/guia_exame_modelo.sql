-- One row per exam model of a clinic: a named list of procedures an exam-request guide loads at
-- once. Op_ID: the operator whose price table the codes come from; NULL: for all operators.
CREATE TABLE IF NOT EXISTS guia_exame_modelo (
  idguia BIGINT NOT NULL AUTO_INCREMENT,
  CLi_ID BIGINT NOT NULL,
  guiaData DATE NOT NULL,
  guiaTitulo VARCHAR(50) NOT NULL,
  Op_ID BIGINT NULL,
  PRIMARY KEY (idguia),
  KEY ix_guia_exame_modelo (CLi_ID, guiaTitulo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
