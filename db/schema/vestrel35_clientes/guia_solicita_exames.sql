-- One row per exam-request guide (an SP/SADT guide filled only in its request part, never
-- billed). No clinic column: a guide is reached through its appointment (Con_Codigo, guides made
-- from the agenda; at most one per appointment) or its patient (pac_codigo, guides made from the
-- patient's list).
CREATE TABLE IF NOT EXISTS guia_solicita_exames (
  gui_ID BIGINT NOT NULL AUTO_INCREMENT,
  Con_Codigo BIGINT NULL,
  pac_codigo BIGINT NULL,
  Con_AtendRN CHAR(1) NULL,                 -- box 12: "S" or "N"
  Pac_Matricula VARCHAR(20) NULL,           -- box 8
  Pac_Validade DATE NULL,                   -- box 9
  Con_CaraterAtend CHAR(1) NULL,            -- box 21: "E" or "U"
  Con_DataSolicitacao DATE NULL,            -- box 22
  Con_IndicacaoClinica VARCHAR(255) NULL,   -- box 23
  Con_ContratadoSol VARCHAR(50) NULL,       -- box 14
  Con_ContratSolOpCNPJ VARCHAR(20) NULL,    -- box 13
  Med_IDSolicitante BIGINT NULL,            -- box 15
  Cbo_CodigoSolicitante CHAR(6) NULL,       -- box 19
  PRIMARY KEY (gui_ID),
  UNIQUE KEY ux_guia_solicita_exames_consulta (Con_Codigo),
  KEY ix_guia_solicita_exames_paciente (pac_codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
