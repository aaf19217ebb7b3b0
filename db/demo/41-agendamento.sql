-- Demo rows of the booking and the checks before presence (keys 41000 to 41999).
-- Head office (clinic 1): Dr. José Araújo also attends Horizonte Coop (SP/SADT guides only,
-- so a booking with it is an "Exame"); Saúde Vida (OpTempoRetorno 30) requires a filled
-- consultation guide before "Presente" and "Realizado", and today's 11:00 appointment of
-- Maria (Saúde Vida) has an active 4.00 consultation guide; Roberto Faltoso cancelled seven
-- appointments in the last year (the booking warns) and had a done visit 20 days ago (a
-- booking with Saúde Vida is a "Retorno").

INSERT IGNORE INTO vestrel35_clientes.medico_operadora (Cli_ID, Med_ID, Op_ID)
VALUES (1, 1, 30004);

INSERT INTO vestrel35_clientes.configura_guias (Op_ID, CfgOrigem, CfgDataAtualiza, Funcionario, CfgDiretaLote,
  CfgObrigatorioPreenche, CfgNumCartao, CfgNumCatSoNum, CfgValidade)
VALUES (30001, 'C', CURDATE(), '', 'N', 'S', 'S', 'N', 'N')
ON DUPLICATE KEY UPDATE CfgDataAtualiza = VALUES(CfgDataAtualiza), CfgObrigatorioPreenche = VALUES(CfgObrigatorioPreenche),
  CfgNumCartao = VALUES(CfgNumCartao);

INSERT INTO vestrel35_clientes.cad_paciente
  (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Pac_Fone1, Pac_CPF, Pac_Sexo, Pac_Nascimento, Op_CodOP,
   Pac_Matricula, Pac_Validade, pac_estrangeiro)
VALUES
  (1, 41001, '2025-02-03', 'Roberto Faltoso Pereira', 'A', '(11)95555-4411', '41100200347', 'M', '1968-05-19', 30001,
   '0055443322', '2027-06-30', 'N')
ON DUPLICATE KEY UPDATE Pac_Nome = VALUES(Pac_Nome), Pac_Status = VALUES(Pac_Status), Pac_CPF = VALUES(Pac_CPF),
  Pac_Sexo = VALUES(Pac_Sexo), Pac_Nascimento = VALUES(Pac_Nascimento), Op_CodOP = VALUES(Op_CodOP),
  Pac_Matricula = VALUES(Pac_Matricula), Pac_Validade = VALUES(Pac_Validade);

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu)
SELECT 1, 41000 + D.k, CURDATE() - INTERVAL D.dias DAY, '14:00', TIMESTAMP(CURDATE() - INTERVAL D.dias DAY, '14:00'),
       1, D.st, 41001, 'N', 30001, 'N', 'C', '225125', 'N', 'Bruno Recepção'
  FROM (SELECT 1 AS k, 40 AS dias, 'C' AS st UNION ALL SELECT 2, 60, 'C' UNION ALL SELECT 3, 90, 'C'
        UNION ALL SELECT 4, 120, 'C' UNION ALL SELECT 5, 150, 'C' UNION ALL SELECT 6, 200, 'C'
        UNION ALL SELECT 7, 300, 'C' UNION ALL SELECT 8, 20, 'R') D
ON DUPLICATE KEY UPDATE Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Op_ID = VALUES(Op_ID);

INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada,
   GuTipoCobranca, VersaoTISS, PacCodigo, OpNumero, Med_ID, RegANS, NumGuiaPrestador, NumCarteira,
   ValidadeCarteira, NomeSocial, NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante,
   NomeProfExecutante, ConselhoProfExecutante, NumeroConsProfExecutante, UFProfExecutante, CBOProfExecutante,
   DataAtendimento, TipoConsulta, VrTotalProced, VrTotalGerarl)
VALUES
  (41001, 1, CURDATE(), 40850, 'O', 'C', CONCAT(DATE_FORMAT(NOW(), '%d/%m/%Y %H:%i:%s'), ' - Bruno Recepção - Gerou a guia.', '\r\n'),
   'A', 'A', 'N', 'C', 9, 35001, 30001, 1, '412345', '0000041001', '0012345678', '2027-12-31', '',
   'Maria Aparecida dos Santos', 'N', '100234', 'Clínica São Lucas', 'Dr. José Araújo', '06', '123456', '35',
   '225125', CURDATE(), '1', 0, 0)
ON DUPLICATE KEY UPDATE GuData = VALUES(GuData), GuRegOrigem = VALUES(GuRegOrigem), GuiStatus = VALUES(GuiStatus),
  DataAtendimento = VALUES(DataAtendimento);
