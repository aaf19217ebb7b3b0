-- Demo rows of the front desk's receiving and of an appointment's history (keys 43000 to 43999),
-- dated relative to the day of the load, in Dr. José Araújo's late afternoon at the head office
-- (Med_ID 1), all of the private operator 30003: today at 17:00 one without receivables (receive
-- cash or a card payment in instalments there); at 17:15 one with a card payment of 300,00 in
-- three instalments (the first received) and an open debit-card receivable of 80,00; and on the
-- 20th of last month at 16:30 one stamped by the booking, confirmed by the patient over the
-- internet and changed at the desk, with the three reminder messages sent for it (last month, so
-- this month's WhatsApp usage stays as the messages demo file has it).
INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Observ, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu, FunNomeAlterou, PelaInternet,
   PelaInternetDataHora)
VALUES
  (1, 43000, CURDATE(), '17:00', TIMESTAMP(CURDATE(), '17:00'), 1, 'A', 35006, 'N', 30003, 'S',
   'Particular, sem recebimentos.', 'C', '225125', 'N', 'Bruno Recepção', NULL, NULL, NULL),
  (1, 43001, CURDATE(), '17:15', TIMESTAMP(CURDATE(), '17:15'), 1, 'P', 35007, 'N', 30003, 'N',
   'Particular, parcelado no cartão.', 'C', '225125', 'N', 'Bruno Recepção', NULL, NULL, NULL),
  (1, 43002, DATE_FORMAT(CURDATE() - INTERVAL 1 MONTH, '%Y-%m-20'), '16:30', TIMESTAMP(DATE_FORMAT(CURDATE() - INTERVAL 1 MONTH, '%Y-%m-20'), '16:30'), 1, 'J', 35008, 'N', 30003, 'N',
   'Confirmada pela internet.', 'C', '225125', 'N',
   CONCAT(DATE_FORMAT(CURDATE() - INTERVAL 1 MONTH, '15/%m/%Y'), ' 09:12:40::Bruno Recepção'),
   'Ana Faturista', 'X', TIMESTAMP(DATE_FORMAT(CURDATE() - INTERVAL 1 MONTH, '%Y-%m-19'), '19:45:10'))
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID),
  Con_PriVez = VALUES(Con_PriVez), Con_Observ = VALUES(Con_Observ), Con_Origem = VALUES(Con_Origem),
  Cbo_Codigo = VALUES(Cbo_Codigo), Con_Cirurgia = VALUES(Con_Cirurgia), FunNomeIncluiu = VALUES(FunNomeIncluiu),
  FunNomeAlterou = VALUES(FunNomeAlterou), PelaInternet = VALUES(PelaInternet),
  PelaInternetDataHora = VALUES(PelaInternetDataHora);

INSERT INTO vestrel35_clientes.recebimentos
  (rec_Codigo, Cli_ID, rec_OrigemInfo, rec_OrigemID, rec_DescreveOrigem, rec_Descricao, rec_parcela,
   rec_parcelaTotal, rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, rec_DataDocumento, rec_DataAReceber,
   rec_Status, rec_TipoRecebimento, rec_ValorRecebido, rec_DataRecebido, rec_Adicional, rec_Observacao,
   rec_ObservacaoOutroMeio, rec_NotaFiscal)
VALUES
  (43000, 1, 'AGD', 43001, 'Agenda', 'Paciente: 35007 Lucas Gabriel Ferreira', 1, 3, 43000, 300, 100,
   CURDATE(), CURDATE(), 'R', 'E', 100, CURDATE(), 0, 'Primeira parcela no cartão.', '', 'S'),
  (43001, 1, 'AGD', 43001, 'Agenda', 'Paciente: 35007 Lucas Gabriel Ferreira', 2, 3, 43000, 300, 100,
   CURDATE(), CURDATE() + INTERVAL 1 MONTH, 'A', 'E', NULL, NULL, NULL, '', '', 'S'),
  (43002, 1, 'AGD', 43001, 'Agenda', 'Paciente: 35007 Lucas Gabriel Ferreira', 3, 3, 43000, 300, 100,
   CURDATE(), CURDATE() + INTERVAL 2 MONTH, 'A', 'E', NULL, NULL, NULL, '', '', 'S'),
  (43003, 1, 'AGD', 43001, 'Agenda', 'Paciente: 35007 Lucas Gabriel Ferreira', 1, 1, 0, 80, 80,
   CURDATE(), CURDATE() + INTERVAL 7 DAY, 'A', 'C', NULL, NULL, NULL, 'Exame complementar.', '', 'N')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), rec_OrigemInfo = VALUES(rec_OrigemInfo),
  rec_OrigemID = VALUES(rec_OrigemID), rec_DescreveOrigem = VALUES(rec_DescreveOrigem),
  rec_Descricao = VALUES(rec_Descricao), rec_parcela = VALUES(rec_parcela),
  rec_parcelaTotal = VALUES(rec_parcelaTotal), rec_ParcelaID = VALUES(rec_ParcelaID),
  rec_ValorTotal = VALUES(rec_ValorTotal), rec_ValorParcela = VALUES(rec_ValorParcela),
  rec_DataDocumento = VALUES(rec_DataDocumento), rec_DataAReceber = VALUES(rec_DataAReceber),
  rec_Status = VALUES(rec_Status), rec_TipoRecebimento = VALUES(rec_TipoRecebimento),
  rec_ValorRecebido = VALUES(rec_ValorRecebido), rec_DataRecebido = VALUES(rec_DataRecebido),
  rec_Adicional = VALUES(rec_Adicional), rec_Observacao = VALUES(rec_Observacao),
  rec_ObservacaoOutroMeio = VALUES(rec_ObservacaoOutroMeio), rec_NotaFiscal = VALUES(rec_NotaFiscal);

INSERT INTO vestrel35_mensagens.controledeconsultas
  (Cst_ID, Con_Codigo, Cli_ID, Con_CstWhatsEnvia, Con_CstDataHoraEnvia, Con_DataHoraRecebida, Con_DescricaoRespostas)
VALUES
  (43000, 43002, 1, 'S', TIMESTAMP(DATE_FORMAT(CURDATE() - INTERVAL 1 MONTH, '%Y-%m-18'), '08:00'), NULL, NULL),
  (43001, 43002, 1, 'S', TIMESTAMP(DATE_FORMAT(CURDATE() - INTERVAL 1 MONTH, '%Y-%m-19'), '08:00'),
   TIMESTAMP(DATE_FORMAT(CURDATE() - INTERVAL 1 MONTH, '%Y-%m-19'), '19:45'), 'SIM - consulta confirmada'),
  (43002, 43002, 1, 'S', TIMESTAMP(DATE_FORMAT(CURDATE() - INTERVAL 1 MONTH, '%Y-%m-20'), '07:00'), NULL, NULL)
ON DUPLICATE KEY UPDATE Con_Codigo = VALUES(Con_Codigo), Cli_ID = VALUES(Cli_ID),
  Con_CstWhatsEnvia = VALUES(Con_CstWhatsEnvia), Con_CstDataHoraEnvia = VALUES(Con_CstDataHoraEnvia),
  Con_DataHoraRecebida = VALUES(Con_DataHoraRecebida), Con_DescricaoRespostas = VALUES(Con_DescricaoRespostas);
