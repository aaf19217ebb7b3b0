// The payable entry form driven offscreen: the empty number saved as "Não Informado" on the
// second "Salvar", suppliers typed and normalised (a registry supplier in capitals not matched),
// removed or refused, "Calculado" as the instalments' base, unchanged alterations keeping their
// amounts (a single row and an instalment), a paid row refused, the mode missing, a second desk
// paying first, and the branch's lists kept out.
#include "ContasPesquisa.h"
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmPagamentoInclusaoAlteracao.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>

#include <functional>

namespace PagamentoInclusaoAlteracaoCasos {

namespace {

using Script = std::function<void(FormDriver &, TPagamentoInclusaoAlteracao &)>;

// Runs each scenario inside the modal entry form and then compares the rows in the database.
// Message answers have to be queued before the click that raises them, and the clock stands on 31
// January so that monthly instalments meet a shorter month.
class PagamentoInclusaoAlteracaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"pagamentos", "tipo_contafinanceiro", "fornecedor_financeiro"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        db = TestDatabase::connection();
        // Read after the reset, this is the highest key of the seeded rows; novas() treats
        // anything above it as inserted by the test.
        ultimo = valor(QStringLiteral("SELECT MAX(pag_Codigo) FROM pagamentos")).toLongLong();
    }

    // Registers the script first and opens the form second, because the opening call runs the
    // script while the form is modal. The form is recognised by its name, which is what makes the
    // static_cast valid. A script that ends with the form still visible, as after a refused save,
    // has it closed through Button8; an ASSERT that fails in a script leaves only the script, so
    // this closing still happens.
    void abre(void (*abertura)(QWidget *), const Script &script)
    {
        dialogs.onModal(QStringLiteral("TPagamentoInclusaoAlteracao"), [script](QWidget *w) {
            auto &form = *static_cast<TPagamentoInclusaoAlteracao *>(w);
            FormDriver drive(&form);
            script(drive, form);
            if (form.isVisible())
                drive.click(QStringLiteral("Button8"));
        });
        abertura(nullptr);
    }
    void inclui(const Script &script) { abre(&frmPagamentoInclusaoAlteracao::AbreInclusao, script); }
    // The alteration works on the current row of the shared payables dataset, so that row has to
    // be selected before the form opens.
    void altera(qint64 codigo, const Script &script)
    {
        posiciona(codigo);
        abre(&frmPagamentoInclusaoAlteracao::AbreAlteracao, script);
    }
    // Looks up the due date of the row, loads that month of the head office into the shared
    // dataset together with its sums, and moves to the key. The month comes from the row itself,
    // so a test names just the key.
    void posiciona(qint64 codigo)
    {
        const QDate d = valor(QStringLiteral("SELECT DATE(pag_DataVencimento) FROM pagamentos WHERE pag_Codigo=%1")
                                  .arg(codigo))
                            .toDate();
        Dataset *ds = DmClinica->dsPagamentos;
        ContasPesquisa::aplica(*ds, *DmClinica->dsPagamentosSoma,
                               ContasPesquisa::mes(ContasPesquisa::Conta::Pagar, TestSession::Matriz, d.month(), d.year()));
        ASSERT_TRUE(ds->locate(QStringLiteral("pag_Codigo"), codigo));
    }

