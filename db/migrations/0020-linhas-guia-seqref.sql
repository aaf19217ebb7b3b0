-- A line's sequence number takes the four digits of a TISS item, so a guide may hold more than 99 lines.
ALTER TABLE vestrel35_guias.guia_tuss_novopadraoprocedimentos
  MODIFY COLUMN SeqRef CHAR(4) NULL;
