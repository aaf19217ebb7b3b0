-- The billing calendar of an operator: the days on which the clinic delivers its billing.
-- At most one row per clinic and operator; no row means no calendar. At most one of the seven
-- fields carries a value: "X" in one of the day fields, or the chosen days of the month in
-- calDias (31 slots of two characters: slot d holds d with two digits when day d is chosen,
-- "00" when not).
CREATE TABLE IF NOT EXISTS calendario_operadora (
  Cli_ID BIGINT NOT NULL,
  Op_ID BIGINT NOT NULL,
  calTodosDias CHAR(1) NULL,               -- any day
  calTodaSeg CHAR(1) NULL,                 -- every Monday
  calTodaTer CHAR(1) NULL,
  calTodaQua CHAR(1) NULL,
  calTodaQui CHAR(1) NULL,
  calTodaSex CHAR(1) NULL,                 -- every Friday
  calDias VARCHAR(62) NULL,
  PRIMARY KEY (Cli_ID, Op_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
