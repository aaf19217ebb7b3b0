-- Demo rows of the older (3.x) SP/SADT lines (keys 68000 to 68999), on the demo operator 55002
-- (repeated exam's UCO at 70 %, "X"): price table rows (an exam with film and UCO, a procedure without Pro_PorteSala,
-- twenty-one codes sharing the prefix "4030"), its fees of each kind offered (one whose unit of
-- measure is unknown), and today at 18:30 in Dr. José Araújo's agenda an exam appointment of that
-- operator whose 3.x SP/SADT guide has one line: "Alterar" shows it in the booking form's box.
INSERT INTO vestrel35_clientes.cad_procedimentos
  (Pro_ID, Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, Pro_PorteSala, Pro_PorteAnest, Pro_Aux, Pro_VrMedico, Pro_VrFilme,
   pro_Uco, pro_UcoPorc, pro_UcoValor, Pro_VrTotal, Pro_TabelaTISS)
VALUES
  (68001, 55002, '40805018', 'RX - Tórax PA e perfil', '2026-01-02', '0', '0', '0', 25.00, 12.40, 2, 100, 8.80, 46.20, '22'),
  (68002, 55002, '31009174', 'Herniorrafia inguinal unilateral', '2026-01-02', '10', '3', '1', 520.00, 0, 4, 100, 18.50,
   538.50, '22'),
  (68003, 55002, '20104030', 'Sessão de fisioterapia (sem porte)', '2026-01-02', '', '0', '0', 30.00, 0, NULL, NULL, 0,
   30.00, '22'),
  (68101, 55002, '4030001', 'Dosagem da série 01', '2026-01-02', '1', '0', '0', 11.00, 0, NULL, NULL, 0, 11.00, '22'),
  (68102, 55002, '4030002', 'Dosagem da série 02', '2026-01-02', '1', '0', '0', 12.00, 0, NULL, NULL, 0, 12.00, '22'),
  (68103, 55002, '4030003', 'Dosagem da série 03', '2026-01-02', '1', '0', '0', 13.00, 0, NULL, NULL, 0, 13.00, '22'),
  (68104, 55002, '4030004', 'Dosagem da série 04', '2026-01-02', '1', '0', '0', 14.00, 0, NULL, NULL, 0, 14.00, '22'),
  (68105, 55002, '4030005', 'Dosagem da série 05', '2026-01-02', '1', '0', '0', 15.00, 0, NULL, NULL, 0, 15.00, '22'),
  (68106, 55002, '4030006', 'Dosagem da série 06', '2026-01-02', '1', '0', '0', 16.00, 0, NULL, NULL, 0, 16.00, '22'),
  (68107, 55002, '4030007', 'Dosagem da série 07', '2026-01-02', '1', '0', '0', 17.00, 0, NULL, NULL, 0, 17.00, '22'),
  (68108, 55002, '4030008', 'Dosagem da série 08', '2026-01-02', '1', '0', '0', 18.00, 0, NULL, NULL, 0, 18.00, '22'),
  (68109, 55002, '4030009', 'Dosagem da série 09', '2026-01-02', '1', '0', '0', 19.00, 0, NULL, NULL, 0, 19.00, '22'),
  (68110, 55002, '4030010', 'Dosagem da série 10', '2026-01-02', '1', '0', '0', 20.00, 0, NULL, NULL, 0, 20.00, '22'),
  (68111, 55002, '4030011', 'Dosagem da série 11', '2026-01-02', '1', '0', '0', 21.00, 0, NULL, NULL, 0, 21.00, '22'),
  (68112, 55002, '4030012', 'Dosagem da série 12', '2026-01-02', '1', '0', '0', 22.00, 0, NULL, NULL, 0, 22.00, '22'),
  (68113, 55002, '4030013', 'Dosagem da série 13', '2026-01-02', '1', '0', '0', 23.00, 0, NULL, NULL, 0, 23.00, '22'),
  (68114, 55002, '4030014', 'Dosagem da série 14', '2026-01-02', '1', '0', '0', 24.00, 0, NULL, NULL, 0, 24.00, '22'),
  (68115, 55002, '4030015', 'Dosagem da série 15', '2026-01-02', '1', '0', '0', 25.00, 0, NULL, NULL, 0, 25.00, '22'),
  (68116, 55002, '4030016', 'Dosagem da série 16', '2026-01-02', '1', '0', '0', 26.00, 0, NULL, NULL, 0, 26.00, '22'),
  (68117, 55002, '4030017', 'Dosagem da série 17', '2026-01-02', '1', '0', '0', 27.00, 0, NULL, NULL, 0, 27.00, '22'),
  (68118, 55002, '4030018', 'Dosagem da série 18', '2026-01-02', '1', '0', '0', 28.00, 0, NULL, NULL, 0, 28.00, '22'),
  (68119, 55002, '4030019', 'Dosagem da série 19', '2026-01-02', '1', '0', '0', 29.00, 0, NULL, NULL, 0, 29.00, '22'),
  (68120, 55002, '4030020', 'Dosagem da série 20', '2026-01-02', '1', '0', '0', 30.00, 0, NULL, NULL, 0, 30.00, '22'),
  (68121, 55002, '4030021', 'Dosagem da série 21', '2026-01-02', '1', '0', '0', 31.00, 0, NULL, NULL, 0, 31.00, '22')
