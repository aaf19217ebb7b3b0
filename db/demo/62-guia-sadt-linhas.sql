-- Demo SP/SADT guide of the lines service (keys 62000 to 62999), head office (clinic 1), made
-- without an appointment for the "X" operator Vitalis Saúde (55002, file 55) over its laboratory
-- prices (file 58): one line of quantity 3 of "Ácido úrico" that "Recalcular Todos" turns into
-- three numbered lines (UCO at 100 %, 70 % and 0 %), one line of "Albumina", and one other
-- expense of each kind (gas 10,00, daily rate 20,00, fee 5,00). The totals are those the guide
-- had before its first recalculation.
INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada,
   GuTipoCobranca, VersaoTISS, CodigoLote, PacCodigo, OpNumero, Med_ID, RegANS, NumGuiaPrestador, NumGuiaOperadora,
   NumCarteira, NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, VrTotalProced, VrTotalGases,
   VrTotalTaxasAlugueis, VrTotalDiarias, VrTotalGerarl)
VALUES
  (62001, 1, CURDATE(), CURDATE(), -1, 'O', 'S', 'Gerou a guia.\r\n', 'A', 'A', 'N', 'C', 9, NULL, 35001, 55002, 1,
   '412345', '0000062001', '', '0012345678', 'Maria Aparecida dos Santos', 'N', '100234', 'Clínica São Lucas Ltda.',
   37.90, 10, 5, 20, 72.90)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), GuTipoGuia = VALUES(GuTipoGuia), OpNumero = VALUES(OpNumero),
  GuiFaturada = VALUES(GuiFaturada), CodigoLote = VALUES(CodigoLote);

INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, DataRealizacao, Tabela, Pro_ID, CodigoProcedimento, Descricao, QtdeSol, Qtde, VrUnit,
   VrTotal, FatRedAcresc, Via, Med_ID)
VALUES
  (62001, 62001, 'P', CURDATE(), '22', 58001, '40302910', 'Ácido úrico - pesquisa e/ou dosagem (Vitalis)', 3, 3, 9.35,
   28.05, 1, '1', 1),
  (62002, 62001, 'P', CURDATE(), '22', 58002, '40302911', 'Albumina - pesquisa e/ou dosagem (Vitalis)', 1, 1, 9.85,
   9.85, 1, '1', 1)
ON DUPLICATE KEY UPDATE GuiID = VALUES(GuiID), Pro_ID = VALUES(Pro_ID), CodigoProcedimento = VALUES(CodigoProcedimento);

INSERT INTO vestrel35_guias.consulta_outrasdespesas
  (Out_ID, Cli_ID, GuID, Con_Codigo, Out_sequencialItem, Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo,
   pro_codigo, Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal,
   Out_descricaoProcedimento)
VALUES
  (62001, 1, 62001, -1, 1, '01', CURDATE(), '18', '60000010', 1, '019', 1, 10, 10, 'Oxigênio'),
  (62002, 1, 62001, -1, 2, '05', CURDATE(), '18', '60000775', 1, '036', 1, 20, 20, 'Diária de observação'),
  (62003, 1, 62001, -1, 3, '07', CURDATE(), '18', '60023112', 1, '036', 1, 5, 5, 'Taxa de sala de observação')
ON DUPLICATE KEY UPDATE GuID = VALUES(GuID), Out_dm_outrasDespesas = VALUES(Out_dm_outrasDespesas),
  Out_valorTotal = VALUES(Out_valorTotal);
