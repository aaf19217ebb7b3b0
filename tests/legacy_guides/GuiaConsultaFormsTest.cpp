// The consultation guide's editor driven offscreen: the locks at opening, the defaults of the
// rule row and the saving once, bad input, "Fechar" with changes, the guide's own cooperative
// and the print with and without observation and logo.
#include "AppError.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "ImpGuiaConsultaRv300.h"
#include "PdfProbe.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmGuiaConsultaFaturamento.h"
#include "frmIncluiProcedimentosSADTv400.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace GuiaConsultaFormsCasos {

namespace {

// The same number is written out in the SQL texts below and in the expected guide number, so
// changing it here means changing it there too.
constexpr qint64 kGuia = 71101;

// Reads one column of the guide straight from the database, so a test can tell what was stored
// from what the form merely shows. The column name is put into the text because an SQL placeholder
// can't stand for an identifier.
QVariant coluna(const char *c)
{
    return TestDatabase::scalar(QStringLiteral("SELECT %1 FROM vestrel35_clientes.consulta WHERE Con_Codigo = ?")
                                    .arg(QLatin1String(c)),
                                {kGuia});
}

class GuiaConsultaTela : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"vestrel35_clientes.consulta", "vestrel35_clientes.configura_guias",
                             "vestrel35_clientes.cad_procedimentos", "vestrel35_clientes.cad_cooperativa",
                             "vestrel35_clientes.rel_coopoperadora1", "vestrel35_clientes.rel_coopmedico",
                             "vestrel35_clientes.cad_paciente", "vestrel35_clientes.cad_operadoras"});
        // The guide starts without card, procedure, value or guide number; the tests rely on those
        // columns being null to prove that a refused save wrote nothing.
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, "
            "Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID, Con_Origem, Con_ContratadoSol) VALUES "
            "(1, 71101, '2026-03-05', '09:00', '2026-03-05 09:00:00', 32001, 'R', 35001, 'N', 30001, 'C', "
            "'Clínica Vestrel')");
        // The card and its validity live on the patient, not on the guide, so the editor has to
        // offer them as defaults on a guide that has none yet.
        TestDatabase::execAsRoot("UPDATE vestrel35_clientes.cad_paciente SET Op_CodOP = 30001, Pac_Matricula = "
                                 "'55667788', Pac_Validade = '2027-05-31' WHERE Pac_Codigo = 35001");
        TestDatabase::execAsRoot("UPDATE vestrel35_clientes.cad_operadoras SET Op_Logomarca = NULL WHERE Op_ID = 30001");
        // No rule row exists unless a test adds one through regra, so tests without that call run
        // with no operator rules.
        TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.configura_guias WHERE Op_ID = 30001");
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.cad_procedimentos (Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, Pro_VrMedico, "
            "Pro_VrTotal, Pro_TabelaTISS) VALUES (30001, '71710101', 'Consulta eletiva', '2026-01-01', 150, 150, '22')");
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }

    // Adds the operator's rule row. The two lists pair up by position and go into the SQL as they
    // are, so text values bring their own quotes. Call it before building an Editor, which takes
    // its defaults when it opens.
    static void regra(const QString &colunas, const QString &valores)
    {
        TestDatabase::execAsRoot(QStringLiteral("INSERT INTO vestrel35_clientes.configura_guias (Op_ID, CfgOrigem, "
                                                "CfgDataAtualiza, Funcionario, %1) VALUES (30001, 'C', '2026-01-01', "
                                                "'', %2)")
                                     .arg(colunas, valores));
    }

    // Answers are queued before the action that raises the dialog, because a modal box would
    // otherwise block the test inside the click.
    ScriptedDialogs dialogs;
};

// The editor as the registry opens it: the working set loaded, then the form shown.
struct Editor
{
    // The comma operator makes carrega run before the form's constructor, which needs the working
    // set already loaded.
    explicit Editor(Aberturas::Guia3x a = {.Con_Codigo = kGuia})
        : form((frmGuiaConsultaFaturamento::carrega(a), a)), drive(&form)
    {
        form.show();
    }
    // Members are built in declaration order, so the form has to stay above the driver that
    // receives its address.
    TGuiaConsultaFaturamento form;
    FormDriver drive;
};

