-- Demo waiting lists (keys 45000 to 45999), dated relative to the day of the load.
-- Dr. Paulo Henrique Souza (head office, Med_ID 32002) has free slots today and tomorrow at
-- 14:00 and 14:30; his waiting list holds an entry with a limit date that today serves, one
-- without a limit, one from two weeks ahead, a booked one ("E") with its appointment and a
-- cancelled one, each with its log. A patient booked with him next week waits for a
-- cancellation ("Aguardar desistência?" Sim), so booking one of this week's free slots offers
-- to move her. The branch (Cli_ID 2) has an entry of its own.

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Observ, Con_Origem, Con_Cirurgia, FunNomeIncluiu)
VALUES
  (1, 45001, CURDATE(), '14:00', TIMESTAMP(CURDATE(), '14:00'), 32002, 'H', NULL, NULL, NULL, NULL, NULL, 'C', NULL, NULL),
  (1, 45002, CURDATE(), '14:30', TIMESTAMP(CURDATE(), '14:30'), 32002, 'H', NULL, NULL, NULL, NULL, NULL, 'C', NULL, NULL),
  (1, 45003, CURDATE() + INTERVAL 1 DAY, '14:00', TIMESTAMP(CURDATE() + INTERVAL 1 DAY, '14:00'), 32002, 'H',
   NULL, NULL, NULL, NULL, NULL, 'C', NULL, NULL),
  (1, 45004, CURDATE() + INTERVAL 1 DAY, '14:30', TIMESTAMP(CURDATE() + INTERVAL 1 DAY, '14:30'), 32002, 'H',
   NULL, NULL, NULL, NULL, NULL, 'C', NULL, NULL),
  (1, 45010, CURDATE() + INTERVAL 7 DAY, '15:00', TIMESTAMP(CURDATE() + INTERVAL 7 DAY, '15:00'), 32002, 'A',
   35003, 'N', 30003, 'S', 'Quer antecipar se houver desistência.', 'C', 'N', 'Bruno Recepção'),
  (1, 45011, CURDATE() + INTERVAL 3 DAY, '10:00', TIMESTAMP(CURDATE() + INTERVAL 3 DAY, '10:00'), 32002, 'A',
   35006, 'N', 30004, 'S', NULL, 'C', 'N', 'Bruno Recepção')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID), Con_PriVez = VALUES(Con_PriVez),
  Con_Observ = VALUES(Con_Observ), Con_Origem = VALUES(Con_Origem), Con_Cirurgia = VALUES(Con_Cirurgia),
  FunNomeIncluiu = VALUES(FunNomeIncluiu), FunNomeAlterou = NULL;

INSERT INTO vestrel35_clientes.aguarda_desistencia_agenda (ada_codigo, Cli_ID, Con_Codigo, ada_Espera)
VALUES (45001, 1, 45010, 'S'), (45002, 1, 45011, 'N')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Codigo = VALUES(Con_Codigo), ada_Espera = VALUES(ada_Espera);

INSERT INTO vestrel35_clientes.lista_espera
  (Espera_Codigo, Cli_ID, Med_ID, Pac_Codigo, Esp_DataIni, Esp_DataFim, Esp_TemFim, Esp_Status, Con_Codigo,
   Esp_Observacao, Esp_log)
