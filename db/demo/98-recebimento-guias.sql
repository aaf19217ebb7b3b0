-- Demo rows of the receipts of 4.00 guides (keys 98000 to 98999), head office (clinic 1),
-- operator Bem Estar Saúde (30002), Dr. José Araújo (Med_ID 1), both lots finalised:
-- lot 98001 (consultation) with guide 98001 of a done appointment, open; guide 98002 of a done
-- appointment, already received in full; guide 98003 without appointment, open;
-- lot 98002 (SP/SADT) with guide 98004 of a done appointment: three lines, one of them in a
-- payout lot (PRepasseF "F"), and an expense of each kind; guide 98005 is the appeal copy of
-- 98002 (not in a lot).
INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu)
VALUES
  (1, 98001, DATE_SUB(CURDATE(), INTERVAL 50 DAY), '08:00', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 50 DAY), '08:00'),
   1, 'R', 35001, 'N', 30002, 'N', 'C', '225125', 'N', 'Bruno Recepção'),
  (1, 98002, DATE_SUB(CURDATE(), INTERVAL 49 DAY), '09:00', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 49 DAY), '09:00'),
   1, 'R', 35002, 'N', 30002, 'N', 'C', '225125', 'N', 'Bruno Recepção'),
  (1, 98004, DATE_SUB(CURDATE(), INTERVAL 48 DAY), '10:00', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 48 DAY), '10:00'),
   1, 'R', 35003, 'N', 30002, 'N', 'E', '225125', 'N', 'Bruno Recepção')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID), Con_PriVez = VALUES(Con_PriVez),
  Con_Origem = VALUES(Con_Origem), Cbo_Codigo = VALUES(Cbo_Codigo), Con_Cirurgia = VALUES(Con_Cirurgia),
  FunNomeIncluiu = VALUES(FunNomeIncluiu);

INSERT INTO vestrel35_guias.lotenovopadrao
  (IdLote, Cli_ID, OpCodigo, TipoGuia, DataGerado, LoteSituacao, VersaoTISS, NumeroProtocolo, DataEntregue, LotLog)
VALUES
  (98001, 1, 30002, 'C', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 45 DAY), '17:00'), 'F', 6, '98001-PROT',
   DATE_SUB(CURDATE(), INTERVAL 44 DAY), 'Criou o lote.\r\n'),
  (98002, 1, 30002, 'E', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 45 DAY), '17:30'), 'F', 6, '98002-PROT',
   DATE_SUB(CURDATE(), INTERVAL 44 DAY), 'Criou o lote.\r\n')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), OpCodigo = VALUES(OpCodigo), TipoGuia = VALUES(TipoGuia),
  DataGerado = VALUES(DataGerado), LoteSituacao = VALUES(LoteSituacao), VersaoTISS = VALUES(VersaoTISS),
  NumeroProtocolo = VALUES(NumeroProtocolo), DataEntregue = VALUES(DataEntregue), LotLog = VALUES(LotLog);

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada,
   GuTipoCobranca, VersaoTISS, CodigoLote, PacCodigo, OpNumero, Med_ID, RegANS, NumGuiaPrestador, NumGuiaOperadora,
   NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, VrTotalProced, VrTotalGases,
   VrTotalTaxasAlugueis, VrTotalDiarias, VrTotalMateriais, VrTotalOPME, VrTotalMedicamento, VrTotalGerarl,
   GuRecSitua, GuTotalGlosa, GuRecTotRecebido, GuDtRecebido, GuIDRecursoOrigem)
