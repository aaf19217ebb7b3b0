-- Demo implants, suppliers and contacts (keys 37000 to 37999). Invented companies and people;
-- the CNPJs and CPFs pass the check digits.
-- Head office (clinic 1): implants of three patients covering each colour of contact and
-- solution, and one deleted implant; a supplier of each kind, one more removed; a person and a
-- company in the contacts book, and a removed contact.
-- Branch (clinic 2): one implant, two suppliers and two contacts of its own.

INSERT INTO vestrel35_clientes.implantes
  (IDModelo, pac_codigo, Imp_Numero, Imp_TipoIH, ImpData, Imp_DataProxContato, Imp_Contato, Imp_DataContato,
   Imp_Solucao, Imp_Justificativa, Imp_DataRenovacao, ImpEsqColocaRetira, ImpDirColocaRetira, Med_ID,
   usu_idincluiu, usu_identificacaoincluiu, usu_idalterou, usu_identificacaoalterou, Imp_DataIncluiu,
   Imp_DataAlterou, ImpStatus)
VALUES
  (37001, 35001, 101, 'Implanfem 68 mg', '2025-01-15', '2025-12-15 00:00:00', 'N', NULL, 'L',
   'Aguardando o primeiro contato.', NULL, 'C', 'L', 1, 1, 'F', NULL, NULL, '2025-01-15', NULL, 'A'),
  (37002, 35001, 101, 'Implanfem 68 mg', '2024-01-10', '2024-12-10 00:00:00', 'S', '2024-12-01 10:30:00', 'R',
   'Renovação feita no consultório.', '2025-01-15 09:00:00', 'R', 'L', 1, 1, 'F', 1, 'F', '2024-01-10',
   '2024-12-01', 'A'),
  (37003, 35002, 102, 'Hormonal de gestrinona', '2025-03-20', '2026-03-20 00:00:00', 'W', '2025-11-02 15:00:00', 'N',
   'Paciente não deseja renovar.', NULL, 'L', 'C', 1, 1, 'U', 1, 'F', '2025-03-20', '2025-11-02', 'A'),
  (37004, 35002, 102, 'Hormonal de gestrinona', '2024-03-18', '2025-03-18 00:00:00', 'T', '2025-02-20 11:00:00', 'A',
   'Retorno agendado.', NULL, 'E', 'L', 1, 1, 'F', NULL, NULL, '2024-03-18', NULL, 'A'),
  (37005, 35003, 103, 'Oxandrolona 20 mg', '2025-06-05', '2026-06-05 00:00:00', 'O', '2025-10-10 09:15:00', 'G',
   'Aguardando retorno da paciente.', NULL, 'C', 'C', 1, 1, 'M', NULL, NULL, '2025-06-05', NULL, 'A'),
  (37006, 35003, 103, 'Oxandrolona 20 mg', '2024-06-01', '2025-06-01 00:00:00', 'S', '2025-05-20 14:00:00', 'E',
   'Entrar em contato novamente.', NULL, 'R', 'R', 1, 1, 'F', NULL, NULL, '2024-06-01', NULL, 'A'),
  (37007, 35003, 103, 'Oxandrolona 20 mg', '2023-06-01', '2024-06-01 00:00:00', 'S', '2024-05-25 08:00:00', 'L',
   NULL, NULL, 'C', 'L', 1, 1, 'F', NULL, NULL, '2023-06-01', NULL, 'A'),
  (37008, 35001, 101, 'Lançado por engano', '2025-02-01', '2026-02-01 00:00:00', 'N', NULL, 'L',
   'Excluído: lançado no paciente errado.', NULL, 'L', 'L', 1, 1, 'F', 1, 'F', '2025-02-01', '2025-02-02', 'E'),
  (37501, 35011, 201, 'Implanfem 68 mg', '2025-04-10', '2026-04-10 00:00:00', 'N', NULL, 'L',
   NULL, NULL, 'C', 'L', 2, 2, 'U', NULL, NULL, '2025-04-10', NULL, 'A')
