/*
 * Loads a small fixed set of guides, with their lot, procedure lines and expenses, straight into
 * the tables with literal ids, so a test can name a row by number and know its amounts beforehand.
 * carrega() comes first and lays down all the rows; situacao() then changes the account state of
 * one of those guides in the middle of a test. The two share nothing in memory: what links them is
 * the rows in the database and the guide id. The guide totals are typed in, not summed from the
 * lines, so an amount changed in one place has to be changed in the other too.
 */
#pragma once
// Guides of a finalised lot for the receipt tests, in place of the receipt rows they touch:
//
//   956001 SP/SADT of clinic 1 in lot 956001 ("F"), billed 195,00:
//          lines 9560011 "40301010" 100,00; 9560012 "40302040" 50,00; 9560013 "40303000" 20,00
//          in a payout lot (PRepasseF "F"); 9560014 Qtde 0 (takes no part);
//          expenses 956001 kind "01" 10,00, 956002 "05" 5,00, 956003 "07" 7,00, 956004 "02" 3,00
//   956002 consultation of clinic 1, lot 956001: line 9560021 "10101012" 100,00 and one expense
//          (kind "01", 10,00) the wizard does not list but the totals count; billed 110,00
//   956003 consultation of clinic 2 (same lines as 956002)
//   956004 SP/SADT of clinic 1 with eight lines of 10,00 (9560041..9560048), billed 80,00
#include "TestDatabase.h"