    // Gives an invalid QVariant when the query fails or finds no row, which toLongLong() and
    // toInt() turn into 0.
    QVariant valor(const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    // Turns each row into one text with its columns separated by "|". NULL is written out as a
    // word, so it can't be confused with an empty string. A failing query marks the test as failed
    // and returns an empty list.
    QStringList linhas(const QString &sql)
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
        QStringList out;
        while (q.next()) {
            QStringList l;
            for (int i = 0; i < q.record().count(); ++i)
                l << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            out << l.join(QLatin1Char('|'));
        }
        return out;
    }
    // Lists the rows added since SetUp in key order, which is also the order in which instalments
    // are expected.
    QStringList novas(const QString &colunas)
    {
        return linhas(QStringLiteral("SELECT %1 FROM pagamentos WHERE pag_Codigo > %2 ORDER BY pag_Codigo").arg(colunas).arg(ultimo));
    }
    // Limits the list to clinic 1 and to the rows these tests work with; the name condition also
    // takes in a Cemig supplier with a key below 70000. A missing type reads as an empty text
    // after the bar.
    QStringList fornecedores()
    {
        return linhas(QStringLiteral("SELECT ForPagNome, COALESCE(For_Tipo, '') FROM fornecedor_financeiro WHERE Cli_ID=1 "
                                     "AND (For_Codigo >= 70000 OR ForPagNome LIKE 'Cemig%') ORDER BY For_Codigo"));
    }
    // Queues OK for a box with exactly this text; call it before the click that opens the box.
    void ok(const QString &texto) { dialogs.answerMessageBox(Dialogs::Ok, texto); }

    // As a member it is in force before SetUp runs and stays so for the whole test, so the default
    // dates of the form are predictable.
    FixedClock clock{QDateTime(QDate(2026, 1, 31), QTime(10, 20))};
    ScriptedDialogs dialogs;
    QSqlDatabase db;
    qint64 ultimo = 0;
};

TEST_F(PagamentoInclusaoAlteracaoTest, EmptyNumberIsSavedOnTheSecondSaveAsNotInformed)
{
    inclui([](FormDriver &d, TPagamentoInclusaoAlteracao &f) {
        EXPECT_EQ(d.text("lbTitulo"), QStringLiteral("PAGAMENTOS INCLUSÃO/ALTERAÇÃO"));
        EXPECT_EQ(d.text("editAdicional"), QStringLiteral("0,00"));
        EXPECT_EQ(f.ckbFornecedor->findText(QStringLiteral("Provedor Rápido")), -1) << "the branch's supplier";
        EXPECT_EQ(f.ckbTipoConta->findText(QStringLiteral("Internet")), -1) << "the branch's type";
        EXPECT_GE(f.ckbTipoConta->findText(QStringLiteral("Água")), 0) << "a type without origin is a payables type";
        EXPECT_EQ(f.ckbTipoConta->findText(QStringLiteral("Consultoria")), -1) << "a receivables type";
        d.type("ckbFornecedor", QStringLiteral("Imobiliária Central"));
        d.type("ckbTipoConta", QStringLiteral("Aluguel"));
        d.type("editTotal", QStringLiteral("100,00"));
        // This field already holds "0,00", so its content is replaced; typing would act on the
        // existing text.
        d.replace("editAdicional", QStringLiteral("10,00"));
        d.replace("editDescontoPag", QStringLiteral("5,00"));
        // 100,00 + 10,00 - 5,00 = 105,00.
        EXPECT_EQ(d.text("editResult"), QStringLiteral("R$ 105,00"));
        // The first save only fills in the missing number and keeps the form open, giving the user
        // a chance to enter one; the second save accepts the text and writes the row.
        d.click("btnSalvar");
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(d.text("editNumNota"), QStringLiteral("Não Informado"));
        d.click("btnSalvar");
        EXPECT_FALSE(f.isVisible());
    });
    // A single payable is instalment 1 of 1 with parcelaID 0, and the calculated 105 is stored as
    // both value and total. Its dates keep the clock's 10:20.
    EXPECT_EQ(novas("pag_NotaNumero, pag_Fornecedor, pag_DescreveOrigem, pag_Descricao, pag_OrigemInfo, pag_OrigemID, "
                    "pag_parcela, pag_parcelaTotal, pag_parcelaID, pag_ValorParcela, pag_ValorTotal, pag_ValorAdicional, "
                    "pag_ValorDesconto, pag_Status, pag_DataVencimento, pag_DataDocumento, pag_DescontoPgt"),
              QStringList{"Não Informado|Imobiliária Central|Aluguel|Pagamentos Lançados pelo Financeiro|PGF|-1|1|1|0|"
                          "105|105|10|5|A|2026-01-31T10:20:00.000|2026-01-31T10:20:00.000|NULL"});
    EXPECT_EQ(fornecedores(), QStringList{"Imobiliária Central|"}) << "a supplier of the list is not added again";
}

