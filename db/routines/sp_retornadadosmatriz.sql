-- The head office's clinic row: the columns of the session clinic's row from Cli_ID to
-- Cli_IDMatriz, as that dataset declares them. pTipo "VM" (view of the head office) is the one
-- kind the program asks for; any other kind returns no row.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_retornadadosmatriz(IN pCliID BIGINT, IN pTipo VARCHAR(2))
  READS SQL DATA
BEGIN
  SELECT Cli_ID, Cli_Nome, Cli_Fantasia, Cli_CNPJ_CPF, Cli_RegANS, Cli_RegANS AS Cli_RegANS_1,
         Cli_NomeContato, Cli_FoneContato,
         Cli_Status, Cli_Data, Cli_PartConv, Cli_Logomarca, Cli_Logomarca_Tipo, Cli_EmailAssinatura,
         Cli_InscEst, Cli_InscMun, Cli_Email, Cli_MailUsuario, Cli_MailSenha, Cli_Endereco, Cli_Num,
         Cli_Comp, Cli_Bairro, Cli_Cidade, Cli_Estado, Cli_CEP, Cli_Fone1, Cli_Fone2, Cli_Beta,
         Cli_IDMatriz
    FROM vestrel35_administradores.cad_clientes
   WHERE Cli_ID = pCliID AND pTipo = 'VM';
END$$
DELIMITER ;