TEST_F(GuiaConsultaTela, LocksAtOpeningShowOneMessage)
{
    struct Caso
    {
        const char *preparo;
        const char *mensagem;
    };
    // Both cases put the guide in a lot; Con_FatFinaliz alone decides the message, so the finished
    // state wins over the lot. Each statement sets both columns, so the second case doesn't
    // inherit the 'F' of the first.
    const Caso casos[] = {
        {"UPDATE vestrel35_clientes.consulta SET ID_Lote = 87001, Con_FatFinaliz = 'F' WHERE Con_Codigo = 71101",
         "Esta guia já se encontra finalizada."},
        {"UPDATE vestrel35_clientes.consulta SET ID_Lote = 87001, Con_FatFinaliz = NULL WHERE Con_Codigo = 71101",
         "Esta guia já se encontra em um lote, para alterar, remova do lote."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        TestDatabase::execAsRoot(QString::fromLatin1(c.preparo));
        dialogs.clearShown();
        // The message appears while the form opens, so its answer has to be in place before the
        // Editor is built.
        dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(c.mensagem));
        Editor e;
        EXPECT_EQ(dialogs.shown().size(), 1);
        EXPECT_FALSE(e.form.Button1->isEnabled());
        EXPECT_FALSE(e.form.pnDados->isEnabled());
        // The click on the disabled save button must leave the guide number null, which shows that
        // the lock holds in the database and not just on screen.
        e.drive.click("Button1");
        EXPECT_TRUE(coluna("Con_NumGuia").isNull());
    }
}

TEST_F(GuiaConsultaTela, RuleDefaultsChecksAndOneSave)
{
    // The rule asks for a digits-only card of at most 10 characters and gives a default procedure
    // and accident position 4.
    regra("CfgNumCatSoNum, CfgNumCatTamMax, CfgNumCatTamMaxNum, CfgDiretaLote, CfgCodigoProcedPadrao, "
          "CfgCodigoProcedimentoNum, CfgIndicaAcidentePadrao",
          "'S', 'S', 10, 'S', 'S', '71710101', 4");
    Editor e;
    EXPECT_EQ(e.form.editConNumGuia->text(), "000000000071101");
    EXPECT_EQ(e.form.editConNumCat->text(), "55667788");
    EXPECT_EQ(e.form.editConValidCat->text(), "31/05/2027");
    EXPECT_EQ(e.form.editConProDescri->text(), "Consulta eletiva");
    EXPECT_EQ(e.form.editConProValor->text(), "150,00");
    EXPECT_EQ(e.form.editConProTabela->text(), "22");
    // The stored position counts from 1 and the radio group from 0, so 4 becomes index 3; it is
    // saved further down as code "9".
    EXPECT_EQ(e.form.rgConIndicaAcidente->itemIndex(), 3);
    EXPECT_EQ(e.form.rgConStatusGuia->itemIndex(), 1);
    EXPECT_EQ(e.form.rgRecemNat->itemIndex(), 1);

    struct Ruim
    {
        const char *cartao;
        const char *mensagem;
        bool simples; // the plain message, not a box
    };
    // The first two cards fail on a character that is not a digit, the minus sign included. The
    // third is all digits but 12 characters long, so it gets past that check and stops at the
    // limit of 10.
    const Ruim ruins[] = {{"12345A", "A carteirinha deve conter somente números", false},
                          {"-12", "A carteirinha deve conter somente números", false},
                          {"123456789012", "A carteirinha deve ter no máximo:10 digitos.", true}};
    for (const Ruim &r : ruins) {
        e.drive.replace("editConNumCat", QString::fromLatin1(r.cartao));
        if (r.simples)
            dialogs.acceptMessage(QString::fromUtf8(r.mensagem));
        else
            dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(r.mensagem));
        e.drive.click("Button1");
        // A refused card leaves the row untouched, so the same editor can go on to the next bad
        // value and finally to a good one.
        EXPECT_TRUE(coluna("Pac_Matricula").isNull()) << r.cartao;
        EXPECT_EQ(dialogs.shown().last().text, QString::fromUtf8(r.mensagem));
    }

    e.drive.replace("editConNumCat", "12345");
    e.form.rgConStatusGuia->setItemIndex(0); // "Aguardando", stored released under the rule
    dialogs.answerMessageBox(Dialogs::Ok, "A guia foi salva.");
    e.drive.click("Button1");
    e.drive.click("Button1"); // nothing changed: no message (an unexpected one fails the test)
    EXPECT_EQ(coluna("Pac_Matricula").toString(), "12345");
    // The status picked above is overridden on saving: the row gets "L", and the radio group then
    // moves back to index 1 to show what was stored.
    EXPECT_EQ(coluna("Con_LiberaLote").toString(), "L");
    EXPECT_EQ(coluna("Con_NumGuia").toString(), "000000000071101");
    EXPECT_EQ(coluna("Pro_Codigo").toString(), "71710101");
    EXPECT_DOUBLE_EQ(coluna("Pro_Valor").toDouble(), 150);
    // A consultation has a single procedure, so the grand total equals its value of 150.
    EXPECT_DOUBLE_EQ(coluna("Con_TotalGeral").toDouble(), 150);
    EXPECT_EQ(coluna("Con_IndicaAcidente").toString(), "9");
    EXPECT_EQ(coluna("Con_AtendRN").toString(), "N");
    EXPECT_EQ(e.form.rgConStatusGuia->itemIndex(), 1);
}

