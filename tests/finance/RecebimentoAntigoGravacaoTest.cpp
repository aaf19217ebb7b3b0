// The writes of a 3.x guide's receipt and of a 3.x lot's receipt against the test database:
// line writes and their re-checks, the guide save (receivable, lot state) as one transaction, the
// lot mark and reopen, and the races between desks.
#include "DataTestConnection.h"
#include "AppError.h"
#include "DinheiroBanco.h"
#include "FixedClock.h"
#include "MeiosDeCentavo.h"
#include "RecebimentoAntigoFixture.h"
#include "RecebimentoAntigoGravacao.h"

#include <gtest/gtest.h>

namespace RecebimentoAntigoGravacaoCasos {

using namespace RecebimentoAntigo;
using namespace RecebimentoAntigoTeste;

namespace {

// Checks the receipt writes at the database level, without any screen: line writes, the guide
// save, and the marking and reopening of a whole lot. A test seeds a lot, calls the writer and
// compares the stored guides, lines, lot state and receivable with the expected text. The sequence
// that matters is lines first, then totals recomputed from the stored lines, then the guide save,
// which also sets the lot's state. Refusals and forced failures are checked for leaving the data
// as it was, and the last tests run two desks at once on separate connections.
constexpr qint64 kLote = 57;
// The SQL texts below repeat these ids as plain numbers, so both must change together.
constexpr qint64 kG1 = 970601, kG2 = 970602;

// Gives each test freshly emptied tables, its own open connection and a fixed date. No session is
// needed here, since the clinic is passed to the writer directly.
class RecebimentoAntigoGravacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset(kTabelas);
        medicos();
        conn = makeTestConnection();
        conn->connectToServer();
    }
    void TearDown() override
    {
        // A trigger belongs to the schema and outlives the test that made it; left behind, it
        // would make later inserts of receivables fail. TearDown also runs after a failed
        // assertion, and IF EXISTS covers the tests that create none.
        TestDatabase::execAsRoot("DROP TRIGGER IF EXISTS vestrel35_clientes.t_teste_falha");
        conn->disconnectFromServer();
    }
    // Makes a new writer on the shared connection for clinic 1. A test that needs another clinic
    // builds its own with 2.
    RecebimentoAntigoGravacao rec() { return RecebimentoAntigoGravacao(*conn, 1); }

    // The SP/SADT lot of two guides of the issue: guide 1 with lines 100,00 and 50,00 and the
    // expenses "01" 30,00 and "07" 20,00; guide 2 of 80,00.
    void loteSADT(const char *estado = "")
    {
        // An empty `estado` is stored as NULL, which later checks tell apart from the empty
        // string.
        lote(kLote, "E", 1000, estado);
        guia({.codigo = kG1, .lote = kLote, .total = 200});
        sql("UPDATE consulta SET Con_TotalGases = 30, Con_TotalTaxasAlu = 20 WHERE Con_Codigo = 970601");
        linha(970701, kG1, 100);
        linha(970702, kG1, 50);
        despesa(970801, kG1, "01", 30);
        despesa(970802, kG1, "07", 20);
        guia({.codigo = kG2, .lote = kLote, .total = 80});
        linha(970703, kG2, 80);
    }

    // What the SP/SADT form sends on "Salvar" after recomputing from the stored lines.
    QVariantMap recalculada(qint64 guia)
    {
        RecebimentoAntigoGravacao r = rec();
        const Totais t = recalcula(r.linhas(Lista::Procedimentos, guia), r.linhas(Lista::Despesas, guia),
                                   totaisGravados(r.leGuia(TipoGuia::SADT, guia)));
        return colunas(t);
    }

    std::unique_ptr<DbConnection> conn;
    // Fixes the day used for the receipt: receivables are expected with 2024-04-10.
    FixedClock clock{QDate(2024, 4, 10)};
};

} // namespace

