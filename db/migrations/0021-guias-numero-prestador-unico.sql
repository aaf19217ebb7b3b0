-- A provider guide number belongs to one guide of its clinic: a unique key on (Cli_ID,
-- NumGuiaPrestador), "no number" stored as NULL. Guides that already share a number stop the
-- migration before anything changes, naming them, so they can be renumbered first.
DELIMITER //
BEGIN NOT ATOMIC
  DECLARE repetidas TEXT DEFAULT NULL;
  DECLARE aviso VARCHAR(500);
  SET SESSION group_concat_max_len = 65535;
  SELECT GROUP_CONCAT(CONCAT('clínica ', D.Cli_ID, ', número "', D.NumGuiaPrestador, '": guias ', D.guias)
                      ORDER BY D.Cli_ID, D.NumGuiaPrestador SEPARATOR '; ')
    INTO repetidas
    FROM (SELECT Cli_ID, MIN(NumGuiaPrestador) AS NumGuiaPrestador,
                 GROUP_CONCAT(GuID ORDER BY GuID SEPARATOR ', ') AS guias
            FROM vestrel35_guias.guia_tuss_novopadrao
           WHERE NumGuiaPrestador IS NOT NULL AND NumGuiaPrestador <> ''
           GROUP BY Cli_ID, NumGuiaPrestador
          HAVING COUNT(*) > 1) D;
  IF repetidas IS NOT NULL THEN
    SET aviso = LEFT(CONCAT('Guias com o mesmo número de guia do prestador, nada foi alterado: ', repetidas), 500);
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = aviso;
  END IF;
END//
DELIMITER ;
ALTER TABLE vestrel35_guias.guia_tuss_novopadrao
  MODIFY COLUMN NumGuiaPrestador VARCHAR(20) NULL;
UPDATE vestrel35_guias.guia_tuss_novopadrao SET NumGuiaPrestador = NULL WHERE NumGuiaPrestador = '';
ALTER TABLE vestrel35_guias.guia_tuss_novopadrao
  ADD UNIQUE INDEX IF NOT EXISTS ux_guia_tuss_numprestador (Cli_ID, NumGuiaPrestador),
  DROP INDEX IF EXISTS ix_guia_tuss_numprestador;
