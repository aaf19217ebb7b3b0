-- Demo rows of the consultation guide's check and field edits (keys 60000 to 60999): the
-- operator Servidor Municipal (55001) gets a consultation rule row (card required, digits only,
-- 10 to 17 digits, validity required, operator's guide number required and digits only), and
-- today at 19:00 Dr. José Araújo sees, through that operator, a patient without any card: the new
-- guide ("Guias" > "Nova Guia" > "Gerar de Consulta") shows the card light red and "Validar" lists
-- what is missing.
INSERT INTO vestrel35_clientes.configura_guias
  (Op_ID, CfgOrigem, CfgDataAtualiza, Funcionario, CfgNumCartao, CfgNumCatSoNum, CfgNumCatTamMax, CfgNumCatTamMaxNum,
   CfgNumCatTamMin, CfgNumCatTamMinNum, CfgValidade, CfgNumGuiaAtOp, CfgNumGuiaAtOpObrig, CfgNumGuiaAtOpNum,
   CfgNumGuiaAtOpMax, CfgNumGuiaAtOpMaxNum, CfgNumGuiaAtOpMin, CfgNumGuiaAtOpMinNum, CfgIndicaAcidente,
   CfgTipoConsulta)
VALUES
  (55001, 'C', CURDATE(), '', 'S', 'S', 'S', 17, 'S', 10, 'S', 'N', 'S', 'S', 'N', 20, 'N', 1, 'N', 'N')
ON DUPLICATE KEY UPDATE CfgNumCartao = VALUES(CfgNumCartao), CfgNumCatSoNum = VALUES(CfgNumCatSoNum),
  CfgNumCatTamMax = VALUES(CfgNumCatTamMax), CfgNumCatTamMaxNum = VALUES(CfgNumCatTamMaxNum),
  CfgNumCatTamMin = VALUES(CfgNumCatTamMin), CfgNumCatTamMinNum = VALUES(CfgNumCatTamMinNum),
  CfgValidade = VALUES(CfgValidade), CfgNumGuiaAtOpObrig = VALUES(CfgNumGuiaAtOpObrig),
  CfgNumGuiaAtOpNum = VALUES(CfgNumGuiaAtOpNum);

INSERT INTO vestrel35_clientes.cad_paciente
  (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Op_CodOP, Pac_Matricula, Pac_Validade, Op_CodOP2,
   Pac_Matricula2, Pac_Validade2)
VALUES
  (1, 60001, '2026-01-20', 'Teodoro Valadares Pimentel', 'A', NULL, NULL, NULL, NULL, NULL, NULL)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Pac_Nome = VALUES(Pac_Nome), Pac_Status = VALUES(Pac_Status),
  Op_CodOP = VALUES(Op_CodOP), Pac_Matricula = VALUES(Pac_Matricula), Pac_Validade = VALUES(Pac_Validade),
  Op_CodOP2 = VALUES(Op_CodOP2), Pac_Matricula2 = VALUES(Pac_Matricula2), Pac_Validade2 = VALUES(Pac_Validade2);

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Observ, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu)
VALUES
  (1, 60001, CURDATE(), '19:00', TIMESTAMP(CURDATE(), '19:00'), 1, 'A', 60001, 'N', 55001, 'N',
   'Guia 4.00: o convênio exige a carteirinha.', 'C', '225125', 'N', 'Bruno Recepção')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID), Con_PriVez = VALUES(Con_PriVez),
  Con_Observ = VALUES(Con_Observ), Con_Origem = VALUES(Con_Origem), Cbo_Codigo = VALUES(Cbo_Codigo),
  Con_Cirurgia = VALUES(Con_Cirurgia), FunNomeIncluiu = VALUES(FunNomeIncluiu);
