// The 4.00 payout rules without a database: a line's payout value, the coded texts of the lists,
// the lot rows of lines and extras with their order and totals, the log line, and what every
// action and button may do in every state of the lot.
#include "FixedClock.h"
#include "RepasseNovoRegras.h"
#include "Session.h"

#include <gtest/gtest.h>

#include <QMap>

namespace RepasseNovoRegrasCasos {

using namespace RepasseNovo;

namespace {

// With a receipt kind given, valorRepasse starts from the amount received. Without one it starts
// from the billed total, and in both cases it then takes off UCO and film. So 80 received gives 80
// - 5 - 3 = 72, while the same row with a blank kind gives 100 - 5 - 3 = 92.
TEST(RepasseNovoRegras, PayoutValueFollowsTheReceiptAndNeverGoesBelowZero)
{
    // An invalid QVariant stands for a NULL column. It has to behave like a blank for the kind and
    // like 0 for the amounts.
    const QVariant nulo;
    struct Caso
    {
        const char *nome;
        QVariant recebido, tipo, total, uco, filme;
        double esperado;
    } casos[] = {
        {"received in full", 80.0, "T", 100.0, 5.0, 3.0, 72.00},
        {"blank receipt kind reads as none", 80.0, "  ", 100.0, 5.0, 3.0, 92.00},
        {"denied with UCO and film pays nothing", 0.0, "N", 100.0, 5.0, 3.0, 0.00},
        {"partial", 50.0, "P", 100.0, 0.0, 0.0, 50.00},
        {"received less than UCO and film", 5.0, "T", 100.0, 5.0, 3.0, 0.00},
        {"no receipt kind: billed total", nulo, nulo, 100.0, 5.0, 3.0, 92.00},
        {"NULL UCO and film count as 0", 80.0, "T", 100.0, nulo, nulo, 80.00},
        {"rounded to cents", 33.333, "T", 100.0, 0.0, 0.0, 33.33},
    };
    // The result is compared in reais after rounding to cents, so 33.333 must come back as 33.33.
    // A negative difference such as 5 - 8 must come back as 0, not -3.
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(valorRepasse(c.recebido, c.tipo, c.total, c.uco, c.filme).emReais(), c.esperado) << c.nome;
}

// A code outside its table gives an empty string, not the code itself and not an error, so a list
// cell stays blank for values it doesn't know.
TEST(RepasseNovoRegras, CodedTextsShowEmptyOutsideTheirTables)
{
    EXPECT_EQ(textoGrauPart("13"), "Intensivista");
    // The codes are strings and their leading zero counts: "00" is a real entry, not a missing
    // value.
    EXPECT_EQ(textoGrauPart("00"), "Cirurgião");
    EXPECT_EQ(textoGrauPart("99"), "");
    EXPECT_EQ(textoTipoRec("N"), "Não Recebido");
    EXPECT_EQ(textoTipoRec("G"), "");
    EXPECT_EQ(textoTipoRec(""), "");
    EXPECT_EQ(textoSituacao("F"), "Liberado");
    EXPECT_EQ(textoSituacao("X"), "");
    EXPECT_EQ(textoFormaPgt("T"), "Transferência");
    // "06" is the first code after the table's last entry, which pins where the known extras end.
    const QMap<QString, QString> extras = {{"00", "Imposto"},   {"01", "Desconto"}, {"02", "Taxa"},
                                           {"03", "Acréscimo"}, {"04", "Aluguel"},  {"05", "Outro tipo de despesa"},
                                           {"06", ""}};
    for (auto it = extras.cbegin(); it != extras.cend(); ++it)
        EXPECT_EQ(textoTipoAdicional(it.key()), it.value()) << it.key().toStdString();
}

// Turns a map into the field reader that the row builders take. The lambda holds its own copy of
// the map, so the reader stays valid after the temporary map is gone. A name left out of the map
// reads as an invalid QVariant, like a NULL column, so each row below lists just the fields that
// matter to it.
Campos campos(const QVariantMap &m)
{
    return [m](const char *n) { return m.value(QLatin1String(n)); };
}

// The rows go in the wrong way round: extras before lines, and the later date first within each
// group. The expected order can therefore come only from ordenaLote. Sorting by date alone would
// also fail, since the extra of 1 February is older than both lines.
TEST(RepasseNovoRegras, LotRowsPutLinesBeforeExtrasAndTotalTheFrozenValues)
{
    QList<Linha> lote;
    // an extra first in the read, a tax of 3 x -20
    lote << extraDoLote(campos({{"IdAdicionais", 7},
                                {"DataInclusao", QDate(2025, 3, 1)},
                                {"TipoAdicional", "00"},
                                {"TipoAdicionalObserv", "ISS"},
                                {"Valor", -20.0},
                                {"Qtde", 3},
                                {"ValorTotal", -60.0}}),
                        965001, "Dra. Clara", 41);
    lote << extraDoLote(campos({{"IdAdicionais", 8},
                                {"DataInclusao", QDate(2025, 2, 1)},
                                {"TipoAdicional", "03"},
                                {"Valor", 15.0},
                                {"Qtde", 1},
                                {"ValorTotal", 15.0}}),
                        965001, "Dra. Clara", 41);
    // lines: the frozen VrPgMedico is the value, whatever the receipt says now
    lote << linhaDoLote(campos({{"GuiProcedID", 2},
                                {"DataRealizacao", QDate(2025, 3, 9)},
                                {"VrPgMedico", 72.0},
                                {"PValorRec", 90.0},
                                {"PTipoRec", "G"},
                                {"GrauPart", "99"},
                                {"VrTotal", 100.0}}));
    // There is no received value in this row: a lot line takes its value from VrPgMedico and
    // doesn't need one.
    lote << linhaDoLote(campos({{"GuiProcedID", 1},
                                {"DataRealizacao", QDate(2025, 3, 2)},
                                {"VrPgMedico", 50.0},
                                {"PTipoRec", "P"},
                                {"GrauPart", "13"},
                                {"VrTotal", 60.0}}));
    ordenaLote(lote);
    // Stops the test on a wrong count, because the checks below index up to lote[3].
    ASSERT_EQ(lote.size(), 4);
    EXPECT_EQ(lote[0].guiProcedID, 1);
    EXPECT_EQ(lote[1].guiProcedID, 2);
    EXPECT_EQ(lote[2].nomePaciente, "Acréscimo"); // extras by date too
    EXPECT_EQ(lote[3].nomePaciente, "Imposto");
    EXPECT_EQ(lote[0].grauPart, "Intensivista");
    EXPECT_EQ(lote[0].pTipoRec, "Parcial");
    // Codes "99" and "G" are outside their tables, so a lot row shows them blank, as the text
    // functions do.
    EXPECT_EQ(lote[1].grauPart, "");
    EXPECT_EQ(lote[1].pTipoRec, "");
    // The value is the frozen 72, neither the 90 now received nor the 100 billed.
    EXPECT_DOUBLE_EQ(lote[1].vrPgFinal.emReais(), 72.0);
    const Linha &imposto = lote[3];
    EXPECT_EQ(imposto.origemDados, "D");
    // An extra has no receipt kind, so that column holds a fixed word. In the same way its kind
    // goes in the patient column, and the name and lot number come from the arguments passed to
    // extraDoLote.
    EXPECT_EQ(imposto.pTipoRec, "Aplicado");
    EXPECT_EQ(imposto.nomeProfissional, "Dra. Clara");
    EXPECT_EQ(imposto.descricao, "ISS");
    EXPECT_EQ(imposto.pRepasseLote.toLongLong(), 41);
    EXPECT_DOUBLE_EQ(imposto.vrPgFinal.emReais(), -60.0);
    // Colours separate three cases: a line, an extra that adds (15) and an extra that takes away
    // (-60).
    EXPECT_EQ(corDoLote(lote[0]), Cor::Repasse);
    EXPECT_EQ(corDoLote(lote[2]), Cor::Acrescimo);
    EXPECT_EQ(corDoLote(imposto), Cor::Deducao);

    // Lines and extras are summed apart and keep their signs: 72 + 50 = 122 and -60 + 15 = -45, so
    // the final value is 122 - 45 = 77. The count covers both kinds of row.
    const TotaisLote t = totais(lote);
    EXPECT_DOUBLE_EQ(t.linhas.emReais(), 122.0);
    EXPECT_DOUBLE_EQ(t.extras.emReais(), -45.0);
    EXPECT_DOUBLE_EQ(t.final().emReais(), 77.0);
    EXPECT_EQ(t.itens, 4);
}

// An offered line has no frozen value yet, so linhaOfertada works it out by the same rule as
// valorRepasse: 80 - 5 - 3 = 72. Its date comes from DataAtendimento, where a lot line reads
// DataRealizacao.
TEST(RepasseNovoRegras, OfferedLineComputesItsValueAndColourFromTheGuide)
{
    const Linha l = linhaOfertada(campos({{"GuiProcedID", 5},
                                          {"DataAtendimento", QDate(2025, 3, 1)},
                                          {"VrTotal", 100.0},
                                          {"PValorRec", 80.0},
                                          {"PTipoRec", "T"},
                                          {"VrUCO", 5.0},
                                          {"VrFilme", 3.0},
                                          {"GuRecSitua", "R"},
                                          {"Op_Fantasia", "Saúde Vida"}}));
    EXPECT_DOUBLE_EQ(l.vrPgFinal.emReais(), 72.0);
    EXPECT_EQ(l.tipoItem, "P");
    EXPECT_EQ(l.cvnNome, "Saúde Vida");
    EXPECT_EQ(corOfertada(l), Cor::Recebido);
    // With no GuRecSitua at all the line still gets a colour, the pending one.
    const Linha pendente = linhaOfertada(campos({{"GuiProcedID", 6}, {"VrTotal", 10.0}}));
    EXPECT_EQ(corOfertada(pendente), Cor::Pendente);
}

// The clock is fixed with a one-digit minute and second so that the zero padding shows: 14:05:09.
TEST(RepasseNovoRegras, LogLineCarriesTheMomentTheUserAndTheAction)
{
    FixedClock relogio(QDateTime(QDate(2025, 3, 20), QTime(14, 5, 9)));
    // Session is shared by the whole test program, so the login is put back at the end. The checks
    // in between are EXPECTs, which let the test run on to that line after a failure.
    const QString antes = Session.LoginPor;
    Session.LoginPor = QStringLiteral("Helena");
    EXPECT_EQ(linhaLog(kLogCriou), "20/03/2025 14:05:09 - Helena - Criou o lote. \r\n");
    EXPECT_EQ(linhaLog(kLogRemoveu), "20/03/2025 14:05:09 - Helena - Removeu um procedimento do lote. \r\n");
    // The caller appends the date to the text; linhaLog adds only the moment, the user and the
    // closing line break.
    EXPECT_EQ(linhaLog(kLogLiberou + "31/03/2025"),
              "20/03/2025 14:05:09 - Helena - Liberou o lote para a data: 31/03/2025\r\n");
    Session.LoginPor = antes;
}

// recusa returns the message to show, or nullopt when the action may go ahead. The full table of
// actions and states is checked, so loosening a rule for one state shows up here.
TEST(RepasseNovoRegras, EveryActionMeetsItsRefusalInEveryState)
{
    const std::optional<QString> vai;
    // The empty state means that no lot is selected. The order must match the columns of
    // porEstado, because both are read with the same index: for Pagar, index 2 is "F", the one
    // state that lets it through.
    const QStringList estados = {"", "A", "F", "P", "R"};
    struct Caso
    {
        Acao acao;
        QList<std::optional<QString>> porEstado; // "", A, F, P, R
    } casos[] = {
        {Acao::VerLancamentos, {kMsgSelecionePesquisar, vai, vai, vai, vai}},
        {Acao::Incluir, {kMsgSelecioneIncluir, vai, kMsgSoAberto, kMsgSoAberto, kMsgSoAberto}},
        {Acao::IncluirTodos, {kMsgSelecioneIncluir, vai, kMsgSoAberto, kMsgSoAberto, kMsgSoAberto}},
        {Acao::Remover, {kMsgRemoverReabra, vai, kMsgRemoverReabra, kMsgRemoverReabra, kMsgRemoverReabra}},
        {Acao::RemoverTodos, {kMsgSelecioneRemover, vai, kMsgRemoverReabra, kMsgRemoverReabra, kMsgRemoverReabra}},
        {Acao::GerarNovo, {vai, vai, vai, vai, vai}},
        {Acao::Liberar, {kMsgSelecioneLote, vai, kMsgNaoLibera, kMsgNaoLibera, kMsgNaoLibera}},
        {Acao::Pagar, {kMsgSelecioneLote, kMsgSoLiberadoPaga, vai, kMsgSoLiberadoPaga, kMsgSoLiberadoPaga}},
        {Acao::Reabrir, {kMsgSelecioneLote, kMsgJaAberto, vai, vai, kMsgJaAberto}},
        {Acao::Excluir, {kMsgSelecioneLote, vai, kMsgNaoRemoveLote, kMsgNaoRemoveLote, kMsgNaoRemoveLote}},
        {Acao::Extras, {kMsgSelecioneLote, vai, kMsgSoAberto, kMsgSoAberto, kMsgSoAberto}},
        {Acao::VerLog, {kMsgSelecioneLote, vai, vai, vai, vai}},
        {Acao::Comprovantes, {kMsgSelecioneLote, vai, vai, vai, vai}},
        {Acao::Imprimir, {kMsgSelecioneImprimir, vai, vai, vai, vai}},
    };
    for (const Caso &c : casos)
        for (int i = 0; i < estados.size(); ++i)
            EXPECT_EQ(recusa(c.acao, estados[i]), c.porEstado[i])
                << "action " << int(c.acao) << " state '" << estados[i].toStdString() << "'";
}

// botoes gives the whole set of buttons for one state, and each expected string names every button
// that is on, so one wrongly enabled fails the test just as one missing does.
TEST(RepasseNovoRegras, ButtonsFollowTheLotState)
{
    // state, offered lines, lot rows -> the buttons on
    auto ligados = [](const Botoes &b) {
        QStringList r;
        // The order of this table is the order of the names in the expected strings. A button
        // added to Botoes needs an entry here, or its state goes unchecked.
        const std::pair<bool, const char *> todos[] = {
            {b.verLancamentos, "ver"},     {b.comprovantes, "comp"},     {b.verLog, "log"},
            {b.excluir, "excluir"},        {b.liberar, "liberar"},       {b.pagar, "pagar"},
            {b.reabrir, "reabrir"},        {b.extras, "extras"},         {b.imprimir, "imprimir"},
            {b.incluirTodos, "inclTodos"}, {b.removerTodos, "remTodos"}, {b.gerarNovo, "gerar"},
            {b.incluir, "incluir"},        {b.remover, "remover"}};
        for (const auto &[on, nome] : todos)
            if (on)
                r << QString::fromLatin1(nome);
        return r.join(' ');
    };
    // Without a lot, offered lines are enough to generate one, but nothing can be included yet.
    EXPECT_EQ(ligados(botoes("", true, false, false)), "gerar");
    EXPECT_EQ(ligados(botoes("", false, false, true)), "extras"); // unchanged without a lot
    EXPECT_EQ(ligados(botoes("A", true, true, false)),
              "ver comp log excluir liberar extras imprimir inclTodos remTodos gerar incluir remover");
    // With nothing offered and nothing in the lot, the generate, include and remove buttons go off
    // even though the lot is open.
    EXPECT_EQ(ligados(botoes("A", false, false, false)), "ver comp log excluir liberar extras imprimir");
    // The last argument is true here and extras still goes off: once a lot is selected, its state
    // decides. Offered lines keep only the generate button on, since a released lot takes no more
    // rows.
    EXPECT_EQ(ligados(botoes("F", true, true, true)), "ver comp log pagar reabrir imprimir gerar");
    EXPECT_EQ(ligados(botoes("P", false, true, true)), "ver comp log reabrir imprimir");
    EXPECT_EQ(ligados(botoes("R", false, false, true)), "ver comp log imprimir");
}

} // namespace

} // namespace RepasseNovoRegrasCasos
