-- The billing reports of the head office (keys 64000-64999), dated in the month the rows are
-- loaded: an operator with an older consultation lot, an older fee lot, a 4.00 lot with received
-- and denied values and a removed one ("R"); Dra. Marina Lopes' first day of the month with an
-- exam of 3.x lines, a consultation and a 4.00 guide; appointments requested by the cooperative
-- "Coopermed Paulista".
SET @dia64 = DATE_FORMAT(CURDATE(), '%Y-%m-01');

INSERT INTO vestrel35_clientes.cad_operadoras
  (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_CNPJ, Op_Status, Op_RegANS, Op_Particular, Op_CodOP,
   Op_versaoTiss, OpTempoRetorno)
VALUES
  (1, 64001, '2024-05-01', 'Horizonte Azul Saúde S.A.', 'Horizonte Azul', '64555666000164', 'A', '416464', 'N',
   'HA-6401', '4.01.00', 0)
ON DUPLICATE KEY UPDATE Op_Fantasia = VALUES(Op_Fantasia);

INSERT INTO vestrel35_clientes.lotes_cabecalho
  (Lot_Cod, Cli_ID, Op_ID, Lot_Tipo, Lot_Status, Lot_Data, Lot_DataIni, Lot_DataFim, Lot_VersaoXML, Lot_QtdeGuias,
   Lot_ValorTotal, LotProtocolo, LotNotaFiscal)
VALUES
  (64001, 1, 64001, 'C', 'A', @dia64, @dia64, @dia64, '3', 2, 300.00, 'HA-PROT-01', NULL),
  (64002, 1, 64001, 'H', 'A', @dia64, @dia64, @dia64, '3', 1, 420.00, NULL, NULL)
ON DUPLICATE KEY UPDATE Lot_QtdeGuias = VALUES(Lot_QtdeGuias), Lot_ValorTotal = VALUES(Lot_ValorTotal);

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Con_Origem, Pac_Codigo, Op_ID,
   Con_Tipo, Con_PriVez, Con_NumGuia, ID_Lote, Con_LiberaLote, Con_TotalGeral, Rec_ValorFinal, Con_TotalGeral_Glosa,
   Pac_Matricula, Pro_TabelaTISS, Pro_Codigo, Pro_Nome, Pro_Valor, Con_ContratSolOpCNPJ, Con_ContratadoSol,
   Con_Senha)
VALUES
  -- the consultation lot's two guides, one partly denied
  (1, 64001, @dia64, '07:00', TIMESTAMP(@dia64, '07:00'), 32001, 'R', 'C', 35001, 64001, 'N', 'S', '0000064001',
   64001, 'L', 150.00, 120.00, 30.00, 'HA0006401', '22', '10101012', 'Consulta em consultório', 150.00, NULL,
   'Clínica São Lucas', 'S64001'),
  (1, 64002, @dia64, '07:15', TIMESTAMP(@dia64, '07:15'), 32001, 'R', 'C', 35002, 64001, 'N', 'N', '0000064002',
   64001, 'L', 150.00, 150.00, 0.00, 'HA0006402', '22', '10101012', 'Consulta em consultório', 150.00, NULL,
   'Clínica São Lucas', 'S64002'),
  -- the doctor's day: an exam with its 3.x lines and a consultation with a 4.00 guide
  (1, 64003, @dia64, '08:00', TIMESTAMP(@dia64, '08:00'), 32001, 'R', 'E', 35001, 64001, 'N', 'N', '0000064003',
   NULL, 'L', 150.50, NULL, NULL, 'HA0006401', NULL, NULL, NULL, NULL, '11223344000186', 'Coopermed Paulista', NULL),
  (1, 64004, @dia64, '08:30', TIMESTAMP(@dia64, '08:30'), 32001, 'R', 'C', 35002, 64001, 'R', 'S', '0000064004',
   NULL, 'L', 180.00, NULL, NULL, 'HA0006402', '22', '10101012', 'Consulta em consultório', 180.00, '11223344000186',
   'Coopermed Paulista', NULL),
  -- an older appointment requested by the cooperative (the cooperative report's sample)
  (1, 64005, '2023-02-14', '09:00', '2023-02-14 09:00:00', 32001, 'R', 'C', 35001, 64001, 'N', 'N', '0000064005',
   NULL, NULL, 120.00, NULL, NULL, 'HA0006401', '22', '10101012', 'Consulta em consultório', 120.00, '11223344000186',
   'Coopermed Paulista', NULL)
ON DUPLICATE KEY UPDATE Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), ID_Lote = VALUES(ID_Lote);

