-- Generator of the agenda benchmark: 1,000,000 appointments of clinic 1 over 100 doctors
-- (Med_ID 900001-900100), 500 days from 2025-01-01 and 20 slots a day (08:00 every 20 minutes),
-- with 50,000 patients (Pac_Codigo 900001-950000) and the demo operators; statuses mixed as an
-- agenda has them (free, booked, confirmed, done, missed, cancelled, transferred, appeal copies)
-- and a few arrival numbers. Keys from 9,000,001, so the demo rows stay untouched.
DELETE FROM vestrel35_clientes.consulta WHERE Con_Codigo > 9000000;
DELETE FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo BETWEEN 900001 AND 950000;
DELETE FROM vestrel35_clientes.lista_sequenciachegada WHERE Con_Codigo > 9000000;

INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Pac_Fone1,
                                            Pac_Fone2, Pac_Nascimento)
SELECT 1, 900000 + seq, '2024-01-01', CONCAT('Paciente de Teste ', seq), 'A', '(11)3333-0000', NULL,
       '1950-01-01' + INTERVAL (seq % 25000) DAY
  FROM seq_1_to_50000;

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Observ, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu)
SELECT 1, 9000000 + seq, G.dia, G.hora, TIMESTAMP(G.dia, G.hora), G.med, G.st,
       IF(G.st = 'H', NULL, 900001 + (seq * 7919) % 50000), IF(G.st = 'H', NULL, IF(seq % 9 = 0, 'R', 'N')),
       IF(G.st = 'H', NULL, 30001 + seq % 5), IF(G.st = 'H', NULL, IF(seq % 4 = 0, 'S', 'N')),
       IF(seq % 5 = 0, 'Observação da consulta gerada', NULL), IF(seq % 7 = 0, 'E', 'C'), '225125', 'N',
       IF(G.st = 'H', NULL, 'Gerador')
  FROM (SELECT seq,
               900001 + (seq - 1) % 100 AS med,
               '2025-01-01' + INTERVAL ((seq - 1) DIV 2000) DAY AS dia,
               TIME_FORMAT(SEC_TO_TIME(8 * 3600 + (((seq - 1) DIV 100) % 20) * 1200), '%H:%i') AS hora,
               ELT(1 + (seq * 31) % 16, 'H', 'H', 'H', 'H', 'A', 'A', 'A', 'J', 'J', 'R', 'R', 'R', 'F', 'C', 'T',
                   IF(seq % 97 = 0, 'G', 'P')) AS st
          FROM seq_1_to_1000000) G;

INSERT INTO vestrel35_clientes.lista_sequenciachegada (Cli_ID, Med_ID, Seq_Data, Con_Codigo, Seq_Numero, Seq_DataHora)
SELECT Cli_ID, Med_ID, Con_Data, Con_Codigo,
       ROW_NUMBER() OVER (PARTITION BY Med_ID, Con_Data ORDER BY Con_Hora), NOW()
  FROM vestrel35_clientes.consulta
 WHERE Con_Codigo > 9000000 AND Con_Status = 'P';

ANALYZE TABLE vestrel35_clientes.consulta, vestrel35_clientes.cad_paciente,
              vestrel35_clientes.lista_sequenciachegada;
