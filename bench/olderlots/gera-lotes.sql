-- Generator of the older lots benchmark, run after the agenda's (1,000,000 appointments from key
-- 9,000,001): one appointment in 200 becomes a done consultation guide of operator 30001 released
-- for a lot (5,000), and one in 10,000 of them (100) is in lot 9000001.
DELETE FROM vestrel35_clientes.lotes_cabecalho WHERE Lot_Cod = 9000001;
UPDATE vestrel35_clientes.consulta
   SET Con_Status = 'R', Con_Tipo = 'N', Con_Origem = 'C', Op_ID = 30001, Pac_Codigo = 900001 + Con_Codigo % 50000,
       Con_NumGuia = LPAD(Con_Codigo, 20, '0'), Con_LiberaLote = 'L', Con_TotalGeral = 80 + Con_Codigo % 50,
       ID_Lote = IF(Con_Codigo % 10000 = 0, 9000001, NULL)
 WHERE Con_Codigo > 9000000 AND Con_Codigo % 200 = 0;
INSERT INTO vestrel35_clientes.lotes_cabecalho
  (Lot_Cod, Cli_ID, Op_ID, Lot_Tipo, Lot_Status, Lot_Data, Lot_DataIni, Lot_DataFim, Lot_VersaoXML, Lot_QtdeGuias,
   Lot_ValorTotal)
SELECT 9000001, 1, 30001, 'C', 'A', '2026-03-10', '2026-03-10', '2026-03-10', '3', COUNT(*), SUM(Con_TotalGeral)
  FROM vestrel35_clientes.consulta WHERE Cli_ID = 1 AND ID_Lote = 9000001;
ANALYZE TABLE vestrel35_clientes.consulta, vestrel35_clientes.lotes_cabecalho;
