-- One row per supplier (payee) of a clinic; the payables pick their payee here. Rows are never
-- deleted: For_Status "A" active, "I" removed.
CREATE TABLE IF NOT EXISTS fornecedor_financeiro (
  For_Codigo BIGINT NOT NULL AUTO_INCREMENT,
  ForPagNome VARCHAR(100) NOT NULL,
  Cli_ID BIGINT NOT NULL,
  For_Status CHAR(1) NULL,
  For_Data DATE NULL,
  For_Fone1 VARCHAR(18) NULL,
  For_Fone2 VARCHAR(18) NULL,
  For_Mail VARCHAR(50) NULL,
  For_Endereco VARCHAR(80) NULL,
  For_Num VARCHAR(10) NULL,
  For_Comp VARCHAR(10) NULL,
  For_Bairro VARCHAR(50) NULL,
  For_Cidade VARCHAR(40) NULL,
  For_Estado CHAR(2) NULL,
  For_CEP CHAR(9) NULL,                    -- the digits only
  For_CNPJCPF VARCHAR(18) NULL,
  For_Tipo CHAR(1) NULL,                   -- S service, M maintenance, D distributor, F maker
  For_Observacao MEDIUMTEXT NULL,          -- RTF
  PRIMARY KEY (For_Codigo),
  KEY ix_fornecedor_financeiro_nome (Cli_ID, ForPagNome),
  KEY ix_fornecedor_financeiro_status (Cli_ID, For_Status, For_Tipo, ForPagNome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
