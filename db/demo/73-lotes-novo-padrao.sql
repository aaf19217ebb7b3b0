-- Demo rows of the new-standard lot editor (keys 73000 to 73999), head office (clinic 1), operator
-- Bem Estar Saúde (30002, TISS 3.05.00), Dr. José Araújo (Med_ID 1):
-- free released guides of each kind, from done appointments (73001 consultation, 73002 SP/SADT,
-- 73003 fee) and without appointment (73004, 73005, 73006); guides the editor does not offer: a
-- return visit's (73007) and a cooperative one (73008);
-- lot 73001 open (consultation) holding the origin guide 73010 and its appeal copy 73011, so the
-- origin guide cannot leave it; lot 73002 sent (SP/SADT, protocol given) holding 73012; lot 73003
-- finalised (fee) holding 73013, whose receipt is closed.
INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu)
VALUES
  (1, 73001, DATE_SUB(CURDATE(), INTERVAL 20 DAY), '08:00', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 20 DAY), '08:00'),
   1, 'R', 35001, 'N', 30002, 'N', 'C', '225125', 'N', 'Bruno Recepção'),
  (1, 73002, DATE_SUB(CURDATE(), INTERVAL 19 DAY), '09:00', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 19 DAY), '09:00'),
   1, 'R', 35002, 'N', 30002, 'N', 'E', '225125', 'N', 'Bruno Recepção'),
  (1, 73003, DATE_SUB(CURDATE(), INTERVAL 18 DAY), '10:00', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 18 DAY), '10:00'),
   1, 'R', 35003, 'N', 30002, 'N', 'I', '225125', 'S', 'Bruno Recepção'),
  (1, 73007, DATE_SUB(CURDATE(), INTERVAL 17 DAY), '11:00', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 17 DAY), '11:00'),
   1, 'R', 35004, 'R', 30002, 'N', 'C', '225125', 'N', 'Bruno Recepção'),
  (1, 73008, DATE_SUB(CURDATE(), INTERVAL 16 DAY), '14:00', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 16 DAY), '14:00'),
   1, 'R', 35005, 'N', 30002, 'N', 'C', '225125', 'N', 'Bruno Recepção'),
  (1, 73010, DATE_SUB(CURDATE(), INTERVAL 40 DAY), '08:30', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 40 DAY), '08:30'),
   1, 'R', 35002, 'N', 30002, 'N', 'C', '225125', 'N', 'Bruno Recepção'),
  (1, 73012, DATE_SUB(CURDATE(), INTERVAL 60 DAY), '09:30', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 60 DAY), '09:30'),
   1, 'R', 35003, 'N', 30002, 'N', 'E', '225125', 'N', 'Bruno Recepção'),
  (1, 73013, DATE_SUB(CURDATE(), INTERVAL 90 DAY), '10:30', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 90 DAY), '10:30'),
   1, 'R', 35001, 'N', 30002, 'N', 'I', '225125', 'S', 'Bruno Recepção')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID), Con_PriVez = VALUES(Con_PriVez),
  Con_Origem = VALUES(Con_Origem), Cbo_Codigo = VALUES(Cbo_Codigo), Con_Cirurgia = VALUES(Con_Cirurgia),
  FunNomeIncluiu = VALUES(FunNomeIncluiu);

INSERT INTO vestrel35_guias.lotenovopadrao
  (IdLote, Cli_ID, OpCodigo, TipoGuia, DataGerado, LoteSituacao, VersaoTISS, NumeroProtocolo, DataEntregue,
   DataConfirmacao, DataPagamento, LoteDescricao, LotLog)
