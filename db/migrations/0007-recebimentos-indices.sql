-- An appointment's receivables are listed by their origin, and an instalment series by its
-- first instalment's key, each from an index of its own.
ALTER TABLE vestrel35_clientes.recebimentos
  ADD INDEX IF NOT EXISTS ix_recebimentos_origem (Cli_ID, rec_OrigemInfo, rec_OrigemID),
  ADD INDEX IF NOT EXISTS ix_recebimentos_serie (Cli_ID, rec_ParcelaID);
