-- Samples of the shared reference lists and priced tables of the demo operators (keys 33000
-- to 33999). The reference lists here are small samples: the official TUSS and CID-10 tables
-- are loaded by whoever runs the database.
--   one standard table (TUSS table 22) of 22 procedure codes, without values;
--   groups of those codes for the price-table tools' filters;
--   34 CID-10 categories and subcategories;
--   priced tables of Saúde Vida (30001, 22 procedures) and Bem Estar Saúde (30002) at the head
--   office, and of Saúde Vida at the branch (30006).

INSERT INTO vestrel35_clientes.pro_tabela_referencial (tab_id, tab_nome)
VALUES (33001, 'TUSS - Procedimentos e eventos em saúde (amostra)')
ON DUPLICATE KEY UPDATE tab_nome = VALUES(tab_nome);

INSERT INTO vestrel35_clientes.pro_tabela_ref_pro
  (tab_Id, Pro_Codigo, Pro_Data, Pro_Nome, Pro_PorteSala, Pro_PorteAnest, Pro_Aux)
VALUES
  (33001, '10101012', '2024-01-02', 'Consulta em consultório (no horário normal ou preestabelecido)', NULL, NULL, NULL),
  (33001, '10101020', '2024-01-02', 'Consulta em domicílio', NULL, NULL, NULL),
  (33001, '10101039', '2024-01-02', 'Consulta em pronto socorro', NULL, NULL, NULL),
  (33001, '10102019', '2024-01-02', 'Visita hospitalar (paciente internado)', NULL, NULL, NULL),
  (33001, '10103015', '2024-01-02', 'Atendimento ao recém-nascido em berçário', NULL, NULL, NULL),
  (33001, '10103023', '2024-01-02', 'Atendimento ao recém-nascido em sala de parto', NULL, NULL, NULL),
  (33001, '40101010', '2024-01-02', 'ECG convencional de até 12 derivações', NULL, NULL, NULL),
  (33001, '40201082', '2024-01-02', 'Colonoscopia (inclui a retossigmoidoscopia)', NULL, NULL, NULL),
  (33001, '40201120', '2024-01-02', 'Endoscopia digestiva alta', NULL, NULL, NULL),
  (33001, '40301583', '2024-01-02', 'Colesterol (HDL) - pesquisa e/ou dosagem', NULL, NULL, NULL),
  (33001, '40301630', '2024-01-02', 'Creatinina - pesquisa e/ou dosagem', NULL, NULL, NULL),
  (33001, '40302040', '2024-01-02', 'Glicose - pesquisa e/ou dosagem', NULL, NULL, NULL),
  (33001, '40302318', '2024-01-02', 'Potássio - pesquisa e/ou dosagem', NULL, NULL, NULL),
  (33001, '40302423', '2024-01-02', 'Sódio - pesquisa e/ou dosagem', NULL, NULL, NULL),
  (33001, '40302547', '2024-01-02', 'Triglicerídeos - pesquisa e/ou dosagem', NULL, NULL, NULL),
  (33001, '40302580', '2024-01-02', 'Ureia - pesquisa e/ou dosagem', NULL, NULL, NULL),
  (33001, '40304361', '2024-01-02', 'Hemograma com contagem de plaquetas ou frações', NULL, NULL, NULL),
  (33001, '40311210', '2024-01-02', 'Rotina de urina (caracteres físicos, elementos anormais e sedimentoscopia)', NULL, NULL, NULL),
  (33001, '40316491', '2024-01-02', 'Tiroxina livre (T4 livre) - pesquisa e/ou dosagem', NULL, NULL, NULL),
  (33001, '40316521', '2024-01-02', 'Tireoestimulante, hormônio (TSH) - pesquisa e/ou dosagem', NULL, NULL, NULL),
  (33001, '40901114', '2024-01-02', 'US - Abdome superior (fígado, vesícula, vias biliares, pâncreas, baço)', NULL, NULL, NULL),
  (33001, '40901122', '2024-01-02', 'US - Abdome total (abdome superior, rins, bexiga, aorta, veia cava inferior e adrenais)', NULL, NULL, NULL)
ON DUPLICATE KEY UPDATE Pro_Data = VALUES(Pro_Data), Pro_Nome = VALUES(Pro_Nome), Pro_PorteSala = VALUES(Pro_PorteSala),
  Pro_PorteAnest = VALUES(Pro_PorteAnest), Pro_Aux = VALUES(Pro_Aux);

