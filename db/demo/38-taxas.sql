-- Demo fee items (keys 38000 to 38999): fees, medical gases, rentals and daily rates of the
-- operator Saúde Vida at the head office (clinic 1, 30001) and at the branch account (clinic 2,
-- 30006), each list with one removed item. Codes are of the TUSS table 18 (fees, daily rates
-- and gases); values are invented.
INSERT INTO vestrel35_clientes.taxasmatmed_convenio
  (tax_ID, Cli_ID, op_ID, tax_codigo, tax_descricao, tax_dataCadastro, tax_dataAlteracao, undCodigo,
   tax_porte, tax_status, tax_tipo, tax_VrUnit, tax_Observacao, Pro_TabelaTISS)
VALUES
  (38001, 1, 30001, '60023058', 'Taxa de sala de procedimento ambulatorial', '2025-03-10', NULL, '036',
   1, 'A', 'T', 45.00, NULL, '18'),
  (38002, 1, 30001, '60031040', 'Oxigênio medicinal (por hora)', '2025-03-10', NULL, '019',
   NULL, 'A', 'G', 12.50, 'Cobrado por hora de uso.', '18'),
  (38003, 1, 30001, '60031058', 'Ar comprimido medicinal (por hora)', '2025-03-10', NULL, '019',
   NULL, 'A', 'G', 8.75, NULL, '18'),
  (38004, 1, 30001, '60028017', 'Aluguel de monitor cardíaco', '2025-03-10', '2025-06-02', '036',
   2, 'A', 'A', 60.00, NULL, '18'),
  (38005, 1, 30001, '60001011', 'Diária de apartamento', '2025-03-10', NULL, '036',
   NULL, 'A', 'D', 350.00, NULL, '18'),
  (38006, 1, 30001, '60023066', 'Taxa de oxímetro de pulso', '2025-03-10', NULL, '036',
   NULL, 'A', 'T', 18.90, NULL, '00'),
  (38007, 1, 30001, '60023074', 'Taxa de registro de prontuário', '2025-03-10', '2025-08-15', '036',
   NULL, 'E', 'T', 5.00, 'Removida: a operadora deixou de pagar.', '18'),
  (38011, 2, 30006, '60023058', 'Taxa de sala de procedimento ambulatorial', '2025-04-01', NULL, '036',
   1, 'A', 'T', 42.00, NULL, '18'),
  (38012, 2, 30006, '60031040', 'Oxigênio medicinal (por hora)', '2025-04-01', NULL, '019',
   NULL, 'A', 'G', 11.00, NULL, '18'),
  (38013, 2, 30006, '60028025', 'Aluguel de bomba de infusão', '2025-04-01', NULL, '036',
   NULL, 'A', 'A', 35.00, NULL, '18'),
  (38014, 2, 30006, '60001020', 'Diária de enfermaria', '2025-04-01', NULL, '036',
   NULL, 'A', 'D', 180.00, NULL, '18'),
  (38015, 2, 30006, '60023082', 'Taxa de curativo (antiga)', '2025-04-01', '2025-09-20', '036',
   NULL, 'E', 'T', 15.00, NULL, '18')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), op_ID = VALUES(op_ID), tax_codigo = VALUES(tax_codigo),
  tax_descricao = VALUES(tax_descricao), tax_dataCadastro = VALUES(tax_dataCadastro),
  tax_dataAlteracao = VALUES(tax_dataAlteracao), undCodigo = VALUES(undCodigo), tax_porte = VALUES(tax_porte),
  tax_status = VALUES(tax_status), tax_tipo = VALUES(tax_tipo), tax_VrUnit = VALUES(tax_VrUnit),
  tax_Observacao = VALUES(tax_Observacao), Pro_TabelaTISS = VALUES(Pro_TabelaTISS);
