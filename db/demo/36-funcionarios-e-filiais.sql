-- Employees and branches of the demo accounts.
-- Head office (Cli_ID 1): an inactive employee (login 36001) and one who may log in only from
-- 08:00 to 18:00 (login 36002). Branch account (Cli_ID 2): one employee (login 36003).
-- Clear password of the three (see README.md): "Vestrel#2026".
-- Branches (table filial): two of the head office, one of them deactivated, and one of the
-- branch account, each with a small picture as its logo.

INSERT INTO vestrel35_clientes.cad_funcionario
  (Cli_ID, Fun_ID, Fun_Data, Fun_Nome, Fun_Senha, Fun_Fone1, Fun_Fone2, Fun_EMail, Fun_Status,
   Fun_AcessoSite, Fun_LimiteAcesso, Fun_LimitIni, Fun_LimitFim, Fun_DataAltera, Fun_NomeAlterou,
   Fun_Medico, Fun_Operadora, Fun_Tabela, Fun_Faturamento, Fun_Financeiro, Fun_Fornecedor,
   Fun_FinanceiroCadastroPac, FunRAtendimento, FunRFinanceiro, FunRFaturamento, FunRImplantes,
   FunRCaixaDia, FunRArquivo)
VALUES
  (1, 36001, '2024-02-01', 'Carla Mendes', '0b2a68e885a06db9bc9a31bf5431084d1ba3463d', '(11)3333-4448', NULL,
   'carla@saolucas.example', 'R', 'S', 'N', NULL, NULL, '2024-06-10', 'Helena Administradora',
   'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N'),
  (1, 36002, '2024-02-01', 'Diego Santos', '0b2a68e885a06db9bc9a31bf5431084d1ba3463d', '(11)3333-4449', NULL,
   'diego@saolucas.example', 'A', 'S', 'S', '08:00:00', '18:00:00', NULL, 'Helena Administradora',
   'X', 'N', 'N', 'N', 'N', 'X', 'N', 'X', 'N', 'N', 'N', 'N', 'N'),
  (2, 36003, '2024-03-10', 'Eduardo Lima', '0b2a68e885a06db9bc9a31bf5431084d1ba3463d', '(19)3222-1113', NULL,
   'eduardo@saolucas.example', 'A', 'S', 'N', NULL, NULL, NULL, 'Helena Administradora',
   'X', 'X', 'N', 'N', 'N', 'N', 'N', 'X', 'N', 'N', 'N', 'N', 'N')
ON DUPLICATE KEY UPDATE
  Cli_ID = VALUES(Cli_ID), Fun_Data = VALUES(Fun_Data), Fun_Nome = VALUES(Fun_Nome),
  Fun_Senha = VALUES(Fun_Senha), Fun_Fone1 = VALUES(Fun_Fone1), Fun_Fone2 = VALUES(Fun_Fone2),
  Fun_EMail = VALUES(Fun_EMail), Fun_Status = VALUES(Fun_Status), Fun_AcessoSite = VALUES(Fun_AcessoSite),
  Fun_LimiteAcesso = VALUES(Fun_LimiteAcesso), Fun_LimitIni = VALUES(Fun_LimitIni),
  Fun_LimitFim = VALUES(Fun_LimitFim), Fun_DataAltera = VALUES(Fun_DataAltera),
  Fun_NomeAlterou = VALUES(Fun_NomeAlterou), Fun_Medico = VALUES(Fun_Medico),
  Fun_Operadora = VALUES(Fun_Operadora), Fun_Tabela = VALUES(Fun_Tabela),
  Fun_Faturamento = VALUES(Fun_Faturamento), Fun_Financeiro = VALUES(Fun_Financeiro),
  Fun_Fornecedor = VALUES(Fun_Fornecedor), Fun_FinanceiroCadastroPac = VALUES(Fun_FinanceiroCadastroPac),
  FunRAtendimento = VALUES(FunRAtendimento), FunRFinanceiro = VALUES(FunRFinanceiro),
  FunRFaturamento = VALUES(FunRFaturamento), FunRImplantes = VALUES(FunRImplantes),
  FunRCaixaDia = VALUES(FunRCaixaDia), FunRArquivo = VALUES(FunRArquivo);

INSERT INTO vestrel35_clientes.filial
  (Fil_ID, Cli_ID, Cli_Nome, Cli_Fantasia, Cli_CNPJ_CPF, Cli_RegANS, Cli_Email, Cli_CEP, Cli_Endereco,
   Cli_Num, Cli_Comp, Cli_Bairro, Cli_Cidade, Cli_Estado, Cli_Fone1, Cli_Status, Cli_Logomarca,
   Cli_Logomarca_Tipo, Cli_Cabecalho)
