-- One row per SP/SADT guide model: a named list of procedures of one operator's price table,
-- kept per clinic, from which the executed lines of an SP/SADT guide are filled in one step.
-- Titles may repeat (the registry allows it; the editors' "Salvar como modelo" refuses it).
CREATE TABLE IF NOT EXISTS guia_modelo_spsadt (
  id_guia BIGINT NOT NULL AUTO_INCREMENT,
  cli_id BIGINT NOT NULL,
  -- the operator (cad_operadoras.Op_ID) whose price table the procedures come from
  op_id BIGINT NOT NULL,
  guiamod_titulo VARCHAR(50) NOT NULL,
  -- day the model was created
  guiamod_data DATE NULL,
  PRIMARY KEY (id_guia),
  -- the lists of a clinic's models of one operator, by title
  KEY ix_guia_modelo_spsadt (cli_id, op_id, guiamod_titulo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
