-- Demo patients, their appointments and receivables (keys 35000 to 35999). Invented people;
-- the CPFs pass the check digits.
-- Head office (clinic 1): eight patients, with operator cards, one removed, one foreign
-- without CPF, one who declined the WhatsApp reminders; the head office's reminders are on.
-- Two of them have past appointments paid at the front desk: one in cash, received; one in
-- three credit-card instalments, one of them not received ("N").
-- Branch (clinic 2): three patients, one with a head-office patient's CPF, one with a
-- head-office patient's name, and an unpaid receivable of its own.

INSERT INTO vestrel35_clientes.cad_paciente
  (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Pac_Fone1, Pac_Fone2, Pac_Email, Pac_Endereco,
   Pac_Num, Pac_Comp, Pac_Bairro, Pac_Cidade, Pac_Estado, Pac_CEP, Pac_CPF, Pac_RG, Pac_Pai, Pac_Mae,
   Pac_Sexo, Pac_Nascimento, Op_CodOP, Pac_Matricula, Pac_Plano, Pac_Via, Pac_Validade, Op_CodOP2,
   Pac_Matricula2, Pac_Plano2, Pac_Via2, Pac_Validade2, Pac_SUS, pac_nacionalidade, pac_estadocivil,
   pac_profissao, pac_Observacao, pac_Pendencias, pac_estrangeiro, Pac_DataAlteracao, FunNomeIncluiu,
   FunNomeAlterou, pacNaoEnviaMensagem, pac_voltarWhats, pac_voltarDataSolicita)
