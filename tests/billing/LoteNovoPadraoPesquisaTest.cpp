// The lot list's search: which key filter wins, the conditions each filter, kind and state add,
// and the query on the test database (lot dates by whole days, the order and the limit, guide
// filters counting their guides, typed "%" and "_", another clinic's lots).
#include "DatasetSql.h"
#include "DataTestConnection.h"
#include "Dataset.h"
#include "DinheiroBanco.h"
#include "LoteFixture.h"
#include "LoteEdicao.h"
#include "LoteNovoPadraoPesquisa.h"
#include "MeiosDeCentavo.h"

#include <gtest/gtest.h>

#include <memory>

namespace LoteNovoPadraoPesquisaCasos {

using namespace LoteFixture;
using namespace LoteNovoPadrao;

namespace {

// Checks the lot search at two levels. The tests without the fixture call trataFiltros and monta
// alone and look at the filter fields, the statement text and the bound values. The fixture's
// tests write lots and guides through LoteFixture, then go through lista, which builds the query
// with monta and runs it with pesquisa on the test connection. They share the database tables, so
// each one starts from a clean-up and then compares the full list of lot numbers it gets back.
class LoteNovoPadraoPesquisaTest : public ::testing::Test
{
protected:
    // The clean-up lets a test expect an exact list of ids: a lot left by an earlier test would
    // show up in every unfiltered search.
    void SetUp() override
    {
        limpa();
        conn = makeTestConnection();
    }
    // The defaults stand for a search with no kind or state chosen, in clinic 1, the clinic where
    // the tests' plain lote() calls are found.
    QList<QVariantMap> lista(const Campos &c, Tipo t = Tipo::Todos, Situacao s = Situacao::Todas, qint64 cli = 1)
    {
        return LoteNovoPadrao::pesquisa(*conn, monta(c, t, s, cli));
    }
    // Keeps the rows' order, so comparing with a list of ids checks the sorting as well as the
    // selection.
    static QList<qint64> ids(const QList<QVariantMap> &l)
    {
        QList<qint64> r;
        for (const QVariantMap &m : l)
            r << m.value(QStringLiteral("IdLote")).toLongLong();
        return r;
    }
    // Overwrites the creation moment after the lot exists, since the date tests and the sorting
    // test need moments they choose themselves.
    static void gerado(qint64 l, const QString &quando)
    {
        exec(QStringLiteral("UPDATE vestrel35_guias.lotenovopadrao SET DataGerado=? WHERE IdLote=?"), {quando, l});
    }
    std::unique_ptr<DbConnection> conn;
};

} // namespace

TEST(LoteNovoPadraoFiltros, TheFirstKeyFieldWins)
{
    // Filled by position. The fields are strings, so a changed member order in Campos would still
    // compile and put these values in the wrong filters.
    Campos tudo{QStringLiteral("10/05/2026"), QStringLiteral("12"),   QStringLiteral("57001"),
                QStringLiteral("GP1"),        QStringLiteral("GO1"),  QStringLiteral("S1"),
                QStringLiteral("Maria"),      QStringLiteral("Vida"), QStringLiteral("01/05/2026"),
                QStringLiteral("31/05/2026"), QStringLiteral("P-9")};
    struct Caso
    {
        const char *oque;
        QString Campos::*ate; // the fields before this one are emptied first
        // The one field expected to keep its value; the others must come back empty.
        QString Campos::*fica;
    };
    // The row order is the precedence itself. Each row names the previous winner in its second
    // column, so a row moved or left out breaks the rows after it.
    const Caso casos[] = {
        {"registration beats all", nullptr, &Campos::numeroRegistro},
        {"provider guide number", &Campos::numeroRegistro, &Campos::numGuiaPrest},
        {"operator guide number", &Campos::numGuiaPrest, &Campos::numGuiaOp},
        {"protocol", &Campos::numGuiaOp, &Campos::protocolo},
        {"password", &Campos::protocolo, &Campos::senha},
        {"lot number", &Campos::senha, &Campos::lote},
        {"lot date", &Campos::lote, &Campos::dataLote},
    };
    // Grows from case to case and is not reset: by the "protocol" row it holds the registration
    // and both guide numbers, which leaves the protocol as the first key field still filled.
    QList<QString Campos::*> vazios;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        if (c.ate)
            vazios << c.ate;
        // A fresh copy for each row, because trataFiltros changes its argument in place.
        Campos campos = tudo;
        for (auto v : vazios)
            campos.*v = QString();
        trataFiltros(campos);
        // Comparing the whole struct also proves that patient, operator and interval are dropped
        // when a key field wins: in the last row the lot date stays and the interval 01/05 to
        // 31/05 goes.
        Campos esperado;
        esperado.*(c.fica) = tudo.*(c.fica);
        EXPECT_EQ(campos, esperado);
    }
    // "Nº Registro:" with "Lote Nº": the registration only.
    Campos dois;
    dois.numeroRegistro = QStringLiteral("57001");
    dois.lote = QStringLiteral("12");
    trataFiltros(dois);
    EXPECT_EQ(dois.lote, QString());
    EXPECT_EQ(dois.numeroRegistro, QStringLiteral("57001"));
    // None of the key fields: patient, operator and interval stay together; blanks count as empty.
    Campos resto{QStringLiteral("  /  /    "),
                 QStringLiteral("  "),
                 {},
                 {},
                 {},
                 {},
                 QStringLiteral("Maria"),
                 QStringLiteral("Vida"),
                 QStringLiteral("01/05/2026"),
                 QStringLiteral("31/05/2026"),
                 {}};
    // The empty date mask and the two spaces must not win as lot date or lot number, and they must
    // also come back exactly as typed.
    const Campos antes = resto;
    trataFiltros(resto);
    EXPECT_EQ(resto, antes);
}