// Walks a lot through its states: open, "P" while one of its guides is finished, "F" when both
// are, and back again as each guide is un-finished.
TEST_F(RecebimentoAntigoGravacaoTest, LinhasPainelEFinalizacaoGravamRecebivelEEstadoDoLote)
{
    loteSADT();
    RecebimentoAntigoGravacao r = rec();
    // Panel denial 25 on line 1, "Recebida" on line 2, "Marcar todos como recebidos" on expenses.
    EXPECT_TRUE(r.gravaLinha(Lista::Procedimentos, kG1, 970701, {2500, 7500}).feito);
    EXPECT_TRUE(r.gravaLinha(Lista::Procedimentos, kG1, 970702, {0, 5000}).feito);
    // The walk decides which lines change and with what amounts, and the test writes each step as
    // the form would. The values are dereferenced unchecked, so the walk must supply them for both
    // expenses.
    for (const Passo &p : caminhada(Lista::Despesas, Acao::Recebida, r.linhas(Lista::Despesas, kG1)))
        EXPECT_TRUE(r.gravaLinha(Lista::Despesas, kG1, p.id, *p.valores).feito);
    // Received: 75 + 50 in procedures, 30 and 20 in expenses, 175 in all. With the 25 denied this
    // makes the guide's 200, which lets the finish below pass.
    QVariantMap v = recalculada(kG1);
    EXPECT_DOUBLE_EQ(v.value("Con_TotalProced_Glosa").toDouble(), 25);
    EXPECT_DOUBLE_EQ(v.value("Con_TotalProced_Recebido").toDouble(), 125);
    EXPECT_DOUBLE_EQ(v.value("Con_TotalGases_Recebido").toDouble(), 30);
    EXPECT_DOUBLE_EQ(v.value("Con_TotalTaxasAlu_Recebido").toDouble(), 20);
    EXPECT_DOUBLE_EQ(v.value("Con_TotalGeral_Glosa").toDouble(), 25);
    EXPECT_DOUBLE_EQ(v.value("Con_TotalGeral_Recebido").toDouble(), 175);

    const auto s = r.salvaGuia({TipoGuia::SADT, kG1, kLote, true, v});
    ASSERT_TRUE(s.feito) << s.recusa.toStdString();
    // "P" because guide 2 is still open.
    EXPECT_EQ(s.estadoLote, "P");
    EXPECT_EQ(texto("SELECT CONCAT(Con_FatFinaliz, Con_FinalizOrigem, Rec_ValorGlosa, '/', Rec_ValorFinal) FROM "
                    "consulta WHERE Con_Codigo = 970601"),
              "FI25/175");
    EXPECT_EQ(texto("SELECT Con_FatFinaliz FROM lotes_cabecalho WHERE Lot_Cod = 57"), "P");
    // The receivable is worth what was received, 175, not the 200 billed. Its document date is the
    // guide's own, while the receipt date comes from the clock.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', rec_DescreveOrigem, rec_Descricao, rec_ValorTotal, rec_ValorRecebido, "
                    "rec_Observacao, rec_Status, rec_TipoRecebimento, rec_ObservacaoOutroMeio, DATE(rec_DataRecebido), "
                    "DATE(rec_DataDocumento), rec_parcela, rec_parcelaTotal, rec_ParcelaID) FROM recebimentos "
                    "WHERE rec_OrigemInfo = 'GUI' AND rec_OrigemID = 970601 AND Cli_ID = 1"),
              "Guia de SADT|Consulta data: 01/03/2024, médico Dra. Solicitante Recebimento|175|175|"
              "Glosa no valor de: R$25|R|O|Por confirmação|2024-04-10|2024-03-01|1|1|0");

    // Saved again with a further change: the same row edited.
    EXPECT_TRUE(r.gravaLinha(Lista::Procedimentos, kG1, 970701, {0, 10000}).feito);
    ASSERT_TRUE(r.salvaGuia({TipoGuia::SADT, kG1, kLote, true, recalculada(kG1)}).feito);
    EXPECT_EQ(texto("SELECT CONCAT(COUNT(*), '/', MAX(rec_ValorRecebido), '/', MAX(rec_Observacao)) FROM recebimentos "
                    "WHERE rec_OrigemInfo = 'GUI' AND rec_OrigemID = 970601"),
              "1/200/Glosa no valor de: R$25"); // no denial now: the earlier note stays

    // The last open guide finished: "F"; un-finished again while the other stays finished: "P".
    EXPECT_TRUE(r.gravaLinha(Lista::Procedimentos, kG2, 970703, {0, 8000}).feito);
    EXPECT_EQ(r.salvaGuia({TipoGuia::SADT, kG2, kLote, true, recalculada(kG2)}).estadoLote, "F");
    // The fourth field is the finish flag: saving with false un-finishes the guide, deletes its
    // receivable and works out the lot's state again.
    EXPECT_EQ(r.salvaGuia({TipoGuia::SADT, kG1, kLote, false, recalculada(kG1)}).estadoLote, "P");
    EXPECT_EQ(num("SELECT COUNT(*) FROM recebimentos WHERE rec_OrigemInfo = 'GUI' AND rec_OrigemID = 970601"), 0);
    // Un-finishing stores empty strings in both columns, not NULL.
    EXPECT_EQ(texto("SELECT CONCAT('[', COALESCE(Con_FatFinaliz, 'null'), COALESCE(Con_FinalizOrigem, 'null'), ']') "
                    "FROM consulta WHERE Con_Codigo = 970601"),
              "[]");
    // With no finished guide left, the lot's state becomes the empty string, although the lot
    // started as NULL.
    EXPECT_EQ(r.salvaGuia({TipoGuia::SADT, kG2, kLote, false, recalculada(kG2)}).estadoLote, "");
    EXPECT_EQ(texto("SELECT COALESCE(Con_FatFinaliz, 'null') FROM lotes_cabecalho WHERE Lot_Cod = 57"), "");
}

