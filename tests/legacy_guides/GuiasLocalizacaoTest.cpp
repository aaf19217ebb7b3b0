// The guide search's statements over a month of guides: mode x method x requester x order give
// the rows and their order; the requesters' codes and the typed name are bound and taken
// literally; another clinic's rows never show; a blank month lists nothing.
#include "DatasetSql.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "GuiasLocalizacao.h"
#include "LocalizaGuiasFixture.h"
#include "TestSession.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace GuiasLocalizacaoCasos {

namespace {

using namespace GuiasLocalizacao;
namespace F = LocalizaGuiasFixture;

// "C97301", "H97302"...: the kind letter ("H" fee, else the appointment's) and the code, in order.
QStringList linhas(const Comando &c)
{
    // The statement runs on the clinic's connection, so the lists compared below are what the
    // database returned, in its order. A result without rows skips the loop and gives an empty
    // list, which the blank-month and no-match cases rely on.
    Dataset ds(DmClinica->UniConnectionCliente);
    abre(ds, c);
    QStringList l;
    for (ds.first(); !ds.eof(); ds.next())
        l << ds.value(QStringLiteral("Con_Origem")).toString() + ds.value(QStringLiteral("Codigo")).toString();
    return l;
}

// GoogleTest builds a new fixture object and runs SetUp before each TEST_F, so no test depends on
// rows or a login left by another.
class GuiasLocalizacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        F::monta();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }

    // Base filter that the tests vary one field at a time: clinic 1, operator kOp, March 2024. The
    // order is left at Filtro's default, which the expected lists below show as latest date first.
    // An empty coops matters only with Solicitante::Cooperativas.
    static Filtro filtro(Modo modo, Metodo metodo, Solicitante solicitante, QStringList coops = {})
    {
        Filtro f;
        f.modo = modo;
        f.metodo = metodo;
        f.solicitante = solicitante;
        f.cliId = 1;
        f.cliCnpj = F::kCnpjClinica;
        f.opId = F::kOp;
        f.opCodOP = F::kCodOP;
        f.cooperativas = std::move(coops);
        f.mesAno = QStringLiteral("03/2024");
        return f;
    }
};

TEST_F(GuiasLocalizacaoTest, ModeMethodRequesterAndOrderGiveTheMonthsRows)
{
    using M = Metodo;
    using S = Solicitante;
    struct Caso
    {
        const char *nome;
        Filtro f;
        QStringList esperado;
    };
    Filtro semCodOP = filtro(Modo::Pendentes, M::Todos, S::Clinica);
    // Blanks must count as no code at all. E97302 is the row that drops out, so it belongs to the
    // clinic's list through the operator's code alone.
    semCodOP.opCodOP = QStringLiteral("  ");
    Filtro codOPCuringa = filtro(Modo::Pendentes, M::Todos, S::Clinica);
    codOPCuringa.opCodOP = QStringLiteral("9%"); // a literal "%": '99887X' does not begin with it
    Filtro porPaciente = filtro(Modo::Pendentes, M::Faturadas, S::Todos);
    porPaciente.ordem = Ordem::NomePaciente;
    Filtro crescente = filtro(Modo::Pendentes, M::NaoFaturadas, S::Todos);
    crescente.ordem = Ordem::DataCrescente;
    Filtro outraOp = filtro(Modo::Pendentes, M::Todos, S::Todos);
    outraOp.opId = F::kOutraOp;
    // The lists check each other. All guides of the clinic are 8 rows: the 4 not billed, the 2
    // billed (H97302, C97304) and the 2 in a lot. Ascending is not the plain reverse of the
    // default: C97301 and H97301 share 5 March and keep C before H both ways. H97302 stays under
    // any choice of cooperatives, even none, because that choice narrows only the appointment
    // guides.
    const QList<Caso> casos{
        {"all, the clinic or the operator's code", filtro(Modo::Pendentes, M::Todos, S::Clinica),
         {"H97303", "H97302", "E97305", "C97304", "C97303", "E97302", "C97301", "H97301"}},
        {"operator code blank: the clinic's CNPJ only", semCodOP,
         {"H97303", "H97302", "E97305", "C97304", "C97303", "C97301", "H97301"}},
        {"operator code with a %", codOPCuringa,
         {"H97303", "H97302", "E97305", "C97304", "C97303", "C97301", "H97301"}},
        {"not billed: NULL, empty, N; fee N", filtro(Modo::Pendentes, M::NaoFaturadas, S::Todos),
         {"C97303", "E97302", "C97301", "H97301"}},
        {"not billed, date ascending", crescente, {"C97301", "H97301", "E97302", "C97303"}},
        {"billed, not in a lot, the clinic", filtro(Modo::Pendentes, M::Faturadas, S::Clinica), {"H97302", "C97304"}},
        {"billed, any requester", filtro(Modo::Pendentes, M::Faturadas, S::Todos),
         {"H97302", "C97307", "C97306", "C97304"}},
        {"billed, by patient name", porPaciente, {"H97302", "C97304", "C97306", "C97307"}},
        {"in a lot", filtro(Modo::Pendentes, M::EmLote, S::Todos), {"H97303", "E97305"}},
        {"cooperative 12'% taken literally", filtro(Modo::Pendentes, M::Faturadas, S::Cooperativas, {F::kCoop}),
         {"H97302", "C97306"}},
        {"two cooperatives", filtro(Modo::Pendentes, M::Faturadas, S::Cooperativas, {QStringLiteral("777"), F::kCoop}),
         {"H97302", "C97306"}},
        {"no cooperative: fee guides only", filtro(Modo::Pendentes, M::Faturadas, S::Cooperativas), {"H97302"}},
        {"appeal copies", filtro(Modo::Recurso, M::Todos, S::Todos), {"H97304", "C97308"}},
        {"appeal copies not billed", filtro(Modo::Recurso, M::NaoFaturadas, S::Clinica), {"H97304", "C97308"}},
        {"appeal copies in a lot", filtro(Modo::Recurso, M::EmLote, S::Todos), {}},
        {"another operator, any origin letter", outraOp, {"X97314", "C97312"}},
    };
    for (const Caso &c : casos) {
        // List equality checks order as well as content. EXPECT lets the remaining cases run after
        // a mismatch, and the name tells which one failed.
        EXPECT_EQ(linhas(principal(c.f)), c.esperado) << c.nome;
    }
}

