-- The consultation guide as its editor reads it: one row or none, the clinic's guide pGuID of kind "C", every column of the guide, the
-- operator's Op_Fantasia and Op_Logomarca and the texts of its codes (sf_guiatexto/sf_guiadescricao;
-- an empty or unknown code gives the empty text).
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_guiaconsulta(IN pCliID BIGINT, IN pGuID BIGINT)
READS SQL DATA
BEGIN
  SELECT G.*, O.Op_Fantasia, O.Op_Logomarca,
    IF(G.VersaoTISS BETWEEN 1 AND 9, vestrel35_clientes.sf_guiatexto('VersaoTiss', G.VersaoTISS), '') AS VersaoDescGuia,
    CAST(vestrel35_clientes.sf_guiatexto('OrigemGuia', G.GuRegTipo) AS CHAR(31)) AS TipoDeGuia,
    CAST(vestrel35_clientes.sf_guiatexto('TipoCobranca', G.GuTipoCobranca) AS CHAR(26)) AS TipodeFatura,
    CAST(vestrel35_clientes.sf_guiatexto('Validacao', G.GuValida) AS CHAR(60)) AS GuiaValida,
    vestrel35_clientes.sf_guiatexto('RecemNascido', G.AtendimentoRN) AS RecemNascido,
    vestrel35_clientes.sf_guiadescricao('IndicacaoAcidente', G.IndicacaoAcidente) AS IndicacaoAcidenteD,
    vestrel35_clientes.sf_guiadescricao('CoberturaEspecial', G.CoberturaEspecial) AS CoberturaEspecialD,
    vestrel35_clientes.sf_guiadescricao('RegimeAtendimento', G.RegimeAtendimento) AS RegimeAtendimentoD,
    vestrel35_clientes.sf_guiadescricao('SaudeOcupacional', G.SaudeOcupacional) AS SaudeOcupacionalD,
    vestrel35_clientes.sf_guiadescricao('TipoConsulta', G.TipoConsulta) AS TipoConsultaD,
    vestrel35_clientes.sf_guiadescricao('Conselho', G.ConselhoProfExecutante) AS ConselhoProf,
    vestrel35_clientes.sf_guiadescricao('UF', G.UFProfExecutante) AS UFT,
    CASE WHEN COALESCE(G.CBOProfExecutante, '') = '' THEN ''
         WHEN C_CBODescricao.Cbo_Descricao IS NULL THEN 'CBO não selecionada'
         ELSE CAST(CONCAT(G.CBOProfExecutante, ' - ', C_CBODescricao.Cbo_Descricao) AS CHAR(83)) END AS CBODescricao
  FROM vestrel35_guias.guia_tuss_novopadrao G
  LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = G.OpNumero AND O.Cli_ID = G.Cli_ID
  LEFT JOIN vestrel35_clientes.tiss_cbo C_CBODescricao ON C_CBODescricao.Cbo_Codigo = G.CBOProfExecutante
  WHERE G.Cli_ID = pCliID AND G.GuID = pGuID AND G.GuTipoGuia = 'C';
END//
DELIMITER ;
