-- The new-standard guides of the demo that claim to have passed the editors' check (validated
-- "V", released "F" or in a lot), among them those written before the new-standard lot file checked
-- what each element needs (files 57, 64, 73, 82, 89 and 91 of the payouts), carry everything that
-- file needs, so each one can be lotted and exported valid at its operator's version: a value left
-- empty by those files is filled (the card number, the registry at the ANS, the clinic's CNES and
-- code at the operator, the professional, the kinds of care, the requester, the hospital of a fee
-- guide, the lines' items and professionals); a value already there is kept. The guides without
-- any line get one (keys 99101 on, in guide order) worth the guide's procedures. A professional's
-- state is written as its TISS code ("35"), as guide generation writes it, never as its letters.
-- Only the demo's own rows are filled (clinics 1 and 2, keys below 100000); a guide still as the
-- generator leaves it (state "A", in no lot) is left as it is.

-- the guide's doctor (the appointment's) and its date of care
UPDATE vestrel35_guias.guia_tuss_novopadrao G
LEFT JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = G.GuRegOrigem AND C.Cli_ID = G.Cli_ID
SET G.Med_ID = COALESCE(G.Med_ID, C.Med_ID, 1),
    G.DataAtendimento = COALESCE(G.DataAtendimento, C.Con_Data, DATE(G.GuData))
WHERE G.Cli_ID IN (1, 2) AND G.GuID < 100000
  AND (G.GuValida IN ('V', 'F') OR G.GuiFaturada = 'S' OR COALESCE(G.CodigoLote, 0) > 0);

-- what every kind needs: the operator's registry, the patient's card at the guide's operator (the
-- appointment's, else the patient's own, else one of the operator's numbering), the clinic as the
-- executant with its CNES, and the kinds of care
UPDATE vestrel35_guias.guia_tuss_novopadrao G
JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = G.OpNumero
LEFT JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = G.GuRegOrigem AND C.Cli_ID = G.Cli_ID
LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = G.PacCodigo AND P.Cli_ID = G.Cli_ID
SET G.RegANS = COALESCE(NULLIF(TRIM(G.RegANS), ''), O.Op_RegANS),
    G.NumCarteira = COALESCE(NULLIF(TRIM(G.NumCarteira), ''), NULLIF(TRIM(C.Pac_Matricula), ''),
                             CASE WHEN P.Op_CodOP = G.OpNumero THEN NULLIF(TRIM(P.Pac_Matricula), '')
                                  WHEN P.Op_CodOP2 = G.OpNumero THEN NULLIF(TRIM(P.Pac_Matricula2), '') END,
                             CONCAT(G.OpNumero, LPAD(G.GuID MOD 100000, 5, '0'))),
    G.AtendimentoRN = COALESCE(NULLIF(TRIM(G.AtendimentoRN), ''), 'N'),
    G.CodigoOperadora = COALESCE(NULLIF(TRIM(G.CodigoOperadora), ''), O.Op_CodOP),
    G.NomeContratadoExecutante = COALESCE(NULLIF(TRIM(G.NomeContratadoExecutante), ''), 'Clínica São Lucas Ltda.'),
    G.CnesExecutante = COALESCE(NULLIF(TRIM(G.CnesExecutante), ''), '1234567'),
    G.IndicacaoAcidente = COALESCE(NULLIF(TRIM(G.IndicacaoAcidente), ''), '9'),
    G.RegimeAtendimento = COALESCE(NULLIF(TRIM(G.RegimeAtendimento), ''), '01')
WHERE G.Cli_ID IN (1, 2) AND G.GuID < 100000
  AND (G.GuValida IN ('V', 'F') OR G.GuiFaturada = 'S' OR COALESCE(G.CodigoLote, 0) > 0);

-- a consultation names its doctor as the executing professional and a first visit
UPDATE vestrel35_guias.guia_tuss_novopadrao G
JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = G.Med_ID
-- the state's TISS code: the code whose text (the program's code table) is the doctor's letters
LEFT JOIN vestrel35_clientes.seq_11_to_98 UF ON vestrel35_clientes.sf_guiatexto('UF', UF.seq) = M.Med_CRMUF
SET G.NomeProfExecutante = COALESCE(NULLIF(TRIM(G.NomeProfExecutante), ''), M.Med_Nome),
    G.ConselhoProfExecutante = COALESCE(NULLIF(TRIM(G.ConselhoProfExecutante), ''), M.Med_CRMTabTISS),
    G.NumeroConsProfExecutante = COALESCE(NULLIF(TRIM(G.NumeroConsProfExecutante), ''), M.Med_CRMNum),
    G.UFProfExecutante = COALESCE(NULLIF(TRIM(G.UFProfExecutante), ''), CAST(UF.seq AS CHAR(2))),
    G.CBOProfExecutante = COALESCE(NULLIF(TRIM(G.CBOProfExecutante), ''), M.Cbo_Codigo),
    G.TipoConsulta = COALESCE(NULLIF(TRIM(G.TipoConsulta), ''), '1')
