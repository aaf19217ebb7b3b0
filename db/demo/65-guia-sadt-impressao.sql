-- Demo rows of the SP/SADT guide print (keys 65000 to 65999), head office (clinic 1): today's exam
-- appointment 65001 of Dr. José at 20:00 with its validated SP/SADT guide 65001 of Saúde Vida
-- (30001, an operator without logo: its trade name heads the other-expenses guide). The guide has
-- two executed exams (14,70), oxygen 25,00, one daily rate 350,00 and a room fee 45,00, every value
-- the SP/SADT check asks for, so "Alterar Guia" shows it with "Imprimir" enabled; the print offers
-- the other-expenses guide with "Total Geral R$" 420,00 (the expenses without the exams).
INSERT INTO vestrel35_clientes.cad_paciente
  (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Op_CodOP, Pac_Matricula, Pac_Validade)
VALUES
  (1, 65001, '2025-03-12', 'Heloísa Barreto Campos', 'A', 30001, '3000100651', '2027-12-31')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Pac_Nome = VALUES(Pac_Nome), Pac_Status = VALUES(Pac_Status),
  Op_CodOP = VALUES(Op_CodOP), Pac_Matricula = VALUES(Pac_Matricula), Pac_Validade = VALUES(Pac_Validade);

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Observ, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu)
VALUES
  (1, 65001, CURDATE(), '20:00', TIMESTAMP(CURDATE(), '20:00'), 1, 'A', 65001, 'N', 30001, 'N',
   'Guia SP/SADT 4.00 com outras despesas, pronta para imprimir.', 'E', '225125', 'N', 'Bruno Recepção')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID), Con_PriVez = VALUES(Con_PriVez),
  Con_Observ = VALUES(Con_Observ), Con_Origem = VALUES(Con_Origem), Cbo_Codigo = VALUES(Cbo_Codigo),
  Con_Cirurgia = VALUES(Con_Cirurgia), FunNomeIncluiu = VALUES(FunNomeIncluiu);

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada,
   GuTipoCobranca, VersaoTISS, CodigoLote, PacCodigo, OpNumero, Med_ID, RegANS, NumGuiaPrestador, NumGuiaOperadora,
   NumGuiaSolIntern, DataAutoriz, Senha, SenhaValidade, NumCarteira, ValidadeCarteira, NomePaciente, AtendimentoRN,
   CodigoOperadora, NomeContratadoExecutante, CnesExecutante, ContratadoSolOperadora, NomeContratadoSol,
   NomeProfSolicitante, ConselhoProfSol, NumeroConsSol, UFProfSol, CBOSol, IndicacaoAcidente, CaraterAtendimento,
   DataSolicita, IndicacaoClinica, TipoAtendimento, RegimeAtendimento, ObservacaoJustificativa, VrTotalProced,
   VrTotalGases, VrTotalDiarias, VrTotalTaxasAlugueis, VrTotalMateriais, VrTotalOPME, VrTotalMedicamento,
   VrTotalGerarl)
VALUES
  (65001, 1, CURDATE(), CURDATE(), 65001, 'O', 'S',
   'A guia foi validada.\r\nA guia foi gerada.\r\n', 'A', 'V', 'N', 'C', 9, NULL, 65001, 30001, 1, '412345',
   '0000065001', '0000065001', '8800651', CURDATE(), '654321', CURDATE() + INTERVAL 30 DAY, '3000100651',
   '2027-12-31', 'Heloísa Barreto Campos', 'N', '100234', 'Clínica São Lucas Ltda.', '1234567', '100234',
   'Clínica São Lucas Ltda.', 'Dr. José Araújo', '06', '123456', '35', '225125', '9', '1', CURDATE(),
   'Investigação de anemia', '23', '01', 'Observação em apartamento com oxigênio.', 14.70,
   25.00, 350.00, 45.00, 0, 0, 0, 434.70)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), GuTipoGuia = VALUES(GuTipoGuia), GuRegOrigem = VALUES(GuRegOrigem),
  GuValida = VALUES(GuValida), GuiFaturada = VALUES(GuiFaturada), CodigoLote = VALUES(CodigoLote);

INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, DataRealizacao, Tabela, Pro_ID, CodigoProcedimento, Descricao, QtdeSol, Qtde, VrUnit,
   VrTotal, FatRedAcresc, Via, SeqRef, GrauPart, Med_ID, NomeProfissional, ConselhoProfissional, NumeroConselho,
   UFProfissional, CodigoCBO)
VALUES
  (65001, 65001, 'E', CURDATE(), '22', 33017, '40304361', 'Hemograma com contagem de plaquetas ou frações', 1, 1,
   9.80, 9.80, 1, '1', '1', '12', 1, 'Dr. José Araújo', '06', '123456', '35', '225125'),
  (65002, 65001, 'E', CURDATE(), '22', 33012, '40302040', 'Glicose - pesquisa e/ou dosagem', 1, 1,
   4.90, 4.90, 1, '1', '2', '12', 1, 'Dr. José Araújo', '06', '123456', '35', '225125')
ON DUPLICATE KEY UPDATE GuiID = VALUES(GuiID), CodigoProcedimento = VALUES(CodigoProcedimento),
  VrTotal = VALUES(VrTotal);

INSERT INTO vestrel35_guias.consulta_outrasdespesas
  (Out_ID, Cli_ID, GuID, Con_Codigo, Out_sequencialItem, Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo,
   pro_codigo, Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal,
   Out_descricaoProcedimento)
VALUES
  (65001, 1, 65001, 65001, 1, '01', CURDATE(), '18', '60031040', 2, '019', 1, 12.50, 25.00,
   'Oxigênio medicinal (por hora)'),
  (65002, 1, 65001, 65001, 2, '05', CURDATE(), '18', '60001011', 1, '036', 1, 350.00, 350.00, 'Diária de apartamento'),
  (65003, 1, 65001, 65001, 3, '07', CURDATE(), '18', '60023058', 1, '036', 1, 45.00, 45.00,
   'Taxa de sala de procedimento ambulatorial')
ON DUPLICATE KEY UPDATE GuID = VALUES(GuID), Out_dm_outrasDespesas = VALUES(Out_dm_outrasDespesas),
  Out_valorTotal = VALUES(Out_valorTotal);