ON DUPLICATE KEY UPDATE Op_ID = VALUES(Op_ID), Pro_Codigo = VALUES(Pro_Codigo), Pro_Nome = VALUES(Pro_Nome),
  Pro_PorteSala = VALUES(Pro_PorteSala), Pro_VrMedico = VALUES(Pro_VrMedico), Pro_VrFilme = VALUES(Pro_VrFilme),
  pro_UcoValor = VALUES(pro_UcoValor), Pro_VrTotal = VALUES(Pro_VrTotal), Pro_TabelaTISS = VALUES(Pro_TabelaTISS);

INSERT INTO vestrel35_clientes.taxasmatmed_convenio
  (tax_ID, Cli_ID, op_ID, tax_codigo, tax_descricao, tax_dataCadastro, undCodigo, tax_status, tax_tipo, tax_VrUnit,
   Pro_TabelaTISS)
VALUES
  (68001, 1, 55002, '68G01', 'Oxigênio por hora', '2026-01-02', '019', 'A', 'G', 12.50, '18'),
  (68002, 1, 55002, '68T01', 'Taxa de sala de exames', '2026-01-02', '036', 'A', 'T', 45.00, '18'),
  (68003, 1, 55002, '68A01', 'Aluguel de monitor', '2026-01-02', '036', 'A', 'A', 60.00, '00'),
  (68004, 1, 55002, '68T02', 'Taxa com unidade desconhecida', '2026-01-02', '999', 'A', 'T', 10.00, '18')
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), op_ID = VALUES(op_ID), tax_codigo = VALUES(tax_codigo),
  tax_descricao = VALUES(tax_descricao), undCodigo = VALUES(undCodigo), tax_status = VALUES(tax_status),
  tax_tipo = VALUES(tax_tipo), tax_VrUnit = VALUES(tax_VrUnit), Pro_TabelaTISS = VALUES(Pro_TabelaTISS);

INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID,
   Con_PriVez, Con_Observ, Con_Origem, Cbo_Codigo, Con_Cirurgia, FunNomeIncluiu, Con_TotalProced, Con_TotalGeral)
VALUES
  (1, 68001, CURDATE(), '18:30', TIMESTAMP(CURDATE(), '18:30'), 1, 'A', 35001, 'N', 55002, 'N',
   'Exames com guia SP/SADT 3.x.', 'E', '225125', 'N', 'Bruno Recepção', 46.20, 46.20)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Con_Data = VALUES(Con_Data), Con_Hora = VALUES(Con_Hora),
  Con_Data_Horario = VALUES(Con_Data_Horario), Med_ID = VALUES(Med_ID), Con_Status = VALUES(Con_Status),
  Pac_Codigo = VALUES(Pac_Codigo), Con_Tipo = VALUES(Con_Tipo), Op_ID = VALUES(Op_ID), Con_Origem = VALUES(Con_Origem),
  Con_TotalProced = VALUES(Con_TotalProced), Con_TotalGeral = VALUES(Con_TotalGeral);

INSERT INTO vestrel35_clientes.consulta_procedimentos
  (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_VrFilme,
   Pro_VrUCO, Pro_Red, Pro_Porte, Pro_Via, Pro_Tec, Pro_Data, Pro_Seq, Med_ID, Med_Nome, Grau_ID, Con_CodOpCPF)
VALUES
  (68001, 55002, '40805018', 'RX - Tórax PA e perfil', '22', 1, 1, 46.20, 46.20, 12.40, 8.80, 1, 0, 1, 1, CURDATE(), 1,
   1, 'Dr. José Araújo', '12', '12345678909')
ON DUPLICATE KEY UPDATE Con_Codigo = VALUES(Con_Codigo), Pro_Codigo = VALUES(Pro_Codigo), Pro_Nome = VALUES(Pro_Nome),
  Pro_Qtde = VALUES(Pro_Qtde), Pro_Aut = VALUES(Pro_Aut), Pro_ValorUnit = VALUES(Pro_ValorUnit),
  Pro_ValorTotal = VALUES(Pro_ValorTotal);
