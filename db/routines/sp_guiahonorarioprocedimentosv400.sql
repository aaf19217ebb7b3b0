-- The executed lines of the clinic's individual fee guide pGuiID as its lot file lists them: lines with a
-- quantity (Qtde > 0), by their item number (SeqRef read as a number), then by line; none when the
-- guide is another clinic's.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_guiahonorarioprocedimentosv400(IN pCliID BIGINT, IN pGuiID BIGINT)
READS SQL DATA
BEGIN
  SELECT L.GuiProcedID, L.SeqRef, L.DataRealizacao, L.HoraInicial, L.HoraFinal, L.Tabela, L.CodigoProcedimento,
    L.Descricao, L.Qtde, L.Via, L.Tecnica, L.FatRedAcresc, L.VrUnit, L.VrTotal, L.GrauPart, L.CodigoOpCPF,
    L.NomeProfissional, L.ConselhoProfissional, L.NumeroConselho, L.UFProfissional, L.CodigoCBO
  FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos L
  JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = L.GuiID
  WHERE G.Cli_ID = pCliID AND G.GuID = pGuiID AND L.Qtde > 0
  ORDER BY CAST(TRIM(L.SeqRef) AS UNSIGNED), L.GuiProcedID;
END//
DELIMITER ;
