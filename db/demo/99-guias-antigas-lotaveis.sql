-- The older (3.x) guides of the demo that go into an older lot (released, numbered, normal
-- appointments and appeal copies, fee guides) carry everything the older lot file needs, so every
-- one of them can be lotted and exported valid: a value left empty by the earlier files is filled
-- (the newborn flag, the requesting doctor and CBO, the character, the parties and their CNES, the
-- kinds, the procedure's table; a fee guide's CNES come with 99-guias-salvaveis.sql, which fills
-- them on every fee guide); a value already there is kept. No key of its own but the fee lines'
-- (99001 on).
--
-- Only the demo's own rows are filled: those of the demo accounts (clinics 1 and 2) under the
-- demo files' keys (below 100000); a guide a user made in this database is left as it is.

UPDATE vestrel35_clientes.consulta C
SET C.Con_AtendRN = COALESCE(NULLIF(TRIM(C.Con_AtendRN), ''), 'N'),
    C.Con_IndicaAcidente = COALESCE(NULLIF(TRIM(C.Con_IndicaAcidente), ''), '9'),
    C.Cbo_Codigo = COALESCE(NULLIF(TRIM(C.Cbo_Codigo), ''),
                            (SELECT M.Cbo_Codigo FROM vestrel35_clientes.cad_medicos M WHERE M.Med_ID = C.Med_ID)),
    C.Med_IDSolicitante = COALESCE(C.Med_IDSolicitante, C.Med_ID),
    C.Cbo_CodigoSolicitante = COALESCE(NULLIF(TRIM(C.Cbo_CodigoSolicitante), ''),
                                       (SELECT M.Cbo_Codigo FROM vestrel35_clientes.cad_medicos M
                                        WHERE M.Med_ID = COALESCE(C.Med_IDSolicitante, C.Med_ID))),
    C.Con_CaraterAtend = COALESCE(NULLIF(TRIM(C.Con_CaraterAtend), ''), 'E'),
    C.Con_ContratSolOpCNPJ = COALESCE(NULLIF(TRIM(C.Con_ContratSolOpCNPJ), ''), '11222333000181'),
    C.Con_ContratadoSol = COALESCE(NULLIF(TRIM(C.Con_ContratadoSol), ''), 'Clínica São Lucas'),
    C.Con_ContratExecOpCNPJ = COALESCE(NULLIF(TRIM(C.Con_ContratExecOpCNPJ), ''), '11222333000181'),
    C.Con_ContratadoExec = COALESCE(NULLIF(TRIM(C.Con_ContratadoExec), ''), 'Clínica São Lucas'),
    C.Con_Contratado_CnesExecutante = COALESCE(NULLIF(TRIM(C.Con_Contratado_CnesExecutante), ''), '2077485'),
    C.Con_TipoAtendimento = COALESCE(NULLIF(TRIM(C.Con_TipoAtendimento), ''), IF(C.Con_Origem = 'E', '05', '04')),
    C.Con_TipoConsulta = COALESCE(NULLIF(TRIM(C.Con_TipoConsulta), ''), '1'),
    C.Pro_TabelaTISS = COALESCE(NULLIF(TRIM(C.Pro_TabelaTISS), ''), '22'),
    C.Pro_Codigo = COALESCE(NULLIF(TRIM(C.Pro_Codigo), ''), '10101012'),
    C.Pro_Nome = COALESCE(NULLIF(TRIM(C.Pro_Nome), ''), 'Consulta em consultório'),
    C.Pro_Valor = COALESCE(C.Pro_Valor, C.Con_TotalGeral)
WHERE C.Con_Origem IN ('C', 'E') AND C.Con_Tipo = 'N' AND C.Con_Status IN ('R', 'G') AND C.Con_LiberaLote = 'L'
  AND TRIM(C.Con_NumGuia) <> ''
  AND C.Cli_ID IN (1, 2) AND C.Con_Codigo < 100000;

-- their procedure lines name their table
UPDATE vestrel35_clientes.consulta_procedimentos P
JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = P.Con_Codigo
SET P.Pro_TabelaTISS = '22'
WHERE (P.Pro_TabelaTISS IS NULL OR TRIM(P.Pro_TabelaTISS) = '') AND C.Con_Origem = 'E' AND C.Con_Tipo = 'N'
  AND C.Con_Status IN ('R', 'G') AND C.Con_LiberaLote = 'L' AND TRIM(C.Con_NumGuia) <> ''
  AND C.Cli_ID IN (1, 2) AND C.Con_Codigo < 100000;

