-- The free guides of an operator and kind that a lot may take, and the guides of a lot.
ALTER TABLE vestrel35_guias.guia_tuss_novopadrao
  ADD INDEX IF NOT EXISTS ix_guia_tuss_livres (Cli_ID, OpNumero, GuTipoGuia, CodigoLote);
