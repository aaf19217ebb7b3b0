-- The clinic's new-standard lots by state and creation, newest first (the lot list).
ALTER TABLE vestrel35_guias.lotenovopadrao
  ADD INDEX IF NOT EXISTS ix_lotenovopadrao_lista (Cli_ID, LoteSituacao, DataGerado);
