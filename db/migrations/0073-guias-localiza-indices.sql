-- The guide search reads one operator's month of appointments and of fee guides.
ALTER TABLE vestrel35_clientes.consulta
  ADD INDEX IF NOT EXISTS ix_consulta_operadora_data (Cli_ID, Op_ID, Con_Data);
ALTER TABLE vestrel35_clientes.guia_honorario
  ADD INDEX IF NOT EXISTS ix_guia_honorario_operadora_data (Cli_ID, Op_ID, Hon_DataInicioFat);
