-- Generator of the patient-search benchmark: 1,000,000 patients (Pac_Codigo 2,000,001-3,000,000)
-- spread over five clinics (Cli_ID 1-5), one in ten removed ("R"). Names are a first name out of
-- twenty, two surnames out of twenty and the sequence number, so that "Maria" starts one name in
-- twenty (a common prefix, in the middle of the alphabet) and "Zuleica" one in 20,011 (a rare
-- one, at the end of it). The demo rows stay untouched.
DELETE FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo BETWEEN 2000001 AND 3000000;

INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Pac_Fone1,
                                            Pac_Fone2, Pac_Nascimento, Pac_CPF)
SELECT 1 + seq % 5, 2000000 + seq, '2024-01-01',
       CONCAT(IF(seq % 20011 = 0, 'Zuleica',
                 ELT(1 + (seq DIV 5) * 7 % 20, 'Ana', 'Antônio', 'Beatriz', 'Bruno', 'Carlos', 'Cecília', 'Daniel', 'Eduarda',
                     'Felipe', 'Gabriela', 'Helena', 'Igor', 'João', 'José', 'Lucas', 'Maria', 'Otávio', 'Paulo',
                     'Rafaela', 'Sofia')), ' ',
              ELT(1 + (seq DIV 5) * 13 % 20, 'Almeida', 'Barbosa', 'Cardoso', 'Costa', 'Dias', 'Ferreira', 'Gomes', 'Lima',
                  'Martins', 'Melo', 'Nunes', 'Oliveira', 'Pereira', 'Ribeiro', 'Rocha', 'Santos', 'Silva', 'Souza',
                  'Teixeira', 'Vieira'), ' ',
              ELT(1 + (seq DIV 100) % 20, 'Almeida', 'Barbosa', 'Cardoso', 'Costa', 'Dias', 'Ferreira', 'Gomes', 'Lima',
                  'Martins', 'Melo', 'Nunes', 'Oliveira', 'Pereira', 'Ribeiro', 'Rocha', 'Santos', 'Silva', 'Souza',
                  'Teixeira', 'Vieira'), ' ', seq),
       IF(seq % 10 = 0, 'R', 'A'), '(11)3333-0000', NULL, '1950-01-01' + INTERVAL (seq % 25000) DAY,
       LPAD(seq, 11, '0')
  FROM seq_1_to_1000000;

ANALYZE TABLE vestrel35_clientes.cad_paciente;
