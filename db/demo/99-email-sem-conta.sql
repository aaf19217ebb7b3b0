-- Mends the head office's mail of a database that took the first text of
-- 53-email-e-assinatura.sql, which gave it an account on the demo's plain connection: the demo
-- mails from its own address without one (a plain connection never carries a password). The
-- account is taken away only while it is still the one that file gave; an account the users
-- set themselves stays. The values are compared byte for byte: the columns' collation would take
-- another case or trailing blanks for the same value. Numbers no row.
UPDATE vestrel35_administradores.cad_clientes
   SET Cli_MailUsuario = NULL, Cli_MailSenha = NULL
 WHERE Cli_ID = 1
   AND BINARY Cli_MailUsuario <=> BINARY 'documentos@saolucas.example'
   AND BINARY Cli_MailSenha <=> BINARY 'Mail2026';
