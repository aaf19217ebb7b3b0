-- A code as the guide readings show it: the attendance sets' texts, which start with their code
-- ("9 - Não Acidente", "04 - Consulta"), as they are; any other set's code, " - " and its text
-- ("06 - CRM", "35 - SP"). Empty for an empty or unknown code.
DELIMITER //
CREATE OR REPLACE FUNCTION vestrel35_clientes.sf_guiadescricao(pConjunto VARCHAR(30), pCodigo VARCHAR(10))
RETURNS VARCHAR(200) CHARSET utf8mb4 COLLATE utf8mb4_unicode_ci
DETERMINISTIC NO SQL
BEGIN
  DECLARE vTexto VARCHAR(200) DEFAULT vestrel35_clientes.sf_guiatexto(pConjunto, pCodigo);
  IF vTexto = '' OR pConjunto IN ('IndicacaoAcidente', 'CoberturaEspecial', 'RegimeAtendimento', 'SaudeOcupacional', 'TipoConsulta', 'MotivoEncerramento', 'TipoAtendimento', 'CaraterAtendimento') THEN
    RETURN vTexto;
  END IF;
  RETURN CONCAT(pCodigo, ' - ', vTexto);
END//
DELIMITER ;
