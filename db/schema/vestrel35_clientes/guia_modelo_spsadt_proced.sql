-- One row per exam of an SP/SADT guide model (guia_modelo_spsadt, by id_guia): a procedure of
-- the model's operator and how many lines of quantity 1 it puts into a guide. No values: a
-- loaded line is priced from the operator's current price table.
CREATE TABLE IF NOT EXISTS guia_modelo_spsadt_proced (
  id_tabela BIGINT NOT NULL AUTO_INCREMENT,
  id_guia BIGINT NOT NULL,
  -- the procedure (cad_procedimentos.Pro_ID) and its code, kept as text (leading zeros stay)
  pro_id BIGINT NULL,
  pro_codigo VARCHAR(10) NULL,
  -- 0 or less puts no line into a guide
  pro_qtde INT NULL,
  -- day of the last change
  guia_data DATE NULL,
  PRIMARY KEY (id_tabela),
  KEY ix_guia_modelo_spsadt_proced_guia (id_guia)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
