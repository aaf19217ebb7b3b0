// "Recalcular" of a 100-line 3.x SP/SADT guide through GuiaSADTAntigaLinhas::recalcula against the
// bare SQL of the same work (guide locked, snapshot SELECT joined to the price table, 100 prepared
// UPDATEs by con_ID, one UPDATE of the guide's totals, one transaction). Prints the times and the
// ratio (goal 2x); nothing is asserted.
#include "BenchSupport.h"
#include "DataTestConnection.h"
#include "DbConnection.h"
#include "GuiaSADTAntigaLinhas.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QSqlQuery>
#include <QStringList>

#include <stdexcept>
#include <memory>

namespace {

// The guide and its operator share one number but are keys of different tables. gera writes both,
// and both timed sides read them back through these constants.
constexpr qint64 kOp = 969001;
constexpr qint64 kGuia = 969001;

// Borrowed from the unique_ptr in main, because servico and bare take no arguments. It is set
// during preparation, and neither side may run before that or after main resets the owner.
DbConnection *g_conn = nullptr;

// Gives each n its own code: odd n go under 40805 and even n under 310, so 7 becomes 40805007 and
// 8 becomes 31000008. The padding is a minimum width. The guide's lines use n up to 414, which
// keeps their codes at eight digits.
QString codigo(int n)
{
    return n % 2 ? QStringLiteral("40805%1").arg(n, 3, 10, QLatin1Char('0'))
                 : QStringLiteral("310%1").arg(n, 5, 10, QLatin1Char('0'));
}

void gera()
{
    TestDatabase::reset({"vestrel35_clientes.consulta", "vestrel35_clientes.consulta_procedimentos"});
    // The operator and its prices are not among the tables named in the reset, so they must
    // survive a second run: this insert tolerates an existing row, and the DELETE below clears the
    // price rows before their fixed Pro_ID values are used again.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.cad_operadoras (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_Status, "
        "Op_Particular, Op_Cirurgiao, Op_1Auxlilio, Op_2Auxlilio, Op_3Auxlilio, Op_4Auxlilio, Op_Instrumentador, "
        "Op_Anestesista, Op_UCO) VALUES (1, %1, '2026-01-02', 'Operadora do recalculo 3.x', 'Recalculo', 'A', 'N', "
        "80, 30, 20, 20, 10, 10, 0, 'X') ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID)")
                                 .arg(kOp));
    TestDatabase::execAsRoot(QStringLiteral("DELETE FROM vestrel35_clientes.cad_procedimentos WHERE Op_ID=%1").arg(kOp));
    QStringList valores;
    // Prices are derived from n so that bare's sum can be worked out by hand: n = 8 gives 18 for
    // the doctor, 2 for film and 1 for pro_UcoValor.
    for (int n = 1; n <= 5000; ++n)
        valores << QStringLiteral("(%1, %2, %3, 'Procedimento %4', '2026-01-02', '%5', '0', '0', %6, %7, NULL, NULL, "
                                  "%8, 0, '22')")
                       .arg(9690000 + n)
                       .arg(kOp)
                       .arg(TestDatabase::literal(codigo(n)))
                       .arg(n, 4, 10, QLatin1Char('0'))
                       .arg(n % 5)
                       .arg(10 + n % 50)
                       .arg(n % 3)
                       .arg(n % 7);
    TestDatabase::execAsRoot(QStringLiteral("INSERT INTO vestrel35_clientes.cad_procedimentos (Pro_ID, Op_ID, "
                                            "Pro_Codigo, Pro_Nome, Pro_Data, Pro_PorteSala, Pro_PorteAnest, Pro_Aux, "
                                            "Pro_VrMedico, Pro_VrFilme, pro_Uco, pro_UcoPorc, pro_UcoValor, "
                                            "Pro_VrTotal, Pro_TabelaTISS) VALUES ")
                             + valores.join(QStringLiteral(",\n")));
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, "
        "Con_Status, Con_Origem, Op_ID) VALUES (1, %1, '2026-03-10', '08:00', '2026-03-10 08:00', 1, 'R', 'E', %2)")
                                 .arg(kGuia)
                                 .arg(kOp));
    QStringList linhas;
    const char *cpfs[] = {"11111111111", "22222222222", "33333333333"};
    for (int i = 0; i < 100; ++i) {
        const int n = 1 + (i % 60) * 7;
        linhas << QStringLiteral("(%1, %2, 'Procedimento %3', 1, 1, 1, %4, %5, %6, 1)")
                      .arg(kGuia)
                      .arg(TestDatabase::literal(codigo(n)))
                      .arg(n, 4, 10, QLatin1Char('0'))
                      .arg(n % 5)
                      .arg(TestDatabase::literal(QLatin1String(i % 4 ? "12" : "01")),
                           TestDatabase::literal(QLatin1String(cpfs[i % 3])));
    }
    TestDatabase::execAsRoot(QStringLiteral("INSERT INTO vestrel35_clientes.consulta_procedimentos (Con_Codigo, "
                                            "Pro_Codigo, Pro_Nome, Pro_Qtde, Pro_Aut, Pro_Red, Pro_Porte, Grau_ID, "
                                            "Con_CodOpCPF, Pro_Via) VALUES ")
                             + linhas.join(QStringLiteral(",\n")));
}