VALUES
  (1, 35001, '2024-02-10', 'Maria Aparecida dos Santos', 'A', '(11)98765-4321', '(11)3222-1100', 'maria.santos@exemplo.example',
   'Avenida Paulista', '1500', 'Apto 71', 'Bela Vista', 'São Paulo', 'SP', '01310100', '12345678909', '123456789',
   'José dos Santos', 'Aparecida Lima dos Santos', 'F', '1975-03-12', 30001, '0012345678', 'Ouro', '01', '2027-12-31',
   NULL, NULL, NULL, NULL, NULL, '898001234567890', 'Brasileiro(a)', 'C', 'Professora', NULL, NULL, 'N', NULL,
   'Ana Faturista', NULL, NULL, NULL, NULL),
  (1, 35002, '2024-03-05', 'João Pedro Oliveira', 'A', '(11)97654-3210', NULL, 'joao.oliveira@exemplo.example',
   'Rua Augusta', '200', NULL, 'Consolação', 'São Paulo', 'SP', '01304000', '98765432100', '234567890',
   NULL, 'Rosa Oliveira', 'M', '1982-11-30', 30002, 'BE-778899', 'Executivo', '02', '2026-06-30',
   30001, '0099887766', 'Prata', '01', '2027-01-31', NULL, 'Brasileiro(a)', 'S', 'Engenheiro', NULL, NULL, 'N', NULL,
   'Ana Faturista', NULL, NULL, NULL, NULL),
  (1, 35003, '2024-04-18', 'Ana Beatriz Costa', 'A', '(11)96543-2109', NULL, NULL,
   'Rua Vergueiro', '3100', NULL, 'Vila Mariana', 'São Paulo', 'SP', '04101300', '31415926590', NULL,
   NULL, NULL, 'F', '1990-07-04', 30003, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, 'Brasileiro(a)', 'S', 'Arquiteta', NULL, NULL, 'N', NULL,
   'Bruno Recepção', NULL, NULL, NULL, NULL),
  (1, 35004, '2024-01-22', 'Carlos Eduardo Lima', 'R', '(11)95432-1098', NULL, NULL,
   NULL, NULL, NULL, NULL, 'São Paulo', 'SP', NULL, '27182818205', NULL,
   NULL, NULL, 'M', '1968-01-15', 30001, '0055443322', 'Bronze', '01', '2025-01-31',
   NULL, NULL, NULL, NULL, NULL, NULL, 'Brasileiro(a)', 'V', NULL, NULL, NULL, 'N', '2025-08-01',
   'Ana Faturista', 'Ana Faturista', NULL, NULL, NULL),
  (1, 35005, '2024-06-02', 'John Michael Smith', 'A', '(11)94321-0987', NULL, 'john.smith@exemplo.example',
   'Rua Oscar Freire', '900', NULL, 'Jardim Paulista', 'São Paulo', 'SP', '01426001', NULL, 'X1234567',
   NULL, NULL, 'M', '1979-09-21', 30003, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, 'Americano(a)', 'C', 'Consultor', NULL, NULL, 'S', NULL,
   'Bruno Recepção', NULL, NULL, NULL, NULL),
  (1, 35006, '2024-07-11', 'Fernanda Ribeiro Alves', 'A', '(11)93210-9876', NULL, 'fernanda.alves@exemplo.example',
   'Rua da Consolação', '45', NULL, 'Centro', 'São Paulo', 'SP', '01302000', '16180339805', '345678901',
   NULL, 'Lúcia Ribeiro', 'F', '1988-05-27', 30004, 'HZ-5566', 'Especial', '01', '2026-12-31',
   NULL, NULL, NULL, NULL, NULL, NULL, 'Brasileiro(a)', 'D', 'Advogada', NULL, NULL, 'N', NULL,
   'Bruno Recepção', NULL, 'X', NULL, NULL),
  (1, 35007, '2024-08-20', 'Lucas Gabriel Ferreira', 'A', '(11)92109-8765', NULL, NULL,
   'Alameda Santos', '700', NULL, 'Cerqueira César', 'São Paulo', 'SP', '01418100', '14142135651', '456789012',
   'Roberto Ferreira', 'Cláudia Ferreira', 'M', '2012-02-14', 30001, '0011223344', 'Ouro', '01', '2027-12-31',
   30004, 'HZ-7788', 'Básico', '01', '2026-08-31', NULL, 'Brasileiro(a)', 'S', 'Estudante', NULL, NULL, 'N', NULL,
   'Ana Faturista', NULL, NULL, NULL, NULL),
  (1, 35008, '2025-01-09', 'Beatriz Souza Martins', 'A', '(11)91098-7654', NULL, 'beatriz.martins@exemplo.example',
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, '17320508052', NULL,
   NULL, NULL, 'F', '1995-10-03', NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, 'Brasileiro(a)', NULL, NULL, NULL, NULL, 'N', NULL,
   'Ana Faturista', NULL, NULL, NULL, NULL),
  (2, 35011, '2024-03-20', 'Paulo Henrique Barbosa', 'A', '(19)98877-6655', NULL, NULL,
   'Rua Barão de Jaguara', '800', NULL, 'Centro', 'Campinas', 'SP', '13015002', '12345678909', NULL,
   NULL, NULL, 'M', '1970-12-01', 30006, '0200871001', 'Ouro', '01', '2026-12-31',
   NULL, NULL, NULL, NULL, NULL, NULL, 'Brasileiro(a)', 'C', 'Comerciante', NULL, NULL, 'N', NULL,
   'Helena Administradora', NULL, NULL, NULL, NULL),
  (2, 35012, '2024-04-02', 'Maria Aparecida dos Santos', 'A', '(19)97766-5544', NULL, NULL,
   'Avenida Norte-Sul', '1200', NULL, 'Cambuí', 'Campinas', 'SP', '13025320', '22360679767', NULL,
   NULL, NULL, 'F', '1961-06-18', 30007, 'CPM-4455', NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, 'Brasileiro(a)', 'V', 'Aposentada', NULL, NULL, 'N', NULL,
   'Helena Administradora', NULL, NULL, NULL, NULL),
  (2, 35013, '2024-05-15', 'Rafael Mendes Rocha', 'A', '(19)96655-4433', NULL, NULL,
   NULL, NULL, NULL, NULL, 'Campinas', 'SP', NULL, '30102999589', NULL,
   NULL, NULL, 'M', '1985-08-08', NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, 'Brasileiro(a)', 'S', NULL, NULL, NULL, 'N', NULL,
   'Helena Administradora', NULL, NULL, NULL, NULL)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Pac_Data = VALUES(Pac_Data), Pac_Nome = VALUES(Pac_Nome),
  Pac_Status = VALUES(Pac_Status), Pac_Fone1 = VALUES(Pac_Fone1), Pac_Fone2 = VALUES(Pac_Fone2),
  Pac_Email = VALUES(Pac_Email), Pac_Endereco = VALUES(Pac_Endereco), Pac_Num = VALUES(Pac_Num),
  Pac_Comp = VALUES(Pac_Comp), Pac_Bairro = VALUES(Pac_Bairro), Pac_Cidade = VALUES(Pac_Cidade),
  Pac_Estado = VALUES(Pac_Estado), Pac_CEP = VALUES(Pac_CEP), Pac_CPF = VALUES(Pac_CPF), Pac_RG = VALUES(Pac_RG),
  Pac_Pai = VALUES(Pac_Pai), Pac_Mae = VALUES(Pac_Mae), Pac_Sexo = VALUES(Pac_Sexo),
  Pac_Nascimento = VALUES(Pac_Nascimento), Op_CodOP = VALUES(Op_CodOP), Pac_Matricula = VALUES(Pac_Matricula),
  Pac_Plano = VALUES(Pac_Plano), Pac_Via = VALUES(Pac_Via), Pac_Validade = VALUES(Pac_Validade),
  Op_CodOP2 = VALUES(Op_CodOP2), Pac_Matricula2 = VALUES(Pac_Matricula2), Pac_Plano2 = VALUES(Pac_Plano2),
  Pac_Via2 = VALUES(Pac_Via2), Pac_Validade2 = VALUES(Pac_Validade2), Pac_SUS = VALUES(Pac_SUS),
  pac_nacionalidade = VALUES(pac_nacionalidade), pac_estadocivil = VALUES(pac_estadocivil),
  pac_profissao = VALUES(pac_profissao), pac_Observacao = VALUES(pac_Observacao),
  pac_Pendencias = VALUES(pac_Pendencias), pac_estrangeiro = VALUES(pac_estrangeiro),
  Pac_DataAlteracao = VALUES(Pac_DataAlteracao), FunNomeIncluiu = VALUES(FunNomeIncluiu),
  FunNomeAlterou = VALUES(FunNomeAlterou), pacNaoEnviaMensagem = VALUES(pacNaoEnviaMensagem),
  pac_voltarWhats = VALUES(pac_voltarWhats), pac_voltarDataSolicita = VALUES(pac_voltarDataSolicita);

