-- The guide search's month (keys 73500-73599 of the block): this month's 3.x guides of the demo
-- 3.x operator (Vale Saúde 3.x) of the head office, each kind unreleased, released and in a lot
-- of its own, a consultation requested by a cooperative, an appeal copy of each kind, and two
-- lines on each fee guide in a lot that has none.
INSERT INTO vestrel35_clientes.lotes_cabecalho
  (Lot_Cod, Cli_ID, Op_ID, Lot_Tipo, Lot_Status, Lot_Data, Lot_DataIni, Lot_DataFim, Lot_VersaoXML, Lot_QtdeGuias,
   Lot_ValorTotal, LotProtocolo, LotNotaFiscal)
VALUES
  (73501, 1, 87001, 'C', 'A', DATE_FORMAT(CURDATE(), '%Y-%m-01'), DATE_FORMAT(CURDATE(), '%Y-%m-01'),
   DATE_FORMAT(CURDATE(), '%Y-%m-01'), '3', 1, 120.00, NULL, NULL),
  (73502, 1, 87001, 'E', 'A', DATE_FORMAT(CURDATE(), '%Y-%m-01'), DATE_FORMAT(CURDATE(), '%Y-%m-01'),
   DATE_FORMAT(CURDATE(), '%Y-%m-01'), '3', 1, 64.30, NULL, NULL),
  (73503, 1, 87001, 'H', 'A', DATE_FORMAT(CURDATE(), '%Y-%m-01'), DATE_FORMAT(CURDATE(), '%Y-%m-01'),
   DATE_FORMAT(CURDATE(), '%Y-%m-01'), '3', 1, 250.00, NULL, NULL)
ON DUPLICATE KEY UPDATE Lot_Status = VALUES(Lot_Status), Lot_QtdeGuias = VALUES(Lot_QtdeGuias),
  Lot_ValorTotal = VALUES(Lot_ValorTotal);

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Con_Origem, Pac_Codigo, Op_ID,
   Con_Tipo, Con_NumGuia, ID_Lote, Con_LiberaLote, Con_TotalGeral, Con_ContratSolOpCNPJ, Pac_Matricula,
   Con_CodigoReferenciaRecurso, Con_Senha, Con_Validade_Senha)
VALUES
  (1, 73501, DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:00', TIMESTAMP(DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:00'),
   32001, 'R', 'C', 35001, 87001, 'N', '0000073501', NULL, 'N', 120.00,
   '11222333000181', '4188770001234', NULL, NULL, NULL),
  (1, 73502, DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:10', TIMESTAMP(DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:10'),
   32001, 'R', 'C', 35001, 87001, 'N', '0000073502', NULL, 'L', 120.00,
   '11222333000181', '4188770001234', NULL, NULL, NULL),
  (1, 73503, DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:20', TIMESTAMP(DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:20'),
   32001, 'R', 'C', 35001, 87001, 'N', '0000073503', 73501, 'L', 120.00,
   '11222333000181', '4188770001234', NULL, NULL, NULL),
  (1, 73504, DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:30', TIMESTAMP(DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:30'),
   32001, 'R', 'E', 35001, 87001, 'N', '0000073504', NULL, 'N', 64.30,
   '11222333000181', '4188770001234', NULL, '735041', LAST_DAY(CURDATE() + INTERVAL 1 MONTH)),
  (1, 73505, DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:40', TIMESTAMP(DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:40'),
   32001, 'R', 'E', 35001, 87001, 'N', '0000073505', NULL, 'L', 64.30,
   '11222333000181', '4188770001234', NULL, '735051', LAST_DAY(CURDATE() + INTERVAL 1 MONTH)),
  (1, 73506, DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:50', TIMESTAMP(DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:50'),
   32001, 'R', 'E', 35001, 87001, 'N', '0000073506', 73502, 'L', 64.30,
   '11222333000181', '4188770001234', NULL, '735061', LAST_DAY(CURDATE() + INTERVAL 1 MONTH)),
  -- requested by the cooperative Coopermed Paulista
  (1, 73507, DATE_FORMAT(CURDATE(), '%Y-%m-01'), '06:00', TIMESTAMP(DATE_FORMAT(CURDATE(), '%Y-%m-01'), '06:00'),
   32001, 'R', 'C', 35001, 87001, 'N', '0000073507', NULL, 'L', 95.00,
   '11223344000186', '4188770001234', NULL, NULL, NULL),
  -- appeal copies of the consultation and of the SP/SADT guide in their lots
  (1, 73508, DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:20', TIMESTAMP(DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:20'),
   32001, 'G', 'C', 35001, 87001, 'N', '0000073503', NULL, 'N', 120.00,
   '11222333000181', '4188770001234', 73503, NULL, NULL),
  (1, 73509, DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:50', TIMESTAMP(DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:50'),
   32001, 'G', 'E', 35001, 87001, 'N', '0000073506', NULL, 'N', 64.30,
   '11222333000181', '4188770001234', 73506, '735091', LAST_DAY(CURDATE() + INTERVAL 1 MONTH))
ON DUPLICATE KEY UPDATE ID_Lote = VALUES(ID_Lote), Con_LiberaLote = VALUES(Con_LiberaLote),
  Con_Status = VALUES(Con_Status), Con_TotalGeral = VALUES(Con_TotalGeral),
  Con_CodigoReferenciaRecurso = VALUES(Con_CodigoReferenciaRecurso), Con_Senha = VALUES(Con_Senha),
  Con_Validade_Senha = VALUES(Con_Validade_Senha);

