-- The server's time of day (in the session's time zone) for the login's hours window.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_retornadatahoraservidor()
  READS SQL DATA
BEGIN
  SELECT CURTIME() AS HoraServidor, NOW() AS DataHoraServidor;
END$$
DELIMITER ;
