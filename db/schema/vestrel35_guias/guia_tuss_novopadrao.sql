-- One row per TISS 4.00 guide, whatever its kind (GuTipoGuia "C" consultation, "S" SP/SADT,
-- "H" individual fee); its item lines are in guia_tuss_novopadraoprocedimentos (by GuiID).
-- GuRegOrigem: the appointment (consulta.Con_Codigo) the guide belongs to, -1 without one.
-- GuRegTipo: "O" ordinary, "H" fee guide of the generator, "Q"/"U" appeal copy of a
-- consultation / SP/SADT guide ("N" is read as a fee-guide appeal; nothing writes it).
-- GuiStatus: "A" active, "F" inside a lot, "E" cancelled. GuValida: "A" open, "V" validated,
-- "F" released for billing. GuiFaturada: "N" at creation, "S" once in a lot (CodigoLote).
-- GuTipoCobranca: "P" private, "C" insurance, "O" cooperative. VersaoTISS: 1 "3.03.01" ..
-- 9 "4.01.00", 0 none. GuiLog: newest line first, CR LF after each line.
CREATE TABLE IF NOT EXISTS guia_tuss_novopadrao (
  GuID BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  GuData DATETIME NOT NULL,
  GuRegOrigem BIGINT NOT NULL,
  GuRegTipo CHAR(1) NOT NULL,
  GuTipoGuia CHAR(1) NOT NULL,
  GuiLog MEDIUMTEXT NOT NULL,
  GuiStatus CHAR(1) NOT NULL,
  GuValida CHAR(1) NOT NULL,
  GuiFaturada CHAR(1) NULL,
  GuTipoCobranca CHAR(1) NULL,
  VersaoTISS INT NOT NULL,
  -- the 4.00 lot holding the guide (IdLote of lotenovopadrao)
  CodigoLote BIGINT NULL,
  PacCodigo BIGINT NOT NULL,
  -- the operator (cad_operadoras.Op_ID)
  OpNumero BIGINT NOT NULL,
  Med_ID BIGINT NULL,
  RegANS VARCHAR(6) NULL,
  -- the provider's guide number, unique in the clinic; NULL: no number
  NumGuiaPrestador VARCHAR(20) NULL,
  NumGuiaSolIntern VARCHAR(20) NULL,
  NumGuiaOperadora VARCHAR(20) NULL,
  DataAutoriz DATE NULL,
  Senha VARCHAR(20) NULL,
  SenhaValidade DATE NULL,
  NumCarteira VARCHAR(20) NULL,
  ValidadeCarteira DATE NULL,
  NomeSocial VARCHAR(70) NULL,
  NomePaciente VARCHAR(70) NOT NULL,
  -- "S" newborn care, "N" not
  AtendimentoRN CHAR(1) NOT NULL,
  -- the provider's code at the operator (Op_CodOP), or the clinic's CNPJ
  CodigoOperadora VARCHAR(14) NOT NULL,
  NomeContratadoExecutante VARCHAR(70) NOT NULL,
  CnesExecutante VARCHAR(7) NULL,
  -- executing professional (consultation guides)
  NomeProfExecutante VARCHAR(70) NULL,
  ConselhoProfExecutante CHAR(2) NULL,
  NumeroConsProfExecutante VARCHAR(15) NULL,
  UFProfExecutante CHAR(2) NULL,
  CBOProfExecutante VARCHAR(6) NULL,
  -- requesting contracted provider (SP/SADT and fee guides)
  ContratadoSolOperadora VARCHAR(14) NULL,
  NomeContratadoSol VARCHAR(70) NULL,
  CnesSolicitante VARCHAR(7) NULL,
  -- requesting professional (SP/SADT guides)
  NomeProfSolicitante VARCHAR(70) NULL,
  ConselhoProfSol CHAR(2) NULL,
  NumeroConsSol VARCHAR(15) NULL,
  UFProfSol CHAR(2) NULL,
  CBOSol VARCHAR(6) NULL,
  CaraterAtendimento CHAR(1) NULL,
  IndicacaoAcidente CHAR(1) NULL,
  CoberturaEspecial CHAR(2) NULL,
  RegimeAtendimento CHAR(2) NULL,
  SaudeOcupacional CHAR(2) NULL,
  TipoConsulta CHAR(1) NULL,
  TipoAtendimento CHAR(2) NULL,
  MotivoEncerraAtend CHAR(2) NULL,
  IndicacaoClinica VARCHAR(500) NULL,
  DataSolicita DATE NULL,
  DataAtendimento DATE NULL,
  DataInicioFat DATE NULL,
  DatafimFat DATE NULL,
  ObservacaoJustificativa VARCHAR(500) NULL,
  -- totals (money); consultation and fee guides use VrTotalProced and VrTotalGerarl only
  VrTotalProced DOUBLE NULL,
  VrTotalGases DOUBLE NULL,
  VrTotalTaxasAlugueis DOUBLE NULL,
  VrTotalDiarias DOUBLE NULL,
  VrTotalMateriais DOUBLE NULL,
  VrTotalOPME DOUBLE NULL,
  VrTotalMedicamento DOUBLE NULL,
  VrTotalGerarl DOUBLE NULL,
  -- receipt of the guide (finance)
  GuRecSitua CHAR(1) NULL,
  GuTotalGlosa DOUBLE NULL,
  GuRecTotRecebido DOUBLE NULL,
  GuDtRecebido DATE NULL,
  -- receipt remarks, newest entry first; they grow with every remark
  GuObservacoes TEXT NULL,
  -- an appeal copy ("Q", "U"): the guide it copies; null on every other guide
  GuIDRecursoOrigem BIGINT NULL,
  PRIMARY KEY (GuID),
  -- the guides of an appointment
  KEY ix_guia_tuss_origem (Cli_ID, GuRegOrigem, GuRegTipo, GuiStatus),
  -- a guide by its provider number: one guide per number in a clinic
  UNIQUE KEY ux_guia_tuss_numprestador (Cli_ID, NumGuiaPrestador),
  -- the guides of a lot
  KEY ix_guia_tuss_lote (Cli_ID, CodigoLote),
  -- the billing worklist: a clinic's guides by date
  KEY ix_guia_tuss_data (Cli_ID, GuData),
  -- the monthly billing report by procedure date: the month's values from the index alone
  KEY ix_guia_tuss_faturamento (Cli_ID, GuData, CodigoLote, VrTotalGerarl, GuRecTotRecebido, GuTotalGlosa),
  -- the appeal copies of a guide
  KEY ix_guia_tuss_recurso (Cli_ID, GuIDRecursoOrigem, GuiStatus),
  -- the billing worklist: a clinic's guides of one charge kind (not yet in a lot first), by the
  -- operator's or the main guide's number, and the guides without appointment by day
  KEY ix_guia_tuss_cobranca (Cli_ID, GuTipoCobranca, CodigoLote),
  KEY ix_guia_tuss_numoperadora (Cli_ID, NumGuiaOperadora),
  KEY ix_guia_tuss_numsolicitacao (Cli_ID, NumGuiaSolIntern),
  KEY ix_guia_tuss_atendimento (Cli_ID, DataAtendimento),
  -- the free guides of an operator and kind that a lot may take, in date order
  KEY ix_guia_tuss_livres_data (Cli_ID, OpNumero, GuTipoGuia, CodigoLote, DataAtendimento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