VALUES
  (98001, 1, DATE_SUB(CURDATE(), INTERVAL 50 DAY), DATE_SUB(CURDATE(), INTERVAL 50 DAY), 98001, 'O', 'C',
   'A guia foi incluída no lote número:98001\r\nA guia foi Liberada.\r\nGerou a guia.\r\n', 'F', 'F', 'S', 'C', 6,
   98001, 35001, 30002, 1, '398765', '0000098001', '', 'Maria Aparecida dos Santos', 'N', 'SL-0042',
   'Clínica São Lucas Ltda.', 100, 0, 0, 0, 0, 0, 0, 100, NULL, NULL, NULL, NULL, NULL),
  (98002, 1, DATE_SUB(CURDATE(), INTERVAL 49 DAY), DATE_SUB(CURDATE(), INTERVAL 49 DAY), 98002, 'O', 'C',
   'Finalizou a guia \r\nRecebeu sem glosa \r\nA guia foi incluída no lote número:98001\r\nGerou a guia.\r\n', 'F', 'F',
   'S', 'C', 6, 98001, 35002, 30002, 1, '398765', '0000098002', '', 'João Pedro Oliveira', 'N', 'SL-0042',
   'Clínica São Lucas Ltda.', 120, 0, 0, 0, 0, 0, 0, 120, 'R', 0, 120, DATE_SUB(CURDATE(), INTERVAL 10 DAY), NULL),
  (98003, 1, DATE_SUB(CURDATE(), INTERVAL 47 DAY), DATE_SUB(CURDATE(), INTERVAL 47 DAY), -1, 'O', 'C',
   'A guia foi incluída no lote número:98001\r\nGerou a guia.\r\n', 'F', 'F', 'S', 'C', 6, 98001, 35003, 30002, 1,
   '398765', '0000098003', '', 'Ana Beatriz Costa', 'N', 'SL-0042', 'Clínica São Lucas Ltda.', 90, 0, 0, 0, 0, 0, 0,
   90, NULL, NULL, NULL, NULL, NULL),
  (98004, 1, DATE_SUB(CURDATE(), INTERVAL 48 DAY), DATE_SUB(CURDATE(), INTERVAL 48 DAY), 98004, 'O', 'S',
   'A guia foi incluída no lote número:98002\r\nGerou a guia.\r\n', 'F', 'F', 'S', 'C', 6, 98002, 35003, 30002, 1,
   '398765', '0000098004', '', 'Ana Beatriz Costa', 'N', 'SL-0042', 'Clínica São Lucas Ltda.', 230, 12, 18, 150, 25,
   300, 40, 775, NULL, NULL, NULL, NULL, NULL),
  (98005, 1, DATE_SUB(CURDATE(), INTERVAL 5 DAY), DATE_SUB(CURDATE(), INTERVAL 49 DAY), 98002, 'Q', 'C',
   'Gerou a guia de recurso.\r\n', 'A', 'V', 'N', 'C', 6, NULL, 35002, 30002, 1, '398765', '0000098005', '',
   'João Pedro Oliveira', 'N', 'SL-0042', 'Clínica São Lucas Ltda.', 120, 0, 0, 0, 0, 0, 0, 120, NULL, NULL, NULL,
   NULL, 98002)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), GuRegOrigem = VALUES(GuRegOrigem), GuRegTipo = VALUES(GuRegTipo),
  GuTipoGuia = VALUES(GuTipoGuia), GuiLog = VALUES(GuiLog), GuiStatus = VALUES(GuiStatus), GuValida = VALUES(GuValida),
  GuiFaturada = VALUES(GuiFaturada), CodigoLote = VALUES(CodigoLote), VrTotalGerarl = VALUES(VrTotalGerarl),
  GuRecSitua = VALUES(GuRecSitua), GuTotalGlosa = VALUES(GuTotalGlosa), GuRecTotRecebido = VALUES(GuRecTotRecebido),
  GuDtRecebido = VALUES(GuDtRecebido), GuIDRecursoOrigem = VALUES(GuIDRecursoOrigem);

INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, DataRealizacao, Tabela, CodigoProcedimento, Descricao, Qtde, VrUnit, VrTotal, VrUCO,
   VrFilme, FatRedAcresc, Via, Tecnica, SeqRef, GrauPart, Med_ID, NomeProfissional, PValorRec, PTipoRec,
   PRepasseLote, PRepasseF)
