-- Demo medical records (keys 50000 to 50999), head office (clinic 1).
-- Roberta Cardoso Lima has a record in two specialties (clinical and ophthalmology). Today she
-- has an appointment with Dr. José Araújo that heads three grouped ones: a surgery (stays as it
-- is), one paid out, paid out privately, in a lot and finalized (stays as it is) and one with a
-- payout only (marked done with the head).

INSERT INTO vestrel35_clientes.cad_paciente
  (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Pac_Fone1, Pac_Fone2, Pac_Endereco, Pac_Num, Pac_Bairro,
   Pac_Cidade, Pac_Estado, Pac_CEP, Pac_CPF, Pac_Sexo, Pac_Nascimento, Op_CodOP, pac_nacionalidade, pac_estadocivil,
   pac_profissao, pac_estrangeiro, FunNomeIncluiu)
VALUES
  (1, 50001, '2025-01-15', 'Roberta Cardoso Lima', 'A', '(11)98111-5001', '(11)3111-5001', 'Rua Domingos de Morais',
   '1200', 'Vila Mariana', 'São Paulo', 'SP', '04010100', '50301827486', 'F', '1961-05-20', 30003, 'Brasileiro(a)',
   'C', 'Contadora', 'N', 'Bruno Recepção')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Pac_Nome = VALUES(Pac_Nome), Pac_Status = VALUES(Pac_Status),
  Pac_CPF = VALUES(Pac_CPF), Pac_Nascimento = VALUES(Pac_Nascimento), Pac_Sexo = VALUES(Pac_Sexo);

INSERT INTO vestrel35_clientes.prontuario (Pac_Cod, CBOS, Pront_Texto)
VALUES
  (50001, 225125, CONCAT(
     '__________________________\r\nData : 10/03/2025\r\nMédico(a): Dr. José Araújo\r\nIdade: 63A9M\r\n',
     '__________________________\r\n \r\n------ Queixa / Duração / Histórico ------\r\n',
     'Cefaleia frontal há duas semanas, pior ao fim do dia.\r\n \r\n------ Conduta ------\r\n',
     'Analgésico se necessário; retorno em 30 dias.\r\n \r\n')),
  (50001, 225265, CONCAT(
     '__________________________\r\nData : 02/04/2025\r\nMédico(a): Dra. Beatriz Nogueira\r\nIdade: 63A10M\r\n',
     '__________________________\r\n \r\n------ AV DIN ------\r\n   OD: 1,0     20/20\r\n   OE: 0,8     20/25\r\n',
     '   Adição +: 2,00     J1\r\n \r\n------ TONOMETRIA DE APLANAÇÃO ------\r\n   OD: 14 mmHg\r\n   OE: 15 mmHg\r\n \r\n'))
ON DUPLICATE KEY UPDATE Pront_Texto = VALUES(Pront_Texto);

-- Today's appointments: 50001 heads the group (con_ref "X"); the grouped ones point at it.
INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu, FunNomeAlterou, ConHoraPresente, con_ref,
   con_codigoref, Con_repasse, Con_RepasseParticular, ID_Lote, Con_FatFinaliz)
VALUES
  (1, 50001, CURDATE(), '16:00', TIMESTAMP(CURDATE(), '16:00'), 1, 'P', 50001, 'N', 30003, 'N', 'C', '225125', 'N',
   'Bruno Recepção', 'Bruno Recepção', '15:50', 'X', NULL, NULL, NULL, NULL, NULL),
  (1, 50002, CURDATE(), '16:15', TIMESTAMP(CURDATE(), '16:15'), 1, 'A', 50001, 'N', 30003, 'N', 'I', '225125', 'S',
   'Bruno Recepção', NULL, NULL, NULL, 50001, NULL, NULL, NULL, NULL),
  (1, 50003, CURDATE(), '16:30', TIMESTAMP(CURDATE(), '16:30'), 1, 'A', 50001, 'N', 30003, 'N', 'E', '225125', 'N',
   'Bruno Recepção', NULL, NULL, NULL, 50001, 'S', 'S', 50001, 'F'),
  (1, 50004, CURDATE(), '16:45', TIMESTAMP(CURDATE(), '16:45'), 1, 'A', 50001, 'N', 30003, 'N', 'E', '225125', NULL,
   'Bruno Recepção', NULL, NULL, NULL, 50001, 'S', NULL, NULL, NULL)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Origem = VALUES(Con_Origem), Cbo_Codigo = VALUES(Cbo_Codigo),
  Con_Cirurgia = VALUES(Con_Cirurgia), con_ref = VALUES(con_ref), con_codigoref = VALUES(con_codigoref),
  Con_repasse = VALUES(Con_repasse), Con_RepasseParticular = VALUES(Con_RepasseParticular),
  ID_Lote = VALUES(ID_Lote), Con_FatFinaliz = VALUES(Con_FatFinaliz);
