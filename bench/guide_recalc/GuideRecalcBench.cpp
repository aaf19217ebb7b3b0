// "Recalcular Todos" of a 100-line SP/SADT guide through LinhasSADT::recalcula against the bare
// SQL of the same work (snapshot SELECT, 100 prepared UPDATEs by GuiProcedID, one guide UPDATE,
// one transaction). Prints the times and the ratio (goal 2x); nothing is asserted.
#include "BenchSupport.h"
#include "DataTestConnection.h"
#include "DbConnection.h"
#include "LinhasSADT.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QSqlQuery>
#include <QStringList>

#include <stdexcept>
#include <memory>

namespace {

// The operator and the guide share a number but are keys of different tables. The guide's number
// is also written out, padded to ten digits, as NumGuiaPrestador in gera().
constexpr qint64 kOp = 962001;
constexpr qint64 kGuia = 962001;

// Borrowed from the unique_ptr in main(), since the measured functions take no arguments. It is
// null until the preparation step has run and must not be used after main() resets the owner.
DbConnection *g_conn = nullptr;

// Builds the data from the outside in: operator, its 5,000 procedures, the guide, then the guide's
// 100 lines, which refer to the procedures by Pro_ID.
void gera()
{
    // The operator and procedure tables are not in this list, so rows of an earlier run may still
    // be there. That is why the operator's insert accepts a duplicate and the procedures are
    // deleted first.
    TestDatabase::reset({"vestrel35_guias.guia_tuss_novopadrao", "vestrel35_guias.guia_tuss_novopadraoprocedimentos",
                         "vestrel35_guias.consulta_outrasdespesas"});
    // When the operator already exists only Cli_ID is written, so other values changed in this
    // list do not reach an existing row.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.cad_operadoras (Cli_ID, Op_ID, Op_Data, Op_Nome, Op_Fantasia, Op_Status, "
        "Op_Particular, Op_versaoTiss, Op_Cirurgiao, Op_1Auxlilio, Op_2Auxlilio, Op_3Auxlilio, Op_4Auxlilio, "
        "Op_Instrumentador, Op_Anestesista, Op_UCO, Op_Padrao) VALUES (1, %1, '2026-01-02', 'Operadora do recalculo', "
        "'Recalculo', 'A', 'N', '4.01.00', 80, 30, 20, 20, 10, 10, 0, 'X', '01') "
        "ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID)")
                                 .arg(kOp));
    TestDatabase::execAsRoot(QStringLiteral("DELETE FROM vestrel35_clientes.cad_procedimentos WHERE Op_ID=%1").arg(kOp));
    QStringList valores;
    // Odd numbers get a code starting 40805 and even ones a code starting 310: n = 7 gives
    // 40805007 and n = 8 gives 31000008. The width is a minimum, so odd numbers above 999 give
    // longer codes. The prices vary by remainder: n = 8 has Pro_VrMedico 18, Pro_VrFilme 2 and
    // pro_UcoValor 1.
    for (int n = 1; n <= 5000; ++n)
        valores << QStringLiteral("(%1, %2, %3, 'Procedimento %4', '2026-01-02', '0', '0', '0', %5, %6, NULL, NULL, "
                                  "%7, 0, '22')")
                       .arg(9620000 + n)
                       .arg(kOp)
                       .arg(TestDatabase::literal(n % 2 ? QStringLiteral("40805%1").arg(n, 3, 10, QLatin1Char('0'))
                                                        : QStringLiteral("310%1").arg(n, 5, 10, QLatin1Char('0'))))
                       .arg(n, 4, 10, QLatin1Char('0'))
                       .arg(10 + n % 50)
                       .arg(n % 3)
                       .arg(n % 7);
    TestDatabase::execAsRoot(QStringLiteral("INSERT INTO vestrel35_clientes.cad_procedimentos (Pro_ID, Op_ID, "
                                            "Pro_Codigo, Pro_Nome, Pro_Data, Pro_PorteSala, Pro_PorteAnest, Pro_Aux, "
                                            "Pro_VrMedico, Pro_VrFilme, pro_Uco, pro_UcoPorc, pro_UcoValor, "
                                            "Pro_VrTotal, Pro_TabelaTISS) VALUES ")
                             + valores.join(QStringLiteral(",\n")));
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_guias.guia_tuss_novopadrao (GuID, Cli_ID, GuData, GuRegOrigem, GuRegTipo, GuTipoGuia, "
        "GuiLog, GuiStatus, GuValida, GuiFaturada, VersaoTISS, PacCodigo, OpNumero, NumGuiaPrestador, NomePaciente, "
        "AtendimentoRN, CodigoOperadora, NomeContratadoExecutante) VALUES (%1, 1, '2026-03-10 09:00', -1, 'O', 'S', "
        "'', 'A', 'V', 'N', 9, 1, %2, '0000962001', 'Paciente', 'N', '1', 'Clinica')")
                                 .arg(kGuia)
                                 .arg(kOp));
    QStringList linhas;
    const char *cpfs[] = {"11111111111", "22222222222", "33333333333"};
    for (int i = 0; i < 100; ++i) {
        const int n = 1 + (i % 60) * 7;
        linhas << QStringLiteral("(%1, 'P', %2, %3, 'Linha', 1, 1, %4, %5, '1')")
                      .arg(kGuia)
                      .arg(9620000 + n)
                      .arg(TestDatabase::literal(n % 2 ? QStringLiteral("40805%1").arg(n, 3, 10, QLatin1Char('0'))
                                                       : QStringLiteral("310%1").arg(n, 5, 10, QLatin1Char('0'))),
                           TestDatabase::literal(QLatin1String(i % 4 ? "00" : "01")),
                           TestDatabase::literal(QLatin1String(cpfs[i % 3])));
    }
    // GuiProcedID is not supplied here; the bare side takes it from its snapshot to address each
    // line's UPDATE.
    TestDatabase::execAsRoot(QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiID, "
                                            "TipoItem, Pro_ID, CodigoProcedimento, Descricao, QtdeSol, Qtde, "
                                            "GrauPart, CodigoOpCPF, Via) VALUES ")
                             + linhas.join(QStringLiteral(",\n")));
}

