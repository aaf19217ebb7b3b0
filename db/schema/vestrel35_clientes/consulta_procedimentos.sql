-- One row per procedure line of an appointment's 3.x SP/SADT guide (the guide is the consulta
-- row, Con_Codigo; lines have no Cli_ID of their own and are reached through it). Lines are
-- listed by Pro_Porte, highest first, then Pro_Nome; Pro_Seq numbers them 1 to N in that order.
CREATE TABLE IF NOT EXISTS consulta_procedimentos (
  con_ID BIGINT NOT NULL AUTO_INCREMENT,
  Con_Codigo BIGINT NOT NULL,
  -- stored trimmed
  Pro_Codigo VARCHAR(10) NOT NULL,
  Pro_Nome VARCHAR(100) NOT NULL,
  Pro_TabelaTISS VARCHAR(2) NULL,
  -- 1 on lines of the SP/SADT editor; the quantity itself on lines of the booking form
  Pro_Qtde INT NOT NULL,
  -- the quantity of the request the line came from
  Pro_Aut INT NOT NULL,
  -- money: unit value (priced value, UCO share and film, factor 1), line total (unit x quantity
  -- x factor, to the cent), film, UCO
  Pro_ValorUnit DOUBLE NULL,
  Pro_ValorTotal DOUBLE NULL,
  Pro_VrFilme DOUBLE NULL,
  Pro_VrUCO DOUBLE NULL,
  -- reduction or increase factor (1 = none)
  Pro_Red DOUBLE NULL,
  -- room size class of the procedure
  Pro_Porte INT NULL,
  -- access route 1 single, 2 same route, 3 different routes; technique 1 conventional,
  -- 2 video, 3 robotic; empty = none
  Pro_Via INT NULL,
  Pro_Tec INT NULL,
  Pro_Data DATE NULL,
  Pro_HrIni TIME NULL,
  Pro_HrFim TIME NULL,
  Pro_Seq INT NULL,
  -- the executing professional, copied from the registry when the line is written
  Med_ID BIGINT NULL,
  Med_Nome VARCHAR(100) NULL,
  -- participation degree "00" .. "13"
  Grau_ID VARCHAR(2) NULL,
  Con_CodOpCPF VARCHAR(20) NULL,
  Med_CRMTabTISS VARCHAR(2) NULL,
  Med_CRMNum VARCHAR(8) NULL,
  Med_CRMUF VARCHAR(2) NULL,
  Cbo_Codigo VARCHAR(6) NULL,
  -- receipt of the line
  Rec_Cod BIGINT NULL,
  Rec_ValorGlosa DOUBLE NULL,
  Rec_ValorParcial DOUBLE NULL,
  Rec_ValorFinal DOUBLE NULL,
  -- payout mark ("S" paid out) and payout lot
  Con_repasse VARCHAR(1) NULL,
  Rep_Lote BIGINT NULL,
  PRIMARY KEY (con_ID),
  KEY ix_consulta_procedimentos_guia (Con_Codigo, Pro_Porte, Pro_Nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
