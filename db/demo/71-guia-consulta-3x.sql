-- The 3.x consultation guide (keys 71000-71099): the head office's operator "Serra Azul 3.x"
-- (71001) with a consultation rule row (card digits only and at most 10 of them, accident
-- default "Não Acidente", first consultation, default procedure 10101012 of its price table),
-- linked to the two active cooperatives Dr. José Araújo belongs to. Today at 17:00 he sees,
-- through that operator, a patient whose first insurance slot is Serra Azul: the agenda's "Guia"
-- opens the editor with the card, the procedure and the first cooperative by name as contracted
-- party. At 17:30 a consultation through "Rio Claro 3.x" (87002), which has no rules. A sent
-- consultation lot of Serra Azul, partly received ("Informar Recebimento/Glosa", "CONSULTA",
-- "PARCIALMENTE"), holds a finished guide (denial 10,00, with its "GUI" receivable) and one still to
-- be received.
INSERT INTO vestrel35_clientes.cad_operadoras
  (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_CNPJ, Op_Status, Op_RegANS, Op_Particular, Op_CodOP,
   Op_versaoTiss, OpTempoRetorno)
VALUES
  (1, 71001, '2025-06-01', 'Serra Azul Saúde Suplementar S.A.', 'Serra Azul 3.x', '33444555000192', 'A', '419955',
   'N', 'SA-7100', '3.05.00', 0)
ON DUPLICATE KEY UPDATE Op_Nome = VALUES(Op_Nome), Op_Fantasia = VALUES(Op_Fantasia),
  Op_versaoTiss = VALUES(Op_versaoTiss);

INSERT INTO vestrel35_clientes.cad_procedimentos
  (Pro_ID, Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, Pro_PorteSala, Pro_PorteAnest, Pro_Aux, Pro_VrMedico, Pro_VrFilme,
   Pro_VrTotal, Pro_TabelaTISS, pro_IDUsuario, pro_OrigemUsuario)
VALUES
  (71001, 71001, '10101012', 'Consulta em consultório (no horário normal ou preestabelecido)', '2026-01-01', '0',
   '0', '0', 130, 0, 130, '22', 1, 'F')
ON DUPLICATE KEY UPDATE Pro_Nome = VALUES(Pro_Nome), Pro_VrMedico = VALUES(Pro_VrMedico),
  Pro_VrTotal = VALUES(Pro_VrTotal);

INSERT INTO vestrel35_clientes.configura_guias
  (Op_ID, CfgOrigem, CfgDataAtualiza, Funcionario, CfgDiretaLote, CfgNumCartao, CfgNumCatSoNum, CfgNumCatTamMax,
   CfgNumCatTamMaxNum, CfgNumCatTamMin, CfgNumCatTamMinNum, CfgValidade, CfgNumGuiaPrest, CfgNumGuiaAtOp,
   CfgIndicaAcidente, CfgIndicaAcidentePadrao, CfgTipoConsulta, CfgTipoConsultaPadrao, CfgCodigoProcedPadrao,
   CfgCodigoProcedimentoNum)
VALUES
  (71001, 'C', CURDATE(), '', 'N', 'S', 'S', 'S', 10, 'N', 0, 'N', 'N', 'N', 'S', 4, 'S', 1, 'S', '10101012')
ON DUPLICATE KEY UPDATE CfgNumCatSoNum = VALUES(CfgNumCatSoNum), CfgNumCatTamMax = VALUES(CfgNumCatTamMax),
  CfgNumCatTamMaxNum = VALUES(CfgNumCatTamMaxNum), CfgIndicaAcidentePadrao = VALUES(CfgIndicaAcidentePadrao),
  CfgTipoConsultaPadrao = VALUES(CfgTipoConsultaPadrao), CfgCodigoProcedPadrao = VALUES(CfgCodigoProcedPadrao),
  CfgCodigoProcedimentoNum = VALUES(CfgCodigoProcedimentoNum);

