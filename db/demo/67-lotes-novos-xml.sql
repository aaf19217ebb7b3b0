-- Demo rows of the new-standard lot file ("XML" of the lot editor; keys 54101 to 54199), Dr. José
-- Araújo (Med_ID 1). The lots are sent ("E"): still exported again at will, never offered by a
-- guide's lot link, so the other demo rows keep their own lots.
-- - lot 54101: a consultation lot of Saúde Vida (head office, 30001, TISS 4.01.00, files zipped)
--   with the complete guide 54101;
-- - lot 54102: an SP/SADT lot of Campinas Med (branch, 30007, TISS 3.03.03) with the complete guide
--   54102 (two executed lines, a rental expense);
-- - lot 54103: a fee lot of Saúde Vida with the complete guide 54103;
-- - lot 54104: a consultation lot of Saúde Vida with the complete guide 54104 (the tests take its
--   CNES away to show what "XML" lists when a guide lacks data).
INSERT INTO vestrel35_guias.lotenovopadrao
  (IdLote, Cli_ID, OpCodigo, TipoGuia, DataGerado, LoteSituacao, VersaoTISS, LoteDescricao, LotLog)
VALUES
  (54101, 1, 30001, 'C', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 2 DAY), '17:00'), 'E', 9, 'Consultas da quinzena.',
   CONCAT(DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 2 DAY), '%d/%m/%Y'), ' 17:00:05 - Carla Faturamento - Criou o lote.\r\n')),
  (54102, 2, 30007, 'E', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 2 DAY), '17:05'), 'E', 3, 'Exames da quinzena.',
   CONCAT(DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 2 DAY), '%d/%m/%Y'), ' 17:05:05 - Carla Faturamento - Criou o lote.\r\n')),
  (54103, 1, 30001, 'H', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 2 DAY), '17:10'), 'E', 9, 'Honorários da quinzena.',
   CONCAT(DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 2 DAY), '%d/%m/%Y'), ' 17:10:05 - Carla Faturamento - Criou o lote.\r\n')),
  (54104, 1, 30001, 'C', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 2 DAY), '17:15'), 'E', 9, 'Consulta de retorno.',
   CONCAT(DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 2 DAY), '%d/%m/%Y'), ' 17:15:05 - Carla Faturamento - Criou o lote.\r\n'))
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), OpCodigo = VALUES(OpCodigo), TipoGuia = VALUES(TipoGuia),
  LoteSituacao = VALUES(LoteSituacao), VersaoTISS = VALUES(VersaoTISS), LotLog = VALUES(LotLog);

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada,
   GuTipoCobranca, VersaoTISS, CodigoLote, PacCodigo, OpNumero, Med_ID, RegANS, NumGuiaPrestador, NumGuiaOperadora,
   NumGuiaSolIntern, DataAutoriz, Senha, SenhaValidade, NumCarteira, NomePaciente, AtendimentoRN, CodigoOperadora,
   NomeContratadoExecutante, CnesExecutante, NomeProfExecutante, ConselhoProfExecutante, NumeroConsProfExecutante,
   UFProfExecutante, CBOProfExecutante, ContratadoSolOperadora, NomeContratadoSol, CnesSolicitante,
   NomeProfSolicitante, ConselhoProfSol, NumeroConsSol, UFProfSol, CBOSol, CaraterAtendimento, IndicacaoAcidente,
   CoberturaEspecial, RegimeAtendimento, SaudeOcupacional, TipoConsulta, TipoAtendimento, MotivoEncerraAtend,
   IndicacaoClinica, DataSolicita, DataInicioFat, DatafimFat, ObservacaoJustificativa, VrTotalProced,
   VrTotalTaxasAlugueis, VrTotalGerarl)
