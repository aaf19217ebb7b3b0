-- Older doctors' payouts, paying and printing (keys 93000 to 93999), head office. Dr. José Araújo
-- has an open insurance lot holding a consultation, an SP/SADT line, a fee line of a paediatrician
-- in the delivery room and a tax, their payout marks set; and a paid private lot holding a
-- payment received at the front desk, with its paid "Repasse" payable. The appointments carry no
-- registered patient.
INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_Origem, Con_FatFinaliz, Pro_Codigo, Pro_Nome, Pro_Valor, Con_repasse, Rep_Lote)
VALUES
  (1, 93101, CURDATE() - INTERVAL 9 DAY, '10:00', TIMESTAMP(CURDATE() - INTERVAL 9 DAY, '10:00'), 1, 'R', NULL, 'N',
   30001, 'C', 'F', '10101012', 'Consulta em consultório', 150, 'S', 93601),
  (1, 93102, CURDATE() - INTERVAL 9 DAY, '11:00', TIMESTAMP(CURDATE() - INTERVAL 9 DAY, '11:00'), 1, 'R', NULL, 'N',
   30001, 'E', 'F', NULL, NULL, NULL, NULL, NULL),
  (1, 93104, CURDATE() - INTERVAL 25 DAY, '15:00', TIMESTAMP(CURDATE() - INTERVAL 25 DAY, '15:00'), 1, 'R', NULL,
   'N', 30003, 'C', NULL, NULL, NULL, NULL, NULL, NULL)
ON DUPLICATE KEY UPDATE Con_Status = VALUES(Con_Status), Med_ID = VALUES(Med_ID), Con_Origem = VALUES(Con_Origem),
  Con_FatFinaliz = VALUES(Con_FatFinaliz), Pro_Valor = VALUES(Pro_Valor), Con_repasse = VALUES(Con_repasse),
  Rep_Lote = VALUES(Rep_Lote);

INSERT INTO vestrel35_clientes.consulta_procedimentos
  (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_VrFilme, Pro_VrUCO,
   Grau_ID, Con_repasse, Rep_Lote)
VALUES
  (93301, 93102, '40805026', 'RX - Tórax', 1, 1, 100, 100, 10, 0, '00', 'S', 93601)
ON DUPLICATE KEY UPDATE Pro_ValorTotal = VALUES(Pro_ValorTotal), Con_repasse = VALUES(Con_repasse),
  Rep_Lote = VALUES(Rep_Lote);

INSERT INTO vestrel35_clientes.guia_honorario
  (Hon_Codigo, Cli_ID, Pac_Codigo, Op_ID, Pac_Matricula, Hon_NumGuiaSol, Hon_ContratadoExecutadoCNPJ,
   Hon_ContratadoExecutado, Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante, Hon_DataInicioFat,
   Hon_DataFinalFat, Hon_TotalGuia, Hon_DataEmissao, Hon_LiberaLote, Con_FatFinaliz)
VALUES
  (93401, 1, 35001, 30001, '0001', '93401', '11222333000181', 'Hospital São Lucas', '11222333000181',
   'Clínica São Lucas', CURDATE() - INTERVAL 12 DAY, CURDATE() - INTERVAL 11 DAY, 400, CURDATE() - INTERVAL 10 DAY,
   'L', 'F')
ON DUPLICATE KEY UPDATE Hon_DataEmissao = VALUES(Hon_DataEmissao), Con_FatFinaliz = VALUES(Con_FatFinaliz);

INSERT INTO vestrel35_clientes.guia_honorario_procedimentos
  (Hon_ProCodigo, Hon_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_ValorUnit, Pro_ValorTotal,
   Pro_VrFilme, Pro_VrUCO, Med_ID, Grau_ID, Con_Repasse, Rep_Lote)
VALUES
  (93501, 93401, '31309097', 'Assistência ao recém-nascido', '22', 1, 400, 400, 0, 0, 1, '10', 'S', 93601)
ON DUPLICATE KEY UPDATE Pro_ValorTotal = VALUES(Pro_ValorTotal), Con_Repasse = VALUES(Con_Repasse),
  Rep_Lote = VALUES(Rep_Lote);

INSERT INTO vestrel35_clientes.recebimentos
  (rec_Codigo, Cli_ID, rec_OrigemID, rec_OrigemInfo, rec_DescreveOrigem, rec_Descricao, rec_parcela,
   rec_parcelaTotal, rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, rec_DataDocumento, rec_Status,
   rec_DataAReceber, rec_DataRecebido, rec_ValorRecebido, rec_TipoRecebimento, Con_RepasseParticular,
   Rep_LoteParticular)
VALUES
  (93201, 1, 93104, 'AGD', 'Agenda', 'Consulta particular', 1, 1, 0, 200, 200, CURDATE() - INTERVAL 25 DAY, 'R',
   CURDATE() - INTERVAL 25 DAY, CURDATE() - INTERVAL 25 DAY, 200, 'D', 'S', 93602)
