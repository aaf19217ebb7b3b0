-- The TISS list of professional councils (TISS 4.01.00 simple types, type
-- dm_conselhoProfissional): the codes "01" to "10", the ones the doctors' registries compose a
-- council identity from, with their TISS names. Reference rows every database needs; loading
-- them again restores a changed name.
INSERT INTO vestrel35_clientes.cad_conselho (con_codigo, con_descricao) VALUES
  ('01', 'Conselho Regional de Serviço Social'),
  ('02', 'Conselho Regional de Enfermagem'),
  ('03', 'Conselho Regional de Farmácia'),
  ('04', 'Conselho Regional de Fonoaudiologia'),
  ('05', 'Conselho Regional de Fisioterapia e Terapia Ocupacional'),
  ('06', 'Conselho Regional de Medicina'),
  ('07', 'Conselho Regional de Nutrição'),
  ('08', 'Conselho Regional de Odontologia'),
  ('09', 'Conselho Regional de Psicologia'),
  ('10', 'Outros Conselhos')
ON DUPLICATE KEY UPDATE con_descricao = VALUES(con_descricao);