TEST(LoteNovoPadraoFiltros, EachFilterKindAndStateAddsItsCondition)
{
    struct Caso
    {
        const char *oque;
        Campos campos;
        Tipo tipo;
        Situacao situacao;
        QString trecho; // in the statement
        const char *parametro;
        QVariant valor;
    };
    // Builds a search with a single field filled, so that the condition found in the statement can
    // only come from that field, the kind or the state of the row.
    auto com = [](QString Campos::*f, const char *v) {
        Campos c;
        c.*f = QString::fromUtf8(v);
        return c;
    };
    // Patient and operator are searched anywhere in the name, so the value gets a % at both ends
    // and the typed wildcard a backslash: 50% is bound as %50\%%. The protocol gets the backslash
    // but no outer %, so P_1 matches the whole number only. Lot and registration, typed as text,
    // are bound as whole numbers.
    const Caso casos[] = {
        {"lot number", com(&Campos::lote, "12"), Tipo::Todos, Situacao::Todas, "L.IdLote=:pLote", "pLote", 12LL},
        {"registration", com(&Campos::numeroRegistro, "57001"), Tipo::Todos, Situacao::Todas,
         "G.GuRegOrigem=:pGuRegOrigem AND G.GuRegTipo=:pGuRegTipo", "pGuRegOrigem", 57001LL},
        {"provider number", com(&Campos::numGuiaPrest, "GP1"), Tipo::Todos, Situacao::Todas,
         "G.NumGuiaPrestador=:pNumGuiaPrestador", "pNumGuiaPrestador", QStringLiteral("GP1")},
        {"operator number", com(&Campos::numGuiaOp, "GO1"), Tipo::Todos, Situacao::Todas,
         "G.NumGuiaOperadora=:pNumGuiaOperadora", "pNumGuiaOperadora", QStringLiteral("GO1")},
        {"password", com(&Campos::senha, "S1"), Tipo::Todos, Situacao::Todas, "G.Senha=:pSenha", "pSenha",
         QStringLiteral("S1")},
        {"patient, its % literal", com(&Campos::paciente, "50%"), Tipo::Todos, Situacao::Todas,
         "G.NomePaciente LIKE :pPacNome", "pPacNome", QStringLiteral("%50\\%%")},
        {"operator, its _ literal", com(&Campos::convenio, "a_b"), Tipo::Todos, Situacao::Todas,
         "C.Op_Fantasia LIKE :pCvnNome", "pCvnNome", QStringLiteral("%a\\_b%")},
        {"protocol as typed", com(&Campos::protocolo, "P_1"), Tipo::Todos, Situacao::Todas,
         "L.NumeroProtocolo LIKE :pNumeroProtocolo", "pNumeroProtocolo", QStringLiteral("P\\_1")},
        {"kind Consulta",
         {},
         Tipo::Consulta,
         Situacao::Todas,
         "L.TipoGuia=:pTipoGuia",
         "pTipoGuia",
         QStringLiteral("C")},
        {"kind SADT", {}, Tipo::SADTExames, Situacao::Todas, "L.TipoGuia=:pTipoGuia", "pTipoGuia", QStringLiteral("E")},
        {"kind fee", {}, Tipo::Honorario, Situacao::Todas, "L.TipoGuia=:pTipoGuia", "pTipoGuia", QStringLiteral("H")},
        {"open", {}, Tipo::Todos, Situacao::Abertos, "L.LoteSituacao=:pStatus", "pStatus", QStringLiteral("A")},
        {"sent", {}, Tipo::Todos, Situacao::Enviados, "L.LoteSituacao=:pStatus", "pStatus", QStringLiteral("E")},
        {"finalised",
         {},
         Tipo::Todos,
         Situacao::Finalizadas,
         "L.LoteSituacao=:pStatus",
         "pStatus",
         QStringLiteral("F")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        // Clinic 7 differs from the clinic 1 used elsewhere, so the check of pCliID below shows
        // that the value comes from the argument.
        const Consulta q = monta(c.campos, c.tipo, c.situacao, 7);
        // Needs no connection: the statement is only written into it and read back, not run.
        Dataset ds;
        q.aplica(ds);
        EXPECT_TRUE(DatasetSql::sql(ds).contains(c.trecho)) << DatasetSql::sql(ds).toStdString();
        EXPECT_EQ(q.valor(QString::fromLatin1(c.parametro)), c.valor);
        EXPECT_EQ(q.valor(QStringLiteral("pCliID")), QVariant(qint64(7)));
    }
    // "Todos" and "Todas" add nothing; a date before 2022 is no filter.
    const Consulta nada = monta(com(&Campos::dataLote, "31/12/2021"), Tipo::Todos, Situacao::Todas, 1);
    // An invalid QVariant means that the parameter was not bound. 31/12/2021 is the last day on
    // the ignored side of the limit.
    for (const char *p : {"pTipoGuia", "pStatus", "pDataGerado"})
        EXPECT_FALSE(nada.valor(QString::fromLatin1(p)).isValid()) << p;
}

TEST_F(LoteNovoPadraoPesquisaTest, LotDatesTakeWholeDays)
{
    const qint64 l = lote();
    // The time of day matters: a comparison with midnight of 10/05 would miss this lot, both as an
    // exact date and as the end of an interval.
    gerado(l, QStringLiteral("2026-05-10 14:30:00"));
    struct Caso
    {
        const char *dataLote, *ini, *fim;
        bool acha;
    };
    // An interval may have one end only: a start alone finds this day and later, an end alone
    // finds this day and earlier. No row mixes lot date and interval, because the lot date would
    // clear the interval.
    const Caso casos[] = {
        {"10/05/2026", "", "", true},  {"11/05/2026", "", "", false}, {"", "10/05/2026", "10/05/2026", true},
        {"", "10/05/2026", "", true},  {"", "", "10/05/2026", true},  {"", "11/05/2026", "12/05/2026", false},
        {"", "", "09/05/2026", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.dataLote) + "|" + c.ini + "|" + c.fim);
        Campos campos;
        campos.dataLote = QString::fromLatin1(c.dataLote);
        campos.dataIni = QString::fromLatin1(c.ini);
        campos.dataFim = QString::fromLatin1(c.fim);
        EXPECT_EQ(ids(lista(campos)), c.acha ? QList<qint64>{l} : QList<qint64>{});
    }
}