-- Classifications ("C") named as the code groups of the procedure registry's label, and the
-- subclassifications ("R") of the diagnostic and therapeutic procedures.
INSERT INTO vestrel35_clientes.classificacao_procedimentos (pro_codigo, pro_nome, pro_tipoItem, pro_codigoRef)
VALUES
  ('10101', 'Consultas', 'C', NULL),
  ('10102', 'Visitas', 'C', NULL),
  ('10103', 'Recém-Nascido', 'C', NULL),
  ('4', 'Procedimentos Diagnósticos e Terapêuticos', 'C', NULL),
  ('401', 'Métodos diagnósticos por especialidades', 'R', '4'),
  ('402', 'Endoscopia', 'R', '4'),
  ('403', 'Medicina laboratorial', 'R', '4'),
  ('409', 'Ultrassonografia', 'R', '4')
ON DUPLICATE KEY UPDATE pro_nome = VALUES(pro_nome), pro_codigoRef = VALUES(pro_codigoRef);

INSERT INTO vestrel35_clientes.cid10 (CID_Codigo, CID_Descricao)
VALUES
  ('A00', 'Cólera'),
  ('A00.9', 'Cólera não especificada'),
  ('A01', 'Febres tifóide e paratifóide'),
  ('A01.0', 'Febre tifóide'),
  ('A01.1', 'Febre paratifóide A'),
  ('A01.4', 'Febre paratifóide não especificada'),
  ('A09', 'Diarréia e gastroenterite de origem infecciosa presumível'),
  ('A90', 'Dengue [dengue clássico]'),
  ('B34.9', 'Infecção viral não especificada'),
  ('E10', 'Diabetes mellitus insulino-dependente'),
  ('E11', 'Diabetes mellitus não-insulino-dependente'),
  ('E11.9', 'Diabetes mellitus não-insulino-dependente - sem complicações'),
  ('E66', 'Obesidade'),
  ('E66.9', 'Obesidade não especificada'),
  ('E78.0', 'Hipercolesterolemia pura'),
  ('F32.9', 'Episódio depressivo não especificado'),
  ('F41.1', 'Ansiedade generalizada'),
  ('G43', 'Enxaqueca'),
  ('G43.9', 'Enxaqueca, sem especificação'),
  ('I10', 'Hipertensão essencial (primária)'),
  ('I21', 'Infarto agudo do miocárdio'),
  ('I21.9', 'Infarto agudo do miocárdio não especificado'),
  ('J00', 'Nasofaringite aguda [resfriado comum]'),
  ('J03.9', 'Amigdalite aguda não especificada'),
  ('J06.9', 'Infecção aguda das vias aéreas superiores não especificada'),
  ('J11', 'Influenza [gripe] devida a vírus não identificado'),
  ('J18.9', 'Pneumonia não especificada'),
  ('J45', 'Asma'),
  ('J45.9', 'Asma não especificada'),
  ('K29.7', 'Gastrite não especificada'),
  ('M54.5', 'Dor lombar baixa'),
  ('N39.0', 'Infecção do trato urinário de localização não especificada'),
  ('R51', 'Cefaléia'),
  ('Z00.0', 'Exame médico geral')
ON DUPLICATE KEY UPDATE CID_Descricao = VALUES(CID_Descricao);

-- Priced tables. Totals are the medical + film + UCO values.
INSERT INTO vestrel35_clientes.cad_procedimentos
  (Pro_ID, Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, pro_DataAlteracao, Pro_PorteSala, Pro_PorteAnest, Pro_Aux,
   Pro_VrMedico, Pro_VrFilme, pro_Uco, pro_UcoPorc, pro_UcoValor, Pro_VrTotal, pro_ValorSegundoProced,
   Pro_TabelaTISS, pro_IDUsuario, pro_OrigemUsuario)
