-- One row per 3.x individual fee guide of a clinic; its lines are guia_honorario_procedimentos.
CREATE TABLE IF NOT EXISTS guia_honorario (
  Hon_Codigo BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  -- billing lot (lotes_cabecalho.Lot_Cod); empty = in no lot
  Hon_Lote BIGINT NULL,
  Pac_Codigo BIGINT NOT NULL,
  Op_ID BIGINT NOT NULL,
  Pac_Matricula VARCHAR(20) NOT NULL,
  Pac_Validade DATE NULL,
  -- provider's number; after the first save, Hon_Codigo left-padded with "0" to 10 when empty
  Hon_NumGuia VARCHAR(20) NULL,
  Hon_NumGuiaSol VARCHAR(20) NOT NULL,
  Hon_NumGuiaATribuido VARCHAR(20) NULL,
  Hon_Senha VARCHAR(20) NULL,
  -- where the procedure was done (hospital): code at the operator or CNPJ, name, CNES
  Hon_ContratadoExecutadoCNPJ VARCHAR(20) NOT NULL,
  Hon_ContratadoExecutado VARCHAR(50) NOT NULL,
  Hon_ContratadoExecutadoCnes VARCHAR(10) NULL,
  -- executing contracted party: code or CNPJ, name, CNES
  Hon_ContratadoExecutanteCNPJ VARCHAR(20) NOT NULL,
  Hon_ContratadoExecutante VARCHAR(50) NOT NULL,
  Hon_ContratadoExecutanteCNES VARCHAR(10) NULL,
  Hon_DataInicioFat DATE NOT NULL,
  Hon_DataFinalFat DATE NOT NULL,
  -- newborn "S"/"N"; accommodation "E" ward, "A" room, "D" day hospital
  Hon_RecemNato VARCHAR(1) NULL,
  Hon_Atendimento VARCHAR(1) NULL,
  Med_ID BIGINT NULL,
  Grau_ID VARCHAR(2) NULL,
  Aco_ID VARCHAR(2) NULL,
  Hon_ObservacaoGuia VARCHAR(250) NULL,
  Hon_TotalGuia DOUBLE NOT NULL,
  Hon_DataEmissao DATE NOT NULL,
  -- lot release "N" not released, "L" released
  Hon_LiberaLote VARCHAR(1) NOT NULL DEFAULT 'N',
  -- "N" ordinary fee guide, "G" appeal copy of one
  Con_Tipo VARCHAR(1) NULL,
  -- insertion tag of a replicated guide
  Hon_Hash VARCHAR(80) NULL,
  -- payout mark ("S" paid out) and payout lot
  Con_Repasse VARCHAR(1) NULL,
  Rep_Lote BIGINT NULL,
  -- receipt of the guide
  Rec_Cod BIGINT NULL,
  Rec_ValorGlosa DOUBLE NULL,
  Rec_ValorParcial DOUBLE NULL,
  Rec_ValorFinal DOUBLE NULL,
  Con_FatFinaliz VARCHAR(1) NULL,
  Con_FinalizOrigem VARCHAR(1) NULL,
  Con_CodigoReferenciaRecurso BIGINT NULL,
  PRIMARY KEY (Hon_Codigo),
  KEY ix_guia_honorario_lote (Cli_ID, Hon_Lote),
  KEY ix_guia_honorario_operadora (Cli_ID, Op_ID, Hon_LiberaLote),
  -- the guide search: one operator's month
  KEY ix_guia_honorario_operadora_data (Cli_ID, Op_ID, Hon_DataInicioFat),
  KEY ix_guia_honorario_hash (Cli_ID, Hon_Hash),
  KEY ix_guia_honorario_repasse (Cli_ID, Con_FatFinaliz, Hon_DataEmissao),
  -- the clinic's fee guides by issue date (the monthly billing report)
  KEY ix_guia_honorario_emissao (Cli_ID, Hon_DataEmissao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