TEST_F(LoteNovoPadraoPesquisaTest, StatesNewestFirstAtMostEightyWithTheirGuides)
{
    // 90 lots: removed, finalised, sent and open, created a minute apart.
    const char *estados = "AEFR";
    // Position i has the state estados[i % 4], which the searches by number at the end of the test
    // rely on.
    QList<qint64> todos;
    for (int i = 0; i < 90; ++i) {
        const qint64 l = lote(QString(QLatin1Char(estados[i % 4])));
        // From 08:00 to 09:29, each minute used once; equal moments would break the strict
        // comparison below.
        gerado(l, QDateTime(QDate(2026, 5, 1), QTime(8, 0)).addSecs(60 * i).toString(Qt::ISODate));
        todos << l;
    }
    const QList<QVariantMap> l = lista({});
    // There are 23 lots each in A and E and 22 each in F and R. Sorted by state from R down, the
    // first three states take 67 of the eighty places, which leaves 13 for the newest open lots.
    ASSERT_EQ(l.size(), kMaximoLotes);
    // Sorts after the four state letters, so the first row passes the order check and is not
    // compared with the still invalid date.
    QString ultimo = QStringLiteral("Z");
    QDateTime antes;
    for (const QVariantMap &m : l) {
        const QString s = m.value(QStringLiteral("LoteSituacao")).toString();
        const QDateTime d = m.value(QStringLiteral("DataGerado")).toDateTime();
        EXPECT_LE(s, ultimo);
        // Dates must fall only within one state; at a change of state they start again from that
        // state's newest lot.
        if (s == ultimo) {
            EXPECT_LT(d, antes);
        }
        ultimo = s;
        antes = d;
    }
    EXPECT_EQ(l.first().value(QStringLiteral("LoteSituacao")).toString(), QStringLiteral("R"));
    EXPECT_EQ(l.last().value(QStringLiteral("LoteSituacao")).toString(), QStringLiteral("A"));

    // A lot number under "Abertos": found only when open.
    Campos numero;
    // This is the oldest open lot, which the limit cuts from the full list, so finding it shows
    // that the number is applied before the limit.
    numero.lote = QString::number(todos.at(0)); // "A"
    EXPECT_EQ(ids(lista(numero, Tipo::Todos, Situacao::Abertos)), QList<qint64>{todos.at(0)});
    // A key filter clears the other typed fields but not the state chosen, so both conditions
    // apply.
    numero.lote = QString::number(todos.at(2)); // "F"
    EXPECT_TRUE(lista(numero, Tipo::Todos, Situacao::Abertos).isEmpty());
}

