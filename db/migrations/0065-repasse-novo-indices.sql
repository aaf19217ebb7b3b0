-- A doctor's lines offered for a payout lot (in none yet) and the lines of one payout lot.
ALTER TABLE vestrel35_guias.guia_tuss_novopadraoprocedimentos
  ADD INDEX IF NOT EXISTS ix_guia_tuss_proc_repasse_medico (Med_ID, PRepasseLote),
  ADD INDEX IF NOT EXISTS ix_guia_tuss_proc_repasse_lote (PRepasseLote);
