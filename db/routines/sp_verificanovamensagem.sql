-- A row when the user (id and kind letter) has an unread message in the clinic.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_verificanovamensagem(IN pCliId BIGINT, IN pParaFunID BIGINT,
                                                    IN pparaFunOrigem VARCHAR(1))
  READS SQL DATA
BEGIN
  SELECT Cli_ID
    FROM vestrel35_clientes.chat
   WHERE Cli_ID = pCliId AND paraFun_ID = pParaFunID AND paraChat_FunOrigem = pparaFunOrigem
     AND chat_Lida = 'N'
   LIMIT 1;
END$$
DELIMITER ;
