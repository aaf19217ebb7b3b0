-- Demo rows of paying the 4.00 payouts and of the cash flow (keys 91000 to 91999): a released
-- payout lot of the head office's doctor (Med_ID 1) with one line and a small PDF receipt, ready
-- for "Pagar"; a receipt for the paid lot of the earlier demo file; and payables and receivables
-- of every status in the current month and the two before it.
INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada,
   GuTipoCobranca, VersaoTISS, PacCodigo, OpNumero, Med_ID, NumGuiaPrestador, NomePaciente, AtendimentoRN,
   CodigoOperadora, NomeContratadoExecutante, GuRecSitua, VrTotalProced, VrTotalGerarl)
VALUES
  (91001, 1, DATE_SUB(CURDATE(), INTERVAL 25 DAY), DATE_SUB(CURDATE(), INTERVAL 25 DAY), -1, 'O', 'S',
   'Gerou a guia.\r\n', 'A', 'F', 'S', 'C', 9, 35002, 30001, 1, '0000091001', 'João Pedro Oliveira', 'N',
   '100234', 'Clínica São Lucas Ltda.', 'R', 200, 200)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), GuiStatus = VALUES(GuiStatus), GuRecSitua = VALUES(GuRecSitua);

INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, DataRealizacao, Tabela, CodigoProcedimento, Descricao, Qtde, VrUnit, VrTotal, VrUCO,
   VrFilme, FatRedAcresc, GrauPart, Med_ID, NomeProfissional, PValorRec, PTipoRec, PMotivoNaoRecebeGlosa,
   PRepasseLote, PRepasseF, VrPgMedico)
VALUES
  (91101, 91001, 'P', DATE_SUB(CURDATE(), INTERVAL 25 DAY), '22', '40901114', 'Ultrassonografia de abdome total', 1,
   200, 200, 0, 0, 1, '12', 1, 'Dr. José Araújo', 180, 'T', NULL, 91201, 'F', 180)
ON DUPLICATE KEY UPDATE PRepasseLote = VALUES(PRepasseLote), PRepasseF = VALUES(PRepasseF),
  VrPgMedico = VALUES(VrPgMedico);

INSERT INTO vestrel35_guias.loterepassenovo
  (IdLote, Cli_ID, Med_ID, NomeMedico, DataGerado, LoteSituacao, LotLog, DataDisponivel, DataPagamento, FormaPgt,
   FormaPgtDetalhes, VrTotalPago)
VALUES
  (91201, 1, 1, 'Dr. José Araújo', DATE_SUB(NOW(), INTERVAL 20 DAY), 'F',
   'Incluiu um arquivo. comprovante-pix.pdf\r\nLiberou o lote.\r\nCriou o lote.\r\n', CURDATE(), NULL, '', '', 0)
ON DUPLICATE KEY UPDATE LoteSituacao = VALUES(LoteSituacao), Med_ID = VALUES(Med_ID);

INSERT INTO vestrel35_arquivo.arquivamento
  (ArqID, Cli_ID, ArqData, ArqFuncionario, ArqNome, ArqTipo, ArqTamanho, ArqOrigemCodigo, ArqOrigemLocal, ArqBinario)
VALUES
  (91501, 1, DATE_SUB(NOW(), INTERVAL 1 DAY), 'Ana Faturista', 'comprovante-pix.pdf', '.pdf', '395', 91201, 'CR',
   X'255044462D312E340A312030206F626A3C3C2F547970652F436174616C6F672F50616765732032203020523E3E656E646F626A0A322030206F626A3C3C2F547970652F50616765732F4B6964735B33203020525D2F436F756E7420313E3E656E646F626A0A332030206F626A3C3C2F547970652F506167652F506172656E742032203020522F4D65646961426F785B30203020333030203132305D2F436F6E74656E74732034203020522F5265736F75726365733C3C2F466F6E743C3C2F46312035203020523E3E3E3E3E3E656E646F626A0A342030206F626A3C3C2F4C656E6774682035323E3E73747265616D0A4254202F46312031342054662032302036302054642028436F6D70726F76616E7465206465205069782920546A2045540A656E6473747265616D20656E646F626A0A352030206F626A3C3C2F547970652F466F6E742F537562747970652F54797065312F42617365466F6E742F48656C7665746963613E3E656E646F626A0A747261696C65723C3C2F526F6F742031203020523E3E0A2525454F460A'),
  (91502, 1, DATE_SUB(NOW(), INTERVAL 60 DAY), 'Ana Faturista', 'comprovante-transferencia.pdf', '.pdf', '395', 89202,
   'CR', X'255044462D312E340A312030206F626A3C3C2F547970652F436174616C6F672F50616765732032203020523E3E656E646F626A0A322030206F626A3C3C2F547970652F50616765732F4B6964735B33203020525D2F436F756E7420313E3E656E646F626A0A332030206F626A3C3C2F547970652F506167652F506172656E742032203020522F4D65646961426F785B30203020333030203132305D2F436F6E74656E74732034203020522F5265736F75726365733C3C2F466F6E743C3C2F46312035203020523E3E3E3E3E3E656E646F626A0A342030206F626A3C3C2F4C656E6774682035323E3E73747265616D0A4254202F46312031342054662032302036302054642028436F6D70726F76616E7465206465205069782920546A2045540A656E6473747265616D20656E646F626A0A352030206F626A3C3C2F547970652F466F6E742F537562747970652F54797065312F42617365466F6E742F48656C7665746963613E3E656E646F626A0A747261696C65723C3C2F526F6F742031203020523E3E0A2525454F460A')
