-- One row per agenda slot of a doctor (or group of care): a time on a day, free ("H") or
-- taken by a patient. The same row is the appointment's 3.x consultation or SP/SADT guide and
-- carries the lot, receipt and payout marks that billing and finance put on it.
-- Con_Status: "H" free, "A" booked, "J" confirmed, "E" waiting, "P" present, "R" done,
-- "F" missed, "C" cancelled, "T" transferred, "G" appeal copy of a 3.x guide.
CREATE TABLE IF NOT EXISTS consulta (
  Cli_ID BIGINT NOT NULL,
  Con_Codigo BIGINT NOT NULL AUTO_INCREMENT,
  -- the appointment
  Con_Data DATE NOT NULL,
  -- "HH:MM", 24-hour clock
  Con_Hora CHAR(5) NOT NULL,
  -- Con_Data plus the time of Con_Hora
  Con_Data_Horario DATETIME NOT NULL,
  -- the doctor or group of care (cad_medicos) whose agenda holds the slot
  Med_ID BIGINT NOT NULL,
  Con_Status CHAR(1) NOT NULL,
  -- empty on a free slot
  Pac_Codigo BIGINT NULL,
  -- "N" normal, "R" return visit
  Con_Tipo CHAR(1) NULL,
  Op_ID BIGINT NULL,
  -- "S" first visit of the patient, "N" not
  Con_PriVez CHAR(1) NULL,
  Con_Observ VARCHAR(200) NULL,
  -- "X" fit-in slot created outside the generated agenda
  Con_Encaixe CHAR(1) NULL,
  -- "C" consultation, "E" exam, "I" surgery
  Con_Origem CHAR(1) NOT NULL,
  Cbo_Codigo CHAR(6) NULL,
  -- "S" surgery, "N" not
  Con_Cirurgia CHAR(1) NULL,
  Pac_Matricula VARCHAR(20) NULL,
  Pac_Validade DATE NULL,
  FunNomeIncluiu VARCHAR(100) NULL,
  FunNomeAlterou VARCHAR(100) NULL,
  DataAlteracao DATE NULL,
  ConHoraPresente TIME NULL,
  ConHoraInicioAtendimento TIME NULL,
  ConHoraFimAtendimento TIME NULL,
  -- "X": the patient confirmed or cancelled over the reminders (written outside the program)
  PelaInternet CHAR(1) NULL,
  PelaInternetDataHora DATETIME NULL,
  -- "X" on the head appointment of a group; on a grouped one, the head's Con_Codigo
  con_ref CHAR(1) NULL,
  con_codigoref BIGINT NULL,
  Cst_ID INT NULL,

  -- lot columns: the 3.x billing lot holding the guide (0 or empty: none) and the release
  -- status of the guide ("N" waiting, "L" free to be put in a lot)
  ID_Lote BIGINT NULL,
  ID_LoteGLTISS BIGINT NULL,
  Con_LiberaLote VARCHAR(1) NULL,

  -- 3.x guide columns
  Con_NumGuia VARCHAR(20) NULL,
  Con_NumAtribOp VARCHAR(20) NULL,
  Con_NumGuiaPrincipal VARCHAR(20) NULL,
  Con_Senha VARCHAR(50) NULL,
  Con_Validade_Senha DATETIME NULL,
  Con_Data_Autorizacao DATETIME NULL,
  Pac_SUS VARCHAR(30) NULL,
  Con_AtendRN VARCHAR(1) NULL,
  Con_ContratSolOpCNPJ VARCHAR(20) NULL,
  Con_ContratadoSol VARCHAR(50) NULL,
  Con_Contratado_Cnes VARCHAR(10) NULL,
  Med_IDSolicitante BIGINT NULL,
  Cbo_CodigoSolicitante VARCHAR(6) NULL,
  Con_CaraterAtend VARCHAR(1) NULL,
  Con_DataSolicitacao DATE NULL,
  Con_IndicacaoClinica VARCHAR(255) NULL,
  Con_ContratExecOpCNPJ VARCHAR(20) NULL,
  Con_ContratadoExec VARCHAR(50) NULL,
  Con_Contratado_CnesExecutante VARCHAR(10) NULL,
  Con_TipoAtendimento VARCHAR(2) NULL,
  Con_IndicaAcidente VARCHAR(1) NULL,
  Con_TipoConsulta VARCHAR(1) NULL,
  Con_MotivoEncerramento VARCHAR(2) NULL,
  Con_ObservacaoGuia VARCHAR(255) NULL,
  Con_TipoSaida VARCHAR(1) NULL,
  -- the one procedure of a consultation guide
  Pro_Codigo VARCHAR(10) NULL,
  Pro_Nome VARCHAR(100) NULL,
  Pro_TabelaTISS VARCHAR(2) NULL,
  Pro_Valor DOUBLE NULL,
  -- billed totals (money; an empty value counts as 0)
  Con_TotalProced DOUBLE NULL,
  Con_TotalTaxasAlu DOUBLE NULL,
  Con_TotalMateriais DOUBLE NULL,
  Con_TotalMedicamento DOUBLE NULL,
  Con_TotalOpmed DOUBLE NULL,
  Con_TotalDiaria DOUBLE NULL,
  Con_TotalGases DOUBLE NULL,
  Con_TotalGeral DOUBLE NULL,

  -- receipt columns: the guide's denied and received totals, "F" when its receipt is
  -- finished ("I" one by one, "L" by the lot receipt), the appeal link
  Rec_Cod BIGINT NULL,
  Rec_ValorGlosa DOUBLE NULL,
  Rec_ValorParcial DOUBLE NULL,
  Rec_ValorFinal DOUBLE NULL,
  Con_FatFinaliz CHAR(1) NULL,
  Con_FinalizOrigem CHAR(1) NULL,
  Con_TotalProced_Glosa DOUBLE NULL,
  Con_TotalTaxasAlu_Glosa DOUBLE NULL,
  Con_TotalMateriais_Glosa DOUBLE NULL,
  Con_TotalMedicamento_Glosa DOUBLE NULL,
  Con_TotalOpmed_Glosa DOUBLE NULL,
  Con_TotalDiaria_Glosa DOUBLE NULL,
  Con_TotalGases_Glosa DOUBLE NULL,
  Con_TotalGeral_Glosa DOUBLE NULL,
  Con_TotalProced_Recebido DOUBLE NULL,
  Con_TotalTaxasAlu_Recebido DOUBLE NULL,
  Con_TotalMateriais_Recebido DOUBLE NULL,
  Con_TotalMedicamento_Recebido DOUBLE NULL,
  Con_TotalOpmed_Recebido DOUBLE NULL,
  Con_TotalDiaria_Recebido DOUBLE NULL,
  Con_TotalGases_Recebido DOUBLE NULL,
  Con_TotalGeral_Recebido DOUBLE NULL,
  Con_CodigoReferenciaRecurso BIGINT NULL,

  -- payout marks: "S" once paid out to the doctor (insurance and private work), and the lot
  Con_repasse CHAR(1) NULL,
  Rep_Lote BIGINT NULL,
  Con_RepasseParticular CHAR(1) NULL,
  Rep_LoteParticular BIGINT NULL,

  -- payment columns (written by no form; the payments of an appointment are receivables)
  Con_ValorDesconto DOUBLE NULL,
  Con_TipoPgto CHAR(1) NULL,
  Con_ValorRecebido DOUBLE NULL,
  Con_ObservPagto VARCHAR(200) NULL,

  PRIMARY KEY (Con_Codigo),
  -- the agenda: a doctor's day
  KEY ix_consulta_agenda (Cli_ID, Med_ID, Con_Data, Con_Hora),
  -- the agenda's counters per status of a doctor's day (read from the index alone), and the
  -- days of a doctor with free slots or with slots at all over the calendar's months
  KEY ix_consulta_agenda_status (Cli_ID, Med_ID, Con_Data, Con_Status),
  KEY ix_consulta_dias_status (Cli_ID, Med_ID, Con_Status, Con_Data),
  -- the home page's chart: done appointments of the last month by operator, of the clinic
  -- or of one doctor (the agenda index serves the doctor's)
  KEY ix_consulta_status_data (Cli_ID, Con_Status, Con_Data, Op_ID),
  -- a patient's appointments
  KEY ix_consulta_paciente (Cli_ID, Pac_Codigo, Con_Data),
  -- the clinic's appointments newest first (finding appointments by a common patient name)
  KEY ix_consulta_data (Cli_ID, Con_Data, Con_Hora),
  -- the monthly billing report by procedure date: the month's billed values from the index alone
  KEY ix_consulta_faturamento (Cli_ID, Con_Data, ID_Lote, Op_ID, Con_TotalGeral, Rec_ValorFinal, Con_TotalGeral_Glosa),
  -- the guides of a 3.x lot
  KEY ix_consulta_lote (Cli_ID, ID_Lote),
  -- the guides of an operator released for a 3.x lot
  KEY ix_consulta_libera_lote (Cli_ID, Op_ID, Con_LiberaLote),
  -- the guide search: one operator's month
  KEY ix_consulta_operadora_data (Cli_ID, Op_ID, Con_Data),
  -- appeal copies and the appointments grouped under a head
  KEY ix_consulta_recurso (Con_CodigoReferenciaRecurso),
  KEY ix_consulta_ref (Cli_ID, con_codigoref)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
