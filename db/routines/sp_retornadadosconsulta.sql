-- The appointment as the consultation guide editor reads it: one row or none for the clinic's
-- appointment pConCodigo, with its patient (both card slots: Op_CodOP/Pac_Matricula/Pac_Validade
-- and Op_CodOP2/Pac_Matricula2/Pac_Validade2), its operator and its doctor. Every join is scoped
-- by the clinic. CodigoOperadora is the operator's Op_CodOP (the clinic's code at the operator),
-- not the patient's slot; Cbo_Codigo is the appointment's; UFT is the two-digit code of the
-- doctor's council state (empty for any other text).
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_retornadadosconsulta(IN pCliID BIGINT, IN pConCodigo BIGINT)
READS SQL DATA
BEGIN
  SELECT C.Con_Data AS COn_Data, C.Con_Hora, C.Con_Codigo, C.Con_Tipo, C.ID_Lote AS ID_lote, C.Con_FatFinaliz,
    C.Con_Origem, C.Con_Cirurgia, C.Cli_ID,
    C.Pac_Codigo, C.Op_ID, C.Med_ID,
    P.Pac_Nome, P.Op_CodOP, P.Pac_Matricula, P.Pac_Validade, P.Op_CodOP2, P.Pac_Matricula2, P.Pac_Validade2,
    O.Op_Particular, O.Op_versaoTiss, O.Op_RegANS, O.Op_Padrao, O.Op_CodOP AS CodigoOperadora, O.Op_Fantasia,
    O.Op_SomenteGuiaSADT,
    M.Med_Nome, M.Med_CRMTabTISS, M.Med_CRMNum,
    CAST(CASE M.Med_CRMUF
      WHEN 'RO' THEN '11' WHEN 'AC' THEN '12' WHEN 'AM' THEN '13' WHEN 'RR' THEN '14' WHEN 'PA' THEN '15'
      WHEN 'AP' THEN '16' WHEN 'TO' THEN '17' WHEN 'MA' THEN '21' WHEN 'PI' THEN '22' WHEN 'CE' THEN '23'
      WHEN 'RN' THEN '24' WHEN 'PB' THEN '25' WHEN 'PE' THEN '26' WHEN 'AL' THEN '27' WHEN 'SE' THEN '28'
      WHEN 'BA' THEN '29' WHEN 'MG' THEN '31' WHEN 'ES' THEN '32' WHEN 'RJ' THEN '33' WHEN 'SP' THEN '35'
      WHEN 'PR' THEN '41' WHEN 'SC' THEN '42' WHEN 'RS' THEN '43' WHEN 'MS' THEN '50' WHEN 'MT' THEN '51'
      WHEN 'GO' THEN '52' WHEN 'DF' THEN '53' WHEN 'EX' THEN '98'
      ELSE '' END AS CHAR(3)) AS UFT,
    C.Cbo_Codigo, T.Cbo_Descricao
  FROM vestrel35_clientes.consulta C
  LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID = C.Cli_ID AND P.Pac_Codigo = C.Pac_Codigo
  LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID = C.Cli_ID AND O.Op_ID = C.Op_ID
  LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Cli_ID = C.Cli_ID AND M.Med_ID = C.Med_ID
  LEFT JOIN vestrel35_clientes.tiss_cbo T ON T.Cbo_Codigo = C.Cbo_Codigo
  WHERE C.Cli_ID = pCliID AND C.Con_Codigo = pConCodigo;
END//
DELIMITER ;
