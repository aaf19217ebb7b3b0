-- Demo appointments and TISS 4.00 guides for an appointment's guide list and the agenda's prints
-- (keys 46000 to 46999), today in Dr. José Araújo's afternoon at the head office (Med_ID 1),
-- operator Saúde Vida (30001, TISS 4.01.00, coding standard "01"):
-- 16:00 an appointment with an active consultation guide (46001) and a billed SP/SADT guide in a
--       lot (46002): "Guias" lists both, cancels only the first, "Nova Guia" goes to SP/SADT;
-- 16:15 an appointment whose SP/SADT guide (46003) holds the consultation code 10101012 and whose
--       consultation guide was cancelled (46004, not listed): the chooser's consultation is off;
-- 16:30 an exam appointment with a 3.x line and an SP/SADT guide (46005) of two lines: the
--       complete agenda prints one header and three lines.
INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Observ, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu, Pro_Codigo, Pro_Nome)
VALUES
  (1, 46001, CURDATE(), '16:00', TIMESTAMP(CURDATE(), '16:00'), 1, 'P', 35001, 'N', 30001, 'N',
   'Guias 4.00: consulta e SP/SADT faturada.', 'C', '225125', 'N', 'Bruno Recepção', '10101012',
   'Consulta em consultório (no horário normal ou preestabelecido)'),
  (1, 46002, CURDATE(), '16:15', TIMESTAMP(CURDATE(), '16:15'), 1, 'A', 35002, 'N', 30001, 'N',
   'Consulta cobrada na SP/SADT.', 'C', '225125', 'N', 'Bruno Recepção', '10101012',
   'Consulta em consultório (no horário normal ou preestabelecido)'),
  (1, 46003, CURDATE(), '16:30', TIMESTAMP(CURDATE(), '16:30'), 1, 'J', 35003, 'N', 30001, 'S',
   'Exames 3.x e 4.00.', 'E', '225125', 'N', 'Bruno Recepção', NULL, NULL)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID), Con_PriVez = VALUES(Con_PriVez),
  Con_Observ = VALUES(Con_Observ), Con_Origem = VALUES(Con_Origem), Cbo_Codigo = VALUES(Cbo_Codigo),
  Con_Cirurgia = VALUES(Con_Cirurgia), FunNomeIncluiu = VALUES(FunNomeIncluiu), Pro_Codigo = VALUES(Pro_Codigo),
  Pro_Nome = VALUES(Pro_Nome);

INSERT INTO vestrel35_clientes.consulta_procedimentos
  (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal)
VALUES
  (46001, 46003, '40101010', 'ECG convencional de até 12 derivações', '22', 1, 1, 35.30, 35.30)
ON DUPLICATE KEY UPDATE Con_Codigo = VALUES(Con_Codigo), Pro_Codigo = VALUES(Pro_Codigo), Pro_Nome = VALUES(Pro_Nome),
  Pro_TabelaTISS = VALUES(Pro_TabelaTISS), Pro_Qtde = VALUES(Pro_Qtde), Pro_Aut = VALUES(Pro_Aut),
  Pro_ValorUnit = VALUES(Pro_ValorUnit), Pro_ValorTotal = VALUES(Pro_ValorTotal);

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada, GuTipoCobranca,
   VersaoTISS, CodigoLote, PacCodigo, OpNumero, Med_ID, RegANS, NumGuiaPrestador, NumGuiaOperadora, NomePaciente,
   AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, VrTotalProced, VrTotalGerarl)
