-- The TISS terminology tables of the guides' and price tables' codes (the dm_tabela domain of
-- the TISS 4.01.00 schema), with their TISS names.
INSERT INTO vestrel35_clientes.cad_terminologias (term_Codigo, term_Descricao)
VALUES
  ('00', 'Tabela Própria das Operadoras'),
  ('18', 'TUSS - Taxas hospitalares, diárias e gases medicinais'),
  ('19', 'TUSS - Materiais'),
  ('20', 'TUSS - Medicamentos'),
  ('22', 'TUSS - Procedimentos e eventos em saúde'),
  ('90', 'Tabela Própria Pacote Odontológico'),
  ('98', 'Tabela Própria de Pacotes')
ON DUPLICATE KEY UPDATE term_Descricao = VALUES(term_Descricao);