VALUES
  (73001, 1, 30002, 'C', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 35 DAY), '17:00'), 'A', 6, NULL, NULL, NULL, NULL, NULL,
   CONCAT(DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 35 DAY), '%d/%m/%Y'),
          ' 17:00:30 - Carla Faturamento - Incluiu a guia da consulta: 73010 do paciente: João Pedro Oliveira\r\n',
          DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 35 DAY), '%d/%m/%Y'),
          ' 17:00:00 - Carla Faturamento - Gerou um novo lote para o convênio: Bem Estar Saúde para: CONSULTAS. \r\n')),
  (73002, 1, 30002, 'E', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 55 DAY), '16:00'), 'E', 6, '2026-000731',
   DATE_SUB(CURDATE(), INTERVAL 50 DAY), NULL, DATE_ADD(CURDATE(), INTERVAL 10 DAY), NULL,
   CONCAT(DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 50 DAY), '%d/%m/%Y'),
          ' 10:00:00 - Carla Faturamento - Incluiu o protocolo de entrega: 2026-000731\r\n',
          DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 55 DAY), '%d/%m/%Y'),
          ' 16:00:00 - Carla Faturamento - Gerou um novo lote para o convênio: Bem Estar Saúde para: SP/SADT. \r\n')),
  (73003, 1, 30002, 'H', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 85 DAY), '15:00'), 'F', 6, '2026-000512',
   DATE_SUB(CURDATE(), INTERVAL 80 DAY), DATE_SUB(CURDATE(), INTERVAL 30 DAY), DATE_SUB(CURDATE(), INTERVAL 35 DAY),
   'Pagamento conferido com o demonstrativo.',
   CONCAT(DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 30 DAY), '%d/%m/%Y'),
          ' 09:00:00 - Carla Faturamento - Lote finalizado. \r\n',
          DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 85 DAY), '%d/%m/%Y'),
          ' 15:00:00 - Carla Faturamento - Gerou um novo lote para o convênio: Bem Estar Saúde para: HONORÁRIOS. \r\n'))
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), OpCodigo = VALUES(OpCodigo), TipoGuia = VALUES(TipoGuia),
  DataGerado = VALUES(DataGerado), LoteSituacao = VALUES(LoteSituacao), VersaoTISS = VALUES(VersaoTISS),
  NumeroProtocolo = VALUES(NumeroProtocolo), DataEntregue = VALUES(DataEntregue),
  DataConfirmacao = VALUES(DataConfirmacao), DataPagamento = VALUES(DataPagamento),
  LoteDescricao = VALUES(LoteDescricao), LotLog = VALUES(LotLog);

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada,
   GuTipoCobranca, VersaoTISS, CodigoLote, PacCodigo, OpNumero, Med_ID, RegANS, NumGuiaPrestador, NumGuiaOperadora,
   NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, VrTotalProced, VrTotalGerarl, GuRecSitua,
   GuIDRecursoOrigem)
