-- One row per operator and guide kind (CfgOrigem "C" consultation guide, "E" SP/SADT guide):
-- how the operator wants its 3.x and 4.00 guides filled (required boxes, digits only, lengths,
-- preset values) and whether the agenda requires a filled guide before "Presente"/"Realizado"
-- (CfgObrigatorioPreenche). Flags hold "S" or "N"; NULL or anything but "S" counts as no.
-- Lengths are 1 to 20 characters; a default ("...Padrao") is a position in its list, 0 none.
-- A column that does not belong to the row's kind stays NULL.
CREATE TABLE IF NOT EXISTS configura_guias (
  Op_ID BIGINT NOT NULL,
  CfgOrigem CHAR(1) NOT NULL,
  -- date of the last save
  CfgDataAtualiza DATE NOT NULL,
  -- written empty when the row is created
  Funcionario VARCHAR(50) NULL,
  -- both kinds
  CfgDiretaLote CHAR(1) NULL,
  CfgObrigatorioPreenche CHAR(1) NULL,
  CfgNumCartao CHAR(1) NULL,
  CfgNumCatSoNum CHAR(1) NULL,
  CfgNumCatTamMax CHAR(1) NULL,
  CfgNumCatTamMaxNum INT NULL,
  CfgNumCatTamMin CHAR(1) NULL,
  CfgNumCatTamMinNum INT NULL,
  CfgValidade CHAR(1) NULL,
  CfgNumGuiaPrest CHAR(1) NULL,
  CfgNumGuiaAtOp CHAR(1) NULL,
  CfgNumGuiaAtOpObrig CHAR(1) NULL,
  CfgNumGuiaAtOpNum CHAR(1) NULL,
  CfgNumGuiaAtOpMax CHAR(1) NULL,
  CfgNumGuiaAtOpMaxNum INT NULL,
  CfgNumGuiaAtOpMin CHAR(1) NULL,
  CfgNumGuiaAtOpMinNum INT NULL,
  -- consultation row
  CfgIndicaAcidente CHAR(1) NULL,
  CfgIndicaAcidentePadrao INT NULL,
  CfgTipoConsulta CHAR(1) NULL,
  CfgTipoConsultaPadrao INT NULL,
  CfgCodigoProcedPadrao CHAR(1) NULL,
  CfgCodigoProcedimentoNum VARCHAR(10) NULL,
  -- SP/SADT row (CfgTipoAtendimento and its default hold the accident rule of SP/SADT guides;
  -- the attendance type is CfgCaraterAtend)
  CfgSenha CHAR(1) NULL,
  CfgSenhaSoNum CHAR(1) NULL,
  CfgSenhaMax CHAR(1) NULL,
  CfgSenhaMaxNum INT NULL,
  CfgSenhaMin CHAR(1) NULL,
  CfgSenhaMinNum INT NULL,
  CfgDataAutoriz CHAR(1) NULL,
  CfgSolicitanteMedAgendado CHAR(1) NULL,
  CfgCaraterAtend CHAR(1) NULL,
  CfgCaraterAtendPadrao INT NULL,
  CfgDataSolicitacao CHAR(1) NULL,
  CfgIndicacaoClinica CHAR(1) NULL,
  CfgTipoAtendimento CHAR(1) NULL,
  CfgTipoAtendimentoPadrao INT NULL,
  CfgTipoCst CHAR(1) NULL,
  CfgTipoCstPadrao INT NULL,
  CfgMotEncerra CHAR(1) NULL,
  CfgNumGuiaPrin CHAR(1) NULL,
  CfgNumGuiaPrinSoNum CHAR(1) NULL,
  CfgNumGuiaPrinMax CHAR(1) NULL,
  CfgNumGuiaPrinMaxNum INT NULL,
  CfgNumGuiaPrinMin CHAR(1) NULL,
  CfgNumGuiaPrinMinNum INT NULL,
  -- never written by the program
  CfgDataValidSenha CHAR(1) NULL,
  PRIMARY KEY (Op_ID, CfgOrigem)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
