-- The document of one appointment and kind (prescription, certificate, exam-request
-- justification, attendance certificate): its rich text and, once signed outside the program,
-- the signed PDF with its digest and mailing state. One row per appointment and kind.
CREATE TABLE IF NOT EXISTS evolucao (
  Evol_ID BIGINT NOT NULL AUTO_INCREMENT,
  -- the appointment (consulta) the document belongs to; its clinic scopes the row
  Con_Codigo BIGINT NOT NULL,
  -- day the row was created
  Evol_Data DATE NOT NULL,
  -- the document as RTF (a picture makes it large)
  Evol_Texto LONGTEXT NOT NULL,
  -- "R" prescription, "A" certificate, "J" exam-request justification, "C" attendance certificate
  Evol_Tipo CHAR(1) NOT NULL,
  -- the signed PDF: day stored, MD5 (lower-case hex, empty while unsigned), file name,
  -- the file itself and its size in whole KiB
  ModData DATE NULL,
  ModHash VARCHAR(32) NULL,
  ModNome VARCHAR(100) NULL,
  ModArquivo LONGBLOB NULL,
  ModTamanhoArquivoKb INT NULL,
  -- "S" once the signed PDF was mailed, and when
  ModEmailEnviado CHAR(1) NULL,
  ModDataEmailEnviado DATETIME NULL,
  PRIMARY KEY (Evol_ID),
  UNIQUE KEY ux_evolucao_consulta_tipo (Con_Codigo, Evol_Tipo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
