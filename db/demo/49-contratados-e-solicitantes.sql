-- Demo contracted parties of the guides' executant register (keys 49000 to 49999): three at the
-- head office (clinic 1), one at the branch (clinic 2). The requester and professional dialogs
-- offer the doctors of the earlier demo files. Names are invented.

INSERT INTO vestrel35_clientes.cad_contratados
  (idContratado, CLI_ID, nomeContratado, codigoOperadoraCNPJ, cnesContratado)
VALUES
  (49001, 1, 'Centro de Imagem Horizonte', '11222333000181', '2077485'),
  (49002, 1, 'Laboratório Vale Verde', 'LAB4490', '3011221'),
  (49003, 1, 'Hospital Santa Aurora', '44555666000102', '2088932'),
  (49004, 2, 'Clínica de Fisioterapia Campinas', 'FISIO77', '5544332')
ON DUPLICATE KEY UPDATE CLI_ID = VALUES(CLI_ID), nomeContratado = VALUES(nomeContratado),
  codigoOperadoraCNPJ = VALUES(codigoOperadoraCNPJ), cnesContratado = VALUES(cnesContratado);
