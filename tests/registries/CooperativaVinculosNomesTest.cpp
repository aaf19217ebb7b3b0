// The link dialogs build their statements from the kind's table and columns: a table other than
// the two link tables, or a column the table lacks, is refused by name when the user adds or
// removes a link, and nothing is written.
#include "CooperativaVinculos.h"
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "FormOpening.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Opens the shared link dialog with kinds whose table or column name is wrong. The subclass gives
// a fixed owner and an object name, so the cases differ only in the names inside Kind. For each
// case the test tries one inclusion and one removal inside the modal dialog, then compares a text
// snapshot of the links table with the one taken before the first case.
class LinksDeTeste : public CooperativaVinculos
{
public:
    explicit LinksDeTeste(const Kind &kind) : CooperativaVinculos(kind, nullptr)
    {
        // The modal handler in the test is registered under this same text, so the two must change
        // together.
        setObjectName(QStringLiteral("LinksDeTeste"));
    }
    QVariant ownerId() const override { return 30001; }
};

QString estadoDasLigacoes()
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("coop-nomes")));
    // Each link becomes text such as 30001:31001:A, and the fixed order makes equal contents give
    // equal snapshots.
    q.exec(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Op_ID, ':', cop_ID, ':', rel_Status) ORDER BY Op_ID, cop_ID) "
                          "FROM vestrel35_clientes.rel_coopoperadora1"));
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

class CooperativaVinculosNomes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"cad_cooperativa", "rel_coopoperadora1", "rel_coopmedico"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }
    void TearDown() override
    {
        TestSession::logout();
        TestDatabase::reset({"cad_cooperativa", "rel_coopoperadora1", "rel_coopmedico"});
    }
    FixedClock clock{QDate(2026, 3, 11)};
    ScriptedDialogs dialogs;
};

TEST_F(CooperativaVinculosNomes, AnUnknownTableOrColumnIsRefusedByNameAndNothingIsWritten)
{
    const QString tabela = QStringLiteral("vestrel35_clientes.rel_coopoperadora1");
    const struct
    {
        const char *what;
        // mensagem repeats the refused name exactly as given. In the last case the message names
        // only the table, whatever the two columns are.
        QString table, owner, coop, mensagem;
    } casos[] = {
        {"owner column", tabela, "Op_ID`", "cop_ID", "Coluna desconhecida em " + tabela + ": Op_ID`"},
        {"cooperative column", tabela, "Op_ID", "cop_ID = cop_ID OR 1", "Coluna desconhecida em " + tabela
                                                                             + ": cop_ID = cop_ID OR 1"},
        {"another table", "vestrel35_clientes.cad_cooperativa", "Cli_ID", "cop_ID",
         "Tabela desconhecida: vestrel35_clientes.cad_cooperativa"},
    };
    const QString antes = estadoDasLigacoes();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.what);
        // One error for the click on btnInclui and one for the click on btnremove.
        dialogs.acceptError(c.mensagem).times(2);
        dialogs.onModal(QStringLiteral("LinksDeTeste"), [](QWidget *w) {
            auto *d = static_cast<LinksDeTeste *>(w);
            // Both grids need a row, since row 0 of each is picked below.
            ASSERT_GT(d->GrCooperativas->model()->rowCount(), 0);
            ASSERT_GT(d->GrCoopRelacionadas->model()->rowCount(), 0);
            FormDriver::pickRow(d->GrCooperativas, 0);
            FormDriver::click(d->btnInclui);
            FormDriver::pickRow(d->GrCoopRelacionadas, 0);
            FormDriver::click(d->btnremove);
            d->accept();
        });
        Forms::execModal(new LinksDeTeste({c.table, c.owner, c.coop, QStringLiteral("pOpID"), DmClinica->dsRelatCoopOp}));
        EXPECT_EQ(estadoDasLigacoes(), antes);
    }
}

} // namespace
