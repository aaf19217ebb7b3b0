-- An older (3.x) SP/SADT lot ready for the XML export (keys 91000-91999), head office (clinic 1),
-- operator Rio Claro 3.x (87002, TISS 3.04.01). Lot 91001: two guides; the first with lines of two
-- professionals (one by CPF, one by the code at the operator), one line at its own date, times
-- and factor 0.7, expenses of kinds "01", "05" and "07" and partial totals with one left empty;
-- the second a plain guide of one line and no expenses. Lot 91002: two plain guides, the second
-- with one expense of gases. Both lots export valid.
INSERT INTO vestrel35_clientes.lotes_cabecalho
  (Lot_Cod, Cli_ID, Op_ID, Lot_Tipo, Lot_Status, Lot_Data, Lot_DataIni, Lot_DataFim, Lot_VersaoXML, Lot_QtdeGuias,
   Lot_ValorTotal, LotProtocolo, LotNotaFiscal)
VALUES
  (91001, 1, 87002, 'E', 'A', '2026-03-12', '2026-03-12', '2026-03-12', '3', 2, 489.40, NULL, NULL),
  (91002, 1, 87002, 'E', 'A', '2026-03-12', '2026-03-12', '2026-03-12', '3', 2, 81.20, NULL, NULL)
ON DUPLICATE KEY UPDATE Lot_Status = VALUES(Lot_Status), Lot_QtdeGuias = VALUES(Lot_QtdeGuias),
  Lot_ValorTotal = VALUES(Lot_ValorTotal);

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Con_Origem, Pac_Codigo, Op_ID,
   Con_Tipo, Con_NumGuia, ID_Lote, Con_LiberaLote, Pac_Matricula, Con_AtendRN, Cbo_Codigo, Con_IndicaAcidente,
   Con_TipoConsulta, Con_NumAtribOp, Con_Senha, Con_Validade_Senha, Con_ContratSolOpCNPJ, Con_ContratadoSol,
   Med_IDSolicitante, Cbo_CodigoSolicitante, Con_CaraterAtend, Con_IndicacaoClinica, Con_ContratExecOpCNPJ,
   Con_ContratadoExec, Con_Contratado_CnesExecutante, Con_TipoAtendimento, Con_TotalProced, Con_TotalDiaria,
   Con_TotalTaxasAlu, Con_TotalGases, Con_TotalMateriais, Con_TotalGeral)
VALUES
  (1, 91001, '2026-03-09', '14:30', '2026-03-09 14:30:00', 32001, 'R', 'E', 35001, 87002, 'N', '0000091001', 91001,
   'L', 'RC0004321', 'N', '225250', '9', '1', 'RC-77001', 'SENHA91', '2026-04-08 00:00:00', 'RC-0042',
   'Clínica São Lucas', 32001, '225250', 'E', 'Dor abdominal há três dias', 'RC-0042', 'Clínica São Lucas', '1234567',
   '05', 133.00, 180.00, 35.00, 42.40, NULL, 390.40),
  (1, 91002, '2026-03-10', '09:00', '2026-03-10 09:00:00', 32001, 'R', 'E', 35001, 87002, 'N', '0000091002', 91001,
   'L', 'RC0004321', 'N', '225250', '9', '0', NULL, NULL, NULL, 'RC-0042', 'Clínica São Lucas', 32001, '225250', 'U',
   NULL, 'RC-0042', 'Clínica São Lucas', '1234567', '05', 99.00, NULL, NULL, NULL, NULL, 99.00),
  (1, 91010, '2026-03-10', '10:00', '2026-03-10 10:00:00', 32001, 'R', 'E', 35001, 87002, 'N', '0000091010', 91002,
   'L', 'RC0004321', 'N', '225250', '9', '1', NULL, NULL, NULL, 'RC-0042', 'Clínica São Lucas', 32001, '225250',
   'E', NULL, 'RC-0042', 'Clínica São Lucas', '1234567', '05', 30.00, NULL, NULL, NULL, NULL, 30.00),
  (1, 91011, '2026-03-10', '10:30', '2026-03-10 10:30:00', 32001, 'R', 'E', 35001, 87002, 'N', '0000091011', 91002,
   'L', 'RC0004321', 'N', '225250', '9', '1', NULL, NULL, NULL, 'RC-0042', 'Clínica São Lucas', 32001, '225250', 'E',
   NULL, 'RC-0042', 'Clínica São Lucas', '1234567', '05', 30.00, NULL, NULL, 21.20, NULL, 51.20)
