-- Creates a doctor's (or group's) free slots ("H", origin pTipo) and answers TOTALHORARIOS, the
-- number of slots created.
--
-- Times: from pHoraIni to pHoraFim in steps of pIntervalo ("HH:MM:SS"; the minutes may have one
-- digit, "00:5:00" is five minutes); the end time itself gets a slot when the steps reach it,
-- and no slot is made at or after midnight.
-- Days: pTodosOuSemana 0, the day pConData alone; 1, the checked weekdays (pSeg .. pDom) of the
-- pQtdeSem weeks (1 to 52) that start on pConData, i.e. the days pConData to
-- pConData + 7 * pQtdeSem - 1.
-- Left out: the holidays owned by pFeriadoClinica (the clinic's, when it is pCliID) and by
-- pFeriadoNacional (the national ones, when it is 0); -1 owns none. The doctor's blocked days,
-- and every time that already has a slot of the doctor that is not cancelled, transferred or an
-- appeal copy.
-- All in one transaction: a failure (the connection lost included) leaves none of the series.
-- Two calls for the same clinic and doctor run one after the other (the doctor's row is locked
-- first), so together they create each time once.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_geraagendamendica(
  IN pCliID BIGINT, IN pMedID BIGINT, IN pConData DATE, IN pHoraIni VARCHAR(8), IN pHoraFim VARCHAR(8),
  IN pIntervalo VARCHAR(8), IN pTipo CHAR(1), IN pFeriadoClinica BIGINT, IN pFeriadoNacional BIGINT,
  IN pTodosOuSemana INT, IN pSeg INT, IN pTer INT, IN pQua INT, IN pQui INT, IN pSex INT, IN pSab INT,
  IN pDom INT, IN pQtdeSem INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vMinutos INT;
  DECLARE vIni TIME;
  DECLARE vFim TIME;
  DECLARE vHora TIME;
  DECLARE vDia DATE;
  DECLARE vUltimo DATE;
  DECLARE vTotal INT DEFAULT 0;
  DECLARE vMedico BIGINT;
  DECLARE vTexto CHAR(5);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;

  SET vMinutos = CAST(SUBSTRING_INDEX(pIntervalo, ':', 1) AS UNSIGNED) * 60
               + CAST(SUBSTRING_INDEX(SUBSTRING_INDEX(pIntervalo, ':', 2), ':', -1) AS UNSIGNED);
  SET vIni = CAST(pHoraIni AS TIME);
  SET vFim = CAST(pHoraFim AS TIME);
  IF vMinutos IS NULL OR vMinutos < 1 OR vMinutos > 60 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Intervalo inválido.';
  END IF;
  IF vIni IS NULL OR vFim IS NULL OR pConData IS NULL OR pTipo NOT IN ('C', 'E') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Parâmetros inválidos.';
  END IF;
  IF pTodosOuSemana = 1 THEN
    IF pQtdeSem IS NULL OR pQtdeSem < 1 OR pQtdeSem > 52 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'O número de semanas deve estar entre 1 e 52.';
    END IF;
    SET vUltimo = pConData + INTERVAL (7 * pQtdeSem - 1) DAY;
  ELSE
    SET vUltimo = pConData;
  END IF;

  START TRANSACTION;
  SELECT Med_ID INTO vMedico FROM vestrel35_clientes.cad_medicos
   WHERE Cli_ID = pCliID AND Med_ID = pMedID FOR UPDATE;
  IF vMedico IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Médico não encontrado.';
  END IF;

  SET vDia = pConData;
  WHILE vDia <= vUltimo DO
    IF (pTodosOuSemana <> 1
        OR (WEEKDAY(vDia) = 0 AND pSeg = 1) OR (WEEKDAY(vDia) = 1 AND pTer = 1)
        OR (WEEKDAY(vDia) = 2 AND pQua = 1) OR (WEEKDAY(vDia) = 3 AND pQui = 1)
        OR (WEEKDAY(vDia) = 4 AND pSex = 1) OR (WEEKDAY(vDia) = 5 AND pSab = 1)
        OR (WEEKDAY(vDia) = 6 AND pDom = 1))
       AND NOT EXISTS (SELECT 1 FROM vestrel35_clientes.feriadosrecessos F
                        WHERE F.FerData = vDia
                          AND ((F.Cli_ID = pFeriadoClinica AND pFeriadoClinica = pCliID)
                               OR (F.Cli_ID = 0 AND pFeriadoNacional = 0)))
       AND NOT EXISTS (SELECT 1 FROM vestrel35_clientes.agenda_bloqueio B
                        WHERE B.Cli_ID = pCliID AND B.Med_ID = pMedID AND B.blo_Status = 'A'
                          AND B.blo_Data = vDia) THEN
      SET vHora = vIni;
      WHILE vHora <= vFim AND vHora < '24:00:00' DO
        SET vTexto = TIME_FORMAT(vHora, '%H:%i');
        IF NOT EXISTS (SELECT 1 FROM vestrel35_clientes.consulta C
                        WHERE C.Cli_ID = pCliID AND C.Med_ID = pMedID AND C.Con_Data = vDia
                          AND C.Con_Hora = vTexto AND C.Con_Status NOT IN ('C', 'T', 'G')) THEN
          INSERT INTO vestrel35_clientes.consulta
            (Cli_ID, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Con_Origem)
          VALUES (pCliID, vDia, vTexto, TIMESTAMP(vDia, vHora), pMedID, 'H', pTipo);
          SET vTotal = vTotal + 1;
        END IF;
        SET vHora = vHora + INTERVAL vMinutos MINUTE;
      END WHILE;
    END IF;
    SET vDia = vDia + INTERVAL 1 DAY;
  END WHILE;
  COMMIT;
  SELECT vTotal AS TOTALHORARIOS;
END//
DELIMITER ;
