-- Internal messages between the users of a clinic. A person is the pair id + kind letter
-- ("F" employee, "A" administrator, "M" doctor): ids of different kinds may coincide.
CREATE TABLE IF NOT EXISTS chat (
  chat_id BIGINT NOT NULL AUTO_INCREMENT,
  Cli_ID BIGINT NOT NULL,
  Fun_ID BIGINT NOT NULL,
  Chat_FunOrigem CHAR(1) NOT NULL,
  Fun_Nome VARCHAR(100) NOT NULL,
  chat_mensagem VARCHAR(255) NOT NULL,
  paraFun_ID BIGINT NOT NULL,
  paraChat_FunOrigem CHAR(1) NOT NULL,
  paraFun_Nome VARCHAR(100) NOT NULL,
  -- "N" unread, "S" read
  chat_Lida CHAR(1) NOT NULL DEFAULT 'N',
  -- day of sending and day of reading (dates without time of day)
  chat_DataEnvio DATETIME NOT NULL,
  chat_DataLida DATETIME NULL,
  PRIMARY KEY (chat_id),
  -- received list and the new-message check
  KEY ix_chat_recebidas (Cli_ID, paraFun_ID, paraChat_FunOrigem, chat_DataEnvio),
  -- sent list
  KEY ix_chat_enviadas (Cli_ID, Fun_ID, Chat_FunOrigem, chat_DataEnvio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