ON DUPLICATE KEY UPDATE rec_Status = VALUES(rec_Status), Con_RepasseParticular = VALUES(Con_RepasseParticular),
  Rep_LoteParticular = VALUES(Rep_LoteParticular);

INSERT INTO vestrel35_clientes.repasse_lote
  (Rep_Codigo, Rep_DataLote, Rep_Status, Med_ID, Cli_ID, Rep_QtdeProcedimentos, RepVrTotal, RepDesconto, RepVrLiquido,
   RepDataPagamento, `RepForma de Pagamento`, RepObservacao, Rep_Origem, Rep_DataPago)
VALUES
  (93601, CURDATE() - INTERVAL 3 DAY, 'A', 1, 1, 4, 620, 0, 0, CURDATE() + INTERVAL 20 DAY, NULL, NULL, 'C', NULL),
  (93602, CURDATE() - INTERVAL 20 DAY, 'P', 1, 1, 1, 200, 0, 200, CURDATE() - INTERVAL 10 DAY, 'Dinheiro',
   'Pago no caixa', 'P', CURDATE() - INTERVAL 12 DAY)
ON DUPLICATE KEY UPDATE Rep_Status = VALUES(Rep_Status), RepVrTotal = VALUES(RepVrTotal),
  Rep_QtdeProcedimentos = VALUES(Rep_QtdeProcedimentos), RepVrLiquido = VALUES(RepVrLiquido);

INSERT INTO vestrel35_clientes.repasse_medico
  (Rep_Codigo, Rep_Lote, Con_Codigo, Con_Tipo, Con_Data, Con_Hora, Med_ID, MedNome, Pac_Codigo, Pac_Nome, Op_Fantasia,
   Pro_Codigo, Pro_Nome, Rep_TipoEquipe, Pro_VrUnit, Pro_Qtde, Pro_VrTotal, Pro_ID)
VALUES
  (93801, 93601, 93101, 'C', CURDATE() - INTERVAL 9 DAY, '10:00', 1, 'Dr. José Araújo', -1, '', 'Saúde Vida', '10101012', 'Consulta em consultório', 'Consulta', 150, 1, 150,
   NULL),
  (93802, 93601, 93102, 'E', CURDATE() - INTERVAL 9 DAY, '11:00', 1, 'Dr. José Araújo', -1, '', 'Saúde Vida', '40805026', 'RX - Tórax', 'Cirurgião', 90, 1, 90, 93301),
  (93803, 93601, 93501, 'H', CURDATE() - INTERVAL 10 DAY, '00:00', 1, 'Dr. José Araújo', 35001,
   'Maria Aparecida dos Santos', 'Saúde Vida', '31309097', 'Assistência ao recém-nascido',
   'Pediatra na sala de parto', 400, 1, 400, 93501),
  (93804, 93601, -1, 'I', CURDATE() - INTERVAL 3 DAY, '00:00', 1, 'Dr. José Araújo', -1, 'ISS', '.', NULL, NULL,
   'Impostos', -20, 1, -20, NULL),
  (93805, 93602, 93201, 'P', CURDATE() - INTERVAL 25 DAY, '15:00', 1, 'Dr. José Araújo', -1, '', 'Particular', NULL,
   NULL, 'Particular', 200, 1, 200, NULL)
ON DUPLICATE KEY UPDATE Rep_Lote = VALUES(Rep_Lote), Pro_VrTotal = VALUES(Pro_VrTotal),
  Rep_TipoEquipe = VALUES(Rep_TipoEquipe);

INSERT INTO vestrel35_clientes.pagamentos
  (pag_Codigo, Cli_ID, pag_OrigemID, pag_OrigemInfo, pag_DescreveOrigem, pag_Descricao, pag_parcela, pag_parcelaTotal,
   pag_parcelaID, pag_ValorTotal, pag_ValorParcela, pag_DataDocumento, pag_Status, pag_DataVencimento,
   pag_DataPagamento, pag_ValorPago, pag_Fornecedor, pag_NotaNumero, pag_Observacao, pag_ValorAdicional,
   pag_ValorDesconto, pag_Multa)
VALUES
  (93701, 1, 93602, 'PGR', 'Repasse', 'Pagamentos Lançados do Repasse', 1, 1, 0, 200, 200, CURDATE() - INTERVAL 12 DAY,
   'P', CURDATE() - INTERVAL 10 DAY, CURDATE() - INTERVAL 12 DAY, 200, 'Dr. José Araújo', 'Repasse',
   'Dinheiro - Pago no caixa', 0, 0, 0)
ON DUPLICATE KEY UPDATE pag_Status = VALUES(pag_Status), pag_OrigemInfo = VALUES(pag_OrigemInfo),
  pag_OrigemID = VALUES(pag_OrigemID);
