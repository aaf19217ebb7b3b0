-- The row from which a new implant of a patient takes its number: the patient's own highest
-- number when the patient has numbered implants (the program keeps it), otherwise the clinic's
-- highest number with its patient (the program adds one). No row when the clinic has none.
-- Only patients of the clinic count; deleted implants count too, so a number is not reused.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_retultimonumimplante(IN pCliID BIGINT, IN pPacCodigo BIGINT)
READS SQL DATA
BEGIN
  IF EXISTS (SELECT 1 FROM vestrel35_clientes.implantes I
               JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = I.pac_codigo
              WHERE P.Cli_ID = pCliID AND I.pac_codigo = pPacCodigo AND I.Imp_Numero IS NOT NULL) THEN
    SELECT I.pac_codigo, I.Imp_Numero
      FROM vestrel35_clientes.implantes I
      JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = I.pac_codigo
     WHERE P.Cli_ID = pCliID AND I.pac_codigo = pPacCodigo AND I.Imp_Numero IS NOT NULL
     ORDER BY I.Imp_Numero DESC, I.IDModelo DESC
     LIMIT 1;
  ELSE
    SELECT I.pac_codigo, I.Imp_Numero
      FROM vestrel35_clientes.implantes I
      JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = I.pac_codigo
     WHERE P.Cli_ID = pCliID AND I.Imp_Numero IS NOT NULL
     ORDER BY I.Imp_Numero DESC, I.IDModelo DESC
     LIMIT 1;
  END IF;
END//
DELIMITER ;
