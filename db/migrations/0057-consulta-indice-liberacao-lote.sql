-- The older lots' free-guide list reads the clinic's released appointments of one operator.
ALTER TABLE vestrel35_clientes.consulta
  ADD INDEX IF NOT EXISTS ix_consulta_libera_lote (Cli_ID, Op_ID, Con_LiberaLote);
