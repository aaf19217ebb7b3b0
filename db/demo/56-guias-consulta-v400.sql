-- Demo appointments for the TISS 4.00 consultation guide editor (keys 56000 to 56999), today at
-- the head office, none of them with a guide yet ("Guias" > "Nova Guia" > "Gerar de Consulta"):
-- 18:15 Dr. José Araújo (Med_ID 1), operator Saúde Vida (30001, "4.01.00", whose consultation rule
--       now says CfgNumGuiaAtOp "S": the operator's guide number repeats the provider's), patient
--       whose Saúde Vida card is in the second slot;
-- 18:30 Dr. José Araújo, the private operator Zelo Particular (56002, "4.01.00"): charge kind "P";
-- 18:45 Dr. José Araújo, the operator Particular (30003, version "Nenhuma"): the editor stops;
-- 18:15 Dra. Marina Lopes (32001), operator Vitta Coop (56003, "4.00.01", standard "01"): the
--       operator and the doctor each have one active link, both to Coopermed Paulista (31001),
--       so the guide is charged to the cooperative.
-- The new operators' trade names sort after the older demo operators.
INSERT INTO vestrel35_clientes.cad_operadoras
  (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_Status, Op_RegANS, Op_Particular, Op_CodOP, Op_versaoTiss,
   Op_Padrao, Op_CNPJ)
VALUES
  (1, 56002, '2025-01-10', 'Zelo Particular 4.00', 'Zelo Particular', 'A', NULL, 'S', NULL, '4.01.00', '01', NULL),
  (1, 56003, '2025-01-10', 'Vitta Cooperados Assistência', 'Vitta Coop', 'A', '419988', 'N', 'VC-77', '4.00.01', '01',
   '22555888000172')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Op_Nome = VALUES(Op_Nome), Op_Fantasia = VALUES(Op_Fantasia),
  Op_Status = VALUES(Op_Status), Op_RegANS = VALUES(Op_RegANS), Op_Particular = VALUES(Op_Particular),
  Op_CodOP = VALUES(Op_CodOP), Op_versaoTiss = VALUES(Op_versaoTiss), Op_Padrao = VALUES(Op_Padrao),
  Op_CNPJ = VALUES(Op_CNPJ);

-- Saúde Vida's consultation rule (its row comes with the booking demo): the new guide's operator
-- number is its provider number.
INSERT INTO vestrel35_clientes.configura_guias (Op_ID, CfgOrigem, CfgDataAtualiza, CfgNumGuiaAtOp)
VALUES (30001, 'C', CURDATE(), 'S')
ON DUPLICATE KEY UPDATE CfgNumGuiaAtOp = VALUES(CfgNumGuiaAtOp);

INSERT INTO vestrel35_clientes.cad_procedimentos
  (Pro_ID, Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, Pro_VrMedico, pro_UcoValor, Pro_TabelaTISS)
VALUES
  (56002, 56002, '10101012', 'Consulta em consultório (no horário normal ou preestabelecido)', '2025-01-10', 300, NULL,
   '22'),
  (56003, 56003, '10101012', 'Consulta em consultório (no horário normal ou preestabelecido)', '2025-01-10', 110, 2.5,
   '22')
ON DUPLICATE KEY UPDATE Op_ID = VALUES(Op_ID), Pro_Codigo = VALUES(Pro_Codigo), Pro_Nome = VALUES(Pro_Nome),
  Pro_VrMedico = VALUES(Pro_VrMedico), pro_UcoValor = VALUES(pro_UcoValor), Pro_TabelaTISS = VALUES(Pro_TabelaTISS);

INSERT INTO vestrel35_clientes.rel_coopoperadora1 (Op_ID, cop_ID, rel_DataInclusao, rel_Status)
VALUES (56003, 31001, '2025-01-10', 'A')
ON DUPLICATE KEY UPDATE rel_DataInclusao = VALUES(rel_DataInclusao), rel_Status = VALUES(rel_Status);

INSERT INTO vestrel35_clientes.rel_coopmedico (Med_ID, Cop_ID, rel_DataInclusao, rel_Status)
VALUES (32001, 31001, '2025-01-10', 'A')
ON DUPLICATE KEY UPDATE rel_DataInclusao = VALUES(rel_DataInclusao), rel_Status = VALUES(rel_Status);

INSERT INTO vestrel35_clientes.cad_paciente
  (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Op_CodOP, Pac_Matricula, Pac_Validade, Op_CodOP2,
   Pac_Matricula2, Pac_Validade2)
VALUES
  (1, 56001, '2025-01-10', 'Iolanda Vasconcelos Prado', 'A', 30002, 'BE-889900', '2027-06-30', 30001, '3000100123',
   '2027-12-31'),
  (1, 56002, '2025-01-10', 'Tertuliano Braga Neto', 'A', NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 56003, '2025-01-10', 'Zuleica Ferraz Campos', 'A', 56003, '770011', '2027-03-31', NULL, NULL, NULL),
  (1, 56004, '2025-01-10', 'Olegário Reis Moura', 'A', NULL, NULL, NULL, NULL, NULL, NULL)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Pac_Nome = VALUES(Pac_Nome), Pac_Status = VALUES(Pac_Status),
  Op_CodOP = VALUES(Op_CodOP), Pac_Matricula = VALUES(Pac_Matricula), Pac_Validade = VALUES(Pac_Validade),
  Op_CodOP2 = VALUES(Op_CodOP2), Pac_Matricula2 = VALUES(Pac_Matricula2), Pac_Validade2 = VALUES(Pac_Validade2);

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Observ, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu)
VALUES
  (1, 56001, CURDATE(), '18:15', TIMESTAMP(CURDATE(), '18:15'), 1, 'A', 56001, 'N', 30001, 'N',
   'Guia 4.00: carteirinha no segundo convênio.', 'C', '225125', 'N', 'Bruno Recepção'),
  (1, 56002, CURDATE(), '18:30', TIMESTAMP(CURDATE(), '18:30'), 1, 'A', 56002, 'N', 56002, 'N',
   'Guia 4.00: particular.', 'C', '225125', 'N', 'Bruno Recepção'),
  (1, 56003, CURDATE(), '18:15', TIMESTAMP(CURDATE(), '18:15'), 32001, 'A', 56003, 'N', 56003, 'N',
   'Guia 4.00: cooperativa.', 'C', '225250', 'N', 'Bruno Recepção'),
  (1, 56004, CURDATE(), '18:45', TIMESTAMP(CURDATE(), '18:45'), 1, 'A', 56004, 'N', 30003, 'N',
   'Guia 4.00: convênio sem versão do TISS.', 'C', '225125', 'N', 'Bruno Recepção')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID), Con_PriVez = VALUES(Con_PriVez),
  Con_Observ = VALUES(Con_Observ), Con_Origem = VALUES(Con_Origem), Cbo_Codigo = VALUES(Cbo_Codigo),
  Con_Cirurgia = VALUES(Con_Cirurgia), FunNomeIncluiu = VALUES(FunNomeIncluiu);
