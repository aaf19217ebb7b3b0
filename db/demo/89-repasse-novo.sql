-- Demo rows of the 4.00 payouts (keys 89000 to 89999): the head office's doctor (Med_ID 1) with his
-- insurance guides ready for payout (a closed guide with a line received in full, one received
-- in part and one denied; a guide awaiting the operator's receipt; a private guide), his open
-- payout lot with one line and a tax, and an older paid lot with its "R40" payable.
INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada,
   GuTipoCobranca, VersaoTISS, PacCodigo, OpNumero, Med_ID, NumGuiaPrestador, NomePaciente, AtendimentoRN,
   CodigoOperadora, NomeContratadoExecutante, GuRecSitua, VrTotalProced, VrTotalGerarl)
VALUES
  (89001, 1, DATE_SUB(CURDATE(), INTERVAL 40 DAY), DATE_SUB(CURDATE(), INTERVAL 40 DAY), -1, 'O', 'S',
   'Gerou a guia.\r\n', 'A', 'F', 'S', 'C', 9, 35001, 30001, 1, '0000089001', 'Maria Aparecida dos Santos', 'N',
   '100234', 'Clínica São Lucas Ltda.', 'R', 210, 210),
  (89002, 1, DATE_SUB(CURDATE(), INTERVAL 20 DAY), DATE_SUB(CURDATE(), INTERVAL 20 DAY), -1, 'O', 'S',
   'Gerou a guia.\r\n', 'A', 'F', 'S', 'C', 9, 35003, 30001, 1, '0000089002', 'Ana Beatriz Costa', 'N',
   '100234', 'Clínica São Lucas Ltda.', NULL, 70, 70),
  (89003, 1, DATE_SUB(CURDATE(), INTERVAL 15 DAY), DATE_SUB(CURDATE(), INTERVAL 15 DAY), -1, 'O', 'S',
   'Gerou a guia.\r\n', 'A', 'F', 'N', 'P', 9, 35002, 30001, 1, '0000089003', 'João Pedro Oliveira', 'N',
   '100234', 'Clínica São Lucas Ltda.', NULL, 60, 60),
  (89004, 1, DATE_SUB(CURDATE(), INTERVAL 50 DAY), DATE_SUB(CURDATE(), INTERVAL 50 DAY), -1, 'O', 'S',
   'Gerou a guia.\r\n', 'A', 'F', 'S', 'C', 9, 35001, 30001, 1, '0000089004', 'Maria Aparecida dos Santos', 'N',
   '100234', 'Clínica São Lucas Ltda.', 'R', 120, 120),
  (89005, 1, DATE_SUB(CURDATE(), INTERVAL 90 DAY), DATE_SUB(CURDATE(), INTERVAL 90 DAY), -1, 'O', 'S',
   'Gerou a guia.\r\n', 'A', 'F', 'S', 'C', 9, 35003, 30001, 1, '0000089005', 'Ana Beatriz Costa', 'N',
   '100234', 'Clínica São Lucas Ltda.', 'R', 150, 150)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), GuiStatus = VALUES(GuiStatus), GuTipoCobranca = VALUES(GuTipoCobranca),
  GuRecSitua = VALUES(GuRecSitua), NomePaciente = VALUES(NomePaciente);

INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, DataRealizacao, Tabela, CodigoProcedimento, Descricao, Qtde, VrUnit, VrTotal, VrUCO,
   VrFilme, FatRedAcresc, GrauPart, Med_ID, NomeProfissional, PValorRec, PTipoRec, PMotivoNaoRecebeGlosa,
   PRepasseLote, PRepasseF, VrPgMedico)
