// The other-expenses dialog on fixture guides.
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "LinhasGuiaFixture.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmIncluiTaxasSADTv400.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace inclui_taxas_test {

using namespace LinhasGuiaFixture;
using TDialogoTaxas = TIncluiTaxasSADTv400;

namespace {

// Follows the stored item number, so index 0 is the row meant to be number 1. Out_ID settles ties,
// which occur because the rows inserted by despesa share one number.
QList<QSqlRecord> despesasDa(qint64 guId)
{
    QSqlQuery q(TestDatabase::connection());
    q.exec(QStringLiteral("SELECT * FROM vestrel35_guias.consulta_outrasdespesas WHERE GuID=%1 "
                          "ORDER BY Out_sequencialItem, Out_ID")
               .arg(guId));
    QList<QSqlRecord> r;
    while (q.next())
        r << q.record();
    return r;
}

// Writes a row directly, past the dialog and its checks. The item number is fixed at 9, outside
// the 1, 2, 3 the dialog gives, so a test can see whether the rows were renumbered. Quantity and
// factor are 1, which is why the same amount serves as unit value and total.
void despesa(qint64 guId, const QString &tipo, const QString &codigo, const QString &descricao, double total)
{
    // Each arg call fills the lowest marker left, so their order counts: the guide, then kind and
    // code together, then the amount in both places of %4. The description goes last, so a "%" in
    // it cannot be taken for a marker.
    TestDatabase::execAsRoot(
        QStringLiteral("INSERT INTO vestrel35_guias.consulta_outrasdespesas (Cli_ID, GuID, Con_Codigo, "
                       "Out_sequencialItem, Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo, "
                       "Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario, "
                       "Out_valorTotal, Out_descricaoProcedimento) VALUES (1, %1, -1, 9, %2, '2026-03-10', '18', "
                       "%3, 1, '036', 1, %4, %4, %5)")
            .arg(guId)
            .arg(TestDatabase::literal(tipo), TestDatabase::literal(codigo))
            .arg(total)
            .arg(TestDatabase::literal(descricao)));
}

} // namespace

// This dialog needs no editor: a test passes the guide to abre, works in the dialog inside the
// steps and then reads the table with despesasDa. The dialog's own list, dsTaxasGuia, is open to
// the tests during the steps, so the list shown and the rows stored can be checked separately.
class IncluiTaxasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carrega();
        TestSession::loginAs(TestSession::User::Administrador);
    }
    void abre(qint64 guId, const std::function<void(TDialogoTaxas &, FormDriver &)> &passos)
    {
        // Fails the test when the dialog never appears, since the expectations inside the steps
        // would then be skipped silently.
        bool rodou = false;
        dialogs.onModal("TIncluiTaxasSADTv400", [&](QWidget *w) {
            auto &d = *static_cast<TDialogoTaxas *>(w);
            FormDriver drive(&d);
            passos(d, drive);
            rodou = true;
            // Ends the modal loop without going through a button. It is reached even when an
            // ASSERT in the steps fails, because that returns from the steps alone.
            d.reject();
        });
        frmIncluiTaxasSADTv400::abre({.pIDGuiaTax = guId,
                                      .pOpIDTax = kOperadora,
                                      .pOpConCodigoTax = -1,
                                      .pDataExecucaoTaxa = QDate(2026, 3, 10)},
                                     nullptr);
        EXPECT_TRUE(rodou);
    }
    // Return is what makes the dialog look the code up. Text replaced without it leaves the item
    // shown as it was, a difference the save checks below depend on.
    static void codigo(FormDriver &drive, const QString &c)
    {
        drive.replace("editTaxCodigo", c);
        drive.key("editTaxCodigo", Qt::Key_Return);
    }
    ScriptedDialogs dialogs;
};

