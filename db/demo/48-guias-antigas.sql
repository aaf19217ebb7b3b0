-- Older (3.x) guides of the head office (keys 48000-48999): a consultation guide never edited,
-- an SP/SADT guide with lines of two professionals and a requesting doctor, and a fee guide
-- with its lines.
INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Con_Origem, Pac_Codigo,
   Op_ID, Pro_Codigo, Pro_Nome, Pro_Valor, Med_IDSolicitante)
VALUES
  (1, 48001, '2026-03-02', '09:00', '2026-03-02 09:00:00', 32001, 'R', 'C', 35001, 30001, '10101012',
   'Consulta em consultório', 120.00, NULL),
  (1, 48002, '2026-03-02', '10:00', '2026-03-02 10:00:00', 32001, 'R', 'E', 35001, 30001, NULL, NULL, NULL,
   32002)
ON DUPLICATE KEY UPDATE Con_Codigo = Con_Codigo;

INSERT INTO vestrel35_clientes.consulta_procedimentos
  (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal,
   Pro_Red, Pro_Porte, Pro_Seq, Med_ID, Grau_ID, Con_CodOpCPF)
VALUES
  (48001, 48002, '40301630', 'Hemograma completo', '22', 1, 1, 12.50, 12.50, 1, 0, 1, 32001, '12', '11111111111'),
  (48002, 48002, '40301630', 'Hemograma completo', '22', 1, 1, 12.50, 12.50, 1, 0, 2, 32002, '12', '22222222222'),
  (48003, 48002, '40302040', 'Glicose', '22', 1, 1, 8.00, 8.00, 1, 0, 3, 32001, '12', '11111111111')
ON DUPLICATE KEY UPDATE con_ID = con_ID;

INSERT INTO vestrel35_clientes.guia_honorario
  (Hon_Codigo, Cli_ID, Pac_Codigo, Op_ID, Pac_Matricula, Hon_NumGuia, Hon_NumGuiaSol,
   Hon_ContratadoExecutadoCNPJ, Hon_ContratadoExecutado, Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante,
   Hon_DataInicioFat, Hon_DataFinalFat, Med_ID, Grau_ID, Hon_TotalGuia, Hon_DataEmissao, Hon_LiberaLote, Con_Tipo)
VALUES
  (48001, 1, 35001, 30001, '000123456', '0000048001', '0000047001', '11222333000181', 'Hospital Central',
   '11222333000181', 'Clínica Vestrel', '2026-03-03', '2026-03-03', 32001, '00', 300.00, '2026-03-04', 'N', 'N')
ON DUPLICATE KEY UPDATE Hon_Codigo = Hon_Codigo;

INSERT INTO vestrel35_clientes.guia_honorario_procedimentos
  (Hon_ProCodigo, Hon_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_ValorUnit, Pro_ValorTotal,
   Pro_Red, Pro_Porte, Pro_Via, Hon_Seq, Med_ID, Grau_ID, Hon_CodOpCPF)
VALUES
  (48001, 48001, '31009336', 'Colecistectomia com colangiografia', '22', 1, 200.00, 200.00, 1, 3, 1, 1, 32001,
   '00', '11111111111'),
  (48002, 48001, '31009336', 'Colecistectomia com colangiografia', '22', 1, 100.00, 100.00, 1, 3, 1, 2, 32002,
   '01', '22222222222')
ON DUPLICATE KEY UPDATE Hon_ProCodigo = Hon_ProCodigo;

