-- The marks of an older lot's XML exports: each export writes its own with "P" in its
-- transaction, the proof read again when the answer to that COMMIT is lost.
ALTER TABLE vestrel35_clientes.lotes_cabecalho
  ADD COLUMN IF NOT EXISTS Lot_Exportacoes TEXT NULL AFTER Rec_Cod;
