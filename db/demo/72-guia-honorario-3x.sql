-- A 3.x individual fee guide to try the fee-guide editor (keys 72000 to 72999): two surgical
-- procedures with film and UCO in the price table of "Bem Estar Saúde" (30002: surgeon 100 %,
-- first assistant 30 %, anaesthetist 0, UCO flag "X"), and a surgeon's guide of Maria Aparecida
-- dos Santos in "Apartamento" (factor 2), released for a lot, with one line of each procedure.
-- Its lines are priced as the editor prices them: unit = base + UCO share + film, total =
-- unit x factor (the second line on "Diferentes Vias", 70 %).

INSERT INTO vestrel35_clientes.cad_procedimentos
  (Pro_ID, Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, pro_DataAlteracao, Pro_PorteSala, Pro_PorteAnest, Pro_Aux,
   Pro_VrMedico, Pro_VrFilme, pro_Uco, pro_UcoPorc, pro_UcoValor, Pro_VrTotal, pro_ValorSegundoProced,
   Pro_TabelaTISS, pro_IDUsuario, pro_OrigemUsuario)
VALUES
  (72001, 30002, '31009336', 'Colecistectomia com colangiografia', '2025-03-10', NULL, '5', '4', '2',
   800, 20, 12, 100, 60, 880, NULL, '22', 1, 'F'),
  (72002, 30002, '31005470', 'Hernioplastia umbilical', '2025-03-10', NULL, '3', '2', '1',
   400, 10, 6, 100, 30, 440, NULL, '22', 1, 'F')
ON DUPLICATE KEY UPDATE Pro_Nome = VALUES(Pro_Nome), Pro_VrMedico = VALUES(Pro_VrMedico),
  Pro_VrFilme = VALUES(Pro_VrFilme), pro_UcoValor = VALUES(pro_UcoValor), Pro_VrTotal = VALUES(Pro_VrTotal);

INSERT INTO vestrel35_clientes.guia_honorario
  (Hon_Codigo, Cli_ID, Pac_Codigo, Op_ID, Pac_Matricula, Hon_NumGuia, Hon_NumGuiaSol, Hon_Senha,
   Hon_ContratadoExecutadoCNPJ, Hon_ContratadoExecutado, Hon_ContratadoExecutadoCnes,
   Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante, Hon_ContratadoExecutanteCNES,
   Hon_DataInicioFat, Hon_DataFinalFat, Hon_RecemNato, Hon_Atendimento, Med_ID, Grau_ID, Hon_TotalGuia,
   Hon_DataEmissao, Hon_LiberaLote, Con_Tipo, Hon_ObservacaoGuia)
VALUES
  (72001, 1, 35001, 30002, '000123456', '0000072001', '0000072101', 'AUT72001',
   '11222333000181', 'Hospital Central', '1234567', '11222333000181', 'Clínica Vestrel', '7654321',
   '2026-03-03', '2026-03-04', 'N', 'A', 32001, '00', 2400.00, '2026-03-05', 'L', 'N', NULL)
ON DUPLICATE KEY UPDATE Hon_Atendimento = VALUES(Hon_Atendimento), Hon_LiberaLote = VALUES(Hon_LiberaLote),
  Hon_TotalGuia = VALUES(Hon_TotalGuia);

INSERT INTO vestrel35_clientes.guia_honorario_procedimentos
  (Hon_ProCodigo, Hon_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_ValorUnit, Pro_ValorTotal,
   Pro_VrFilme, Pro_VrUCO, Pro_Red, Pro_Porte, Pro_Via, Pro_Tec, Pro_Data, Hon_Seq, Med_ID, Med_Nome, Grau_ID,
   Hon_CodOpCPF, Med_CRMTabTISS, Med_CRMNum, Med_CRMUF, Cbo_Codigo)
VALUES
  (72001, 72001, '31009336', 'Colecistectomia com colangiografia', '22', 1, 880.00, 1760.00, 20, 60, 2, 5, 1, 1,
   '2026-03-03', 1, 32001, 'Dra. Marina Lopes', '00', '11111111111', '06', '123456', 'SP', '225125'),
  (72002, 72001, '31005470', 'Hernioplastia umbilical', '22', 1, 320.00, 640.00, 10, 30, 2, 3, 3, 1,
   '2026-03-03', 2, 32001, 'Dra. Marina Lopes', '00', '11111111111', '06', '123456', 'SP', '225125')
ON DUPLICATE KEY UPDATE Pro_ValorUnit = VALUES(Pro_ValorUnit), Pro_ValorTotal = VALUES(Pro_ValorTotal);