VALUES
  (45001, 1, 32002, 35001, CURDATE() - INTERVAL 5 DAY, CURDATE() + INTERVAL 10 DAY, 'S', 'A', NULL,
   'Pode vir a qualquer hora da tarde.',
   CONCAT('::', DATE_FORMAT(CURDATE() - INTERVAL 6 DAY, '%d/%m/%Y 09:12:00'),
          ':: ID: 2 :: Usuário: Bruno Recepção :: Iniciou a inclusão do paciente de prontuário: 35001 de nome: ',
          'Maria Aparecida dos Santos\r\n',
          '::', DATE_FORMAT(CURDATE() - INTERVAL 6 DAY, '%d/%m/%Y 09:13:05'),
          ':: ID: 2 :: Usuário: Bruno Recepção :: Salvou com as seguintes informações: Possui data limite: Sim ::  ',
          'A partir da data: ', DATE_FORMAT(CURDATE() - INTERVAL 5 DAY, '%d/%m/%Y'), ' até a data: ',
          DATE_FORMAT(CURDATE() + INTERVAL 10 DAY, '%d/%m/%Y'), '\r\n')),
  (45002, 1, 32002, 35002, CURDATE() - INTERVAL 1 DAY, CURDATE() - INTERVAL 1 DAY, 'N', 'A', NULL, NULL,
   CONCAT('::', DATE_FORMAT(CURDATE() - INTERVAL 1 DAY, '%d/%m/%Y 16:40:00'),
          ':: ID: 1 :: Usuário: Ana Faturista :: Iniciou a inclusão do paciente de prontuário: 35002 de nome: ',
          'João Pedro Oliveira\r\n',
          '::', DATE_FORMAT(CURDATE() - INTERVAL 1 DAY, '%d/%m/%Y 16:41:10'),
          ':: ID: 1 :: Usuário: Ana Faturista :: Salvou com as seguintes informações: Possui data limite: Não ::  ',
          'A partir da data: ', DATE_FORMAT(CURDATE() - INTERVAL 1 DAY, '%d/%m/%Y'), ' sem data limite informada.\r\n')),
  (45003, 1, 32002, 35007, CURDATE() + INTERVAL 14 DAY, CURDATE() + INTERVAL 14 DAY, 'N', 'A', NULL,
   'Volta de viagem em duas semanas.',
   CONCAT('::', DATE_FORMAT(CURDATE() - INTERVAL 2 DAY, '%d/%m/%Y 11:00:00'),
          ':: ID: 1 :: Usuário: Ana Faturista :: Iniciou a inclusão do paciente de prontuário: 35007 de nome: ',
          'Lucas Gabriel Ferreira\r\n',
          '::', DATE_FORMAT(CURDATE() - INTERVAL 2 DAY, '%d/%m/%Y 11:01:30'),
          ':: ID: 1 :: Usuário: Ana Faturista :: Salvou com as seguintes informações: Possui data limite: Não ::  ',
          'A partir da data: ', DATE_FORMAT(CURDATE() + INTERVAL 14 DAY, '%d/%m/%Y'), ' sem data limite informada.\r\n')),
  (45004, 1, 32002, 35006, CURDATE() - INTERVAL 10 DAY, CURDATE() - INTERVAL 10 DAY, 'N', 'E', 45011, NULL,
   CONCAT('::', DATE_FORMAT(CURDATE() - INTERVAL 10 DAY, '%d/%m/%Y 08:30:00'),
          ':: ID: 2 :: Usuário: Bruno Recepção :: Iniciou a inclusão do paciente de prontuário: 35006 de nome: ',
          'Fernanda Ribeiro Alves\r\n',
          '::', DATE_FORMAT(CURDATE() - INTERVAL 10 DAY, '%d/%m/%Y 08:31:00'),
          ':: ID: 2 :: Usuário: Bruno Recepção :: Salvou com as seguintes informações: Possui data limite: Não ::  ',
          'A partir da data: ', DATE_FORMAT(CURDATE() - INTERVAL 10 DAY, '%d/%m/%Y'), ' sem data limite informada.\r\n')),
  (45005, 1, 32002, 35005, CURDATE() - INTERVAL 20 DAY, CURDATE() - INTERVAL 5 DAY, 'S', 'C', NULL, NULL,
   CONCAT('::', DATE_FORMAT(CURDATE() - INTERVAL 20 DAY, '%d/%m/%Y 10:00:00'),
          ':: ID: 2 :: Usuário: Bruno Recepção :: Iniciou a inclusão do paciente de prontuário: 35005 de nome: ',
          'John Michael Smith\r\n',
          '::', DATE_FORMAT(CURDATE() - INTERVAL 20 DAY, '%d/%m/%Y 10:01:00'),
          ':: ID: 2 :: Usuário: Bruno Recepção :: Salvou com as seguintes informações: Possui data limite: Sim ::  ',
          'A partir da data: ', DATE_FORMAT(CURDATE() - INTERVAL 20 DAY, '%d/%m/%Y'), ' até a data: ',
          DATE_FORMAT(CURDATE() - INTERVAL 5 DAY, '%d/%m/%Y'), '\r\n',
          '::', DATE_FORMAT(CURDATE() - INTERVAL 8 DAY, '%d/%m/%Y 15:20:00'),
          ':: ID: 2 :: Usuário: Bruno Recepção :: Alterou o status para CANCELADO\r\n')),
  (45006, 2, 32020, 35011, CURDATE() - INTERVAL 3 DAY, CURDATE() + INTERVAL 30 DAY, 'S', 'A', NULL, NULL,
   CONCAT('::', DATE_FORMAT(CURDATE() - INTERVAL 3 DAY, '%d/%m/%Y 14:00:00'),
          ':: ID: 2 :: Usuário: Helena Administradora :: Iniciou a inclusão do paciente de prontuário: 35011 de nome: ',
          'Paulo Henrique Barbosa\r\n'))
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Med_ID = VALUES(Med_ID), Pac_Codigo = VALUES(Pac_Codigo),
  Esp_DataIni = VALUES(Esp_DataIni), Esp_DataFim = VALUES(Esp_DataFim), Esp_TemFim = VALUES(Esp_TemFim),
  Esp_Status = VALUES(Esp_Status), Con_Codigo = VALUES(Con_Codigo), Esp_Observacao = VALUES(Esp_Observacao),
  Esp_log = VALUES(Esp_log);