VALUES
  (54101, 1, DATE_SUB(CURDATE(), INTERVAL 5 DAY), DATE_SUB(CURDATE(), INTERVAL 5 DAY), -1, 'O', 'C',
   CONCAT(DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 5 DAY), '%d/%m/%Y'), ' 09:30:00 - Carla Faturamento - Gerou a guia.\r\n'),
   'F', 'F', 'S', 'C', 9, 54101, 35003, 30001, 1, '412345', '0000054101', NULL,
   NULL, NULL, NULL, NULL, '3000100541', 'Ana Beatriz Costa', 'N', '100234',
   'Clínica Vestrel', '1234567', 'Dr. José Araújo', '06', '123456', '35', '225125', NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, '9',
   NULL, '01', NULL, '1', NULL, NULL,
   NULL, NULL, NULL, NULL, 'Consulta de rotina.', 150.00, NULL, 150.00),
  (54102, 2, DATE_SUB(CURDATE(), INTERVAL 4 DAY), DATE_SUB(CURDATE(), INTERVAL 4 DAY), -1, 'O', 'S',
   CONCAT(DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 4 DAY), '%d/%m/%Y'), ' 10:00:00 - Carla Faturamento - Gerou a guia.\r\n'),
   'F', 'F', 'S', 'C', 3, 54102, 35003, 30007, 1, '377001', '0000054102', 'AMP778',
   NULL, DATE_SUB(CURDATE(), INTERVAL 6 DAY), 'S54102', DATE_ADD(CURDATE(), INTERVAL 30 DAY), '7700054102',
   'Ana Beatriz Costa', 'N', 'CPM-318', 'Clínica Vestrel', '1234567', NULL, NULL, NULL, NULL, NULL,
   'CPM-318', 'Clínica Vestrel', NULL, 'Dr. José Araújo', '06', '123456', '35', '225125', '1', '9',
   NULL, NULL, NULL, NULL, '04', NULL,
   'Investigação de anemia.', DATE_SUB(CURDATE(), INTERVAL 6 DAY), NULL, NULL, NULL, 55.00, 20.00, 75.00),
  (54103, 1, DATE_SUB(CURDATE(), INTERVAL 3 DAY), DATE_SUB(CURDATE(), INTERVAL 3 DAY), -1, 'O', 'H',
   CONCAT(DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 3 DAY), '%d/%m/%Y'), ' 11:00:00 - Carla Faturamento - Gerou a guia.\r\n'),
   'F', 'F', 'S', 'C', 9, 54103, 35003, 30001, 1, '412345', '0000054103', NULL,
   '770054103', NULL, NULL, NULL, '3000100543', 'Ana Beatriz Costa', 'N', '100234',
   'Clínica Vestrel', '1234567', NULL, NULL, NULL, NULL, NULL, '44555666000102', 'Hospital Santa Aurora', '2088932',
   NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, DATE_SUB(CURDATE(), INTERVAL 4 DAY), DATE_SUB(CURDATE(), INTERVAL 3 DAY), NULL, 454.40, NULL, 454.40),
  (54104, 1, DATE_SUB(CURDATE(), INTERVAL 5 DAY), DATE_SUB(CURDATE(), INTERVAL 5 DAY), -1, 'O', 'C',
   CONCAT(DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 5 DAY), '%d/%m/%Y'), ' 09:45:00 - Carla Faturamento - Gerou a guia.\r\n'),
   'F', 'F', 'S', 'C', 9, 54104, 35003, 30001, 1, '412345', '0000054104', NULL,
   NULL, NULL, NULL, NULL, '3000100544', 'Ana Beatriz Costa', 'N', '100234',
   'Clínica Vestrel', '1234567', 'Dr. José Araújo', '06', '123456', '35', '225125', NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, '9',
   NULL, '01', NULL, '1', NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, 150.00, NULL, 150.00)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), GuTipoGuia = VALUES(GuTipoGuia), CodigoLote = VALUES(CodigoLote),
  GuiFaturada = VALUES(GuiFaturada), CnesExecutante = VALUES(CnesExecutante), VrTotalGerarl = VALUES(VrTotalGerarl);

INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, DataRealizacao, HoraInicial, HoraFinal, Tabela, CodigoProcedimento, Descricao, QtdeSol,
   Qtde, VrUnit, VrTotal, FatRedAcresc, Via, Tecnica, SeqRef, GrauPart, Med_ID, CodigoOpCPF, NomeProfissional,
   ConselhoProfissional, NumeroConselho, UFProfissional, CodigoCBO)
VALUES
  (54101, 54101, 'P', DATE_SUB(CURDATE(), INTERVAL 5 DAY), NULL, NULL, '22', '10101012',
   'Consulta em consultório (no horário normal ou preestabelecido)', 1, 1, 150.00, 150.00, 1, NULL, NULL, '1', NULL,
   1, NULL, NULL, NULL, NULL, NULL, NULL),
  (54102, 54102, 'E', DATE_SUB(CURDATE(), INTERVAL 4 DAY), NULL, NULL, '22', '40304361', 'Hemograma com contagem de plaquetas',
   1, 1, 25.00, 25.00, 1, NULL, NULL, '1', NULL, 1, NULL, NULL, NULL, NULL, NULL, NULL),
  (54103, 54102, 'E', DATE_SUB(CURDATE(), INTERVAL 4 DAY), NULL, NULL, '22', '40316521', 'Ferritina',
   1, 1, 30.00, 30.00, 1, NULL, NULL, '2', '00', 1, '52998224725', 'Dr. José Araújo', '06', '123456', '35', '225125'),
  (54104, 54103, 'P', DATE_SUB(CURDATE(), INTERVAL 3 DAY), '20:15', '21:05', '22', '40201082',
   'Colonoscopia (inclui a retossigmoidoscopia)', 1, 1, 454.40, 454.40, 1, '1', '1', '1', '00', 1, '52998224725',
   'Dr. José Araújo', '06', '123456', '35', '225125'),
  (54105, 54104, 'P', DATE_SUB(CURDATE(), INTERVAL 5 DAY), NULL, NULL, '22', '10101012',
   'Consulta em consultório (no horário normal ou preestabelecido)', 1, 1, 150.00, 150.00, 1, NULL, NULL, '1', NULL,
   1, NULL, NULL, NULL, NULL, NULL, NULL)
ON DUPLICATE KEY UPDATE GuiID = VALUES(GuiID), Qtde = VALUES(Qtde), VrTotal = VALUES(VrTotal);

INSERT INTO vestrel35_guias.consulta_outrasdespesas
  (Out_ID, Cli_ID, GuID, Con_Codigo, Out_sequencialItem, Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo,
   pro_codigo, Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal,
   Out_descricaoProcedimento)
VALUES
  (54101, 2, 54102, -1, 3, '07', DATE_SUB(CURDATE(), INTERVAL 4 DAY), '18', '60000015', 1, '036', 1, 20.00, 20.00,
   'Taxa de sala de coleta')
ON DUPLICATE KEY UPDATE GuID = VALUES(GuID), Out_valorTotal = VALUES(Out_valorTotal);
