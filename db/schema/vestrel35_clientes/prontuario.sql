-- A patient's medical record, one row per patient and specialty: the whole text, newest block
-- first. The row has no clinic column; it is reached through the patient (cad_paciente).
-- CBOS is the specialty's CBO code (tiss_cbo.Cbo_Codigo, six digits there) held as a number;
-- compare it with the list as the code left-padded with zeros to six characters.
CREATE TABLE IF NOT EXISTS prontuario (
  Pac_Cod BIGINT NOT NULL,
  CBOS INT NOT NULL,
  -- LONGTEXT: a record grows by one block per visit and outgrows TEXT after about 150 of them
  Pront_Texto LONGTEXT NULL,
  DataCopia DATETIME NULL,
  PRIMARY KEY (Pac_Cod, CBOS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
