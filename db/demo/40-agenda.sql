-- Demo agenda (keys 40000 to 40999), dated relative to the day of the load.
-- Free slots ("H") for the demo doctors and the group of care of both clinics, every day but
-- Sunday of this week and the next three (today and tomorrow always), 08:00 to 10:30 every
-- 30 minutes (keys 40000-40839: 40000 + doctor x 168 + day x 6 + time). Today and tomorrow the
-- head office's Dr. José Araújo (Med_ID 1) has appointments in every status from 11:00: a
-- cancelled and a transferred one with the free rows that took their times, waiting and
-- present ones with their arrival numbers, a fit-in, a surgery, a return and a first visit;
-- the other doctors and the branch have a few. A blocked day, two holidays of the head office,
-- the national holidays of this year and the next (Cli_ID 0), a waiting-list entry for today
-- and a patient waiting for a cancellation.

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Con_Origem)
SELECT D.cli, 40000 + D.k * 168 + G.d * 6 + T.t,
       CURDATE() - INTERVAL WEEKDAY(CURDATE()) DAY + INTERVAL G.d DAY, T.h,
       TIMESTAMP(CURDATE() - INTERVAL WEEKDAY(CURDATE()) DAY + INTERVAL G.d DAY, T.h),
       D.med, 'H', 'C'
  FROM (SELECT 0 AS k, 1 AS cli, 1 AS med UNION ALL SELECT 1 AS k, 1 AS cli, 32001 AS med UNION ALL SELECT 2 AS k, 1 AS cli, 32010 AS med UNION ALL SELECT 3 AS k, 2 AS cli, 2 AS med UNION ALL SELECT 4 AS k, 2 AS cli, 32020 AS med) D
  JOIN (SELECT 0 AS d UNION ALL SELECT 1 AS d UNION ALL SELECT 2 AS d UNION ALL SELECT 3 AS d UNION ALL SELECT 4 AS d UNION ALL SELECT 5 AS d UNION ALL SELECT 6 AS d UNION ALL SELECT 7 AS d UNION ALL SELECT 8 AS d UNION ALL SELECT 9 AS d UNION ALL SELECT 10 AS d UNION ALL SELECT 11 AS d UNION ALL SELECT 12 AS d UNION ALL SELECT 13 AS d UNION ALL SELECT 14 AS d UNION ALL SELECT 15 AS d UNION ALL SELECT 16 AS d UNION ALL SELECT 17 AS d UNION ALL SELECT 18 AS d UNION ALL SELECT 19 AS d UNION ALL SELECT 20 AS d UNION ALL SELECT 21 AS d UNION ALL SELECT 22 AS d UNION ALL SELECT 23 AS d UNION ALL SELECT 24 AS d UNION ALL SELECT 25 AS d UNION ALL SELECT 26 AS d UNION ALL SELECT 27 AS d) G
  JOIN (SELECT 0 AS t, '08:00' AS h UNION ALL SELECT 1 AS t, '08:30' AS h UNION ALL SELECT 2 AS t, '09:00' AS h UNION ALL SELECT 3 AS t, '09:30' AS h UNION ALL SELECT 4 AS t, '10:00' AS h UNION ALL SELECT 5 AS t, '10:30' AS h) T
 WHERE WEEKDAY(CURDATE() - INTERVAL WEEKDAY(CURDATE()) DAY + INTERVAL G.d DAY) <> 6
    OR G.d IN (WEEKDAY(CURDATE()), WEEKDAY(CURDATE()) + 1)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Con_Origem = VALUES(Con_Origem), Pac_Codigo = NULL, Con_Tipo = NULL, Op_ID = NULL, Con_PriVez = NULL,
  Con_Observ = NULL, Con_Encaixe = NULL, Con_Cirurgia = NULL, FunNomeIncluiu = NULL, FunNomeAlterou = NULL,
  ConHoraPresente = NULL;

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Observ, Con_Encaixe, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu, ConHoraPresente)
VALUES
  (1, 40850, CURDATE(), '11:00', TIMESTAMP(CURDATE(), '11:00'), 1, 'A', 35001, 'N', 30001, 'N', NULL, NULL, 'C', '225125', 'N', 'Bruno Recepção', NULL),
  (1, 40851, CURDATE(), '11:15', TIMESTAMP(CURDATE(), '11:15'), 1, 'J', 35002, 'N', 30002, 'N', 'Confirmou por telefone.', NULL, 'C', '225125', 'N', 'Bruno Recepção', NULL),
  (1, 40852, CURDATE(), '11:30', TIMESTAMP(CURDATE(), '11:30'), 1, 'E', 35003, 'N', 30001, 'N', NULL, NULL, 'C', '225125', 'N', 'Bruno Recepção', '11:05'),
  (1, 40853, CURDATE(), '11:45', TIMESTAMP(CURDATE(), '11:45'), 1, 'P', 35004, 'N', 30003, 'S', NULL, NULL, 'C', '225125', 'N', 'Bruno Recepção', '10:58'),
  (1, 40854, CURDATE(), '12:00', TIMESTAMP(CURDATE(), '12:00'), 1, 'R', 35005, 'R', 30003, 'N', 'Retorno com exames.', NULL, 'C', '225125', 'N', 'Bruno Recepção', '11:40'),
  (1, 40855, CURDATE(), '12:15', TIMESTAMP(CURDATE(), '12:15'), 1, 'F', 35006, 'N', 30001, 'N', NULL, NULL, 'C', '225125', 'N', 'Bruno Recepção', NULL),
  (1, 40856, CURDATE(), '12:30', TIMESTAMP(CURDATE(), '12:30'), 1, 'C', 35007, 'N', 30002, 'N', NULL, NULL, 'C', '225125', 'N', 'Bruno Recepção', NULL),
  (1, 40857, CURDATE(), '12:30', TIMESTAMP(CURDATE(), '12:30'), 1, 'H', NULL, NULL, NULL, NULL, NULL, NULL, 'C', NULL, NULL, NULL, NULL),
  (1, 40858, CURDATE(), '12:45', TIMESTAMP(CURDATE(), '12:45'), 1, 'T', 35008, 'N', 30001, 'S', NULL, NULL, 'C', '225125', 'N', 'Bruno Recepção', NULL),
  (1, 40859, CURDATE(), '12:45', TIMESTAMP(CURDATE(), '12:45'), 1, 'H', NULL, NULL, NULL, NULL, NULL, NULL, 'C', NULL, NULL, NULL, NULL),
  (1, 40860, CURDATE(), '13:00', TIMESTAMP(CURDATE(), '13:00'), 1, 'A', 35002, 'N', 30002, 'N', 'Encaixe a pedido do médico.', 'X', 'C', '225125', 'N', 'Bruno Recepção', NULL),
  (1, 40861, CURDATE(), '14:00', TIMESTAMP(CURDATE(), '14:00'), 1, 'A', 35003, 'N', 30001, 'N', 'Cirurgia ambulatorial.', NULL, 'I', '225125', 'S', 'Bruno Recepção', NULL),
  (1, 40862, CURDATE(), '14:30', TIMESTAMP(CURDATE(), '14:30'), 1, 'A', 35004, 'N', 30004, 'N', NULL, NULL, 'E', '225125', 'N', 'Bruno Recepção', NULL),
  (1, 40870, CURDATE() + INTERVAL 1 DAY, '11:00', TIMESTAMP(CURDATE() + INTERVAL 1 DAY, '11:00'), 1, 'A', 35008, 'N', 30001, 'S', NULL, NULL, 'C', '225125', 'N', 'Bruno Recepção', NULL),
  (1, 40871, CURDATE() + INTERVAL 1 DAY, '11:30', TIMESTAMP(CURDATE() + INTERVAL 1 DAY, '11:30'), 1, 'J', 35001, 'R', 30001, 'N', NULL, NULL, 'C', '225125', 'N', 'Bruno Recepção', NULL),
  (1, 40872, CURDATE() + INTERVAL 1 DAY, '12:00', TIMESTAMP(CURDATE() + INTERVAL 1 DAY, '12:00'), 1, 'A', 35006, 'N', 30003, 'S', NULL, NULL, 'C', '225125', 'N', 'Bruno Recepção', NULL),
  (1, 40880, CURDATE(), '11:00', TIMESTAMP(CURDATE(), '11:00'), 32001, 'A', 35005, 'N', 30004, 'S', NULL, NULL, 'C', '225250', 'N', 'Bruno Recepção', NULL),
  (1, 40881, CURDATE(), '11:30', TIMESTAMP(CURDATE(), '11:30'), 32001, 'P', 35006, 'N', 30004, 'N', NULL, NULL, 'C', '225250', 'N', 'Bruno Recepção', '11:20'),
  (1, 40882, CURDATE(), '11:00', TIMESTAMP(CURDATE(), '11:00'), 32010, 'A', 35007, 'N', 30001, 'S', NULL, NULL, 'C', '225270', 'N', 'Bruno Recepção', NULL),
  (2, 40890, CURDATE(), '11:00', TIMESTAMP(CURDATE(), '11:00'), 2, 'A', 35011, 'N', 30006, 'S', NULL, NULL, 'C', '225125', 'N', 'Bruno Recepção', NULL),
  (2, 40891, CURDATE(), '11:30', TIMESTAMP(CURDATE(), '11:30'), 2, 'E', 35012, 'N', 30006, 'N', NULL, NULL, 'C', '225125', 'N', 'Bruno Recepção', '11:10'),
  (2, 40892, CURDATE(), '12:00', TIMESTAMP(CURDATE(), '12:00'), 2, 'C', 35013, 'N', 30006, 'N', NULL, NULL, 'C', '225125', 'N', 'Bruno Recepção', NULL),
  (2, 40893, CURDATE(), '12:00', TIMESTAMP(CURDATE(), '12:00'), 2, 'H', NULL, NULL, NULL, NULL, NULL, NULL, 'C', NULL, NULL, NULL, NULL),
  (2, 40894, CURDATE() + INTERVAL 1 DAY, '11:00', TIMESTAMP(CURDATE() + INTERVAL 1 DAY, '11:00'), 32020, 'A', 35013, 'R', 30006, 'N', NULL, NULL, 'C', '225125', 'N', 'Bruno Recepção', NULL)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID), Con_PriVez = VALUES(Con_PriVez),
  Con_Observ = VALUES(Con_Observ), Con_Encaixe = VALUES(Con_Encaixe), Con_Origem = VALUES(Con_Origem),
  Cbo_Codigo = VALUES(Cbo_Codigo), Con_Cirurgia = VALUES(Con_Cirurgia), FunNomeIncluiu = VALUES(FunNomeIncluiu),
  ConHoraPresente = VALUES(ConHoraPresente);