namespace RecebimentoGuiaFixture {

// Can be called before each test: it clears its own id range and inserts again, so changes a test
// made to these guides, their lines or their expenses do not reach the next one. A guide that a
// test adds with an id from 956005 to 956099 is cleared by the next call as well.
inline void carrega()
{
    // Has to run before the script, since it works on the same tables the script fills.
    TestDatabase::reset({"vestrel35_guias.guia_tuss_novopadrao", "vestrel35_guias.guia_tuss_novopadraoprocedimentos",
                         "vestrel35_guias.consulta_outrasdespesas", "vestrel35_guias.lotenovopadrao", "consulta"});
    // The deletes go by guide id, so lines and expenses a test added to these guides go too,
    // whatever their own ids. Guide 956001 shows how the totals fit: 100 + 50 + 20 = 170 for
    // procedures, leaving out the 30 of the line with quantity 0; then 10 + 5 + 7 + 3 of expenses
    // give 195. In the raw string, \r\n reaches the server as typed, not as C++ line breaks.
    TestDatabase::execAsRoot(QStringLiteral(R"SQL(
DELETE FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID BETWEEN 956001 AND 956099;
DELETE FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID BETWEEN 956001 AND 956099;
DELETE FROM vestrel35_guias.consulta_outrasdespesas WHERE GuID BETWEEN 956001 AND 956099;
INSERT INTO vestrel35_guias.lotenovopadrao (IdLote, Cli_ID, OpCodigo, TipoGuia, DataGerado, LoteSituacao, VersaoTISS, LotLog)
VALUES (956001, 1, 30001, 'E', '2026-03-20', 'F', 9, '');
INSERT INTO vestrel35_guias.guia_tuss_novopadrao
  (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida,
   GuTipoCobranca, VersaoTISS, CodigoLote, PacCodigo, OpNumero, Med_ID, NumGuiaPrestador, NomePaciente, AtendimentoRN,
   CodigoOperadora, NomeContratadoExecutante, VrTotalProced, VrTotalGases, VrTotalDiarias, VrTotalTaxasAlugueis,
   VrTotalMedicamento, VrTotalGerarl, GuRecSitua)
VALUES
  (956001, 1, '2026-03-10', '2026-03-10', -1, 'O', 'S', 'antes\r\n', 'F', 'F', 'C', 9, 956001, 35001, 30001, 1,
   'R-001', 'Paula Souza', 'N', '1', 'C', 170, 10, 5, 7, 3, 195, NULL),
  (956002, 1, '2026-03-10', '2026-03-10', -1, 'O', 'C', 'antes\r\n', 'F', 'F', 'C', 9, 956001, 35001, 30001, 1,
   'R-002', 'Paula Souza', 'N', '1', 'C', 100, 10, 0, 0, 0, 110, NULL),
  (956003, 2, '2026-03-10', '2026-03-10', -1, 'O', 'C', 'antes\r\n', 'F', 'F', 'C', 9, NULL, 35011, 30006, 2,
   'R-003', 'Paula Souza', 'N', '1', 'C', 100, 10, 0, 0, 0, 110, NULL),
  (956004, 1, '2026-03-10', '2026-03-10', -1, 'O', 'S', '', 'F', 'F', 'C', 9, 956001, 35001, 30001, 1,
   'R-004', 'Paula Souza', 'N', '1', 'C', 80, 0, 0, 0, 0, 80, NULL);
INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos
  (GuiProcedID, GuiID, TipoItem, Tabela, CodigoProcedimento, Descricao, Qtde, VrUnit, VrTotal, VrUCO, PRepasseF, PRepasseLote)
VALUES
  (9560011, 956001, 'P', '22', '40301010', 'Exame um', 1, 100, 100, 0, NULL, NULL),
  (9560012, 956001, 'P', '22', '40302040', 'Exame dois', 1, 50, 50, 0, NULL, NULL),
  (9560013, 956001, 'P', '22', '40303000', 'Exame três', 1, 20, 20, 0, 'F', 7),
  (9560014, 956001, 'P', '22', '40304000', 'Exame sem quantidade', 0, 30, 30, 0, NULL, NULL),
  (9560021, 956002, 'P', '22', '10101012', 'Consulta', 1, 100, 100, 0, NULL, NULL),
  (9560031, 956003, 'P', '22', '10101012', 'Consulta', 1, 100, 100, 0, NULL, NULL),
  (9560041, 956004, 'P', '22', '40300001', 'Linha 1', 1, 10, 10, 0, NULL, NULL),
  (9560042, 956004, 'P', '22', '40300002', 'Linha 2', 1, 10, 10, 0, NULL, NULL),
  (9560043, 956004, 'P', '22', '40300003', 'Linha 3', 1, 10, 10, 0, NULL, NULL),
  (9560044, 956004, 'P', '22', '40300004', 'Linha 4', 1, 10, 10, 0, NULL, NULL),
  (9560045, 956004, 'P', '22', '40300005', 'Linha 5', 1, 10, 10, 0, NULL, NULL),
  (9560046, 956004, 'P', '22', '40300006', 'Linha 6', 1, 10, 10, 0, NULL, NULL),
  (9560047, 956004, 'P', '22', '40300007', 'Linha 7', 1, 10, 10, 0, NULL, NULL),
  (9560048, 956004, 'P', '22', '40300008', 'Linha 8', 1, 10, 10, 0, NULL, NULL);
INSERT INTO vestrel35_guias.consulta_outrasdespesas
  (Out_ID, Cli_ID, GuID, Con_Codigo, Out_sequencialItem, Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo,
   pro_codigo, Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal,
   Out_descricaoProcedimento)
VALUES
  (956001, 1, 956001, -1, 1, '01', '2026-03-10', '18', '60000001', 1, '036', 1, 10, 10, 'Oxigênio'),
  (956002, 1, 956001, -1, 2, '05', '2026-03-10', '18', '60000002', 1, '036', 1, 5, 5, 'Diária'),
  (956003, 1, 956001, -1, 3, '07', '2026-03-10', '18', '60000003', 1, '036', 1, 7, 7, 'Taxa de sala'),
  (956004, 1, 956001, -1, 4, '02', '2026-03-10', '18', '90000004', 1, '036', 1, 3, 3, 'Medicamento'),
  (956005, 1, 956002, -1, 1, '01', '2026-03-10', '18', '60000001', 1, '036', 1, 10, 10, 'Oxigênio'),
  (956006, 2, 956003, -1, 1, '01', '2026-03-10', '18', '60000001', 1, '036', 1, 10, 10, 'Oxigênio');
)SQL"));
}

// Closes (or reopens) the account of a guide as another desk would.
inline void situacao(qint64 guId, const char *letra)
{
    // The letter goes between quotes, so situacao(956002, "F") sets GuRecSitua = 'F' on that guide
    // alone. An empty string is stored as an empty text, not as the NULL the guides start with;
    // calling carrega() again brings the NULL back.
    TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuRecSitua = '%1' "
                                            "WHERE GuID = %2")
                                 .arg(QLatin1String(letra))
                                 .arg(guId));
}

} // namespace RecebimentoGuiaFixture
