-- The arrival order of a doctor's (or group's) day: one entry per appointment that was marked
-- waiting ("E") or present ("P"), with its number in the order of that doctor and day. Written
-- only by sp_CRUD_lista_sequenciachegada; the agenda's listing shows Seq_Numero as "OD".
CREATE TABLE IF NOT EXISTS lista_sequenciachegada (
  Seq_ID BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  -- the doctor or group whose agenda holds the appointment, and the appointment's day
  Med_ID BIGINT NOT NULL,
  Seq_Data DATE NOT NULL,
  Con_Codigo BIGINT NOT NULL,
  -- the arrival number, 1 for the first of the day; a removed entry leaves a gap
  Seq_Numero SMALLINT NOT NULL,
  Seq_DataHora DATETIME NOT NULL,
  PRIMARY KEY (Seq_ID),
  -- one entry per appointment
  UNIQUE KEY ux_lista_sequenciachegada_consulta (Con_Codigo),
  -- two desks never get the same number for one doctor and day
  UNIQUE KEY ux_lista_sequenciachegada_numero (Cli_ID, Med_ID, Seq_Data, Seq_Numero)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
