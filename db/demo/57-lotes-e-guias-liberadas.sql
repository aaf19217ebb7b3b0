-- Demo rows of the billing side's lot link (keys 57000 to 57999), head office (clinic 1), operator
-- Saúde Vida (30001, TISS 4.01.00), Dr. José Araújo (Med_ID 1):
-- 57001 a released consultation guide made without an appointment (Maria Aparecida dos Santos);
-- 57002 a released consultation guide of the done appointment 57001, 45 days ago (Ana Beatriz Costa);
-- lot 57001 an open consultation lot of the operator made when it still used TISS 4.00.01, holding
-- 57003, a consultation guide of that version (João Pedro Oliveira). The two released guides are
-- of version 4.01.00, so "Lote:" does not offer lot 57001 to them: it makes a new lot.
INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Observ, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu, Pro_Codigo, Pro_Nome)
VALUES
  (1, 57001, DATE_SUB(CURDATE(), INTERVAL 45 DAY), '10:00', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 45 DAY), '10:00'),
   1, 'R', 35003, 'N', 30001, 'N', 'Guia de consulta liberada para o faturamento.', 'C', '225125', 'N',
   'Bruno Recepção', '10101012', 'Consulta em consultório (no horário normal ou preestabelecido)')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID), Con_PriVez = VALUES(Con_PriVez),
  Con_Observ = VALUES(Con_Observ), Con_Origem = VALUES(Con_Origem), Cbo_Codigo = VALUES(Cbo_Codigo),
  Con_Cirurgia = VALUES(Con_Cirurgia), FunNomeIncluiu = VALUES(FunNomeIncluiu), Pro_Codigo = VALUES(Pro_Codigo),
  Pro_Nome = VALUES(Pro_Nome);

INSERT INTO vestrel35_guias.lotenovopadrao
  (IdLote, Cli_ID, OpCodigo, TipoGuia, DataGerado, LoteSituacao, VersaoTISS, NumeroProtocolo, DataEntregue,
   DataConfirmacao, DataPagamento, LoteDescricao, LotLog)
VALUES
  (57001, 1, 30001, 'C', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 50 DAY), '16:00'), 'A', 8, NULL, NULL, NULL, NULL, NULL,
   CONCAT(DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 50 DAY), '%d/%m/%Y'),
          ' 16:00:12 - Carla Faturamento - Incluiu a guia de código: 57003 do paciente: João Pedro Oliveira.\r\n',
          DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 50 DAY), '%d/%m/%Y'),
          ' 16:00:12 - Carla Faturamento - Criou o lote.\r\n'))
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), OpCodigo = VALUES(OpCodigo), TipoGuia = VALUES(TipoGuia),
  DataGerado = VALUES(DataGerado), LoteSituacao = VALUES(LoteSituacao), VersaoTISS = VALUES(VersaoTISS),
  NumeroProtocolo = VALUES(NumeroProtocolo), DataEntregue = VALUES(DataEntregue),
  DataConfirmacao = VALUES(DataConfirmacao), DataPagamento = VALUES(DataPagamento),
  LoteDescricao = VALUES(LoteDescricao), LotLog = VALUES(LotLog);

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada,
   GuTipoCobranca, VersaoTISS, CodigoLote, PacCodigo, OpNumero, Med_ID, RegANS, NumGuiaPrestador, NumGuiaOperadora,
   NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, NomeProfExecutante, ConselhoProfExecutante,
   NumeroConsProfExecutante, UFProfExecutante, CBOProfExecutante, VrTotalProced, VrTotalGerarl)