UPDATE vestrel35_clientes.guia_honorario H
SET H.Hon_RecemNato = COALESCE(NULLIF(TRIM(H.Hon_RecemNato), ''), 'N')
WHERE TRIM(H.Hon_NumGuia) <> '' AND H.Cli_ID IN (1, 2) AND H.Hon_Codigo < 100000
  AND (H.Hon_LiberaLote = 'L' OR H.Hon_Lote IN (SELECT Lot_Cod FROM vestrel35_clientes.lotes_cabecalho
                                                WHERE Lot_Status = 'A'));

-- the fee guides released or in an open older lot without any line get one (keys from 99001, in
-- guide order), with their doctor as its professional
INSERT INTO vestrel35_clientes.guia_honorario_procedimentos
  (Hon_ProCodigo, Hon_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_ValorUnit, Pro_ValorTotal, Pro_Red,
   Pro_Porte, Pro_Via, Pro_Data, Hon_Seq, Med_ID, Med_Nome, Grau_ID, Hon_CodOpCPF, Med_CRMTabTISS, Med_CRMNum,
   Med_CRMUF, Cbo_Codigo)
SELECT 99000 + ROW_NUMBER() OVER (ORDER BY H.Hon_Codigo), H.Hon_Codigo, '31009336',
       'Colecistectomia com colangiografia', '22', 1, H.Hon_TotalGuia, H.Hon_TotalGuia, 1, 3, 1, H.Hon_DataInicioFat, 1,
       M.Med_ID, M.Med_Nome, '00', COALESCE(NULLIF(M.Med_CPF, ''), M.Med_CRM), M.Med_CRMTabTISS, M.Med_CRMNum,
       M.Med_CRMUF, M.Cbo_Codigo
FROM vestrel35_clientes.guia_honorario H
JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = H.Med_ID
WHERE TRIM(H.Hon_NumGuia) <> '' AND H.Cli_ID IN (1, 2) AND H.Hon_Codigo < 100000
  AND (H.Hon_LiberaLote = 'L' OR H.Hon_Lote IN (SELECT Lot_Cod FROM vestrel35_clientes.lotes_cabecalho
                                                WHERE Lot_Status = 'A' AND Lot_Tipo = 'H'))
  AND NOT EXISTS (SELECT 1 FROM vestrel35_clientes.guia_honorario_procedimentos X WHERE X.Hon_Codigo = H.Hon_Codigo);

-- the lines of those fee guides carry their date and their professional's registry data
UPDATE vestrel35_clientes.guia_honorario_procedimentos L
JOIN vestrel35_clientes.guia_honorario H ON H.Hon_Codigo = L.Hon_Codigo
JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = COALESCE(L.Med_ID, H.Med_ID)
SET L.Pro_Data = COALESCE(L.Pro_Data, H.Hon_DataInicioFat),
    L.Med_Nome = COALESCE(NULLIF(TRIM(L.Med_Nome), ''), M.Med_Nome),
    L.Med_CRMTabTISS = COALESCE(NULLIF(TRIM(L.Med_CRMTabTISS), ''), M.Med_CRMTabTISS),
    L.Med_CRMNum = COALESCE(NULLIF(TRIM(L.Med_CRMNum), ''), M.Med_CRMNum),
    L.Med_CRMUF = COALESCE(NULLIF(TRIM(L.Med_CRMUF), ''), M.Med_CRMUF),
    L.Cbo_Codigo = COALESCE(NULLIF(TRIM(L.Cbo_Codigo), ''), M.Cbo_Codigo),
    L.Hon_CodOpCPF = COALESCE(NULLIF(TRIM(L.Hon_CodOpCPF), ''), NULLIF(M.Med_CPF, ''), M.Med_CRM)
WHERE TRIM(H.Hon_NumGuia) <> '' AND H.Cli_ID IN (1, 2) AND H.Hon_Codigo < 100000
  AND (H.Hon_LiberaLote = 'L' OR H.Hon_Lote IN (SELECT Lot_Cod FROM vestrel35_clientes.lotes_cabecalho
                                                WHERE Lot_Status = 'A' AND Lot_Tipo = 'H'));