// The amounts are chosen for binary rounding: as doubles, 0.1 + 0.2 is not equal to 0.3, while in
// cents 10 + 20 = 30. A comparison of doubles would refuse the valid save below.
TEST_F(RecebimentoAntigoGravacaoTest, FinalizarExigeGlosaMaisRecebidoIgualAoTotalEmCentavos)
{
    lote(kLote, "C", 0.3);
    guia({.codigo = kG1, .lote = kLote, .total = 0.3, .tipo = "C"});
    RecebimentoAntigoGravacao r = rec();
    // 10 + 10 cents against 30, so the finish is refused.
    const auto recusada = r.salvaGuia({TipoGuia::Consulta, kG1, kLote, true,
                                       {{"Rec_ValorGlosa", 0.1}, {"Rec_ValorFinal", 0.1}, {"Con_TotalGeral", 0.3}}});
    EXPECT_EQ(recusada.recusa, kMsgFinalizarSoma);
    // The receipt note takes at most its column's 255 characters.
    EXPECT_EQ(r.salvaGuia({TipoGuia::Consulta, kG1, kLote, false, {{"Con_ObservacaoGuia", QString(256, 'x')}}}).recusa,
              kMsgObservacaoLonga.arg(255));
    // Checked after both refusals, so neither of them may have written a received value.
    EXPECT_TRUE(texto("SELECT COALESCE(Rec_ValorFinal, '') FROM consulta WHERE Con_Codigo = 970601").isEmpty());

    const auto s = r.salvaGuia({TipoGuia::Consulta, kG1, kLote, true,
                                {{"Rec_ValorGlosa", 0.1}, {"Rec_ValorFinal", 0.2}, {"Con_TotalGeral", 0.3}}});
    ASSERT_TRUE(s.feito) << s.recusa.toStdString();
    EXPECT_EQ(s.estadoLote, "F"); // a one-guide lot
    // A consultation names the executing physician, where the SP/SADT receivable names the
    // requesting one. The note writes the denial with a decimal comma and no padding zero.
    EXPECT_EQ(texto("SELECT CONCAT(rec_DescreveOrigem, '|', rec_Descricao, '|', rec_ValorTotal, '|', rec_Observacao) "
                    "FROM recebimentos WHERE rec_OrigemInfo = 'GUI' AND rec_OrigemID = 970601"),
              "Guia de Consulta|Consulta data: 01/03/2024, médico Dr. Executante Recebimento|0.2|"
              "Glosa no valor de: R$0,1");
}

// The save sends no total, so the sum is checked against the guide's stored 90: 10 + 70 is refused
// and 10 + 80 passes. The receivable is kept under "GUH", apart from the "GUI" of the other
// guides, and its description names no physician.
TEST_F(RecebimentoAntigoGravacaoTest, HonorarioFinalizaContraOTotalDaGuiaComRecebivelGUH)
{
    lote(kLote, "H", 90);
    honorario(kG1, kLote, 90);
    RecebimentoAntigoGravacao r = rec();
    EXPECT_EQ(r.salvaGuia({TipoGuia::Honorario, kG1, kLote, true, {{"Rec_ValorGlosa", 10.0}, {"Rec_ValorFinal", 70.0}}})
                  .recusa,
              kMsgFinalizarSoma);
    ASSERT_TRUE(
        r.salvaGuia({TipoGuia::Honorario, kG1, kLote, true, {{"Rec_ValorGlosa", 10.0}, {"Rec_ValorFinal", 80.0}}}).feito);
    EXPECT_EQ(texto("SELECT CONCAT(rec_DescreveOrigem, '|', rec_Descricao, '|', rec_ValorTotal) FROM recebimentos "
                    "WHERE rec_OrigemInfo = 'GUH' AND rec_OrigemID = 970601"),
              "Guia de Honorário|Guia data: 02/03/2024|80");
    EXPECT_EQ(texto("SELECT Con_FatFinaliz FROM lotes_cabecalho WHERE Lot_Cod = 57"), "F");
}

