-- Generator of the lot editor's benchmark: 1,000,000 TISS 4.00 guides of clinic 1 (keys from
-- 9,000,001, so the demo rows stay untouched) over four operators and the three kinds, made
-- without appointment; nine in ten are in one of 10,000 lots of 90 guides, one in ten is free.
-- Lot 9000500 (consultation, operator 30001, open) is the lot the bench opens.
DELETE FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID > 9000000;
DELETE FROM vestrel35_guias.lotenovopadrao WHERE IdLote > 9000000;

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada,
   GuTipoCobranca, VersaoTISS, CodigoLote, PacCodigo, OpNumero, Med_ID, NomePaciente, AtendimentoRN, CodigoOperadora,
   NomeContratadoExecutante, VrTotalGerarl)
SELECT 9000000 + seq, 1, '2024-01-01 08:00:00', '2020-01-01' + INTERVAL (seq % 2000) DAY, -1, 'O',
       IF(seq DIV 100 = 500, 'C', ELT(1 + seq % 3, 'C', 'S', 'H')), 'Gerou a guia.\r\n',
       IF(seq % 10 = 0, 'A', 'F'), 'F', IF(seq % 10 = 0, 'N', 'S'), 'C', 9,
       IF(seq % 10 = 0, NULL, 9000000 + seq DIV 100), 35001,
       IF(seq DIV 100 = 500, 30001, 30001 + seq % 4), 1, 'Maria Aparecida dos Santos', 'N', '100234',
       'Clínica São Lucas Ltda.', 100 + seq % 50
  FROM seq_1_to_1000000;

INSERT INTO vestrel35_guias.lotenovopadrao (IdLote, Cli_ID, OpCodigo, TipoGuia, DataGerado, LoteSituacao, VersaoTISS, LotLog)
VALUES (9000500, 1, 30001, 'C', '2024-01-01 08:00:00', 'A', 9, '01/01/2024 08:00:00 - Bench - Criou o lote.\r\n');
