-- The clinic's WhatsApp messages still available, as text in Resultado: the credits left of
-- its purchases, or "Não ativado" when the clinic has not switched the reminders on (no
-- settings row, or MenAtiva other than "A").
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_totaldispcredwhats(IN pCliID BIGINT)
READS SQL DATA
BEGIN
  IF EXISTS (SELECT 1 FROM vestrel35_mensagens.mensagenscofiguracaoclientes
              WHERE Cli_ID = pCliID AND MenAtiva = 'A') THEN
    SELECT CAST(COALESCE(SUM(idQtdeDisponivel), 0) AS CHAR(50)) AS Resultado
      FROM vestrel35_mensagens.creditos
     WHERE Cli_ID = pCliID AND idQtdeDisponivel > 0;
  ELSE
    SELECT CAST('Não ativado' AS CHAR(50)) AS Resultado;
  END IF;
END//
DELIMITER ;
