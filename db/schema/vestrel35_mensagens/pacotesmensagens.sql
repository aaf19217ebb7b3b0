-- Credit packages on sale to every clinic (pacStatus "A" = offered).
CREATE TABLE IF NOT EXISTS pacotesmensagens (
  pacID INT NOT NULL AUTO_INCREMENT,
  pacData DATE NULL,
  pacDescricao VARCHAR(255) NULL,
  -- credits in the package
  pacQtdeMensagens INT NULL,
  -- money: amounts rounded to cents
  pacValor DOUBLE NULL,
  pacStatus CHAR(1) NULL,
  pacValidadeMeses INT NULL,
  PRIMARY KEY (pacID),
  KEY ix_pacotesmensagens_status (pacStatus, pacDescricao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
