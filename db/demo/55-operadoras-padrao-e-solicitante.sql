-- Demo rows of the line pricing and the requester's choice (keys 55000 to 55999), head office
-- (clinic 1): an operator of the third coding standard ("03") with consultation and exam codes
-- and one procedure; an operator that bills the repeated exam's UCO at 70 % (Op_UCO "X", the
-- surgeon at 80 % of the porte, first assistant 30 %) with exams carrying UCO values (its surgeon's
-- percentage prices a surgeon's line of the demo guide 62001, file 62); a requesting doctor
-- with two specialties (the one with a single specialty is Dr. Ricardo Almeida, 32004). Names
-- are invented; the CNPJs pass the check digits.

INSERT INTO vestrel35_clientes.cad_operadoras
  (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_Fone1, Op_CNPJ, Op_Status, Op_RegANS, Op_Particular,
   Op_CodOP, Op_EMail, Op_versaoTiss, OpTempoRetorno, Op_Cirurgiao, Op_1Auxlilio, Op_2Auxlilio, Op_3Auxlilio,
   Op_4Auxlilio, Op_Instrumentador, Op_Anestesista, Op_UCO, Op_Padrao, Op_DiasRecebimento)
VALUES
  (1, 55001, '2026-01-12', 'Instituto de Assistência do Servidor Municipal', 'Servidor Municipal', '(11) 3100-5500',
   '12345678000195', 'A', '355001', 'N', 'SM-5501', 'guias@servidormunicipal.example', '4.01.00', 30,
   100, 30, 20, 20, 10, 10, 0, NULL, '03', 30),
  (1, 55002, '2026-01-12', 'Vitalis Planos de Saúde Ltda.', 'Vitalis Saúde', '(11) 3200-5502',
   '98765432000198', 'A', '355002', 'N', 'VT-0902', 'faturamento@vitalis.example', '4.01.00', 30,
   80, 30, 20, 20, 10, 10, 0, 'X', '01', 30)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Op_Data = VALUES(Op_Data), Op_Nome = VALUES(Op_Nome),
  Op_Fantasia = VALUES(Op_Fantasia), Op_Fone1 = VALUES(Op_Fone1), Op_CNPJ = VALUES(Op_CNPJ),
  Op_Status = VALUES(Op_Status), Op_RegANS = VALUES(Op_RegANS), Op_Particular = VALUES(Op_Particular),
  Op_CodOP = VALUES(Op_CodOP), Op_EMail = VALUES(Op_EMail), Op_versaoTiss = VALUES(Op_versaoTiss),
  OpTempoRetorno = VALUES(OpTempoRetorno), Op_Cirurgiao = VALUES(Op_Cirurgiao), Op_1Auxlilio = VALUES(Op_1Auxlilio),
  Op_2Auxlilio = VALUES(Op_2Auxlilio), Op_3Auxlilio = VALUES(Op_3Auxlilio), Op_4Auxlilio = VALUES(Op_4Auxlilio),
  Op_Instrumentador = VALUES(Op_Instrumentador), Op_Anestesista = VALUES(Op_Anestesista), Op_UCO = VALUES(Op_UCO),
  Op_Padrao = VALUES(Op_Padrao), Op_DiasRecebimento = VALUES(Op_DiasRecebimento);

-- Their price tables. "03" codes: consultations start "0101", exams "0102", "0201", "0301";
-- "0401" is neither (a procedure).
INSERT INTO vestrel35_clientes.cad_procedimentos
  (Pro_ID, Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, Pro_PorteSala, Pro_PorteAnest, Pro_Aux, Pro_VrMedico,
   Pro_VrFilme, pro_Uco, pro_UcoPorc, pro_UcoValor, Pro_VrTotal, Pro_TabelaTISS, pro_IDUsuario, pro_OrigemUsuario)
VALUES
  (55001, 55001, '01010840', 'Consulta médica em atenção especializada', '2026-01-12', '0', '0', '0', 90, 0, NULL, NULL, NULL, 90, '00', 1, 'F'),
  (55002, 55001, '01010858', 'Consulta de retorno em atenção especializada', '2026-01-12', '0', '0', '0', 60, 0, NULL, NULL, NULL, 60, '00', 1, 'F'),
  (55003, 55001, '01020015', 'Radiografia de tórax (PA e perfil)', '2026-01-12', '0', '0', '0', 35, 9.5, 1, 100, 6.2, 50.7, '00', 1, 'F'),
  (55004, 55001, '02010011', 'Hemograma completo', '2026-01-12', '0', '0', '0', 8.4, 0, NULL, NULL, NULL, 8.4, '00', 1, 'F'),
  (55005, 55001, '03010013', 'Eletrocardiograma', '2026-01-12', '0', '0', '0', 15, 0, 1, 100, 7.5, 22.5, '00', 1, 'F'),
  (55006, 55001, '04010023', 'Curativo grau II com ou sem debridamento', '2026-01-12', '1', '0', '1', 42, 0, NULL, NULL, NULL, 42, '00', 1, 'F'),
  (55011, 55002, '10101012', 'Consulta em consultório (no horário normal ou preestabelecido)', '2026-01-12', '0', '0', '0', 110, 0, NULL, NULL, NULL, 110, '22', 1, 'F'),
  (55012, 55002, '40101010', 'ECG convencional de até 12 derivações', '2026-01-12', '0', '0', '0', 17, 0, 1.5, 100, 10.01, 27.01, '22', 1, 'F'),
  (55013, 55002, '40901122', 'US - Abdome total (abdome superior, rins, bexiga, aorta, veia cava inferior e adrenais)', '2026-01-12', '0', '0', '0', 105, 6.3, 6, 100, 42.6, 153.9, '22', 1, 'F'),
  (55014, 55002, '30715016', 'Artroscopia do joelho para diagnóstico', '2026-01-12', '3', '2', '1', 480, 0, NULL, NULL, NULL, 480, '22', 1, 'F')
ON DUPLICATE KEY UPDATE Op_ID = VALUES(Op_ID), Pro_Codigo = VALUES(Pro_Codigo), Pro_Nome = VALUES(Pro_Nome),
  Pro_Data = VALUES(Pro_Data), Pro_PorteSala = VALUES(Pro_PorteSala), Pro_PorteAnest = VALUES(Pro_PorteAnest),
  Pro_Aux = VALUES(Pro_Aux), Pro_VrMedico = VALUES(Pro_VrMedico), Pro_VrFilme = VALUES(Pro_VrFilme),
  pro_Uco = VALUES(pro_Uco), pro_UcoPorc = VALUES(pro_UcoPorc), pro_UcoValor = VALUES(pro_UcoValor),
  Pro_VrTotal = VALUES(Pro_VrTotal), Pro_TabelaTISS = VALUES(Pro_TabelaTISS), pro_IDUsuario = VALUES(pro_IDUsuario),
  pro_OrigemUsuario = VALUES(pro_OrigemUsuario);

-- A requesting doctor ("S") with two specialties: the requester's dialog leaves the choice to
-- the user.
INSERT INTO vestrel35_clientes.cad_medicos
  (Cli_ID, Med_ID, Med_Data, Med_Nome, Med_Senha, Med_Mail, Med_Status, Med_CPF, Med_CRMNum, Med_CRMUF,
   Med_CRMTabTISS, Med_Conselho, Med_CRM, Med_Adm, Cbo_Codigo, Cbo_Codigo2, Med_IDGrupo)
VALUES
  (1, 55001, '2026-01-20', 'Dra. Cecília Guimarães', '5f9c1e7a2b8d4c6e0a3f9b1d7e5c2a8f4b6d0e19', 'N/P', 'S', NULL,
   '556677', 'SP', '06', 'CRM', 'CRM556677', '', '225125', '225250', NULL)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Med_Data = VALUES(Med_Data), Med_Nome = VALUES(Med_Nome),
  Med_Status = VALUES(Med_Status), Med_CPF = VALUES(Med_CPF), Med_CRMNum = VALUES(Med_CRMNum),
  Med_CRMUF = VALUES(Med_CRMUF), Med_CRMTabTISS = VALUES(Med_CRMTabTISS), Med_Conselho = VALUES(Med_Conselho),
  Med_CRM = VALUES(Med_CRM), Cbo_Codigo = VALUES(Cbo_Codigo), Cbo_Codigo2 = VALUES(Cbo_Codigo2),
  Med_IDGrupo = VALUES(Med_IDGrupo);
