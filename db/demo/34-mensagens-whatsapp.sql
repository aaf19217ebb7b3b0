-- Demo of the WhatsApp reminders (keys 34000 to 34999): the credit packages on sale, the head
-- office's (clinic 1) credits and a few reminders sent to its patients in the month of the load
-- (dated relative to the day of the load: the first of the month and today), so that
-- "Mensagens WhatsApp" shows credits and its usage report has rows. The clinics' settings rows
-- are left to the form, which writes them the first time a clinic opens it.
INSERT INTO vestrel35_mensagens.pacotesmensagens
  (pacID, pacData, pacDescricao, pacQtdeMensagens, pacValor, pacStatus, pacValidadeMeses)
VALUES
  (34001, '2026-01-05', 'Pacote Básico - 500 mensagens', 500, 49.90, 'A', 6),
  (34002, '2026-01-05', 'Pacote Clínica - 1.500 mensagens', 1500, 129.90, 'A', 12),
  (34003, '2026-01-05', 'Pacote Plus - 5.000 mensagens', 5000, 399.00, 'A', 12),
  (34004, '2025-03-01', 'Pacote Promocional 2025 - 300 mensagens', 300, 19.90, 'I', 3)
ON DUPLICATE KEY UPDATE pacData = VALUES(pacData), pacDescricao = VALUES(pacDescricao),
  pacQtdeMensagens = VALUES(pacQtdeMensagens), pacValor = VALUES(pacValor), pacStatus = VALUES(pacStatus),
  pacValidadeMeses = VALUES(pacValidadeMeses);

INSERT INTO vestrel35_mensagens.creditos
  (idCreditos, Cli_ID, idDataHoraadquirido, idQtdeAdquirida, idQtdeDisponivel, idUltimaUtilizacao)
VALUES
  (34001, 1, TIMESTAMP(CURDATE() - INTERVAL 75 DAY, '10:15'), 500, 0, TIMESTAMP(CURDATE() - INTERVAL 20 DAY, '07:00')),
  (34002, 1, TIMESTAMP(CURDATE() - INTERVAL 20 DAY, '09:40'), 1500, 1212, TIMESTAMP(CURDATE(), '07:00'))
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), idDataHoraadquirido = VALUES(idDataHoraadquirido),
  idQtdeAdquirida = VALUES(idQtdeAdquirida), idQtdeDisponivel = VALUES(idQtdeDisponivel),
  idUltimaUtilizacao = VALUES(idUltimaUtilizacao);

-- Reminders of the head office's demo appointments, sent on the first of the month and today.
INSERT INTO vestrel35_mensagens.controledeconsultas
  (Cst_ID, Con_Codigo, Cli_ID, Con_CstWhatsEnvia, Con_CstDataHoraEnvia, Con_DataHoraRecebida, Con_DescricaoRespostas)
VALUES
  (34001, 30001, 1, 'S', TIMESTAMP(DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:00'),
   TIMESTAMP(DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:42'), 'SIM - consulta confirmada'),
  (34002, 30002, 1, 'S', TIMESTAMP(DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:00'), NULL, NULL),
  (34003, 30006, 1, 'S', TIMESTAMP(DATE_FORMAT(CURDATE(), '%Y-%m-01'), '07:01'),
   TIMESTAMP(DATE_FORMAT(CURDATE(), '%Y-%m-01'), '09:13'), 'NÃO - consulta cancelada'),
  (34004, 30009, 1, 'S', TIMESTAMP(CURDATE(), '07:00'), TIMESTAMP(CURDATE(), '07:05'), 'SIM - consulta confirmada'),
  (34005, 30011, 1, 'S', TIMESTAMP(CURDATE(), '07:00'), NULL, NULL)
ON DUPLICATE KEY UPDATE Con_Codigo = VALUES(Con_Codigo), Cli_ID = VALUES(Cli_ID),
  Con_CstWhatsEnvia = VALUES(Con_CstWhatsEnvia), Con_CstDataHoraEnvia = VALUES(Con_CstDataHoraEnvia),
  Con_DataHoraRecebida = VALUES(Con_DataHoraRecebida), Con_DescricaoRespostas = VALUES(Con_DescricaoRespostas);
