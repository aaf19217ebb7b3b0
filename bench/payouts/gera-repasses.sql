-- Generator of the payout benchmark: 250,000 TISS 4.00 insurance guides with 1,000,000 lines over
-- 50 clinics (Cli_ID 1 and 900001-900049), 20 doctors each (Med_ID 9100000 + clinic x 20 + n);
-- every 500th line belongs to doctor 9000001 of clinic 1, on closed guides of its own, so he has
-- 2,000 lines offered. Receipt
-- states mixed; a tenth of the lines sit in a payout lot already. Keys from 9,000,001, so the demo
-- rows stay.
DELETE FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiProcedID > 9000000;
DELETE FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID > 9000000;
DELETE FROM vestrel35_guias.loterepassenovo WHERE IdLote > 9000000;
DELETE FROM vestrel35_clientes.cad_medicos WHERE Med_ID = 9000001;

INSERT INTO vestrel35_clientes.cad_medicos (Cli_ID, Med_ID, Med_Data, Med_Nome, Med_Senha, Med_Mail, Med_Status,
  Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_Conselho, Med_CRM, Med_Adm, Cbo_Codigo)
VALUES (1, 9000001, '2024-01-01', 'Dr. Bench Repasse', '', 'bench@example.example', 'A', '1', 'SP', '06', 'CRM',
        'CRMBENCH', 'N', '225125');

INSERT INTO vestrel35_guias.loterepassenovo (IdLote, Cli_ID, Med_ID, NomeMedico, DataGerado, LoteSituacao, LotLog,
  VrTotalPago)
VALUES (9000001, 1, 9000001, 'Dr. Bench Repasse', '2025-01-01', 'A', '', 0),
       (9000002, 1, 9100001, 'Dr. Outro', '2025-01-01', 'P', '', 0);

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuTipoCobranca, VersaoTISS,
   PacCodigo, OpNumero, NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, GuRecSitua)
SELECT 9000000 + seq, IF(seq % 50 = 0, 1, 900000 + seq % 50), '2024-01-01' + INTERVAL (seq % 700) DAY, -1, 'O', 'S',
       '', IF(seq % 40 = 0, 'E', 'A'), 'F', IF(seq % 10 = 0, 'P', 'C'), 9, 1, 30001, CONCAT('Paciente ', seq % 5000),
       'N', '1', 'C', ELT(1 + seq % 4, 'R', 'P', NULL, 'G')
  FROM seq_1_to_250000;

-- the 2,000 closed insurance guides of doctor 9000001's lines, in clinic 1
INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuTipoCobranca, VersaoTISS,
   PacCodigo, OpNumero, NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, GuRecSitua)
SELECT 9300000 + seq, 1, '2024-01-01' + INTERVAL (seq % 700) DAY, -1, 'O', 'S', '', 'A', 'F', 'C', 9, 1, 30001,
       CONCAT('Paciente ', seq), 'N', '1', 'C', 'R'
  FROM seq_1_to_2000;

-- line n belongs to guide 9000000 + ceil(n / 4); its guide's clinic is that guide's
INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, DataRealizacao, CodigoProcedimento, Descricao, Qtde, VrUnit, VrTotal, VrUCO, VrFilme,
   GrauPart, Med_ID, NomeProfissional, PValorRec, PTipoRec, PRepasseLote, PRepasseF, VrPgMedico)
SELECT 9000000 + seq, IF(seq % 500 = 0, 9300000 + seq DIV 500, 9000000 + (seq + 3) DIV 4), 'P', '2024-01-01' + INTERVAL (seq % 700) DAY, '40301010', 'Exame', 1,
       50 + seq % 200, 50 + seq % 200, seq % 7, seq % 5, '12',
       IF(seq % 500 = 0, 9000001, 9100000 + (((seq + 3) DIV 4) % 50) * 20 + seq % 20), 'Profissional',
       IF(seq % 3 = 0, NULL, 40 + seq % 150), IF(seq % 3 = 0, NULL, ELT(1 + seq % 4, 'T', 'P', 'N', 'R')),
       IF(seq % 10 = 7, 9000002, NULL), IF(seq % 10 = 7, 'F', NULL), IF(seq % 10 = 7, 30, 0)
  FROM seq_1_to_1000000;
