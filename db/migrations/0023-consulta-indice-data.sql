-- The clinic's appointments newest first: finding appointments by a text that many patients'
-- names hold reads them in this order and stops at the limit.
ALTER TABLE vestrel35_clientes.consulta
  ADD INDEX IF NOT EXISTS ix_consulta_data (Cli_ID, Con_Data, Con_Hora);
