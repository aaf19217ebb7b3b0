-- One row per login: who, from which workstation and with which program version.
CREATE TABLE IF NOT EXISTS log_acesso (
  Log_ID BIGINT NOT NULL AUTO_INCREMENT,
  Log_DataHora DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  id_Clinica BIGINT NOT NULL,
  -- "F" employee, "A" administrator, "M" doctor
  id_TipoAcesso CHAR(1) NOT NULL,
  id_Matricula BIGINT NOT NULL,
  id_Nome VARCHAR(100) NOT NULL,
  id_IPLocal VARCHAR(45) NULL,
  id_IPRemoto VARCHAR(15) NULL,
  id_NomeComputador VARCHAR(100) NULL,
  id_VersaoSO VARCHAR(100) NULL,
  id_VersaoAPP VARCHAR(20) NULL,
  PRIMARY KEY (Log_ID),
  KEY ix_log_acesso_clinica (id_Clinica, Log_DataHora)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
