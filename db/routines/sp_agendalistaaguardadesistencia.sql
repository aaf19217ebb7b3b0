-- The appointments of doctor pMedID of clinic pCliID from day pDateID on whose patient waits
-- for an earlier slot freed by a cancellation (aguarda_desistencia_agenda "S"), still booked or
-- confirmed ("A", "J"), whose patient's name contains pPacNome ("%" and "_" match themselves;
-- empty or NULL: every name); by day and time. "Idade": the patient's age in whole years today.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_agendalistaaguardadesistencia(
  IN pCliID BIGINT, IN pMedID BIGINT, IN pDateID DATE, IN pPacNome VARCHAR(100))
READS SQL DATA
BEGIN
  DECLARE vNome VARCHAR(300) DEFAULT
    REPLACE(REPLACE(REPLACE(COALESCE(pPacNome, ''), '\\', '\\\\'), '%', '\\%'), '_', '\\_');
  SELECT C.Cli_ID, C.Con_Codigo, C.Con_Data AS COn_Data, C.Med_ID, C.Con_Hora, C.Con_Status,
         C.Pac_Codigo, C.Con_Tipo, C.Con_PriVez, C.Con_Observ, C.Con_Encaixe, P.Pac_Nome,
         O.Op_Fantasia, P.Pac_Fone1, P.Pac_Fone2,
         CAST(TIMESTAMPDIFF(YEAR, P.Pac_Nascimento, CURDATE()) AS SIGNED) AS `Idade`
    FROM vestrel35_clientes.consulta C
    JOIN vestrel35_clientes.aguarda_desistencia_agenda A
      ON A.Cli_ID = C.Cli_ID AND A.Con_Codigo = C.Con_Codigo AND A.ada_Espera = 'S'
    JOIN vestrel35_clientes.cad_paciente P
      ON P.Cli_ID = C.Cli_ID AND P.Pac_Codigo = C.Pac_Codigo
    LEFT JOIN vestrel35_clientes.cad_operadoras O
      ON O.Cli_ID = C.Cli_ID AND O.Op_ID = C.Op_ID
   WHERE C.Cli_ID = pCliID AND C.Med_ID = pMedID AND C.Con_Data >= pDateID
     AND C.Con_Status IN ('A', 'J')
     AND P.Pac_Nome LIKE CONCAT('%', vNome, '%')
   ORDER BY C.Con_Data, C.Con_Hora, C.Con_Codigo;
END//
DELIMITER ;
