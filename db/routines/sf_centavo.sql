-- An amount in reais brought to the cent by the program's one rule (its decimal value, halves
-- away from zero: 1.005 gives 1.01, 0.125 gives 0.13, -2.675 gives -2.68; NULL gives 0), with the
-- program's result for every DOUBLE: the routines that show, sum or write money round with it,
-- never with ROUND(x, 2), which rounds the binary value half to even. The expression is the very
-- text of SqlDinheiro::aoCentavo(pValor) (read its comment); a test compares the two.
DELIMITER //
CREATE OR REPLACE FUNCTION vestrel35_clientes.sf_centavo(pValor DOUBLE)
  RETURNS DECIMAL(38, 2)
  DETERMINISTIC NO SQL
RETURN ROUND(ROUND(CAST(COALESCE(pValor, 0) AS DECIMAL(65, 30)), 2 + GREATEST(15 - IF(ABS(CAST(COALESCE(pValor, 0) AS DECIMAL(65, 30))) < 0.01, 0, CHAR_LENGTH(FLOOR(ABS(CAST(COALESCE(pValor, 0) AS DECIMAL(65, 30))) * 100))), 0)), 2)//
DELIMITER ;
