-- Older (3.x) lots ready for the XML export (keys 88000-88999), head office (clinic 1), operator
-- Rio Claro 3.x (87002, TISS 3.04.01): two consultation lots of one complete guide each and a
-- fee lot of one guide with two procedure lines (one with its times and factor 0.7, one by the
-- professional's code at the operator). Every one exports valid.
INSERT INTO vestrel35_clientes.lotes_cabecalho
  (Lot_Cod, Cli_ID, Op_ID, Lot_Tipo, Lot_Status, Lot_Data, Lot_DataIni, Lot_DataFim, Lot_VersaoXML, Lot_QtdeGuias,
   Lot_ValorTotal, LotProtocolo, LotNotaFiscal)
VALUES
  (88001, 1, 87002, 'C', 'A', '2026-03-12', '2026-03-12', '2026-03-12', '3', 1, 150.00, NULL, NULL),
  (88002, 1, 87002, 'C', 'A', '2026-03-12', '2026-03-12', '2026-03-12', '3', 1, 150.00, NULL, NULL),
  (88003, 1, 87002, 'H', 'A', '2026-03-12', '2026-03-12', '2026-03-12', '3', 1, 525.50, NULL, NULL)
ON DUPLICATE KEY UPDATE Lot_Status = VALUES(Lot_Status), Lot_QtdeGuias = VALUES(Lot_QtdeGuias),
  Lot_ValorTotal = VALUES(Lot_ValorTotal);

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Con_Origem, Pac_Codigo, Op_ID,
   Con_Tipo, Con_NumGuia, ID_Lote, Con_LiberaLote, Pac_Matricula, Con_AtendRN, Cbo_Codigo, Con_IndicaAcidente,
   Con_TipoConsulta, Pro_TabelaTISS, Pro_Codigo, Pro_Nome, Pro_Valor, Con_TotalGeral)
VALUES
  (1, 88001, '2026-03-09', '14:30', '2026-03-09 14:30:00', 32001, 'R', 'C', 35001, 87002, 'N', '0000088001', 88001,
   'L', 'RC0004321', 'N', '225125', '9', '1', '22', '10101012', 'Consulta em consultório', 150.00, 150.00),
  (1, 88002, '2026-03-09', '15:00', '2026-03-09 15:00:00', 32001, 'R', 'C', 35001, 87002, 'N', '0000088002', 88002,
   'L', 'RC0004321', 'N', '225125', '9', '1', '22', '10101012', 'Consulta em consultório', 150.00, 150.00)
ON DUPLICATE KEY UPDATE ID_Lote = VALUES(ID_Lote), Pac_Matricula = VALUES(Pac_Matricula);

INSERT INTO vestrel35_clientes.guia_honorario
  (Hon_Codigo, Cli_ID, Pac_Codigo, Op_ID, Pac_Matricula, Hon_NumGuia, Hon_NumGuiaSol, Hon_ContratadoExecutadoCNPJ,
   Hon_ContratadoExecutado, Hon_ContratadoExecutadoCnes, Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante,
   Hon_ContratadoExecutanteCNES, Hon_DataInicioFat, Hon_DataFinalFat, Hon_RecemNato, Med_ID, Grau_ID, Hon_TotalGuia,
   Hon_DataEmissao, Hon_LiberaLote, Con_Tipo, Hon_Lote)
VALUES
  (88001, 1, 35001, 87002, 'RC0004321', '0000088101', '0000088001', '11222333000181', 'Hospital Central', '7654321',
   '11222333000181', 'Clínica São Lucas', '1234567', '2026-03-09', '2026-03-10', 'N', 32001, '00', 525.50,
   '2026-03-11', 'L', 'N', 88003)
ON DUPLICATE KEY UPDATE Hon_Lote = VALUES(Hon_Lote);

INSERT INTO vestrel35_clientes.guia_honorario_procedimentos
  (Hon_ProCodigo, Hon_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_ValorUnit, Pro_ValorTotal, Pro_Red,
   Pro_Porte, Pro_Via, Pro_Tec, Pro_Data, Pro_HrIni, Pro_HrFim, Hon_Seq, Med_ID, Med_Nome, Grau_ID, Hon_CodOpCPF,
   Med_CRMTabTISS, Med_CRMNum, Med_CRMUF, Cbo_Codigo)
VALUES
  (88001, 88001, '31009336', 'Colecistectomia com colangiografia', '22', 1, 350.00, 245.00, 0.7, 5, 1, 2,
   '2026-03-09', '08:30:00', '09:45:00', 1, 32001, 'Dra. Marina Lopes', '00', '52998224725', '06', '654321', 'SP',
   '225125'),
  (88002, 88001, '10101039', 'Visita hospitalar', '22', 2, 140.25, 280.50, NULL, 1, NULL, NULL, '2026-03-10', NULL,
   NULL, 2, 32001, 'Dra. Marina Lopes', '01', 'RC-MED-22', '06', '654321', 'SP', '225125')
ON DUPLICATE KEY UPDATE Hon_Codigo = VALUES(Hon_Codigo);