ON DUPLICATE KEY UPDATE pac_codigo = VALUES(pac_codigo), Imp_Numero = VALUES(Imp_Numero),
  Imp_TipoIH = VALUES(Imp_TipoIH), ImpData = VALUES(ImpData), Imp_DataProxContato = VALUES(Imp_DataProxContato),
  Imp_Contato = VALUES(Imp_Contato), Imp_DataContato = VALUES(Imp_DataContato), Imp_Solucao = VALUES(Imp_Solucao),
  Imp_Justificativa = VALUES(Imp_Justificativa), Imp_DataRenovacao = VALUES(Imp_DataRenovacao),
  ImpEsqColocaRetira = VALUES(ImpEsqColocaRetira), ImpDirColocaRetira = VALUES(ImpDirColocaRetira),
  Med_ID = VALUES(Med_ID), usu_idincluiu = VALUES(usu_idincluiu),
  usu_identificacaoincluiu = VALUES(usu_identificacaoincluiu), usu_idalterou = VALUES(usu_idalterou),
  usu_identificacaoalterou = VALUES(usu_identificacaoalterou), Imp_DataIncluiu = VALUES(Imp_DataIncluiu),
  Imp_DataAlterou = VALUES(Imp_DataAlterou), ImpStatus = VALUES(ImpStatus);

INSERT INTO vestrel35_clientes.fornecedor_financeiro
  (For_Codigo, ForPagNome, Cli_ID, For_Status, For_Data, For_Fone1, For_Fone2, For_Mail, For_Endereco, For_Num,
   For_Comp, For_Bairro, For_Cidade, For_Estado, For_CEP, For_CNPJCPF, For_Tipo, For_Observacao)
VALUES
  (37001, 'Clean Serviços de Limpeza Ltda', 1, 'A', '2025-02-01', '(11)3333-1001', NULL, 'contato@clean.example',
   'Rua da Mooca', '120', NULL, 'Mooca', 'São Paulo', 'SP', '03104000', '11.222.333/0001-81', 'S', NULL),
  (37002, 'Manutec Equipamentos Médicos', 1, 'A', '2025-02-03', '(11)3333-1002', '0800 771 2000',
   'suporte@manutec.example', 'Avenida do Estado', '5000', 'Galpão 2', 'Cambuci', 'São Paulo', 'SP', '01516000',
   '11.444.777/0001-61', 'M', NULL),
  (37003, 'Distrimed Materiais Hospitalares', 1, 'A', '2025-02-05', '(11)3333-1003', NULL, 'vendas@distrimed.example',
   'Rua Voluntários da Pátria', '800', NULL, 'Santana', 'São Paulo', 'SP', '02011000', '52998224725', 'D', NULL),
  (37004, 'Implantec Fabricante de Dispositivos', 1, 'A', '2025-02-07', '(19)3333-1004', NULL,
   'comercial@implantec.example', 'Rodovia Anhanguera', 'km 100', NULL, 'Distrito Industrial', 'Campinas', 'SP',
   '13065000', '11144477735', 'F', NULL),
  (37005, 'Antiga Copiadora Central', 1, 'I', '2024-06-10', '(11)3333-1005', NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, '11.222.333/0001-81', 'S', NULL),
  (37501, 'Filial Limpeza e Conservação', 2, 'A', '2025-03-01', '(21)3333-2001', NULL, NULL,
   'Rua do Catete', '50', NULL, 'Catete', 'Rio de Janeiro', 'RJ', '22220000', '11.444.777/0001-61', 'S', NULL),
  (37502, 'Filial Distribuidora Médica', 2, 'A', '2025-03-02', '(21)3333-2002', NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, '52998224725', 'D', NULL)
ON DUPLICATE KEY UPDATE ForPagNome = VALUES(ForPagNome), Cli_ID = VALUES(Cli_ID), For_Status = VALUES(For_Status),
  For_Data = VALUES(For_Data), For_Fone1 = VALUES(For_Fone1), For_Fone2 = VALUES(For_Fone2), For_Mail = VALUES(For_Mail),
  For_Endereco = VALUES(For_Endereco), For_Num = VALUES(For_Num), For_Comp = VALUES(For_Comp),
  For_Bairro = VALUES(For_Bairro), For_Cidade = VALUES(For_Cidade), For_Estado = VALUES(For_Estado),
  For_CEP = VALUES(For_CEP), For_CNPJCPF = VALUES(For_CNPJCPF), For_Tipo = VALUES(For_Tipo),
  For_Observacao = VALUES(For_Observacao);