double servico()
{
    // A refusal has to stop the run, otherwise the time of a recalculation that stored nothing
    // would count as a result.
    if (!GuiaSADTAntigaLinhas::recalcula(*g_conn, 1, kGuia).gravada)
        throw std::runtime_error("recalculation refused");
    return 1;
}

double bare()
{
    // Static, so the SQL texts are put together on the first call and later runs time only the
    // database work. In the last UPDATE, MySQL assigns from left to right, so Con_TotalGeral
    // receives the Con_TotalProced just computed.
    static const BenchSupport::RecalculoBare r{
        QStringLiteral("SELECT * FROM vestrel35_clientes.consulta WHERE Cli_ID=1 AND Con_Codigo=%1 FOR UPDATE").arg(kGuia),
        QStringLiteral("SELECT S.*, P.Pro_VrMedico, P.Pro_VrFilme, P.pro_UcoValor FROM "
                       "vestrel35_clientes.consulta_procedimentos S JOIN vestrel35_clientes.cad_procedimentos P "
                       "ON P.Pro_Codigo = S.Pro_Codigo AND P.Op_ID = %2 WHERE S.Con_Codigo=%1 "
                       "ORDER BY S.Pro_Porte DESC, S.Pro_Nome, S.con_ID")
            .arg(kGuia)
            .arg(kOp),
        QStringLiteral("UPDATE vestrel35_clientes.consulta_procedimentos SET Pro_ValorUnit=?, Pro_ValorTotal=?, "
                       "Pro_VrUCO=?, Pro_VrFilme=?, Pro_Qtde=1, Pro_Aut=1, Pro_Seq=? WHERE con_ID=?"),
        QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_TotalProced=(SELECT SUM(Pro_ValorTotal) FROM "
                       "vestrel35_clientes.consulta_procedimentos WHERE Con_Codigo=%1), "
                       "Con_TotalGeral=Con_TotalProced WHERE Cli_ID=1 AND Con_Codigo=%1")
            .arg(kGuia),
        QStringLiteral("con_ID"),
        [](const QSqlQuery &q) {
            // The unit price of a line, from the joined price row: for n = 8 it is 18 + 1 + 2 =
            // 21. A NULL column would count as 0.
            return q.value(QStringLiteral("Pro_VrMedico")).toDouble() + q.value(QStringLiteral("pro_UcoValor")).toDouble()
                + q.value(QStringLiteral("Pro_VrFilme")).toDouble();
        }};
    return BenchSupport::recalculoBare(*g_conn, r);
}

VESTREL_BENCH_WALK(BM_RecalculaServico, servico, kMillisecond);
VESTREL_BENCH_WALK(BM_RecalculaSQL, bare, kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the application object is built, so this must come first
    // for the bench to run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<DbConnection> conn;
    // The rows are written before the test connection is made. conn is declared outside the lambda
    // so that the connection outlives the preparation.
    if (!BenchSupport::prepare("bench_legacy_recalc", [&] {
            TestDatabase::server();
            gera();
            conn = makeTestConnection();
            g_conn = conn.get();
        }))
        return 0;

    BenchSupport::servicoContraBare(argc, argv, "\"Recalcular\" of a 100-line 3.x SP/SADT guide", servico, bare);
    // The connection is closed before finish, which therefore gets nullptr. g_conn is not cleared,
    // so nothing may call servico or bare from here on.
    conn.reset();
    BenchSupport::finish(nullptr);
    return 0;
}