// "Calculado" is the base of the instalments; every row carries the document's amounts.
TEST_F(PagamentoInclusaoAlteracaoTest, InstalmentsDivideTheCalculatedValue)
{
    inclui([](FormDriver &d, TPagamentoInclusaoAlteracao &f) {
        d.type("editNumNota", QStringLiteral("NF 77"));
        d.type("ckbFornecedor", QStringLiteral("Imobiliária Central"));
        d.type("ckbTipoConta", QStringLiteral("Aluguel"));
        d.type("editTotal", QStringLiteral("100,00"));
        d.replace("editAdicional", QStringLiteral("10,00"));
        d.replace("editDescontoPag", QStringLiteral("5,00"));
        d.click("ckbParcelado");
        d.replace("editQtdeParc", QStringLiteral("2"));
        d.click("btnGerarParcelas");
        // Checked before saving, so that a failed generation stops the script here.
        ASSERT_EQ(f.listaParcelas->rowCount(), 2);
        d.click("btnSalvar");
    });
    // The calculated 105 is divided by 2, giving 52.5 each, while total, additional value and
    // discount are repeated undivided in both rows. One month after 31 January is 28 February, and
    // generated due dates have no time of day.
    EXPECT_EQ(novas("pag_parcela, pag_parcelaTotal, pag_ValorParcela, pag_ValorTotal, pag_ValorAdicional, "
                    "pag_ValorDesconto, pag_DataVencimento"),
              (QStringList{"1|2|52.5|105|10|5|2026-01-31T00:00:00.000", "2|2|52.5|105|10|5|2026-02-28T00:00:00.000"}));
}

// "Gerar Parcelas" wants a typed total first, then a "Calculado" of at least 0,01.
TEST_F(PagamentoInclusaoAlteracaoTest, GeneratingRefusesAnEmptyTotalThenACalculatedBelowOneCent)
{
    // One refused attempt: the three amounts typed, the message expected and the field that must
    // receive the focus.
    struct Caso
    {
        const char *total, *adicional, *desconto;
        QString mensagem;
        const char *foco;
    };
    // The first two cases would calculate to 50,00, yet they are refused because the typed total
    // is examined before the result. The third has a total but calculates to 100 - 150 = -50, so
    // the focus goes to the discount that caused it.
    const Caso casos[] = {
        {"0,00", "50,00", "0,00", QStringLiteral("O valor total deve ser informado para gerar as parcelas."), "editTotal"},
        {"", "50,00", "0,00", QStringLiteral("O valor total deve ser informado para gerar as parcelas."), "editTotal"},
        {"100,00", "0,00", "150,00", QStringLiteral("O valor de cada parcela deve ser de pelo menos R$ 0,01."),
         "editDescontoPag"},
    };
    for (const Caso &c : casos) {
        // Capturing by reference is sound here because the script has finished by the time
        // inclui() returns, while the case is still alive.
        inclui([&](FormDriver &d, TPagamentoInclusaoAlteracao &f) {
            d.replace("editTotal", QString::fromLatin1(c.total));
            d.replace("editAdicional", QString::fromLatin1(c.adicional));
            d.replace("editDescontoPag", QString::fromLatin1(c.desconto));
            d.click("ckbParcelado");
            d.replace("editQtdeParc", QStringLiteral("2"));
            ok(c.mensagem);
            d.click("btnGerarParcelas");
            EXPECT_EQ(f.listaParcelas->rowCount(), 0) << c.total << " " << c.desconto;
            // Guards the dereference on the next line when no widget has the focus.
            ASSERT_NE(f.focusWidget(), nullptr);
            EXPECT_EQ(f.focusWidget()->objectName(), QString::fromLatin1(c.foco));
        });
    }
    // None of the refused attempts may leave a payable behind.
    EXPECT_TRUE(novas(QStringLiteral("pag_Codigo")).isEmpty());
}

