// Values a field cannot hold, typed into the patient and operator registries: each is refused
// with a message naming the field as the form labels it, and the stored row stays as it was.
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmCadastroOperadoras.h"
#include "frmCadastroPacientes.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Every column of one stored row, as one text.
QString storedRow(const QString &sql)
{
    // Gives the row as name=value pairs joined by "|", so one string comparison covers every
    // selected column and a mismatch shows which column moved.
    QSqlQuery q(TestDatabase::connection(QStringLiteral("valores-check")));
    // A failed query and a query without a row end the same way: the failure is recorded without
    // stopping the test, and the caller gets an empty string.
    if (!q.exec(sql) || !q.next()) {
        ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
        return {};
    }
    QStringList values;
    for (int c = 0; c < q.record().count(); ++c)
        values << q.record().fieldName(c) + u'=' + q.value(c).toString();
    return values.join(u'|');
}

struct Caso
{
    const char *box;      // the control's objectName
    QString typed;        // what the user types
    QString caption;      // the label of the box, which the message names
    QString problem;      // what the message says of the value
};

// Types each value into its box of the form being edited, saves, and checks the message and
// that nothing reached the database; the edit is then cancelled.
template <class Form>
void refusesEach(ScriptedDialogs &dialogs, FormDriver &drive, Form *form, Dataset *ds, const QString &rowSql,
                 const QList<Caso> &casos, const QString &cancelQuestion)
{
    // Read once, before the first case, so every later comparison is against the untouched row and
    // not against what an earlier case may have left.
    const QString before = storedRow(rowSql);
    for (const Caso &c : casos) {
        // Both traces are printed with any failure below, which tells apart cases that share a
        // box, such as the four on editPac_Nascimento.
        SCOPED_TRACE(c.box);
        SCOPED_TRACE(qPrintable(c.typed));
        drive.click(QStringLiteral("btnAlterar"));
        // A failed ASSERT leaves only this function: the remaining cases are skipped, but the
        // calling test still runs its own closing steps.
        ASSERT_EQ(ds->state(), Dataset::State::Edit);
        drive.replace(QString::fromLatin1(c.box), c.typed);
        // Forgets the dialogs of earlier cases, so that last() and sawText() below judge this save
        // alone.
        dialogs.clearShown();
        // The reply has to be set up before the click, because the message is raised and answered
        // while the click is still running.
        dialogs.acceptError(c.caption + QStringLiteral(": "));
        drive.click(QStringLiteral("btnSalvar"));
        const ScriptedDialogs::Shown *shown = dialogs.last(ScriptedDialogs::Kind::Error);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->text.startsWith(c.caption + QStringLiteral(": "))) << qPrintable(shown->text);
        // A substring check, so a case may give the whole sentence, only its ending, or only the
        // quoted value, as '1e400' does.
        EXPECT_TRUE(shown->text.contains(c.problem)) << qPrintable(shown->text);
        EXPECT_FALSE(dialogs.sawText(QStringLiteral("Registro gravado.")));
        EXPECT_EQ(ds->state(), Dataset::State::Edit) << "the row stays in edit, as typed";
        EXPECT_EQ(storedRow(rowSql), before);
        // Cancelling drops the refused value and brings the dataset back to Browse, the state from
        // which the next case presses btnAlterar.
        dialogs.answerMessageBox(Dialogs::Yes, cancelQuestion);
        drive.click(QStringLiteral("btnCancelar"));
        ASSERT_EQ(ds->state(), Dataset::State::Browse);
    }
    // The check inside the loop runs before the cancel, so this one covers the cancel of the last
    // case.
    EXPECT_EQ(storedRow(rowSql), before);
    // The parameter serves only to deduce Form; the controls are reached through drive.
    Q_UNUSED(form);
}

} // namespace