VALUES
  (73001, 1, DATE_SUB(CURDATE(), INTERVAL 20 DAY), DATE_SUB(CURDATE(), INTERVAL 20 DAY), 73001, 'O', 'C',
   'A guia foi Liberada.\r\nGerou a guia.\r\n', 'A', 'F', 'N', 'C', 6, NULL, 35001, 30002, 1, '398765', '0000073001', '',
   'Maria Aparecida dos Santos', 'N', 'SL-0042', 'Clínica São Lucas Ltda.', 120, 120, NULL, NULL),
  (73002, 1, DATE_SUB(CURDATE(), INTERVAL 19 DAY), DATE_SUB(CURDATE(), INTERVAL 19 DAY), 73002, 'O', 'S',
   'A guia foi Liberada.\r\nGerou a guia.\r\n', 'A', 'F', 'N', 'C', 6, NULL, 35002, 30002, 1, '398765', '0000073002', '',
   'João Pedro Oliveira', 'N', 'SL-0042', 'Clínica São Lucas Ltda.', 85.4, 85.4, NULL, NULL),
  (73003, 1, DATE_SUB(CURDATE(), INTERVAL 18 DAY), DATE_SUB(CURDATE(), INTERVAL 18 DAY), 73003, 'H', 'H',
   'A guia foi Liberada.\r\nGerou a guia.\r\n', 'A', 'F', 'N', 'C', 6, NULL, 35003, 30002, 1, '398765', '0000073003', '',
   'Ana Beatriz Costa', 'N', 'SL-0042', 'Clínica São Lucas Ltda.', 640, 640, NULL, NULL),
  (73004, 1, DATE_SUB(CURDATE(), INTERVAL 15 DAY), DATE_SUB(CURDATE(), INTERVAL 15 DAY), -1, 'O', 'C',
   'A guia foi Liberada.\r\nGerou a guia.\r\n', 'A', 'F', 'N', 'C', 6, NULL, 35004, 30002, 1, '398765', '0000073004', '',
   'Carlos Eduardo Lima', 'N', 'SL-0042', 'Clínica São Lucas Ltda.', 120, 120, NULL, NULL),
  (73005, 1, DATE_SUB(CURDATE(), INTERVAL 14 DAY), DATE_SUB(CURDATE(), INTERVAL 14 DAY), -1, 'O', 'S',
   'A guia foi Liberada.\r\nGerou a guia.\r\n', 'A', 'F', 'N', 'C', 6, NULL, 35005, 30002, 1, '398765', '0000073005', '',
   'John Michael Smith', 'N', 'SL-0042', 'Clínica São Lucas Ltda.', 42.7, 42.7, NULL, NULL),
  (73006, 1, DATE_SUB(CURDATE(), INTERVAL 13 DAY), DATE_SUB(CURDATE(), INTERVAL 13 DAY), -1, 'H', 'H',
   'A guia foi Liberada.\r\nGerou a guia.\r\n', 'A', 'F', 'N', 'C', 6, NULL, 35001, 30002, 1, '398765', '0000073006', '',
   'Maria Aparecida dos Santos', 'N', 'SL-0042', 'Clínica São Lucas Ltda.', 310, 310, NULL, NULL),
  (73007, 1, DATE_SUB(CURDATE(), INTERVAL 17 DAY), DATE_SUB(CURDATE(), INTERVAL 17 DAY), 73007, 'O', 'C',
   'A guia foi Liberada.\r\nGerou a guia.\r\n', 'A', 'F', 'N', 'C', 6, NULL, 35004, 30002, 1, '398765', '0000073007', '',
   'Carlos Eduardo Lima', 'N', 'SL-0042', 'Clínica São Lucas Ltda.', 0, 0, NULL, NULL),
  (73008, 1, DATE_SUB(CURDATE(), INTERVAL 16 DAY), DATE_SUB(CURDATE(), INTERVAL 16 DAY), 73008, 'O', 'C',
   'A guia foi Liberada.\r\nGerou a guia.\r\n', 'A', 'F', 'N', 'O', 6, NULL, 35005, 30002, 1, '398765', '0000073008', '',
   'John Michael Smith', 'N', 'SL-0042', 'Clínica São Lucas Ltda.', 120, 120, NULL, NULL),
  (73010, 1, DATE_SUB(CURDATE(), INTERVAL 40 DAY), DATE_SUB(CURDATE(), INTERVAL 40 DAY), 73010, 'O', 'C',
   'Incluiu a guia no lote nº: 73001\r\nA guia foi Liberada.\r\nGerou a guia.\r\n', 'F', 'F', 'S', 'C', 6, 73001, 35002,
   30002, 1, '398765', '0000073010', '', 'João Pedro Oliveira', 'N', 'SL-0042', 'Clínica São Lucas Ltda.', 120, 120,
   NULL, NULL),
  (73011, 1, DATE_SUB(CURDATE(), INTERVAL 10 DAY), DATE_SUB(CURDATE(), INTERVAL 40 DAY), 73010, 'Q', 'C',
   'Incluiu a guia no lote nº: 73001\r\nGerou a guia de recurso.\r\n', 'F', 'F', 'S', 'C', 6, 73001, 35002, 30002, 1,
   '398765', '0000073011', '', 'João Pedro Oliveira', 'N', 'SL-0042', 'Clínica São Lucas Ltda.', 120, 120, NULL, 73010),
  (73012, 1, DATE_SUB(CURDATE(), INTERVAL 60 DAY), DATE_SUB(CURDATE(), INTERVAL 60 DAY), 73012, 'O', 'S',
   'Incluiu a guia no lote nº: 73002\r\nA guia foi Liberada.\r\nGerou a guia.\r\n', 'F', 'F', 'S', 'C', 6, 73002, 35003,
   30002, 1, '398765', '0000073012', '', 'Ana Beatriz Costa', 'N', 'SL-0042', 'Clínica São Lucas Ltda.', 210.5, 210.5,
   NULL, NULL),
  (73013, 1, DATE_SUB(CURDATE(), INTERVAL 90 DAY), DATE_SUB(CURDATE(), INTERVAL 90 DAY), 73013, 'H', 'H',
   'Incluiu a guia no lote nº: 73003\r\nA guia foi Liberada.\r\nGerou a guia.\r\n', 'F', 'F', 'S', 'C', 6, 73003, 35001,
   30002, 1, '398765', '0000073013', '', 'Maria Aparecida dos Santos', 'N', 'SL-0042', 'Clínica São Lucas Ltda.', 640,
   640, 'R', NULL)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), GuData = VALUES(GuData), DataAtendimento = VALUES(DataAtendimento),
  GuRegOrigem = VALUES(GuRegOrigem), GuRegTipo = VALUES(GuRegTipo), GuTipoGuia = VALUES(GuTipoGuia),
  GuiLog = VALUES(GuiLog), GuiStatus = VALUES(GuiStatus), GuValida = VALUES(GuValida), GuiFaturada = VALUES(GuiFaturada),
  GuTipoCobranca = VALUES(GuTipoCobranca), VersaoTISS = VALUES(VersaoTISS), CodigoLote = VALUES(CodigoLote),
  PacCodigo = VALUES(PacCodigo), OpNumero = VALUES(OpNumero), Med_ID = VALUES(Med_ID), RegANS = VALUES(RegANS),
  NumGuiaPrestador = VALUES(NumGuiaPrestador), NumGuiaOperadora = VALUES(NumGuiaOperadora),
  NomePaciente = VALUES(NomePaciente), AtendimentoRN = VALUES(AtendimentoRN), CodigoOperadora = VALUES(CodigoOperadora),
  NomeContratadoExecutante = VALUES(NomeContratadoExecutante), VrTotalProced = VALUES(VrTotalProced),
  VrTotalGerarl = VALUES(VrTotalGerarl), GuRecSitua = VALUES(GuRecSitua), GuIDRecursoOrigem = VALUES(GuIDRecursoOrigem);
