-- Generator of the guide search benchmark, run after the agenda's (1,000,000 appointments from key
-- 9,000,001 over the demo operators 30001-30005, 500 days from 2025-01-01): the done appointments
-- become 3.x guides in every billing state (not released, released, in a lot), most requested by
-- the clinic, some by a cooperative; 100,000 fee guides (keys from 9,000,001) over the same
-- operators and days, in every state and kind.
UPDATE vestrel35_clientes.consulta
   SET Con_NumGuia = LPAD(Con_Codigo, 20, '0'), Con_TotalGeral = 80 + Con_Codigo % 50,
       Con_LiberaLote = ELT(1 + Con_Codigo % 4, NULL, 'N', 'L', 'L'),
       ID_Lote = IF(Con_Codigo % 4 = 3, 9000001 + Con_Codigo % 100, NULL),
       Con_ContratSolOpCNPJ = IF(Con_Codigo % 10 = 0, '11223344000186', '11222333000181')
 WHERE Con_Codigo > 9000000 AND Con_Status IN ('R', 'G');
DELETE FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo > 9000000;
INSERT INTO vestrel35_clientes.guia_honorario
  (Hon_Codigo, Cli_ID, Pac_Codigo, Op_ID, Pac_Matricula, Hon_NumGuia, Hon_NumGuiaSol, Hon_ContratadoExecutadoCNPJ,
   Hon_ContratadoExecutado, Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante, Hon_DataInicioFat,
   Hon_DataFinalFat, Med_ID, Grau_ID, Hon_TotalGuia, Hon_DataEmissao, Hon_LiberaLote, Con_Tipo, Hon_Lote)
SELECT 9000000 + seq, 1, 900001 + (seq * 7919) % 50000, 30001 + seq % 5, 'CART', LPAD(seq, 10, '0'), 'SOL',
       '11222333000181', 'Hospital Central', '11222333000181', 'Clínica', '2025-01-01' + INTERVAL (seq % 500) DAY,
       '2025-01-01' + INTERVAL (seq % 500) DAY, 900001 + seq % 100, '00', 100 + seq % 300,
       '2025-01-01' + INTERVAL (seq % 500) DAY, IF(seq % 3 = 0, 'N', 'L'), IF(seq % 50 = 0, 'G', 'N'),
       IF(seq % 3 = 2, 9000001 + seq % 100, NULL)
  FROM seq_1_to_100000;
ANALYZE TABLE vestrel35_clientes.consulta, vestrel35_clientes.guia_honorario;
