-- The guides' keys are 64-bit like every other key: a guide, line or lot id beyond 2^31 is stored
-- and read back whole (the guide, its lines and expenses, its lot, the payout lot, the appointment's
-- 3.x lot).
ALTER TABLE vestrel35_guias.guia_tuss_novopadrao
  MODIFY COLUMN GuID BIGINT NOT NULL AUTO_INCREMENT,
  MODIFY COLUMN CodigoLote BIGINT NULL,
  MODIFY COLUMN GuIDRecursoOrigem BIGINT NULL;
ALTER TABLE vestrel35_guias.guia_tuss_novopadraoprocedimentos
  MODIFY COLUMN GuiProcedID BIGINT NOT NULL AUTO_INCREMENT,
  MODIFY COLUMN GuiID BIGINT NOT NULL,
  MODIFY COLUMN PRepasseLote BIGINT NULL;
ALTER TABLE vestrel35_guias.lotenovopadrao
  MODIFY COLUMN IdLote BIGINT NOT NULL AUTO_INCREMENT;
ALTER TABLE vestrel35_guias.consulta_outrasdespesas
  MODIFY COLUMN GuID BIGINT NOT NULL;
ALTER TABLE vestrel35_clientes.consulta
  MODIFY COLUMN ID_LoteGLTISS BIGINT NULL;
