// A patient with 1,000 blocks in one specialty and five more specialties. Times, best of 10:
// the record browser's click on the patient (the record read, the specialty list rebuilt, the
// memo showing the text) against a bare QSqlQuery SELECT of the same rows; the memo's share of
// the click; one more save onto the record against the bare statement. Reported, not asserted.
#include "BenchSupport.h"
#include "Dataset.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "ProntuarioGravacao.h"
#include "ProntuarioRegras.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestEnvironment.h"
#include "TestSession.h"
#include "frmProntuario.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Seeds the patient's record, drives the real form through a search to his row, and times repeated
// clicks on it before timing the saves. The text the form shows is then reused for the memo and
// for the plain text box, so the display timings handle the same characters. The saves come last
// because they lengthen the record that the click timings read.
constexpr qint64 kPaciente = 50001;
constexpr int kCbo = 225125;

// Only the date and the number in the complaint depend on n, so blocks have nearly the same
// length. A higher n means a later day: n = 1 falls one day after the base date.
QString bloco(int n)
{
    ProntuarioRegras::Entrada e;
    e.padrao.queixa = QStringLiteral("Queixa da consulta %1: cefaleia, tontura e cansaço há alguns dias.").arg(n);
    e.padrao.exame = QStringLiteral("PA 12x8, FC 72, ausculta sem alterações.");
    e.padrao.conduta = QStringLiteral("Hidratação, repouso e retorno em 30 dias.\nExames de rotina.");
    return ProntuarioRegras::montaBloco({QDate(2024, 1, 1).addDays(n), QStringLiteral("Dr. José Araújo"),
                                         QStringLiteral("63A1M")},
                                        e);
}

} // namespace

int main(int argc, char **argv)
{
    // Set before the application object, since Qt chooses its platform plugin while constructing
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    if (!BenchSupport::prepare("bench_records", [] {
            TestDatabase::server();
            TestDatabase::reset({QStringLiteral("prontuario")});
            TestSession::loginAs(TestSession::User::Medico);
        }))
        return 0;
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    conn.connectToServer();
    {
        QString texto;
        // Counting down puts the latest block first, the order that saving in front of the text
        // also gives. The separator is skipped after block 1, so 1,000 blocks have 999 separators.
        for (int i = 1000; i >= 1; --i)
            texto += bloco(i) + (i > 1 ? QStringLiteral(" \r\n \r\n") : QString());
        // The text is filled in by the last arg call, so a percent sign with a digit inside it
        // cannot be taken for a placeholder. REPLACE lets the program run again over a row that
        // already exists.
        conn.execute(QStringLiteral("REPLACE INTO vestrel35_clientes.prontuario (Pac_Cod, CBOS, Pront_Texto) VALUES (%1, %2, %3)")
                         .arg(kPaciente)
                         .arg(kCbo)
                         .arg(conn.formatValue(texto)));
        for (int cbo : {225130, 225135, 225140, 225260, 225265}) // after 225125: the long one shows first
            conn.execute(QStringLiteral("REPLACE INTO vestrel35_clientes.prontuario (Pac_Cod, CBOS, Pront_Texto) VALUES "
                                        "(%1, %2, %3)")
                             .arg(kPaciente)
                             .arg(cbo)
                             .arg(conn.formatValue(bloco(1))));
        std::printf("record of %lld characters in one specialty, five more specialties\n",
                    static_cast<long long>(texto.size()));
    }

    TProntuario browser;
    browser.show();
    FormDriver drive(&browser);
    browser.rbProntuario->click();
    drive.type(QStringLiteral("editLocalizar"), QString::number(kPaciente));
    drive.click(QStringLiteral("btnPesquisa"));
    // Relies on the search above having put the patient in the first row of the list.
    const auto clique = [&] { FormDriver::pickRow(browser.GrListaPaciente, 0); };
    // An untimed first click keeps the form's first filling out of the measure and leaves the memo
    // holding the text read below.
    clique();
    const double click = BenchSupport::bestOf(10, clique);
    const QString mostrado = browser.MemProntuario->toPlainText();
    const double memo = BenchSupport::bestOf(10, [&] { browser.MemProntuario->setPlainText(mostrado); });
    // The connection is leased anew in each run, so that cost is part of the bare time.
    const double bare = BenchSupport::bestOf(10, [&] {
        DbConnection::Lease lease(conn);
        QSqlQuery q(lease.database());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT P.* FROM vestrel35_clientes.prontuario P JOIN vestrel35_clientes.cad_paciente C "
                              "ON C.Pac_Codigo=P.Pac_Cod WHERE C.Cli_ID=1 AND P.Pac_Cod=%1 ORDER BY P.CBOS")
                   .arg(kPaciente));
        // Reading the columns makes the time include fetching the values, not only running the
        // statement.
        while (q.next())
            for (int i = 0; i < 4; ++i)
                q.value(i);
    });
    std::printf("browser click: %.2f ms (memo showing the text %.2f ms, %.0f%%), bare SELECT %.2f ms, ratio %.2fx "
                "(goal 3x)\n",
                click, memo, 100.0 * memo / click, bare, click / bare);
    // A text box of no form, as large as the memo, showing the same text.
    QPlainTextEdit caixa;
    caixa.setReadOnly(true);
    // The same size gives the box a similar area to lay out and wrap the text in.
    caixa.resize(browser.MemProntuario->size());
    caixa.show();
    const double caixaNua = BenchSupport::bestOf(10, [&] { caixa.setPlainText(mostrado); });
    // Adds the two bare times to stand for reading and showing: a click of 12 ms against 2 + 8 ms
    // gives 1.20x.
    std::printf("browser click against the bare SELECT plus a bare text box showing the same text: %.2f ms against "
                "%.2f + %.2f ms, %.2fx\n",
                click, bare, caixaNua, click / (bare + caixaNua));
    BenchSupport::resultado("bench_records", "browser click", "1,000 blocks", click, bare, "3x");
    BenchSupport::resultado("bench_records", "browser click vs SELECT + a bare text box showing it", "1,000 blocks",
                            click, bare + caixaNua, "");

    const QString novo = bloco(1001);
    // Nothing removes the saved blocks between runs, so the record keeps growing through these
    // runs and the bare ones after them.
    const double save =
        BenchSupport::bestOf(10, [&] { ProntuarioGravacao::gravaBloco(conn, 1, kPaciente, kCbo, novo); });
    // VALUES(Pront_Texto) is the new block and the plain column the stored text, so the block
    // lands in front. The doubled backslashes reach the server as \r\n escapes, which it turns
    // into the same separator used when seeding. Without a stored row the statement simply inserts
    // the block.
    const QString sql = QStringLiteral("INSERT INTO vestrel35_clientes.prontuario (Pac_Cod, CBOS, Pront_Texto) VALUES "
                                       "(%1, %2, %3) ON DUPLICATE KEY UPDATE Pront_Texto = CONCAT(VALUES(Pront_Texto), "
                                       "' \\r\\n \\r\\n', Pront_Texto)")
                            .arg(kPaciente)
                            .arg(kCbo)
                            .arg(conn.formatValue(novo));
    // The statement text is built beforehand, so escaping the block is not part of the bare time.
    const double saveBare = BenchSupport::bestOf(10, [&] {
        DbConnection::Lease lease(conn);
        QSqlQuery q(lease.database());
        q.exec(sql);
    });
    std::printf("one more save: %.2f ms, bare statement %.2f ms, ratio %.2fx\n", save, saveBare, save / saveBare);
    BenchSupport::resultado("bench_records", "one more save", "", save, saveBare, "");

    BenchSupport::finish(&conn);
    return 0;
}
