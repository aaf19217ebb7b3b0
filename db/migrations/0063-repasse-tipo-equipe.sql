-- The kind shown under "Tipo" of a payout item holds the participation's label, up to
-- "Pediatra na sala de parto" (25 characters); a lot's items are found by their source line.
ALTER TABLE vestrel35_clientes.repasse_medico
  MODIFY COLUMN Rep_TipoEquipe VARCHAR(30) NULL,
  ADD INDEX IF NOT EXISTS ix_repasse_medico_linha (Rep_Lote, Pro_ID);
