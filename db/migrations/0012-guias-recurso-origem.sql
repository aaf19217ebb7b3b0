-- Appeal copies point to the guide they copy, so the test for an existing copy keys on it.
ALTER TABLE vestrel35_guias.guia_tuss_novopadrao
  ADD COLUMN IF NOT EXISTS GuIDRecursoOrigem INT NULL,
  ADD INDEX IF NOT EXISTS ix_guia_tuss_recurso (Cli_ID, GuIDRecursoOrigem, GuiStatus);
