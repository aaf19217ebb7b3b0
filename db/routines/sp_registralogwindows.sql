-- Records a login. Texts longer than their columns are cut, so a long computer or system
-- name never stops a login.
DELIMITER $$
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_registralogwindows(
  IN pid_Clinica BIGINT,
  IN pid_TipoAcesso TEXT,
  IN pid_Matricula BIGINT,
  IN pid_Nome TEXT,
  IN pid_IPLocal TEXT,
  IN pid_IPRemoto TEXT,
  IN pid_NomeComputador TEXT,
  IN pid_VersaoSO TEXT,
  IN pid_VersaoAPP TEXT)
  MODIFIES SQL DATA
BEGIN
  INSERT INTO vestrel35_administradores.log_acesso
    (id_Clinica, id_TipoAcesso, id_Matricula, id_Nome, id_IPLocal, id_IPRemoto, id_NomeComputador,
     id_VersaoSO, id_VersaoAPP)
  VALUES
    (COALESCE(pid_Clinica, 0), LEFT(COALESCE(pid_TipoAcesso, ''), 1), COALESCE(pid_Matricula, 0),
     LEFT(COALESCE(pid_Nome, ''), 100), LEFT(pid_IPLocal, 45), LEFT(pid_IPRemoto, 15),
     LEFT(pid_NomeComputador, 100), LEFT(pid_VersaoSO, 100), LEFT(pid_VersaoAPP, 20));
END$$
DELIMITER ;