// Makes the receivable's insert fail to show that the guide, the lot and the receivable are
// written in one transaction.
TEST_F(RecebimentoAntigoGravacaoTest, FalhaDoRecebivelNaoGravaNadaDaGuia)
{
    loteSADT();
    // The trigger rejects any insert into the table, and SQLSTATE 45000 is the standard state for
    // an error raised by the user's own SQL.
    TestDatabase::execAsRoot("CREATE TRIGGER vestrel35_clientes.t_teste_falha BEFORE INSERT ON "
                             "vestrel35_clientes.recebimentos FOR EACH ROW SIGNAL SQLSTATE '45000' "
                             "SET MESSAGE_TEXT = 'falha de teste'");
    RecebimentoAntigoGravacao r = rec();
    // 200 denied + 0 received equals the total, so the save passes its own check and gets as far
    // as the insert.
    EXPECT_THROW(r.salvaGuia({TipoGuia::SADT, kG1, kLote, true,
                              {{"Rec_ValorGlosa", 200.0}, {"Rec_ValorFinal", 0.0}, {"Con_TotalGeral", 200.0}}}),
                 EDatabaseError);
    EXPECT_EQ(texto("SELECT CONCAT('[', COALESCE(Con_FatFinaliz, ''), COALESCE(Rec_ValorGlosa, ''), ']') FROM consulta "
                    "WHERE Con_Codigo = 970601"),
              "[]");
    // The lot's state is still the NULL it was seeded with, so its update was undone too.
    EXPECT_EQ(texto("SELECT COALESCE(Con_FatFinaliz, 'null') FROM lotes_cabecalho WHERE Lot_Cod = 57"), "null");
}

// The refusals for a single line come first and the lot is marked after them, because from then on
// writes to its guides are refused on account of the lot.
TEST_F(RecebimentoAntigoGravacaoTest, LinhaRecusadaQuandoRepassadaOuFechadaPeloLoteOuDeOutraClinica)
{
    loteSADT();
    linha(970704, kG2, 10, "S");
    RecebimentoAntigoGravacao r = rec();
    EXPECT_EQ(r.gravaLinha(Lista::Procedimentos, kG2, 970704, {0, 1000}).recusa, kMsgRepasseLinha);
    // The line exists but belongs to clinic 1. The writer of clinic 2 cannot change it and, as the
    // next check shows, does not see it either.
    EXPECT_EQ(RecebimentoAntigoGravacao(*conn, 2).gravaLinha(Lista::Procedimentos, kG2, 970703, {0, 8000}).recusa,
              kMsgFalhaValores);
    EXPECT_EQ(RecebimentoAntigoGravacao(*conn, 2).linhas(Lista::Procedimentos, kG2).size(), 0);
    // 46 characters, one more than the 45 the expense's reason can hold.
    EXPECT_EQ(r.gravaLinha(Lista::Despesas, kG1, 970801, {0, 3000}, QString(46, 'x')).feito, false);
    // The lot marked from another desk while the guide form is open: its writes are refused.
    ASSERT_TRUE(RecebimentoAntigoGravacao(*conn, 1).marcaLote(TipoLote::SADT, kLote).feito);
    EXPECT_EQ(r.gravaLinha(Lista::Procedimentos, kG1, 970701, {0, 10000}).recusa, kMsgFechadaPeloLote);
    EXPECT_EQ(r.gravaLinha(Lista::Despesas, kG1, 970801, {3000, 0}).recusa, kMsgFechadaPeloLote);
    // Even a save that does not finish the guide is refused once the lot has closed it.
    EXPECT_EQ(r.salvaGuia({TipoGuia::SADT, kG1, kLote, false, {{"Rec_ValorGlosa", 1.0}}}).recusa, kMsgFechadaPeloLote);
    // The denial of 3000 cents refused above left no trace.
    EXPECT_EQ(num("SELECT Rec_ValorGlosa FROM consulta_outrasdespesas WHERE Out_ID = 970801"), 0);
}

