// The two browsers driven offscreen end to end: a month of receivables, a document added in three
// instalments, its instalments listed, one settled through the front desk's settlement form, the
// group removed (the settled one stays); a payable added, paid, reopened and removed; the search
// messages, the month combo and another clinic's rows kept out of the list and its totals.
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmEfetuaPagamento.h"
#include "frmEfetuaRecebimento.h"
#include "frmPagamentoInclusaoAlteracao.h"
#include "frmRecebimento.h"
#include "frmRecebimentoInclusaoAlteracao.h"
#include "frmpagamentos.h"
#include "myProcsNumeros.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>

namespace ContasListaCasos {

namespace {

// Each test drives a real form while scripted answers stand in for the user at its modal windows,
// then checks the outcome in the list, the labels and the tables.
class ContasListaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"recebimentos", "pagamentos", "tipo_contafinanceiro", "fornecedor_financeiro"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        db = TestDatabase::connection();
    }
    // Returns the first column of the first row. A failed query and an empty result both give an
    // invalid QVariant, which converts to 0 or to an empty string; the callers that need a new
    // row's code therefore assert that it is above 0.
    QVariant valor(const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    // The field argument is the column prefix: "rec" with code 5 reads rec_Status from
    // recebimentos where rec_Codigo=5. The two names are substituted in one call and the code in
    // the next, which fills the remaining %3.
    QString status(const char *tabela, const char *campo, qint64 codigo)
    {
        return valor(QStringLiteral("SELECT %1_Status FROM %2 WHERE %1_Codigo=%3")
                         .arg(QLatin1String(campo), QLatin1String(tabela))
                         .arg(codigo))
            .toString();
    }
    // Queues the answer to a message with this text, so it must be called before the click that
    // raises the message.
    void ok(const QString &texto) { dialogs.answerMessageBox(Dialogs::Ok, texto); }

    // The real date with a fixed hour: the expected values below are built from
    // QDate::currentDate(), so the forms and the checks must agree on today.
    FixedClock clock{QDateTime(QDate::currentDate(), QTime(10, 0))};
    ScriptedDialogs dialogs;
    QSqlDatabase db;
};

TEST_F(ContasListaTest, ReceivablesFromAMonthToAGroupSettledAndRemoved)
{
    frmRecebimento::PreparaMenu();
    TRecebimento form;
    form.show();
    FormDriver d(&form);
    const QDate hoje = QDate::currentDate();
    // The month has no leading zero: March 2025 reads 3/2025.
    EXPECT_EQ(d.text("lkpListaData"), QStringLiteral("%1/%2").arg(hoje.month()).arg(hoje.year()))
        << "the month combo starts on the current month";
    EXPECT_FALSE(DmClinica->dsRecebimentos->isOpen()) << "the list starts empty";
    EXPECT_FALSE(form.acRemover->isEnabled());
    EXPECT_TRUE(form.acIncluir->isEnabled());

    // the searches' messages
    ok(QStringLiteral("Selecione uma das opções de pesquisa"));
    d.click("btnPesquisar");
    form.ckbPesquisa->setChecked(true);
    ok(QStringLiteral("Informe o que deseja pesquisar"));
    d.click("btnPesquisar");

    d.click("btnPesquisarMes");
    // The form's searches reload this shared dataset in place, so the same pointer serves for the
    // rest of the test.
    Dataset *lista = DmClinica->dsRecebimentos;
    ASSERT_TRUE(lista->isOpen());
    for (lista->first(); !lista->eof(); lista->next())
        EXPECT_EQ(lista->value("Cli_ID").toLongLong(), 1) << "the head office's rows only";
    // The expected total is summed from the listed rows instead of written as a constant, then
    // rounded to cents to drop the binary error of adding doubles.
    double soma = 0;
    for (lista->first(); !lista->eof(); lista->next())
        soma += lista->value("rec_ValorParcela").toDouble();
    EXPECT_EQ(d.text("lbTotalAReceber"), myProcs::FormataMoeda(myProcs::TBRound(soma, 2)));

    // "Incluir Recebimento" in three instalments
    dialogs.onModal(QStringLiteral("TRecebimentoInclusaoAlteracao"), [](QWidget *w) {
        FormDriver f(w);
        f.type("ckbTipoConta", QStringLiteral("Consultoria"));
        f.click("rbCartaoCredito");
        f.type("editTotal", QStringLiteral("300,00"));
        f.click("ckbParcelado");
        f.replace("editQtdeParc", QStringLiteral("3"));
        f.click("btnGerarParcelas");
        f.click("btnSalvar");
    });
    form.acIncluir->trigger();
    // The lowest code is the first instalment's, and it is also the value that ties the group
    // together in rec_ParcelaID, as the count after the removal relies on. MIN over no rows yields
    // NULL, which reads as 0 and stops at the assertion.
    const qint64 primeiro =
        valor(QStringLiteral("SELECT MIN(rec_Codigo) FROM recebimentos WHERE rec_ValorTotal=300 AND rec_parcelaTotal=3 "
                             "AND rec_OrigemInfo='RGF'"))
            .toLongLong();
    ASSERT_GT(primeiro, 0);
    // This also makes the new row the current one, and the actions below work on the current row.
    ASSERT_TRUE(lista->locate(QStringLiteral("rec_Codigo"), primeiro)) << "the new rows show in the list at once";
    form.atualizaMenu();
    ASSERT_TRUE(form.acVerParcelas->isEnabled());
    form.acVerParcelas->trigger();
    EXPECT_EQ(lista->recordCount(), 3);
    EXPECT_EQ(d.text("lbTotalAReceber"), QStringLiteral("R$ 300,00"));

    // settle the first: the settlement form offers its instalment value
    lista->first();
    dialogs.onModal(QStringLiteral("TEfetuaRecebimento"), [](QWidget *w) {
        auto *f = static_cast<TEfetuaRecebimento *>(w);
        EXPECT_EQ(f->editTotalR->text(), QStringLiteral("100,00"));
        f->editDataRecebimento->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        FormDriver(w).click("btnEfetuar");
    });
    form.acEfetuar->trigger();
    EXPECT_EQ(status("recebimentos", "rec", primeiro), QStringLiteral("R"));
    EXPECT_EQ(d.text("lbTotalRecebido"), QStringLiteral("R$ 100,00"));

    // remove the group: the received one stays, the list shows it alone
    lista->last();
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Este recebimento esta parcelado"));
    form.acRemover->trigger();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM recebimentos WHERE rec_ParcelaID=%1").arg(primeiro)).toInt(), 1);
    EXPECT_EQ(lista->recordCount(), 1);
}

TEST_F(ContasListaTest, PayablesAddedPaidReopenedAndRemoved)
{
    frmpagamentos::PreparaMenu();
    Tpagamentos form;
    form.show();
    FormDriver d(&form);
    // No due date is entered, so the form's own default applies, and the search below depends on
    // it being near. The document is worth 80,00 with a discount of 10,00, which leaves 70,00 to
    // pay.
    dialogs.onModal(QStringLiteral("TPagamentoInclusaoAlteracao"), [](QWidget *w) {
        FormDriver f(w);
        f.type("editNumNota", QStringLiteral("NF 9"));
        f.type("ckbFornecedor", QStringLiteral("Cemig"));
        f.type("ckbTipoConta", QStringLiteral("Energia Elétrica"));
        f.type("editTotal", QStringLiteral("80,00"));
        f.replace("editDescontoPag", QStringLiteral("10,00"));
        f.click("btnSalvar");
    });
    form.acIncluir->trigger();
    const qint64 codigo =
        valor(QStringLiteral("SELECT pag_Codigo FROM pagamentos WHERE pag_NotaNumero='NF 9'")).toLongLong();
    ASSERT_GT(codigo, 0);
    d.click("btnAVencer");
    Dataset *lista = DmClinica->dsPagamentos;
    ASSERT_TRUE(lista->locate(QStringLiteral("pag_Codigo"), codigo)) << "due today: within seven days";

    // pay: a document discount of 10,00 kept, an empty date refused first
    dialogs.onModal(QStringLiteral("TEfetuaPagamento"), [this](QWidget *w) {
        auto *f = static_cast<TEfetuaPagamento *>(w);
        EXPECT_EQ(f->editDescontoR->text(), QStringLiteral("10,00"));
        EXPECT_EQ(f->editTotalR->text(), QStringLiteral("70,00"));
        EXPECT_TRUE(f->editMultaR->text().isEmpty()) << "zero shows empty";
        ok(QStringLiteral("Informe a data do pagamento."));
        FormDriver(w).click("Button3");
        f->editDataPagamento->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        FormDriver(w).click("Button3");
    });
    form.acEfetuar->trigger();
    EXPECT_EQ(status("pagamentos", "pag", codigo), QStringLiteral("P"));
    // The discount keeps its own column, apart from the 70,00 paid that is checked after the
    // reopening.
    EXPECT_EQ(valor(QStringLiteral("SELECT pag_ValorDesconto FROM pagamentos WHERE pag_Codigo=%1").arg(codigo)).toDouble(), 10.0);

    // paid, it leaves "A Vencer"; "Do dia:" (today) lists it
    EXPECT_FALSE(lista->locate(QStringLiteral("pag_Codigo"), codigo));
    form.rbDoDia->setChecked(true);
    d.click("btnPesquisar");
    // a paid row: paying again refused, reopening keeps the value paid
    ASSERT_TRUE(lista->locate(QStringLiteral("pag_Codigo"), codigo));
    // The same button is now refused because the row is already paid; the other one reopens it and
    // brings the status back to A. The value paid is not cleared by that.
    dialogs.onModal(QStringLiteral("TEfetuaPagamento"), [this](QWidget *w) {
        ok(QStringLiteral("Este pagamento já foi efetuado; reabra-o antes de pagar novamente."));
        FormDriver(w).click("Button3");
        FormDriver(w).click("Button9");
    });
    form.acEfetuar->trigger();
    EXPECT_EQ(status("pagamentos", "pag", codigo), QStringLiteral("A"));
    EXPECT_EQ(valor(QStringLiteral("SELECT pag_ValorPago FROM pagamentos WHERE pag_Codigo=%1").arg(codigo)).toDouble(), 70.0);

    // The row is located again so that the removal acts on this payable and not on whichever row
    // the reload left current.
    ASSERT_TRUE(lista->locate(QStringLiteral("pag_Codigo"), codigo));
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja remover este pagamento?"));
    form.acRemover->trigger();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM pagamentos WHERE pag_Codigo=%1").arg(codigo)).toInt(), 0);

    // another clinic's rows never reach the list nor its totals
    d.click("btnVencidos");
    for (lista->first(); !lista->eof(); lista->next())
        EXPECT_EQ(lista->value("Cli_ID").toLongLong(), 1);
}

// A month without rows leaves the combo without a match: "Pesquisar" asks for a month.
TEST_F(ContasListaTest, AMonthWithoutRowsAsksForAMonth)
{
    // The clock moves before the form is built, because the month combo takes its starting month
    // from it. With no payable in July 2031 the combo has no entry to select and stays empty.
    clock.set(QDateTime(QDate(2031, 7, 1), QTime(9, 0)));
    frmpagamentos::PreparaMenu();
    Tpagamentos form;
    form.show();
    FormDriver d(&form);
    EXPECT_TRUE(d.text("lkpListaData").isEmpty());
    ok(QStringLiteral("Selecione a data para pesquisar um pagamento, caso não possua nenhuma data, clique com o botão "
                      "direito do mouse na lista abaixo para mais opções."));
    d.click("btnPesquisarMes");
    // The refused search stops before opening the dataset, so the list remains as empty as it
    // started.
    EXPECT_FALSE(DmClinica->dsPagamentos->isOpen());
}

} // namespace

} // namespace ContasListaCasos