-- The transferred appointment's note, and who changed the status rows.
UPDATE vestrel35_clientes.consulta
   SET Con_Observ = CONCAT(' transferido para: ', DATE_FORMAT(CURDATE() + INTERVAL 1 DAY, '%d/%m/%Y'), ', 11:00')
 WHERE Cli_ID = 1 AND Con_Codigo = 40858;
UPDATE vestrel35_clientes.consulta SET FunNomeAlterou = 'Bruno Recepção'
 WHERE Con_Codigo BETWEEN 40850 AND 40999 AND Con_Status IN ('J', 'E', 'P', 'R', 'F', 'C', 'T');

-- Arrival order of today's waiting and present patients.
INSERT INTO vestrel35_clientes.lista_sequenciachegada
  (Seq_ID, Cli_ID, Med_ID, Seq_Data, Con_Codigo, Seq_Numero, Seq_DataHora)
VALUES
  (40001, 1, 1, CURDATE(), 40853, 1, TIMESTAMP(CURDATE(), '10:58')),
  (40002, 1, 1, CURDATE(), 40852, 2, TIMESTAMP(CURDATE(), '11:05')),
  (40003, 1, 32001, CURDATE(), 40881, 1, TIMESTAMP(CURDATE(), '11:20')),
  (40004, 2, 2, CURDATE(), 40891, 1, TIMESTAMP(CURDATE(), '11:10'))
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Med_ID = VALUES(Med_ID), Seq_Data = VALUES(Seq_Data),
  Con_Codigo = VALUES(Con_Codigo), Seq_Numero = VALUES(Seq_Numero), Seq_DataHora = VALUES(Seq_DataHora);

