-- Generator of the receipts benchmark: an SP/SADT lot (9000001) of 100 guides of clinic 1 with
-- 2,000 procedure lines and 300 other expenses, beside 50 other lots of the same size (keys from
-- 9,000,001, so the demo rows stay).
DELETE FROM vestrel35_clientes.consulta_procedimentos WHERE con_ID > 9000000;
DELETE FROM vestrel35_clientes.consulta_outrasdespesas WHERE Out_ID > 9000000;
DELETE FROM vestrel35_clientes.consulta WHERE Con_Codigo > 9000000;
DELETE FROM vestrel35_clientes.lotes_cabecalho WHERE Lot_Cod > 9000000;
DELETE FROM vestrel35_clientes.recebimentos WHERE rec_OrigemInfo = 'LOT' AND rec_OrigemID > 9000000;

INSERT INTO vestrel35_clientes.lotes_cabecalho (Lot_Cod, Cli_ID, Op_ID, Lot_Tipo, Lot_Status, Lot_Data, Lot_DataFim,
  Lot_VersaoXML, Lot_QtdeGuias, Lot_ValorTotal)
SELECT 9000000 + seq, 1, 87002, 'E', 'P', '2024-05-10', '2024-05-10', '3.04.01', 100, 0 FROM seq_1_to_51;

INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID,
  Med_IDSolicitante, Con_Status, Con_Origem, Pac_Codigo, Op_ID, ID_Lote, Con_TotalProced, Con_TotalGases,
  Con_TotalGeral)
SELECT 1, 9000000 + seq, '2024-05-02', '08:00', '2024-05-02 08:00:00', 32001, 32002, 'R', 'E', 35001, 87002,
       9000001 + (seq - 1) DIV 100, 2000, 30, 2030
  FROM seq_1_to_5100;

INSERT INTO vestrel35_clientes.consulta_procedimentos (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_Qtde, Pro_Aut,
  Pro_ValorUnit, Pro_ValorTotal, Pro_Porte, Con_repasse)
SELECT 9000000 + seq, 9000001 + (seq - 1) DIV 20, '40301010', 'Hemograma', 1, 1, 100, 100, seq % 5,
       IF(seq % 97 = 0, 'S', NULL)
  FROM seq_1_to_102000;

INSERT INTO vestrel35_clientes.consulta_outrasdespesas (Out_ID, Cli_ID, Con_Codigo, Out_sequencialItem,
  Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo, Out_descricaoProcedimento,
  Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal)
SELECT 9000000 + seq, 1, 9000001 + (seq - 1) DIV 3, 1 + (seq - 1) % 3, ELT(1 + seq % 3, '01', '05', '07'),
       '2024-05-02', '00', '70001', 'Despesa', 1, '036', 1, 10, 10
  FROM seq_1_to_15300;
