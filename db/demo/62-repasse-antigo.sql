-- Older doctors' payouts ("Faturamento" > "Repasse" > "Repasse Antigo"), head office. Dra. Marina
-- Lopes has no lot: appointments paid at the front desk (one in two received instalments, one
-- still to be received), a finished consultation, an SP/SADT appointment of two lines (one with
-- film and UCO), fee lines of his and of Dr. José Araújo, a return visit and a guide whose receipt
-- is not finished. Dr. Felipe Rocha has an open insurance lot holding a consultation, an
-- overdue private lot holding a payment, and a paid lot with its payable.
INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_Origem, Con_FatFinaliz, Pro_Codigo, Pro_Nome, Pro_Valor, Con_repasse, Rep_Lote)
VALUES
  (1, 62101, CURDATE() - INTERVAL 6 DAY, '08:00', TIMESTAMP(CURDATE() - INTERVAL 6 DAY, '08:00'), 32001, 'R', NULL,
   'N', 30003, 'C', NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 62102, CURDATE() - INTERVAL 5 DAY, '08:00', TIMESTAMP(CURDATE() - INTERVAL 5 DAY, '08:00'), 32001, 'R', NULL,
   'N', 30003, 'C', NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 62103, CURDATE() - INTERVAL 4 DAY, '09:00', TIMESTAMP(CURDATE() - INTERVAL 4 DAY, '09:00'), 32001, 'R', NULL,
   'N', 30001, 'C', 'F', '10101012', 'Consulta em consultório', 150, NULL, NULL),
  (1, 62104, CURDATE() - INTERVAL 4 DAY, '10:00', TIMESTAMP(CURDATE() - INTERVAL 4 DAY, '10:00'), 32001, 'R', NULL,
   'N', 30001, 'E', 'F', NULL, NULL, NULL, NULL, NULL),
  (1, 62105, CURDATE() - INTERVAL 3 DAY, '09:00', TIMESTAMP(CURDATE() - INTERVAL 3 DAY, '09:00'), 32001, 'R', NULL,
   'R', 30001, 'C', 'F', '10101012', 'Consulta em consultório', 150, NULL, NULL),
  (1, 62106, CURDATE() - INTERVAL 2 DAY, '09:00', TIMESTAMP(CURDATE() - INTERVAL 2 DAY, '09:00'), 32001, 'R', NULL,
   'N', 30001, 'C', NULL, '10101012', 'Consulta em consultório', 150, NULL, NULL),
  (1, 62110, CURDATE() - INTERVAL 8 DAY, '14:00', TIMESTAMP(CURDATE() - INTERVAL 8 DAY, '14:00'), 32005, 'R', NULL,
   'N', 30002, 'C', 'F', '10101012', 'Consulta em consultório', 120, 'S', 62601),
  (1, 62111, CURDATE() - INTERVAL 20 DAY, '14:00', TIMESTAMP(CURDATE() - INTERVAL 20 DAY, '14:00'), 32005, 'R', NULL,
   'N', 30003, 'C', NULL, NULL, NULL, NULL, NULL, NULL)
ON DUPLICATE KEY UPDATE Con_Status = VALUES(Con_Status), Med_ID = VALUES(Med_ID), Con_Tipo = VALUES(Con_Tipo),
  Con_Origem = VALUES(Con_Origem), Con_FatFinaliz = VALUES(Con_FatFinaliz), Pro_Codigo = VALUES(Pro_Codigo),
  Pro_Valor = VALUES(Pro_Valor), Con_repasse = VALUES(Con_repasse), Rep_Lote = VALUES(Rep_Lote);

INSERT INTO vestrel35_clientes.recebimentos
  (rec_Codigo, Cli_ID, rec_OrigemID, rec_OrigemInfo, rec_DescreveOrigem, rec_Descricao, rec_parcela,
   rec_parcelaTotal, rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, rec_DataDocumento, rec_Status,
   rec_DataAReceber, rec_DataRecebido, rec_ValorRecebido, rec_TipoRecebimento, Con_RepasseParticular,
   Rep_LoteParticular)
