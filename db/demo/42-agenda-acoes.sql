-- Demo appointments for the agenda's status actions and openers (keys 42000 to 42999), dated
-- relative to the day of the load, in Dr. José Araújo's afternoon at the head office (Med_ID 1):
-- today one paid out to the doctor (Con_repasse "S": every change refused as finalized), one with
-- a 3.x guide number inside lot 5, one of a private operator ("Receber" asks nothing) and one of
-- a non-private operator ("Receber" asks first); tomorrow one of a 4.00 operator (its guide
-- cannot be made before the day).
INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Observ, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu, Con_repasse, Con_NumGuia, ID_Lote,
   Pac_Matricula, Pro_TabelaTISS, Pro_Codigo, Pro_Nome, Pro_Valor)
VALUES
  (1, 42000, CURDATE(), '15:00', TIMESTAMP(CURDATE(), '15:00'), 1, 'R', 35001, 'N', 30001, 'N',
   'Repassado ao médico.', 'C', '225125', 'N', 'Bruno Recepção', 'S', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 42001, CURDATE(), '15:15', TIMESTAMP(CURDATE(), '15:15'), 1, 'A', 35002, 'N', 30002, 'N',
   'Guia 3.x em lote.', 'C', '225125', 'N', 'Bruno Recepção', NULL, 'BE-2026-0042', 5, 'BE-778899', '22',
   '10101012', 'Consulta em consultório (no horário normal ou preestabelecido)', 150.00),
  (1, 42002, CURDATE(), '15:30', TIMESTAMP(CURDATE(), '15:30'), 1, 'A', 35003, 'N', 30003, 'S',
   'Particular.', 'C', '225125', 'N', 'Bruno Recepção', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 42003, CURDATE(), '15:45', TIMESTAMP(CURDATE(), '15:45'), 1, 'J', 35001, 'N', 30001, 'N',
   'Convênio.', 'C', '225125', 'N', 'Bruno Recepção', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 42004, CURDATE() + INTERVAL 1 DAY, '15:00', TIMESTAMP(CURDATE() + INTERVAL 1 DAY, '15:00'), 1, 'A', 35005, 'N',
   30004, 'N', 'Guia 4.00 amanhã.', 'E', '225125', 'N', 'Bruno Recepção', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID), Con_PriVez = VALUES(Con_PriVez),
  Con_Observ = VALUES(Con_Observ), Con_Origem = VALUES(Con_Origem), Cbo_Codigo = VALUES(Cbo_Codigo),
  Con_Cirurgia = VALUES(Con_Cirurgia), FunNomeIncluiu = VALUES(FunNomeIncluiu), Con_repasse = VALUES(Con_repasse),
  Con_NumGuia = VALUES(Con_NumGuia), ID_Lote = VALUES(ID_Lote), Pac_Matricula = VALUES(Pac_Matricula),
  Pro_TabelaTISS = VALUES(Pro_TabelaTISS), Pro_Codigo = VALUES(Pro_Codigo), Pro_Nome = VALUES(Pro_Nome),
  Pro_Valor = VALUES(Pro_Valor);