TEST_F(PagamentoInclusaoAlteracaoTest, TypedSuppliersAreNormalisedKeptAndRemovedRegistryOnesRefused)
{
    // The registry supplier differs from the normalised name only in its capitals, which shows
    // whether the comparison respects case.
    QSqlQuery(db).exec("INSERT INTO fornecedor_financeiro (For_Codigo, ForPagNome, Cli_ID, For_Status, For_Tipo) "
                       "VALUES (70900, 'CEMIG DISTRIBUIÇÃO', 1, 'A', 'S')");
    inclui([this](FormDriver &d, TPagamentoInclusaoAlteracao &f) {
        d.type("editNumNota", QStringLiteral("1"));
        // Typed with small initials and two blanks; normalising leaves one blank and capital
        // initials.
        d.type("ckbFornecedor", QStringLiteral("cemig  distribuição"));
        d.type("ckbTipoConta", QStringLiteral("Energia Elétrica"));
        // stopped at the total: the supplier is already kept, normalised
        ok(QStringLiteral("Informe o valor total."));
        // The supplier is stored before the total is validated, so this refused save still adds it
        // to the table.
        d.click("btnSalvar");
        EXPECT_EQ(d.text("ckbFornecedor"), QStringLiteral("Cemig Distribuição"));
        EXPECT_TRUE(f.isVisible());

        // the registry's supplier cannot be removed here; the typed one can
        f.ckbFornecedor->setEditText(QStringLiteral("CEMIG DISTRIBUIÇÃO"));
        ok(QStringLiteral("Fornecedor não poderá ser removido a partir desta opção, remova entrando em cadastro de "
                          "fornecedor."));
        d.click("BitBtn1");
        f.ckbFornecedor->setEditText(QStringLiteral("Imobiliária Central"));
        ok(QStringLiteral("Fornecedor removido."));
        d.click("BitBtn1");
        EXPECT_EQ(f.ckbFornecedor->findText(QStringLiteral("Imobiliária Central")), -1);
    });
    // Two suppliers differing only in case now stand side by side: the registry one with type S
    // and the typed one without a type. Imobiliária Central is gone from the table, not just from
    // the list.
    EXPECT_EQ(fornecedores(), (QStringList{"CEMIG DISTRIBUIÇÃO|S", "Cemig Distribuição|"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM fornecedor_financeiro WHERE For_Codigo=70010").toInt(), 1) << "the branch's";
}

// Saving an unchanged row keeps its amounts: a single row with additional value and discount, and
// one instalment of a document (its value its own, the document's amounts kept).
TEST_F(PagamentoInclusaoAlteracaoTest, UnchangedAlterationsKeepTheirAmounts)
{
    const QString colunas = QStringLiteral("SELECT pag_ValorParcela, pag_ValorTotal, pag_ValorAdicional, pag_ValorDesconto, "
                                           "pag_parcelaID, pag_NotaNumero FROM pagamentos WHERE pag_Codigo=%1");
    // The stored values are read before the form opens, so the comparison does not depend on what
    // the seed holds.
    const QStringList antes5 = linhas(colunas.arg(70005));
    altera(70005, [](FormDriver &d, TPagamentoInclusaoAlteracao &f) {
        // The form shows the base amount, not the stored result: 500 + 10 - 5 = 505. Were 505
        // loaded as the total, each unchanged save would add the difference again and store 510
        // next.
        EXPECT_EQ(d.text("editTotal"), QStringLiteral("500,00"));
        EXPECT_EQ(d.text("editResult"), QStringLiteral("R$ 505,00"));
        EXPECT_FALSE(f.editNumNota->isEnabled());
        EXPECT_TRUE(f.ckbParcelado->isHidden());
        d.click("btnSalvar");
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(linhas(colunas.arg(70005)), antes5);

    const QStringList antes2 = linhas(colunas.arg(70002));
    altera(70002, [](FormDriver &d, TPagamentoInclusaoAlteracao &f) {
        // An instalment shows its own value as the total, and its additional value is locked
        // because that amount belongs to the whole document.
        EXPECT_EQ(d.text("editTotal"), QStringLiteral("2000,00"));
        EXPECT_EQ(d.text("editQtdeParc"), QStringLiteral("3"));
        EXPECT_TRUE(f.editAdicional->isReadOnly());
        d.click("btnSalvar");
    });
    EXPECT_EQ(linhas(colunas.arg(70002)), antes2);

    // a changed instalment stores its own value; its document's total stays
    altera(70002, [](FormDriver &d, TPagamentoInclusaoAlteracao &) {
        d.replace("editTotal", QStringLiteral("2100,00"));
        d.click("btnSalvar");
    });
    // Only the first column moves, from 2000 to 2100; the document total of 6000 and the link to
    // 70000 stay.
    EXPECT_EQ(linhas(colunas.arg(70002)), QStringList{"2100|6000|0|0|70000|2024/117"});
    // a changed single row stores "Calculado" as value and total
    altera(70005, [](FormDriver &d, TPagamentoInclusaoAlteracao &) {
        d.replace("editDescontoPag", QStringLiteral("15,00"));
        d.click("btnSalvar");
    });
    // 500 + 10 - 15 = 495, written to both the value and the total.
    EXPECT_EQ(linhas(colunas.arg(70005)), QStringList{"495|495|10|15|0|5521"});
}

TEST_F(PagamentoInclusaoAlteracaoTest, APaidRowIsRefusedAndAMissingModeIsAnError)
{
    // The opening function is called directly, without a script, because a paid row must be turned
    // away before the form appears.
    posiciona(70000);
    ok(QStringLiteral("Este pagamento só poderá ser alterado após reabrir."));
    frmPagamentoInclusaoAlteracao::AbreAlteracao(nullptr);
    EXPECT_EQ(linhas("SELECT pag_Status, pag_ValorPago FROM pagamentos WHERE pag_Codigo=70000"), QStringList{"P|2000"});

    inclui([this](FormDriver &d, TPagamentoInclusaoAlteracao &f) {
        d.type("editNumNota", QStringLiteral("1"));
        d.type("ckbFornecedor", QStringLiteral("Imobiliária Central"));
        d.type("ckbTipoConta", QStringLiteral("Aluguel"));
        d.type("editTotal", QStringLiteral("10,00"));
        // The mode is shared state outside the form. Emptied while the form is open, it leaves the
        // save unable to tell an inclusion from an alteration, and the save has to report an error
        // and write nothing.
        frmPagamentoInclusaoAlteracao::IncluiAltera.clear();
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Um erro foi encontrado"));
        d.click("btnSalvar");
        EXPECT_TRUE(f.isVisible());
    });
    EXPECT_TRUE(novas(QStringLiteral("pag_Codigo")).isEmpty());
    // The error box is the last one shown, so its caption is the one compared.
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("VETSREL DIZEZURI"));
}

TEST_F(PagamentoInclusaoAlteracaoTest, ASecondDeskPayingFirstWins)
{
    altera(70003, [this](FormDriver &d, TPagamentoInclusaoAlteracao &f) {
        // A separate named connection plays the other desk and pays the row after the form has
        // loaded it, so the form now holds outdated values.
        QSqlQuery outra(TestDatabase::connection(QStringLiteral("outra_mesa")));
        ASSERT_TRUE(outra.exec("UPDATE pagamentos SET pag_Status='P', pag_ValorPago=389.9 WHERE pag_Codigo=70003"));
        d.replace("editTotal", QStringLiteral("1,00"));
        ok(QStringLiteral("Este pagamento foi alterado em outra estação; a lista foi atualizada."));
        d.click("btnSalvar");
        // Unlike a validation message, this refusal closes the form, since its contents no longer
        // match the row.
        EXPECT_FALSE(f.isVisible());
    });
    // The value is still 389.9 and not the 1,00 typed here, so the late save overwrote nothing.
    EXPECT_EQ(linhas("SELECT pag_Status, pag_ValorParcela FROM pagamentos WHERE pag_Codigo=70003"),
              QStringList{"P|389.9"});
}

} // namespace

} // namespace PagamentoInclusaoAlteracaoCasos
