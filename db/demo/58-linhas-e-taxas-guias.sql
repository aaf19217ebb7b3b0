-- Demo rows of the procedure line and other-expense dialogs of the 4.00 guides (keys 58000 to
-- 58999), head office (clinic 1), operator Vitalis Saúde (55002: Op_UCO "X", no surgeon
-- percentage, first assistant 30 %):
--   twenty-one lab exams sharing the code prefix "403029" (a search for it fills the 20-row
--   list and shows its notice), each with a UCO value;
--   an X-ray exam with film and UCO; two procedures with UCO and a two-character room porte;
--   expense items of the four kinds (gas, fee, rental, daily rate) with their TUSS units.
INSERT INTO vestrel35_clientes.cad_procedimentos
  (Pro_ID, Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, Pro_PorteSala, Pro_PorteAnest, Pro_Aux, Pro_VrMedico,
   Pro_VrFilme, pro_Uco, pro_UcoPorc, pro_UcoValor, Pro_VrTotal, Pro_TabelaTISS, pro_IDUsuario, pro_OrigemUsuario)
VALUES
  (58001, 55002, '40302910', 'Ácido úrico - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 6.00, 0, 0.5, 100, 3.35, 9.35, '22', 1, 'F'),
  (58002, 55002, '40302911', 'Albumina - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 6.50, 0, 0.5, 100, 3.35, 9.85, '22', 1, 'F'),
  (58003, 55002, '40302912', 'Amilase - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 7.00, 0, 0.5, 100, 3.35, 10.35, '22', 1, 'F'),
  (58004, 55002, '40302913', 'Bilirrubinas - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 7.50, 0, 0.5, 100, 3.35, 10.85, '22', 1, 'F'),
  (58005, 55002, '40302914', 'Cálcio - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 8.00, 0, 0.5, 100, 3.35, 11.35, '22', 1, 'F'),
  (58006, 55002, '40302915', 'Cloreto - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 8.50, 0, 0.5, 100, 3.35, 11.85, '22', 1, 'F'),
  (58007, 55002, '40302916', 'Colesterol total - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 9.00, 0, 0.5, 100, 3.35, 12.35, '22', 1, 'F'),
  (58008, 55002, '40302917', 'CPK - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 9.50, 0, 0.5, 100, 3.35, 12.85, '22', 1, 'F'),
  (58009, 55002, '40302918', 'Ferritina - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 10.00, 0, 0.5, 100, 3.35, 13.35, '22', 1, 'F'),
  (58010, 55002, '40302919', 'Ferro sérico - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 10.50, 0, 0.5, 100, 3.35, 13.85, '22', 1, 'F'),
  (58011, 55002, '40302920', 'Fosfatase alcalina - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 11.00, 0, 0.5, 100, 3.35, 14.35, '22', 1, 'F'),
  (58012, 55002, '40302921', 'Fósforo - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 11.50, 0, 0.5, 100, 3.35, 14.85, '22', 1, 'F'),
  (58013, 55002, '40302922', 'Gama GT - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 12.00, 0, 0.5, 100, 3.35, 15.35, '22', 1, 'F'),
  (58014, 55002, '40302923', 'Hemoglobina glicada - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 12.50, 0, 0.5, 100, 3.35, 15.85, '22', 1, 'F'),
  (58015, 55002, '40302924', 'Lipase - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 13.00, 0, 0.5, 100, 3.35, 16.35, '22', 1, 'F'),
  (58016, 55002, '40302925', 'Magnésio - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 13.50, 0, 0.5, 100, 3.35, 16.85, '22', 1, 'F'),
  (58017, 55002, '40302926', 'Proteínas totais - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 14.00, 0, 0.5, 100, 3.35, 17.35, '22', 1, 'F'),
  (58018, 55002, '40302927', 'TGO - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 14.50, 0, 0.5, 100, 3.35, 17.85, '22', 1, 'F'),
  (58019, 55002, '40302928', 'TGP - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 15.00, 0, 0.5, 100, 3.35, 18.35, '22', 1, 'F'),
  (58020, 55002, '40302929', 'Transferrina - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 15.50, 0, 0.5, 100, 3.35, 18.85, '22', 1, 'F'),
  (58021, 55002, '40302930', 'Vitamina B12 - pesquisa e/ou dosagem (Vitalis)', '2026-02-02', '0', '0', '0', 16.00, 0, 0.5, 100, 3.35, 19.35, '22', 1, 'F'),
  (58031, 55002, '40805018', 'RX - Tórax PA e perfil (Vitalis)', '2026-02-02', '0', '0', '0', 25.00, 12.40, 2, 100, 8.80, 46.20, '22', 1, 'F'),
  (58032, 55002, '31009174', 'Herniorrafia inguinal unilateral (Vitalis)', '2026-02-02', '10', '3', '1', 520.00, 0, 4, 100, 18.50, 538.50, '22', 1, 'F'),
  (58033, 55002, '30101387', 'Exérese de lesão de pele com sutura (Vitalis)', '2026-02-02', '2B', '1', '0', 140.00, 0, 1, 100, 9.20, 149.20, '22', 1, 'F')
ON DUPLICATE KEY UPDATE Op_ID = VALUES(Op_ID), Pro_Codigo = VALUES(Pro_Codigo), Pro_Nome = VALUES(Pro_Nome),
  Pro_Data = VALUES(Pro_Data), Pro_PorteSala = VALUES(Pro_PorteSala), Pro_PorteAnest = VALUES(Pro_PorteAnest),
  Pro_Aux = VALUES(Pro_Aux), Pro_VrMedico = VALUES(Pro_VrMedico), Pro_VrFilme = VALUES(Pro_VrFilme),
  pro_Uco = VALUES(pro_Uco), pro_UcoPorc = VALUES(pro_UcoPorc), pro_UcoValor = VALUES(pro_UcoValor),
  Pro_VrTotal = VALUES(Pro_VrTotal), Pro_TabelaTISS = VALUES(Pro_TabelaTISS), pro_IDUsuario = VALUES(pro_IDUsuario),
  pro_OrigemUsuario = VALUES(pro_OrigemUsuario);

INSERT INTO vestrel35_clientes.taxasmatmed_convenio
  (tax_ID, Cli_ID, op_ID, tax_codigo, tax_descricao, tax_dataCadastro, tax_dataAlteracao, undCodigo,
   tax_porte, tax_status, tax_tipo, tax_VrUnit, tax_Observacao, Pro_TabelaTISS)
VALUES
  (58101, 1, 55002, '60031040', 'Oxigênio medicinal (por litro)', '2026-02-02', NULL, '019',
   NULL, 'A', 'G', 12.50, NULL, '18'),
  (58102, 1, 55002, '60023058', 'Taxa de sala de procedimento ambulatorial', '2026-02-02', NULL, '036',
   1, 'A', 'T', 45.00, NULL, '18'),
  (58103, 1, 55002, '60028017', 'Aluguel de monitor cardíaco', '2026-02-02', NULL, '036',
   NULL, 'A', 'A', 60.00, NULL, '18'),
  (58104, 1, 55002, '60001011', 'Diária de apartamento', '2026-02-02', NULL, '036',
   NULL, 'A', 'D', 350.00, NULL, '18'),
  (58105, 1, 55002, '60023066', 'Taxa de nebulização (Vitalis)', '2026-02-02', NULL, '035',
   NULL, 'A', 'T', 18.90, NULL, '18')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), op_ID = VALUES(op_ID), tax_codigo = VALUES(tax_codigo),
  tax_descricao = VALUES(tax_descricao), tax_dataCadastro = VALUES(tax_dataCadastro),
  tax_dataAlteracao = VALUES(tax_dataAlteracao), undCodigo = VALUES(undCodigo), tax_porte = VALUES(tax_porte),
  tax_status = VALUES(tax_status), tax_tipo = VALUES(tax_tipo), tax_VrUnit = VALUES(tax_VrUnit),
  tax_Observacao = VALUES(tax_Observacao), Pro_TabelaTISS = VALUES(Pro_TabelaTISS);
