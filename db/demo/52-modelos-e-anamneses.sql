-- Demo models (keys 52000 to 52999): the standard example models (Med_ID 0, offered to every
-- clinic) of every kind, anamnesis and exam models of the head office and of its demo doctor
-- (Dr. José Araújo, Med_ID 1) and his exam-request justification, a model of the branch's Dra. Luísa Martins
-- and a contract of the branch (which the head office never lists). The head office's two
-- contracts are those of the documents' demo file.
-- Texts are RTF as the editor stores it; placeholders begin with "$%".

REPLACE INTO vestrel35_clientes.evolucao_modelo (Mod_ID, Mod_Titulo, Mod_Texto, Mod_Tipo, Cli_ID, Med_ID)
VALUES
  (52001, 'Atestado de afastamento',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22\\qj Atesto, para os devidos fins, que $%NOMEPACIENTE, portador(a) do RG $%RGPACIENTE, esteve sob meus cuidados em $%DATAATEND, devendo afastar-se de suas atividades por ___ dias.\\par \\par $%NOMEMEDICO - $%CONSELHOMEDICO\\par }',
   'A', NULL, 0),
  (52002, 'Receita B - uso contínuo',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 {\\b Paciente:} $%NOMEPACIENTE\\par \\par {\\b Uso contínuo}\\par 1. ____________ \\tab 1 comprimido ao dia.\\par \\par $%NOMEMEDICO - $%CONSELHOMEDICO\\par }',
   'R', NULL, 0),
  (52003, 'Receita C - uso oral',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 {\\b Paciente:} $%NOMEPACIENTE (prontuário $%PRONUMPACIENTE)\\par \\par {\\b Uso oral}\\par 1. ____________ \\tab de 8 em 8 horas, por ___ dias.\\par \\par $%NOMEMEDICO - $%CONSELHOMEDICO\\par }',
   'R', NULL, 0),
  (52004, 'Justificativa de exames laboratoriais',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22\\qj Solicito para $%NOMEPACIENTE, nascido(a) em $%DATANASCIMENTOPACIENTE, os exames abaixo para investigação diagnóstica:\\par 1. ____________\\par \\par $%NOMEMEDICO - $%CONSELHOMEDICO\\par }',
   'J', NULL, 0),
  (52005, 'Declaração de comparecimento',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22\\qj Declaro que $%NOMEPACIENTE compareceu a esta clínica em $%DATAATEND às $%HORAATEND ($%CONVENIOATEND).\\par \\par $%NOMEMEDICO\\par }',
   'C', NULL, 0),
  (52006, 'Anamnese padrão',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 {\\b Paciente:} $%NOMEPACIENTE, $%SEXOPACIENTE, nascido(a) em $%DATANASCIMENTOPACIENTE\\par {\\b Queixa principal:} \\par {\\b História da doença atual:} \\par {\\b Antecedentes pessoais:} \\par {\\b Antecedentes familiares:} \\par {\\b Medicações em uso:} \\par }',
   'D', NULL, 0),
  (52007, 'Exame físico padrão',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 {\\b Exame físico de} $%NOMEPACIENTE\\par Estado geral: \\par PA: ___ x ___ mmHg \\tab FC: ___ bpm \\tab FR: ___ irpm\\par Ausculta cardíaca: \\par Ausculta pulmonar: \\par }',
   'E', NULL, 0),
  (52010, 'Anamnese geral (clínica)',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 Paciente $%NOMEPACIENTE (prontuário $%PRONUMPACIENTE), atendido(a) por $%NOMEMEDICO.\\par Queixa: \\par Evolução: \\par }',
   'D', 1, NULL),
  (52011, 'Exame físico (clínica)',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 Exame de $%NOMEPACIENTE em $%DATAATEND por $%NOMEMEDICO.\\par Peso: ___ kg \\tab Altura: ___ m\\par }',
   'E', 1, NULL),
  (52020, 'Anamnese cardiológica',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 {\\b Anamnese cardiológica} - $%NOMEPACIENTE\\par Dor torácica: \\par Dispneia: \\par Palpitações: \\par Responsável: $%NOMEMEDICO ($%CONSELHOMEDICO)\\par }',
   'D', NULL, 1),
  (52021, 'Propedêutica cardiológica',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 {\\b Exames de} $%NOMEPACIENTE\\par Eletrocardiograma: \\par Ecocardiograma: \\par Teste ergométrico: \\par }',
   'E', NULL, 1),
  (52022, 'Justificativa de ecocardiograma',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22\\qj Solicito ecocardiograma transtorácico para $%NOMEPACIENTE ($%CONVENIOATEND) para avaliação da função ventricular.\\par \\par $%NOMEMEDICO - $%CONSELHOMEDICO\\par }',
   'J', NULL, 1),
  (52030, 'Anamnese da filial',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 Anamnese do médico da filial para $%NOMEPACIENTE.\\par }',
   'D', NULL, 32020);

REPLACE INTO vestrel35_clientes.contrato_modelo (Mod_ID, Cli_ID, Mod_Titulo, Mod_Texto, ModData)
VALUES
  (52001, 2, 'Termo de uso de imagem (filial)',
   '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 Eu, $%NOMEPACIENTE, CPF $%CPFPACIENTE, autorizo o uso de imagens do meu tratamento para fins científicos.\\par }',
   '2024-07-01');
