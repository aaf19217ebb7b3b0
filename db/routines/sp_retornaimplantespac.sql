-- The implants of patient ppaccodigo of clinic pCliID (a patient of another clinic gives no
-- rows) with the given status ("A" active, "E" deleted), newest first,
-- with the texts the list shows: the sides, the solution and the kind of user who included and
-- last altered each row. The second argument must be the program's guard; any other value
-- gives no rows.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_retornaimplantespac(IN pCliID BIGINT, IN ppaccodigo BIGINT,
                                                                     IN pChave VARCHAR(255),
                                                                     IN pStatus CHAR(1))
READS SQL DATA
BEGIN
  SELECT I.IDModelo, I.pac_codigo, I.Imp_Numero, I.Imp_TipoIH, I.ImpData, I.Imp_DataProxContato, I.Imp_Contato,
         I.Imp_DataContato, I.Imp_Solucao, I.Imp_Justificativa, I.Imp_DataRenovacao, I.ImpEsqColocaRetira,
         I.ImpDirColocaRetira, I.Med_ID, I.usu_idincluiu, I.usu_identificacaoincluiu, I.usu_idalterou,
         I.usu_identificacaoalterou, I.Imp_DataIncluiu, I.Imp_DataAlterou, I.ImpStatus, I.Imp_DataControle,
         I.Imp_Concluido, I.Imp_Lado, I.Imp_RetColoca,
         CAST(CASE I.ImpEsqColocaRetira WHEN 'L' THEN '.' WHEN 'C' THEN 'Colocado' WHEN 'R' THEN 'Retirado'
              WHEN 'E' THEN 'Retirado e Colocado' ELSE '' END AS CHAR(19)) AS `Lado Esquerdo`,
         CAST(CASE I.ImpDirColocaRetira WHEN 'L' THEN '.' WHEN 'C' THEN 'Colocado' WHEN 'R' THEN 'Retirado'
              WHEN 'E' THEN 'Retirado e Colocado' ELSE '' END AS CHAR(19)) AS `Lado Direito`,
         CAST(CASE I.Imp_Solucao WHEN 'R' THEN 'Renovada' WHEN 'N' THEN 'Não renovar' WHEN 'A' THEN 'Agendado'
              WHEN 'G' THEN 'Aguardando retorno' WHEN 'E' THEN 'Entrar em contato' ELSE 'Nenhuma' END
              AS CHAR(18)) AS `Solucao Tomada`,
         CAST(CASE I.usu_identificacaoincluiu WHEN 'F' THEN 'Funcionário' WHEN 'U' THEN 'Administrador'
              WHEN 'M' THEN 'Médico' ELSE '' END AS CHAR(13)) AS UsuIncluiu,
         CAST(CASE I.usu_identificacaoalterou WHEN 'F' THEN 'Funcionário' WHEN 'U' THEN 'Administrador'
              WHEN 'M' THEN 'Médico' ELSE '' END AS CHAR(13)) AS UsuAlterou
    FROM vestrel35_clientes.implantes I
    JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = I.pac_codigo AND P.Cli_ID = pCliID
   WHERE pChave = BINARY '@VESTREL_IMPLANTES_GUARD@'
     AND I.pac_codigo = ppaccodigo AND I.ImpStatus = pStatus
   ORDER BY I.ImpData DESC, I.IDModelo DESC;
END//
DELIMITER ;
