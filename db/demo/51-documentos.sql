-- Demo documents (keys 51000 to 51999): the demo doctor's prescription and attendance
-- certificate models, a certificate model of the whole head office, the saved certificate of
-- today's done return visit of Dr. José Araújo in the demo agenda (appointment 40854, John
-- Michael Smith), and two contracts of the head office (the second with bold parts and long
-- enough for three pages).
-- Placeholders begin with "$%"; the attendance model writes the patient's one in lower case.
-- Texts are RTF as the editor stores it.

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
  (51001, 40854, CURDATE(),
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22\\qj Atesto que John Michael Smith esteve sob meus cuidados hoje e necessita de 2 dias de repouso.\\par \\par Dr. José Araújo - CRM123456\\par }',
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
