-- Demo rows of the TISS 4.00 SP/SADT guide editor (keys 63000 to 63999), head office (clinic 1):
-- Saúde Vida's (30001) SP/SADT rule row (authorisation code required, digits only, 6 to 9
-- characters; main guide number required); today's exam appointment 63001 at 19:30 without a guide
-- ("Guias" > "Nova Guia" > "Gerar de Exames"); today's exam appointment 63002 at 19:45 with its
-- validated SP/SADT guide 63001 (two executed lines, one other expense), which passes every rule
-- ("Alterar Guia" shows it with "Imprimir" enabled).
INSERT INTO vestrel35_clientes.configura_guias
  (Op_ID, CfgOrigem, CfgDataAtualiza, CfgSenha, CfgSenhaSoNum, CfgSenhaMin, CfgSenhaMinNum, CfgSenhaMax,
   CfgSenhaMaxNum, CfgNumGuiaPrin)
VALUES (30001, 'E', CURDATE(), 'S', 'S', 'S', 6, 'S', 9, 'S')
ON DUPLICATE KEY UPDATE CfgSenha = VALUES(CfgSenha), CfgSenhaSoNum = VALUES(CfgSenhaSoNum),
  CfgSenhaMin = VALUES(CfgSenhaMin), CfgSenhaMinNum = VALUES(CfgSenhaMinNum), CfgSenhaMax = VALUES(CfgSenhaMax),
  CfgSenhaMaxNum = VALUES(CfgSenhaMaxNum), CfgNumGuiaPrin = VALUES(CfgNumGuiaPrin);

INSERT INTO vestrel35_clientes.cad_paciente
  (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Op_CodOP, Pac_Matricula, Pac_Validade)
VALUES
  (1, 63001, '2025-02-03', 'Leopoldina Farias Nunes', 'A', 30001, '3000100631', '2027-12-31'),
  (1, 63002, '2025-02-03', 'Valdemar Quintela Rocha', 'A', 30001, '3000100632', '2027-12-31')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Pac_Nome = VALUES(Pac_Nome), Pac_Status = VALUES(Pac_Status),
  Op_CodOP = VALUES(Op_CodOP), Pac_Matricula = VALUES(Pac_Matricula), Pac_Validade = VALUES(Pac_Validade);

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Observ, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu)
VALUES
  (1, 63001, CURDATE(), '19:30', TIMESTAMP(CURDATE(), '19:30'), 1, 'A', 63001, 'N', 30001, 'N',
   'Guia SP/SADT 4.00: exame sem guia.', 'E', '225125', 'N', 'Bruno Recepção'),
  (1, 63002, CURDATE(), '19:45', TIMESTAMP(CURDATE(), '19:45'), 1, 'A', 63002, 'N', 30001, 'N',
   'Guia SP/SADT 4.00: exame com guia validada.', 'E', '225125', 'N', 'Bruno Recepção')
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
   DataSolicita, TipoAtendimento, RegimeAtendimento, IndicacaoClinica, VrTotalProced, VrTotalTaxasAlugueis,
   VrTotalGerarl)
VALUES
  (63001, 1, CURDATE(), CURDATE(), 63002, 'O', 'S',
   'A guia foi validada.\r\nA guia foi gerada.\r\n', 'A', 'V', 'N', 'C', 9, NULL, 63002, 30001, 1, '412345',
   '0000063001', '0000063001', '8800631', CURDATE(), '123456', CURDATE() + INTERVAL 30 DAY, '3000100632',
   '2027-12-31', 'Valdemar Quintela Rocha', 'N', '100234', 'Clínica São Lucas Ltda.', '1234567', '100234',
   'Clínica São Lucas Ltda.', 'Dr. José Araújo', '06', '123456', '35', '225125', '9', '1', CURDATE(), '23', '01',
   'Controle de hiperuricemia', 37.90, 5, 42.90)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), GuTipoGuia = VALUES(GuTipoGuia), GuRegOrigem = VALUES(GuRegOrigem),
  GuValida = VALUES(GuValida), GuiFaturada = VALUES(GuiFaturada), CodigoLote = VALUES(CodigoLote);

INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, DataRealizacao, Tabela, CodigoProcedimento, Descricao, QtdeSol, Qtde, VrUnit,
   VrTotal, FatRedAcresc, Via, Med_ID)
VALUES
  (63001, 63001, 'P', CURDATE(), '22', '40302910', 'Ácido úrico - pesquisa e/ou dosagem', 1, 1, 28.05, 28.05, 1,
   '1', 1),
  (63002, 63001, 'P', CURDATE(), '22', '40302911', 'Albumina - pesquisa e/ou dosagem', 1, 1, 9.85, 9.85, 1, '1', 1)
ON DUPLICATE KEY UPDATE GuiID = VALUES(GuiID), CodigoProcedimento = VALUES(CodigoProcedimento),
  VrTotal = VALUES(VrTotal);

INSERT INTO vestrel35_guias.consulta_outrasdespesas
  (Out_ID, Cli_ID, GuID, Con_Codigo, Out_sequencialItem, Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo,
   pro_codigo, Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal,
   Out_descricaoProcedimento)
VALUES
  (63001, 1, 63001, 63002, 1, '07', CURDATE(), '18', '60023112', 1, '036', 1, 5, 5, 'Taxa de sala de observação')
ON DUPLICATE KEY UPDATE GuID = VALUES(GuID), Out_dm_outrasDespesas = VALUES(Out_dm_outrasDespesas),
  Out_valorTotal = VALUES(Out_valorTotal);
