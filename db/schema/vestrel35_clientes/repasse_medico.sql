-- One row per item of a payout lot: a piece of work (a received appointment receivable "P", an
-- SP/SADT line "E", a consultation "C", a fee line "H") or a typed charge "A", credit "B" or
-- tax "I" (Con_Codigo and Pac_Codigo -1). Items reach their clinic through their lot.
CREATE TABLE IF NOT EXISTS repasse_medico (
  Rep_Codigo BIGINT NOT NULL AUTO_INCREMENT,
  Rep_Lote BIGINT NOT NULL,
  Con_Codigo BIGINT NOT NULL,
  Con_Tipo CHAR(1) NOT NULL,
  Con_Data DATE NOT NULL,
  Con_Hora CHAR(5) NOT NULL,
  Med_ID BIGINT NOT NULL,
  MedNome VARCHAR(100) NOT NULL,
  Pac_Codigo BIGINT NOT NULL,
  -- the patient's name; the description of a charge, credit or tax
  Pac_Nome VARCHAR(100) NOT NULL,
  Op_Fantasia VARCHAR(100) NOT NULL,
  Pro_Codigo VARCHAR(10) NULL,
  Pro_Nome VARCHAR(100) NULL,
  -- the kind or participation shown under "Tipo" ("Pediatra na sala de parto" among them)
  Rep_TipoEquipe VARCHAR(30) NULL,
  -- money passed on: negative for charges and taxes
  Pro_VrUnit DOUBLE NOT NULL,
  Pro_Qtde INT NOT NULL,
  Pro_VrTotal DOUBLE NOT NULL,
  Pro_ID BIGINT NULL,
  PRIMARY KEY (Rep_Codigo),
  KEY ix_repasse_medico_lote (Rep_Lote, Con_Data, Con_Hora),
  KEY ix_repasse_medico_origem (Rep_Lote, Con_Codigo),
  KEY ix_repasse_medico_linha (Rep_Lote, Pro_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