TEST_F(GuiasLocalizacaoTest, RequesterCodesAreBoundNeverWrittenIntoTheStatement)
{
    // Applies the command to a dataset without a connection and reads back the statement text;
    // nothing is executed.
    const auto texto = [](const Comando &c) {
        Dataset ds;
        c.aplica(ds);
        return DatasetSql::sql(ds);
    };
    const Comando c = principal(filtro(Modo::Pendentes, Metodo::Todos, Solicitante::Cooperativas, {F::kCoop}));
    EXPECT_FALSE(texto(c).contains(QStringLiteral("12'"))) << texto(c).toStdString();
    EXPECT_FALSE(texto(c).contains(F::kCnpjClinica));
    // The bound value is a LIKE pattern: the code's own % is escaped with a backslash, and the
    // last, unescaped % makes it a prefix match.
    EXPECT_EQ(c.params().value(QStringLiteral("pCop0")).toString(), QStringLiteral("12'\\%%"));
    const Comando d = principal(filtro(Modo::Pendentes, Metodo::Todos, Solicitante::Clinica));
    EXPECT_FALSE(texto(d).contains(F::kCodOP));
}

TEST_F(GuiasLocalizacaoTest, AMonthThatDoesNotReadListsNothing)
{
    // The fixture has guides in March 2024, so reading "3/2024" leniently would list rows. The
    // others fail on an empty mask, a month outside 1 to 12, letters, or the year 0999.
    for (const char *mes : {"  /    ", "", "13/2024", "00/2024", "3/2024", "ab/cdef", "03/0999"}) {
        Filtro f = filtro(Modo::Pendentes, Metodo::Todos, Solicitante::Todos);
        f.mesAno = QString::fromUtf8(mes);
        EXPECT_TRUE(linhas(principal(f)).isEmpty()) << mes;
    }
    const auto mes = mesDoTexto(QStringLiteral("02/2024"));
    // ASSERT ends the test here when there is no value, before the dereferences below.
    ASSERT_TRUE(mes.has_value());
    EXPECT_EQ(mes->first, QDate(2024, 2, 1));
    // The second date is the month's last day, inclusive; 2024 is a leap year, hence the 29th.
    EXPECT_EQ(mes->second, QDate(2024, 2, 29));
}

TEST_F(GuiasLocalizacaoTest, NameAndDateSearchesKeepTheModesKindsAndTheClinic)
{
    struct Caso
    {
        const char *nome;
        Comando c;
        QStringList esperado;
    };
    // The number after the mode is the clinic: "Bia" under Recurso gives H97304 and C97308 for
    // clinic 1 but only H97305 for clinic 2. "Bia 10" finds three guides and "Bia 10%_" just one
    // of them, which shows the typed signs are matched as characters. H97304, dated 22 March,
    // appears under Recurso and not under Pendentes.
    const QList<Caso> casos{
        {"a literal % and _", porNome(Modo::Pendentes, 1, QStringLiteral("Bia 10%_")), {"E97302"}},
        {"a prefix, any operator and month", porNome(Modo::Pendentes, 1, QStringLiteral("Bia 10")),
         {"H97302", "C97303", "E97302"}},
        {"_ is no wildcard", porNome(Modo::Pendentes, 1, QStringLiteral("Bia 1_X")), {}},
        {"appeal copies only under Recurso", porNome(Modo::Recurso, 1, QStringLiteral("Bia")), {"H97304", "C97308"}},
        {"the branch sees none of these", porNome(Modo::Recurso, 2, QStringLiteral("Bia")), {"H97305"}},
        {"one date, both kinds", porData(Modo::Pendentes, 1, QDate(2024, 3, 5)), {"C97301", "H97301"}},
        {"one date, appeal copies", porData(Modo::Recurso, 1, QDate(2024, 3, 22)), {"H97304"}},
        {"one date, not the copies under Pendentes", porData(Modo::Pendentes, 1, QDate(2024, 3, 22)), {}},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(linhas(c.c), c.esperado) << c.nome;
    }
}

TEST_F(GuiasLocalizacaoTest, TheTotalAddsInCents)
{
    Dataset ds(DmClinica->UniConnectionCliente);
    abre(ds, porData(Modo::Pendentes, 1, QDate(2024, 3, 5))); // 0,10 + 0,20
    // Exact equality is intended: adding 0.10 and 0.20 as doubles gives 0.30000000000000004 and
    // would fail, while 10 + 20 cents gives exactly 30.
    EXPECT_EQ(total(ds).emReais(), 0.30);
}

} // namespace

} // namespace GuiasLocalizacaoCasos
