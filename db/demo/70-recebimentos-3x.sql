-- Receipts of billed 3.x lots of the head office (keys 70500-70999; 70000-70499 belong to the
-- finance file of the same number), all of the demo operator "Rio Claro 3.x": an SP/SADT lot of two
-- guides (lines of two professionals, one paid out; other expenses "01", "05" and "07"), a
-- consultation lot and a fee lot of two guides each, none received; and an SP/SADT lot received
-- as a whole, with its "LOT" receivable.
INSERT INTO vestrel35_clientes.lotes_cabecalho
  (Lot_Cod, Cli_ID, Op_ID, Lot_Tipo, Lot_Status, Lot_Data, Lot_DataIni, Lot_DataFim, Lot_VersaoXML, Lot_QtdeGuias,
   Lot_ValorTotal, Con_FatFinaliz)
VALUES
  (70501, 1, 87002, 'E', 'P', '2024-05-10', '2024-05-02', '2024-05-03', '3.04.01', 2, 460.00, NULL),
  (70502, 1, 87002, 'C', 'P', '2024-05-10', '2024-05-02', '2024-05-03', '3.04.01', 2, 240.00, NULL),
  (70503, 1, 87002, 'H', 'P', '2024-05-10', '2024-05-02', '2024-05-03', '3.04.01', 2, 300.00, NULL),
  (70504, 1, 87002, 'E', 'P', '2024-04-10', '2024-04-02', '2024-04-02', '3.04.01', 1, 90.00, 'F')
ON DUPLICATE KEY UPDATE Lot_Tipo = VALUES(Lot_Tipo), Lot_ValorTotal = VALUES(Lot_ValorTotal),
  Con_FatFinaliz = VALUES(Con_FatFinaliz);

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Med_IDSolicitante, Con_Status, Con_Origem,
   Pac_Codigo, Op_ID, Con_Tipo, Con_NumGuia, ID_Lote, Con_LiberaLote, Pro_Codigo, Pro_Nome, Pro_Valor,
   Con_TotalProced, Con_TotalTaxasAlu, Con_TotalDiaria, Con_TotalGases, Con_TotalGeral, Rec_ValorGlosa,
   Rec_ValorFinal, Con_TotalGeral_Recebido, Con_FatFinaliz, Con_FinalizOrigem, Pac_Matricula)
VALUES
  -- the SP/SADT lot: 150,00 of lines, 50,00 of fees, 30,00 of gases and 20,00 of daily rates; 210,00 of lines
  (1, 70511, '2024-05-02', '08:00', '2024-05-02 08:00:00', 32001, 32002, 'R', 'E', 35001, 87002, 'N', '0000070511',
   70501, 'L', NULL, NULL, NULL, 150.00, 50.00, 20.00, 30.00, 250.00, NULL, NULL, NULL, NULL, NULL, 'RC0070511'),
  (1, 70512, '2024-05-03', '08:30', '2024-05-03 08:30:00', 32001, 32002, 'R', 'E', 35002, 87002, 'N', '0000070512',
   70501, 'L', NULL, NULL, NULL, 210.00, 0, 0, 0, 210.00, NULL, NULL, NULL, NULL, NULL, 'RC0070512'),
  -- the consultation lot
  (1, 70513, '2024-05-02', '09:00', '2024-05-02 09:00:00', 32001, NULL, 'R', 'C', 35003, 87002, 'N', '0000070513',
   70502, 'L', '10101012', 'Consulta em consultório', 120.00, NULL, NULL, NULL, NULL, 120.00, NULL, NULL, NULL, NULL,
   NULL, 'RC0070513'),
  (1, 70514, '2024-05-03', '09:30', '2024-05-03 09:30:00', 32002, NULL, 'R', 'C', 35004, 87002, 'N', '0000070514',
   70502, 'L', '10101012', 'Consulta em consultório', 120.00, NULL, NULL, NULL, NULL, 120.00, NULL, NULL, NULL, NULL,
   NULL, 'RC0070514'),
  -- the SP/SADT lot received as a whole
  (1, 70515, '2024-04-02', '10:00', '2024-04-02 10:00:00', 32001, 32002, 'R', 'E', 35001, 87002, 'N', '0000070515',
   70504, 'L', NULL, NULL, NULL, 90.00, 0, 0, 0, 90.00, NULL, 90.00, 90.00, 'F', 'L', 'RC0070515')
ON DUPLICATE KEY UPDATE ID_Lote = VALUES(ID_Lote), Con_TotalGeral = VALUES(Con_TotalGeral),
  Rec_ValorGlosa = VALUES(Rec_ValorGlosa), Rec_ValorFinal = VALUES(Rec_ValorFinal),
  Con_TotalGeral_Recebido = VALUES(Con_TotalGeral_Recebido), Con_FatFinaliz = VALUES(Con_FatFinaliz),
  Con_FinalizOrigem = VALUES(Con_FinalizOrigem);

