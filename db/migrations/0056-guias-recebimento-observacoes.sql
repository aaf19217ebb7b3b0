-- The receipt remarks grow with every remark (newest first), so they are a memo; every other
-- receipt column of the guide, its lines and its expenses is already there.
ALTER TABLE vestrel35_guias.guia_tuss_novopadrao
  MODIFY COLUMN GuObservacoes TEXT NULL;
