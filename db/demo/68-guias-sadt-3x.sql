-- Demo rows of the older (3.x) SP/SADT guides (keys 68000 to 68999), head office (clinic 1).
-- The operator Zênite Saúde 3.x (68001, TISS 3.05.00, no logo: the prints show its name) pays no
-- surgeon percentage, 30 % to the first assistant and the repeated exam's UCO at 70 % ("X"). Its
-- price table: a chest X-ray with film and UCO, a hernia repair with UCO, a physiotherapy session
-- without room size, and twenty-one laboratory dosages sharing the prefix "40302" (a search for it
-- fills the 20-row list). Its fees: a gas, a room fee, a rental, a daily rate and a fee whose unit
-- of measure is not a TUSS unit.
-- Today at 20:30 in Dr. José Araújo's agenda an exam appointment of that operator (68001) whose
-- 3.x SP/SADT guide holds two X-ray units (Dr. José Araújo at full UCO, Dra. Marina Lopes at 70 %),
-- a booking-form line of two dosages, and four other expenses (gas, daily rate, fee, rental);
-- today at 20:45 a done exam appointment (68002) whose guide has a line already paid out to the
-- doctor. The SP/SADT model "Rotina radiológica" of the operator puts three X-ray units and a
-- code the price table lacks.
INSERT INTO vestrel35_clientes.cad_operadoras
  (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_Fone1, Op_CNPJ, Op_Status, Op_RegANS, Op_Particular, Op_CodOP,
   Op_EMail, Op_Logomarca, Op_Logomarca_Tipo, Op_versaoTiss, OpTempoRetorno, Op_Cirurgiao, Op_1Auxlilio, Op_2Auxlilio,
   Op_3Auxlilio, Op_4Auxlilio, Op_Instrumentador, Op_Anestesista, Op_SomenteGuiaSADT, Op_UCO, Op_Padrao,
   Op_DiasRecebimento)
VALUES
  (1, 68001, '2026-01-05', 'Zênite Saúde Assistência Médica Ltda.', 'Zênite Saúde 3.x', '(11) 3400-6800',
   '68123456000182', 'A', '416801', 'N', 'ZS-6801', 'guias@zenitesaude.example', NULL, NULL, '3.05.00', 0,
   0, 30, 20, 20, 10, 10, 0, NULL, 'X', '01', 30)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Op_Data = VALUES(Op_Data), Op_Nome = VALUES(Op_Nome),
  Op_Fantasia = VALUES(Op_Fantasia), Op_Fone1 = VALUES(Op_Fone1), Op_CNPJ = VALUES(Op_CNPJ),
  Op_Status = VALUES(Op_Status), Op_RegANS = VALUES(Op_RegANS), Op_Particular = VALUES(Op_Particular),
  Op_CodOP = VALUES(Op_CodOP), Op_EMail = VALUES(Op_EMail), Op_Logomarca = VALUES(Op_Logomarca),
  Op_Logomarca_Tipo = VALUES(Op_Logomarca_Tipo), Op_versaoTiss = VALUES(Op_versaoTiss),
  OpTempoRetorno = VALUES(OpTempoRetorno), Op_Cirurgiao = VALUES(Op_Cirurgiao), Op_1Auxlilio = VALUES(Op_1Auxlilio),
  Op_2Auxlilio = VALUES(Op_2Auxlilio), Op_3Auxlilio = VALUES(Op_3Auxlilio), Op_4Auxlilio = VALUES(Op_4Auxlilio),
  Op_Instrumentador = VALUES(Op_Instrumentador), Op_Anestesista = VALUES(Op_Anestesista),
  Op_SomenteGuiaSADT = VALUES(Op_SomenteGuiaSADT), Op_UCO = VALUES(Op_UCO), Op_Padrao = VALUES(Op_Padrao),
  Op_DiasRecebimento = VALUES(Op_DiasRecebimento);

-- Dr. José Araújo attends it (his booking form offers it).
INSERT IGNORE INTO vestrel35_clientes.medico_operadora (Cli_ID, Med_ID, Op_ID)
VALUES (1, 1, 68001);

INSERT INTO vestrel35_clientes.cad_procedimentos
  (Pro_ID, Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, Pro_PorteSala, Pro_PorteAnest, Pro_Aux, Pro_VrMedico, Pro_VrFilme,
   pro_Uco, pro_UcoPorc, pro_UcoValor, Pro_VrTotal, Pro_TabelaTISS)