// Five rows are inserted and three expected: kind "02" is not one this dialog lists, and the last
// row belongs to another guide.
TEST_F(IncluiTaxasTest, TheGuidesRowsInTheirKindsColoursWithTheLegend)
{
    despesa(kGuiaC, "07", "968T01", "Taxa", 45);
    despesa(kGuiaC, "01", "968G01", "Gas", 12.5);
    despesa(kGuiaC, "05", "968D01", "Diaria", 350);
    despesa(kGuiaC, "02", "X", "Outro tipo", 1);
    despesa(kGuiaP, "07", "968T01", "Outra guia", 45);
    abre(kGuiaC, [&](TDialogoTaxas &d, FormDriver &) {
        EXPECT_EQ(d.windowTitle(), "Taxas de Guia SP/SADT");
        ASSERT_EQ(d.dsTaxasGuia->recordCount(), 3);
        const auto *m = static_cast<DatasetTableModel *>(d.GrListaTaxas->model());
        // The expected colours by stored kind. A kind that is not in the table yields an invalid
        // colour, so a row that should not be listed fails the comparison too.
        const QHash<QString, QColor> cores{
            {"01", QColor(255, 128, 128)}, {"07", QColor(128, 255, 128)}, {"05", QColor(128, 255, 255)}};
        // Looked up by field name, so the test does not depend on the order of the grid's columns.
        // The colour is read from column 0 but chosen by the kind of the row.
        const int tipo = m->columnOf("Out_dm_outrasDespesas");
        for (int r = 0; r < 3; ++r) {
            const QString t = m->data(m->index(r, tipo)).toString();
            EXPECT_EQ(m->data(m->index(r, 0), Qt::BackgroundRole).value<QBrush>().color(), cores.value(t))
                << t.toStdString();
            EXPECT_EQ(m->data(m->index(r, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
        }
        EXPECT_EQ(d.lbLegendaGas->text(), QString::fromUtf8("Gás"));
        // The legend must repeat the colours of the rows, or it would explain the wrong ones.
        EXPECT_EQ(d.lbLegendaGas->palette().color(QPalette::Window), QColor(255, 128, 128));
        EXPECT_EQ(d.lbLegendaTaxa->text(), "Taxa/Aluguel");
        EXPECT_EQ(d.lbLegendaTaxa->palette().color(QPalette::Window), QColor(128, 255, 128));
        EXPECT_EQ(d.lbLegendaDiaria->text(), QString::fromUtf8("Diária"));
        EXPECT_EQ(d.lbLegendaDiaria->palette().color(QPalette::Window), QColor(128, 255, 255));
        EXPECT_TRUE(d.btnRemove->isEnabled());
    });
}

TEST_F(IncluiTaxasTest, CodeOrNameFillsTheItemUnknownCodeChangesNothingDailyRateNotOffered)
{
    // The shared list as the fee registry's name search leaves it: the dialog offers every item.
    DmClinica->dsCadTaxas->close();
    // Left in force, this filter would hide at least 968T01, "Taxa de sala do teste", from the
    // four items expected below.
    DmClinica->dsCadTaxas->setParam(QStringLiteral("ptaxDescricao"), QStringLiteral("%Oxig%"));
    abre(kGuiaC, [&](TDialogoTaxas &d, FormDriver &drive) {
        EXPECT_EQ(d.dtpTaxExecucao->date(), QDate(2026, 3, 10));
        // The guide has no rows yet, so there is nothing to remove.
        EXPECT_FALSE(d.btnRemove->isEnabled());
        QStringList oferecidos;
        for (int i = 0; i < d.lkpTaxa->count(); ++i)
            oferecidos << d.lkpTaxa->itemData(i).toString();
        // Sorted because the check is about which items are offered, not about their order in the
        // box.
        oferecidos.sort();
        EXPECT_EQ(oferecidos, (QStringList{"968A01", "968G01", "968T01", "968T02"})); // no "D", no removed item

        codigo(drive, "968G01");
        EXPECT_EQ(d.lkpTaxa->currentText(), QString::fromUtf8("Oxigênio do teste"));
        EXPECT_EQ(d.lkpTaxTabela->currentData().toString(), "18");
        EXPECT_EQ(d.editTaxQtde->value(), 1);
        EXPECT_EQ(d.editTaxVrUnit->value(), 12.5);
        EXPECT_EQ(d.editTaxRedAcresc->value(), 1);
        EXPECT_EQ(d.edittaxUnidade->text(), "Litro");
        // The total follows each change at once: 2,5 x 12,50 = 31,25, and with the factor 31,25 x
        // 1,2 = 37,50.
        d.editTaxQtde->setValue(2.5);
        EXPECT_EQ(d.editTaxVrTotal->value(), 31.25);
        d.editTaxRedAcresc->setValue(1.2);
        EXPECT_EQ(d.editTaxVrTotal->value(), 37.5);

        codigo(drive, "968D01"); // a daily rate: not offered, nothing changes
        EXPECT_EQ(d.lkpTaxa->currentText(), QString::fromUtf8("Oxigênio do teste"));
        // A quantity still at 2,5 shows that the item was not filled in again, which would have
        // put it back to 1.
        EXPECT_EQ(d.editTaxQtde->value(), 2.5);
        EXPECT_EQ(d.edittaxUnidade->text(), "Litro");

        const int i = d.lkpTaxa->findData("968A01");
        d.lkpTaxa->setCurrentIndex(i);
        // Qt emits activated when a user picks an entry, not when the index is set from code, so
        // the test emits it itself to set off the filling.
        Q_EMIT d.lkpTaxa->activated(i);
        EXPECT_EQ(d.editTaxCodigo->text(), "968A01");
        EXPECT_EQ(d.lkpTaxTabela->currentData().toString(), "00");
        EXPECT_EQ(d.editTaxVrUnit->value(), 60);
        // Picking by name starts the item afresh just as typing its code does: the 2,5 entered for
        // the other item is gone.
        EXPECT_EQ(d.editTaxQtde->value(), 1);
        EXPECT_EQ(d.edittaxUnidade->text(), "Unidade");
    });
}

// Three items are saved in an order that differs from the list's, so numbering by time of saving
// would be noticed.
TEST_F(IncluiTaxasTest, SavedKindsNumberedInListOrderWithTheTotalOfTheFactor)
{
    abre(kGuiaC, [&](TDialogoTaxas &d, FormDriver &drive) {
        codigo(drive, "968G01");
        d.editTaxQtde->setValue(2.5);
        d.editTaxRedAcresc->setValue(1.2);
        drive.click("Button4");
        // Choosing the next item returns quantity and factor to 1. If 2,5 and 1,2 carried over,
        // the fees would not add up to the 105 expected below.
        codigo(drive, "968T01");
        drive.click("Button4");
        codigo(drive, "968A01");
        drive.click("Button4");
        EXPECT_EQ(d.dsTaxasGuia->recordCount(), 3);
        // The new row sorts into the middle of the list, so being current means the dialog found
        // it again after reordering.
        EXPECT_EQ(d.dsTaxasGuia->value("pro_codigo").toString(), "968A01"); // the new row is current
        EXPECT_TRUE(d.btnRemove->isEnabled());
    });
    const auto l = despesasDa(kGuiaC);
    ASSERT_EQ(l.size(), 3);
    // list order: kind, then description
    EXPECT_EQ(l[0].value("pro_codigo").toString(), "968G01");
    EXPECT_EQ(l[0].value("Out_dm_outrasDespesas").toString(), "01");
    EXPECT_DOUBLE_EQ(l[0].value("Out_valorTotal").toDouble(), 37.5);
    EXPECT_DOUBLE_EQ(l[0].value("Out_quantidadeExecutada").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(l[0].value("Out_reducaoAcrescimo").toDouble(), 1.2);
    // The table keeps the code of the unit, while the dialog shows its name, "Litro".
    EXPECT_EQ(l[0].value("Out_unidadeMedida").toString(), "019");
    EXPECT_EQ(l[0].value("Out_descricaoProcedimento").toString(), QString::fromUtf8("Oxigênio do teste"));
    EXPECT_EQ(l[0].value("Out_dataExecucao").toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(l[0].value("Con_Codigo").toLongLong(), -1);
    EXPECT_EQ(l[0].value("Cli_ID").toLongLong(), 1);
    EXPECT_EQ(l[0].value("term_Codigo").toString(), "18");
    // Saved last but listed second: 968A01 and 968T01 share kind "07", so the description decides
    // between them.
    EXPECT_EQ(l[1].value("pro_codigo").toString(), "968A01");
    EXPECT_EQ(l[1].value("Out_dm_outrasDespesas").toString(), "07");
    EXPECT_EQ(l[2].value("pro_codigo").toString(), "968T01");
    EXPECT_EQ(l[2].value("Out_dm_outrasDespesas").toString(), "07");
    EXPECT_EQ(l[2].value("Out_unidadeMedida").toString(), "036");
    // Saved as 968G01, 968T01, 968A01, but numbered 1, 3 and 2 by their places in the list.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(l[i].value("Out_sequencialItem").toInt(), i + 1);
    QSqlQuery g(TestDatabase::connection());
    g.exec("SELECT VrTotalGases, VrTotalTaxasAlugueis, VrTotalDiarias, VrTotalGerarl, GuValida "
           "FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=968001");
    ASSERT_TRUE(g.next());
    EXPECT_DOUBLE_EQ(g.value(0).toDouble(), 37.5);
    // 60 for 968A01 and 45 for 968T01, one of each. With the 37,50 of the gas and no daily rates,
    // the general total is 142,50.
    EXPECT_DOUBLE_EQ(g.value(1).toDouble(), 105);
    EXPECT_DOUBLE_EQ(g.value(2).toDouble(), 0);
    EXPECT_DOUBLE_EQ(g.value(3).toDouble(), 142.5);
    EXPECT_EQ(g.value(4).toString(), "A");
}

TEST_F(IncluiTaxasTest, SaveChecksInOrderAndTheItemOfTheTypedCode)
{
    struct Caso
    {
        const char *mensagem;
        std::function<void(TDialogoTaxas &, FormDriver &)> prepara;
    };
    // Most cases start from 968G01, which can be saved as it stands, and then spoil one entry, so
    // the message names the check that stopped it.
    const Caso casos[] = {
        {"O campo código é obrigatório.", [](TDialogoTaxas &, FormDriver &) {}},
        {"O campo TAXA é obrigatório.",
         [](TDialogoTaxas &, FormDriver &drive) { drive.replace("editTaxCodigo", "968G01"); }},
        {"A quantidade está incorreta.",
         [](TDialogoTaxas &d, FormDriver &drive) {
             codigo(drive, "968G01");
             // Set after the code, because choosing an item puts the quantity back to 1. The
             // factor in the next case follows the same order.
             d.editTaxQtde->setValue(0);
         }},
        {"A redução ou acréscimo está incorreta.",
         [](TDialogoTaxas &d, FormDriver &drive) {
             codigo(drive, "968G01");
             d.editTaxRedAcresc->setValue(0);
         }},
        {"A tabela TISS de terminologia deve ser informada.",
         [](TDialogoTaxas &d, FormDriver &drive) {
             codigo(drive, "968G01");
             // Choosing the item has just filled in its table, so the selection is taken away
             // afterwards.
             d.lkpTaxTabela->setCurrentIndex(-1);
         }},
        // the item shown was chosen, then another code typed without Enter
        {"Informe um código de taxa cadastrado para este convênio.",
         [](TDialogoTaxas &, FormDriver &drive) {
             codigo(drive, "968G01");
             // The code in the box counts, not the item shown: 968G01 could be saved, but the
             // typed daily rate is not among the items offered.
             drive.replace("editTaxCodigo", "968D01");
         }},
        {"A unidade de medida desta taxa não foi encontrada, confira o cadastro de taxas.",
         [](TDialogoTaxas &, FormDriver &drive) { codigo(drive, "968T02"); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        abre(kGuiaC, [&](TDialogoTaxas &d, FormDriver &drive) {
            c.prepara(d, drive);
            dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(c.mensagem));
            drive.click("Button4");
        });
        // Runs after every case, while the trace still names the message concerned.
        EXPECT_TRUE(despesasDa(kGuiaC).isEmpty());
    }

    // a code typed after choosing another item: the row takes the typed code's item
    abre(kGuiaC, [&](TDialogoTaxas &, FormDriver &drive) {
        codigo(drive, "968G01");
        // No Return follows, so the dialog still shows the gas when it is saved. Kind, description
        // and unit must all come from 968T01; a mixture would bill one item under another's code.
        drive.replace("editTaxCodigo", "968T01");
        drive.click("Button4");
    });
    const auto l = despesasDa(kGuiaC);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].value("pro_codigo").toString(), "968T01");
    EXPECT_EQ(l[0].value("Out_dm_outrasDespesas").toString(), "07");
    EXPECT_EQ(l[0].value("Out_descricaoProcedimento").toString(), "Taxa de sala do teste");
    EXPECT_EQ(l[0].value("Out_unidadeMedida").toString(), "036");
}

// All three rows start with item number 9 and the same code; their descriptions give the list
// order and tell them apart.
TEST_F(IncluiTaxasTest, RemovalAsksRenumbersAndDisablesOnTheLast)
{
    despesa(kGuiaC, "07", "968T01", "A primeira", 1);
    despesa(kGuiaC, "07", "968T01", "B segunda", 2);
    despesa(kGuiaC, "07", "968T01", "C terceira", 3);
    abre(kGuiaC, [&](TDialogoTaxas &d, FormDriver &drive) {
        // Rows count from 0, so this is "B segunda". Taking out the middle one leaves a gap that
        // renumbering has to close.
        d.dsTaxasGuia->moveTo(1);
        dialogs.answerMessageBox(Dialogs::No, "Deseja excluir esta taxa?");
        drive.click("btnRemove");
        // Answering "No" leaves the table as it was.
        EXPECT_EQ(despesasDa(kGuiaC).size(), 3);
        dialogs.answerMessageBox(Dialogs::Yes, "Deseja excluir esta taxa?");
        drive.click("btnRemove");
        const auto l = despesasDa(kGuiaC);
        ASSERT_EQ(l.size(), 2);
        EXPECT_EQ(l[0].value("Out_descricaoProcedimento").toString(), "A primeira");
        EXPECT_EQ(l[0].value("Out_sequencialItem").toInt(), 1);
        EXPECT_EQ(l[1].value("Out_descricaoProcedimento").toString(), "C terceira");
        // "C terceira" moves up to 2, the place it now has in the list.
        EXPECT_EQ(l[1].value("Out_sequencialItem").toInt(), 2);
        // One scripted answer serves both of the following clicks, as each removal asks again.
        dialogs.answerMessageBox(Dialogs::Yes, "Deseja excluir esta taxa?").times(2);
        drive.click("btnRemove");
        // One row is left, so removal stays possible; it is switched off after the last.
        EXPECT_TRUE(d.btnRemove->isEnabled());
        drive.click("btnRemove");
        EXPECT_FALSE(d.btnRemove->isEnabled());
    });
    EXPECT_TRUE(despesasDa(kGuiaC).isEmpty());
}

TEST_F(IncluiTaxasTest, AGuidePutInALotMeanwhileRefusesSaveAndRemoval)
{
    despesa(kGuiaC, "07", "968T01", "Existente", 1);
    abre(kGuiaC, [&](TDialogoTaxas &, FormDriver &drive) {
        // Chosen while the guide is still free, so the entry is complete and the lot is the one
        // reason left to refuse the save.
        codigo(drive, "968G01");
        TestDatabase::execAsRoot("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote=9, GuiFaturada='S' "
                                 "WHERE GuID=968001");
        dialogs.answerMessageBox(Dialogs::Ok, "A guia está em um lote, retire antes de alterar.");
        drive.click("Button4");
        // The question still comes first, since the dialog learns of the lot when it goes to
        // write.
        dialogs.answerMessageBox(Dialogs::Yes, "Deseja excluir esta taxa?");
        dialogs.answerMessageBox(Dialogs::Ok, "A guia está em um lote, retire antes de alterar.");
        drive.click("btnRemove");
    });
    const auto l = despesasDa(kGuiaC);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].value("Out_sequencialItem").toInt(), 9); // not even renumbered
}

} // namespace inclui_taxas_test