-- A patient waiting for a cancellation (the booked appointment of tomorrow at 12:00).
INSERT INTO vestrel35_clientes.aguarda_desistencia_agenda (ada_codigo, Cli_ID, Con_Codigo, ada_Espera)
VALUES (40001, 1, 40872, 'S'), (40002, 1, 40850, 'N')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Codigo = VALUES(Con_Codigo), ada_Espera = VALUES(ada_Espera);

-- A waiting-list entry that today can serve (Dr. José), and a cancelled one.
INSERT INTO vestrel35_clientes.lista_espera
  (Espera_Codigo, Cli_ID, Med_ID, Pac_Codigo, Esp_DataIni, Esp_DataFim, Esp_TemFim, Esp_Status, Con_Codigo,
   Esp_Observacao, Esp_log)
VALUES
  (40001, 1, 1, 35005, CURDATE() - INTERVAL 2 DAY, CURDATE() + INTERVAL 20 DAY, 'S', 'A', NULL,
   'Prefere horários pela manhã.',
   CONCAT('::', DATE_FORMAT(CURDATE() - INTERVAL 2 DAY, '%d/%m/%Y 09:12:00'),
          ':: ID: 2 :: Usuário: Bruno Recepção :: Salvou com as seguintes informações: Possui data limite: Sim')),
  (40002, 1, 1, 35004, CURDATE() - INTERVAL 30 DAY, CURDATE() - INTERVAL 30 DAY, 'N', 'C', NULL, NULL,
   CONCAT('::', DATE_FORMAT(CURDATE() - INTERVAL 30 DAY, '%d/%m/%Y 10:00:00'),
          ':: ID: 2 :: Usuário: Bruno Recepção :: Alterou o status para CANCELADO'))
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Med_ID = VALUES(Med_ID), Pac_Codigo = VALUES(Pac_Codigo),
  Esp_DataIni = VALUES(Esp_DataIni), Esp_DataFim = VALUES(Esp_DataFim), Esp_TemFim = VALUES(Esp_TemFim),
  Esp_Status = VALUES(Esp_Status), Con_Codigo = VALUES(Con_Codigo), Esp_Observacao = VALUES(Esp_Observacao),
  Esp_log = VALUES(Esp_log);