VALUES
  (62201, 1, 62101, 'AGD', 'Agenda', 'Consulta particular', 1, 2, 62201, 200, 100, CURDATE() - INTERVAL 6 DAY, 'R',
   CURDATE() - INTERVAL 6 DAY, CURDATE() - INTERVAL 6 DAY, 100, 'E', NULL, NULL),
  (62202, 1, 62101, 'AGD', 'Agenda', 'Consulta particular', 2, 2, 62201, 200, 100, CURDATE() - INTERVAL 6 DAY, 'R',
   CURDATE() - INTERVAL 1 DAY, CURDATE() - INTERVAL 1 DAY, 100, 'E', NULL, NULL),
  (62203, 1, 62102, 'AGD', 'Agenda', 'Consulta particular', 1, 1, 0, 180, 180, CURDATE() - INTERVAL 5 DAY, 'A',
   CURDATE() + INTERVAL 5 DAY, NULL, 0, 'Q', NULL, NULL),
  (62204, 1, 62111, 'AGD', 'Agenda', 'Consulta particular', 1, 1, 0, 250, 250, CURDATE() - INTERVAL 20 DAY, 'R',
   CURDATE() - INTERVAL 20 DAY, CURDATE() - INTERVAL 20 DAY, 250, 'D', 'S', 62602)
ON DUPLICATE KEY UPDATE rec_Status = VALUES(rec_Status), rec_ValorRecebido = VALUES(rec_ValorRecebido),
  Con_RepasseParticular = VALUES(Con_RepasseParticular), Rep_LoteParticular = VALUES(Rep_LoteParticular);

INSERT INTO vestrel35_clientes.consulta_procedimentos
  (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_VrFilme, Pro_VrUCO,
   Grau_ID)
VALUES
  (62301, 62104, '40805026', 'RX - Tórax', 1, 1, 100, 100, 10, 5, '00'),
  (62302, 62104, '40301630', 'Hemograma completo', 1, 1, 30, 30, 0, 0, '00')
ON DUPLICATE KEY UPDATE Pro_ValorTotal = VALUES(Pro_ValorTotal), Pro_VrFilme = VALUES(Pro_VrFilme),
  Pro_VrUCO = VALUES(Pro_VrUCO);

INSERT INTO vestrel35_clientes.guia_honorario
  (Hon_Codigo, Cli_ID, Pac_Codigo, Op_ID, Pac_Matricula, Hon_NumGuiaSol, Hon_ContratadoExecutadoCNPJ,
   Hon_ContratadoExecutado, Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante, Hon_DataInicioFat,
   Hon_DataFinalFat, Hon_TotalGuia, Hon_DataEmissao, Hon_LiberaLote, Con_FatFinaliz)
VALUES
  (62401, 1, 35003, 30001, '0001', '62401', '11222333000181', 'Hospital São Lucas', '11222333000181',
   'Clínica São Lucas', CURDATE() - INTERVAL 10 DAY, CURDATE() - INTERVAL 9 DAY, 550, CURDATE() - INTERVAL 7 DAY, 'L',
   'F')
ON DUPLICATE KEY UPDATE Hon_DataEmissao = VALUES(Hon_DataEmissao), Con_FatFinaliz = VALUES(Con_FatFinaliz);

INSERT INTO vestrel35_clientes.guia_honorario_procedimentos
  (Hon_ProCodigo, Hon_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_ValorUnit, Pro_ValorTotal,
   Pro_VrFilme, Pro_VrUCO, Med_ID, Grau_ID)
VALUES
  (62501, 62401, '31009018', 'Apendicectomia', '22', 1, 300, 300, 0, 0, 32001, '00'),
  (62502, 62401, '31009018', 'Apendicectomia', '22', 1, 250, 250, 0, 0, 1, '01')
ON DUPLICATE KEY UPDATE Pro_ValorTotal = VALUES(Pro_ValorTotal), Med_ID = VALUES(Med_ID);

