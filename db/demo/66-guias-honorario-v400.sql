-- Demo rows of the individual fee guide editor (keys 66000 to 66999), head office (clinic 1), all of
-- operator Saúde Vida (30001, TISS 4.01.00):
-- - fee guide 66001 as the fee-guide generator leaves it (no appointment, no billing period, no
--   hospitalisation number, no contracted parties, no lines; "Guia" on it opens it with origin "P");
-- - today's appointment 66001 of Dr. José at 20:15 with its complete fee guide 66002 (two lines with
--   times and professionals), which passes every rule and waits for "Liberar";
-- - the contracted party 66001 (the surgical team the executant items take);
-- - the open fee lot 66001 ("H") of the operator in its TISS version, where "Lote:" puts a released guide.
INSERT INTO vestrel35_clientes.cad_paciente
  (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Op_CodOP, Pac_Matricula, Pac_Validade)
VALUES
  (1, 66001, '2025-03-10', 'Rosângela Pires Antunes', 'A', 30001, '3000100661', '2027-12-31'),
  (1, 66002, '2025-03-10', 'Gilberto Menezes Prado', 'A', 30001, '3000100662', '2027-12-31')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Pac_Nome = VALUES(Pac_Nome), Pac_Status = VALUES(Pac_Status),
  Op_CodOP = VALUES(Op_CodOP), Pac_Matricula = VALUES(Pac_Matricula), Pac_Validade = VALUES(Pac_Validade);

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Observ, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu)
VALUES
  (1, 66001, CURDATE(), '20:15', TIMESTAMP(CURDATE(), '20:15'), 1, 'A', 66002, 'N', 30001, 'N',
   'Guia de honorário 4.00: honorários da cirurgia.', 'C', '225125', 'S', 'Bruno Recepção')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID), Con_PriVez = VALUES(Con_PriVez),
  Con_Observ = VALUES(Con_Observ), Con_Origem = VALUES(Con_Origem), Cbo_Codigo = VALUES(Cbo_Codigo),
  Con_Cirurgia = VALUES(Con_Cirurgia), FunNomeIncluiu = VALUES(FunNomeIncluiu);

INSERT INTO vestrel35_clientes.cad_contratados
  (idContratado, CLI_ID, nomeContratado, codigoOperadoraCNPJ, cnesContratado)
VALUES
  (66001, 1, 'Equipe Cirúrgica Araújo', 'EQ66001', '6600123')
ON DUPLICATE KEY UPDATE CLI_ID = VALUES(CLI_ID), nomeContratado = VALUES(nomeContratado),
  codigoOperadoraCNPJ = VALUES(codigoOperadoraCNPJ), cnesContratado = VALUES(cnesContratado);

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada,
   GuTipoCobranca, VersaoTISS, CodigoLote, PacCodigo, OpNumero, Med_ID, RegANS, NumGuiaPrestador, NumGuiaOperadora,
   NumGuiaSolIntern, Senha, NumCarteira, NomeSocial, NomePaciente, AtendimentoRN, CodigoOperadora,
   NomeContratadoExecutante, CnesExecutante, ContratadoSolOperadora, NomeContratadoSol, CnesSolicitante,
   DataInicioFat, DatafimFat, ObservacaoJustificativa, VrTotalProced, VrTotalGerarl)
VALUES
  (66001, 1, CURDATE(), CURDATE(), -1, 'H', 'H',
   CONCAT(DATE_FORMAT(CURDATE(), '%d/%m/%Y'), ' 08:10:00 - Carla Faturamento - Gerou a guia.\r\n'),
   'A', 'A', 'N', 'C', 9, NULL, 66001, 30001, 1, '412345', '0000066001', '', '', NULL, '3000100661', '',
   'Rosângela Pires Antunes', 'N', '', '', '', '', '', '', NULL, NULL, '', 0, 0),
  (66002, 1, CURDATE(), CURDATE(), 66001, 'H', 'H',
   CONCAT(DATE_FORMAT(CURDATE(), '%d/%m/%Y'), ' 20:40:00 - Carla Faturamento - Alterou o executante de:  para: ',
          'Equipe Cirúrgica Araújo\r\n',
          DATE_FORMAT(CURDATE(), '%d/%m/%Y'), ' 20:35:00 - Carla Faturamento - Gerou a guia.\r\n'),
   'A', 'A', 'N', 'C', 9, NULL, 66002, 30001, 1, '412345', '0000066002', '', '6600220', '770011', '3000100662', '',
   'Gilberto Menezes Prado', 'N', 'EQ66001', 'Equipe Cirúrgica Araújo', '6600123', '44555666000102',
   'Hospital Santa Aurora', '2088932', CURDATE(), CURDATE(), 'Honorários da equipe na colonoscopia.', 509.40, 509.40)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), GuTipoGuia = VALUES(GuTipoGuia), GuRegOrigem = VALUES(GuRegOrigem),
  GuValida = VALUES(GuValida), GuiFaturada = VALUES(GuiFaturada), CodigoLote = VALUES(CodigoLote),
  VrTotalProced = VALUES(VrTotalProced), VrTotalGerarl = VALUES(VrTotalGerarl);

INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, DataRealizacao, HoraInicial, HoraFinal, Tabela, Pro_ID, CodigoProcedimento,
   Descricao, QtdeSol, Qtde, VrUnit, VrTotal, VrUCO, VrFilme, FatRedAcresc, Via, SeqRef, GrauPart, Med_ID,
   CodigoOpCPF, NomeProfissional, ConselhoProfissional, NumeroConselho, UFProfissional, CodigoCBO)
VALUES
  (66001, 66002, 'P', CURDATE(), '20:15', '21:05', '22', 33008, '40201082', 'Colonoscopia (inclui a retossigmoidoscopia)',
   1, 1, 454.40, 454.40, 134.40, 0, 1, '1', '1', '00', 1, '52998224725', 'Dr. José Araújo', '06', '123456', '35',
   '225125'),
  (66002, 66002, 'P', CURDATE(), '20:15', '20:40', '22', 33004, '10102019', 'Visita hospitalar (paciente internado)',
   1, 1, 55.00, 55.00, 0, 0, 1, '1', '2', '12', 32001, '654321', 'Dra. Marina Lopes', '06', '654321', '35',
   '225250')
ON DUPLICATE KEY UPDATE GuiID = VALUES(GuiID), Qtde = VALUES(Qtde), VrTotal = VALUES(VrTotal);

INSERT INTO vestrel35_guias.lotenovopadrao
  (IdLote, Cli_ID, OpCodigo, TipoGuia, DataGerado, LoteSituacao, VersaoTISS, NumeroProtocolo, DataEntregue,
   DataConfirmacao, DataPagamento, LoteDescricao, LotLog)
VALUES
  (66001, 1, 30001, 'H', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 3 DAY), '17:00'), 'A', 9, NULL, NULL, NULL, NULL,
   'Honorários individuais do mês.',
   CONCAT(DATE_FORMAT(DATE_SUB(CURDATE(), INTERVAL 3 DAY), '%d/%m/%Y'), ' 17:00:05 - Carla Faturamento - Criou o lote.\r\n'))
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), OpCodigo = VALUES(OpCodigo), TipoGuia = VALUES(TipoGuia),
  LoteSituacao = VALUES(LoteSituacao), VersaoTISS = VALUES(VersaoTISS);