-- Past appointments, done ("R"): two of Maria's and one of João's at the head office, one of
-- Paulo's at the branch.
INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo,
   Op_ID, Con_PriVez, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu, FunNomeAlterou, ConHoraPresente)
VALUES
  (1, 35001, DATE_SUB(CURDATE(), INTERVAL 40 DAY), '09:00', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 40 DAY), '09:00'),
   1, 'R', 35001, 'N', 30003, 'S', 'C', '225125', 'N', 'Bruno Recepção', 'Bruno Recepção', '08:50'),
  (1, 35002, DATE_SUB(CURDATE(), INTERVAL 18 DAY), '10:00', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 18 DAY), '10:00'),
   1, 'R', 35001, 'R', 30003, 'N', 'C', '225125', 'N', 'Bruno Recepção', 'Bruno Recepção', '09:55'),
  (1, 35003, DATE_SUB(CURDATE(), INTERVAL 35 DAY), '14:00', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 35 DAY), '14:00'),
   1, 'R', 35002, 'N', 30003, 'S', 'E', '225125', 'N', 'Ana Faturista', 'Ana Faturista', '13:45'),
  (2, 35011, DATE_SUB(CURDATE(), INTERVAL 12 DAY), '08:30', TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 12 DAY), '08:30'),
   2, 'R', 35011, 'N', 30006, 'S', 'C', '225125', 'N', 'Helena Administradora', 'Helena Administradora', '08:25')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID),
  Con_PriVez = VALUES(Con_PriVez), Con_Origem = VALUES(Con_Origem), Cbo_Codigo = VALUES(Cbo_Codigo),
  Con_Cirurgia = VALUES(Con_Cirurgia), FunNomeIncluiu = VALUES(FunNomeIncluiu),
  FunNomeAlterou = VALUES(FunNomeAlterou), ConHoraPresente = VALUES(ConHoraPresente);

