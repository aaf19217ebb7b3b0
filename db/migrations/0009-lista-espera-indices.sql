-- The waiting list is read per doctor and status from its first date, and per doctor and
-- patient (is this patient already waiting for this doctor?).
ALTER TABLE vestrel35_clientes.lista_espera
  ADD INDEX IF NOT EXISTS ix_lista_espera_medico (Cli_ID, Med_ID, Esp_Status, Esp_DataIni),
  ADD INDEX IF NOT EXISTS ix_lista_espera_medico_paciente (Cli_ID, Med_ID, Pac_Codigo);
