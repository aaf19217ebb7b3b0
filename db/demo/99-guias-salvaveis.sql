-- The demo's guides, of every kind, pass their own editor's "Salvar" (3.x) or "Validar"/"Liberar"
-- (4.00) as they stand: a value the editor asks for and the earlier files left empty is filled; a
-- value already there is kept. Runs after the two fill-ins of what the lots need
-- (99-guias-antigas-lotaveis.sql, 99-guias-novas-lotaveis.sql).
--
-- Only the demo's own rows are filled: those of the demo accounts (clinics 1 and 2) under the
-- demo files' keys (below 100000); a guide a user made in this database is left as it is.

-- 3.x fee guides: the accommodation (a room) and the CNES of the place of the procedure and of the
-- executant
UPDATE vestrel35_clientes.guia_honorario
SET Hon_Atendimento = COALESCE(NULLIF(TRIM(Hon_Atendimento), ''), 'A'),
    Hon_ContratadoExecutadoCnes = COALESCE(NULLIF(TRIM(Hon_ContratadoExecutadoCnes), ''), '2077485'),
    Hon_ContratadoExecutanteCNES = COALESCE(NULLIF(TRIM(Hon_ContratadoExecutanteCNES), ''), '2077485')
WHERE Cli_ID IN (1, 2) AND Hon_Codigo < 100000;

-- New-standard guides that claim to have passed the editors' check (validated "V", released "F" or
-- in a lot) pass their editor's "Liberar" (and the clinic's "Validar") as they stand. What the lot
-- file needs too is filled by 99-guias-novas-lotaveis.sql; here, what the check asks beyond it.
-- A guide still as the generator leaves it (state "A", in no lot) is left as it is.

-- an SP/SADT guide names its clinical indication; where its operator's rule row asks for them, the
-- main guide's number and the password (digits only, eight), which brings its validity (a month
-- from the day of care) and the date of authorisation (the day of care)
UPDATE vestrel35_guias.guia_tuss_novopadrao G
LEFT JOIN vestrel35_clientes.configura_guias R ON R.Op_ID = G.OpNumero AND R.CfgOrigem = 'E'
SET G.IndicacaoClinica = COALESCE(NULLIF(TRIM(G.IndicacaoClinica), ''), 'Investigação diagnóstica.'),
    G.NumGuiaSolIntern = IF(R.CfgNumGuiaPrin = 'S',
                            COALESCE(NULLIF(TRIM(G.NumGuiaSolIntern), ''), CONCAT('66', LPAD(G.GuID, 7, '0'))),
                            G.NumGuiaSolIntern),
    G.Senha = IF(R.CfgSenha = 'S', COALESCE(NULLIF(TRIM(G.Senha), ''), CONCAT('9', LPAD(G.GuID, 7, '0'))), G.Senha)
WHERE G.GuTipoGuia = 'S' AND G.Cli_ID IN (1, 2) AND G.GuID < 100000
  AND (G.GuValida IN ('V', 'F') OR G.GuiFaturada = 'S' OR COALESCE(G.CodigoLote, 0) > 0);

UPDATE vestrel35_guias.guia_tuss_novopadrao G
SET G.SenhaValidade = COALESCE(G.SenhaValidade, DATE_ADD(G.DataAtendimento, INTERVAL 1 MONTH)),
    G.DataAutoriz = COALESCE(G.DataAutoriz, G.DataAtendimento)
WHERE TRIM(COALESCE(G.Senha, '')) <> '' AND G.Cli_ID IN (1, 2) AND G.GuID < 100000
  AND (G.GuValida IN ('V', 'F') OR G.GuiFaturada = 'S' OR COALESCE(G.CodigoLote, 0) > 0);
