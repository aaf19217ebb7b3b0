-- Older (3.x) billing lots of the head office (keys 87000-87999): an operator with its billing
-- portal (https) and released guides of each origin, besides a return visit, an unreleased, an
-- unnumbered and a finished guide; an open consultation lot of two guides, an open fee lot of one
-- and an exported SP/SADT lot; a second operator whose portal address has no scheme.
INSERT INTO vestrel35_clientes.cad_operadoras
  (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_CNPJ, Op_Status, Op_RegANS, Op_Particular, Op_CodOP,
   Op_versaoTiss, OpTempoRetorno, Con_SiteFaturamento, Con_Usuario, Con_Senha, Op_EmailFaturamento)
VALUES
  (1, 87001, '2024-03-01', 'Vale Saúde Operadora de Planos Ltda.', 'Vale Saúde 3.x', '11444777000161', 'A', '418877',
   'N', 'VS-3031', '3.05.00', 0, 'https://portal.valesaude.example/faturamento', 'clinica.vestrel', 'Lote2026',
   'faturamento@valesaude.example'),
  (1, 87002, '2024-03-01', 'Rio Claro Assistência Médica S.A.', 'Rio Claro 3.x', '22333444000181', 'A', '417766',
   'N', 'RC-0042', '3.04.01', 0, 'www.rioclaro.example/tiss', 'vestrel42', NULL, NULL)
ON DUPLICATE KEY UPDATE Op_Fantasia = VALUES(Op_Fantasia), Con_SiteFaturamento = VALUES(Con_SiteFaturamento),
  Con_Usuario = VALUES(Con_Usuario), Con_Senha = VALUES(Con_Senha), Op_EmailFaturamento = VALUES(Op_EmailFaturamento);

INSERT INTO vestrel35_clientes.lotes_cabecalho
  (Lot_Cod, Cli_ID, Op_ID, Lot_Tipo, Lot_Status, Lot_Data, Lot_DataIni, Lot_DataFim, Lot_VersaoXML, Lot_QtdeGuias,
   Lot_ValorTotal, LotProtocolo, LotNotaFiscal)
VALUES
  (87001, 1, 87001, 'C', 'A', '2026-03-10', '2026-03-10', '2026-03-10', '3', 2, 240.00, NULL, NULL),
  (87002, 1, 87001, 'E', 'P', '2026-02-10', '2026-02-10', '2026-02-10', '3', 1, 58.40, 'VS-2026-0210', 'NF 1520'),
  (87003, 1, 87001, 'H', 'A', '2026-03-11', '2026-03-11', '2026-03-11', '3', 1, 175.25, NULL, NULL)
ON DUPLICATE KEY UPDATE Lot_Status = VALUES(Lot_Status), Lot_QtdeGuias = VALUES(Lot_QtdeGuias),
  Lot_ValorTotal = VALUES(Lot_ValorTotal);

-- Appointments as 3.x guides: consultations ("C") and SP/SADT ("E") released for a lot ("L").
INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Con_Origem, Pac_Codigo, Op_ID,
   Con_Tipo, Con_NumGuia, ID_Lote, Con_LiberaLote, Con_TotalGeral, Con_FatFinaliz, Pac_Matricula, Con_Senha,
   Con_Validade_Senha)
VALUES
  -- free consultations and SP/SADT guides
  (1, 87001, '2026-03-02', '08:00', '2026-03-02 08:00:00', 32001, 'R', 'C', 35001, 87001, 'N', '0000087001', NULL, 'L',
   120.00, NULL, '4188770001234', NULL, NULL),
  (1, 87002, '2026-03-02', '08:30', '2026-03-02 08:30:00', 32001, 'R', 'C', 35001, 87001, 'N', '0000087002', NULL, 'L',
   120.00, NULL, '4188770001234', NULL, NULL),
  (1, 87003, '2026-03-03', '09:00', '2026-03-03 09:00:00', 32001, 'G', 'C', 35001, 87001, 'N', '0000087003', 0, 'L',
   95.50, NULL, '4188770001234', NULL, NULL),
  (1, 87004, '2026-03-03', '10:00', '2026-03-03 10:00:00', 32001, 'R', 'E', 35001, 87001, 'N', '0000087004', NULL, 'L',
   64.30, NULL, '4188770001234', '870041', '2026-04-30'),
  (1, 87005, '2026-03-04', '10:30', '2026-03-04 10:30:00', 32001, 'R', 'E', 35001, 87001, 'N', '0000087005', NULL, 'L',
   22.00, NULL, '4188770001234', '870051', '2026-04-30'),
  -- the open consultation lot's two guides
  (1, 87010, '2026-03-01', '08:00', '2026-03-01 08:00:00', 32001, 'R', 'C', 35001, 87001, 'N', '0000087010', 87001, 'L',
   120.00, NULL, '4188770001234', NULL, NULL),
  (1, 87011, '2026-03-01', '08:30', '2026-03-01 08:30:00', 32001, 'R', 'C', 35001, 87001, 'N', '0000087011', 87001, 'L',
   120.00, NULL, '4188770001234', NULL, NULL),
  -- the exported SP/SADT lot's guide, its receipt finished
  (1, 87020, '2026-02-05', '09:00', '2026-02-05 09:00:00', 32001, 'R', 'E', 35001, 87001, 'N', '0000087020', 87002, 'L',
   58.40, 'F', '4188770001234', '870201', '2026-04-30'),
  -- never offered: a return visit, an unreleased and an unnumbered guide
  (1, 87090, '2026-03-05', '08:00', '2026-03-05 08:00:00', 32001, 'R', 'C', 35001, 87001, 'R', '0000087090', NULL, 'L',
   0.00, NULL, '4188770001234', NULL, NULL),
  (1, 87091, '2026-03-05', '08:30', '2026-03-05 08:30:00', 32001, 'R', 'E', 35001, 87001, 'N', '0000087091', NULL, 'N',
   40.00, NULL, '4188770001234', '870911', '2026-04-30'),
  (1, 87092, '2026-03-05', '09:00', '2026-03-05 09:00:00', 32001, 'R', 'C', 35001, 87001, 'N', '   ', NULL, 'L',
   120.00, NULL, '4188770001234', NULL, NULL)