-- Front-desk receivables ("AGD"): Maria paid each visit in cash at once; João's exam in three
-- credit-card instalments (the first received, the second not, the third to come); Paulo, at
-- the branch, did not pay.
INSERT INTO vestrel35_clientes.recebimentos
  (rec_Codigo, Cli_ID, rec_OrigemInfo, rec_OrigemID, rec_DescreveOrigem, rec_Descricao, rec_parcela,
   rec_parcelaTotal, rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, rec_DataDocumento, rec_DataAReceber,
   rec_Status, rec_TipoRecebimento, rec_ValorRecebido, rec_DataRecebido, rec_Adicional, rec_Observacao,
   rec_ObservacaoOutroMeio, rec_NotaFiscal)
VALUES
  (35001, 1, 'AGD', 35001, 'Agenda', 'Paciente: 35001 Maria Aparecida dos Santos', 1, 1, 0, 250, 250,
   TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 40 DAY), '09:00'), TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 40 DAY), '09:00'),
   'R', 'D', 250, TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 40 DAY), '09:30'), 0, NULL, NULL, 'N'),
  (35002, 1, 'AGD', 35002, 'Agenda', 'Paciente: 35001 Maria Aparecida dos Santos', 1, 1, 0, 180.5, 180.5,
   TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 18 DAY), '10:00'), TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 18 DAY), '10:00'),
   'R', 'D', 180.5, TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 18 DAY), '10:20'), 0, NULL, NULL, 'N'),
  (35003, 1, 'AGD', 35003, 'Agenda', 'Paciente: 35002 João Pedro Oliveira', 1, 3, 35003, 1000, 333.33,
   TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 35 DAY), '14:00'), TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 35 DAY), '14:00'),
   'R', 'E', 333.33, TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 35 DAY), '14:30'), 0, NULL, NULL, 'S'),
  (35004, 1, 'AGD', 35003, 'Agenda', 'Paciente: 35002 João Pedro Oliveira', 2, 3, 35003, 1000, 333.33,
   TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 35 DAY), '14:00'), TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 5 DAY), '00:00'),
   'N', 'E', NULL, NULL, NULL, 'Cartão recusado.', NULL, 'S'),
  (35005, 1, 'AGD', 35003, 'Agenda', 'Paciente: 35002 João Pedro Oliveira', 3, 3, 35003, 1000, 333.34,
   TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 35 DAY), '14:00'), TIMESTAMP(DATE_ADD(CURDATE(), INTERVAL 25 DAY), '00:00'),
   'A', 'E', NULL, NULL, NULL, NULL, NULL, 'S'),
  (35011, 2, 'AGD', 35011, 'Agenda', 'Paciente: 35011 Paulo Henrique Barbosa', 1, 1, 0, 200, 200,
   TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 12 DAY), '08:30'), TIMESTAMP(DATE_SUB(CURDATE(), INTERVAL 12 DAY), '08:30'),
   'N', 'D', NULL, NULL, NULL, NULL, NULL, 'N')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), rec_OrigemInfo = VALUES(rec_OrigemInfo),
  rec_OrigemID = VALUES(rec_OrigemID), rec_DescreveOrigem = VALUES(rec_DescreveOrigem),
  rec_Descricao = VALUES(rec_Descricao), rec_parcela = VALUES(rec_parcela), rec_parcelaTotal = VALUES(rec_parcelaTotal),
  rec_ParcelaID = VALUES(rec_ParcelaID), rec_ValorTotal = VALUES(rec_ValorTotal), rec_ValorParcela = VALUES(rec_ValorParcela),
  rec_DataDocumento = VALUES(rec_DataDocumento), rec_DataAReceber = VALUES(rec_DataAReceber),
  rec_Status = VALUES(rec_Status), rec_TipoRecebimento = VALUES(rec_TipoRecebimento),
  rec_ValorRecebido = VALUES(rec_ValorRecebido), rec_DataRecebido = VALUES(rec_DataRecebido),
  rec_Adicional = VALUES(rec_Adicional), rec_Observacao = VALUES(rec_Observacao),
  rec_ObservacaoOutroMeio = VALUES(rec_ObservacaoOutroMeio), rec_NotaFiscal = VALUES(rec_NotaFiscal);

-- The head office's WhatsApp reminders are on; the branch has not set them.
INSERT INTO vestrel35_mensagens.mensagenscofiguracaoclientes (Cli_ID, MenAtiva, MenPergMotCancelamento)
VALUES (1, 'A', 'A')
ON DUPLICATE KEY UPDATE MenAtiva = VALUES(MenAtiva), MenPergMotCancelamento = VALUES(MenPergMotCancelamento);