ON DUPLICATE KEY UPDATE ID_Lote = VALUES(ID_Lote), Pac_Matricula = VALUES(Pac_Matricula),
  Con_CaraterAtend = VALUES(Con_CaraterAtend), Con_TotalGases = VALUES(Con_TotalGases),
  Con_TotalGeral = VALUES(Con_TotalGeral);

INSERT INTO vestrel35_clientes.consulta_procedimentos
  (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_Red,
   Pro_Porte, Pro_Via, Pro_Tec, Pro_Data, Pro_HrIni, Pro_HrFim, Pro_Seq, Med_ID, Med_Nome, Grau_ID, Con_CodOpCPF,
   Med_CRMTabTISS, Med_CRMNum, Med_CRMUF, Cbo_Codigo)
VALUES
  (91001, 91001, '40901114', 'Ultrassonografia de abdome total', '22', 1, 1, 110.00, 77.00, 0.7, 3, 1, 1,
   '2026-03-10', '08:30:00', '09:10:00', 1, 32001, 'Dra. Marina Lopes', '00', '52998224725', '06', '654321', 'SP',
   '225250'),
  (91002, 91001, '40304361', 'Hemograma com contagem de plaquetas', '22', 2, 2, 28.00, 56.00, NULL, 1, NULL, NULL,
   NULL, NULL, NULL, 2, 32002, 'Dr. Paulo Henrique Souza', '12', 'RC-MED-22', '06', '112233', 'SP', '225250'),
  (91003, 91002, '40901114', 'Ultrassonografia de abdome total', '22', 1, 1, 99.00, 99.00, NULL, 3, NULL, NULL,
   NULL, NULL, NULL, 1, 32001, 'Dra. Marina Lopes', '00', '52998224725', '06', '654321', 'SP', '225250'),
  (91010, 91010, '40304361', 'Hemograma com contagem de plaquetas', '22', 1, 1, 30.00, 30.00, NULL, 1, NULL, NULL,
   NULL, NULL, NULL, 1, 32001, 'Dra. Marina Lopes', '00', '52998224725', '06', '654321', 'SP', '225250'),
  (91011, 91011, '40304361', 'Hemograma com contagem de plaquetas', '22', 1, 1, 30.00, 30.00, NULL, 1, NULL, NULL,
   NULL, NULL, NULL, 1, 32001, 'Dra. Marina Lopes', '00', '52998224725', '06', '654321', 'SP', '225250')
ON DUPLICATE KEY UPDATE Con_Codigo = VALUES(Con_Codigo);

INSERT INTO vestrel35_clientes.consulta_outrasdespesas
  (Out_ID, Cli_ID, Con_Codigo, Out_sequencialItem, Out_dm_outrasDespesas, Out_dataExecucao, Out_horaInicial,
   Out_horaFinal, term_Codigo, pro_codigo, Out_descricaoProcedimento, Out_quantidadeExecutada, Out_unidadeMedida,
   Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal)
VALUES
  (91001, 1, 91001, 1, '01', '2026-03-09', '08:30', '09:00', '18', '60000015', 'Oxigênio medicinal', 2, '036', 1,
   21.20, 42.40),
  (91002, 1, 91001, 2, '05', '2026-03-09', NULL, NULL, '18', '60000031', 'Diária de observação', 1, '036', 1, 180.00,
   180.00),
  (91003, 1, 91001, 3, '07', '2026-03-09', NULL, NULL, '18', '60000058', 'Taxa de sala de exames', 1, '036', 1, 35.00,
   35.00),
  (91010, 1, 91011, 1, '01', '2026-03-10', '10:30', '10:45', '18', '60000015', 'Oxigênio medicinal', 1, '036', 1,
   21.20, 21.20)
ON DUPLICATE KEY UPDATE Con_Codigo = VALUES(Con_Codigo), Out_horaFinal = VALUES(Out_horaFinal);
