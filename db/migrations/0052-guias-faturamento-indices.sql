-- The billing worklist's searches: a clinic's guides of one charge kind (the ones not yet in a
-- lot first), by the operator's or the main guide's number, and the guides without appointment
-- by their day of attendance.
ALTER TABLE vestrel35_guias.guia_tuss_novopadrao
  ADD INDEX IF NOT EXISTS ix_guia_tuss_cobranca (Cli_ID, GuTipoCobranca, CodigoLote),
  ADD INDEX IF NOT EXISTS ix_guia_tuss_numoperadora (Cli_ID, NumGuiaOperadora),
  ADD INDEX IF NOT EXISTS ix_guia_tuss_numsolicitacao (Cli_ID, NumGuiaSolIntern),
  ADD INDEX IF NOT EXISTS ix_guia_tuss_atendimento (Cli_ID, DataAtendimento);
