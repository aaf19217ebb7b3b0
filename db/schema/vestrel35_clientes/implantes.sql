-- One row per implant event (placement or removal) of a patient, with its follow-up: next
-- control, contact, renewal and the solution taken. The clinic is the patient's. Rows are
-- never deleted: ImpStatus "A" active, "E" deleted.
CREATE TABLE IF NOT EXISTS implantes (
  IDModelo BIGINT NOT NULL AUTO_INCREMENT,
  pac_codigo BIGINT NOT NULL,
  Imp_Numero INT NULL,
  Imp_TipoIH VARCHAR(60) NULL,
  ImpData DATE NULL,                       -- attendance
  Imp_DataProxContato DATETIME NULL,
  Imp_Contato CHAR(1) NULL,                -- N not contacted; S, W, T, O contact made
  Imp_DataContato DATETIME NULL,
  Imp_Solucao CHAR(1) NULL,                -- L, R, N, A, G, E
  Imp_Justificativa VARCHAR(255) NULL,
  Imp_DataRenovacao DATETIME NULL,
  ImpEsqColocaRetira CHAR(1) NULL,         -- L nothing, C placed, R removed, E removed and placed
  ImpDirColocaRetira CHAR(1) NULL,
  Med_ID BIGINT NULL,
  usu_idincluiu BIGINT NULL,
  usu_identificacaoincluiu CHAR(1) NULL,   -- F employee, U administrator, M doctor
  usu_idalterou BIGINT NULL,
  usu_identificacaoalterou CHAR(1) NULL,
  Imp_DataIncluiu DATE NULL,
  Imp_DataAlterou DATE NULL,
  ImpStatus CHAR(1) NOT NULL,
  Imp_DataControle DATETIME NULL,
  Imp_Concluido CHAR(1) NULL,
  Imp_Lado CHAR(1) NULL,
  Imp_RetColoca CHAR(1) NULL,
  PRIMARY KEY (IDModelo),
  KEY ix_implantes_paciente (pac_codigo, ImpStatus, ImpData),
  KEY ix_implantes_data (ImpStatus, ImpData)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