TEST_F(GuiaConsultaTela, BadProcedureAndValueChangeNothing)
{
    Editor e;
    e.drive.replace("editConProCodigo", " ");
    dialogs.answerMessageBox(Dialogs::Ok, "Informe o código do procedimento.");
    // The handler is called directly, and a code made of a blank counts as missing, so the search
    // isn't reached.
    e.form.editConProCodigoEnter();
    e.drive.replace("editConProCodigo", "99999");
    dialogs.answerMessageBox(Dialogs::Ok, "Procedimento não encontrado.");
    e.drive.key("editConProCodigo", Qt::Key_Return);
    // A failed search leaves the description empty, so no earlier procedure name stays beside an
    // unknown code.
    EXPECT_TRUE(e.form.editConProDescri->text().isEmpty());
    // The start of a code is enough: "7171" finds the one procedure in the table and the field is
    // completed to 71710101, with its price shown.
    e.drive.replace("editConProCodigo", "7171");
    e.drive.key("editConProCodigo", Qt::Key_Return);
    EXPECT_EQ(e.form.editConProCodigo->text(), "71710101");
    EXPECT_EQ(e.form.DBText15->text(), "R$ 150,00");

    // A point is not accepted in the value, so "1.500" is refused instead of being read as 1.5 or
    // 1500; the comma is the decimal mark, and "1500,5" is stored as 1500.5.
    e.drive.replace("editConProValor", "1.500");
    dialogs.answerMessageBox(Dialogs::Ok, "O valor do procedimento deve ser um valor em reais");
    e.drive.click("Button1");
    EXPECT_TRUE(coluna("Pro_Valor").isNull());
    // The procedure code was valid, yet it isn't stored either: one bad field holds back the whole
    // save.
    EXPECT_TRUE(coluna("Pro_Codigo").isNull());
    e.drive.replace("editConProValor", "1500,5");
    dialogs.answerMessageBox(Dialogs::Ok, "A guia foi salva.");
    e.drive.click("Button1");
    EXPECT_DOUBLE_EQ(coluna("Pro_Valor").toDouble(), 1500.5);
}