// The lot gives each guide and line its total less the denial already recorded, and leaves that
// denial in place. A receivable the lot already has is updated.
TEST_F(RecebimentoAntigoGravacaoTest, MarcarLoteRecebeORestoMantemGlosasEEditaORecebivel)
{
    lote(kLote, "E", 1000);
    guia({.codigo = kG1, .lote = kLote, .total = 600, .glosa = 100});
    guia({.codigo = kG2, .lote = kLote, .total = 400});
    linha(970701, kG1, 600);
    // The denial is recorded on the line as well as on the guide, since marking works out each one
    // separately.
    sql("UPDATE consulta_procedimentos SET Rec_ValorGlosa = 100 WHERE con_ID = 970701");
    despesa(970801, kG2, "05", 40);
    // A "LOT" row of this lot already there: edited, not doubled.
    sql("INSERT INTO recebimentos (Cli_ID, rec_OrigemID, rec_OrigemInfo, rec_DescreveOrigem, rec_Descricao, rec_parcela, "
        "rec_parcelaTotal, rec_ValorTotal, rec_ValorParcela, rec_DataDocumento, rec_Status, rec_DataAReceber, "
        "rec_TipoRecebimento) VALUES (1, 57, 'LOT', 'Lote', 'antigo', 1, 1, 1, 1, '2024-01-01', 'A', '2024-01-01', 'D')");
    const auto m = rec().marcaLote(TipoLote::SADT, kLote);
    ASSERT_TRUE(m.feito) << m.recusa.toStdString();
    // "L" marks guides finished by their lot. Guide 1 receives 600 - 100 = 500 and guide 2, with
    // no denial, its full 400.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(Con_FatFinaliz, Con_FinalizOrigem, Rec_ValorFinal, '/', "
                    "Con_TotalGeral_Recebido, '/', COALESCE(Rec_ValorGlosa, 0)) ORDER BY Con_Codigo) FROM consulta "
                    "WHERE ID_Lote = 57"),
              "FL500/500/100,FL400/400/0");
    EXPECT_EQ(num("SELECT Rec_ValorFinal FROM consulta_procedimentos WHERE con_ID = 970701"), 500);
    EXPECT_EQ(num("SELECT Rec_ValorFinal FROM consulta_outrasdespesas WHERE Out_ID = 970801"), 40);
    EXPECT_EQ(texto("SELECT Con_FatFinaliz FROM lotes_cabecalho WHERE Lot_Cod = 57"), "F");
    // 900 is the lot's 1000 less the 100 denied, the same as 500 + 400. A second row would appear
    // after a comma, and the closing bar shows an empty note, since CONCAT_WS would leave out a
    // NULL one.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', rec_DescreveOrigem, rec_Descricao, rec_ValorTotal, "
                    "rec_ValorParcela, rec_ValorRecebido, rec_Status, rec_TipoRecebimento, rec_ObservacaoOutroMeio, "
                    "DATE(rec_DataDocumento), DATE(rec_DataAReceber), rec_Observacao)) FROM recebimentos "
                    "WHERE rec_OrigemInfo = 'LOT' AND rec_OrigemID = 57 AND Cli_ID = 1"),
              "Lote|Lote nº: 57 de 05/03/2024|900|900|900|R|O|Por confirmação|2024-03-05|2024-04-10|");
}

