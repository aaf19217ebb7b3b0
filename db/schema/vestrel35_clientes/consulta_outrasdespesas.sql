-- One row per other-expense line of a 3.x SP/SADT guide (the appointment row consulta, by
-- Con_Codigo and Cli_ID). Out_dm_outrasDespesas: "01" gases, "05" daily rates, "07" fees and
-- rentals. Out_sequencialItem runs 1 to N in list order (kind, then description).
-- Rec_* and Out_RecMotivo: the operator's receipt of the line.
-- Not the guide schema's table of the same name (TISS 4.00 guides, by GuID).
CREATE TABLE IF NOT EXISTS consulta_outrasdespesas (
  Out_ID BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  Con_Codigo BIGINT NOT NULL,
  Out_sequencialItem INT NOT NULL,
  Out_dm_outrasDespesas CHAR(2) NOT NULL,
  Out_dataExecucao DATE NOT NULL,
  -- "HH:MM"
  Out_horaInicial VARCHAR(5) NULL,
  Out_horaFinal VARCHAR(5) NULL,
  term_Codigo VARCHAR(2) NOT NULL,
  -- the operator's fee code, stored trimmed
  pro_codigo VARCHAR(10) NOT NULL,
  Out_descricaoProcedimento VARCHAR(150) NOT NULL,
  Out_quantidadeExecutada DOUBLE NOT NULL,
  Out_unidadeMedida VARCHAR(3) NOT NULL,
  -- reduction or increase factor (1 = none)
  Out_reducaoAcrescimo DOUBLE NOT NULL,
  Out_valorUnitario DOUBLE NOT NULL,
  Out_valorTotal DOUBLE NOT NULL,
  Out_registroANVISA VARCHAR(15) NULL,
  Out_codigoRefFabricante VARCHAR(60) NULL,
  Out_autorizacaoFuncionamento VARCHAR(30) NULL,
  Out_itemVinculado INT NULL,
  Rec_ValorGlosa DOUBLE NULL,
  Rec_ValorParcial DOUBLE NULL,
  Rec_ValorFinal DOUBLE NULL,
  Out_RecMotivo VARCHAR(45) NULL,
  PRIMARY KEY (Out_ID),
  KEY ix_consulta_outrasdespesas_guia (Cli_ID, Con_Codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