TEST_F(GuiaConsultaTela, FecharWithChangesAsksAndLeavesTheStoredRow)
{
    // Remembers the state of the data module's own dataset, to compare once an editor has changed
    // its copy and been closed.
    const Dataset::State compartilhada = DmClinica->dsExibeDadosGuia->state();
    {
        Editor e;
        e.drive.replace("editConNumCat", "999");
        // "No" keeps the form open with its changes, so the same button asks again on the next
        // click; "Yes" closes it and drops them.
        dialogs.answerMessageBox(Dialogs::No, "A guia não foi salva, deseja sair assim mesmo?");
        e.drive.click("Button3");
        EXPECT_TRUE(e.form.isVisible());
        dialogs.answerMessageBox(Dialogs::Yes, "A guia não foi salva, deseja sair assim mesmo?");
        e.drive.click("Button3");
        EXPECT_FALSE(e.form.isVisible());
    }
    EXPECT_TRUE(coluna("Pac_Matricula").isNull());
    // the editor works on a set of its own: the data module's row is as it was
    EXPECT_EQ(DmClinica->dsExibeDadosGuia->state(), compartilhada);
    Editor outra;
    EXPECT_EQ(outra.form.editConNumCat->text(), "55667788"); // the slot's card again, not the typed one
    // saved, then closed at once
    outra.drive.replace("editConProCodigo", "71710101");
    outra.drive.key("editConProCodigo", Qt::Key_Return);
    dialogs.answerMessageBox(Dialogs::Ok, "A guia foi salva.");
    outra.drive.click("Button1");
    // No answer is queued for this click: after a save there is nothing left to lose, so the form
    // closes without asking.
    outra.drive.click("Button3");
    EXPECT_FALSE(outra.form.isVisible());
}

TEST_F(GuiaConsultaTela, TheGuidesOwnDoctorsCooperativeWhateverTheAgendaShows)
{
    // Three links are needed for the cooperative to apply: the cooperative itself, its tie to the
    // guide's operator and its tie to the guide's doctor.
    TestDatabase::execAsRoot("INSERT INTO vestrel35_clientes.cad_cooperativa (cop_ID, Cli_ID, cop_Nome, cop_CNPJ, "
                             "cop_DataInclui, cop_Status) VALUES (71601, 1, 'Coop Alfa', '11222333000144', "
                             "'2026-01-01', 'A')");
    TestDatabase::execAsRoot("INSERT INTO vestrel35_clientes.rel_coopoperadora1 (Op_ID, cop_ID, rel_Status) VALUES "
                             "(30001, 71601, 'A')");
    TestDatabase::execAsRoot("INSERT INTO vestrel35_clientes.rel_coopmedico (Med_ID, Cop_ID, rel_Status) VALUES "
                             "(32001, 71601, 'A')");
    // The opening passes doctor 32002, but the guide belongs to 32001, and only 32001 is tied to
    // the cooperative. Finding "Coop Alfa" shows that the doctor comes from the guide, and that
    // the name stored on it, 'Clínica Vestrel', gives way to the cooperative's.
    Editor e({.Con_Codigo = kGuia, .Med_ID = 32002, .GuiasValorNaoEditavel = true});
    EXPECT_EQ(e.form.editConContratadoSol->text(), "Coop Alfa");
    EXPECT_EQ(e.form.editConCodigoSol->text(), "11222333000144");
    EXPECT_TRUE(e.form.editConCnesSol->text().isEmpty());
    // With GuiasValorNaoEditavel set, the value field and the texts beside it are hidden, not just
    // made read-only.
    for (QWidget *w : std::initializer_list<QWidget *>{e.form.editConProValor, e.form.Label76, e.form.DBText8,
                                                       e.form.DBText15})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    // a guide that is not the clinic's opens nothing
    try {
        // The sum is 1048000, a guide the fixture never inserts. Loading has to throw, since no
        // form exists yet that could show the message.
        frmGuiaConsultaFaturamento::carrega({.Con_Codigo = 48001 + 999999});
        ADD_FAILURE() << "loaded";
    } catch (const AppError &err) {
        EXPECT_EQ(err.message(), frmGuiaConsultaFaturamento::mensagemCarga());
    }
}

