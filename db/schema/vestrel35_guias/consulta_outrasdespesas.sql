-- One row per other-expense line of a TISS 4.00 SP/SADT guide (guia_tuss_novopadrao, by GuID).
-- Out_dm_outrasDespesas: "01" gases, "05" daily rates, "07" taxes and rentals. term_Codigo: the
-- TISS terminology table of pro_codigo. Rec_* and Out_RecMotivo: the receipt (finance).
-- Not the clinic schema's table of the same name (3.x guides, by Con_Codigo).
CREATE TABLE IF NOT EXISTS consulta_outrasdespesas (
  Out_ID BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  GuID BIGINT NOT NULL,
  Con_Codigo BIGINT NOT NULL,
  Out_sequencialItem INT NOT NULL,
  Out_dm_outrasDespesas CHAR(2) NOT NULL,
  Out_dataExecucao DATE NOT NULL,
  Out_horaInicial CHAR(5) NULL,
  Out_horaFinal CHAR(5) NULL,
  term_Codigo CHAR(2) NOT NULL,
  pro_codigo VARCHAR(10) NOT NULL,
  Out_quantidadeExecutada DOUBLE NOT NULL,
  Out_unidadeMedida CHAR(3) NOT NULL,
  Out_reducaoAcrescimo DOUBLE NOT NULL,
  Out_valorUnitario DOUBLE NOT NULL DEFAULT 0,
  Out_valorTotal DOUBLE NOT NULL,
  Out_descricaoProcedimento VARCHAR(150) NOT NULL,
  Out_registroANVISA VARCHAR(15) NULL,
  Out_codigoRefFabricante VARCHAR(60) NULL,
  Out_autorizacaoFuncionamento VARCHAR(30) NULL,
  Out_itemVinculado INT NULL,
  Rec_ValorGlosa DOUBLE NULL,
  Rec_ValorParcial DOUBLE NULL,
  Rec_ValorFinal DOUBLE NULL,
  Out_RecMotivo VARCHAR(45) NULL,
  PRIMARY KEY (Out_ID),
  KEY ix_consulta_outrasdespesas_guia (GuID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
