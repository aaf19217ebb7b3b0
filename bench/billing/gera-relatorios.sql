-- The billing reports' benchmark, after the agenda's generator (1,000,000 appointments of clinic 1
-- from key 9,000,001 over 500 days from 2025-01-01): consultations get their procedure, exams two
-- 3.x lines each; a quarter of the attended ones go into 10,000 older lots (started over the 500
-- days) with received and denied values; 200,000 4.00 guides of appointments, one line each, in
-- 10,000 4.00 lots (one in four removed).
DELETE FROM vestrel35_clientes.lotes_cabecalho WHERE Lot_Cod > 9000000;
DELETE FROM vestrel35_clientes.consulta_procedimentos WHERE Con_Codigo > 9000000;
DELETE FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID > 9000000;
DELETE FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID > 9000000;
DELETE FROM vestrel35_guias.lotenovopadrao WHERE IdLote > 9000000;

-- The agenda's generator makes the attended ones ('R') the keys 5, 6 and 7 modulo 16, so every fourth
-- of them is picked by the key divided by 16 (the key modulo 4 would pick none).
UPDATE vestrel35_clientes.consulta
   SET Pro_Codigo = IF(Con_Origem = 'C', '10101012', NULL), Pro_Nome = IF(Con_Origem = 'C', 'Consulta em consultório', NULL),
       Pro_Valor = IF(Con_Origem = 'C', 100 + Con_Codigo % 50, NULL), Con_TotalGeral = 100 + Con_Codigo % 50,
       ID_Lote = IF(Con_Status = 'R' AND (Con_Codigo DIV 16) % 4 = 0, 9000001 + Con_Codigo % 10000, NULL),
       Rec_ValorFinal = IF(Con_Codigo % 3 = 0, 90, NULL), Con_TotalGeral_Glosa = IF(Con_Codigo % 3 = 0, 10, NULL)
 WHERE Con_Codigo > 9000000;

INSERT INTO vestrel35_clientes.consulta_procedimentos
  (Con_Codigo, Pro_Codigo, Pro_Nome, Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_VrFilme, Pro_VrUCO)
SELECT C.Con_Codigo, IF(L.n = 1, '40304361', '40301630'), IF(L.n = 1, 'Hemograma completo', 'Glicose'), 1, 1,
       50, 50, 0, 0
  FROM vestrel35_clientes.consulta C JOIN (SELECT 1 AS n UNION ALL SELECT 2) L
 WHERE C.Con_Codigo > 9000000 AND C.Con_Origem = 'E';

INSERT INTO vestrel35_clientes.lotes_cabecalho
  (Lot_Cod, Cli_ID, Op_ID, Lot_Tipo, Lot_Status, Lot_Data, Lot_DataIni, Lot_DataFim, Lot_VersaoXML, Lot_QtdeGuias,
   Lot_ValorTotal)
SELECT 9000000 + seq, 1, 30001 + seq % 5, ELT(1 + seq % 2, 'C', 'E'), 'A', '2025-01-01' + INTERVAL (seq % 500) DAY,
       '2025-01-01' + INTERVAL (seq % 500) DAY, '2025-01-01' + INTERVAL (seq % 500) DAY, '3', 0, 0
  FROM seq_1_to_10000;

INSERT INTO vestrel35_guias.lotenovopadrao
  (IdLote, Cli_ID, OpCodigo, TipoGuia, DataGerado, LoteSituacao, VersaoTISS, LotLog)
SELECT 9000000 + seq, 1, 30001 + seq % 5, 'S', TIMESTAMP('2025-01-01' + INTERVAL (seq % 500) DAY, '18:00'),
       ELT(1 + seq % 4, 'A', 'E', 'F', 'R'), 9, ''
  FROM seq_1_to_10000;

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, VersaoTISS, PacCodigo,
   OpNumero, NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, CodigoLote, VrTotalGerarl,
   GuRecTotRecebido, GuTotalGlosa)
SELECT 9000000 + seq, 1, TIMESTAMP('2025-01-01' + INTERVAL ((seq * 5 - 1) DIV 2000) DAY, '08:00'), 9000000 + seq * 5,
       'O', 'S', '', 'A', 'V', 9, 900001, 30001 + seq % 5, 'Paciente', 'N', '1', 'Clínica', 9000001 + seq % 10000,
       120, IF(seq % 3 = 0, 100, NULL), IF(seq % 3 = 0, 20, NULL)
  FROM seq_1_to_200000;

INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiID, TipoItem, CodigoProcedimento, Descricao, Qtde, VrUnit, VrFilme, VrUCO, VrTotal)
SELECT 9000000 + seq, 'P', '40302040', 'Colesterol total', 1, 120, 0, 0, 120
  FROM seq_1_to_200000;

ANALYZE TABLE vestrel35_clientes.consulta, vestrel35_clientes.consulta_procedimentos,
  vestrel35_clientes.lotes_cabecalho, vestrel35_guias.lotenovopadrao, vestrel35_guias.guia_tuss_novopadrao,
  vestrel35_guias.guia_tuss_novopadraoprocedimentos;
