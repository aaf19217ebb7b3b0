-- The insurance pending work of the older payouts reads fee guides by their clinic, receipt state
-- and emission day.
ALTER TABLE vestrel35_clientes.guia_honorario
  ADD INDEX IF NOT EXISTS ix_guia_honorario_repasse (Cli_ID, Con_FatFinaliz, Hon_DataEmissao);
