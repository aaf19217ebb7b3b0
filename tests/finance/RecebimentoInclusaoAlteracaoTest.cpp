// The receivable entry form driven offscreen through its two openings: cash, card instalments with
// one edited by hand, the quantity changed after generating, cash after instalments, the other
// means cut to its column, every "Salvar" check in its order, the account types kept and removed,
// the alteration of single rows and of an instalment, settled rows refused, a group that fails to
// write and a second desk settling the row first.
#include "ContasCodigos.h"
#include "ContasPesquisa.h"
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmRecebimentoInclusaoAlteracao.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>

#include <functional>

namespace RecebimentoInclusaoAlteracaoCasos {

namespace {

using Script = std::function<void(FormDriver &, TRecebimentoInclusaoAlteracao &)>;

// The tests share one path: a script is queued in `dialogs`, an opening function shows the form,
// the script types and clicks inside it, and the saved rows are then read back with plain SQL.
// `ultimo` marks where the fixture's rows end, so that a test can pick out its own. Answers to
// message boxes have to be queued before the click that raises them. The frozen clock decides the
// document dates and the due dates of generated instalments.
class RecebimentoInclusaoAlteracaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes first: `ultimo` below has to be the highest code of the fresh fixture
        // rows, not of rows left by an earlier test.
        TestDatabase::reset({"recebimentos", "tipo_contafinanceiro"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        db = TestDatabase::connection();
        ultimo = valor(QStringLiteral("SELECT MAX(rec_Codigo) FROM recebimentos")).toLongLong();
    }
    void TearDown() override
    {
        // Only the test of the failing group creates this trigger. Dropping it here, with IF
        // EXISTS, also covers a test that stopped at a fatal assertion and tests that never made
        // it.
        TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_receber_falha"));
    }

    // Registers the script as the handler for the form's class name, then calls the opening
    // function. The handler has to be in place before `abertura` runs, because the script works on
    // the form while that call is showing it. `script` is captured by value, so the handler holds
    // its own copy.
    void abre(void (*abertura)(QWidget *), const Script &script)
    {
        dialogs.onModal(QStringLiteral("TRecebimentoInclusaoAlteracao"), [script](QWidget *w) {
            // The cast relies on the class name given to `onModal`: the two have to change
            // together.
            auto &form = *static_cast<TRecebimentoInclusaoAlteracao *>(w);
            FormDriver drive(&form);
            script(drive, form);
            // A completed save closes the form by itself. After a stopped save, or a script that
            // never saves, the form is still visible and has to be closed here so that the opening
            // can end.
            if (form.isVisible())
                drive.click(QStringLiteral("Button8"));
        });
        abertura(nullptr);
    }
    // A new entry needs no cursor position, so it skips the `posiciona` step that `altera` has.
    void inclui(const Script &script) { abre(&frmRecebimentoInclusaoAlteracao::AbreInclusao, script); }

    // dsRecebimentos on the month of the row `codigo`, the cursor on it; then "Alterar".
    void altera(qint64 codigo, const Script &script)
    {
        // `AbreAlteracao` receives only a parent widget, so the row to alter is told to it through
        // the cursor of the shared dataset.
        posiciona(codigo);
        abre(&frmRecebimentoInclusaoAlteracao::AbreAlteracao, script);
    }
    void posiciona(qint64 codigo)
    {
        // The month is taken from the row's own due date, so a test names only the code and the
        // filter below is sure to be built for the month that row falls in.
        const QDate d = valor(QStringLiteral("SELECT DATE(rec_DataAReceber) FROM recebimentos WHERE rec_Codigo=%1")
                                  .arg(codigo))
                            .toDate();
        Dataset *ds = DmClinica->dsRecebimentos;
        ContasPesquisa::aplica(*ds, *DmClinica->dsRecebimentosSoma,
                               ContasPesquisa::mes(ContasPesquisa::Conta::Receber, TestSession::Matriz, d.month(), d.year()));
        // Fails here, with a clear cause, when the row is not in the filtered list, instead of
        // later on a form opened for some other row.
        ASSERT_TRUE(ds->locate(QStringLiteral("rec_Codigo"), codigo));
    }

    // Gives the first column of the first row. A failed query and an empty result both give an
    // invalid QVariant, which converts to 0 or to an empty string.
    QVariant valor(const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    // "column|column|..." of the rows a condition selects, in rec_Codigo order.
    QStringList linhas(const QString &colunas, const QString &onde)
    {
        QSqlQuery q(db);
        // A failing statement is reported with the server's text and the list comes back empty, so
        // the comparison in the calling test fails as well.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT %1 FROM recebimentos WHERE %2 ORDER BY rec_Codigo").arg(colunas, onde)))
            << q.lastError().text().toStdString();
        QStringList out;
        while (q.next()) {
            QStringList l;
            // NULL is written out as a word because `toString` would make it look the same as an
            // empty text. The card test relies on this to see that an open instalment has no
            // received value.
            for (int i = 0; i < q.record().count(); ++i)
                l << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            out << l.join(QLatin1Char('|'));
        }
        return out;
    }
    // The rows written by the test.
    QStringList novas(const QString &colunas) { return linhas(colunas, QStringLiteral("rec_Codigo > %1").arg(ultimo)); }
    // Queues the answer Ok for a message box with this text. It raises nothing itself, so it goes
    // before the click.
    static void ok(ScriptedDialogs &d, const QString &texto) { d.answerMessageBox(Dialogs::Ok, texto); }

    // The last day of January is chosen for the instalment dates: one month later there is no day
    // 31. The time of day shows which stored dates keep it and which are cut to midnight.
    FixedClock clock{QDateTime(QDate(2026, 1, 31), QTime(10, 20))};
    ScriptedDialogs dialogs;
    QSqlDatabase db;
    qint64 ultimo = 0;
};

TEST_F(RecebimentoInclusaoAlteracaoTest, CashIsOneRowReceivedOnTheDocumentsDate)
{
    inclui([](FormDriver &d, TRecebimentoInclusaoAlteracao &f) {
        EXPECT_EQ(d.text("lbTitulo"), QStringLiteral("RECEBIMENTOS INCLUSÃO/ALTERAÇÃO"));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Recebimento Inclusão/Alteração"));
        EXPECT_EQ(f.ckbTipoConta->count(), 2) << "the head office's receivable types";
        EXPECT_EQ(f.ckbTipoConta->findText(QStringLiteral("Convênio Empresa")), -1) << "the branch's";
        // The extra blanks and small letters are deliberate: the row and the type list must both
        // hold "Conta de Luz".
        d.type("ckbTipoConta", QStringLiteral("  conta  de luz"));
        d.click("rbDinheiro");
        // Cash cannot be split, so choosing it takes the instalment option and the other options
        // off the form.
        EXPECT_TRUE(f.ckbParcelado->isHidden());
        EXPECT_TRUE(f.PanOutrasOpcoes->isHidden());
        d.type("editTotal", QStringLiteral("150,50"));
        d.type("editObservPag", QStringLiteral("Venda balcão"));
        d.click("btnSalvar");
        EXPECT_FALSE(f.isVisible());
    });
    // Cash is written as already settled: status R, the received value equal to the total, and
    // both the due and the received date on the document's day at midnight, while
    // `rec_DataDocumento` keeps 10:20. A row outside a group is instalment 1 of 1 with
    // `rec_ParcelaID` 0.
    EXPECT_EQ(novas("rec_OrigemInfo, rec_OrigemID, rec_DescreveOrigem, rec_Descricao, rec_parcela, rec_parcelaTotal, "
                    "rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, rec_DataDocumento, rec_Status, rec_DataAReceber, "
                    "rec_DataRecebido, rec_ValorRecebido, rec_TipoRecebimento, rec_NotaFiscal, rec_Observacao"),
              QStringList{"RGF|-1|Conta de Luz|Recebimentos Lançados pelo Financeiro|1|1|0|150.5|150.5|"
                          "2026-01-31T10:20:00.000|R|2026-01-31T00:00:00.000|2026-01-31T00:00:00.000|150.5|D|N|Venda balcão"});
    // Saving also stores the typed text, normalised, as a receivable type (`TpOrigem` R) of clinic
    // 1.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tipo_contafinanceiro WHERE Cli_ID=1 AND TpConta='Conta de Luz' AND "
                    "TpOrigem='R'")
                  .toInt(),
              1);
    EXPECT_TRUE(DmClinica->dsListaRecebe->locate(QStringLiteral("Data"), QStringLiteral("1/2026")))
        << "the month list was read again";
}

TEST_F(RecebimentoInclusaoAlteracaoTest, CardInThreeWithTheSecondEditedByHand)
{
    inclui([this](FormDriver &d, TRecebimentoInclusaoAlteracao &f) {
        d.type("ckbTipoConta", QStringLiteral("Consultoria"));
        d.click("rbCartaoCredito");
        d.click("rbNFSim");
        d.type("editTotal", QStringLiteral("100,00"));
        d.click("ckbParcelado");
        EXPECT_FALSE(f.listaParcelas->isHidden());
        d.replace("editQtdeParc", QStringLiteral("3"));
        d.click("btnGerarParcelas");
        ASSERT_EQ(f.listaParcelas->rowCount(), 3);
        // 100,00 in three gives 33,33 twice, and the last instalment takes the remaining cent:
        // 33,34.
        EXPECT_EQ(f.listaParcelas->item(2, TContaInclusaoAlteracao::ColValor)->text(), QStringLiteral("R$ 33,34"));
        // One month after 31 January falls on the last day of February. The third date is counted
        // from this shortened one, which is why the saved row below is due on 28 March and not on
        // the 31st.
        EXPECT_EQ(f.listaParcelas->item(1, TContaInclusaoAlteracao::ColData)->text(), QStringLiteral("28/02/2026"));
        // Rows count from 0, so this opens the second instalment, shown as number 2 in the panel.
        d.pickRow("listaParcelas", 1);
        EXPECT_FALSE(f.PanParcela->isHidden());
        EXPECT_EQ(d.text("editParcNumero"), QStringLiteral("2"));
        // 31 February does not exist: the edit is refused with a message and the panel stays open,
        // so only the date has to be typed again before the second click. The 40,00 is still
        // there.
        d.replace("editDataParcela", QStringLiteral("31/02/2026"));
        d.replace("editValorParcela", QStringLiteral("40,00"));
        ok(dialogs, QStringLiteral("Data inválida."));
        d.click("btnSalvaParcela");
        d.replace("editDataParcela", QStringLiteral("05/03/2026"));
        d.click("btnSalvaParcela");
        EXPECT_TRUE(f.PanParcela->isHidden());
        d.click("btnSalvar");
    });
    // The last column compares `rec_ParcelaID` with the lowest new code and yields 1 when they are
    // equal: the instalments of a group carry the code of its first row.
    const QStringList rows = novas(QStringLiteral("rec_parcela, rec_parcelaTotal, rec_ValorParcela, rec_ValorTotal, "
                                   "DATE(rec_DataAReceber), rec_Status, rec_TipoRecebimento, rec_NotaFiscal, "
                                   "rec_ValorRecebido, rec_ParcelaID = (SELECT MIN(rec_Codigo) FROM recebimentos "
                                   "WHERE rec_Codigo > %1)").arg(ultimo));
    // The edit touches one row only. The instalments now add up to 106,67 while `rec_ValorTotal`
    // stays 100, and the third due date does not move with the second.
    EXPECT_EQ(rows, (QStringList{"1|3|33.33|100|2026-01-31|A|E|S|NULL|1", "2|3|40|100|2026-03-05|A|E|S|NULL|1",
                                 "3|3|33.34|100|2026-03-28|A|E|S|NULL|1"}))
        << "an instalment edited by hand is saved as typed";
}

TEST_F(RecebimentoInclusaoAlteracaoTest, TheListFollowsTheQuantityAndCashIsOneRow)
{
    // three generated, then four typed: the list is generated again, four rows "of 4"
    inclui([](FormDriver &d, TRecebimentoInclusaoAlteracao &f) {
        // The list of three no longer fits the quantity typed after it. The saved rows have to
        // follow the quantity: 100,00 in four is 25 each, with no cent left over.
        d.type("ckbTipoConta", QStringLiteral("Consultoria"));
        d.click("rbCheque");
        d.type("editTotal", QStringLiteral("100,00"));
        d.click("ckbParcelado");
        d.replace("editQtdeParc", QStringLiteral("3"));
        d.click("btnGerarParcelas");
        d.replace("editQtdeParc", QStringLiteral("4"));
        d.click("btnSalvar");
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(novas("rec_parcela, rec_parcelaTotal, rec_ValorParcela"),
              (QStringList{"1|4|25", "2|4|25", "3|4|25", "4|4|25"}));

    // instalments generated, then "Dinheiro": one row received
    TestDatabase::execAsRoot(QStringLiteral("DELETE FROM vestrel35_clientes.recebimentos WHERE rec_Codigo > %1").arg(ultimo));
    // The rows of the first half were deleted just above because `ultimo` is read once, in
    // `SetUp`; otherwise `novas` would return both halves.
    inclui([](FormDriver &d, TRecebimentoInclusaoAlteracao &f) {
        d.type("ckbTipoConta", QStringLiteral("Consultoria"));
        d.click("rbCheque");
        d.type("editTotal", QStringLiteral("90,00"));
        d.click("ckbParcelado");
        d.replace("editQtdeParc", QStringLiteral("3"));
        d.click("btnGerarParcelas");
        // Switching to cash must undo the instalment choice completely. A tick or a list left
        // behind would contradict the single received row expected below.
        d.click("rbDinheiro");
        EXPECT_FALSE(f.ckbParcelado->isChecked());
        EXPECT_EQ(f.listaParcelas->rowCount(), 0);
        d.click("btnSalvar");
    });
    EXPECT_EQ(novas("rec_parcela, rec_parcelaTotal, rec_ParcelaID, rec_ValorParcela, rec_Status"),
              QStringList{"1|1|0|90|R"});
}

TEST_F(RecebimentoInclusaoAlteracaoTest, OtherMeansKeepsItsFirstTwentyCharacters)
{
    inclui([](FormDriver &d, TRecebimentoInclusaoAlteracao &) {
        d.type("ckbTipoConta", QStringLiteral("Consultoria"));
        d.click("rbOutro");
        // The text has 24 characters; the column keeps the first 20, which ends it at "empresa".
        d.type("editOutroMeio", QStringLiteral("Pix da conta empresarial"));
        d.type("editTotal", QStringLiteral("10,00"));
        d.click("btnSalvar");
    });
    EXPECT_EQ(novas("rec_ObservacaoOutroMeio, rec_TipoRecebimento, rec_Status"),
              QStringList{"Pix da conta empresa|O|A"});
}

// Each check stops the save with its message, in the order of the form; the type typed before is
// already kept, normalised.
TEST_F(RecebimentoInclusaoAlteracaoTest, EachSaveCheckInItsOrder)
{
    // One stopped save: the expected message and the input that leads to it. Each `prepara`
    // satisfies the checks before its own, so a check moved in the form shows up as a different
    // message.
    struct Caso
    {
        const char *mensagem;
        Script prepara;
    };
    // Typed badly in the same way each time, so that the count at the end also proves that
    // repeated saves do not add the type again.
    const auto tipo = [](FormDriver &d) { d.type("ckbTipoConta", QStringLiteral("  conta  de luz")); };
    const QList<Caso> casos = {
        {"Informe o tipo da conta (Ex. Luz, água, internet...).", [](FormDriver &, TRecebimentoInclusaoAlteracao &) {}},
        {"Informe a forma de recebimento.", [&](FormDriver &d, TRecebimentoInclusaoAlteracao &) { tipo(d); }},
        {"Especifique qual o outro meio de recebimento.",
         [&](FormDriver &d, TRecebimentoInclusaoAlteracao &) {
             tipo(d);
             d.click("rbOutro");
         }},
        {"Informe o valor total.",
         [&](FormDriver &d, TRecebimentoInclusaoAlteracao &) {
             tipo(d);
             d.click("rbCheque");
         }},
        {"Valor inválido.",
         [&](FormDriver &d, TRecebimentoInclusaoAlteracao &) {
             tipo(d);
             d.click("rbCheque");
             // A dot with no decimal comma is refused as a number, whereas amounts such as 5,00
             // pass.
             d.type("editTotal", QStringLiteral("1.500"));
         }},
        {"O valor não pode ser negativo.",
         [&](FormDriver &d, TRecebimentoInclusaoAlteracao &) {
             tipo(d);
             d.click("rbCheque");
             // This one reads as a valid number, so it gets past the format check and is stopped
             // by the sign.
             d.type("editTotal", QStringLiteral("-5,00"));
         }},
        {"Informe a quantidade de parcelas.",
         [&](FormDriver &d, TRecebimentoInclusaoAlteracao &f) {
             tipo(d);
             d.click("rbCheque");
             d.type("editTotal", QStringLiteral("5,00"));
             d.click("ckbParcelado");
             // Ticking the instalment option leaves a quantity in the field, so it has to be
             // emptied to reach this check.
             f.editQtdeParc->clear();
         }},
        {"A quantidade de parcelas não pode ser inferior a 2.",
         [&](FormDriver &d, TRecebimentoInclusaoAlteracao &) {
             tipo(d);
             d.click("rbCheque");
             d.type("editTotal", QStringLiteral("5,00"));
             d.click("ckbParcelado");
             d.replace("editQtdeParc", QStringLiteral("1"));
         }},
        {"Clique no botão Gerar Parcelas e confira as datas de vencimento e valores.",
         [&](FormDriver &d, TRecebimentoInclusaoAlteracao &) {
             tipo(d);
             d.click("rbCheque");
             d.type("editTotal", QStringLiteral("5,00"));
             // The quantity present after the tick already passes both quantity checks, so the
             // save gets as far as the empty list. A list that exists but has another length is
             // generated again instead, as the quantity test shows.
             d.click("ckbParcelado");
         }},
        {"O valor de cada parcela deve ser de pelo menos R$ 0,01.",
         [&](FormDriver &d, TRecebimentoInclusaoAlteracao &) {
             tipo(d);
             d.click("rbCheque");
             // Two cents cannot give three instalments of at least one cent each. The refusal
             // comes from the generating button, so the message is queued in here and "Salvar" is
             // not pressed for this case.
             d.type("editTotal", QStringLiteral("0,02"));
             d.click("ckbParcelado");
             d.replace("editQtdeParc", QStringLiteral("3"));
             ok(dialogs, Recebimentos::kMsgParcelaMinima);
             d.click("btnGerarParcelas");
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        inclui([&](FormDriver &d, TRecebimentoInclusaoAlteracao &f) {
            c.prepara(d, f);
            // The last case has already used up its message inside `prepara`; queueing it again
            // would leave an answer that nothing asks for. Comparing as Latin-1 is enough because
            // that text is plain ASCII, while the accented messages are decoded as UTF-8 for the
            // dialog.
            if (QLatin1String(c.mensagem) != Recebimentos::kMsgParcelaMinima) {
                ok(dialogs, QString::fromUtf8(c.mensagem));
                d.click("btnSalvar");
            }
            EXPECT_TRUE(f.isVisible()) << "the save stopped";
        });
        // Checked after each opening, so a row written by mistake is reported under the case that
        // wrote it.
        EXPECT_TRUE(novas(QStringLiteral("rec_Codigo")).isEmpty());
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tipo_contafinanceiro WHERE TpConta='Conta de Luz'").toInt(), 1)
        << "the type is kept after a stopped save, once";
}

TEST_F(RecebimentoInclusaoAlteracaoTest, RemovingAnAccountType)
{
    inclui([this](FormDriver &d, TRecebimentoInclusaoAlteracao &f) {
        d.type("ckbTipoConta", QStringLiteral("Venda de Materiais"));
        // Only the first removal queues an answer. The second click, on a text that is not in the
        // list, is expected to raise no box.
        ok(dialogs, QStringLiteral("Tipo de conta removida."));
        d.click("BitBtn2");
        EXPECT_EQ(f.ckbTipoConta->findText(QStringLiteral("Venda de Materiais")), -1);
        // a text that is no loaded type removes nothing
        d.type("ckbTipoConta", QStringLiteral("Internet"));
        d.click("BitBtn2");
    });
    // Type 70001 is gone from the table and not just from the combo box. Removing a type does not
    // touch receivables, which store its text and not its code.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tipo_contafinanceiro WHERE TpID=70001").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tipo_contafinanceiro WHERE TpID=70011").toInt(), 1) << "the branch's";
    EXPECT_EQ(valor("SELECT rec_DescreveOrigem FROM recebimentos WHERE rec_Codigo=70003").toString(),
              QStringLiteral("Venda de Materiais"))
        << "rows keep their text";
}

TEST_F(RecebimentoInclusaoAlteracaoTest, AlteringASingleRowSetsItsTotalAnInstalmentStaysInItsGroup)
{
    altera(70004, [](FormDriver &d, TRecebimentoInclusaoAlteracao &f) {
        // The form of receipt is shown but locked when altering, and a saved row cannot be split
        // into instalments.
        EXPECT_FALSE(f.rgFormaRecebimento->isEnabled());
        EXPECT_TRUE(f.rbForma[1]->isChecked());
        EXPECT_TRUE(f.ckbParcelado->isHidden());
        EXPECT_EQ(d.text("editTotal"), QStringLiteral("420,00"));
        EXPECT_EQ(d.text("ckbTipoConta"), QStringLiteral("Consultoria"));
        d.replace("editTotal", QStringLiteral("450,00"));
        d.click("btnSalvar");
    });
    // A row outside a group has one amount, so the new value goes to both the instalment and the
    // total.
    EXPECT_EQ(linhas("rec_ValorParcela, rec_ValorTotal, rec_ParcelaID, rec_Status", "rec_Codigo=70004"),
              QStringList{"450|450|0|A"});

    altera(70002, [](FormDriver &d, TRecebimentoInclusaoAlteracao &) {
        // For an instalment the same field holds the value of that instalment alone. The total of
        // 900 belongs to the group and stays, as do the group code and the position 3 of 3.
        d.replace("editTotal", QStringLiteral("310,00"));
        d.click("btnSalvar");
    });
    EXPECT_EQ(linhas("rec_ValorParcela, rec_ValorTotal, rec_ParcelaID, rec_parcela, rec_parcelaTotal",
                     "rec_Codigo=70002"),
              QStringList{"310|900|70000|3|3"})
        << "still listed with its group";
    // The list is asked for the row again because the save has refreshed it; the value read next
    // is the one in the dataset, not in the table.
    EXPECT_TRUE(DmClinica->dsRecebimentos->locate(QStringLiteral("rec_Codigo"), 70002));
    EXPECT_EQ(DmClinica->dsRecebimentos->value(QStringLiteral("rec_ValorParcela")).toDouble(), 310.0)
        << "the list shows the altered row at once";
}

TEST_F(RecebimentoInclusaoAlteracaoTest, SettledRowsAreRefusedACashRowStaysReceived)
{
    // 70000: card, received; 70005: cheque, not received
    for (const qint64 codigo : {qint64(70000), qint64(70005)}) {
        posiciona(codigo);
        // The refusal comes from the opening function itself, before any form is shown. That is
        // why it is called directly and not through `abre`, which would queue a script for a form
        // that does not appear.
        ok(dialogs, QStringLiteral("Este recebimento só poderá ser alterado após reabrir."));
        frmRecebimentoInclusaoAlteracao::AbreAlteracao(nullptr);
    }
    EXPECT_EQ(linhas("rec_Status", "rec_Codigo IN (70000, 70005)"), (QStringList{"R", "N"}));

    // 70003: cash received; altered, it stays received on the document's date with the total
    altera(70003, [](FormDriver &d, TRecebimentoInclusaoAlteracao &f) {
        // A cash row is received from the moment it is entered, so status R alone does not lock it
        // the way it locks the card row above.
        EXPECT_TRUE(f.PanOutrasOpcoes->isHidden());
        d.replace("editTotal", QStringLiteral("160,00"));
        d.click("btnSalvar");
    });
    // The two comparisons give 1 when the stored dates equal the document's day at midnight.
    EXPECT_EQ(linhas("rec_Status, rec_ValorRecebido, rec_DataRecebido = DATE(rec_DataDocumento), "
                     "rec_DataAReceber = DATE(rec_DataDocumento)",
                     "rec_Codigo=70003"),
              QStringList{"R|160|1|1"});
}

TEST_F(RecebimentoInclusaoAlteracaoTest, AnUnknownStoredLetterAsksForTheFormOfReceipt)
{
    // The letter is changed in the table because the form offers no way to store one it does not
    // know.
    QSqlQuery(db).exec("UPDATE recebimentos SET rec_TipoRecebimento='X' WHERE rec_Codigo=70004");
    altera(70004, [this](FormDriver &d, TRecebimentoInclusaoAlteracao &f) {
        // No button matches the letter, and the group is locked, so the save has to stop and leave
        // the row as it was instead of picking a form of receipt.
        for (QRadioButton *rb : f.rbForma)
            EXPECT_FALSE(rb->isChecked());
        EXPECT_FALSE(f.rgFormaRecebimento->isEnabled());
        ok(dialogs, QStringLiteral("Informe a forma de recebimento."));
        d.click("btnSalvar");
    });
    EXPECT_EQ(linhas("rec_TipoRecebimento, rec_ValorParcela", "rec_Codigo=70004"), QStringList{"X|420"});
}

// Another desk settles the row between the opening and "Salvar": nothing is overwritten.
TEST_F(RecebimentoInclusaoAlteracaoTest, ASecondDeskSettlingFirstWins)
{
    altera(70004, [this](FormDriver &d, TRecebimentoInclusaoAlteracao &f) {
        // A separate named connection plays the other desk. The update happens while the form is
        // open with the old values, so the save has to compare with what is stored now.
        QSqlQuery outra(TestDatabase::connection(QStringLiteral("outra_mesa")));
        ASSERT_TRUE(outra.exec("UPDATE recebimentos SET rec_Status='R', rec_ValorRecebido=420 WHERE rec_Codigo=70004"));
        d.replace("editTotal", QStringLiteral("1,00"));
        ok(dialogs, QStringLiteral("Este recebimento foi alterado em outra estação; a lista foi atualizada."));
        d.click("btnSalvar");
        // Unlike a failed check, this refusal closes the form, since its input belongs to a state
        // of the row that no longer exists.
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(linhas("rec_Status, rec_ValorRecebido, rec_ValorParcela", "rec_Codigo=70004"), QStringList{"R|420|420"});
    EXPECT_EQ(DmClinica->dsRecebimentos->value(QStringLiteral("rec_Status")).toString(), QStringLiteral("R"))
        << "the list was read again";
}

// The second instalment fails on the server: no row, the form keeps its input, the error shows.
TEST_F(RecebimentoInclusaoAlteracaoTest, AGroupIsWholeOrNothing)
{
    // Only instalment 2 gets a NULL description, so the group fails after its first row was
    // acceptable. A failure on the first row would not show whether earlier rows are taken back.
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE TRIGGER vestrel35_clientes.tst_receber_falha BEFORE INSERT ON vestrel35_clientes.recebimentos "
        "FOR EACH ROW SET NEW.rec_Descricao = IF(NEW.rec_parcela = 2, NULL, NEW.rec_Descricao)"));
    // Loads the list first, so that the count before and after the failed save refers to the same
    // open month.
    posiciona(70001);
    const int antes = DmClinica->dsRecebimentos->recordCount();
    inclui([this](FormDriver &d, TRecebimentoInclusaoAlteracao &f) {
        d.type("ckbTipoConta", QStringLiteral("Consultoria"));
        d.click("rbCartaoDebito");
        d.type("editTotal", QStringLiteral("60,00"));
        d.click("ckbParcelado");
        d.replace("editQtdeParc", QStringLiteral("2"));
        d.click("btnGerarParcelas");
        // The error is expected from the server, not from a check of the form, and is queued as an
        // error and not as a message box.
        dialogs.acceptError(QStringLiteral("deve ser preenchido"));
        d.click("btnSalvar");
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.listaParcelas->rowCount(), 2) << "the form keeps its input";
        EXPECT_EQ(d.text("editTotal"), QStringLiteral("60,00"));
    });
    EXPECT_TRUE(novas(QStringLiteral("rec_Codigo")).isEmpty());
    EXPECT_EQ(DmClinica->dsRecebimentos->recordCount(), antes);
}

} // namespace

} // namespace RecebimentoInclusaoAlteracaoCasos
