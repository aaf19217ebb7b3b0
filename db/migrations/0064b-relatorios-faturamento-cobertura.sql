-- The monthly billing report by procedure date sums the month's billed appointments and 4.00
-- guides per operator: these indexes hold every value it reads, so the month is summed from
-- the index alone, without a visit to each row.
ALTER TABLE vestrel35_clientes.consulta
  ADD INDEX IF NOT EXISTS ix_consulta_faturamento
    (Cli_ID, Con_Data, ID_Lote, Op_ID, Con_TotalGeral, Rec_ValorFinal, Con_TotalGeral_Glosa);
ALTER TABLE vestrel35_guias.guia_tuss_novopadrao
  ADD INDEX IF NOT EXISTS ix_guia_tuss_faturamento (Cli_ID, GuData, CodigoLote, VrTotalGerarl, GuRecTotRecebido, GuTotalGlosa);
