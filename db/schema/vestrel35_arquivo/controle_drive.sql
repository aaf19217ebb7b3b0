-- One row per patient document filed in the clinic's cloud drive: "A" filed, "E" removed
-- (never back). Con_log holds the lines of what was done, the newest on top.
CREATE TABLE IF NOT EXISTS controle_drive (
  IDControle BIGINT NOT NULL AUTO_INCREMENT,
  Pac_Codigo BIGINT NOT NULL,
  Cli_ID BIGINT NOT NULL,
  ConDataInclusao DATETIME NOT NULL,
  Con_log MEDIUMTEXT NOT NULL,
  Con_status CHAR(1) NOT NULL,
  Con_NomeArquivo VARCHAR(255) NOT NULL,
  Con_TamanhoBytes BIGINT NOT NULL,
  Con_Descricao VARCHAR(255) NOT NULL,
  Cod_Usuario BIGINT NULL,
  Usu_Tipo CHAR(1) NULL,
  Arq_Miniatura MEDIUMBLOB NULL,
  PRIMARY KEY (IDControle),
  KEY ix_controle_drive_paciente (Cli_ID, Pac_Codigo, Con_status, ConDataInclusao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