VALUES
  (89101, 89001, 'P', DATE_SUB(CURDATE(), INTERVAL 40 DAY), '22', '40901114', 'Ultrassonografia de abdome total', 1,
   100, 100, 5, 3, 1, '12', 1, 'Dr. José Araújo', 100, 'T', NULL, NULL, NULL, 0),
  (89102, 89001, 'P', DATE_SUB(CURDATE(), INTERVAL 40 DAY), '22', '40301630', 'Hemograma completo', 1,
   80, 80, 0, 0, 1, '12', 1, 'Dr. José Araújo', 50, 'P', NULL, NULL, NULL, 0),
  (89103, 89001, 'P', DATE_SUB(CURDATE(), INTERVAL 40 DAY), '22', '40808041', 'Radiografia de tórax', 1,
   30, 30, 4, 0, 1, '12', 1, 'Dr. José Araújo', 0, 'N', 'Procedimento sem autorização', NULL, NULL, 0),
  (89104, 89002, 'P', DATE_SUB(CURDATE(), INTERVAL 20 DAY), '22', '10101012', 'Consulta em consultório', 1,
   70, 70, 0, 0, 1, '12', 1, 'Dr. José Araújo', NULL, NULL, NULL, NULL, NULL, 0),
  (89105, 89003, 'P', DATE_SUB(CURDATE(), INTERVAL 15 DAY), '22', '10101012', 'Consulta em consultório', 1,
   60, 60, 0, 0, 1, '12', 1, 'Dr. José Araújo', NULL, NULL, NULL, NULL, NULL, 0),
  (89106, 89004, 'P', DATE_SUB(CURDATE(), INTERVAL 50 DAY), '22', '40901114', 'Ultrassonografia de abdome total', 1,
   120, 120, 0, 0, 1, '12', 1, 'Dr. José Araújo', 120, 'T', NULL, 89201, 'F', 120),
  (89107, 89005, 'P', DATE_SUB(CURDATE(), INTERVAL 90 DAY), '22', '40901114', 'Ultrassonografia de abdome total', 1,
   150, 150, 0, 0, 1, '12', 1, 'Dr. José Araújo', 150, 'T', NULL, 89202, 'F', 150)
ON DUPLICATE KEY UPDATE GuiID = VALUES(GuiID), Qtde = VALUES(Qtde), VrTotal = VALUES(VrTotal), VrUCO = VALUES(VrUCO),
  VrFilme = VALUES(VrFilme), Med_ID = VALUES(Med_ID), PValorRec = VALUES(PValorRec), PTipoRec = VALUES(PTipoRec),
  PRepasseLote = VALUES(PRepasseLote), PRepasseF = VALUES(PRepasseF), VrPgMedico = VALUES(VrPgMedico);

INSERT INTO vestrel35_guias.loterepassenovo
  (IdLote, Cli_ID, Med_ID, NomeMedico, DataGerado, LoteSituacao, LotLog, DataDisponivel, DataPagamento, FormaPgt,
   FormaPgtDetalhes, VrTotalPago)
VALUES
  (89201, 1, 1, 'Dr. José Araújo', DATE_SUB(NOW(), INTERVAL 10 DAY), 'A',
   'Incluiu um procedimento ao lote.\r\nCriou o lote.\r\n', NULL, NULL, '', '', 0),
  (89202, 1, 1, 'Dr. José Araújo', DATE_SUB(NOW(), INTERVAL 70 DAY), 'P',
   'Informou o pagamento para este lote.\r\nLiberou o lote.\r\nCriou o lote.\r\n', DATE_SUB(CURDATE(), INTERVAL 65 DAY),
   DATE_SUB(CURDATE(), INTERVAL 60 DAY), 'T', 'Transferência para a conta do médico', 150)
ON DUPLICATE KEY UPDATE LoteSituacao = VALUES(LoteSituacao), Med_ID = VALUES(Med_ID), VrTotalPago = VALUES(VrTotalPago);

INSERT INTO vestrel35_guias.loteadicionaisrepassenovo
  (IdAdicionais, Cli_ID, IdLote, DataInclusao, TipoAdicional, TipoAdicionalObserv, Valor, Qtde)
VALUES
  (89301, 1, 89201, DATE_SUB(NOW(), INTERVAL 9 DAY), '00', 'ISS retido', -10, 1)
ON DUPLICATE KEY UPDATE Valor = VALUES(Valor), Qtde = VALUES(Qtde);

INSERT INTO vestrel35_clientes.pagamentos
  (pag_Codigo, Cli_ID, pag_OrigemID, pag_OrigemInfo, pag_DescreveOrigem, pag_Descricao, pag_parcela, pag_parcelaTotal,
   pag_parcelaID, pag_ValorTotal, pag_ValorParcela, pag_DataDocumento, pag_Status, pag_DataVencimento,
   pag_DataPagamento, pag_Fornecedor, pag_ValorPago)
VALUES
  (89401, 1, 89202, 'R40', 'Repasse médico', 'Repasse do lote 89202', 1, 1, 0, 150, 150,
   DATE_SUB(CURDATE(), INTERVAL 60 DAY), 'P', DATE_SUB(CURDATE(), INTERVAL 60 DAY), DATE_SUB(CURDATE(), INTERVAL 60 DAY),
   'Dr. José Araújo', 150)
ON DUPLICATE KEY UPDATE pag_OrigemID = VALUES(pag_OrigemID), pag_Status = VALUES(pag_Status);
