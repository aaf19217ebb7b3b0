-- One row per procedure line of a 3.x fee guide (guia_honorario, Hon_Codigo); the columns of
-- consulta_procedimentos with the professional's code in Hon_CodOpCPF and the number in Hon_Seq.
-- Lines are listed by Pro_Porte, highest first, then Pro_Nome.
CREATE TABLE IF NOT EXISTS guia_honorario_procedimentos (
  Hon_ProCodigo BIGINT NOT NULL AUTO_INCREMENT,
  Hon_Codigo BIGINT NOT NULL,
  -- stored trimmed
  Pro_Codigo VARCHAR(10) NOT NULL,
  Pro_Nome VARCHAR(100) NOT NULL,
  Pro_TabelaTISS VARCHAR(2) NOT NULL,
  Pro_Qtde INT NOT NULL,
  -- money: unit value (priced value plus film), line total, film, UCO
  Pro_ValorUnit DOUBLE NOT NULL,
  Pro_ValorTotal DOUBLE NOT NULL,
  Pro_VrFilme DOUBLE NULL,
  Pro_VrUCO DOUBLE NULL,
  -- reduction or increase factor (1 = none)
  Pro_Red DOUBLE NULL,
  Pro_Porte INT NULL,
  Pro_Via INT NULL,
  Pro_Tec INT NULL,
  Pro_Data DATE NULL,
  Pro_HrIni TIME NULL,
  Pro_HrFim TIME NULL,
  Hon_Seq INT NULL,
  Med_ID BIGINT NULL,
  Med_Nome VARCHAR(100) NULL,
  Grau_ID VARCHAR(2) NULL,
  Hon_CodOpCPF VARCHAR(20) NULL,
  Med_CRMTabTISS VARCHAR(2) NULL,
  Med_CRMNum VARCHAR(8) NULL,
  Med_CRMUF VARCHAR(2) NULL,
  Cbo_Codigo VARCHAR(6) NULL,
  Rec_Cod BIGINT NULL,
  Rec_ValorGlosa DOUBLE NULL,
  Rec_ValorParcial DOUBLE NULL,
  Rec_ValorFinal DOUBLE NULL,
  Con_Repasse VARCHAR(1) NULL,
  Rep_Lote BIGINT NULL,
  PRIMARY KEY (Hon_ProCodigo),
  KEY ix_guia_honorario_procedimentos_guia (Hon_Codigo, Pro_Porte, Pro_Nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
