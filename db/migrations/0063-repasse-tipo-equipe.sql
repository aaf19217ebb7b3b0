-- The kind shown under "Tipo" of a payout item holds the participation's label, up to
-- "Pediatra na sala de parto" (25 characters).
ALTER TABLE vestrel35_clientes.repasse_medico MODIFY COLUMN Rep_TipoEquipe VARCHAR(30) NULL;
