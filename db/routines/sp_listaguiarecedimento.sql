-- The receipt view of one 4.00 guide of the clinic: the guide's columns, its operator's name and
-- logo, and per category the billed total (the guide's own partial totals) with its denied and
-- received twins summed from the stored lines: procedures from the item lines (Qtde > 0), each
-- expense category from the expense lines of its kind ("07" taxes and rentals, "01" gases, "05"
-- daily rates, "02" medicines, "03" materials, "08" OPME), the general ones from every line.
-- A line without a received value adds to neither twin; every twin is to the cent by the
-- program's rule (sf_centavo). Situacaoguia is the receipt state's text. One row, or none for a
-- guide of another clinic.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_listaguiarecedimento(IN pCliID BIGINT, IN pGuID BIGINT)
READS SQL DATA
BEGIN
  SELECT G.*, O.Op_Fantasia, O.Op_Logomarca,
         vestrel35_clientes.sf_centavo(P.Glosa) AS VrTotalProcedGlosa,
         vestrel35_clientes.sf_centavo(P.Recebido) AS VrTotalProcedRecebido,
         vestrel35_clientes.sf_centavo(D.GlosaTaxas) AS VrTotalTaxasAlugueisGlosa,
         vestrel35_clientes.sf_centavo(D.RecebidoTaxas) AS VrTotalTaxasAlugueisRecebido,
         vestrel35_clientes.sf_centavo(D.GlosaMateriais) AS VrTotalMateriaisGlosa,
         vestrel35_clientes.sf_centavo(D.RecebidoMateriais) AS VrTotalMateriaisRecebidos,
         vestrel35_clientes.sf_centavo(D.GlosaOPME) AS VrTotalOPMEGlosa,
         vestrel35_clientes.sf_centavo(D.RecebidoOPME) AS VrTotalOPMERecebidos,
         vestrel35_clientes.sf_centavo(D.GlosaMedicamento) AS VrTotalMedicamentoGlosado,
         vestrel35_clientes.sf_centavo(D.RecebidoMedicamento) AS VrTotalMedicamentoRecebidos,
         vestrel35_clientes.sf_centavo(D.GlosaDiarias) AS VrTotalDiariasGlosa,
         vestrel35_clientes.sf_centavo(D.RecebidoDiarias) AS VrTotalDiariasRecebido,
         vestrel35_clientes.sf_centavo(D.GlosaGases) AS VrTotalGasesGlosado,
         vestrel35_clientes.sf_centavo(D.RecebidoGases) AS VrTotalGasesRecebidos,
         vestrel35_clientes.sf_centavo(COALESCE(P.Glosa, 0) + COALESCE(D.Glosa, 0)) AS VrTotalGeralGlosado,
         vestrel35_clientes.sf_centavo(COALESCE(P.Recebido, 0) + COALESCE(D.Recebido, 0)) AS VrTotalGeralRecebido,
         CASE G.GuRecSitua WHEN 'R' THEN 'Totalmente Recebida' WHEN 'P' THEN 'Parcialmente Recebida'
                           WHEN 'G' THEN 'Totalmente Glosada' ELSE 'Pendente' END AS Situacaoguia
    FROM vestrel35_guias.guia_tuss_novopadrao G
    LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = G.OpNumero AND O.Cli_ID = G.Cli_ID
    LEFT JOIN (SELECT GuiID,
                      SUM(IF(PValorRec IS NULL, 0, VrTotal - PValorRec)) AS Glosa,
                      SUM(COALESCE(PValorRec, 0)) AS Recebido
                 FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos
                WHERE GuiID = pGuID AND Qtde > 0
                GROUP BY GuiID) P ON P.GuiID = G.GuID
    LEFT JOIN (SELECT GuID,
                      SUM(IF(Rec_ValorFinal IS NULL, 0, Out_valorTotal - Rec_ValorFinal)) AS Glosa,
                      SUM(COALESCE(Rec_ValorFinal, 0)) AS Recebido,
                      SUM(IF(Out_dm_outrasDespesas = '07' AND Rec_ValorFinal IS NOT NULL, Out_valorTotal - Rec_ValorFinal, 0)) AS GlosaTaxas,
                      SUM(IF(Out_dm_outrasDespesas = '07', COALESCE(Rec_ValorFinal, 0), 0)) AS RecebidoTaxas,
                      SUM(IF(Out_dm_outrasDespesas = '01' AND Rec_ValorFinal IS NOT NULL, Out_valorTotal - Rec_ValorFinal, 0)) AS GlosaGases,
                      SUM(IF(Out_dm_outrasDespesas = '01', COALESCE(Rec_ValorFinal, 0), 0)) AS RecebidoGases,
                      SUM(IF(Out_dm_outrasDespesas = '05' AND Rec_ValorFinal IS NOT NULL, Out_valorTotal - Rec_ValorFinal, 0)) AS GlosaDiarias,
                      SUM(IF(Out_dm_outrasDespesas = '05', COALESCE(Rec_ValorFinal, 0), 0)) AS RecebidoDiarias,
                      SUM(IF(Out_dm_outrasDespesas = '02' AND Rec_ValorFinal IS NOT NULL, Out_valorTotal - Rec_ValorFinal, 0)) AS GlosaMedicamento,
                      SUM(IF(Out_dm_outrasDespesas = '02', COALESCE(Rec_ValorFinal, 0), 0)) AS RecebidoMedicamento,
                      SUM(IF(Out_dm_outrasDespesas = '03' AND Rec_ValorFinal IS NOT NULL, Out_valorTotal - Rec_ValorFinal, 0)) AS GlosaMateriais,
                      SUM(IF(Out_dm_outrasDespesas = '03', COALESCE(Rec_ValorFinal, 0), 0)) AS RecebidoMateriais,
                      SUM(IF(Out_dm_outrasDespesas = '08' AND Rec_ValorFinal IS NOT NULL, Out_valorTotal - Rec_ValorFinal, 0)) AS GlosaOPME,
                      SUM(IF(Out_dm_outrasDespesas = '08', COALESCE(Rec_ValorFinal, 0), 0)) AS RecebidoOPME
                 FROM vestrel35_guias.consulta_outrasdespesas
                WHERE GuID = pGuID AND Cli_ID = pCliID
                GROUP BY GuID) D ON D.GuID = G.GuID
   WHERE G.GuID = pGuID AND G.Cli_ID = pCliID;
END//
DELIMITER ;