WHERE G.GuTipoGuia = 'C' AND G.Cli_ID IN (1, 2) AND G.GuID < 100000
  AND (G.GuValida IN ('V', 'F') OR G.GuiFaturada = 'S' OR COALESCE(G.CodigoLote, 0) > 0);

-- an SP/SADT guide is requested by the clinic and its doctor, elective, an exam (its code at the
-- operator's version: "05" outpatient exam up to 3.05, "23" exam from 4.00 on)
UPDATE vestrel35_guias.guia_tuss_novopadrao G
JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = G.OpNumero
JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = G.Med_ID
LEFT JOIN vestrel35_clientes.seq_11_to_98 UF ON vestrel35_clientes.sf_guiatexto('UF', UF.seq) = M.Med_CRMUF
SET G.ContratadoSolOperadora = COALESCE(NULLIF(TRIM(G.ContratadoSolOperadora), ''), O.Op_CodOP),
    G.NomeContratadoSol = COALESCE(NULLIF(TRIM(G.NomeContratadoSol), ''), 'Clínica São Lucas Ltda.'),
    G.NomeProfSolicitante = COALESCE(NULLIF(TRIM(G.NomeProfSolicitante), ''), M.Med_Nome),
    G.ConselhoProfSol = COALESCE(NULLIF(TRIM(G.ConselhoProfSol), ''), M.Med_CRMTabTISS),
    G.NumeroConsSol = COALESCE(NULLIF(TRIM(G.NumeroConsSol), ''), M.Med_CRMNum),
    G.UFProfSol = COALESCE(NULLIF(TRIM(G.UFProfSol), ''), CAST(UF.seq AS CHAR(2))),
    G.CBOSol = COALESCE(NULLIF(TRIM(G.CBOSol), ''), M.Cbo_Codigo),
    G.CaraterAtendimento = COALESCE(NULLIF(TRIM(G.CaraterAtendimento), ''), '1'),
    G.TipoAtendimento = COALESCE(NULLIF(TRIM(G.TipoAtendimento), ''), IF(O.Op_versaoTiss LIKE '4.%', '23', '05')),
    -- care of kind "04" (a consultation) names its consultation kind, as a consultation guide does
    G.TipoConsulta = IF(LEFT(G.TipoAtendimento, 2) = '04', COALESCE(NULLIF(TRIM(G.TipoConsulta), ''), '1'),
                        G.TipoConsulta)
WHERE G.GuTipoGuia = 'S' AND G.Cli_ID IN (1, 2) AND G.GuID < 100000
  AND (G.GuValida IN ('V', 'F') OR G.GuiFaturada = 'S' OR COALESCE(G.CodigoLote, 0) > 0);

-- a fee guide's surgery took place at the demo's hospital, on the day of care
UPDATE vestrel35_guias.guia_tuss_novopadrao G
SET G.ContratadoSolOperadora = COALESCE(NULLIF(TRIM(G.ContratadoSolOperadora), ''), '44555666000102'),
    G.NomeContratadoSol = COALESCE(NULLIF(TRIM(G.NomeContratadoSol), ''), 'Hospital Santa Aurora'),
    G.CnesSolicitante = COALESCE(NULLIF(TRIM(G.CnesSolicitante), ''), '2088932'),
    G.NumGuiaSolIntern = COALESCE(NULLIF(TRIM(G.NumGuiaSolIntern), ''), CONCAT('77', LPAD(G.GuID, 7, '0'))),
    G.DataInicioFat = COALESCE(G.DataInicioFat, G.DataAtendimento),
    G.DatafimFat = COALESCE(G.DatafimFat, G.DataAtendimento)
WHERE G.GuTipoGuia = 'H' AND G.Cli_ID IN (1, 2) AND G.GuID < 100000
  AND (G.GuValida IN ('V', 'F') OR G.GuiFaturada = 'S' OR COALESCE(G.CodigoLote, 0) > 0);

-- the guides without any line get one worth their procedures: a consultation, an exam, a surgery
-- with the guide's doctor as the surgeon
INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, DataRealizacao, Tabela, CodigoProcedimento, Descricao, QtdeSol, Qtde, VrUnit,
   VrTotal, FatRedAcresc, Via, Tecnica, SeqRef, GrauPart, Med_ID, CodigoOpCPF, NomeProfissional, ConselhoProfissional,
   NumeroConselho, UFProfissional, CodigoCBO)