TEST(ValoresForaDoCampo, PatientRegistryRefusesDatesThatDoNotExistNamingTheField)
{
    TestDatabase::reset({"cad_paciente"});
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    ScriptedDialogs dialogs;
    // The dataset belongs to DmClinica and outlives any form, so it is closed here to let the
    // search below fill it afresh.
    DmClinica->dsVestrelPaciente->close();
    auto form = std::make_unique<TCadastroPacientes>();
    form->show();
    QApplication::setActiveWindow(form.get());
    FormDriver drive(form.get());
    drive.click(QStringLiteral("rgTipoBusca_1"));
    drive.type(QStringLiteral("editLocalizar"), QStringLiteral("35001"));
    drive.click(QStringLiteral("btnLocalizar"));
    Dataset *ds = DmClinica->dsVestrelPaciente;
    // With a single record found, the row being edited is the one that the SELECT below reads
    // back.
    ASSERT_EQ(ds->recordCount(), 1);

    const QString nascimento = QStringLiteral("Data de Nascimento");
    // The dates are typed as bare digits and the message shows them with slashes: 31022025 becomes
    // '31/02/2025'. 2023 is not a leap year, 00131990 has day 0 and month 13, and 01010999 is a
    // real date refused only for its year.
    refusesEach(dialogs, drive, form.get(), ds,
                QStringLiteral("SELECT * FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35001"),
                {
                    {"editPac_Nascimento", QStringLiteral("31022025"), nascimento, QStringLiteral("'31/02/2025' não é uma data válida.")},
                    {"editPac_Nascimento", QStringLiteral("29022023"), nascimento, QStringLiteral("'29/02/2023' não é uma data válida.")},
                    {"editPac_Nascimento", QStringLiteral("00131990"), nascimento, QStringLiteral("não é uma data válida.")},
                    // a year the column cannot keep
                    {"editPac_Nascimento", QStringLiteral("01010999"), nascimento, QStringLiteral("está fora dos limites deste campo.")},
                },
                QStringLiteral("Deseja cancelar"));
    form.reset();
    DmClinica->dsVestrelPaciente->close();
    TestSession::logout();
}

TEST(ValoresForaDoCampo, OperatorRegistryRefusesNumbersThatDoNotFitNamingTheField)
{
    TestDatabase::reset({"cad_operadoras", "calendario_operadora"});
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    ScriptedDialogs dialogs;
    TCadastroOperadoras::prepararDados();
    auto form = std::make_unique<TCadastroOperadoras>();
    form->resize(1200, 800);
    form->show();
    QApplication::setActiveWindow(form.get());
    FormDriver drive(form.get());
    Dataset *ds = DmClinica->dsCadOperadora;
    // Makes 30001 the current row, since btnAlterar edits the current one and the SELECT below
    // reads that same Op_ID.
    ASSERT_TRUE(ds->locate(QStringLiteral("Op_ID"), 30001));

    const QString retorno = QStringLiteral("Retorno em Dias");           // INT
    const QString dias = QStringLiteral("Dias para recebimento");        // INT
    const QString cirurgiao = QStringLiteral("Cirurgião %");             // DOUBLE
    const QString inteiro = QStringLiteral("não é um número inteiro válido.");
    // A 32-bit INT runs from -2147483648 to 2147483647, so -2147483649 misses by one. 1e400 is
    // written as a number but exceeds the largest double, about 1.8e308.
    refusesEach(dialogs, drive, form.get(), ds,
                QStringLiteral("SELECT * FROM vestrel35_clientes.cad_operadoras WHERE Op_ID=30001"),
                {
                    {"editOpTempoRetorno", QStringLiteral("1e20"), retorno, inteiro},
                    {"editOpTempoRetorno", QStringLiteral("3000000000"), retorno, inteiro},   // beyond 32 bits
                    {"editOpTempoRetorno", QStringLiteral("-2147483649"), retorno, inteiro},
                    {"editOpTempoRetorno", QStringLiteral("12,5"), retorno, inteiro},
                    {"editOp_DiasRecebimento", QStringLiteral("99999999999999999999"), dias, inteiro},
                    {"editOp_DiasRecebimento", QStringLiteral("abc"), dias, inteiro},
                    {"editOp_Cirurgiao", QStringLiteral("abc"), cirurgiao, QStringLiteral("não é um valor válido.")},
                    {"editOp_Cirurgiao", QStringLiteral("1e400"), cirurgiao, QStringLiteral("'1e400'")},
                },
                QStringLiteral("Deseja cancelar"));

    // The largest value of the column is still taken.
    drive.click(QStringLiteral("btnAlterar"));
    // 2147483647 is 2^31 - 1; together with the refusals above it shows that the limit itself is
    // still accepted.
    drive.replace(QStringLiteral("editOpTempoRetorno"), QStringLiteral("2147483647"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Registro gravado."));
    drive.click(QStringLiteral("btnSalvar"));
    // With one column selected, storedRow returns a single pair with no separator.
    EXPECT_EQ(storedRow(QStringLiteral("SELECT OpTempoRetorno FROM vestrel35_clientes.cad_operadoras WHERE Op_ID=30001")),
              QStringLiteral("OpTempoRetorno=2147483647"));
    form.reset();
    TestSession::logout();
    // Unlike the patient test, this one has stored a value, so the tables are reset again for the
    // tests that follow.
    TestDatabase::reset({"cad_operadoras", "calendario_operadora"});
}
