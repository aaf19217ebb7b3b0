-- Generator of the guide-editor benchmark: 1,000,000 consultation guides of clinic 1 (keys from
-- 8,000,001, so the demo rows stay untouched), each with one line, all of the demo appointment 56001;
-- guide 8500000 is the one opened. Their provider numbers follow their keys, clear of the demo numbers.
DELETE FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID > 8000000;
DELETE FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiProcedID > 8000000;

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada, GuTipoCobranca,
   VersaoTISS, PacCodigo, OpNumero, RegANS, NumGuiaPrestador, NomePaciente, AtendimentoRN, CodigoOperadora,
   NomeContratadoExecutante, CnesExecutante, NomeProfExecutante, ConselhoProfExecutante, NumeroConsProfExecutante,
   UFProfExecutante, CBOProfExecutante, IndicacaoAcidente, RegimeAtendimento, TipoConsulta, DataAtendimento,
   VrTotalProced, VrTotalGerarl)
SELECT 8000000 + seq, 1, '2024-01-01' + INTERVAL (seq DIV 1000) DAY, 56001, 'O', 'C',
       CONCAT('12/12/2026 10:00:00 - Gerador - A guia foi gerada.', CHAR(13), CHAR(10)), 'A', 'A', 'N', 'C', 9, 56001,
       56001, '418877', LPAD(8000000 + seq, 10, '0'), 'Helena Duarte Prado', 'N', 'VP-5601', 'Clínica', '1234567',
       'Dr. José Araújo', '06', '123456', '35', '225125', '9', '01', '1', '2024-01-01' + INTERVAL (seq DIV 1000) DAY,
       150, 150
  FROM seq_1_to_1000000;
INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, DataRealizacao, Tabela, CodigoProcedimento, Descricao, Qtde, VrUnit, VrTotal, VrUCO)
SELECT GuID, GuID, 'P', DataAtendimento, '22', '10101012', 'Consulta em consultório', 1, 150, 150, 0
  FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID > 8000000;

ANALYZE TABLE vestrel35_guias.guia_tuss_novopadrao, vestrel35_guias.guia_tuss_novopadraoprocedimentos;
