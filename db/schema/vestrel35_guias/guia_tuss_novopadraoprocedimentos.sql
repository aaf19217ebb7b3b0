-- One row per item line of a TISS 4.00 guide (guia_tuss_novopadrao, by GuiID).
-- TipoItem: "P" Procedimento, "E" Exames, "A" Pacote, "O" Outro. Tabela: the TISS terminology
-- table of the code (cad_terminologias.term_Codigo). Qtde: quantity executed (lists of executed
-- lines show Qtde > 0 only). Money columns are rounded to cents before they are stored.
-- GrauPart: participation degree "00".."13"; ConselhoProfissional: council "01".."15".
-- ProRepasseTipo: "H" hospital, "M" doctor, "C" cooperative, "O" other. The receipt (PValorRec,
-- PTipoRec, PMotivoNaoRecebeGlosa) and payout (PRepasseLote, PRepasseF, VrPgMedico, VrRepasse)
-- columns belong to finance.
CREATE TABLE IF NOT EXISTS guia_tuss_novopadraoprocedimentos (
  GuiProcedID BIGINT NOT NULL AUTO_INCREMENT,
  GuiID BIGINT NOT NULL,
  TipoItem CHAR(1) NOT NULL,
  DataRealizacao DATE NULL,
  HoraInicial TIME NULL,
  HoraFinal TIME NULL,
  Tabela CHAR(2) NULL,
  -- the operator's procedure (cad_procedimentos.Pro_ID)
  Pro_ID BIGINT NULL,
  CodigoProcedimento VARCHAR(10) NOT NULL,
  Descricao VARCHAR(150) NOT NULL,
  QtdeSol INT NULL,
  Qtde INT NULL,
  VrUnit DOUBLE NULL,
  VrTotal DOUBLE NULL,
  VrUCO DOUBLE NULL,
  VrFilme DOUBLE NULL,
  FatRedAcresc DOUBLE NULL,
  ProPorte CHAR(2) NULL,
  ProAuxiliar INT NULL,
  Via CHAR(1) NULL,
  Tecnica CHAR(1) NULL,
  SeqRef CHAR(4) NULL,
  GrauPart CHAR(2) NULL,
  -- the executing professional of the line
  Med_ID BIGINT NULL,
  CodigoOpCPF VARCHAR(14) NULL,
  NomeProfissional VARCHAR(70) NULL,
  ConselhoProfissional CHAR(2) NULL,
  NumeroConselho VARCHAR(15) NULL,
  UFProfissional CHAR(2) NULL,
  CodigoCBO CHAR(6) NULL,
  ProRepasseTipo CHAR(1) NULL,
  ProEntraRepasse CHAR(1) NULL,
  ProDescreveCalculo TEXT NULL,
  PValorRec DOUBLE NULL,
  PTipoRec CHAR(1) NULL,
  PMotivoNaoRecebeGlosa VARCHAR(150) NULL,
  PRepasseLote BIGINT NULL,
  PRepasseF CHAR(1) NULL,
  VrPgMedico DOUBLE NULL,
  VrRepasse DOUBLE NULL,
  PRIMARY KEY (GuiProcedID),
  -- the lines of a guide
  KEY ix_guia_tuss_proc_guia (GuiID, CodigoProcedimento),
  -- a doctor's lines offered for a payout lot, and the lines of a payout lot
  KEY ix_guia_tuss_proc_repasse_medico (Med_ID, PRepasseLote),
  KEY ix_guia_tuss_proc_repasse_lote (PRepasseLote)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