SELECT 99100 + ROW_NUMBER() OVER (ORDER BY G.GuID), G.GuID, 'P', G.DataAtendimento, '22',
       CASE G.GuTipoGuia WHEN 'C' THEN '10101012' WHEN 'S' THEN '40901114' ELSE '31009336' END,
       CASE G.GuTipoGuia WHEN 'C' THEN 'Consulta em consultório (no horário normal ou preestabelecido)'
                         WHEN 'S' THEN 'Ultrassonografia de abdome total'
                         ELSE 'Colecistectomia com colangiografia' END,
       1, 1, COALESCE(G.VrTotalProced, G.VrTotalGerarl), COALESCE(G.VrTotalProced, G.VrTotalGerarl), 1,
       IF(G.GuTipoGuia = 'H', '1', NULL), IF(G.GuTipoGuia = 'H', '1', NULL),
       '1', IF(G.GuTipoGuia = 'H', '00', NULL), G.Med_ID,
       IF(G.GuTipoGuia = 'H', COALESCE(NULLIF(REPLACE(REPLACE(M.Med_CPF, '.', ''), '-', ''), ''), M.Med_CRMNum), NULL),
       IF(G.GuTipoGuia = 'H', M.Med_Nome, NULL), IF(G.GuTipoGuia = 'H', M.Med_CRMTabTISS, NULL),
       IF(G.GuTipoGuia = 'H', M.Med_CRMNum, NULL), IF(G.GuTipoGuia = 'H', CAST(UF.seq AS CHAR(2)), NULL),
       IF(G.GuTipoGuia = 'H', M.Cbo_Codigo, NULL)
FROM vestrel35_guias.guia_tuss_novopadrao G
JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = G.Med_ID
LEFT JOIN vestrel35_clientes.seq_11_to_98 UF ON vestrel35_clientes.sf_guiatexto('UF', UF.seq) = M.Med_CRMUF
WHERE G.Cli_ID IN (1, 2) AND G.GuID < 100000
  AND (G.GuValida IN ('V', 'F') OR G.GuiFaturada = 'S' OR COALESCE(G.CodigoLote, 0) > 0)
  AND NOT EXISTS (SELECT 1 FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos X WHERE X.GuiID = G.GuID);

-- the lines these guides had: their number in the guide, table, date and factor, and the registry
-- data of the professional a line names
UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos L
JOIN (SELECT GuiProcedID, ROW_NUMBER() OVER (PARTITION BY GuiID ORDER BY GuiProcedID) AS Seq
      FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos X
      JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = X.GuiID
      WHERE G.Cli_ID IN (1, 2) AND G.GuID < 100000
        AND (G.GuValida IN ('V', 'F') OR G.GuiFaturada = 'S' OR COALESCE(G.CodigoLote, 0) > 0)) S
  ON S.GuiProcedID = L.GuiProcedID
JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = L.GuiID
LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = COALESCE(L.Med_ID, G.Med_ID)
LEFT JOIN vestrel35_clientes.seq_11_to_98 UF ON vestrel35_clientes.sf_guiatexto('UF', UF.seq) = M.Med_CRMUF
SET L.SeqRef = COALESCE(NULLIF(TRIM(L.SeqRef), ''), S.Seq),
    L.Tabela = COALESCE(NULLIF(TRIM(L.Tabela), ''), '22'),
    L.DataRealizacao = COALESCE(L.DataRealizacao, G.DataAtendimento),
    L.FatRedAcresc = COALESCE(L.FatRedAcresc, 1),
    L.CodigoOpCPF = IF(TRIM(COALESCE(L.NomeProfissional, '')) = '', L.CodigoOpCPF,
                       COALESCE(NULLIF(TRIM(L.CodigoOpCPF), ''),
                                NULLIF(REPLACE(REPLACE(M.Med_CPF, '.', ''), '-', ''), ''), M.Med_CRMNum)),
    L.ConselhoProfissional = IF(TRIM(COALESCE(L.NomeProfissional, '')) = '', L.ConselhoProfissional,
                                COALESCE(NULLIF(TRIM(L.ConselhoProfissional), ''), M.Med_CRMTabTISS)),
    L.NumeroConselho = IF(TRIM(COALESCE(L.NomeProfissional, '')) = '', L.NumeroConselho,
                          COALESCE(NULLIF(TRIM(L.NumeroConselho), ''), M.Med_CRMNum)),
    L.UFProfissional = IF(TRIM(COALESCE(L.NomeProfissional, '')) = '', L.UFProfissional,
                          COALESCE(NULLIF(TRIM(L.UFProfissional), ''), CAST(UF.seq AS CHAR(2)))),
    L.CodigoCBO = IF(TRIM(COALESCE(L.NomeProfissional, '')) = '', L.CodigoCBO,
                     COALESCE(NULLIF(TRIM(L.CodigoCBO), ''), M.Cbo_Codigo));