ON DUPLICATE KEY UPDATE ArqOrigemCodigo = VALUES(ArqOrigemCodigo), ArqBinario = VALUES(ArqBinario);

INSERT INTO vestrel35_clientes.pagamentos
  (pag_Codigo, Cli_ID, pag_OrigemID, pag_OrigemInfo, pag_DescreveOrigem, pag_Descricao, pag_parcela, pag_parcelaTotal,
   pag_parcelaID, pag_ValorTotal, pag_ValorParcela, pag_DataDocumento, pag_Status, pag_DataVencimento,
   pag_DataPagamento, pag_ValorPago, pag_Fornecedor, pag_NotaNumero)
VALUES
  (91401, 1, -1, 'PGF', 'Energia', 'Conta de luz', 1, 1, 0, 420, 420, DATE_SUB(CURDATE(), INTERVAL 2 MONTH), 'P',
   DATE_SUB(CURDATE(), INTERVAL 2 MONTH), DATE_SUB(CURDATE(), INTERVAL 2 MONTH), 420, 'Luz Forte Ltda', 'NF-1201'),
  (91402, 1, -1, 'PGF', 'Aluguel', 'Aluguel da sala', 1, 1, 0, 2500, 2500, DATE_SUB(CURDATE(), INTERVAL 1 MONTH), 'P',
   DATE_SUB(CURDATE(), INTERVAL 1 MONTH), DATE_SUB(CURDATE(), INTERVAL 1 MONTH), 2500, 'Imobiliária Centro', 'REC-88'),
  (91403, 1, -1, 'PGF', 'Material', 'Material de escritório', 1, 2, 91403, 300, 150, DATE_SUB(CURDATE(), INTERVAL 1 MONTH),
   'A', DATE_SUB(CURDATE(), INTERVAL 1 MONTH), NULL, 0, 'Papelaria Boa Vista', 'NF-554'),
  (91404, 1, -1, 'PGF', 'Material', 'Material de escritório', 2, 2, 91403, 300, 150, DATE_SUB(CURDATE(), INTERVAL 1 MONTH),
   'A', CURDATE(), NULL, 0, 'Papelaria Boa Vista', 'NF-554'),
  (91405, 1, -1, 'PGF', 'Energia', 'Conta de luz', 1, 1, 0, 390, 390, CURDATE(), 'P', CURDATE(), CURDATE(), 390,
   'Luz Forte Ltda', 'NF-1310'),
  (91406, 1, -1, 'PGF', 'Limpeza', 'Serviço de limpeza', 1, 1, 0, 600, 600, CURDATE(), 'A', CURDATE(), NULL, 0,
   'Limpa Bem', 'NF-77')
ON DUPLICATE KEY UPDATE pag_Status = VALUES(pag_Status), pag_DataVencimento = VALUES(pag_DataVencimento),
  pag_ValorPago = VALUES(pag_ValorPago);

INSERT INTO vestrel35_clientes.recebimentos
  (rec_Codigo, Cli_ID, rec_OrigemID, rec_OrigemInfo, rec_DescreveOrigem, rec_Descricao, rec_parcela, rec_parcelaTotal,
   rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, rec_DataDocumento, rec_Status, rec_DataAReceber, rec_ValorRecebido,
   rec_TipoRecebimento, rec_Observacao)
VALUES
  (91601, 1, 0, 'RGF', 'Consultas particulares', 'Recebimento de consultas', 1, 1, 0, 1800, 1800,
   DATE_SUB(CURDATE(), INTERVAL 2 MONTH), 'R', DATE_SUB(CURDATE(), INTERVAL 2 MONTH), 1800, 'D', NULL),
  (91602, 1, 0, 'RGF', 'Convênio', 'Repasse da operadora', 1, 1, 0, 3200, 3200, DATE_SUB(CURDATE(), INTERVAL 1 MONTH),
   'R', DATE_SUB(CURDATE(), INTERVAL 1 MONTH), 3200, 'T', NULL),
  (91603, 1, 0, 'RGF', 'Sublocação', 'Sala 2', 1, 1, 0, 700, 700, DATE_SUB(CURDATE(), INTERVAL 1 MONTH), 'A',
   DATE_SUB(CURDATE(), INTERVAL 1 MONTH), 0, 'D', 'em atraso'),
  (91604, 1, 0, 'RGF', 'Consultas particulares', 'Recebimento de consultas', 1, 1, 0, 950, 950, CURDATE(), 'R',
   CURDATE(), 950, 'D', NULL),
  (91605, 1, 0, 'RGF', 'Convênio', 'Repasse da operadora', 1, 1, 0, 2800, 2800, CURDATE(), 'A', CURDATE(), 0, 'T', NULL)
ON DUPLICATE KEY UPDATE rec_Status = VALUES(rec_Status), rec_DataAReceber = VALUES(rec_DataAReceber),
  rec_ValorRecebido = VALUES(rec_ValorRecebido);
