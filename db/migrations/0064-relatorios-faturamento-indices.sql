-- The monthly billing report: a clinic's older lots by start date, its 4.00 lots by generation
-- date and its fee guides by issue date.
ALTER TABLE vestrel35_clientes.lotes_cabecalho
  ADD INDEX IF NOT EXISTS ix_lotes_cabecalho_dataini (Cli_ID, Lot_DataIni);
ALTER TABLE vestrel35_guias.lotenovopadrao
  ADD INDEX IF NOT EXISTS ix_lotenovopadrao_gerado (Cli_ID, DataGerado);
ALTER TABLE vestrel35_clientes.guia_honorario
  ADD INDEX IF NOT EXISTS ix_guia_honorario_emissao (Cli_ID, Hon_DataEmissao);