VALUES
  (68001, 68001, '40805018', 'RX - Tórax PA e perfil', '2026-01-05', '1', '0', '0', 25.00, 12.40, 2, 100, 8.80,
   46.20, '22'),
  (68002, 68001, '31009174', 'Herniorrafia inguinal unilateral', '2026-01-05', '10', '3', '1', 520.00, 0, 4, 100,
   18.50, 538.50, '22'),
  (68003, 68001, '20104030', 'Sessão de fisioterapia (sem porte)', '2026-01-05', '', '0', '0', 30.00, 0, NULL, NULL,
   0, 30.00, '22'),
  (68101, 68001, '40302501', 'Dosagem laboratorial 01', '2026-01-05', '0', '0', '0', 11.00, 0, NULL, NULL, 0, 11.00, '22'),
  (68102, 68001, '40302502', 'Dosagem laboratorial 02', '2026-01-05', '0', '0', '0', 12.00, 0, NULL, NULL, 0, 12.00, '22'),
  (68103, 68001, '40302503', 'Dosagem laboratorial 03', '2026-01-05', '0', '0', '0', 13.00, 0, NULL, NULL, 0, 13.00, '22'),
  (68104, 68001, '40302504', 'Dosagem laboratorial 04', '2026-01-05', '0', '0', '0', 14.00, 0, NULL, NULL, 0, 14.00, '22'),
  (68105, 68001, '40302505', 'Dosagem laboratorial 05', '2026-01-05', '0', '0', '0', 15.00, 0, NULL, NULL, 0, 15.00, '22'),
  (68106, 68001, '40302506', 'Dosagem laboratorial 06', '2026-01-05', '0', '0', '0', 16.00, 0, NULL, NULL, 0, 16.00, '22'),
  (68107, 68001, '40302507', 'Dosagem laboratorial 07', '2026-01-05', '0', '0', '0', 17.00, 0, NULL, NULL, 0, 17.00, '22'),
  (68108, 68001, '40302508', 'Dosagem laboratorial 08', '2026-01-05', '0', '0', '0', 18.00, 0, NULL, NULL, 0, 18.00, '22'),
  (68109, 68001, '40302509', 'Dosagem laboratorial 09', '2026-01-05', '0', '0', '0', 19.00, 0, NULL, NULL, 0, 19.00, '22'),
  (68110, 68001, '40302510', 'Dosagem laboratorial 10', '2026-01-05', '0', '0', '0', 20.00, 0, NULL, NULL, 0, 20.00, '22'),
  (68111, 68001, '40302511', 'Dosagem laboratorial 11', '2026-01-05', '0', '0', '0', 21.00, 0, NULL, NULL, 0, 21.00, '22'),
  (68112, 68001, '40302512', 'Dosagem laboratorial 12', '2026-01-05', '0', '0', '0', 22.00, 0, NULL, NULL, 0, 22.00, '22'),
  (68113, 68001, '40302513', 'Dosagem laboratorial 13', '2026-01-05', '0', '0', '0', 23.00, 0, NULL, NULL, 0, 23.00, '22'),
  (68114, 68001, '40302514', 'Dosagem laboratorial 14', '2026-01-05', '0', '0', '0', 24.00, 0, NULL, NULL, 0, 24.00, '22'),
  (68115, 68001, '40302515', 'Dosagem laboratorial 15', '2026-01-05', '0', '0', '0', 25.00, 0, NULL, NULL, 0, 25.00, '22'),
  (68116, 68001, '40302516', 'Dosagem laboratorial 16', '2026-01-05', '0', '0', '0', 26.00, 0, NULL, NULL, 0, 26.00, '22'),
  (68117, 68001, '40302517', 'Dosagem laboratorial 17', '2026-01-05', '0', '0', '0', 27.00, 0, NULL, NULL, 0, 27.00, '22'),
  (68118, 68001, '40302518', 'Dosagem laboratorial 18', '2026-01-05', '0', '0', '0', 28.00, 0, NULL, NULL, 0, 28.00, '22'),
  (68119, 68001, '40302519', 'Dosagem laboratorial 19', '2026-01-05', '0', '0', '0', 29.00, 0, NULL, NULL, 0, 29.00, '22'),
  (68120, 68001, '40302520', 'Dosagem laboratorial 20', '2026-01-05', '0', '0', '0', 30.00, 0, NULL, NULL, 0, 30.00, '22'),
  (68121, 68001, '40302521', 'Dosagem laboratorial 21', '2026-01-05', '0', '0', '0', 31.00, 0, NULL, NULL, 0, 31.00, '22')
