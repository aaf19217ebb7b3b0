-- Demo contracted parties and the doctors the guides' requester and professional dialogs offer
-- (keys 49000 to 49999). Head office (clinic 1): three contracted parties, a requesting doctor
-- with one specialty, one with two, one whose council state has no TISS code, and an active
-- doctor who belongs to a group of care (with its group). Branch (clinic 2): one contracted
-- party. Requesting doctors and groups never log in: their password column holds the hash of a
-- random text. Names are invented.

INSERT INTO vestrel35_clientes.cad_contratados
  (idContratado, CLI_ID, nomeContratado, codigoOperadoraCNPJ, cnesContratado)
VALUES
  (49001, 1, 'Centro de Imagem Horizonte', '11222333000181', '2077485'),
  (49002, 1, 'Laboratório Vale Verde', 'LAB4490', '3011221'),
  (49003, 1, 'Hospital Santa Aurora', '44555666000102', '2088932'),
  (49004, 2, 'Clínica de Fisioterapia Campinas', 'FISIO77', '5544332')
ON DUPLICATE KEY UPDATE CLI_ID = VALUES(CLI_ID), nomeContratado = VALUES(nomeContratado),
  codigoOperadoraCNPJ = VALUES(codigoOperadoraCNPJ), cnesContratado = VALUES(cnesContratado);

INSERT INTO vestrel35_clientes.cad_medicos
  (Cli_ID, Med_ID, Med_Data, Med_Nome, Med_Senha, Med_Mail, Med_Status, Med_CPF, Med_CRMNum,
   Med_CRMUF, Med_CRMTabTISS, Med_Conselho, Med_CRM, Med_Adm, Cbo_Codigo, Cbo_Codigo2, Med_IDGrupo)
VALUES
  (1, 49001, '2025-01-15', 'Dr. Tiago Medeiros', 'a3c5e1f0b6d24c8e9f7a1b2c3d4e5f60718293a4', 'N/P', 'S', NULL,
   '301122', 'MG', '06', 'CRM', 'CRM301122', '', '225125', NULL, NULL),
  (1, 49002, '2025-01-20', 'Dra. Helena Prado', 'b4d6f2a1c7e35d9f0a8b2c3d4e5f6071829304b5', 'N/P', 'S', NULL,
   '302233', 'PR', '06', 'CRM', 'CRM302233', '', '225125', '225250', NULL),
  (1, 49003, '2025-02-03', 'Dr. Otávio Reis', 'c5e7a3b2d8f46e0a1b9c3d4e5f60718293a4c5d6', 'N/P', 'S', NULL,
   '303344', 'XX', '06', 'CRM', 'CRM303344', '', '225270', '225270', NULL),
  (1, 49010, '2025-02-10', 'Grupo Cardiologia Integrada', 'd6f8b4c3e9a57f1b2c0d4e5f60718293a4b5d6e7', 'NAO DISPONIVEL', 'G',
   NULL, '00000000', 'OO', '00', 'CGC', 'CGPGRUPOTIPO2', '', '225120', NULL, NULL),
  (1, 49011, '2025-02-10', 'Dra. Renata Fonseca', 'e7a9c5d4f0b68a2c3d1e5f60718293a4b5c6e7f8', 'renata.fonseca@saolucas.example', 'A',
   '987.654.321-00', '304455', 'SP', '06', 'CRM', 'CRM304455', '', '225120', NULL, 49010)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Med_Nome = VALUES(Med_Nome), Med_Status = VALUES(Med_Status),
  Med_CPF = VALUES(Med_CPF), Med_CRMNum = VALUES(Med_CRMNum), Med_CRMUF = VALUES(Med_CRMUF),
  Cbo_Codigo = VALUES(Cbo_Codigo), Cbo_Codigo2 = VALUES(Cbo_Codigo2), Med_IDGrupo = VALUES(Med_IDGrupo);
