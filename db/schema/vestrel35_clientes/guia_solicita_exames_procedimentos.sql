-- The procedures an exam-request guide asks for (the code may be empty).
CREATE TABLE IF NOT EXISTS guia_solicita_exames_procedimentos (
  con_ID BIGINT NOT NULL AUTO_INCREMENT,
  gui_id BIGINT NULL,
  Pro_Codigo VARCHAR(10) NOT NULL,
  Pro_Nome VARCHAR(100) NOT NULL,
  Pro_Qtde INT NOT NULL,
  PRIMARY KEY (con_ID),
  KEY ix_guia_solicita_exames_procedimentos_guia (gui_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
