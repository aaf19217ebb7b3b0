-- The older (3.x) guide rules of an operator (keys 96000-96999): the head office's "Vale Saúde
-- 3.x" (87001) has both rows (consultation: card digits only, 10 to 17 characters, accident
-- default "Não Acidente", default procedure 10101012 of its price table; SP/SADT: password
-- digits only, 6 to 9 characters, guides go straight to the lot, a filled guide is required
-- before "Presente"/"Realizado"); "Rio Claro 3.x" (87002) has none. Today Dr. José Araújo has a
-- 3.x SP/SADT appointment of Vale Saúde whose guide is not filled in yet (no number, no line), so
-- "Presente" asks for the guide. Vale Saúde's guides in a lot and finished come with the older
-- lots' rows.
INSERT INTO vestrel35_clientes.cad_procedimentos
  (Pro_ID, Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, pro_DataAlteracao, Pro_PorteSala, Pro_PorteAnest, Pro_Aux,
   Pro_VrMedico, Pro_VrFilme, pro_Uco, pro_UcoPorc, pro_UcoValor, Pro_VrTotal, pro_ValorSegundoProced,
   Pro_TabelaTISS, pro_IDUsuario, pro_OrigemUsuario)
VALUES
  (96001, 87001, '10101012', 'Consulta em consultório (no horário normal ou preestabelecido)', '2026-03-01', NULL,
   '0', '0', '0', 120, 0, NULL, NULL, NULL, 120, NULL, '22', 1, 'F')
ON DUPLICATE KEY UPDATE Pro_Nome = VALUES(Pro_Nome), Pro_VrMedico = VALUES(Pro_VrMedico),
  Pro_VrTotal = VALUES(Pro_VrTotal);

INSERT INTO vestrel35_clientes.configura_guias
  (Op_ID, CfgOrigem, CfgDataAtualiza, Funcionario, CfgDiretaLote, CfgObrigatorioPreenche, CfgNumCartao,
   CfgNumCatSoNum, CfgNumCatTamMax, CfgNumCatTamMaxNum, CfgNumCatTamMin, CfgNumCatTamMinNum, CfgValidade,
   CfgNumGuiaPrest, CfgNumGuiaAtOp, CfgNumGuiaAtOpObrig, CfgNumGuiaAtOpNum, CfgNumGuiaAtOpMax,
   CfgNumGuiaAtOpMaxNum, CfgNumGuiaAtOpMin, CfgNumGuiaAtOpMinNum, CfgIndicaAcidente, CfgIndicaAcidentePadrao,
   CfgTipoConsulta, CfgTipoConsultaPadrao, CfgCodigoProcedPadrao, CfgCodigoProcedimentoNum, CfgSenha,
   CfgSenhaSoNum, CfgSenhaMax, CfgSenhaMaxNum, CfgSenhaMin, CfgSenhaMinNum)
VALUES
  (87001, 'C', CURDATE(), '', 'N', 'N', 'S', 'S', 'S', 17, 'S', 10, 'N', 'S', 'N', 'N', 'N', 'N', 1, 'N', 1,
   'S', 4, 'N', 0, 'S', '10101012', NULL, NULL, NULL, NULL, NULL, NULL),
  (87001, 'E', CURDATE(), '', 'S', 'S', 'S', 'N', 'N', 1, 'N', 1, 'N', 'S', 'N', 'N', 'N', 'N', 1, 'N', 1,
   NULL, NULL, NULL, NULL, NULL, NULL, 'S', 'S', 'S', 9, 'S', 6)
ON DUPLICATE KEY UPDATE CfgDiretaLote = VALUES(CfgDiretaLote), CfgObrigatorioPreenche = VALUES(CfgObrigatorioPreenche),
  CfgNumCartao = VALUES(CfgNumCartao), CfgNumCatSoNum = VALUES(CfgNumCatSoNum),
  CfgNumCatTamMax = VALUES(CfgNumCatTamMax), CfgNumCatTamMaxNum = VALUES(CfgNumCatTamMaxNum),
  CfgNumCatTamMin = VALUES(CfgNumCatTamMin), CfgNumCatTamMinNum = VALUES(CfgNumCatTamMinNum),
  CfgIndicaAcidente = VALUES(CfgIndicaAcidente), CfgIndicaAcidentePadrao = VALUES(CfgIndicaAcidentePadrao),
  CfgCodigoProcedPadrao = VALUES(CfgCodigoProcedPadrao), CfgCodigoProcedimentoNum = VALUES(CfgCodigoProcedimentoNum),
  CfgSenha = VALUES(CfgSenha), CfgSenhaSoNum = VALUES(CfgSenhaSoNum), CfgSenhaMax = VALUES(CfgSenhaMax),
  CfgSenhaMaxNum = VALUES(CfgSenhaMaxNum), CfgSenhaMin = VALUES(CfgSenhaMin), CfgSenhaMinNum = VALUES(CfgSenhaMinNum);

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu, Con_NumGuia, Pac_Matricula, Con_LiberaLote,
   Con_TotalGeral)
VALUES
  (1, 96001, CURDATE(), '15:30', TIMESTAMP(CURDATE(), '15:30'), 1, 'A', 35001, 'N', 87001, 'N', 'E', '225125', 'N',
   'Bruno Recepção', NULL, '4188770001234', 'N', 0)
ON DUPLICATE KEY UPDATE Con_Status = VALUES(Con_Status), Con_NumGuia = VALUES(Con_NumGuia),
  Op_ID = VALUES(Op_ID), Con_Origem = VALUES(Con_Origem);
