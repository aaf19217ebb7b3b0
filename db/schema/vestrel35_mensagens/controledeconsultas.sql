-- One row per reminder message sent for an appointment, written by the reminder sending outside
-- the program; read by the appointment information and the monthly usage report.
CREATE TABLE IF NOT EXISTS controledeconsultas (
  Cst_ID BIGINT NOT NULL AUTO_INCREMENT,
  Con_Codigo BIGINT NOT NULL,
  Cli_ID BIGINT NOT NULL,
  -- sending mark of the message
  Con_CstWhatsEnvia CHAR(1) NOT NULL,
  Con_CstDataHoraEnvia DATETIME NULL,
  Con_DataHoraRecebida DATETIME NULL,
  -- the patient's answer in short
  Con_DescricaoRespostas VARCHAR(254) NULL,
  PRIMARY KEY (Cst_ID),
  KEY ix_controledeconsultas_consulta (Cli_ID, Con_Codigo, Con_CstDataHoraEnvia),
  KEY ix_controledeconsultas_envio (Cli_ID, Con_CstDataHoraEnvia)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