INSERT INTO vestrel35_clientes.agenda_telefonica
  (Ag_ID, Cli_ID, Ag_Nome, Ag_Apelido, Ag_TipoPessoa, Ag_CPF_CNPJ, Ag_DataNascimento, Ag_Fone_Celular, Ag_Fone1,
   Ag_Fone2, Ag_Email, Ag_Site, Ag_Linkedin, Ag_Endereco, Ag_Num, Ag_Comp, Ag_Bairro, Ag_Cidade, Ag_Estado, Ag_CEP,
   Ag_Status, Ag_DataCadastro, Ag_DataAlteracao, Ag_Observacao, Ag_Tags, Ag_Foto)
VALUES
  (37001, 1, 'Carla Mendes Ribeiro', 'Carla', 'F', '529.982.247-25', '1984-05-20', '(11) 99876-5432', NULL, NULL,
   'carla.ribeiro@exemplo.example', NULL, 'linkedin.com/in/carla-ribeiro', 'Rua Harmonia', '45', NULL,
   'Vila Madalena', 'São Paulo', 'SP', '05435000', 'A', '2025-04-01 09:30:00', NULL,
   'Representante do laboratório parceiro.', 'laboratório', NULL),
  (37002, 1, 'Laboratório Análise Certa Ltda', 'Análise Certa', 'J', '11.222.333/0001-81', NULL, '(11) 98888-1234',
   '(11) 3030-4040', NULL, 'atendimento@analisecerta.example', 'www.analisecerta.example', NULL,
   'Rua Teodoro Sampaio', '900', 'Sala 3', 'Pinheiros', 'São Paulo', 'SP', '05405000', 'A', '2025-04-02 10:00:00',
   NULL, NULL, 'exames', NULL),
  (37003, 1, 'Roberto Antigo Fornecedor', 'Beto', 'F', NULL, NULL, '(11) 97777-0000', NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'R', '2024-01-15 14:00:00', '2025-01-10 08:00:00',
   NULL, NULL, NULL),
  (37501, 2, 'Fernanda Lopes', 'Fê', 'F', NULL, NULL, '(21) 99999-1111', NULL, NULL,
   'fernanda.lopes@exemplo.example', NULL, NULL, NULL, NULL, NULL, NULL, 'Rio de Janeiro', 'RJ', NULL, 'A',
   '2025-05-01 11:00:00', NULL, NULL, NULL, NULL),
  (37502, 2, 'Clínica Parceira Rio Ltda', 'Parceira Rio', 'J', '11.444.777/0001-61', NULL, '(21) 98888-2222', NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'Rio de Janeiro', 'RJ', NULL, 'A', '2025-05-02 11:00:00', NULL,
   NULL, NULL, NULL)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Ag_Nome = VALUES(Ag_Nome), Ag_Apelido = VALUES(Ag_Apelido),
  Ag_TipoPessoa = VALUES(Ag_TipoPessoa), Ag_CPF_CNPJ = VALUES(Ag_CPF_CNPJ),
  Ag_DataNascimento = VALUES(Ag_DataNascimento), Ag_Fone_Celular = VALUES(Ag_Fone_Celular),
  Ag_Fone1 = VALUES(Ag_Fone1), Ag_Fone2 = VALUES(Ag_Fone2), Ag_Email = VALUES(Ag_Email), Ag_Site = VALUES(Ag_Site),
  Ag_Linkedin = VALUES(Ag_Linkedin), Ag_Endereco = VALUES(Ag_Endereco), Ag_Num = VALUES(Ag_Num),
  Ag_Comp = VALUES(Ag_Comp), Ag_Bairro = VALUES(Ag_Bairro), Ag_Cidade = VALUES(Ag_Cidade),
  Ag_Estado = VALUES(Ag_Estado), Ag_CEP = VALUES(Ag_CEP), Ag_Status = VALUES(Ag_Status),
  Ag_DataCadastro = VALUES(Ag_DataCadastro), Ag_DataAlteracao = VALUES(Ag_DataAlteracao),
  Ag_Observacao = VALUES(Ag_Observacao), Ag_Tags = VALUES(Ag_Tags), Ag_Foto = VALUES(Ag_Foto);
