-- The procedures of an exam model (the code is empty in a model for all operators).
CREATE TABLE IF NOT EXISTS guia_exame_modelo_procedimento (
  idPro BIGINT NOT NULL AUTO_INCREMENT,
  idguia BIGINT NOT NULL,
  Pro_Codigo VARCHAR(10) NOT NULL,
  Pro_Nome VARCHAR(100) NOT NULL,
  Pro_Qtde INT NOT NULL,
  PRIMARY KEY (idPro),
  KEY ix_guia_exame_modelo_procedimento_modelo (idguia)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