VALUES
  (33001, 30001, '10101012', 'Consulta em consultório (no horário normal ou preestabelecido)', '2025-02-03', NULL, '0', '0', '0', 120, 0, NULL, NULL, NULL, 120, NULL, '22', 1, 'F'),
  (33002, 30001, '10101020', 'Consulta em domicílio', '2025-02-03', NULL, '0', '0', '0', 180, 0, NULL, NULL, NULL, 180, NULL, '22', 1, 'F'),
  (33003, 30001, '10101039', 'Consulta em pronto socorro', '2025-02-03', NULL, '0', '0', '0', 130, 0, NULL, NULL, NULL, 130, NULL, '22', 1, 'F'),
  (33004, 30001, '10102019', 'Visita hospitalar (paciente internado)', '2025-02-03', NULL, '0', '0', '0', 95, 0, NULL, NULL, NULL, 95, NULL, '22', 1, 'F'),
  (33005, 30001, '10103015', 'Atendimento ao recém-nascido em berçário', '2025-02-03', NULL, '0', '0', '0', 110, 0, NULL, NULL, NULL, 110, NULL, '22', 1, 'F'),
  (33006, 30001, '10103023', 'Atendimento ao recém-nascido em sala de parto', '2025-02-03', NULL, '0', '0', '0', 210, 0, NULL, NULL, NULL, 210, NULL, '22', 1, 'F'),
  (33007, 30001, '40101010', 'ECG convencional de até 12 derivações', '2025-02-03', '2025-06-16', '0', '0', '0', 18.5, 0, 1.5, 100, 16.8, 35.3, 70, '22', 1, 'F'),
  (33008, 30001, '40201082', 'Colonoscopia (inclui a retossigmoidoscopia)', '2025-02-03', NULL, '0', '0', '0', 320, 0, 12, 100, 134.4, 454.4, NULL, '22', 1, 'F'),
  (33009, 30001, '40201120', 'Endoscopia digestiva alta', '2025-02-03', NULL, '0', '0', '0', 190, 0, 8, 100, 89.6, 279.6, NULL, '22', 1, 'F'),
  (33010, 30001, '40301583', 'Colesterol (HDL) - pesquisa e/ou dosagem', '2025-02-03', NULL, '0', '0', '0', 7.5, 0, NULL, NULL, NULL, 7.5, NULL, '22', 1, 'F'),
  (33011, 30001, '40301630', 'Creatinina - pesquisa e/ou dosagem', '2025-02-03', NULL, '0', '0', '0', 5.2, 0, NULL, NULL, NULL, 5.2, NULL, '22', 1, 'F'),
  (33012, 30001, '40302040', 'Glicose - pesquisa e/ou dosagem', '2025-02-03', NULL, '0', '0', '0', 4.9, 0, NULL, NULL, NULL, 4.9, NULL, '22', 1, 'F'),
  (33013, 30001, '40302318', 'Potássio - pesquisa e/ou dosagem', '2025-02-03', NULL, '0', '0', '0', 5.1, 0, NULL, NULL, NULL, 5.1, NULL, '22', 1, 'F'),
  (33014, 30001, '40302423', 'Sódio - pesquisa e/ou dosagem', '2025-02-03', NULL, '0', '0', '0', 5.1, 0, NULL, NULL, NULL, 5.1, NULL, '22', 1, 'F'),
  (33015, 30001, '40302547', 'Triglicerídeos - pesquisa e/ou dosagem', '2025-02-03', NULL, '0', '0', '0', 7.3, 0, NULL, NULL, NULL, 7.3, NULL, '22', 1, 'F'),
  (33016, 30001, '40302580', 'Ureia - pesquisa e/ou dosagem', '2025-02-03', NULL, '0', '0', '0', 5.0, 0, NULL, NULL, NULL, 5.0, NULL, '22', 1, 'F'),
  (33017, 30001, '40304361', 'Hemograma com contagem de plaquetas ou frações', '2025-02-03', NULL, '0', '0', '0', 9.8, 0, NULL, NULL, NULL, 9.8, NULL, '22', 1, 'F'),
  (33018, 30001, '40311210', 'Rotina de urina (caracteres físicos, elementos anormais e sedimentoscopia)', '2025-02-03', NULL, '0', '0', '0', 6.4, 0, NULL, NULL, NULL, 6.4, NULL, '22', 1, 'F'),
  (33019, 30001, '40316491', 'Tiroxina livre (T4 livre) - pesquisa e/ou dosagem', '2025-02-03', NULL, '0', '0', '0', 16.7, 0, NULL, NULL, NULL, 16.7, NULL, '22', 1, 'F'),
  (33020, 30001, '40316521', 'Tireoestimulante, hormônio (TSH) - pesquisa e/ou dosagem', '2025-02-03', NULL, '0', '0', '0', 17.9, 0, NULL, NULL, NULL, 17.9, NULL, '22', 1, 'F'),
  (33021, 30001, '40901114', 'US - Abdome superior (fígado, vesícula, vias biliares, pâncreas, baço)', '2025-02-03', NULL, '0', '0', '0', 85, 0, 4, 100, 44.8, 129.8, NULL, '22', 1, 'F'),
  (33022, 30001, '40901122', 'US - Abdome total (abdome superior, rins, bexiga, aorta, veia cava inferior e adrenais)', '2025-02-03', NULL, '0', '0', '0', 120, 0, 6, 100, 67.2, 187.2, NULL, '22', 1, 'F'),
  (33023, 30002, '10101012', 'Consulta em consultório (no horário normal ou preestabelecido)', '2025-03-10', NULL, '0', '0', '0', 100, 0, NULL, NULL, NULL, 100, NULL, '22', 1, 'F'),
  (33024, 30002, '10101039', 'Consulta em pronto socorro', '2025-03-10', NULL, '0', '0', '0', 115, 0, NULL, NULL, NULL, 115, NULL, '22', 1, 'F'),
  (33025, 30002, '40101010', 'ECG convencional de até 12 derivações', '2025-03-10', NULL, '0', '0', '0', 16, 0, 1.5, 70, 11.76, 27.76, 70, '22', 1, 'F'),
  (33026, 30002, '40302040', 'Glicose - pesquisa e/ou dosagem', '2025-03-10', NULL, '0', '0', '0', 4.5, 0, NULL, NULL, NULL, 4.5, NULL, '22', 1, 'F'),
  (33027, 30002, '40304361', 'Hemograma com contagem de plaquetas ou frações', '2025-03-10', NULL, '0', '0', '0', 9, 0, NULL, NULL, NULL, 9, NULL, '22', 1, 'F'),
  (33028, 30002, '40901122', 'US - Abdome total (abdome superior, rins, bexiga, aorta, veia cava inferior e adrenais)', '2025-03-10', NULL, '0', '0', '0', 110, 0, 6, 70, 47.04, 157.04, NULL, '22', 1, 'F'),
  (33029, 30006, '10101012', 'Consulta em consultório (no horário normal ou preestabelecido)', '2025-04-07', NULL, '0', '0', '0', 115, 0, NULL, NULL, NULL, 115, NULL, '22', 1, 'A'),
  (33030, 30006, '10101039', 'Consulta em pronto socorro', '2025-04-07', NULL, '0', '0', '0', 125, 0, NULL, NULL, NULL, 125, NULL, '22', 1, 'A'),
  (33031, 30006, '40101010', 'ECG convencional de até 12 derivações', '2025-04-07', NULL, '0', '0', '0', 18, 0, NULL, NULL, NULL, 18, NULL, '22', 1, 'A'),
  (33032, 30006, '40302040', 'Glicose - pesquisa e/ou dosagem', '2025-04-07', NULL, '0', '0', '0', 4.8, 0, NULL, NULL, NULL, 4.8, NULL, '22', 1, 'A'),
  (33033, 30006, '40304361', 'Hemograma com contagem de plaquetas ou frações', '2025-04-07', NULL, '0', '0', '0', 9.5, 0, NULL, NULL, NULL, 9.5, NULL, '22', 1, 'A'),
  (33034, 30006, '40901122', 'US - Abdome total (abdome superior, rins, bexiga, aorta, veia cava inferior e adrenais)', '2025-04-07', NULL, '0', '0', '0', 115, 0, NULL, NULL, NULL, 115, NULL, '22', 1, 'A')
ON DUPLICATE KEY UPDATE Op_ID = VALUES(Op_ID), Pro_Codigo = VALUES(Pro_Codigo), Pro_Nome = VALUES(Pro_Nome),
  Pro_Data = VALUES(Pro_Data), pro_DataAlteracao = VALUES(pro_DataAlteracao), Pro_PorteSala = VALUES(Pro_PorteSala),
  Pro_PorteAnest = VALUES(Pro_PorteAnest), Pro_Aux = VALUES(Pro_Aux), Pro_VrMedico = VALUES(Pro_VrMedico),
  Pro_VrFilme = VALUES(Pro_VrFilme), pro_Uco = VALUES(pro_Uco), pro_UcoPorc = VALUES(pro_UcoPorc),
  pro_UcoValor = VALUES(pro_UcoValor), Pro_VrTotal = VALUES(Pro_VrTotal),
  pro_ValorSegundoProced = VALUES(pro_ValorSegundoProced), Pro_TabelaTISS = VALUES(Pro_TabelaTISS),
  pro_IDUsuario = VALUES(pro_IDUsuario), pro_OrigemUsuario = VALUES(pro_OrigemUsuario);