// A lot's value, in the list and in the editor's details, is its guides' total brought to the cent
// by the program's one rule (SqlDinheiro), not by ROUND(x, 2): a guide of 1,005 makes a lot of 1,01.
TEST_F(LoteNovoPadraoPesquisaTest, TheLotsValueIsToTheCentByTheOneRule)
{
    for (const MeiosDeCentavo::Caso &c : MeiosDeCentavo::casos()) {
        // SetUp runs once per test, not per case; without this the previous case's lot would also
        // be listed.
        limpa();
        const qint64 l = lote();
        // A single guide makes the lot's total equal to the case's value, so any difference comes
        // from the rounding.
        guia({.lote = l, .valor = c.reais});
        const QList<QVariantMap> lotes = lista({});
        ASSERT_EQ(ids(lotes), QList<qint64>{l});
        EXPECT_EQ(DinheiroBanco::le(lotes.first().value(QStringLiteral("ValorTotalFaturado"))).centavos(), c.centavos)
            << c.reais;
        // Reads the same lot through the editor's query, which must round as the list does.
        Dataset detalhes(conn.get());
        LoteEdicao(*conn, 1, QStringLiteral("Mesa 1")).abreDetalhes(detalhes, l);
        ASSERT_FALSE(detalhes.eof());
        EXPECT_EQ(DinheiroBanco::le(detalhes.value(QStringLiteral("Valor_Total"))).centavos(), c.centavos) << c.reais;
    }
}

