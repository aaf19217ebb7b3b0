-- Billing calendars of the demo operators and demo cooperatives with their links (keys 31000
-- to 31999). Head office: "Saúde Vida" delivers on any day (so the notice board always has a
-- line), "Bem Estar Saúde" every Monday, "Horizonte Coop" on days 05 and 20; two cooperatives
-- linked to "Saúde Vida" and to the demo doctor. Branch: "Saúde Vida" on any day and one
-- cooperative linked to its "Saúde Vida" and to the doctor's branch row.

INSERT INTO vestrel35_clientes.calendario_operadora
  (Cli_ID, Op_ID, calTodosDias, calTodaSeg, calTodaTer, calTodaQua, calTodaQui, calTodaSex, calDias)
VALUES
  (1, 30001, 'X', '', '', '', '', '', ''),
  (1, 30002, '', 'X', '', '', '', '', ''),
  (1, 30004, '', '', '', '', '', '', '00000000050000000000000000000000000000200000000000000000000000'),
  (2, 30006, 'X', '', '', '', '', '', '')
ON DUPLICATE KEY UPDATE calTodosDias = VALUES(calTodosDias), calTodaSeg = VALUES(calTodaSeg),
  calTodaTer = VALUES(calTodaTer), calTodaQua = VALUES(calTodaQua), calTodaQui = VALUES(calTodaQui),
  calTodaSex = VALUES(calTodaSex), calDias = VALUES(calDias);

INSERT INTO vestrel35_clientes.cad_cooperativa
  (cop_ID, Cli_ID, cop_Nome, cop_CNPJ, cop_DataInclui, cop_DataAltera, cop_DataExclui, cop_Status)
VALUES
  (31001, 1, 'Coopermed Paulista', '11223344000186', '2024-06-01', NULL, NULL, 'A'),
  (31002, 1, 'Cooperativa dos Anestesiologistas de São Paulo', '22334455000186', '2024-06-01', NULL, NULL, 'A'),
  (31003, 2, 'Cooperativa Médica de Campinas', '33445566000186', '2024-06-10', NULL, NULL, 'A')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), cop_Nome = VALUES(cop_Nome), cop_CNPJ = VALUES(cop_CNPJ),
  cop_DataInclui = VALUES(cop_DataInclui), cop_DataAltera = VALUES(cop_DataAltera),
  cop_DataExclui = VALUES(cop_DataExclui), cop_Status = VALUES(cop_Status);

INSERT INTO vestrel35_clientes.rel_coopoperadora1
  (Op_ID, cop_ID, rel_DataInclusao, rel_DataAlteracao, rel_DataExclusao, rel_Status)
VALUES
  (30001, 31001, '2024-06-01', NULL, NULL, 'A'),
  (30001, 31002, '2024-06-01', NULL, NULL, 'A'),
  (30006, 31003, '2024-06-10', NULL, NULL, 'A')
ON DUPLICATE KEY UPDATE rel_DataInclusao = VALUES(rel_DataInclusao), rel_DataAlteracao = VALUES(rel_DataAlteracao),
  rel_DataExclusao = VALUES(rel_DataExclusao), rel_Status = VALUES(rel_Status);

INSERT INTO vestrel35_clientes.rel_coopmedico
  (Med_ID, Cop_ID, rel_DataInclusao, rel_DataAlteracao, rel_DataExclusao, rel_Status)
VALUES
  (1, 31001, '2024-06-01', NULL, NULL, 'A'),
  (1, 31002, '2024-06-01', NULL, NULL, 'A'),
  (2, 31003, '2024-06-10', NULL, NULL, 'A')
ON DUPLICATE KEY UPDATE rel_DataInclusao = VALUES(rel_DataInclusao), rel_DataAlteracao = VALUES(rel_DataAlteracao),
  rel_DataExclusao = VALUES(rel_DataExclusao), rel_Status = VALUES(rel_Status);
