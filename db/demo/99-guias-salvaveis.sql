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
