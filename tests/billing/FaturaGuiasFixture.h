/*
 * Replaces the contents of the guide tables with a fixed set of appointments, lots and guides, so
 * the tests can name exact GuIDs, counts and totals. The script runs in one call, appointments and
 * lots first, then the guides that point to them through GuRegOrigem and CodigoLote. The nine
 * guides that clinic 1 lists for insurance billing are worth 100 to 900 in steps of 100, which
 * gives the 4.500,00 that the printed list must show. Changing a row here therefore changes
 * expected sets, labels and sort orders in the tests that load it.
 */
#pragma once
// A small set of 4.00 guides for the billing worklist's tests, in place of every other guide:
//
//   910001 done appointment 910001 (10/03/2026, Dr. José Araújo), Saúde Vida, "Paula Souza",
//          provider "P-001", operator "OP-1", password "SEN1", request "SOL1", not billed
//   910002 booked 910002 (11/03), Dra. Marina Lopes, Horizonte Coop, "Teste a%b Silva",
//          "P-002", open lot 910001
//   910003 confirmed 910003 (12/03), "Teste axb Silva", "X-003", sent lot 910002
//   910004 present 910004 (13/03), "Carlos_Lima", finalised lot 910003, no receipt state
//   910005 done 910005 (14/03), "CarlosXLima", lot 910003, receipt "A"
//   910006/7/8 done 910006/7/8 (15, 16, 17/03), lot 910003, received "R", "P", "G"
//   910009 without appointment, attended 18/03, its own doctor Dra. Marina Lopes, not billed
//   910010 cooperative guide of done 910010 (10/03)
//   never listed: 910011 private, 910012 cancelled guide, 910013..17 appointments "C", "F",
//   "T", "E", "H", 910018 the branch's guide (same names and numbers as 910001).
#include "TestDatabase.h"

