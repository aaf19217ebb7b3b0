-- Whether a waiting-list entry can be served on a day: its first date is on or before the day
-- and it has no limit date, or its limit date is on or after the day. The one rule of the
-- agenda's waiting-list notice (sp_verificalistaespinfo) and of the waiting-list search
-- (sp_localizaemespera), so that both always agree. A null day serves nothing.
DELIMITER //
CREATE OR REPLACE FUNCTION vestrel35_clientes.sf_esperaatendedia(
  pDataIni DATE, pTemFim CHAR(1), pDataFim DATE, pDia DATE)
  RETURNS TINYINT
  DETERMINISTIC NO SQL
BEGIN
  RETURN pDia IS NOT NULL AND pDataIni IS NOT NULL AND pDataIni <= pDia
     AND (COALESCE(pTemFim, 'N') <> 'S' OR pDataFim IS NULL OR pDataFim >= pDia);
END//
DELIMITER ;