INSERT INTO vestrel35_clientes.consulta_procedimentos
  (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_VrFilme, Pro_VrUCO)
VALUES
  (64001, 64003, '40304361', 'Hemograma completo', 1, 1, 100.00, 100.00, 0, 0),
  (64002, 64003, '40301630', 'Glicose', 1, 1, 50.50, 50.50, 0, 0)
ON DUPLICATE KEY UPDATE Pro_ValorTotal = VALUES(Pro_ValorTotal);

INSERT INTO vestrel35_clientes.guia_honorario
  (Hon_Codigo, Cli_ID, Pac_Codigo, Op_ID, Pac_Matricula, Hon_NumGuia, Hon_NumGuiaSol, Hon_ContratadoExecutadoCNPJ,
   Hon_ContratadoExecutado, Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante, Hon_DataInicioFat,
   Hon_DataFinalFat, Med_ID, Grau_ID, Hon_TotalGuia, Hon_DataEmissao, Hon_LiberaLote, Con_Tipo, Hon_Lote,
   Rec_ValorFinal, Rec_ValorGlosa)
VALUES
  (64001, 1, 35001, 64001, 'HA0006401', '0000064101', '0000064001', '11222333000181', 'Hospital Central',
   '11222333000181', 'Clínica São Lucas', @dia64, @dia64, 32001, '00', 420.00, @dia64, 'L', 'N', 64002, 400.00, 20.00)
ON DUPLICATE KEY UPDATE Hon_Lote = VALUES(Hon_Lote), Hon_DataEmissao = VALUES(Hon_DataEmissao);

INSERT INTO vestrel35_guias.lotenovopadrao
  (IdLote, Cli_ID, OpCodigo, TipoGuia, DataGerado, LoteSituacao, VersaoTISS, LotLog)
VALUES
  (64001, 1, 64001, 'C', TIMESTAMP(@dia64, '10:00'), 'E', 9, ''),
  (64002, 1, 64001, 'C', TIMESTAMP(@dia64, '11:00'), 'R', 9, '')
ON DUPLICATE KEY UPDATE DataGerado = VALUES(DataGerado), LoteSituacao = VALUES(LoteSituacao);

-- the consultation's 4.00 guide in the delivered lot, with what was received and denied; a guide
-- of the removed lot, made without appointment
INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuTipoCobranca, VersaoTISS,
   PacCodigo, OpNumero, NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, CodigoLote,
   VrTotalGerarl, GuRecTotRecebido, GuTotalGlosa, NumGuiaPrestador)
VALUES
  (64001, 1, TIMESTAMP(@dia64, '08:30'), 64004, 'O', 'C', '', 'A', 'V', 'C', 9, 35002, 64001, 'João Pedro Oliveira',
   'N', 'HA-6401', 'Clínica São Lucas', 64001, 250.00, 200.00, 50.00, '0000064001'),
  (64002, 1, TIMESTAMP(@dia64, '09:00'), -1, 'O', 'C', '', 'A', 'V', 'C', 9, 35001, 64001, 'Maria Aparecida dos Santos',
   'N', 'HA-6401', 'Clínica São Lucas', 64002, 90.00, NULL, NULL, '0000064002')
ON DUPLICATE KEY UPDATE GuData = VALUES(GuData), CodigoLote = VALUES(CodigoLote);

INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, CodigoProcedimento, Descricao, Qtde, VrUnit, VrFilme, VrUCO, VrTotal)
VALUES
  (64001, 64001, 'P', '10101012', 'Consulta em consultório (4.00)', 1, 250.00, 0, 0, 250.00)
ON DUPLICATE KEY UPDATE VrTotal = VALUES(VrTotal);
