-- The notice board's operators: the clinic's active operators whose billing calendar makes
-- the server's today a delivery day, by trade name. A calendar row is read as the operator
-- registry reads it: of the fields that hold, the last in table order decides (any day,
-- Monday to Friday, then the chosen days of the month in calDias).
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_listaavisooperadora(IN pCliID BIGINT)
  READS SQL DATA
BEGIN
  DECLARE vHoje DATE DEFAULT CURDATE();
  DECLARE vSemana INT DEFAULT DAYOFWEEK(CURDATE()); -- 1 Sunday, 2 Monday ... 6 Friday, 7 Saturday
  DECLARE vSlot CHAR(2) DEFAULT LPAD(DAYOFMONTH(CURDATE()), 2, '0');

  SELECT o.Op_Fantasia
    FROM vestrel35_clientes.cad_operadoras o
    JOIN vestrel35_clientes.calendario_operadora c ON c.Cli_ID = o.Cli_ID AND c.Op_ID = o.Op_ID
   WHERE o.Cli_ID = pCliID
     AND o.Op_Status = 'A'
     AND CASE
           WHEN c.calDias <> '' THEN BINARY SUBSTRING(c.calDias, 2 * DAYOFMONTH(vHoje) - 1, 2) = vSlot
           WHEN BINARY c.calTodaSex = 'X' THEN vSemana = 6
           WHEN BINARY c.calTodaQui = 'X' THEN vSemana = 5
           WHEN BINARY c.calTodaQua = 'X' THEN vSemana = 4
           WHEN BINARY c.calTodaTer = 'X' THEN vSemana = 3
           WHEN BINARY c.calTodaSeg = 'X' THEN vSemana = 2
           WHEN BINARY c.calTodosDias = 'X' THEN TRUE
           ELSE FALSE
         END
   ORDER BY o.Op_Fantasia;
END$$
DELIMITER ;
