-- Demo TISS 4.00 guides made without an appointment (GuRegOrigem -1) by the billing worklist
-- (keys 47000 to 47999), head office (clinic 1), operator Saúde Vida (30001, TISS 4.01.00),
-- Dr. José Araújo (Med_ID 1):
-- 47001 a consultation guide, 47002 an SP/SADT guide with two lines and two other expenses,
-- 47003 an individual fee guide; 47004 a billed consultation guide in lot 46 whose appeal copy
-- 47005 ("Q") is active, so a new appeal of 47004 answers "EXISTE".
-- The provider-number counter holds every demo guide's number (files 41, 46 and this one), so the
-- first number handed out follows them.
INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada,
   GuTipoCobranca, VersaoTISS, CodigoLote, PacCodigo, OpNumero, Med_ID, RegANS, NumGuiaPrestador, NumGuiaOperadora,
   NumCarteira, NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, NomeProfExecutante,
   ConselhoProfExecutante, NumeroConsProfExecutante, UFProfExecutante, CBOProfExecutante, NomeProfSolicitante,
   ConselhoProfSol, NumeroConsSol, UFProfSol, CBOSol, ContratadoSolOperadora, NomeContratadoSol, VrTotalProced,
   VrTotalTaxasAlugueis, VrTotalDiarias, VrTotalGerarl, GuIDRecursoOrigem)
VALUES
  (47001, 1, CURDATE(), CURDATE(), -1, 'O', 'C', 'Gerou a guia.\r\n', 'A', 'A', 'N', 'C', 9, NULL, 35001, 30001, 1,
   '412345', '0000047001', '', '0012345678', 'Maria Aparecida dos Santos', 'N', '100234', 'Clínica São Lucas Ltda.',
   'Dr. José Araújo', '06', '123456', '35', '225125', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 120, NULL, NULL, 120,
   NULL),
  (47002, 1, CURDATE(), CURDATE(), -1, 'O', 'S', 'Gerou a guia.\r\n', 'A', 'V', 'N', 'C', 9, NULL, 35001, 30001, 1,
   '412345', '0000047002', '', '0012345678', 'Maria Aparecida dos Santos', 'N', '100234', 'Clínica São Lucas Ltda.',
   NULL, NULL, NULL, NULL, NULL, 'Dr. José Araújo', '06', '123456', '35', '225125', '100234',
   'Clínica São Lucas Ltda.', 60, 15, 180, 255, NULL),
  (47003, 1, CURDATE(), CURDATE(), -1, 'H', 'H', 'Gerou a guia.\r\n', 'A', 'A', 'N', 'C', 9, NULL, 35001, 30001, 1,
   '412345', '0000047003', '', '0012345678', 'Maria Aparecida dos Santos', 'N', '', '', NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, 0, NULL),
  (47004, 1, CURDATE(), CURDATE(), -1, 'O', 'C', 'Gerou a guia.\r\n', 'F', 'F', 'S', 'C', 9, 46, 35002, 30001, 1,
   '412345', '0000047004', 'SV-47004', NULL, 'João Pedro Oliveira', 'N', '100234', 'Clínica São Lucas Ltda.',
   'Dr. José Araújo', '06', '123456', '35', '225125', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 120, NULL, NULL, 120,
   NULL),
  (47005, 1, CURDATE(), CURDATE(), -1, 'Q', 'C', 'Gerou a guia de recurso.\r\n', 'A', 'V', 'N', 'C', 9, NULL, 35002,
   30001, 1, '412345', '0000047005', 'SV-47004', NULL, 'João Pedro Oliveira', 'N', '100234', 'Clínica São Lucas Ltda.',
   'Dr. José Araújo', '06', '123456', '35', '225125', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 120, NULL, NULL, 120,
   47004)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), GuData = VALUES(GuData), DataAtendimento = VALUES(DataAtendimento),
  GuRegOrigem = VALUES(GuRegOrigem), GuRegTipo = VALUES(GuRegTipo), GuTipoGuia = VALUES(GuTipoGuia),
  GuiLog = VALUES(GuiLog), GuiStatus = VALUES(GuiStatus), GuValida = VALUES(GuValida), GuiFaturada = VALUES(GuiFaturada),
  GuTipoCobranca = VALUES(GuTipoCobranca), VersaoTISS = VALUES(VersaoTISS), CodigoLote = VALUES(CodigoLote),
  PacCodigo = VALUES(PacCodigo), OpNumero = VALUES(OpNumero), Med_ID = VALUES(Med_ID), RegANS = VALUES(RegANS),
  NumGuiaPrestador = VALUES(NumGuiaPrestador), NumGuiaOperadora = VALUES(NumGuiaOperadora),
  NumCarteira = VALUES(NumCarteira), NomePaciente = VALUES(NomePaciente), AtendimentoRN = VALUES(AtendimentoRN),
  CodigoOperadora = VALUES(CodigoOperadora), NomeContratadoExecutante = VALUES(NomeContratadoExecutante),
  NomeProfExecutante = VALUES(NomeProfExecutante), ConselhoProfExecutante = VALUES(ConselhoProfExecutante),
  NumeroConsProfExecutante = VALUES(NumeroConsProfExecutante), UFProfExecutante = VALUES(UFProfExecutante),
  CBOProfExecutante = VALUES(CBOProfExecutante), NomeProfSolicitante = VALUES(NomeProfSolicitante),
  ConselhoProfSol = VALUES(ConselhoProfSol), NumeroConsSol = VALUES(NumeroConsSol), UFProfSol = VALUES(UFProfSol),
  CBOSol = VALUES(CBOSol), ContratadoSolOperadora = VALUES(ContratadoSolOperadora),
  NomeContratadoSol = VALUES(NomeContratadoSol), VrTotalProced = VALUES(VrTotalProced),
  VrTotalTaxasAlugueis = VALUES(VrTotalTaxasAlugueis), VrTotalDiarias = VALUES(VrTotalDiarias),
  VrTotalGerarl = VALUES(VrTotalGerarl), GuIDRecursoOrigem = VALUES(GuIDRecursoOrigem);

INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, DataRealizacao, Tabela, Pro_ID, CodigoProcedimento, Descricao, QtdeSol, Qtde, VrUnit,
   VrTotal, FatRedAcresc, Med_ID)
VALUES
  (47001, 47001, 'P', CURDATE(), '22', 33001, '10101012', 'Consulta em consultório (no horário normal ou preestabelecido)',
   1, 1, 120, 120, 1, 1),
  (47002, 47002, 'E', CURDATE(), '22', 33007, '40101010', 'ECG convencional de até 12 derivações', 1, 1, 35.30, 35.30, 1, 1),
  (47003, 47002, 'E', CURDATE(), '22', NULL, '40301630', 'Glicose - pesquisa e/ou dosagem', 1, 1, 24.70, 24.70, 1, 1),
  (47004, 47004, 'P', CURDATE(), '22', 33001, '10101012', 'Consulta em consultório (no horário normal ou preestabelecido)',
   1, 1, 120, 120, 1, 1),
  (47005, 47005, 'P', CURDATE(), '22', 33001, '10101012', 'Consulta em consultório (no horário normal ou preestabelecido)',
   1, 1, 120, 120, 1, 1)
ON DUPLICATE KEY UPDATE GuiID = VALUES(GuiID), TipoItem = VALUES(TipoItem), DataRealizacao = VALUES(DataRealizacao),
  Tabela = VALUES(Tabela), Pro_ID = VALUES(Pro_ID), CodigoProcedimento = VALUES(CodigoProcedimento),
  Descricao = VALUES(Descricao), QtdeSol = VALUES(QtdeSol), Qtde = VALUES(Qtde), VrUnit = VALUES(VrUnit),
  VrTotal = VALUES(VrTotal), FatRedAcresc = VALUES(FatRedAcresc), Med_ID = VALUES(Med_ID);

INSERT INTO vestrel35_guias.consulta_outrasdespesas
  (Out_ID, Cli_ID, GuID, Con_Codigo, Out_sequencialItem, Out_dm_outrasDespesas, Out_dataExecucao, Out_horaInicial,
   Out_horaFinal, term_Codigo, pro_codigo, Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo,
   Out_valorUnitario, Out_valorTotal, Out_descricaoProcedimento)
VALUES
  (47001, 1, 47002, -1, 1, '05', CURDATE(), '08:00', '18:00', '18', '60000775', 1, '036', 1, 180, 180,
   'Diária de apartamento'),
  (47002, 1, 47002, -1, 2, '07', CURDATE(), '08:00', '09:00', '18', '60023112', 1, '036', 1, 15, 15,
   'Taxa de sala de observação')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), GuID = VALUES(GuID), Con_Codigo = VALUES(Con_Codigo),
  Out_sequencialItem = VALUES(Out_sequencialItem), Out_dm_outrasDespesas = VALUES(Out_dm_outrasDespesas),
  Out_dataExecucao = VALUES(Out_dataExecucao), Out_horaInicial = VALUES(Out_horaInicial),
  Out_horaFinal = VALUES(Out_horaFinal), term_Codigo = VALUES(term_Codigo), pro_codigo = VALUES(pro_codigo),
  Out_quantidadeExecutada = VALUES(Out_quantidadeExecutada), Out_unidadeMedida = VALUES(Out_unidadeMedida),
  Out_reducaoAcrescimo = VALUES(Out_reducaoAcrescimo), Out_valorUnitario = VALUES(Out_valorUnitario),
  Out_valorTotal = VALUES(Out_valorTotal), Out_descricaoProcedimento = VALUES(Out_descricaoProcedimento);

-- One counter row per demo guide number; keys of this file's block.
INSERT INTO vestrel35_guias.guia_numprestador (IDNumGuia, Cli_ID, IDNumGerado)
VALUES
  (47001, 1, 41001), (47002, 1, 46001), (47003, 1, 46002), (47004, 1, 46003), (47005, 1, 46004), (47006, 1, 46005),
  (47007, 1, 47001), (47008, 1, 47002), (47009, 1, 47003), (47010, 1, 47004), (47011, 1, 47005)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), IDNumGerado = VALUES(IDNumGerado);
