-- Generator of the line-pricing benchmark: one operator of clinic 1 (Op_ID 8500001, UCO flag
-- "X", its participation percentages) with 2,000 procedures, half of them exams, with porte,
-- UCO and film values; and one 4.00 SP/SADT guide (GuID 8500001) of 10,000 lines over 400 of
-- those codes (each code repeated about 25 times), executed by two professionals (surgeon "00"
-- and first assistant "01"), with three access routes and two factors. Keys from 8,500,001, so
-- the demo rows stay untouched.
DELETE FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID = 8500001;
DELETE FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID = 8500001;
DELETE FROM vestrel35_clientes.cad_procedimentos WHERE Op_ID = 8500001;
DELETE FROM vestrel35_clientes.cad_operadoras WHERE Op_ID = 8500001;

INSERT INTO vestrel35_clientes.cad_operadoras
  (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_Status, Op_Particular, Op_versaoTiss, Op_Cirurgiao,
   Op_1Auxlilio, Op_2Auxlilio, Op_3Auxlilio, Op_4Auxlilio, Op_Instrumentador, Op_Anestesista, Op_UCO, Op_Padrao)
VALUES (1, 8500001, '2026-01-01', 'Operadora do Gerador', 'Gerador', 'A', 'N', '4.01.00', 100, 30, 20, 20, 10, 10,
        0, 'X', '01');

INSERT INTO vestrel35_clientes.cad_procedimentos
  (Pro_ID, Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, Pro_VrMedico, Pro_VrFilme, pro_UcoValor, Pro_TabelaTISS)
SELECT 8500000 + seq, 8500001,
       IF(seq % 2 = 0, CONCAT('40301', LPAD(seq, 4, '0')), CONCAT('30715', LPAD(seq, 4, '0'))),
       CONCAT('Procedimento do gerador ', seq), '2026-01-01',
       ROUND(10 + (seq * 37) % 900 + (seq % 100) / 100, 2), IF(seq % 5 = 0, 4.5, 0),
       IF(seq % 3 = 0, 0, ROUND(1 + (seq % 40) / 4, 2)), '22'
  FROM seq_1_to_2000;

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, VersaoTISS, PacCodigo,
   OpNumero, NumGuiaPrestador, NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante)
VALUES (8500001, 1, '2026-01-02', 8500001, 'O', 'S', '', 'A', 'A', 9, 35001, 8500001, '8500001',
        'Paciente do Gerador', 'N', '100234', 'Clínica');

INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, DataRealizacao, Pro_ID, CodigoProcedimento, Descricao, QtdeSol, Qtde,
   FatRedAcresc, Via, SeqRef, GrauPart, CodigoOpCPF, NomeProfissional)
SELECT 8500000 + L.seq, 8500001, IF(P.Pro_Codigo LIKE '40301%', 'E', 'P'), '2026-01-02', P.Pro_ID, P.Pro_Codigo,
       P.Pro_Nome, 1, 1 + L.seq % 2, IF(L.seq % 7 = 0, 0.5, 1), ELT(1 + L.seq % 3, '1', '2', '3'),
       LPAD(L.seq % 100, 2, '0'), IF(L.seq % 2 = 0, '00', '01'),
       IF(L.seq % 2 = 0, '11111111111', '22222222222'), IF(L.seq % 2 = 0, 'Dr. Gerador', 'Dra. Auxiliar')
  FROM seq_1_to_10000 L
  JOIN vestrel35_clientes.cad_procedimentos P ON P.Pro_ID = 8500001 + (L.seq * 7) % 400;

ANALYZE TABLE vestrel35_guias.guia_tuss_novopadraoprocedimentos, vestrel35_clientes.cad_procedimentos;