ON DUPLICATE KEY UPDATE Op_ID = VALUES(Op_ID), Pro_Codigo = VALUES(Pro_Codigo), Pro_Nome = VALUES(Pro_Nome),
  Pro_Data = VALUES(Pro_Data), Pro_PorteSala = VALUES(Pro_PorteSala), Pro_PorteAnest = VALUES(Pro_PorteAnest),
  Pro_Aux = VALUES(Pro_Aux), Pro_VrMedico = VALUES(Pro_VrMedico), Pro_VrFilme = VALUES(Pro_VrFilme),
  pro_Uco = VALUES(pro_Uco), pro_UcoPorc = VALUES(pro_UcoPorc), pro_UcoValor = VALUES(pro_UcoValor),
  Pro_VrTotal = VALUES(Pro_VrTotal), Pro_TabelaTISS = VALUES(Pro_TabelaTISS);

INSERT INTO vestrel35_clientes.taxasmatmed_convenio
  (tax_ID, Cli_ID, op_ID, tax_codigo, tax_descricao, tax_dataCadastro, undCodigo, tax_status, tax_tipo, tax_VrUnit,
   Pro_TabelaTISS)
VALUES
  (68001, 1, 68001, '68G01', 'Oxigênio por hora', '2026-01-05', '019', 'A', 'G', 12.50, '18'),
  (68002, 1, 68001, '68T01', 'Taxa de sala de exames', '2026-01-05', '036', 'A', 'T', 45.00, '18'),
  (68003, 1, 68001, '68A01', 'Aluguel de monitor', '2026-01-05', '036', 'A', 'A', 60.00, '00'),
  (68004, 1, 68001, '68T02', 'Taxa com unidade desconhecida', '2026-01-05', '999', 'A', 'T', 10.00, '18'),
  (68005, 1, 68001, '68D01', 'Diária de observação', '2026-01-05', '036', 'A', 'D', 80.00, '18')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), op_ID = VALUES(op_ID), tax_codigo = VALUES(tax_codigo),
  tax_descricao = VALUES(tax_descricao), tax_dataCadastro = VALUES(tax_dataCadastro), undCodigo = VALUES(undCodigo),
  tax_status = VALUES(tax_status), tax_tipo = VALUES(tax_tipo), tax_VrUnit = VALUES(tax_VrUnit),
  Pro_TabelaTISS = VALUES(Pro_TabelaTISS);

-- The two guides. 68001: procedures 46.20 + 43.56 + 22.00 = 111.76, gases 25.00, daily rates
-- 80.00, fees and rentals 45.00 + 60.00 = 105.00, in all 321.76. 68002: 46.20.
INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Observ, Con_Origem, Cbo_Codigo, Con_Cirurgia, Pac_Matricula, Pac_Validade, FunNomeIncluiu,
   Con_LiberaLote, Con_NumGuia, Con_AtendRN, Con_ContratSolOpCNPJ, Con_ContratadoSol, Med_IDSolicitante,
   Cbo_CodigoSolicitante, Con_CaraterAtend, Con_DataSolicitacao, Con_IndicacaoClinica, Con_ContratExecOpCNPJ,
   Con_ContratadoExec, Con_TipoAtendimento, Con_IndicaAcidente, Con_TipoSaida, Con_TotalProced, Con_TotalTaxasAlu,
   Con_TotalDiaria, Con_TotalGases, Con_TotalGeral)