VALUES
  (57001, 1, DATE_SUB(CURDATE(), INTERVAL 5 DAY), DATE_SUB(CURDATE(), INTERVAL 5 DAY), -1, 'O', 'C',
   'A guia foi Liberada.\r\nGerou a guia.\r\n', 'A', 'F', 'N', 'C', 9, NULL, 35001, 30001, 1, '412345', '0000057001', '',
   'Maria Aparecida dos Santos', 'N', '100234', 'Clínica São Lucas Ltda.', 'Dr. José Araújo', '06', '123456', '35',
   '225125', 120, 120),
  (57002, 1, DATE_SUB(CURDATE(), INTERVAL 45 DAY), DATE_SUB(CURDATE(), INTERVAL 45 DAY), 57001, 'O', 'C',
   'A guia foi Liberada.\r\nGerou a guia.\r\n', 'A', 'F', 'N', 'C', 9, NULL, 35003, 30001, 1, '412345', '0000057002', '',
   'Ana Beatriz Costa', 'N', '100234', 'Clínica São Lucas Ltda.', 'Dr. José Araújo', '06', '123456', '35', '225125',
   120, 120),
  (57003, 1, DATE_SUB(CURDATE(), INTERVAL 52 DAY), DATE_SUB(CURDATE(), INTERVAL 52 DAY), -1, 'O', 'C',
   'A guia foi incluída no lote número:57001\r\nA guia foi Liberada.\r\nGerou a guia.\r\n', 'A', 'F', 'S', 'C', 8, 57001,
   35002, 30001, 1, '412345', '0000057003', '', 'João Pedro Oliveira', 'N', '100234', 'Clínica São Lucas Ltda.',
   'Dr. José Araújo', '06', '123456', '35', '225125', 120, 120)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), GuData = VALUES(GuData), DataAtendimento = VALUES(DataAtendimento),
  GuRegOrigem = VALUES(GuRegOrigem), GuRegTipo = VALUES(GuRegTipo), GuTipoGuia = VALUES(GuTipoGuia),
  GuiLog = VALUES(GuiLog), GuiStatus = VALUES(GuiStatus), GuValida = VALUES(GuValida), GuiFaturada = VALUES(GuiFaturada),
  GuTipoCobranca = VALUES(GuTipoCobranca), VersaoTISS = VALUES(VersaoTISS), CodigoLote = VALUES(CodigoLote),
  PacCodigo = VALUES(PacCodigo), OpNumero = VALUES(OpNumero), Med_ID = VALUES(Med_ID), RegANS = VALUES(RegANS),
  NumGuiaPrestador = VALUES(NumGuiaPrestador), NumGuiaOperadora = VALUES(NumGuiaOperadora),
  NomePaciente = VALUES(NomePaciente), AtendimentoRN = VALUES(AtendimentoRN), CodigoOperadora = VALUES(CodigoOperadora),
  NomeContratadoExecutante = VALUES(NomeContratadoExecutante), NomeProfExecutante = VALUES(NomeProfExecutante),
  ConselhoProfExecutante = VALUES(ConselhoProfExecutante), NumeroConsProfExecutante = VALUES(NumeroConsProfExecutante),
  UFProfExecutante = VALUES(UFProfExecutante), CBOProfExecutante = VALUES(CBOProfExecutante),
  VrTotalProced = VALUES(VrTotalProced), VrTotalGerarl = VALUES(VrTotalGerarl);

INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, DataRealizacao, Tabela, Pro_ID, CodigoProcedimento, Descricao, QtdeSol, Qtde, VrUnit,
   VrTotal, FatRedAcresc, Med_ID)
VALUES
  (57001, 57001, 'P', DATE_SUB(CURDATE(), INTERVAL 5 DAY), '22', 33001, '10101012',
   'Consulta em consultório (no horário normal ou preestabelecido)', 1, 1, 120, 120, 1, 1),
  (57002, 57002, 'P', DATE_SUB(CURDATE(), INTERVAL 45 DAY), '22', 33001, '10101012',
   'Consulta em consultório (no horário normal ou preestabelecido)', 1, 1, 120, 120, 1, 1),
  (57003, 57003, 'P', DATE_SUB(CURDATE(), INTERVAL 52 DAY), '22', 33001, '10101012',
   'Consulta em consultório (no horário normal ou preestabelecido)', 1, 1, 120, 120, 1, 1)
ON DUPLICATE KEY UPDATE GuiID = VALUES(GuiID), TipoItem = VALUES(TipoItem), DataRealizacao = VALUES(DataRealizacao),
  Tabela = VALUES(Tabela), Pro_ID = VALUES(Pro_ID), CodigoProcedimento = VALUES(CodigoProcedimento),
  Descricao = VALUES(Descricao), QtdeSol = VALUES(QtdeSol), Qtde = VALUES(Qtde), VrUnit = VALUES(VrUnit),
  VrTotal = VALUES(VrTotal), FatRedAcresc = VALUES(FatRedAcresc), Med_ID = VALUES(Med_ID);
