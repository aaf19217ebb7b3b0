-- Demo doctors, requesting doctors and groups of care (keys 32000 to 32999).
-- Head office (clinic 1): a second active doctor who logs in (council CRM 654321, password
-- "Marina@2026"), an inactive and a removed doctor, a requesting doctor, a group of care with
-- one member, a removed group, and the operators some doctors attend. Branch (clinic 2): a
-- doctor (CRM 765432, password "Luisa#2026") and a requesting doctor. Requesting doctors and
-- groups never log in: their password column holds the hash of a random text.
-- Names are invented.

INSERT INTO vestrel35_clientes.cad_medicos
  (Cli_ID, Med_ID, Med_Data, Med_Nome, Med_Senha, Med_Fone1, Med_Fone2, Med_Mail, Med_Status,
   Med_RG, Med_CPF, Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_Conselho, Med_CRM, Med_Adm,
   Cbo_Codigo, Cbo_Codigo2, Med_DataAlteracao, Med_DataExclusao, Med_EnviaEmail, Med_IDGrupo,
   Med_MailConfirmado, Med_SituacaoEmailEnviado, Med_MailConfirmadoLog, Med_ExibeCarinhas,
   Med_TipoProntuario)
VALUES
  (1, 32001, '2024-02-10', 'Dra. Marina Lopes', 'bda569219600584cf77b6a3c161013ff14fe9209', '(11)98765-4321', NULL,
   'marina.lopes@saolucas.example', 'A', '234567890', NULL, '654321', 'SP', '06', 'CRM', 'CRM654321', '',
   '225250', NULL, NULL, NULL, 'S', NULL, 'S', 'E', NULL, NULL, NULL),
  (1, 32002, '2024-02-12', 'Dr. Paulo Henrique Souza', '06332187eaeae29bfa19fbfb653b47dea3f66694', '(11)97654-3210', NULL,
   'paulo.souza@saolucas.example', 'I', NULL, NULL, '112233', 'SP', '06', 'CRM', 'CRM112233', '',
   '225120', NULL, '2025-06-02', NULL, 'N', NULL, NULL, 'E', NULL, NULL, NULL),
  (1, 32003, '2024-03-01', 'Dra. Beatriz Campos', 'e078b56d6eb24289cc46ab845784b6c2c490d49e', NULL, NULL,
   'beatriz.campos@saolucas.example', 'E', NULL, NULL, '44556', 'SP', '09', 'CRP', 'CRP44556', '',
   '251510', NULL, '2025-09-15', '2025-09-15', 'N', NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 32004, '2024-04-18', 'Dr. Ricardo Almeida', 'd9dc9adef3370a7479fc19325fd2b63a43db41bc', NULL, NULL,
   'N/P', 'S', NULL, NULL, '778899', 'RJ', '06', 'CRM', 'CRM778899', '',
   '225270', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 32005, '2024-05-06', 'Dr. Felipe Rocha', 'e8aff8679359e7c56c52ece53043c7fb2e4b795e', '(11)96543-2109', NULL,
   'felipe.rocha@saolucas.example', 'A', NULL, NULL, '998877', 'SP', '06', 'CRM', 'CRM998877', '',
   '225270', NULL, NULL, NULL, 'N', 32010, NULL, 'S', NULL, NULL, NULL),
  (1, 32010, '2024-05-06', 'Grupo Ortopedia', '6be2e9ea7bcb4872a7324b0d175de06ab82f1ef7', NULL, NULL,
   'NAO DISPONIVEL', 'G', NULL, NULL, '00000000', 'OO', '00', 'CGC', 'CGPGRUPOTIPO2', '',
   '225270', NULL, NULL, NULL, 'N', NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 32011, '2024-05-20', 'Grupo Pediatria Noturna', '79380257b34ed5aed59a1839bfd455b7d7a40caf', NULL, NULL,
   'NAO DISPONIVEL', 'R', NULL, NULL, '00000000', 'OO', '00', 'CGC', 'CGPGRUPOTIPO2', '',
   '225124', NULL, NULL, '2025-08-01', 'N', NULL, NULL, NULL, NULL, NULL, NULL),
  (2, 32020, '2024-03-10', 'Dra. Luísa Martins', '8588db28ce9fda20138df072b9ce91c92ccac803', '(19)98877-6655', NULL,
   'luisa.martins@saolucas.example', 'A', NULL, NULL, '765432', 'SP', '06', 'CRM', 'CRM765432', '',
   '225125', NULL, NULL, NULL, 'N', NULL, NULL, NULL, NULL, NULL, NULL),
  (2, 32021, '2024-04-02', 'Dr. Sérgio Nunes', '5cb0437266da960226eeef8068e82c43e8a3b110', NULL, NULL,
   'N/P', 'S', NULL, NULL, '321654', 'SP', '06', 'CRM', 'CRM321654', '',
   '225112', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Med_Data = VALUES(Med_Data), Med_Nome = VALUES(Med_Nome),
  Med_Senha = VALUES(Med_Senha), Med_Fone1 = VALUES(Med_Fone1), Med_Fone2 = VALUES(Med_Fone2),
  Med_Mail = VALUES(Med_Mail), Med_Status = VALUES(Med_Status), Med_RG = VALUES(Med_RG), Med_CPF = VALUES(Med_CPF),
  Med_CRMNum = VALUES(Med_CRMNum), Med_CRMUF = VALUES(Med_CRMUF), Med_CRMTabTISS = VALUES(Med_CRMTabTISS),
  Med_Conselho = VALUES(Med_Conselho), Med_CRM = VALUES(Med_CRM), Med_Adm = VALUES(Med_Adm),
  Cbo_Codigo = VALUES(Cbo_Codigo), Cbo_Codigo2 = VALUES(Cbo_Codigo2), Med_DataAlteracao = VALUES(Med_DataAlteracao),
  Med_DataExclusao = VALUES(Med_DataExclusao), Med_EnviaEmail = VALUES(Med_EnviaEmail),
  Med_IDGrupo = VALUES(Med_IDGrupo), Med_MailConfirmado = VALUES(Med_MailConfirmado),
  Med_SituacaoEmailEnviado = VALUES(Med_SituacaoEmailEnviado), Med_MailConfirmadoLog = VALUES(Med_MailConfirmadoLog),
  Med_ExibeCarinhas = VALUES(Med_ExibeCarinhas), Med_TipoProntuario = VALUES(Med_TipoProntuario);

-- Operators the doctors attend (the demo operators of the head office and the branch). A
-- doctor without a row attends every operator of his clinic.
INSERT IGNORE INTO vestrel35_clientes.medico_operadora (Cli_ID, Med_ID, Op_ID)
VALUES
  (1, 1, 30001),
  (1, 1, 30002),
  (1, 32001, 30004),
  (2, 32020, 30007);