VALUES
  (98001, 98001, 'P', DATE_SUB(CURDATE(), INTERVAL 50 DAY), '22', '10101012', 'Consulta em consultório', 1, 100, 100, 0,
   0, 1, NULL, NULL, '1', NULL, 1, 'José Araújo', NULL, NULL, NULL, NULL),
  (98002, 98002, 'P', DATE_SUB(CURDATE(), INTERVAL 49 DAY), '22', '10101012', 'Consulta em consultório', 1, 120, 120, 0,
   0, 1, NULL, NULL, '1', NULL, 1, 'José Araújo', 120, 'T', NULL, NULL),
  (98003, 98003, 'P', DATE_SUB(CURDATE(), INTERVAL 47 DAY), '22', '10101012', 'Consulta em consultório', 1, 90, 90, 0,
   0, 1, NULL, NULL, '1', NULL, 1, 'José Araújo', NULL, NULL, NULL, NULL),
  (98004, 98004, 'P', DATE_SUB(CURDATE(), INTERVAL 48 DAY), '22', '40301630', 'Hemograma completo', 1, 30, 30, 0, 0, 1,
   '1', '1', '1', '12', 1, 'José Araújo', NULL, NULL, NULL, NULL),
  (98005, 98004, 'P', DATE_SUB(CURDATE(), INTERVAL 48 DAY), '22', '40901122', 'Ultrassonografia de abdome total', 1,
   150, 150, 10, 0, 1, '1', '1', '2', '12', 1, 'José Araújo', NULL, NULL, NULL, NULL),
  (98006, 98004, 'P', DATE_SUB(CURDATE(), INTERVAL 48 DAY), '22', '40302040', 'Glicose', 1, 50, 50, 0, 0, 1, '1', '1',
   '3', '12', 1, 'José Araújo', NULL, NULL, 98001, 'F'),
  (98007, 98005, 'P', DATE_SUB(CURDATE(), INTERVAL 49 DAY), '22', '10101012', 'Consulta em consultório', 1, 120, 120, 0,
   0, 1, NULL, NULL, '1', NULL, 1, 'José Araújo', NULL, NULL, NULL, NULL)
ON DUPLICATE KEY UPDATE GuiID = VALUES(GuiID), Qtde = VALUES(Qtde), VrTotal = VALUES(VrTotal),
  PValorRec = VALUES(PValorRec), PTipoRec = VALUES(PTipoRec), PRepasseLote = VALUES(PRepasseLote),
  PRepasseF = VALUES(PRepasseF);

INSERT INTO vestrel35_guias.consulta_outrasdespesas
  (Out_ID, Cli_ID, GuID, Con_Codigo, Out_sequencialItem, Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo,
   pro_codigo, Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal,
   Out_descricaoProcedimento)
VALUES
  (98001, 1, 98004, 98004, 1, '01', DATE_SUB(CURDATE(), INTERVAL 48 DAY), '18', '60000716', 1, '036', 1, 12, 12,
   'Oxigênio medicinal'),
  (98002, 1, 98004, 98004, 2, '02', DATE_SUB(CURDATE(), INTERVAL 48 DAY), '20', '90000001', 1, '036', 1, 40, 40,
   'Dipirona injetável'),
  (98003, 1, 98004, 98004, 3, '03', DATE_SUB(CURDATE(), INTERVAL 48 DAY), '19', '70000001', 1, '036', 1, 25, 25,
   'Seringa descartável'),
  (98004, 1, 98004, 98004, 4, '05', DATE_SUB(CURDATE(), INTERVAL 48 DAY), '18', '60000001', 1, '036', 1, 150, 150,
   'Diária de apartamento'),
  (98005, 1, 98004, 98004, 5, '07', DATE_SUB(CURDATE(), INTERVAL 48 DAY), '18', '60000002', 1, '036', 1, 18, 18,
   'Taxa de sala'),
  (98006, 1, 98004, 98004, 6, '08', DATE_SUB(CURDATE(), INTERVAL 48 DAY), '19', '80000001', 1, '036', 1, 300, 300,
   'Prótese de teste')
ON DUPLICATE KEY UPDATE GuID = VALUES(GuID), Out_dm_outrasDespesas = VALUES(Out_dm_outrasDespesas),
  Out_valorTotal = VALUES(Out_valorTotal);
