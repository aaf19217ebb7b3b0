-- The arrival order of a doctor's (or group's) day (lista_sequenciachegada), kept per clinic,
-- doctor and day of the appointment.
--   pcomando "insert": gives the appointment pcon_codigo (of clinic pcli_id and doctor
--     pmed_id) the next number of its doctor's day; an appointment that already has a number
--     keeps it. Concurrent inserts for one doctor and day are serialised by a named lock, and
--     the unique keys stop two desks from ever sharing a number.
--   pcomando "delete": removes the appointment's entry; the other numbers stay as they are.
-- pmensagem receives what was done, or why nothing was.
DELIMITER //
CREATE OR REPLACE PROCEDURE vestrel35_clientes.sp_CRUD_lista_sequenciachegada(
  IN pcomando VARCHAR(10), IN pcli_id BIGINT, IN pcon_codigo BIGINT, IN pmed_id BIGINT,
  OUT pmensagem VARCHAR(100))
MODIFIES SQL DATA
BEGIN
  DECLARE vData DATE DEFAULT NULL;
  DECLARE vNumero INT DEFAULT NULL;
  DECLARE vTrava VARCHAR(64) DEFAULT NULL;

  IF LOWER(pcomando) = 'insert' THEN
    SELECT Con_Data INTO vData FROM vestrel35_clientes.consulta
     WHERE Cli_ID = pcli_id AND Con_Codigo = pcon_codigo AND Med_ID = pmed_id
     LIMIT 1;
    IF vData IS NULL THEN
      SET pmensagem = 'Consulta não encontrada.';
    ELSE
      SET vTrava = CONCAT('vestrel_seq_', pcli_id, '_', pmed_id, '_', DATE_FORMAT(vData, '%Y%m%d'));
      IF COALESCE(GET_LOCK(vTrava, 20), 0) <> 1 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ordem de chegada ocupada, tente novamente.';
      END IF;
      BEGIN
        -- the same appointment inserted at once from another desk: it has its number already
        DECLARE EXIT HANDLER FOR 1062
        BEGIN
          DO RELEASE_LOCK(vTrava);
          SET pmensagem = 'Consulta já possui ordem de chegada.';
        END;
        DECLARE EXIT HANDLER FOR SQLEXCEPTION
        BEGIN
          DO RELEASE_LOCK(vTrava);
          RESIGNAL;
        END;
        SELECT Seq_Numero INTO vNumero FROM vestrel35_clientes.lista_sequenciachegada
         WHERE Cli_ID = pcli_id AND Con_Codigo = pcon_codigo LIMIT 1;
        IF vNumero IS NOT NULL THEN
          SET pmensagem = 'Consulta já possui ordem de chegada.';
        ELSE
          SELECT COALESCE(MAX(Seq_Numero), 0) + 1 INTO vNumero
            FROM vestrel35_clientes.lista_sequenciachegada
           WHERE Cli_ID = pcli_id AND Med_ID = pmed_id AND Seq_Data = vData
             FOR UPDATE;
          INSERT INTO vestrel35_clientes.lista_sequenciachegada
            (Cli_ID, Med_ID, Seq_Data, Con_Codigo, Seq_Numero, Seq_DataHora)
          VALUES (pcli_id, pmed_id, vData, pcon_codigo, vNumero, NOW());
          SET pmensagem = CONCAT('Ordem de chegada: ', vNumero);
        END IF;
        DO RELEASE_LOCK(vTrava);
      END;
    END IF;
  ELSEIF LOWER(pcomando) = 'delete' THEN
    DELETE FROM vestrel35_clientes.lista_sequenciachegada
     WHERE Cli_ID = pcli_id AND Con_Codigo = pcon_codigo;
    SET pmensagem = IF(ROW_COUNT() > 0, 'Ordem de chegada removida.', 'Consulta sem ordem de chegada.');
  ELSE
    SET pmensagem = 'Comando inválido.';
  END IF;
END//
DELIMITER ;
