-- Demo rows of the SP/SADT lines pages (keys 64000 to 64999): the "X" operator Vitalis Saúde
-- (55002, file 55) pays the surgeon 80 % of the porte, so a line of degree "00 Cirurgião" on its
-- guides (the demo guide 62001, file 62) prices at 80 % after "Recalcular Todos".
UPDATE vestrel35_clientes.cad_operadoras SET Op_Cirurgiao = 80 WHERE Op_ID = 55002 AND Cli_ID = 1;