// Marking the lot writes what each guide and line receives (its total less its denial) brought to
// the cent by the program's one rule (SqlDinheiro), not by ROUND(x, 2): a guide of 1,005 without a
// denial receives 1,01; one of 3,005 with a denial of 2,00 too.
TEST_F(RecebimentoAntigoGravacaoTest, MarcarLoteArredondaOCentavoPelaRegraDoPrograma)
{
    for (const MeiosDeCentavo::Caso &c : MeiosDeCentavo::casos()) {
        if (c.reais < 0)
            continue; // a lot receives no negative amount
        for (const double glosa : {0.0, 2.0}) {
            // The same ids are inserted on every pass, so the tables must be emptied each time.
            TestDatabase::reset(kTabelas);
            lote(kLote, "E", 1000);
            guia({.codigo = kG1, .lote = kLote, .glosa = glosa});
            linha(970701, kG1, 0);
            despesa(970801, kG1, "01", 0);
            // Seventeen digits carry a double through text unchanged, and the "e0" makes MySQL
            // read the number as a floating one and not as an exact decimal. It works as long as
            // the number is not printed with an exponent of its own.
            const QString v = QString::number(c.reais + glosa, 'g', 17) + QStringLiteral("e0");
            sql(QStringLiteral("UPDATE consulta SET Con_TotalGeral = %1 WHERE Con_Codigo = %2").arg(v).arg(kG1));
            sql(QStringLiteral("UPDATE consulta_procedimentos SET Pro_ValorTotal = %1, Rec_ValorGlosa = %2 "
                               "WHERE con_ID = 970701")
                    .arg(v)
                    .arg(glosa));
            sql(QStringLiteral("UPDATE consulta_outrasdespesas SET Out_valorTotal = %1, Rec_ValorGlosa = %2 "
                               "WHERE Out_ID = 970801")
                    .arg(v)
                    .arg(glosa));
            const auto m = rec().marcaLote(TipoLote::SADT, kLote);
            ASSERT_TRUE(m.feito) << m.recusa.toStdString();
            // The denial is added and taken away again on purpose: in doubles (x + 2) - 2 may
            // differ from x in the last bits, and near half a cent that can change the rounding.
            // The expected value must go through the same subtraction as the stored one.
            const qint64 esperado = Dinheiro::deReais((c.reais + glosa) - glosa).centavos();
            // The guide keeps the received value in two columns, and both must agree with the line
            // and the expense.
            for (const char *lido : {"SELECT Rec_ValorFinal FROM consulta WHERE Con_Codigo = 970601",
                                     "SELECT Con_TotalGeral_Recebido FROM consulta WHERE Con_Codigo = 970601",
                                     "SELECT Rec_ValorFinal FROM consulta_procedimentos WHERE con_ID = 970701",
                                     "SELECT Rec_ValorFinal FROM consulta_outrasdespesas WHERE Out_ID = 970801"})
                EXPECT_EQ(DinheiroBanco::le(valor(QLatin1String(lido))).centavos(), esperado)
                    << lido << " " << c.reais << " - " << glosa;
        }
    }
}

// With no denial the receivable is worth the lot's 1000, which here is also the sum of its guides,
// 600 + 400. The reopening then has to undo everything the marking wrote.
TEST_F(RecebimentoAntigoGravacaoTest, MarcarLoteSemGlosaTomaOValorDoLote)
{
    lote(kLote, "C", 1000);
    guia({.codigo = kG1, .lote = kLote, .total = 600, .tipo = "C"});
    guia({.codigo = kG2, .lote = kLote, .total = 400, .tipo = "C"});
    ASSERT_TRUE(rec().marcaLote(TipoLote::Consulta, kLote).feito);
    EXPECT_EQ(num("SELECT rec_ValorRecebido FROM recebimentos WHERE rec_OrigemInfo = 'LOT' AND rec_OrigemID = 57"), 1000);
    // Reopen: everything back, Con_TotalGeral_Recebido cleared, the receivable deleted.
    const auto a = rec().reabreLote(TipoLote::Consulta, kLote);
    ASSERT_TRUE(a.feito) << a.recusa.toStdString();
    // No guide here was paid out, so no line had to be kept.
    EXPECT_FALSE(a.linhasMantidas);
    // Testing for NULL is stricter than testing for blank: reopening a lot must clear these
    // columns to NULL, where un-finishing a single guide leaves empty strings.
    EXPECT_EQ(num("SELECT COUNT(*) FROM consulta WHERE ID_Lote = 57 AND (Rec_ValorFinal IS NOT NULL OR "
                  "Con_TotalGeral_Recebido IS NOT NULL OR Con_FatFinaliz IS NOT NULL OR Con_FinalizOrigem IS NOT NULL)"),
              0);
    EXPECT_EQ(num("SELECT COUNT(*) FROM recebimentos WHERE rec_OrigemInfo = 'LOT' AND rec_OrigemID = 57"), 0);
    EXPECT_TRUE(valor("SELECT Con_FatFinaliz FROM lotes_cabecalho WHERE Lot_Cod = 57").isNull());
}

