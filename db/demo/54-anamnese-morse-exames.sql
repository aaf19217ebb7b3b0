-- Demo rows of the anamnesis and propaedeutics lists, the Morse scale and the exams list (keys
-- 54000 to 54999), all of Maria Aparecida dos Santos (35001, head office), dates relative to the
-- load:
-- anamnesis texts of Dr. José Araújo (Med_ID 1) today, yesterday and last month and one of
-- Dra. Marina Lopes (32001) today; a propaedeutics text of Dr. José Araújo today;
-- Morse assessments of Dr. José Araújo: today's (moderate), yesterday's (low) and a removed one;
-- exam appointments: done 3 days ago with two lines, confirmed for tomorrow with one line,
-- missed ("F") last week with a line that is not listed; a done consultation 10 days ago with a
-- 4.00 guide of two lines and a cancelled guide whose line is not listed.
INSERT INTO vestrel35_clientes.anamnese (An_ID, Pac_Codigo, Cli_ID, An_Texto, An_Data, an_Tipo, Med_ID)
VALUES
  (54001, 35001, 1, '{\\rtf1\\ansi Queixa principal: cefal\\\'e9ia h\\\'e1 3 dias, sem febre.\\par}', CURDATE(), 'D', 1),
  (54002, 35001, 1, '{\\rtf1\\ansi Retorno: press\\\'e3o arterial controlada.\\par}', CURDATE() - INTERVAL 1 DAY, 'D', 1),
  (54003, 35001, 1, '{\\rtf1\\ansi Primeira consulta: hipertens\\\'e3o arterial em tratamento.\\par}',
   CURDATE() - INTERVAL 1 MONTH, 'D', 1),
  (54004, 35001, 1, '{\\rtf1\\ansi Avalia\\\'e7\\\'e3o da Dra. Marina: dor lombar.\\par}', CURDATE(), 'D', 32001),
  (54005, 35001, 1, '{\\rtf1\\ansi Ausculta card\\\'edaca: ritmo regular, sem sopros.\\par}', CURDATE(), 'E', 1)
ON DUPLICATE KEY UPDATE Pac_Codigo = VALUES(Pac_Codigo), Cli_ID = VALUES(Cli_ID), An_Texto = VALUES(An_Texto),
  An_Data = VALUES(An_Data), an_Tipo = VALUES(an_Tipo), Med_ID = VALUES(Med_ID);

INSERT INTO vestrel35_clientes.morse
  (MorID, Pac_Codigo, Cli_ID, Med_ID, Mor_Data, Mor_log, MorHistoricoQueda, MorDiagnosticoSec, MorAuxilioDeambular,
   MorTerapiaVenosa, MorMarcha, MorEstadoMental, MorTotal, MorStatus)
VALUES
  (54001, 35001, 1, 1, CURDATE(), CONCAT(DATE_FORMAT(CURDATE(), '%d/%m/%Y'), ' 08:10:00::Dr. José Araújo incluiu'),
   '2', '1', '2', '1', '1', '1', 40, 'A'),
  (54002, 35001, 1, 1, CURDATE() - INTERVAL 1 DAY,
   CONCAT(DATE_FORMAT(CURDATE() - INTERVAL 1 DAY, '%d/%m/%Y'), ' 09:00:00::Dr. José Araújo incluiu'),
   '1', '2', '1', '1', '1', '1', 15, 'A'),
  (54003, 35001, 1, 1, CURDATE() - INTERVAL 2 DAY,
   CONCAT(DATE_FORMAT(CURDATE() - INTERVAL 2 DAY, '%d/%m/%Y'), ' 10:00:00::Dr. José Araújo incluiu\r\n',
          DATE_FORMAT(CURDATE() - INTERVAL 2 DAY, '%d/%m/%Y'), ' 10:05:00::Dr. José Araújo removeu'),
   '1', '1', '1', '1', '1', '1', 0, 'R')
ON DUPLICATE KEY UPDATE Pac_Codigo = VALUES(Pac_Codigo), Cli_ID = VALUES(Cli_ID), Med_ID = VALUES(Med_ID),
  Mor_Data = VALUES(Mor_Data), Mor_log = VALUES(Mor_log), MorHistoricoQueda = VALUES(MorHistoricoQueda),
  MorDiagnosticoSec = VALUES(MorDiagnosticoSec), MorAuxilioDeambular = VALUES(MorAuxilioDeambular),
  MorTerapiaVenosa = VALUES(MorTerapiaVenosa), MorMarcha = VALUES(MorMarcha), MorEstadoMental = VALUES(MorEstadoMental),
  MorTotal = VALUES(MorTotal), MorStatus = VALUES(MorStatus);

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Observ, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu)
VALUES
  (1, 54001, CURDATE() - INTERVAL 3 DAY, '09:00', TIMESTAMP(CURDATE() - INTERVAL 3 DAY, '09:00'), 1, 'R', 35001, 'N',
   30001, 'N', 'Exames realizados.', 'E', '225125', 'N', 'Bruno Recepção'),
  (1, 54002, CURDATE() + INTERVAL 1 DAY, '10:00', TIMESTAMP(CURDATE() + INTERVAL 1 DAY, '10:00'), 1, 'J', 35001, 'N',
   30001, 'N', 'Exame confirmado.', 'E', '225125', 'N', 'Bruno Recepção'),
  (1, 54003, CURDATE() - INTERVAL 7 DAY, '11:00', TIMESTAMP(CURDATE() - INTERVAL 7 DAY, '11:00'), 1, 'F', 35001, 'N',
   30001, 'N', 'Faltou ao exame.', 'E', '225125', 'N', 'Bruno Recepção'),
  (1, 54004, CURDATE() - INTERVAL 10 DAY, '14:00', TIMESTAMP(CURDATE() - INTERVAL 10 DAY, '14:00'), 1, 'R', 35001, 'N',
   30001, 'N', 'Consulta com guia 4.00.', 'C', '225125', 'N', 'Bruno Recepção')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID), Con_PriVez = VALUES(Con_PriVez),
  Con_Observ = VALUES(Con_Observ), Con_Origem = VALUES(Con_Origem), Cbo_Codigo = VALUES(Cbo_Codigo),
  Con_Cirurgia = VALUES(Con_Cirurgia), FunNomeIncluiu = VALUES(FunNomeIncluiu);