VALUES
  (1, 68001, CURDATE(), '20:30', TIMESTAMP(CURDATE(), '20:30'), 1, 'A', 35002, 'N', 68001, 'N',
   'Exames com guia SP/SADT 3.x.', 'E', '225125', 'N', '6800123401', DATE_ADD(CURDATE(), INTERVAL 1 YEAR),
   'Bruno Recepção', 'N', '000000000068001', 'N', '11222333000181', 'Clínica São Lucas Ltda.', 1, '225125', 'E',
   CURDATE(), 'Dor torácica e controle laboratorial.', '11222333000181', 'Clínica São Lucas Ltda.', '05', '9', '5',
   111.76, 105.00, 80.00, 25.00, 321.76),
  (1, 68002, CURDATE(), '20:45', TIMESTAMP(CURDATE(), '20:45'), 1, 'R', 35003, 'N', 68001, 'N',
   'Guia 3.x com linha já repassada.', 'E', '225125', 'N', '6800567802', DATE_ADD(CURDATE(), INTERVAL 1 YEAR),
   'Bruno Recepção', 'N', '000000000068002', 'N', '11222333000181', 'Clínica São Lucas Ltda.', 1, '225125', 'E',
   CURDATE(), 'Controle radiológico.', '11222333000181', 'Clínica São Lucas Ltda.', '05', '9', '5',
   46.20, 0, 0, 0, 46.20)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID), Con_PriVez = VALUES(Con_PriVez),
  Con_Observ = VALUES(Con_Observ), Con_Origem = VALUES(Con_Origem), Cbo_Codigo = VALUES(Cbo_Codigo),
  Con_Cirurgia = VALUES(Con_Cirurgia), Pac_Matricula = VALUES(Pac_Matricula), Pac_Validade = VALUES(Pac_Validade),
  FunNomeIncluiu = VALUES(FunNomeIncluiu), Con_LiberaLote = VALUES(Con_LiberaLote), Con_NumGuia = VALUES(Con_NumGuia),
  Con_AtendRN = VALUES(Con_AtendRN), Con_ContratSolOpCNPJ = VALUES(Con_ContratSolOpCNPJ),
  Con_ContratadoSol = VALUES(Con_ContratadoSol), Med_IDSolicitante = VALUES(Med_IDSolicitante),
  Cbo_CodigoSolicitante = VALUES(Cbo_CodigoSolicitante), Con_CaraterAtend = VALUES(Con_CaraterAtend),
  Con_DataSolicitacao = VALUES(Con_DataSolicitacao), Con_IndicacaoClinica = VALUES(Con_IndicacaoClinica),
  Con_ContratExecOpCNPJ = VALUES(Con_ContratExecOpCNPJ), Con_ContratadoExec = VALUES(Con_ContratadoExec),
  Con_TipoAtendimento = VALUES(Con_TipoAtendimento), Con_IndicaAcidente = VALUES(Con_IndicaAcidente),
  Con_TipoSaida = VALUES(Con_TipoSaida), Con_TotalProced = VALUES(Con_TotalProced),
  Con_TotalTaxasAlu = VALUES(Con_TotalTaxasAlu), Con_TotalDiaria = VALUES(Con_TotalDiaria),
  Con_TotalGases = VALUES(Con_TotalGases), Con_TotalGeral = VALUES(Con_TotalGeral);

-- Lines (unit = base + UCO + film with factor 1, total = unit x quantity x factor), listed by room
-- size then name: the first X-ray unit with its full UCO (8.80), the second at 70 % (6.16), both
-- with film 12.40; the dosage line of quantity 2 as the booking form writes it (Pro_Aut 2).
INSERT INTO vestrel35_clientes.consulta_procedimentos
  (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal,
   Pro_VrFilme, Pro_VrUCO, Pro_Red, Pro_Porte, Pro_Via, Pro_Tec, Pro_Data, Pro_Seq, Med_ID, Med_Nome, Grau_ID,
   Con_CodOpCPF, Med_CRMTabTISS, Med_CRMNum, Med_CRMUF, Cbo_Codigo, Con_repasse, Rep_Lote)
VALUES
  (68001, 68001, '40805018', 'RX - Tórax PA e perfil', '22', 1, 2, 46.20, 46.20, 12.40, 8.80, 1, 1, 1, 1, CURDATE(), 1,
   1, 'Dr. José Araújo', '12', '52998224725', '06', '123456', 'SP', '225125', NULL, NULL),
  (68002, 68001, '40805018', 'RX - Tórax PA e perfil', '22', 1, 2, 43.56, 43.56, 12.40, 6.16, 1, 1, 1, 1, CURDATE(), 2,
   32001, 'Dra. Marina Lopes', '12', 'ZS-32001', '06', '654321', 'SP', '225250', NULL, NULL),
  (68003, 68001, '40302501', 'Dosagem laboratorial 01', '22', 2, 2, 11.00, 22.00, 0, 0, 1, 0, 1, 1, CURDATE(), 3,
   32001, 'Dra. Marina Lopes', '12', 'ZS-32001', '06', '654321', 'SP', '225250', NULL, NULL),
  (68004, 68002, '40805018', 'RX - Tórax PA e perfil', '22', 1, 1, 46.20, 46.20, 12.40, 8.80, 1, 1, 1, 1, CURDATE(), 1,
   1, 'Dr. José Araújo', '12', '52998224725', '06', '123456', 'SP', '225125', 'S', NULL)