TEST_F(LoteNovoPadraoPesquisaTest, GuideFiltersCountTheirGuidesAndOtherClinicsStayOut)
{
    // State F puts this lot before the empty open one created later, which the order of the
    // expected ids below depends on.
    const qint64 l = lote(QStringLiteral("F"));
    Guia a;
    a.lote = l;
    a.status = QStringLiteral("F");
    a.valor = 100.5;
    const qint64 ga = guia(a);
    // The same struct is changed and stored again: the lot gets two guides, 100.5 and 20, hence
    // the 120.5 expected below.
    a.valor = 20;
    a.pac = 35002;
    const qint64 gb = guia(a);
    // Only the second guide gets this name and password, so a guide filter has to count one of the
    // lot's two guides.
    exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET NomePaciente='Ana 50% Souza', Senha='S_1' "
                        "WHERE GuID=?"),
         {gb});
    // A lot without guides must still be listed, with a count and a total of zero.
    const qint64 vazio = lote(QStringLiteral("A"));
    const qint64 outra = lote(QStringLiteral("A"), QStringLiteral("C"), 30001, 2);
    Guia b = a;
    b.cli = 2;
    b.lote = outra;
    guia(b);
    Q_UNUSED(ga);

    const QList<QVariantMap> todos = lista({});
    EXPECT_EQ(ids(todos), (QList<qint64>{l, vazio}));
    EXPECT_EQ(todos.at(0).value(QStringLiteral("TotalGuias")).toLongLong(), 2);
    EXPECT_DOUBLE_EQ(todos.at(0).value(QStringLiteral("ValorTotalFaturado")).toDouble(), 120.5);
    EXPECT_EQ(todos.at(0).value(QStringLiteral("LoteSituDescr")).toString(), QStringLiteral("Finalizado"));
    EXPECT_EQ(todos.at(0).value(QStringLiteral("CvnNome")).toString(), QStringLiteral("Saúde Vida"));
    EXPECT_EQ(todos.at(1).value(QStringLiteral("TotalGuias")).toLongLong(), 0);
    EXPECT_DOUBLE_EQ(todos.at(1).value(QStringLiteral("ValorTotalFaturado")).toDouble(), 0);

    struct Caso
    {
        const char *oque;
        Campos campos;
        QList<qint64> lotes;
        // Guides left after the filter, not the lot's full count; read only when a lot is found.
        qint64 guias;
    };
    // Taken as wildcards, 5_% would match the name through "50% Souza" and S% would match the
    // password S_1; taken literally, neither is there.
    Campos pac, pct, sub, senha;
    pac.paciente = QStringLiteral("50%");
    pct.paciente = QStringLiteral("5_%");
    senha.senha = QStringLiteral("S_1");
    sub.senha = QStringLiteral("S%");
    const Caso casos[] = {
        {"a patient with % typed", pac, {l}, 1},
        {"an _ typed matches only itself", pct, {}, 0},
        {"a password", senha, {l}, 1},
        {"a typed % in a password is no wildcard", sub, {}, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        const QList<QVariantMap> r = lista(c.campos);
        EXPECT_EQ(ids(r), c.lotes);
        if (!r.isEmpty()) {
            EXPECT_EQ(r.at(0).value(QStringLiteral("TotalGuias")).toLongLong(), c.guias);
        }
    }
    // Clinic 2 sees only its own lot.
    EXPECT_EQ(ids(lista({}, Tipo::Todos, Situacao::Todas, 2)), QList<qint64>{outra});
}

} // namespace LoteNovoPadraoPesquisaCasos