INSERT INTO vestrel35_clientes.consulta_procedimentos
  (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Med_Nome)
VALUES
  (54001, 54001, '40301630', 'Glicose - pesquisa e/ou dosagem', '22', 1, 1, 24.70, 24.70, 'Dr. José Araújo'),
  (54002, 54001, '40302040', 'Hemograma com contagem de plaquetas', '22', 1, 1, 18.40, 18.40, 'Dr. José Araújo'),
  (54003, 54002, '40101010', 'ECG convencional de até 12 derivações', '22', 1, 1, 35.30, 35.30, 'Dr. José Araújo'),
  (54004, 54003, '40301630', 'Glicose - pesquisa e/ou dosagem', '22', 1, 1, 24.70, 24.70, 'Dr. José Araújo')
ON DUPLICATE KEY UPDATE Con_Codigo = VALUES(Con_Codigo), Pro_Codigo = VALUES(Pro_Codigo), Pro_Nome = VALUES(Pro_Nome),
  Pro_TabelaTISS = VALUES(Pro_TabelaTISS), Pro_Qtde = VALUES(Pro_Qtde), Pro_Aut = VALUES(Pro_Aut),
  Pro_ValorUnit = VALUES(Pro_ValorUnit), Pro_ValorTotal = VALUES(Pro_ValorTotal), Med_Nome = VALUES(Med_Nome);

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada, GuTipoCobranca,
   VersaoTISS, CodigoLote, PacCodigo, OpNumero, Med_ID, RegANS, NumGuiaPrestador, NumGuiaOperadora, NomePaciente,
   AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, VrTotalProced, VrTotalGerarl)
VALUES
  (54001, 1, CURDATE() - INTERVAL 10 DAY, 54004, 'O', 'S', 'Gerou a guia.\r\n', 'A', 'V', 'N', 'C', 9, NULL, 35001,
   30001, 1, '412345', '0000054001', '', 'Maria Aparecida dos Santos', 'N', '100234', 'Clínica São Lucas', 60, 60),
  (54002, 1, CURDATE() - INTERVAL 10 DAY, 54004, 'O', 'S', 'Gerou a guia.\r\nCancelou a guia.\r\n', 'E', 'A', 'N', 'C',
   9, NULL, 35001, 30001, 1, '412345', '0000054002', '', 'Maria Aparecida dos Santos', 'N', '100234',
   'Clínica São Lucas', 35.30, 35.30)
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
   VrTotal, FatRedAcresc, NomeProfissional)
VALUES
  (54001, 54001, 'E', CURDATE() - INTERVAL 10 DAY, '22', 33007, '40101010', 'ECG convencional de até 12 derivações', 1,
   1, 35.30, 35.30, 1, 'Dr. José Araújo'),
  (54002, 54001, 'E', CURDATE() - INTERVAL 10 DAY, '22', NULL, '40301630', 'Glicose - pesquisa e/ou dosagem', 1, 1,
   24.70, 24.70, 1, 'Dr. José Araújo'),
  (54003, 54002, 'E', CURDATE() - INTERVAL 10 DAY, '22', 33007, '40101010', 'ECG convencional de até 12 derivações', 1,
   1, 35.30, 35.30, 1, 'Dr. José Araújo')
ON DUPLICATE KEY UPDATE GuiID = VALUES(GuiID), TipoItem = VALUES(TipoItem), DataRealizacao = VALUES(DataRealizacao),
  Tabela = VALUES(Tabela), Pro_ID = VALUES(Pro_ID), CodigoProcedimento = VALUES(CodigoProcedimento),
  Descricao = VALUES(Descricao), QtdeSol = VALUES(QtdeSol), Qtde = VALUES(Qtde), VrUnit = VALUES(VrUnit),
  VrTotal = VALUES(VrTotal), FatRedAcresc = VALUES(FatRedAcresc), NomeProfissional = VALUES(NomeProfissional);