VALUES
  (46001, 1, CURDATE(), 46001, 'O', 'C', 'Gerou a guia.\r\n', 'A', 'A', 'N', 'C', 9, NULL, 35001, 30001, 1, '412345',
   '0000046001', '', 'Maria Aparecida dos Santos', 'N', '100234', 'Clínica São Lucas', 120, 120),
  (46002, 1, CURDATE(), 46001, 'O', 'S', 'Gerou a guia.\r\n', 'F', 'F', 'S', 'C', 9, 46, 35001, 30001, 1, '412345',
   '0000046002', 'SV-46002', 'Maria Aparecida dos Santos', 'N', '100234', 'Clínica São Lucas', 35.30, 35.30),
  (46003, 1, CURDATE(), 46002, 'O', 'S', 'Gerou a guia.\r\n', 'A', 'V', 'N', 'C', 9, NULL, 35002, 30001, 1, '412345',
   '0000046003', '', 'João Pedro Oliveira', 'N', '100234', 'Clínica São Lucas', 120, 120),
  (46004, 1, CURDATE(), 46002, 'O', 'C', 'Gerou a guia.\r\n', 'E', 'A', 'N', 'C', 9, NULL, 35002, 30001, 1, '412345',
   '0000046004', '', 'João Pedro Oliveira', 'N', '100234', 'Clínica São Lucas', 120, 120),
  (46005, 1, CURDATE(), 46003, 'O', 'S', 'Gerou a guia.\r\n', 'A', 'V', 'N', 'C', 9, NULL, 35003, 30001, 1, '412345',
   '0000046005', '', 'Ana Beatriz Costa', 'N', '100234', 'Clínica São Lucas', 60, 60)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), GuData = VALUES(GuData), GuRegOrigem = VALUES(GuRegOrigem),
  GuRegTipo = VALUES(GuRegTipo), GuTipoGuia = VALUES(GuTipoGuia), GuiLog = VALUES(GuiLog), GuiStatus = VALUES(GuiStatus),
  GuValida = VALUES(GuValida), GuiFaturada = VALUES(GuiFaturada), GuTipoCobranca = VALUES(GuTipoCobranca),
  VersaoTISS = VALUES(VersaoTISS), CodigoLote = VALUES(CodigoLote), PacCodigo = VALUES(PacCodigo),
  OpNumero = VALUES(OpNumero), Med_ID = VALUES(Med_ID), RegANS = VALUES(RegANS),
  NumGuiaPrestador = VALUES(NumGuiaPrestador), NumGuiaOperadora = VALUES(NumGuiaOperadora),
  NomePaciente = VALUES(NomePaciente), AtendimentoRN = VALUES(AtendimentoRN), CodigoOperadora = VALUES(CodigoOperadora),
  NomeContratadoExecutante = VALUES(NomeContratadoExecutante), VrTotalProced = VALUES(VrTotalProced),
  VrTotalGerarl = VALUES(VrTotalGerarl);

INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, DataRealizacao, Tabela, Pro_ID, CodigoProcedimento, Descricao, QtdeSol, Qtde, VrUnit,
   VrTotal, FatRedAcresc)
VALUES
  (46001, 46001, 'P', CURDATE(), '22', 33001, '10101012', 'Consulta em consultório (no horário normal ou preestabelecido)',
   1, 1, 120, 120, 1),
  (46002, 46002, 'E', CURDATE(), '22', 33007, '40101010', 'ECG convencional de até 12 derivações', 1, 1, 35.30, 35.30, 1),
  (46003, 46003, 'P', CURDATE(), '22', 33001, '10101012', 'Consulta em consultório (no horário normal ou preestabelecido)',
   1, 1, 120, 120, 1),
  (46004, 46004, 'P', CURDATE(), '22', 33001, '10101012', 'Consulta em consultório (no horário normal ou preestabelecido)',
   1, 1, 120, 120, 1),
  (46005, 46005, 'E', CURDATE(), '22', 33007, '40101010', 'ECG convencional de até 12 derivações', 1, 1, 35.30, 35.30, 1),
  (46006, 46005, 'E', CURDATE(), '22', NULL, '40301630', 'Glicose - pesquisa e/ou dosagem', 1, 1, 24.70, 24.70, 1)
ON DUPLICATE KEY UPDATE GuiID = VALUES(GuiID), TipoItem = VALUES(TipoItem), DataRealizacao = VALUES(DataRealizacao),
  Tabela = VALUES(Tabela), Pro_ID = VALUES(Pro_ID), CodigoProcedimento = VALUES(CodigoProcedimento),
  Descricao = VALUES(Descricao), QtdeSol = VALUES(QtdeSol), Qtde = VALUES(Qtde), VrUnit = VALUES(VrUnit),
  VrTotal = VALUES(VrTotal), FatRedAcresc = VALUES(FatRedAcresc);
