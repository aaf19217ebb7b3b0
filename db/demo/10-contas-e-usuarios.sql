-- Demo accounts: a head office (1) and its branch account (2), their administrator (one row
-- in each account, same name and e-mail), a doctor who works for both, and two employees of
-- the head office: one with every right, one with none.
-- Clear passwords (see README.md): administrator "Admin2026", doctor "Medico2026",
-- employees "Func2026" (all rights) and "Recep2026" (no rights).
-- REPLACE: loading the file again puts every demo row back whole, as the tests' reset needs.

REPLACE INTO vestrel35_administradores.cad_clientes
  (Cli_ID, Cli_Nome, Cli_Fantasia, Cli_CNPJ_CPF, Cli_RegANS, Cli_NomeContato, Cli_FoneContato,
   Cli_Status, Cli_Data, Cli_PartConv, Cli_Logomarca, Cli_Logomarca_Tipo, Cli_EmailAssinatura,
   Cli_InscEst, Cli_InscMun, Cli_Email, Cli_MailUsuario, Cli_MailSenha, Cli_Endereco, Cli_Num,
   Cli_Comp, Cli_Bairro, Cli_Cidade, Cli_Estado, Cli_CEP, Cli_Fone1, Cli_Fone2, Cli_Beta,
   Cli_IDMatriz, Cli_Cabecalho, CliGeraGNova, CliProntuario)
VALUES
  (1, 'Clínica São Lucas Ltda.', 'Clínica São Lucas', '11222333000181', '1234567', 'Márcia Conceição',
   '(11) 3333-4444', 'A', '2024-01-15', NULL, NULL, '', NULL,
   '110042490114', '1234567', 'contato@saolucas.example', NULL, NULL, 'Avenida Paulista', '1000',
   'Sala 12', 'Bela Vista', 'São Paulo', 'SP', '01310100', '(11) 3333-4444', '(11) 98888-7777', NULL,
   0, 'Clínica São Lucas - Avenida Paulista, 1000 - São Paulo/SP', 'N', 0),
  (2, 'Clínica São Lucas Ltda. - Filial Campinas', 'São Lucas Campinas', '11222333000262', '7654321', 'João Antônio',
   '(19) 3222-1111', 'A', '2024-03-01', NULL, NULL, '', NULL,
   NULL, NULL, 'campinas@saolucas.example', NULL, NULL, 'Rua Barão de Jaguara', '500',
   NULL, 'Centro', 'Campinas', 'SP', '13015002', '(19) 3222-1111', NULL, NULL,
   1, 'São Lucas Campinas - Rua Barão de Jaguara, 500 - Campinas/SP', 'N', 0);

-- Administrator: login 1 (head office) or 2 (branch), password "Admin2026".
REPLACE INTO vestrel35_administradores.cad_usuariomestre
  (Cli_ID, Usu_ID, Usu_Nome, Usu_Senha, Usu_Data, Usu_Fone, Usu_Email)
VALUES
  (1, 1, 'Helena Administradora', 'e8509ebce57b831fe321d6ec2b5a1ae00fd87188', '2024-01-15', '(11) 97777-6666', 'helena@saolucas.example'),
  (2, 2, 'Helena Administradora', 'e8509ebce57b831fe321d6ec2b5a1ae00fd87188', '2024-03-01', '(11) 97777-6666', 'helena@saolucas.example');

-- Doctor: login "CRM123456" (council CRM, code 06), password "Medico2026"; active and
-- administrator in both accounts.
REPLACE INTO vestrel35_clientes.cad_medicos
  (Cli_ID, Med_ID, Med_Data, Med_Nome, Med_Senha, Med_Fone1, Med_Fone2, Med_Mail, Med_Status,
   Med_RG, Med_CPF, Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_Conselho, Med_CRM, Med_Adm,
   Cbo_Codigo, Cbo_Codigo2, Med_DataAlteracao, Med_DataExclusao, Med_EnviaEmail, Med_IDGrupo,
   Med_MailConfirmado, Med_SituacaoEmailEnviado, Med_MailConfirmadoLog, Med_ExibeCarinhas,
   Med_TipoProntuario)
VALUES
  (1, 1, '2024-01-20', 'Dr. José Araújo', '248d9cf8ecd6fb1e42924001ce3f1ec5e47e72e4', '(11) 3333-4445', NULL,
   'jose.araujo@saolucas.example', 'A', '123456789', '529.982.247-25', '123456', 'SP', '06', 'CRM',
   'CRM123456', 'X', '225125', NULL, NULL, NULL, 'N', NULL, NULL, NULL, NULL, NULL, NULL),
  (2, 2, '2024-03-05', 'Dr. José Araújo', '248d9cf8ecd6fb1e42924001ce3f1ec5e47e72e4', '(19) 3222-1112', NULL,
   'jose.araujo@saolucas.example', 'A', '123456789', '529.982.247-25', '123456', 'SP', '06', 'CRM',
   'CRM123456', 'X', '225125', NULL, NULL, NULL, 'N', NULL, NULL, NULL, NULL, NULL, NULL);

-- Employees of the head office: login 1 with every right (password "Func2026"),
-- login 2 with none (password "Recep2026").
REPLACE INTO vestrel35_clientes.cad_funcionario
  (Cli_ID, Fun_ID, Fun_Data, Fun_Nome, Fun_Senha, Fun_Fone1, Fun_Fone2, Fun_EMail, Fun_Status,
   Fun_AcessoSite, Fun_LimiteAcesso, Fun_LimitIni, Fun_LimitFim, Fun_DataAltera, Fun_NomeAlterou,
   Fun_Medico, Fun_Operadora, Fun_Tabela, Fun_Faturamento, Fun_Financeiro, Fun_Fornecedor,
   Fun_FinanceiroCadastroPac, FunRAtendimento, FunRFinanceiro, FunRFaturamento, FunRImplantes,
   FunRCaixaDia, FunRArquivo)
VALUES
  (1, 1, '2024-01-20', 'Ana Faturista', '9c4bcd6f5ea02cc9db7227640890c1061bd0ac6b', '(11) 3333-4446', NULL,
   'ana@saolucas.example', 'A', 'N', 'N', NULL, NULL, NULL, 'Helena Administradora',
   'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X'),
  (1, 2, '2024-01-20', 'Bruno Recepção', '0508811f9f39582f9f71eadd1761c0fef44d4f9b', '(11) 3333-4447', NULL,
   'bruno@saolucas.example', 'A', 'N', 'N', NULL, NULL, NULL, 'Helena Administradora',
   'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N');