// Each case seeds its own lot, tries one marking or reopening, and must get the exact message with
// guides and receivables unchanged.
TEST_F(RecebimentoAntigoGravacaoTest, RecusasDoLoteNaoGravamNada)
{
    struct Caso
    {
        const char *nome;
        // Kept as a function and not run while the table is built, because the seeding has to come
        // after the reset inside the loop.
        std::function<void()> prepara;
        bool marca; // else reopen
        TipoLote tipo;
        QString recusa;
    };
    const Caso casos[] = {
        {"marca lote finalizado", [] { lote(kLote, "C", 10, "F"); }, true, TipoLote::Consulta, kMsgLoteFinalizado},
        {"marca com guia finalizada",
         [] {
             lote(kLote, "C", 10, "P");
             // Finished by itself ("I") inside a partly received lot. That one guide is enough to
             // stop the marking of the whole lot.
             guia({.codigo = kG1, .lote = kLote, .total = 10, .fat = "F", .origem = "I", .tipo = "C"});
             guia({.codigo = kG2, .lote = kLote, .total = 10, .tipo = "C"});
         },
         true, TipoLote::Consulta, kMsgGuiasFinalizadasMarcar},
        {"marca de outra clínica", [] { lote(kLote, "C", 10, "", 2); }, true, TipoLote::Consulta, kMsgLoteNaoEncontrado},
        {"marca de outro tipo", [] { lote(kLote, "E", 10); }, true, TipoLote::Consulta, kMsgLoteNaoEncontrado},
        {"reabre com guia individual",
         [] {
             lote(kLote, "C", 10, "F");
             // The lot is "F", but its guide was finished by itself, so reopening the lot must not
             // undo it.
             guia({.codigo = kG1, .lote = kLote, .total = 10, .fat = "F", .origem = "I", .tipo = "C"});
         },
         false, TipoLote::Consulta, kMsgGuiasFinalizadasReabrir},
        {"reabre lote aberto", [] { lote(kLote, "C", 10, "P"); }, false, TipoLote::Consulta, kMsgLoteAberto},
        {"reabre consulta repassada",
         [] {
             lote(kLote, "C", 10, "F");
             // Finished by the lot, so its origin allows the reopening; the "S" of the paid-out
             // consultation is what stops it.
             guia({.codigo = kG1, .lote = kLote, .total = 10, .fat = "F", .origem = "L", .repasse = "S", .tipo = "C"});
         },
         false, TipoLote::Consulta, kMsgRepasseConsultas},
    };
    for (const Caso &c : casos) {
        // Adds the case's name to any failure, since the checks below are shared by all cases.
        SCOPED_TRACE(c.nome);
        TestDatabase::reset(kTabelas);
        c.prepara();
        // GROUP_CONCAT gives NULL for a lot without guides, as in the first case, and a NULL would
        // make the whole CONCAT NULL. The inner COALESCE keeps the count of receivables readable.
        const QString antes = texto("SELECT CONCAT((SELECT COUNT(*) FROM recebimentos), '/', "
                                    "(SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(',', Con_FatFinaliz, Rec_ValorFinal)), '') "
                                    "FROM consulta WHERE ID_Lote = 57))");
        RecebimentoAntigoGravacao r = rec();
        const auto res = c.marca ? r.marcaLote(c.tipo, kLote) : r.reabreLote(c.tipo, kLote);
        EXPECT_FALSE(res.feito);
        EXPECT_EQ(res.recusa, c.recusa);
        EXPECT_EQ(texto("SELECT CONCAT((SELECT COUNT(*) FROM recebimentos), '/', "
                        "(SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(',', Con_FatFinaliz, Rec_ValorFinal)), '') "
                        "FROM consulta WHERE ID_Lote = 57))"),
                  antes);
    }
}

// Unlike a consultation lot, an SP/SADT lot with a paid-out guide can be reopened. The procedure
// lines of that guide keep their received value, its expenses are cleared like the others, and the
// result reports that lines were kept.
TEST_F(RecebimentoAntigoGravacaoTest, ReabrirSADTComGuiaRepassadaMantemSuasLinhasELimpaDespesas)
{
    loteSADT();
    sql("UPDATE consulta SET Con_repasse = 'S' WHERE Con_Codigo = 970602");
    // An expense on the paid-out guide, needed to show that only procedure lines are kept.
    despesa(970803, kG2, "05", 15);
    ASSERT_TRUE(rec().marcaLote(TipoLote::SADT, kLote).feito);
    const auto a = rec().reabreLote(TipoLote::SADT, kLote);
    ASSERT_TRUE(a.feito) << a.recusa.toStdString();
    EXPECT_TRUE(a.linhasMantidas);
    // Guide 1 was not paid out, so its line goes back to NULL.
    EXPECT_TRUE(valor("SELECT Rec_ValorFinal FROM consulta_procedimentos WHERE con_ID = 970701").isNull());
    EXPECT_EQ(num("SELECT Rec_ValorFinal FROM consulta_procedimentos WHERE con_ID = 970703"), 80); // kept
    EXPECT_EQ(num("SELECT COUNT(*) FROM consulta_outrasdespesas WHERE Con_Codigo IN (970601, 970602) AND "
                  "Rec_ValorFinal IS NOT NULL"),
              0);
}

