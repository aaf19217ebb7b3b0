-- Exam-request guides and exam models of the head office (keys 74000 to 74999): today's
-- appointment of Maria Aparecida dos Santos (40850, Saúde Vida) has its exam-request guide with two
-- exams; João Pedro Oliveira has a guide made from his own list; Saúde Vida (30001) has the model
-- "ROTINA LABORATORIAL" with three exams, and "PRÉ-OPERATÓRIO" is for all operators, with a line
-- without code.
INSERT INTO vestrel35_clientes.guia_solicita_exames
  (gui_ID, Con_Codigo, pac_codigo, Con_AtendRN, Pac_Matricula, Pac_Validade, Con_CaraterAtend,
   Con_DataSolicitacao, Con_IndicacaoClinica, Con_ContratadoSol, Con_ContratSolOpCNPJ, Med_IDSolicitante,
   Cbo_CodigoSolicitante)
VALUES
  (74001, 40850, NULL, 'N', '0012345678', '2027-12-31', 'E', CURDATE(), 'Controle de dislipidemia',
   'Clínica Vestrel', '12345678000190', 1, '225125'),
  (74002, NULL, 35002, 'N', NULL, NULL, 'E', CURDATE() - INTERVAL 7 DAY, 'Check-up anual',
   'Clínica Vestrel', '12345678000190', 1, '225125')
ON DUPLICATE KEY UPDATE Con_Codigo = VALUES(Con_Codigo), pac_codigo = VALUES(pac_codigo),
  Con_DataSolicitacao = VALUES(Con_DataSolicitacao), Con_IndicacaoClinica = VALUES(Con_IndicacaoClinica),
  Med_IDSolicitante = VALUES(Med_IDSolicitante), Cbo_CodigoSolicitante = VALUES(Cbo_CodigoSolicitante);

INSERT INTO vestrel35_clientes.guia_solicita_exames_procedimentos (con_ID, gui_id, Pro_Codigo, Pro_Nome, Pro_Qtde)
VALUES
  (74001, 74001, '40301583', 'Colesterol (HDL) - pesquisa e/ou dosagem', 1),
  (74002, 74001, '40302040', 'Glicose - pesquisa e/ou dosagem', 1),
  (74003, 74002, '40101010', 'ECG convencional de até 12 derivações', 1)
ON DUPLICATE KEY UPDATE gui_id = VALUES(gui_id), Pro_Codigo = VALUES(Pro_Codigo), Pro_Nome = VALUES(Pro_Nome),
  Pro_Qtde = VALUES(Pro_Qtde);

INSERT INTO vestrel35_clientes.guia_exame_modelo (idguia, CLi_ID, guiaData, guiaTitulo, Op_ID)
VALUES
  (74001, 1, '2026-02-02', 'ROTINA LABORATORIAL', 30001),
  (74002, 1, '2026-02-09', 'PRÉ-OPERATÓRIO', NULL)
ON DUPLICATE KEY UPDATE CLi_ID = VALUES(CLi_ID), guiaData = VALUES(guiaData), guiaTitulo = VALUES(guiaTitulo),
  Op_ID = VALUES(Op_ID);

INSERT INTO vestrel35_clientes.guia_exame_modelo_procedimento (idPro, idguia, Pro_Codigo, Pro_Nome, Pro_Qtde)
VALUES
  (74001, 74001, '40301630', 'Creatinina - pesquisa e/ou dosagem', 1),
  (74002, 74001, '40302318', 'Potássio - pesquisa e/ou dosagem', 1),
  (74003, 74001, '40302423', 'Sódio - pesquisa e/ou dosagem', 1),
  (74004, 74002, '', 'Avaliação pré-anestésica', 1),
  (74005, 74002, '40101010', 'ECG convencional de até 12 derivações', 1)
ON DUPLICATE KEY UPDATE idguia = VALUES(idguia), Pro_Codigo = VALUES(Pro_Codigo), Pro_Nome = VALUES(Pro_Nome),
  Pro_Qtde = VALUES(Pro_Qtde);
