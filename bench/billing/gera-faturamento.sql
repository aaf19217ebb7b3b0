-- Generator of the billing worklist's benchmark: 1,000,000 consultation guides over three clinics
-- (keys from 9,000,001, so the demo rows stay untouched), nine in ten with their appointment (one in
-- seventeen cancelled), the tenth made without one; 10,000 lots in the four states holding three
-- guides in five, with receipt states; 5,000 patient names, three operators, two years of days.
DELETE FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID > 9000000;
DELETE FROM vestrel35_guias.lotenovopadrao WHERE IdLote > 9000000;
DELETE FROM vestrel35_clientes.consulta WHERE Con_Codigo > 9000000;

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Op_ID, Con_Origem)
SELECT 1 + seq % 3, 9000000 + seq, '2024-01-01' + INTERVAL (seq % 730) DAY, '07:00',
       TIMESTAMP('2024-01-01' + INTERVAL (seq % 730) DAY, '07:00'), 1, IF(seq % 17 = 0, 'C', 'R'), 35001,
       ELT(1 + (seq DIV 3) % 3, 30001, 30002, 30004), 'C'
  FROM seq_1_to_1000000 WHERE seq % 10 <> 0;

INSERT INTO vestrel35_guias.lotenovopadrao (IdLote, Cli_ID, OpCodigo, TipoGuia, DataGerado, LoteSituacao, VersaoTISS,
  NumeroProtocolo, DataEntregue, LotLog)
SELECT 9000000 + seq, 1 + seq % 3, 30001, 'C', '2024-01-01', ELT(1 + seq % 4, 'A', 'E', 'F', 'R'), 9,
       CONCAT('PRT-', seq), '2024-02-01', ''
  FROM seq_1_to_10000;

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida,
   GuiFaturada, GuTipoCobranca, VersaoTISS, CodigoLote, PacCodigo, OpNumero, Med_ID, NumGuiaPrestador,
   NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, NomeProfExecutante, VrTotalGerarl,
   GuRecSitua, GuRecTotRecebido, GuTotalGlosa)
SELECT 9000000 + seq, 1 + seq % 3, '2024-01-01' + INTERVAL (seq % 730) DAY, '2024-01-01' + INTERVAL (seq % 730) DAY,
       IF(seq % 10 = 0, -1, 9000000 + seq), 'O', 'C', '', IF(seq % 97 = 0, 'E', 'A'), 'V',
       IF(seq % 5 < 3, 'S', 'N'), IF(seq % 20 = 0, 'O', IF(seq % 50 = 1, 'P', 'C')), 9,
       IF(seq % 5 < 3, 9000001 + (seq DIV 7) % 10000, NULL), 35001, ELT(1 + (seq DIV 3) % 3, 30001, 30002, 30004), 1,
       CONCAT('B', seq),
       CONCAT('Paciente ', LPAD(seq % 5000, 4, '0')), 'N', '1', 'Clínica', 'Dr. José Araújo', 100 + seq % 50,
       IF(seq % 5 < 3, ELT(1 + (seq DIV 11) % 7, NULL, 'A', 'R', 'P', 'G', NULL, NULL), NULL), NULL, NULL
  FROM seq_1_to_1000000;

ANALYZE TABLE vestrel35_guias.guia_tuss_novopadrao, vestrel35_guias.lotenovopadrao, vestrel35_clientes.consulta;