ON DUPLICATE KEY UPDATE Con_Codigo = VALUES(Con_Codigo), Pro_Codigo = VALUES(Pro_Codigo), Pro_Nome = VALUES(Pro_Nome),
  Pro_TabelaTISS = VALUES(Pro_TabelaTISS), Pro_Qtde = VALUES(Pro_Qtde), Pro_Aut = VALUES(Pro_Aut),
  Pro_ValorUnit = VALUES(Pro_ValorUnit), Pro_ValorTotal = VALUES(Pro_ValorTotal), Pro_VrFilme = VALUES(Pro_VrFilme),
  Pro_VrUCO = VALUES(Pro_VrUCO), Pro_Red = VALUES(Pro_Red), Pro_Porte = VALUES(Pro_Porte), Pro_Via = VALUES(Pro_Via),
  Pro_Tec = VALUES(Pro_Tec), Pro_Data = VALUES(Pro_Data), Pro_Seq = VALUES(Pro_Seq), Med_ID = VALUES(Med_ID),
  Med_Nome = VALUES(Med_Nome), Grau_ID = VALUES(Grau_ID), Con_CodOpCPF = VALUES(Con_CodOpCPF),
  Med_CRMTabTISS = VALUES(Med_CRMTabTISS), Med_CRMNum = VALUES(Med_CRMNum), Med_CRMUF = VALUES(Med_CRMUF),
  Cbo_Codigo = VALUES(Cbo_Codigo), Con_repasse = VALUES(Con_repasse), Rep_Lote = VALUES(Rep_Lote);

-- Other expenses of guide 68001, numbered by kind then description.
INSERT INTO vestrel35_clientes.consulta_outrasdespesas
  (Out_ID, Cli_ID, Con_Codigo, Out_sequencialItem, Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo,
   Out_descricaoProcedimento, Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario,
   Out_valorTotal)
VALUES
  (68001, 1, 68001, 1, '01', CURDATE(), '18', '68G01', 'Oxigênio por hora', 2, '019', 1, 12.50, 25.00),
  (68002, 1, 68001, 2, '05', CURDATE(), '18', '68D01', 'Diária de observação', 1, '036', 1, 80.00, 80.00),
  (68003, 1, 68001, 3, '07', CURDATE(), '00', '68A01', 'Aluguel de monitor', 1, '036', 1, 60.00, 60.00),
  (68004, 1, 68001, 4, '07', CURDATE(), '18', '68T01', 'Taxa de sala de exames', 1, '036', 1, 45.00, 45.00)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Codigo = VALUES(Con_Codigo),
  Out_sequencialItem = VALUES(Out_sequencialItem), Out_dm_outrasDespesas = VALUES(Out_dm_outrasDespesas),
  Out_dataExecucao = VALUES(Out_dataExecucao), term_Codigo = VALUES(term_Codigo), pro_codigo = VALUES(pro_codigo),
  Out_descricaoProcedimento = VALUES(Out_descricaoProcedimento),
  Out_quantidadeExecutada = VALUES(Out_quantidadeExecutada), Out_unidadeMedida = VALUES(Out_unidadeMedida),
  Out_reducaoAcrescimo = VALUES(Out_reducaoAcrescimo), Out_valorUnitario = VALUES(Out_valorUnitario),
  Out_valorTotal = VALUES(Out_valorTotal);

-- The operator's SP/SADT model: three X-ray units and a code its price table lacks.
INSERT INTO vestrel35_clientes.guia_modelo_spsadt (id_guia, cli_id, op_id, guiamod_titulo, guiamod_data)
VALUES (68001, 1, 68001, 'Rotina radiológica', '2026-01-05')
ON DUPLICATE KEY UPDATE cli_id = VALUES(cli_id), op_id = VALUES(op_id), guiamod_titulo = VALUES(guiamod_titulo),
  guiamod_data = VALUES(guiamod_data);

INSERT INTO vestrel35_clientes.guia_modelo_spsadt_proced (id_tabela, id_guia, pro_id, pro_codigo, pro_qtde, guia_data)
VALUES
  (68001, 68001, 68001, '40805018', 3, '2026-01-05'),
  (68002, 68001, NULL, '40399999', 1, '2026-01-05')
ON DUPLICATE KEY UPDATE id_guia = VALUES(id_guia), pro_id = VALUES(pro_id), pro_codigo = VALUES(pro_codigo),
  pro_qtde = VALUES(pro_qtde), guia_data = VALUES(guia_data);