-- A blocked day: Dr. José's Monday of the third week (its free slots stay, booking is refused).
-- Made when first loaded: applied again, the block keeps that moment.
INSERT INTO vestrel35_clientes.agenda_bloqueio
  (blo_ID, Cli_ID, Med_ID, blo_Data, blo_DataInclusao, blo_DataAlteracao, blo_DataExclusao, blo_Status)
VALUES
  (40001, 1, 1, CURDATE() - INTERVAL WEEKDAY(CURDATE()) DAY + INTERVAL 14 DAY, NOW(), NULL, NULL, 'A')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Med_ID = VALUES(Med_ID), blo_Data = VALUES(blo_Data),
  blo_DataAlteracao = VALUES(blo_DataAlteracao),
  blo_DataExclusao = VALUES(blo_DataExclusao), blo_Status = VALUES(blo_Status);

-- Two holidays of the head office: the Friday of the second week and the city's anniversary.
INSERT INTO vestrel35_clientes.feriadosrecessos (FeriadoID, FerData, Cli_ID, FerDescri)
VALUES
  (40001, CURDATE() - INTERVAL WEEKDAY(CURDATE()) DAY + INTERVAL 11 DAY, 1, 'Recesso da clínica'),
  (40002, MAKEDATE(YEAR(CURDATE()), 1) + INTERVAL 24 DAY, 1, 'Aniversário da cidade')
ON DUPLICATE KEY UPDATE FerData = VALUES(FerData), Cli_ID = VALUES(Cli_ID), FerDescri = VALUES(FerDescri);

-- National holidays of this year and the next (fixed dates), shared by every clinic.
INSERT INTO vestrel35_clientes.feriadosrecessos (FeriadoID, FerData, Cli_ID, FerDescri)
SELECT 40100 + Y.i * 20 + F.i,
       MAKEDATE(YEAR(CURDATE()) + Y.i, 1) + INTERVAL (F.mes - 1) MONTH + INTERVAL (F.dia - 1) DAY, 0, F.nome
  FROM (SELECT 0 AS i UNION ALL SELECT 1) Y
  JOIN (SELECT 1 AS i, 1 AS mes, 1 AS dia, 'Confraternização Universal' AS nome
        UNION ALL SELECT 2, 4, 21, 'Tiradentes'
        UNION ALL SELECT 3, 5, 1, 'Dia do Trabalho'
        UNION ALL SELECT 4, 9, 7, 'Independência do Brasil'
        UNION ALL SELECT 5, 10, 12, 'Nossa Senhora Aparecida'
        UNION ALL SELECT 6, 11, 2, 'Finados'
        UNION ALL SELECT 7, 11, 15, 'Proclamação da República'
        UNION ALL SELECT 8, 11, 20, 'Dia Nacional de Zumbi e da Consciência Negra'
        UNION ALL SELECT 9, 12, 25, 'Natal') F
 WHERE 1 = 1
ON DUPLICATE KEY UPDATE FerData = VALUES(FerData), Cli_ID = VALUES(Cli_ID), FerDescri = VALUES(FerDescri);
