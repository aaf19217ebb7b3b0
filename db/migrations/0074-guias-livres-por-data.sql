-- The lot editor lists an operator's free guides in date order and stops at the first hundred:
-- the index of the free guides now carries the date, so the server reads them in order.
ALTER TABLE vestrel35_guias.guia_tuss_novopadrao
  ADD INDEX IF NOT EXISTS ix_guia_tuss_livres_data (Cli_ID, OpNumero, GuTipoGuia, CodigoLote, DataAtendimento);
ALTER TABLE vestrel35_guias.guia_tuss_novopadrao
  DROP INDEX IF EXISTS ix_guia_tuss_livres;