INSERT INTO vestrel35_clientes.rel_coopoperadora1 (Op_ID, cop_ID, rel_DataInclusao, rel_Status)
VALUES (71001, 31001, '2025-06-01', 'A'), (71001, 31002, '2025-06-01', 'A')
ON DUPLICATE KEY UPDATE rel_Status = VALUES(rel_Status);

INSERT INTO vestrel35_clientes.cad_paciente
  (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Op_CodOP, Pac_Matricula, Pac_Validade)
VALUES
  (1, 71001, '2025-06-10', 'Lúcia Ferraz Monteiro', 'A', 71001, '4455667788', '2027-06-30')
ON DUPLICATE KEY UPDATE Pac_Nome = VALUES(Pac_Nome), Op_CodOP = VALUES(Op_CodOP),
  Pac_Matricula = VALUES(Pac_Matricula), Pac_Validade = VALUES(Pac_Validade);

INSERT INTO vestrel35_clientes.lotes_cabecalho
  (Lot_Cod, Cli_ID, Op_ID, Lot_Tipo, Lot_Status, Lot_Data, Lot_DataIni, Lot_DataFim, Lot_VersaoXML, Lot_QtdeGuias,
   Lot_ValorTotal, LotProtocolo, Con_FatFinaliz)
VALUES
  (71001, 1, 71001, 'C', 'P', '2026-02-20', '2026-02-02', '2026-02-20', '3.05.00', 2, 260.00, 'SA-2026-0220', 'P')
ON DUPLICATE KEY UPDATE Lot_Status = VALUES(Lot_Status), Lot_QtdeGuias = VALUES(Lot_QtdeGuias),
  Lot_ValorTotal = VALUES(Lot_ValorTotal), Con_FatFinaliz = VALUES(Con_FatFinaliz);

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu, Con_NumGuia, Pac_Matricula, Pac_Validade,
   Con_AtendRN, Con_ContratSolOpCNPJ, Con_ContratadoSol, Con_IndicaAcidente, Con_TipoConsulta, Pro_Codigo, Pro_Nome,
   Pro_TabelaTISS, Pro_Valor, Con_TotalGeral, Con_LiberaLote, ID_Lote, Rec_ValorGlosa, Rec_ValorFinal,
   Con_FatFinaliz, Con_FinalizOrigem)
VALUES
  (1, 71001, CURDATE(), '17:00', TIMESTAMP(CURDATE(), '17:00'), 1, 'A', 71001, 'N', 71001, 'N', 'C', '225125', 'N',
   'Bruno Recepção', '000000000071001', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 71002, CURDATE(), '17:30', TIMESTAMP(CURDATE(), '17:30'), 1, 'A', 35001, 'N', 87002, 'N', 'C', '225125', 'N',
   'Bruno Recepção', '000000000071002', 'RC0004321', NULL, NULL, NULL, NULL, NULL, NULL, '10101012',
   'Consulta em consultório (no horário normal ou preestabelecido)', '22', 120, 120, NULL, NULL, NULL, NULL, NULL,
   NULL),
  (1, 71003, '2026-02-10', '08:00', '2026-02-10 08:00:00', 1, 'R', 71001, 'N', 71001, 'N', 'C', '225125', 'N',
   'Bruno Recepção', '000000000071003', '4455667788', '2027-06-30', 'N', '44555666000171',
   'Unimed Serra Azul Cooperativa Médica', '9', '1', '10101012',
   'Consulta em consultório (no horário normal ou preestabelecido)', '22', 130, 130, 'L', 71001, 10, 120, 'F', 'I'),
  (1, 71004, '2026-02-12', '08:30', '2026-02-12 08:30:00', 1, 'R', 71001, 'N', 71001, 'N', 'C', '225125', 'N',
   'Bruno Recepção', '000000000071004', '4455667788', '2027-06-30', 'N', '44555666000171',
   'Unimed Serra Azul Cooperativa Médica', '9', '1', '10101012',
   'Consulta em consultório (no horário normal ou preestabelecido)', '22', 130, 130, 'L', 71001, NULL, NULL, NULL,
   NULL)
ON DUPLICATE KEY UPDATE Con_Codigo = Con_Codigo;
