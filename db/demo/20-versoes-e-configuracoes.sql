-- Published versions (the program's own version in both channels, so the demo login asks
-- for no download), the head office's form settings and a few internal messages.
INSERT INTO vestrel35_administradores.sistema_versao
  (Sistema_ID, Sistema_Versao, Sistema_Data, Sistema_LocalUpdate)
VALUES
  ('C', '3.5.0.1', '2026-01-10 08:00:00', ''),
  ('B', '3.5.0.1', '2026-01-10 08:00:00', '')
ON DUPLICATE KEY UPDATE Sistema_Versao = VALUES(Sistema_Versao), Sistema_Data = VALUES(Sistema_Data),
  Sistema_LocalUpdate = VALUES(Sistema_LocalUpdate);

INSERT INTO vestrel35_administradores.versao_ativa
  (VerVersao, VerDataInicio, VerStatus, VerDataFim, VerSistema)
VALUES
  ('3.4.0.0', '2025-01-10 08:00:00', 'B', '2025-12-31 00:00:00', 'F'),
  ('3.4.0.0', '2025-01-10 08:00:00', 'B', '2025-12-31 00:00:00', 'B')
ON DUPLICATE KEY UPDATE VerStatus = VALUES(VerStatus), VerDataFim = VALUES(VerDataFim);

INSERT INTO vestrel35_clientes.configuracoes_formularios
  (Cli_id, confOrigem, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11)
VALUES
  (1, 'P', 'S', 'N', 'S', 'S', 'N', 'N', 'N', 'N', 'N', 'N', 'N'),
  (1, 'F', 'S', 'S', 'N', 'N', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 'O', 'N', 'N', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)
ON DUPLICATE KEY UPDATE c1 = VALUES(c1), c2 = VALUES(c2), c3 = VALUES(c3), c4 = VALUES(c4),
  c5 = VALUES(c5), c6 = VALUES(c6), c7 = VALUES(c7), c8 = VALUES(c8), c9 = VALUES(c9),
  c10 = VALUES(c10), c11 = VALUES(c11);

INSERT INTO vestrel35_clientes.chat
  (chat_id, Cli_ID, Fun_ID, Chat_FunOrigem, Fun_Nome, chat_mensagem, paraFun_ID, paraChat_FunOrigem,
   paraFun_Nome, chat_Lida, chat_DataEnvio, chat_DataLida)
VALUES
  (1, 1, 1, 'A', 'Helena Administradora', 'Bem-vinda ao sistema! Confira as guias pendentes de faturamento.',
   1, 'F', 'Ana Faturista', 'S', '2026-01-12 00:00:00', '2026-01-12 00:00:00'),
  (2, 1, 1, 'M', 'Dr. José Araújo', 'Ana, por favor confirme os retornos de amanhã.',
   1, 'F', 'Ana Faturista', 'N', '2026-01-14 00:00:00', NULL),
  (3, 1, 1, 'F', 'Ana Faturista', 'Feito, doutor. Todos confirmados.',
   1, 'M', 'Dr. José Araújo', 'N', '2026-01-14 00:00:00', NULL)
ON DUPLICATE KEY UPDATE chat_mensagem = VALUES(chat_mensagem), chat_Lida = VALUES(chat_Lida),
  chat_DataLida = VALUES(chat_DataLida);