// The lot has no receivable yet, so the marking must insert one and meets the trigger. Guides,
// lines and the lot's state must all return to what they were.
TEST_F(RecebimentoAntigoGravacaoTest, FalhaNoRecebivelDoLoteNaoGravaNada)
{
    loteSADT();
    TestDatabase::execAsRoot("CREATE TRIGGER vestrel35_clientes.t_teste_falha BEFORE INSERT ON "
                             "vestrel35_clientes.recebimentos FOR EACH ROW SIGNAL SQLSTATE '45000' "
                             "SET MESSAGE_TEXT = 'falha de teste'");
    EXPECT_THROW(rec().marcaLote(TipoLote::SADT, kLote), EDatabaseError);
    EXPECT_EQ(num("SELECT COUNT(*) FROM consulta WHERE ID_Lote = 57 AND Con_FatFinaliz IS NOT NULL"), 0);
    EXPECT_EQ(num("SELECT COUNT(*) FROM consulta_procedimentos WHERE Con_Codigo IN (970601, 970602) AND "
                  "Rec_ValorFinal IS NOT NULL"),
              0);
    EXPECT_TRUE(valor("SELECT Con_FatFinaliz FROM lotes_cabecalho WHERE Lot_Cod = 57").isNull());
}

// Two threads mark the same lot, each on a connection of its own. Whichever comes second must see
// the lot as finished and be refused, not add a second receivable.
TEST_F(RecebimentoAntigoGravacaoTest, DuasMesasMarcandoOMesmoLoteFazemUmRecebivel)
{
    loteSADT();
    // Sized before the threads start, so each one writes its own element and the vector never
    // grows under them.
    std::vector<RecebimentoAntigoGravacao::Resultado> r(2);
    const auto erros = onThreads(2, [&](int i, DbConnection &c) {
        r[i] = RecebimentoAntigoGravacao(c, 1).marcaLote(TipoLote::SADT, kLote);
    });
    // An empty text from each thread means that neither ended in an error, such as a deadlock
    // passed on by the database.
    EXPECT_EQ(erros[0] + erros[1], QString());
    EXPECT_EQ(int(r[0].feito) + int(r[1].feito), 1);
    // Which thread wins is not fixed, so the refusal is read from the one that lost.
    EXPECT_EQ(r[0].feito ? r[1].recusa : r[0].recusa, kMsgLoteFinalizado);
    EXPECT_EQ(num("SELECT COUNT(*) FROM recebimentos WHERE rec_OrigemInfo = 'LOT' AND rec_OrigemID = 57"), 1);
}

// Sets a guide's finish against the marking of its lot. Either order is valid, but both must not
// succeed: the money of guide 2 would then be received twice, once by itself and once with the
// lot.
TEST_F(RecebimentoAntigoGravacaoTest, GuiaFinalizadaEntreAListaEAMarcacaoRecusaAMarcacao)
{
    loteSADT();
    std::vector<RecebimentoAntigoGravacao::Resultado> r(2);
    const auto erros = onThreads(2, [&](int i, DbConnection &c) {
        RecebimentoAntigoGravacao g(c, 1);
        if (i == 0)
            r[0] = g.salvaGuia({TipoGuia::SADT, kG2, kLote, true, {{"Rec_ValorGlosa", 0.0}, {"Rec_ValorFinal", 80.0}}});
        else
            r[1] = g.marcaLote(TipoLote::SADT, kLote);
    });
    EXPECT_EQ(erros[0] + erros[1], QString());
    // Whichever ran first, the lot ends either marked whole or with one guide finished by itself.
    if (r[0].feito) {
        // The guide was first: the marking finds it finished and leaves no receivable for the lot.
        EXPECT_EQ(r[1].recusa, kMsgGuiasFinalizadasMarcar);
        EXPECT_EQ(num("SELECT COUNT(*) FROM recebimentos WHERE rec_OrigemInfo = 'LOT' AND rec_OrigemID = 57"), 0);
    } else {
        // The lot was first: the guide is already closed by it, so the save is refused.
        EXPECT_EQ(r[0].recusa, kMsgFechadaPeloLote);
        EXPECT_TRUE(r[1].feito);
    }
}

} // namespace RecebimentoAntigoGravacaoCasos