// Any result other than Gravado throws, so a refused recalculation cannot pass for a fast one. The
// returned 1 only fits the signature the benchmark expects.
double servico()
{
    if (LinhasSADT::recalcula(*g_conn, 1, kGuia, QDate(2026, 3, 10)) != LinhasSADT::Resultado::Gravado)
        throw std::runtime_error("recalculation refused");
    return 1;
}

double bare()
{
    // Static, so the texts are put together on the first call only and stay out of later timings.
    // The members are filled by position, so their order matters. The LEFT OUTER JOIN keeps a line
    // whose procedure is gone, with null prices, and the line UPDATE expects six values,
    // GuiProcedID last.
    static const BenchSupport::RecalculoBare r{
        QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1 AND Cli_ID=1 FOR UPDATE").arg(kGuia),
        QStringLiteral("SELECT S.*, P.Pro_VrMedico, P.Pro_VrFilme, P.pro_Uco, P.pro_UcoValor, P.Pro_VrTotal, "
                       "P.Pro_TabelaTISS FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos S LEFT OUTER "
                       "JOIN vestrel35_clientes.cad_procedimentos P ON (S.Pro_ID = P.Pro_ID) WHERE S.GuiID=%1 "
                       "AND S.Qtde>0 ORDER BY P.Pro_Nome")
            .arg(kGuia),
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET VrUnit=?, VrTotal=?, "
                       "VrUCO=?, VrFilme=?, QtdeSol=1, Qtde=1, DataRealizacao='2026-03-10', SeqRef=? "
                       "WHERE GuiProcedID=?"),
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET VrTotalProced=(SELECT SUM(VrTotal) FROM "
                       "vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=%1), GuValida='A', "
                       "GuiLog=CONCAT('Recalculou os procedimentos\\r\\n', GuiLog) WHERE GuID=%1 AND Cli_ID=1")
            .arg(kGuia),
        QStringLiteral("GuiProcedID"),
        [](const QSqlQuery &q) {
            // For procedure n = 8 this gives 18 + 1 = 19; its film value of 2 is left out. A null
            // column converts to 0.
            return q.value(QStringLiteral("Pro_VrMedico")).toDouble() + q.value(QStringLiteral("pro_UcoValor")).toDouble();
        },
        true};
    return BenchSupport::recalculoBare(*g_conn, r);
}

VESTREL_BENCH_WALK(BM_RecalculaServico, servico, kMillisecond);
VESTREL_BENCH_WALK(BM_RecalculaSQL, bare, kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the application object is constructed, so the variable has to be
    // set before that; offscreen lets it run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<DbConnection> conn;
    // The data is written before the connection is made, and the connection is stored in a
    // variable outside the lambda so that it outlives the preparation.
    if (!BenchSupport::prepare("bench_guide_recalc", [&] {
            TestDatabase::server();
            gera();
            conn = makeTestConnection();
            g_conn = conn.get();
        }))
        return 0;

    BenchSupport::servicoContraBare(argc, argv, "\"Recalcular Todos\" of a 100-line guide", servico, bare);
    // The connection is destroyed before the final step, which therefore gets a null pointer;
    // g_conn dangles from here on.
    conn.reset();
    BenchSupport::finish(nullptr);
    return 0;
}