ON DUPLICATE KEY UPDATE ID_Lote = VALUES(ID_Lote), Con_LiberaLote = VALUES(Con_LiberaLote),
  Con_NumGuia = VALUES(Con_NumGuia), Con_FatFinaliz = VALUES(Con_FatFinaliz), Con_Senha = VALUES(Con_Senha),
  Con_Validade_Senha = VALUES(Con_Validade_Senha);

-- The SP/SADT guides' exam, worth the guide.
INSERT INTO vestrel35_clientes.consulta_procedimentos
  (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_Red,
   Pro_Porte, Pro_Seq, Med_ID, Med_Nome, Grau_ID, Con_CodOpCPF, Med_CRMTabTISS, Med_CRMNum, Med_CRMUF, Cbo_Codigo)
VALUES
  (87004, 87004, '40901114', 'Ultrassonografia de abdome total', '22', 1, 1, 64.30, 64.30, NULL, 3, 1, 32001,
   'Dra. Marina Lopes', '00', '52998224725', '06', '654321', 'SP', '225250'),
  (87005, 87005, '40304361', 'Hemograma com contagem de plaquetas', '22', 1, 1, 22.00, 22.00, NULL, 1, 1, 32001,
   'Dra. Marina Lopes', '00', '52998224725', '06', '654321', 'SP', '225250'),
  (87020, 87020, '40901114', 'Ultrassonografia de abdome total', '22', 1, 1, 58.40, 58.40, NULL, 3, 1, 32001,
   'Dra. Marina Lopes', '00', '52998224725', '06', '654321', 'SP', '225250'),
  (87091, 87091, '40304361', 'Hemograma com contagem de plaquetas', '22', 2, 2, 20.00, 40.00, NULL, 1, 1, 32001,
   'Dra. Marina Lopes', '00', '52998224725', '06', '654321', 'SP', '225250')
ON DUPLICATE KEY UPDATE Con_Codigo = VALUES(Con_Codigo);

-- Fee guides released for a lot (one in the open fee lot), and one unnumbered.
INSERT INTO vestrel35_clientes.guia_honorario
  (Hon_Codigo, Cli_ID, Pac_Codigo, Op_ID, Pac_Matricula, Hon_NumGuia, Hon_NumGuiaSol, Hon_ContratadoExecutadoCNPJ,
   Hon_ContratadoExecutado, Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante, Hon_DataInicioFat,
   Hon_DataFinalFat, Med_ID, Grau_ID, Hon_TotalGuia, Hon_DataEmissao, Hon_LiberaLote, Con_Tipo, Hon_Lote)
VALUES
  (87001, 1, 35001, 87001, '4188770001234', '0000087101', '0000087001', '11222333000181', 'Hospital Central',
   '11222333000181', 'Clínica Vestrel', '2026-03-03', '2026-03-03', 32001, '00', 350.00, '2026-03-04', 'L', 'N', NULL),
  (87002, 1, 35001, 87001, '4188770001234', '0000087102', '0000087002', '11222333000181', 'Hospital Central',
   '11222333000181', 'Clínica Vestrel', '2026-03-05', '2026-03-05', 32001, '00', 175.25, '2026-03-06', 'L', 'N', 87003),
  (87092, 1, 35001, 87001, '4188770001234', NULL, '0000087003', '11222333000181', 'Hospital Central',
   '11222333000181', 'Clínica Vestrel', '2026-03-05', '2026-03-05', 32001, '00', 80.00, '2026-03-06', 'L', 'N', NULL)
ON DUPLICATE KEY UPDATE Hon_LiberaLote = VALUES(Hon_LiberaLote), Hon_NumGuia = VALUES(Hon_NumGuia),
  Hon_Lote = VALUES(Hon_Lote);
