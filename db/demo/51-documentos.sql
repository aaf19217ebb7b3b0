-- Demo documents (keys 51000 to 51999): the demo doctor's prescription and attendance
-- certificate models, a certificate model of the whole head office, today's present
-- appointment of Maria with Dr. José Araújo (a fit-in slot) and its saved certificate, and two
-- contracts of the head office (the second with bold parts and long enough for three pages).
-- Placeholders begin with "$%"; the attendance model writes the patient's one in lower case.
-- Texts are RTF as the editor stores it.

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo,
   Op_ID, Con_PriVez, Con_Origem, Cbo_Codigo, Con_Cirurgia, Con_Encaixe, FunNomeIncluiu, FunNomeAlterou,
   ConHoraPresente)
VALUES
  (1, 51001, CURDATE(), '07:10', TIMESTAMP(CURDATE(), '07:10'), 1, 'P', 35001, 'N', 30001, 'N', 'C', '225125',
   'N', 'X', 'Bruno Recepção', 'Bruno Recepção', '07:05')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID),
  Con_PriVez = VALUES(Con_PriVez), Con_Origem = VALUES(Con_Origem), Cbo_Codigo = VALUES(Cbo_Codigo),
  Con_Cirurgia = VALUES(Con_Cirurgia), Con_Encaixe = VALUES(Con_Encaixe),
  FunNomeIncluiu = VALUES(FunNomeIncluiu), FunNomeAlterou = VALUES(FunNomeAlterou),
  ConHoraPresente = VALUES(ConHoraPresente);

REPLACE INTO vestrel35_clientes.evolucao_modelo (Mod_ID, Mod_Titulo, Mod_Texto, Mod_Tipo, Cli_ID, Med_ID)
VALUES
  (51001, 'Receita de analgésico',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 {\\b Paciente:} $%NOMEPACIENTE (prontuário $%PRONUMPACIENTE)\\par CPF: $%CPFPACIENTE\\par \\par {\\b Uso oral}\\par 1. Dipirona 500 mg \\tab 1 comprimido de 6 em 6 horas, se houver dor ou febre.\\par 2. Ibuprofeno 400 mg \\tab 1 comprimido de 8 em 8 horas, por 3 dias, após as refeições.\\par \\par São Paulo, $%DATAATEND.\\par \\par $%NOMEMEDICO - $%CONSELHOMEDICO\\par }',
   'R', NULL, 1),
  (51002, 'Comparecimento padrão',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22\\qj Atesto, para os devidos fins, que $%nomepaciente, CPF $%CPFPACIENTE, compareceu a esta clínica no dia $%DATAATEND às $%HORAATEND para atendimento em $%ESPECIALIDADEATEND ($%CONVENIOATEND).\\par \\par $%NOMEMEDICO - $%CONSELHOMEDICO\\par }',
   'C', NULL, 1),
  (51003, 'Atestado de repouso (clínica)',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22\\qj Atesto que $%NOMEPACIENTE, nascido(a) em $%DATANASCIMENTOPACIENTE, esteve sob meus cuidados em $%DATAATEND e necessita de ___ dias de repouso.\\par \\par $%NOMEMEDICO - $%CONSELHOMEDICO\\par }',
   'A', 1, NULL);

REPLACE INTO vestrel35_clientes.evolucao (Evol_ID, Con_Codigo, Evol_Data, Evol_Texto, Evol_Tipo)
VALUES
  (51001, 51001, CURDATE(),
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22\\qj Atesto que Maria Aparecida dos Santos esteve sob meus cuidados hoje e necessita de 2 dias de repouso.\\par \\par Dr. José Araújo - CRM123456\\par }',
   'A');

REPLACE INTO vestrel35_clientes.contrato_modelo (Mod_ID, Cli_ID, Mod_Titulo, Mod_Texto, ModData)
VALUES
  (51001, 1, 'Termo de consentimento para exames',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 Eu, $%NOMEPACIENTE, CPF $%CPFPACIENTE, RG $%RGPACIENTE, residente em $%ENDERECOPACIENTE, autorizo a realização dos exames solicitados em $%DATAATEND pelo(a) $%NOMEMEDICO ($%CONSELHOMEDICO).\\par \\par Convênio: $%CONVENIOATEND\\par }',
   '2024-06-01'),
  (51002, 1, 'Contrato de prestação de serviços',
   CONCAT('{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 ',
          '{\\b CONTRATANTE:} $%NOMEPACIENTE, CPF $%CPFPACIENTE, $%NACIONALIDADEPACIENTE, $%ESTADOCIVILPACIENTE, $%PROFISSAOPACIENTE, residente em $%ENDERECOPACIENTE.\\par ',
          '{\\b CONTRATADA:} Clínica São Lucas, por seu médico $%NOMEMEDICO ($%CONSELHOMEDICO).\\par \\par ',
          REPEAT(CONCAT('{\\b Cláusula.} A CONTRATADA prestará ao(à) CONTRATANTE os serviços médicos combinados no atendimento de $%DATAATEND, ',
                        'observando as normas do conselho profissional, e o(a) CONTRATANTE se compromete a seguir as orientações recebidas, ',
                        'comparecer aos retornos marcados e informar qualquer alteração do seu estado de saúde ou dos seus dados de contato.\\par \\par '), 30),
          'Assinatura do(a) CONTRATANTE: ______________________________ ($%NOMEPACIENTE)\\par }'),
   '2024-06-01');
