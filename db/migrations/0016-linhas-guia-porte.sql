-- A line's porte holds the two characters of the price table's room size (Pro_PorteSala).
ALTER TABLE vestrel35_guias.guia_tuss_novopadraoprocedimentos
  MODIFY COLUMN ProPorte CHAR(2) NULL;