INSERT INTO vestrel35_clientes.consulta_procedimentos
  (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_Red,
   Pro_Porte, Pro_Seq, Med_ID, Med_Nome, Grau_ID, Con_repasse, Rep_Lote, Rec_ValorFinal)
VALUES
  (70521, 70511, '40301010', 'Hemograma completo', '22', 1, 1, 100.00, 100.00, 1, 2, 1, 32001, 'Dra. Marina Lopes',
   '00', NULL, NULL, NULL),
  (70522, 70511, '40302040', 'Glicemia de jejum', '22', 1, 1, 50.00, 50.00, 1, 1, 2, 32002,
   'Dr. Paulo Henrique Souza', '00', 'S', 70590, NULL),
  (70523, 70512, '40901114', 'Ultrassonografia de abdome total', '22', 1, 1, 210.00, 210.00, 1, 3, 1, 32001,
   'Dra. Marina Lopes', '00', NULL, NULL, NULL),
  (70524, 70515, '40301010', 'Hemograma completo', '22', 1, 1, 90.00, 90.00, 1, 1, 1, 32001, 'Dra. Marina Lopes',
   '00', NULL, NULL, 90.00)
ON DUPLICATE KEY UPDATE Pro_ValorTotal = VALUES(Pro_ValorTotal), Con_repasse = VALUES(Con_repasse),
  Rep_Lote = VALUES(Rep_Lote), Rec_ValorFinal = VALUES(Rec_ValorFinal);

INSERT INTO vestrel35_clientes.consulta_outrasdespesas
  (Out_ID, Cli_ID, Con_Codigo, Out_sequencialItem, Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo,
   Out_descricaoProcedimento, Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario,
   Out_valorTotal)
VALUES
  (70531, 1, 70511, 1, '01', '2024-05-02', '00', '70001', 'Oxigênio', 1, '036', 1, 30.00, 30.00),
  (70532, 1, 70511, 2, '05', '2024-05-02', '00', '70002', 'Diária de observação', 1, '036', 1, 20.00, 20.00),
  (70533, 1, 70511, 3, '07', '2024-05-02', '00', '70003', 'Taxa de sala', 1, '036', 1, 50.00, 50.00)
ON DUPLICATE KEY UPDATE Out_valorTotal = VALUES(Out_valorTotal);

INSERT INTO vestrel35_clientes.guia_honorario
  (Hon_Codigo, Cli_ID, Hon_Lote, Pac_Codigo, Op_ID, Pac_Matricula, Hon_NumGuia, Hon_NumGuiaSol,
   Hon_ContratadoExecutadoCNPJ, Hon_ContratadoExecutado, Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante,
   Hon_DataInicioFat, Hon_DataFinalFat, Med_ID, Hon_TotalGuia, Hon_DataEmissao, Hon_LiberaLote)
VALUES
  (70541, 1, 70503, 35001, 87002, 'RC0070541', '0000070541', '70541', '12345678000199', 'Clínica Vestrel',
   '12345678000199', 'Clínica Vestrel', '2024-05-02', '2024-05-02', 32001, 180.00, '2024-05-02', 'L'),
  (70542, 1, 70503, 35002, 87002, 'RC0070542', '0000070542', '70542', '12345678000199', 'Clínica Vestrel',
   '12345678000199', 'Clínica Vestrel', '2024-05-03', '2024-05-03', 32002, 120.00, '2024-05-03', 'L')
ON DUPLICATE KEY UPDATE Hon_Lote = VALUES(Hon_Lote), Hon_TotalGuia = VALUES(Hon_TotalGuia);

INSERT INTO vestrel35_clientes.guia_honorario_procedimentos
  (Hon_ProCodigo, Hon_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_ValorUnit, Pro_ValorTotal, Pro_Porte)
VALUES
  (70551, 70541, '31009336', 'Apendicectomia', '22', 1, 180.00, 180.00, 3),
  (70552, 70542, '30602017', 'Biópsia de pele', '22', 1, 120.00, 120.00, 1)
ON DUPLICATE KEY UPDATE Pro_ValorTotal = VALUES(Pro_ValorTotal);

INSERT INTO vestrel35_clientes.recebimentos
  (rec_Codigo, Cli_ID, rec_OrigemID, rec_OrigemInfo, rec_DescreveOrigem, rec_Descricao, rec_parcela, rec_parcelaTotal,
   rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, rec_DataDocumento, rec_Status, rec_DataAReceber, rec_DataRecebido,
   rec_Observacao, rec_ValorRecebido, rec_TipoRecebimento, rec_ObservacaoOutroMeio)
VALUES
  (70561, 1, 70504, 'LOT', 'Lote', 'Lote nº: 70504 de 10/04/2024', 1, 1, 0, 90.00, 90.00, '2024-04-10', 'R',
   '2024-05-20', '2024-05-20', '', 90.00, 'O', 'Por confirmação')
ON DUPLICATE KEY UPDATE rec_ValorTotal = VALUES(rec_ValorTotal), rec_ValorRecebido = VALUES(rec_ValorRecebido);