namespace FaturaGuiasFixture {

// Must run before the search or form under test reads the database, and can run again before every
// test because it clears the guides before inserting fixed numbers. Guides 910001 to 910009 fall
// on consecutive days, 10/03 to 18/03, so order by day is also order by number. The guides that
// must not be listed are all dated 10/03, so a search such as "up to 11/03/2026" would show them
// if their exclusion failed.
inline void carrega()
{
    // These are the three tables the script below inserts into; a table added to the script
    // belongs in this list too. The guides are also deleted explicitly at the start of the script,
    // since one row left from elsewhere would break the tests that count the whole list.
    TestDatabase::reset({"consulta", "vestrel35_guias.guia_tuss_novopadrao", "vestrel35_guias.lotenovopadrao"});
    // Each excluded guide has its own reason: 910011 has GuTipoCobranca 'P', 910012 has GuiStatus
    // 'E', 910013 to 910017 differ in Con_Status, and 910018 belongs to clinic 2. Their values of
    // 11 to 18 are small and distinct, so one that slipped into the list would show in the total.
    // Guide 910002 has Med_ID 1 while its appointment has 32001, which tells the two sources of
    // the doctor apart. The appointments of clinic 1 share one Pac_Codigo, so only NomePaciente on
    // the guide separates the patients. The raw string ends only at its SQL delimiter, so quotes
    // and brackets need no escaping.
    TestDatabase::execAsRoot(QStringLiteral(R"SQL(
DELETE FROM vestrel35_guias.guia_tuss_novopadrao;
INSERT INTO vestrel35_clientes.consulta
  (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID, Con_Origem, Cbo_Codigo)
VALUES
  (1, 910001, '2026-03-10', '07:00', '2026-03-10 07:00', 1, 'R', 35001, 'N', 30001, 'C', '225125'),
  (1, 910002, '2026-03-11', '07:00', '2026-03-11 07:00', 32001, 'A', 35001, 'N', 30004, 'C', '225125'),
  (1, 910003, '2026-03-12', '07:00', '2026-03-12 07:00', 1, 'J', 35001, 'N', 30001, 'C', '225125'),
  (1, 910004, '2026-03-13', '07:00', '2026-03-13 07:00', 1, 'P', 35001, 'N', 30001, 'C', '225125'),
  (1, 910005, '2026-03-14', '07:00', '2026-03-14 07:00', 1, 'R', 35001, 'N', 30001, 'C', '225125'),
  (1, 910006, '2026-03-15', '07:00', '2026-03-15 07:00', 1, 'R', 35001, 'N', 30001, 'C', '225125'),
  (1, 910007, '2026-03-16', '07:00', '2026-03-16 07:00', 1, 'R', 35001, 'N', 30001, 'C', '225125'),
  (1, 910008, '2026-03-17', '07:00', '2026-03-17 07:00', 1, 'R', 35001, 'N', 30001, 'C', '225125'),
  (1, 910010, '2026-03-10', '08:00', '2026-03-10 08:00', 1, 'R', 35001, 'N', 30004, 'C', '225125'),
  (1, 910011, '2026-03-10', '09:00', '2026-03-10 09:00', 1, 'R', 35001, 'N', 30003, 'C', '225125'),
  (1, 910012, '2026-03-10', '10:00', '2026-03-10 10:00', 1, 'R', 35001, 'N', 30001, 'C', '225125'),
  (1, 910013, '2026-03-10', '11:00', '2026-03-10 11:00', 1, 'C', 35001, 'N', 30001, 'C', '225125'),
  (1, 910014, '2026-03-10', '12:00', '2026-03-10 12:00', 1, 'F', 35001, 'N', 30001, 'C', '225125'),
  (1, 910015, '2026-03-10', '13:00', '2026-03-10 13:00', 1, 'T', 35001, 'N', 30001, 'C', '225125'),
  (1, 910016, '2026-03-10', '14:00', '2026-03-10 14:00', 1, 'E', 35001, 'N', 30001, 'C', '225125'),
  (1, 910017, '2026-03-10', '15:00', '2026-03-10 15:00', 1, 'H', 35001, 'N', 30001, 'C', '225125'),
  (2, 910018, '2026-03-10', '07:00', '2026-03-10 07:00', 2, 'R', 35011, 'N', 30006, 'C', '225125');
INSERT INTO vestrel35_guias.lotenovopadrao (IdLote, Cli_ID, OpCodigo, TipoGuia, DataGerado, LoteSituacao, VersaoTISS, LotLog)
VALUES (910001, 1, 30001, 'C', '2026-03-20', 'A', 9, ''), (910002, 1, 30001, 'C', '2026-03-20', 'E', 9, ''),
       (910003, 1, 30001, 'C', '2026-03-20', 'F', 9, '');
INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida,
   GuTipoCobranca, VersaoTISS, CodigoLote, PacCodigo, OpNumero, Med_ID, NumGuiaPrestador, NumGuiaOperadora, Senha,
   NumGuiaSolIntern, NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, VrTotalGerarl, GuRecSitua)
VALUES
  (910001, 1, '2026-03-10', '2026-03-10', 910001, 'O', 'C', '', 'A', 'V', 'C', 9, NULL, 35001, 30001, 1, 'P-001', 'OP-1', 'SEN1', 'SOL1', 'Paula Souza', 'N', '1', 'C', 100, NULL),
  (910002, 1, '2026-03-11', '2026-03-11', 910002, 'O', 'C', '', 'F', 'F', 'C', 9, 910001, 35001, 30004, 1, 'P-002', NULL, NULL, NULL, 'Teste a%b Silva', 'N', '1', 'C', 200, NULL),
  (910003, 1, '2026-03-12', '2026-03-12', 910003, 'O', 'C', '', 'F', 'F', 'C', 9, 910002, 35001, 30001, 1, 'X-003', NULL, NULL, NULL, 'Teste axb Silva', 'N', '1', 'C', 300, NULL),
  (910004, 1, '2026-03-13', '2026-03-13', 910004, 'O', 'C', '', 'F', 'F', 'C', 9, 910003, 35001, 30001, 1, 'X-004', NULL, NULL, NULL, 'Carlos_Lima', 'N', '1', 'C', 400, NULL),
  (910005, 1, '2026-03-14', '2026-03-14', 910005, 'O', 'C', '', 'F', 'F', 'C', 9, 910003, 35001, 30001, 1, 'X-005', NULL, NULL, NULL, 'CarlosXLima', 'N', '1', 'C', 500, 'A'),
  (910006, 1, '2026-03-15', '2026-03-15', 910006, 'O', 'C', '', 'F', 'F', 'C', 9, 910003, 35001, 30001, 1, 'X-006', NULL, NULL, NULL, 'Guia Recebida', 'N', '1', 'C', 600, 'R'),
  (910007, 1, '2026-03-16', '2026-03-16', 910007, 'O', 'C', '', 'F', 'F', 'C', 9, 910003, 35001, 30001, 1, 'X-007', NULL, NULL, NULL, 'Guia Parcial', 'N', '1', 'C', 700, 'P'),
  (910008, 1, '2026-03-17', '2026-03-17', 910008, 'O', 'C', '', 'F', 'F', 'C', 9, 910003, 35001, 30001, 1, 'X-008', NULL, NULL, NULL, 'Guia Glosada', 'N', '1', 'C', 800, 'G'),
  (910009, 1, '2026-03-18', '2026-03-18', -1, 'H', 'H', '', 'A', 'A', 'C', 9, NULL, 35001, 30001, 32001, 'X-009', NULL, NULL, NULL, 'Sem Atendimento', 'N', '1', 'C', 900, NULL),
  (910010, 1, '2026-03-10', '2026-03-10', 910010, 'O', 'C', '', 'A', 'V', 'O', 9, NULL, 35001, 30004, 1, 'X-010', NULL, NULL, NULL, 'Cooperado', 'N', '1', 'C', 10, NULL),
  (910011, 1, '2026-03-10', '2026-03-10', 910011, 'O', 'C', '', 'A', 'V', 'P', 9, NULL, 35001, 30003, 1, 'X-011', NULL, NULL, NULL, 'Particular', 'N', '1', 'C', 11, NULL),
  (910012, 1, '2026-03-10', '2026-03-10', 910012, 'O', 'C', '', 'E', 'V', 'C', 9, NULL, 35001, 30001, 1, 'X-012', NULL, NULL, NULL, 'Cancelada', 'N', '1', 'C', 12, NULL),
  (910013, 1, '2026-03-10', '2026-03-10', 910013, 'O', 'C', '', 'A', 'V', 'C', 9, NULL, 35001, 30001, 1, 'X-013', NULL, NULL, NULL, 'Consulta C', 'N', '1', 'C', 13, NULL),
  (910014, 1, '2026-03-10', '2026-03-10', 910014, 'O', 'C', '', 'A', 'V', 'C', 9, NULL, 35001, 30001, 1, 'X-014', NULL, NULL, NULL, 'Consulta F', 'N', '1', 'C', 14, NULL),
  (910015, 1, '2026-03-10', '2026-03-10', 910015, 'O', 'C', '', 'A', 'V', 'C', 9, NULL, 35001, 30001, 1, 'X-015', NULL, NULL, NULL, 'Consulta T', 'N', '1', 'C', 15, NULL),
  (910016, 1, '2026-03-10', '2026-03-10', 910016, 'O', 'C', '', 'A', 'V', 'C', 9, NULL, 35001, 30001, 1, 'X-016', NULL, NULL, NULL, 'Consulta E', 'N', '1', 'C', 16, NULL),
  (910017, 1, '2026-03-10', '2026-03-10', 910017, 'O', 'C', '', 'A', 'V', 'C', 9, NULL, 35001, 30001, 1, 'X-017', NULL, NULL, NULL, 'Consulta H', 'N', '1', 'C', 17, NULL),
  (910018, 2, '2026-03-10', '2026-03-10', 910018, 'O', 'C', '', 'A', 'V', 'C', 9, NULL, 35011, 30006, 2, 'P-001', 'OP-1', 'SEN1', 'SOL1', 'Paula Souza', 'N', '1', 'C', 18, NULL);
)SQL"));
}

} // namespace FaturaGuiasFixture