VALUES
  (36001, 1, 'Clínica São Lucas Ltda. - Unidade Moema', 'São Lucas Moema', '11222333000343', '2345678',
   'moema@saolucas.example', '04077000', 'Avenida Ibirapuera', '2120', 'Conj. 31', 'Moema', 'São Paulo', 'SP',
   '(11)3333-5555', 'A', X'ffd8ffe000104a46494600010100000100010000ffdb00430006040506050406060506070706080a100a0a09090a140e0f0c1017141818171416161a1d251f1a1b231c1616202c20232627292a29191f2d302d283025282928ffdb0043010707070a080a130a0a13281a161a2828282828282828282828282828282828282828282828282828282828282828282828282828282828282828282828282828ffc00011080010001003012200021101031101ffc4001500010100000000000000000000000000000006ffc40014100100000000000000000000000000000000ffc40014010100000000000000000000000000000006ffc40014110100000000000000000000000000000000ffda000c03010002110311003f009300d831ffd9', 'jpeg',
   'Clínica São Lucas - Unidade Moema - Avenida Ibirapuera, 2120 - São Paulo/SP'),
  (36002, 1, 'Clínica São Lucas Ltda. - Unidade Lapa', 'São Lucas Lapa', '52998224725', '3456789',
   'lapa@saolucas.example', '05074000', 'Rua Doze de Outubro', '300', NULL, 'Lapa', 'São Paulo', 'SP',
   '(11)3333-6666', 'D', X'ffd8ffe000104a46494600010100000100010000ffdb00430006040506050406060506070706080a100a0a09090a140e0f0c1017141818171416161a1d251f1a1b231c1616202c20232627292a29191f2d302d283025282928ffc0000b080010001001011100ffc4001500010100000000000000000000000000000004ffc40014100100000000000000000000000000000000ffda0008010100003f00b407ffd9', 'jpeg',
   'Clínica São Lucas - Unidade Lapa - Rua Doze de Outubro, 300 - São Paulo/SP'),
  (36003, 2, 'Clínica São Lucas Ltda. - Unidade Cambuí', 'São Lucas Cambuí', '11222333000424', '4567890',
   'cambui@saolucas.example', '13025000', 'Rua Coronel Quirino', '800', NULL, 'Cambuí', 'Campinas', 'SP',
   '(19)3222-4444', 'A', X'ffd8ffe000104a46494600010100000100010000ffdb00430006040506050406060506070706080a100a0a09090a140e0f0c1017141818171416161a1d251f1a1b231c1616202c20232627292a29191f2d302d283025282928ffdb0043010707070a080a130a0a13281a161a2828282828282828282828282828282828282828282828282828282828282828282828282828282828282828282828282828ffc00011080010001003012200021101031101ffc4001500010100000000000000000000000000000005ffc40014100100000000000000000000000000000000ffc4001501010100000000000000000000000000000406ffc40014110100000000000000000000000000000000ffda000c03010002110311003f00800088f7ffd9', 'jpeg',
   'São Lucas Campinas - Unidade Cambuí - Rua Coronel Quirino, 800 - Campinas/SP')
ON DUPLICATE KEY UPDATE
  Cli_ID = VALUES(Cli_ID), Cli_Nome = VALUES(Cli_Nome), Cli_Fantasia = VALUES(Cli_Fantasia),
  Cli_CNPJ_CPF = VALUES(Cli_CNPJ_CPF), Cli_RegANS = VALUES(Cli_RegANS), Cli_Email = VALUES(Cli_Email),
  Cli_CEP = VALUES(Cli_CEP), Cli_Endereco = VALUES(Cli_Endereco), Cli_Num = VALUES(Cli_Num),
  Cli_Comp = VALUES(Cli_Comp), Cli_Bairro = VALUES(Cli_Bairro), Cli_Cidade = VALUES(Cli_Cidade),
  Cli_Estado = VALUES(Cli_Estado), Cli_Fone1 = VALUES(Cli_Fone1), Cli_Status = VALUES(Cli_Status),
  Cli_Logomarca = VALUES(Cli_Logomarca), Cli_Logomarca_Tipo = VALUES(Cli_Logomarca_Tipo),
  Cli_Cabecalho = VALUES(Cli_Cabecalho);
