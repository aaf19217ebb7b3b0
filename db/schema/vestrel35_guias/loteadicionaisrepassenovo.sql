-- One row per extra of a payout lot (loterepassenovo.IdLote): deductions and additions besides
-- the doctor's lines. TipoAdicional: "00" tax, "01" discount, "02" fee, "03" addition, "04" rent,
-- "05" other. Valor is signed (a deduction is negative); the extra is worth Valor x Qtde.
CREATE TABLE IF NOT EXISTS loteadicionaisrepassenovo (
  IdAdicionais BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  IdLote BIGINT NOT NULL,
  DataInclusao DATETIME NULL,
  TipoAdicional CHAR(2) NOT NULL,
  TipoAdicionalObserv VARCHAR(200) NULL,
  Valor DOUBLE NOT NULL,
  Qtde INT NOT NULL,
  PRIMARY KEY (IdAdicionais),
  -- the extras of a lot
  KEY ix_loteadicionaisrepassenovo_lote (Cli_ID, IdLote)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
