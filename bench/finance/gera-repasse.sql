-- Generator of the payout benchmark: 1,000 finished SP/SADT appointments of the demo doctor
-- Dra. Marina Lopes (32001) with two lines each, 2,000 pending lines in all, and her open insurance
-- lot. Keys from 9,000,001, so the demo rows stay.
DELETE FROM vestrel35_clientes.repasse_medico WHERE Rep_Lote = 9000001;
DELETE FROM vestrel35_clientes.repasse_lote WHERE Rep_Codigo = 9000001;
DELETE FROM vestrel35_clientes.consulta_procedimentos WHERE con_ID > 9000000;
DELETE FROM vestrel35_clientes.consulta WHERE Con_Codigo > 9000000;

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_Origem, Con_FatFinaliz)
SELECT 1, 9000000 + seq, '2030-01-01' + INTERVAL (seq % 28) DAY, '10:00',
       TIMESTAMP('2030-01-01' + INTERVAL (seq % 28) DAY, '10:00'), 32001, 'R', 35001, 'N', 30001, 'E', 'F'
  FROM seq_1_to_1000;

INSERT INTO vestrel35_clientes.consulta_procedimentos
  (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_VrFilme, Pro_VrUCO,
   Grau_ID)
SELECT 9000000 + seq, 9000000 + (seq + 1) DIV 2, '40805026', 'RX - Tórax', 1, 1, 100 + seq % 7, 100 + seq % 7,
       seq % 3, 0, LPAD(seq % 14, 2, '0')
  FROM seq_1_to_2000;

INSERT INTO vestrel35_clientes.repasse_lote
  (Rep_Codigo, Rep_DataLote, Rep_Status, Med_ID, Cli_ID, Rep_QtdeProcedimentos, RepVrTotal, RepDesconto, RepVrLiquido,
   RepDataPagamento, Rep_Origem)
VALUES (9000001, '2030-02-01', 'A', 32001, 1, 0, 0, 0, 0, '2099-12-31', 'C');
