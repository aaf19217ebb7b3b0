-- Receivables take the shape of the finance screens: the origin code is three fixed letters and
-- the columns every writer fills are required. Rows written before that keep their values; a
-- missing one gets the value a writer would have given (a single instalment, nothing received,
-- the document date for a missing due date and the other way round).
UPDATE vestrel35_clientes.recebimentos SET
  rec_OrigemID = COALESCE(rec_OrigemID, -1),
  rec_OrigemInfo = COALESCE(rec_OrigemInfo, ''),
  rec_DescreveOrigem = COALESCE(rec_DescreveOrigem, ''),
  rec_Descricao = COALESCE(rec_Descricao, ''),
  rec_parcela = COALESCE(rec_parcela, 1),
  rec_parcelaTotal = COALESCE(rec_parcelaTotal, 1),
  rec_ValorParcela = COALESCE(rec_ValorParcela, rec_ValorTotal, 0),
  rec_ValorTotal = COALESCE(rec_ValorTotal, rec_ValorParcela, 0),
  rec_DataDocumento = COALESCE(rec_DataDocumento, rec_DataAReceber, rec_DataRecebido, '2000-01-01'),
  rec_DataAReceber = COALESCE(rec_DataAReceber, rec_DataDocumento, rec_DataRecebido, '2000-01-01'),
  rec_Status = COALESCE(rec_Status, 'A'),
  rec_TipoRecebimento = COALESCE(rec_TipoRecebimento, '')
WHERE rec_OrigemID IS NULL OR rec_OrigemInfo IS NULL OR rec_DescreveOrigem IS NULL OR rec_Descricao IS NULL
   OR rec_parcela IS NULL OR rec_parcelaTotal IS NULL OR rec_ValorParcela IS NULL OR rec_ValorTotal IS NULL
   OR rec_DataDocumento IS NULL OR rec_DataAReceber IS NULL OR rec_Status IS NULL OR rec_TipoRecebimento IS NULL;

ALTER TABLE vestrel35_clientes.recebimentos
  MODIFY rec_OrigemID BIGINT NOT NULL,
  MODIFY rec_OrigemInfo CHAR(3) NOT NULL,
  MODIFY rec_DescreveOrigem VARCHAR(150) NOT NULL,
  MODIFY rec_Descricao VARCHAR(150) NOT NULL,
  MODIFY rec_parcela INT NOT NULL,
  MODIFY rec_parcelaTotal INT NOT NULL,
  MODIFY rec_ValorTotal DOUBLE NOT NULL,
  MODIFY rec_ValorParcela DOUBLE NOT NULL,
  MODIFY rec_DataDocumento DATETIME NOT NULL,
  MODIFY rec_Status CHAR(1) NOT NULL,
  MODIFY rec_DataAReceber DATETIME NOT NULL,
  MODIFY rec_TipoRecebimento CHAR(1) NOT NULL,
  ADD INDEX IF NOT EXISTS ix_recebimentos_areceber (Cli_ID, rec_DataAReceber),
  ADD INDEX IF NOT EXISTS ix_recebimentos_status (Cli_ID, rec_Status, rec_DataAReceber);

ALTER TABLE vestrel35_clientes.fornecedor_financeiro
  ADD INDEX IF NOT EXISTS ix_fornecedor_financeiro_nome (Cli_ID, ForPagNome);