INSERT INTO vestrel35_clientes.guia_honorario
  (Hon_Codigo, Cli_ID, Pac_Codigo, Op_ID, Pac_Matricula, Hon_NumGuia, Hon_NumGuiaSol, Hon_ContratadoExecutadoCNPJ,
   Hon_ContratadoExecutado, Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante, Hon_DataInicioFat,
   Hon_DataFinalFat, Med_ID, Grau_ID, Hon_TotalGuia, Hon_DataEmissao, Hon_LiberaLote, Con_Tipo, Hon_Lote,
   Con_CodigoReferenciaRecurso)
VALUES
  (73501, 1, 35001, 87001, '4188770001234', '0000073501', '0000073401', '11222333000181', 'Hospital Central',
   'VS-3031', 'Clínica São Lucas', DATE_FORMAT(CURDATE(), '%Y-%m-01'), DATE_FORMAT(CURDATE(), '%Y-%m-01'), 32001, '00',
   0.00, DATE_FORMAT(CURDATE(), '%Y-%m-01'), 'N', 'N', NULL, NULL),
  (73502, 1, 35001, 87001, '4188770001234', '0000073502', '0000073402', '11222333000181', 'Hospital Central',
   'VS-3031', 'Clínica São Lucas', DATE_FORMAT(CURDATE(), '%Y-%m-01'), DATE_FORMAT(CURDATE(), '%Y-%m-01'), 32001, '00',
   180.00, DATE_FORMAT(CURDATE(), '%Y-%m-01'), 'L', 'N', NULL, NULL),
  (73503, 1, 35001, 87001, '4188770001234', '0000073503', '0000073403', '11222333000181', 'Hospital Central',
   'VS-3031', 'Clínica São Lucas', DATE_FORMAT(CURDATE(), '%Y-%m-01'), DATE_FORMAT(CURDATE(), '%Y-%m-01'), 32001, '00',
   250.00, DATE_FORMAT(CURDATE(), '%Y-%m-01'), 'L', 'N', 73503, NULL),
  -- the appeal copy of the guide in the lot
  (73504, 1, 35001, 87001, '4188770001234', '0000073503', '0000073403', '11222333000181', 'Hospital Central',
   'VS-3031', 'Clínica São Lucas', DATE_FORMAT(CURDATE(), '%Y-%m-01'), DATE_FORMAT(CURDATE(), '%Y-%m-01'), 32001, '00',
   250.00, DATE_FORMAT(CURDATE(), '%Y-%m-01'), 'N', 'G', NULL, 73503)
ON DUPLICATE KEY UPDATE Hon_LiberaLote = VALUES(Hon_LiberaLote), Hon_Lote = VALUES(Hon_Lote),
  Con_Tipo = VALUES(Con_Tipo), Hon_TotalGuia = VALUES(Hon_TotalGuia),
  Con_CodigoReferenciaRecurso = VALUES(Con_CodigoReferenciaRecurso);

-- Two lines on each fee guide in a lot (the demo fee lot's and this file's) that has none.
INSERT INTO vestrel35_clientes.guia_honorario_procedimentos
  (Hon_ProCodigo, Hon_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_ValorUnit, Pro_ValorTotal, Pro_Red,
   Pro_Porte, Pro_Via, Hon_Seq, Med_ID, Grau_ID, Hon_CodOpCPF)
SELECT L.chave, H.Hon_Codigo, L.codigo, L.nome, '22', 1, L.valor, L.valor, 1, 3, 1, L.seq, 32001, '00', '11111111111'
FROM (SELECT 73501 AS chave, 87002 AS guia, 1 AS seq, '31009336' AS codigo,
             'Colecistectomia com colangiografia' AS nome, 100.00 AS valor
      UNION ALL SELECT 73502, 87002, 2, '31009298', 'Colecistectomia sem colangiografia', 75.25
      UNION ALL SELECT 73503, 73503, 1, '31009336', 'Colecistectomia com colangiografia', 150.00
      UNION ALL SELECT 73504, 73503, 2, '31009298', 'Colecistectomia sem colangiografia', 100.00) L
JOIN vestrel35_clientes.guia_honorario H ON H.Hon_Codigo = L.guia AND H.Hon_Lote > 0
WHERE NOT EXISTS (SELECT 1 FROM vestrel35_clientes.guia_honorario_procedimentos P WHERE P.Hon_Codigo = L.guia)
ON DUPLICATE KEY UPDATE Hon_ProCodigo = Hon_ProCodigo;

-- The SP/SADT guides' exam, worth the guide.
INSERT INTO vestrel35_clientes.consulta_procedimentos
  (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_Red,
   Pro_Porte, Pro_Seq, Med_ID, Med_Nome, Grau_ID, Con_CodOpCPF, Med_CRMTabTISS, Med_CRMNum, Med_CRMUF, Cbo_Codigo)
VALUES
  (73504, 73504, '40901114', 'Ultrassonografia de abdome total', '22', 1, 1, 64.30, 64.30, NULL, 3, 1, 32001,
   'Dra. Marina Lopes', '00', '52998224725', '06', '654321', 'SP', '225250'),
  (73505, 73505, '40901114', 'Ultrassonografia de abdome total', '22', 1, 1, 64.30, 64.30, NULL, 3, 1, 32001,
   'Dra. Marina Lopes', '00', '52998224725', '06', '654321', 'SP', '225250'),
  (73506, 73506, '40901114', 'Ultrassonografia de abdome total', '22', 1, 1, 64.30, 64.30, NULL, 3, 1, 32001,
   'Dra. Marina Lopes', '00', '52998224725', '06', '654321', 'SP', '225250'),
  (73509, 73509, '40901114', 'Ultrassonografia de abdome total', '22', 1, 1, 64.30, 64.30, NULL, 3, 1, 32001,
   'Dra. Marina Lopes', '00', '52998224725', '06', '654321', 'SP', '225250')
ON DUPLICATE KEY UPDATE Con_Codigo = VALUES(Con_Codigo);
