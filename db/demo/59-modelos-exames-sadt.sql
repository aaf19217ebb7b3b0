-- SP/SADT guide models (keys 59000 to 59999) of the head office: "EXAMES DE ROTINA" of the demo
-- operator 55002 (UCO "X") with three exams, one of them coded "01010840" (a code with a leading
-- zero, kept as text) and one of quantity 2, priced in that operator's table below; and
-- "CHECK-UP CARDIOLÓGICO" of Saúde Vida (30001) over its own procedures.

INSERT INTO vestrel35_clientes.cad_procedimentos
  (Pro_ID, Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, pro_DataAlteracao, Pro_PorteSala, Pro_PorteAnest, Pro_Aux,
   Pro_VrMedico, Pro_VrFilme, pro_Uco, pro_UcoPorc, pro_UcoValor, Pro_VrTotal, pro_ValorSegundoProced,
   Pro_TabelaTISS, pro_IDUsuario, pro_OrigemUsuario)
VALUES
  (59001, 55002, '01010840', 'Avaliação clínica pré-exame', '2025-05-05', NULL, '0', '0', '0', 45, 0, NULL, NULL, NULL, 45, NULL, '22', 1, 'F'),
  (59002, 55002, '40304361', 'Hemograma com contagem de plaquetas ou frações', '2025-05-05', NULL, '0', '0', '0', 10.5, 0, NULL, NULL, NULL, 10.5, NULL, '22', 1, 'F'),
  (59003, 55002, '40302040', 'Glicose - pesquisa e/ou dosagem', '2025-05-05', NULL, '0', '0', '0', 5, 0, NULL, NULL, NULL, 5, NULL, '22', 1, 'F')
ON DUPLICATE KEY UPDATE Op_ID = VALUES(Op_ID), Pro_Codigo = VALUES(Pro_Codigo), Pro_Nome = VALUES(Pro_Nome),
  Pro_Data = VALUES(Pro_Data), pro_DataAlteracao = VALUES(pro_DataAlteracao), Pro_PorteSala = VALUES(Pro_PorteSala),
  Pro_PorteAnest = VALUES(Pro_PorteAnest), Pro_Aux = VALUES(Pro_Aux), Pro_VrMedico = VALUES(Pro_VrMedico),
  Pro_VrFilme = VALUES(Pro_VrFilme), pro_Uco = VALUES(pro_Uco), pro_UcoPorc = VALUES(pro_UcoPorc),
  pro_UcoValor = VALUES(pro_UcoValor), Pro_VrTotal = VALUES(Pro_VrTotal),
  pro_ValorSegundoProced = VALUES(pro_ValorSegundoProced), Pro_TabelaTISS = VALUES(Pro_TabelaTISS),
  pro_IDUsuario = VALUES(pro_IDUsuario), pro_OrigemUsuario = VALUES(pro_OrigemUsuario);

INSERT INTO vestrel35_clientes.guia_modelo_spsadt (id_guia, cli_id, op_id, guiamod_titulo, guiamod_data)
VALUES
  (59001, 1, 55002, 'EXAMES DE ROTINA', '2025-05-05'),
  (59002, 1, 30001, 'CHECK-UP CARDIOLÓGICO', '2025-05-12')
ON DUPLICATE KEY UPDATE cli_id = VALUES(cli_id), op_id = VALUES(op_id), guiamod_titulo = VALUES(guiamod_titulo),
  guiamod_data = VALUES(guiamod_data);

INSERT INTO vestrel35_clientes.guia_modelo_spsadt_proced (id_tabela, id_guia, pro_id, pro_codigo, pro_qtde, guia_data)
VALUES
  (59001, 59001, 59001, '01010840', 1, '2025-05-05'),
  (59002, 59001, 59002, '40304361', 1, '2025-05-05'),
  (59003, 59001, 59003, '40302040', 2, '2025-05-05'),
  (59004, 59002, 33007, '40101010', 1, '2025-05-12'),
  (59005, 59002, 33010, '40301583', 1, '2025-05-12')
ON DUPLICATE KEY UPDATE id_guia = VALUES(id_guia), pro_id = VALUES(pro_id), pro_codigo = VALUES(pro_codigo),
  pro_qtde = VALUES(pro_qtde), guia_data = VALUES(guia_data);
