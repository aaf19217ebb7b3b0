-- The agenda's counters per status of a doctor's day, and the calendar's days with free slots
-- over several months, are read from indexes of their own.
ALTER TABLE vestrel35_clientes.consulta
  ADD INDEX IF NOT EXISTS ix_consulta_agenda_status (Cli_ID, Med_ID, Con_Data, Con_Status),
  ADD INDEX IF NOT EXISTS ix_consulta_dias_status (Cli_ID, Med_ID, Con_Status, Con_Data);