INSERT INTO vestrel35_clientes.repasse_lote
  (Rep_Codigo, Rep_DataLote, Rep_Status, Med_ID, Cli_ID, Rep_QtdeProcedimentos, RepVrTotal, RepDesconto, RepVrLiquido,
   RepDataPagamento, `RepForma de Pagamento`, RepObservacao, Rep_Origem, Rep_DataPago)
VALUES
  (62601, CURDATE() - INTERVAL 2 DAY, 'A', 32005, 1, 1, 120, 0, 0, CURDATE() + INTERVAL 15 DAY, NULL, NULL, 'C', NULL),
  (62602, CURDATE() - INTERVAL 15 DAY, 'A', 32005, 1, 1, 250, 0, 0, CURDATE() - INTERVAL 1 DAY, NULL, NULL, 'P', NULL),
  (62603, CURDATE() - INTERVAL 40 DAY, 'P', 32005, 1, 1, 90, 0, 90, CURDATE() - INTERVAL 30 DAY, 'Transferência',
   'Pago por transferência', 'C', CURDATE() - INTERVAL 30 DAY)
ON DUPLICATE KEY UPDATE Rep_Status = VALUES(Rep_Status), RepVrTotal = VALUES(RepVrTotal),
  Rep_QtdeProcedimentos = VALUES(Rep_QtdeProcedimentos), RepDataPagamento = VALUES(RepDataPagamento);

INSERT INTO vestrel35_clientes.repasse_medico
  (Rep_Codigo, Rep_Lote, Con_Codigo, Con_Tipo, Con_Data, Con_Hora, Med_ID, MedNome, Pac_Codigo, Pac_Nome, Op_Fantasia,
   Pro_Codigo, Pro_Nome, Rep_TipoEquipe, Pro_VrUnit, Pro_Qtde, Pro_VrTotal, Pro_ID)
VALUES
  (62801, 62601, 62110, 'C', CURDATE() - INTERVAL 8 DAY, '14:00', 32005, 'Dr. Felipe Rocha', 35001,
   'Maria Aparecida dos Santos', 'Bem Estar Saúde', '10101012', 'Consulta em consultório', 'Consulta', 120, 1, 120,
   NULL),
  (62802, 62602, 62204, 'P', CURDATE() - INTERVAL 20 DAY, '14:00', 32005, 'Dr. Felipe Rocha', 35002,
   'João Pedro Oliveira', 'Particular', NULL, NULL, 'Particular', 250, 1, 250, NULL),
  (62803, 62603, -1, 'B', CURDATE() - INTERVAL 40 DAY, '00:00', 32005, 'Dr. Felipe Rocha', -1, 'Plantão extra', '.',
   NULL, NULL, 'Recebimento', 90, 1, 90, NULL)
ON DUPLICATE KEY UPDATE Rep_Lote = VALUES(Rep_Lote), Pro_VrTotal = VALUES(Pro_VrTotal);

INSERT INTO vestrel35_clientes.pagamentos
  (pag_Codigo, Cli_ID, pag_OrigemID, pag_OrigemInfo, pag_DescreveOrigem, pag_Descricao, pag_parcela, pag_parcelaTotal,
   pag_parcelaID, pag_ValorTotal, pag_ValorParcela, pag_DataDocumento, pag_Status, pag_DataVencimento,
   pag_DataPagamento, pag_ValorPago, pag_Fornecedor)
VALUES
  (62701, 1, 62603, 'PGR', 'Repasse Médico', 'Repasse do lote 62603', 1, 1, 0, 90, 90, CURDATE() - INTERVAL 30 DAY,
   'P', CURDATE() - INTERVAL 30 DAY, CURDATE() - INTERVAL 30 DAY, 90, 'Dr. Felipe Rocha')
ON DUPLICATE KEY UPDATE pag_Status = VALUES(pag_Status), pag_OrigemInfo = VALUES(pag_OrigemInfo);