TEST_F(GuiaConsultaTela, PrintAfterSavingWithAndWithoutObservationAndLogo)
{
    QTemporaryDir pasta;
    // Runs one whole print and returns the text of the PDF. The file name and the preview's
    // handler are registered first, because the click doesn't return until the preview closes; the
    // handler has to export before it closes the window.
    auto imprime = [&](Editor &e, const QString &nome) {
        const QString pdf = pasta.filePath(nome);
        dialogs.answerSaveFile(pdf);
        dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
            w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
            w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
        });
        e.drive.click("btnConImprime");
        EXPECT_TRUE(QFile::exists(pdf));
        return PdfProbe::flatText(pdf);
    };
    {
        Editor e;
        // The guide has not been saved yet, so the print button gives a message and opens no
        // preview; the same button works after the save.
        dialogs.answerMessageBox(Dialogs::Ok, "Para imprimir clique em salvar antes.");
        e.drive.click("btnConImprime");
        e.drive.replace("editConProCodigo", "71710101");
        e.drive.key("editConProCodigo", Qt::Key_Return);
        dialogs.answerMessageBox(Dialogs::Ok, "A guia foi salva.");
        e.drive.click("Button1");
        const QString texto = imprime(e, "sem.pdf");
        EXPECT_TRUE(texto.contains("GUIA DE CONSULTA"));
        EXPECT_TRUE(texto.contains("000000000071101"));
        EXPECT_TRUE(texto.contains("Consulta: 71101"));
        EXPECT_TRUE(texto.contains("Maria Aparecida dos Santos"));
        EXPECT_TRUE(texto.contains("71710101"));
        EXPECT_TRUE(texto.contains("150,00"));
        // Without an observation the form prints a ruled line for handwriting, found as
        // underscores; with one, the text takes its place and the underscores have to be gone.
        EXPECT_TRUE(texto.contains("____"));
        const QString opNome = TestDatabase::scalar("SELECT Op_Nome FROM vestrel35_clientes.cad_operadoras WHERE "
                                                    "Op_ID = 30001")
                                   .toString();
        // With no logo stored, the operator's name is printed instead; the second print below has
        // a logo and must not contain the name.
        EXPECT_TRUE(texto.contains(opNome));
    }
    QImage logo(145, 58, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    // The picture is encoded as PNG in memory and bound as a parameter, since binary data can't be
    // written into the SQL text.
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    TestDatabase::exec("UPDATE vestrel35_clientes.cad_operadoras SET Op_Logomarca = ? WHERE Op_ID = 30001", {png});
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.consulta SET Con_ObservacaoGuia = 'Retorno pedido pelo "
                             "paciente' WHERE Con_Codigo = 71101");
    // A new editor is opened after both updates so that it loads the observation and the logo from
    // the database.
    Editor e;
    dialogs.answerMessageBox(Dialogs::Ok, "Alterações descartadas.");
    // Discarding changes also clears the way to print: the guide was saved earlier, so this editor
    // prints without another save.
    e.drive.click("Button2");
    const QString texto = imprime(e, "com.pdf");
    EXPECT_TRUE(texto.contains("Retorno pedido pelo paciente"));
    EXPECT_FALSE(texto.contains("____"));
    const QString opNome =
        TestDatabase::scalar("SELECT Op_Nome FROM vestrel35_clientes.cad_operadoras WHERE Op_ID = 30001").toString();
    EXPECT_FALSE(texto.contains(opNome));

    // The report is built directly, without an editor or a preview, to check its page orientation
    // alone.
    TTISSImpGuiaConsultaRv300 imp({{"Con_Codigo", 1}});
    EXPECT_EQ(imp.RepTissGuiaConsulta.pageLayout().orientation(), QPageLayout::Portrait);
}

} // namespace

} // namespace GuiaConsultaFormsCasos
