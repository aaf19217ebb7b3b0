-- Generator of the exams-list benchmark: 1,000,000 appointments of clinic 1 over 100 doctors and
-- 50,000 patients (keys from 8,000,001, so the demo rows stay untouched), a third of them exams
-- with one procedure line; the patient 960001 holds 1,000 exam appointments with two lines each,
-- and 1,000 consultations each with a 4.00 guide of two lines (one guide in ten cancelled).
DELETE FROM vestrel35_clientes.consulta WHERE Con_Codigo > 8000000;
DELETE FROM vestrel35_clientes.consulta_procedimentos WHERE con_ID > 8000000;
DELETE FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID > 8000000;
DELETE FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiProcedID > 8000000;
DELETE FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo BETWEEN 900001 AND 960001;

INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Pac_Nascimento)
SELECT 1, 900000 + seq, '2024-01-01', CONCAT('Paciente de Teste ', seq), 'A', '1950-01-01' + INTERVAL (seq % 25000) DAY
  FROM seq_1_to_50000;
INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Pac_Nascimento)
VALUES (1, 960001, '2024-01-01', 'Paciente dos Exames', 'A', '1970-05-05');

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Origem, Cbo_Codigo, Con_Cirurgia)
SELECT 1, 8000000 + seq, G.dia, G.hora, TIMESTAMP(G.dia, G.hora), 900001 + (seq - 1) % 100,
       ELT(1 + (seq * 31) % 8, 'A', 'A', 'J', 'R', 'R', 'R', 'F', 'C'),
       IF(seq <= 2000, 960001, 900001 + (seq * 7919) % 50000), 'N', 30001, 'N',
       IF(seq <= 1000 OR (seq > 2000 AND seq % 3 = 0), 'E', 'C'), '225125', 'N'
  FROM (SELECT seq, '2020-01-01' + INTERVAL ((seq - 1) DIV 500) DAY AS dia,
               TIME_FORMAT(SEC_TO_TIME(8 * 3600 + ((seq - 1) % 20) * 1200), '%H:%i') AS hora
          FROM seq_1_to_1000000) G;

INSERT INTO vestrel35_clientes.consulta_procedimentos (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_Qtde, Pro_Aut, Med_Nome)
SELECT 8000000 + Con_Codigo - 8000000, Con_Codigo, '40301630', 'Glicose - pesquisa e/ou dosagem', 1, 1, 'Dr. Gerador'
  FROM vestrel35_clientes.consulta WHERE Con_Codigo > 8000000 AND Con_Origem = 'E';
INSERT INTO vestrel35_clientes.consulta_procedimentos (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_Qtde, Pro_Aut, Med_Nome)
SELECT 9000000 + Con_Codigo - 8000000, Con_Codigo, '40302040', 'Hemograma com contagem de plaquetas', 1, 1, 'Dr. Gerador'
  FROM vestrel35_clientes.consulta WHERE Con_Codigo BETWEEN 8000001 AND 8001000;

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, VersaoTISS, PacCodigo,
   OpNumero, NumGuiaPrestador, NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante)
SELECT Con_Codigo, 1, Con_Data, Con_Codigo, 'O', 'S', '', IF(Con_Codigo % 10 = 0, 'E', 'A'), 'A', 9, 960001, 30001,
       Con_Codigo, 'Paciente dos Exames', 'N', '100234', 'Clínica'
  FROM vestrel35_clientes.consulta WHERE Con_Codigo BETWEEN 8001001 AND 8002000;
INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, CodigoProcedimento, Descricao, Qtde, NomeProfissional)
SELECT GuID, GuID, 'E', '40101010', 'ECG convencional de até 12 derivações', 1, 'Dr. Gerador'
  FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID > 8000000;
INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, CodigoProcedimento, Descricao, Qtde, NomeProfissional)
SELECT GuID + 1000000, GuID, 'E', '40301630', 'Glicose - pesquisa e/ou dosagem', 1, 'Dr. Gerador'
  FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID > 8000000;

ANALYZE TABLE vestrel35_clientes.consulta, vestrel35_clientes.consulta_procedimentos;
ANALYZE TABLE vestrel35_guias.guia_tuss_novopadrao, vestrel35_guias.guia_tuss_novopadraoprocedimentos;
