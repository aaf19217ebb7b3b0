// TContratosTermos, the agenda's contract print, driven offscreen: the clinic's contracts, the
// search and what the print shows.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>

#include "Dataset.h"
#include "DocumentForms.h"
#include "FormDriver.h"
#include "PdfProbe.h"
#include "TestSession.h"
#include "frmContratosTermos.h"

namespace ContratosTermosCasos {

using DocumentForms::scalar;

namespace {

// Every test starts from freshly reset contract and appointment tables and opens the form itself.
// It can thus change rows first and choose the clinic to log in to.
class ContratosTermos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order matters: the reset covers consulta, so the fixture appointment has to be
        // written after it. Resetting contrato_modelo also keeps one test's inserted or deleted
        // contracts out of the next.
        TestDatabase::reset({"contrato_modelo", "consulta"});
        DocumentForms::addAppointment();
    }
    TContratosTermos *open(qint64 cli = TestSession::Matriz)
    {
        // The login comes before the form is created, so the form opens under the clinic passed in
        // cli. The fixture keeps ownership in form; the returned pointer only borrows it, and is
        // null if no form was made or it is of another class.
        TestSession::loginAs(TestSession::User::Medico, cli);
        form = DocumentForms::open(Aberturas::kContratosTermos, {.CodConsultaContrato = DocumentForms::kConsulta});
        return qobject_cast<TContratosTermos *>(form.get());
    }
    TContratosTermos *contratos() const { return qobject_cast<TContratosTermos *>(form.get()); }
    // Reads the dataset's current record, which is how the tests see where a search landed.
    QString current() const { return contratos()->dscontratomodelo()->value(QStringLiteral("Mod_Titulo")).toString(); }
    QStringList titles() const
    {
        QStringList out;
        Dataset *ds = contratos()->dscontratomodelo();
        for (int i = 0; i < ds->recordCount(); ++i)
            out << ds->valueAt(i, ds->fieldIndex(QStringLiteral("Mod_Titulo"))).toString();
        return out;
    }

    // Declared before form so that it is destroyed after it: members go in reverse order, and the
    // scripted answers outlive the window.
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> form;
};

TEST_F(ContratosTermos, TheClinicsContractsByTitleAndTheCaseSensitiveSearch)
{
    // This row belongs to clinic 2 while the form opens for the head office. Its title would sort
    // ahead of the two expected ones, so a missing clinic filter shows up in the list comparison
    // below.
    TestDatabase::execAsRoot("INSERT INTO vestrel35_clientes.contrato_modelo (Cli_ID, Mod_Titulo, Mod_Texto, ModData) "
                             "VALUES (2, 'Acordo da filial', 'x', CURDATE())");
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Contrato de prestação de serviços"),
                                     QStringLiteral("Termo de consentimento para exames")}));
    FormDriver drive(form.get());
    EXPECT_EQ(current(), QStringLiteral("Contrato de prestação de serviços"));
    // The cases share one form and run in order, so each expectation builds on the record left by
    // the previous case. "Termo" moves to the second title, the next two leave it there, "Contrato
    // de" goes back to the first, and "Zzz" finds nothing and stays.
    const struct
    {
        const char *typed;
        QString then;
    } cases[] = {
        {"Termo", "Termo de consentimento para exames"},
        {"contrato", "Termo de consentimento para exames"}, // another case: no match, the list stays
        {"   ", "Termo de consentimento para exames"},
        {"Contrato de", "Contrato de prestação de serviços"},
        {"Zzz", "Contrato de prestação de serviços"},
    };
    for (const auto &c : cases) {
        drive.replace(QStringLiteral("edtLocaliza"), QString::fromUtf8(c.typed));
        drive.click(QStringLiteral("btnlocaliza"));
        EXPECT_EQ(current(), c.then) << c.typed;
    }
}

TEST_F(ContratosTermos, PrintFillsTheAppointmentsDataAndKeepsTheStoredText)
{
    open();
    FormDriver drive(form.get());
    drive.replace(QStringLiteral("edtLocaliza"), QStringLiteral("Termo"));
    drive.click(QStringLiteral("btnlocaliza"));
    QTemporaryDir dir;
    // The preview is scripted before the click because it opens as a modal window during the
    // print. The path returned here names a file that exists only after that click, and dir must
    // live until the PDF has been read.
    const QString pdf = DocumentForms::exportNextPreview(dialogs, dir, QStringLiteral("termo"));
    drive.click(QStringLiteral("btnImprime"));
    const QString text = PdfProbe::flatText(pdf);
    for (const char *part :
         {"Termo de consentimento para exames", "Clínica São Lucas", "Eu, Maria Aparecida dos Santos, CPF 12345678909",
          "Convênio: Saúde Vida", "Dr. José Araújo (CRM123456)", "Página 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // The stored text marks its fields with "$%", so one left in the PDF would be a field that was
    // not filled in.
    EXPECT_FALSE(text.contains(QStringLiteral("$%"))) << text.toStdString();
    // Filling must work on a copy: the template row still holds its marker after printing. The
    // 51001 here is a Mod_ID in contrato_modelo, not the appointment's code, which has the same
    // number.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Mod_Texto FROM contrato_modelo WHERE Mod_ID=51001"))
                    .toString()
                    .contains(QStringLiteral("$%NOMEPACIENTE")));
}

TEST_F(ContratosTermos, ALongContractPrintsPlainWithTheHeadingOnEveryPage)
{
    open();
    FormDriver drive(form.get());
    drive.replace(QStringLiteral("edtLocaliza"), QStringLiteral("Contrato"));
    drive.click(QStringLiteral("btnlocaliza"));
    QTemporaryDir dir;
    const QString pdf = DocumentForms::exportNextPreview(dialogs, dir, QStringLiteral("contrato"));
    drive.click(QStringLiteral("btnImprime"));
    const int pages = PdfProbe::pages(pdf);
    // Stops here on a short print; with no pages the loop below would check nothing and still
    // pass.
    ASSERT_GE(pages, 3);
    for (int p = 1; p <= pages; ++p) {
        const QString t = PdfProbe::flatText(pdf, p);
        EXPECT_TRUE(t.contains(QStringLiteral("Contrato de prestação de serviços"))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Clínica São Lucas"))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Página %1").arg(p))) << p;
    }
    EXPECT_TRUE(PdfProbe::flatText(pdf).contains(QStringLiteral("CONTRATANTE: Maria Aparecida dos Santos")));
    // The bold parts arrive as plain text: no formatting in the working text.
    const QTextDocument &trabalho = contratos()->textoDeTrabalho();
    // A fragment is a run of text sharing one character format, so testing each fragment's font
    // covers every character of the block.
    for (QTextBlock b = trabalho.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            EXPECT_FALSE(it.fragment().charFormat().font().bold()) << it.fragment().text().toStdString();
}

TEST_F(ContratosTermos, WithoutContractsTheHeadingPrintsAlone)
{
    // Removes the contracts of clinic 2 before the form opens, so its list starts empty. Printing
    // must still work without a current contract: one page with the branch's heading.
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.contrato_modelo WHERE Cli_ID=2");
    open(TestSession::Filial);
    EXPECT_TRUE(titles().isEmpty());
    QTemporaryDir dir;
    const QString pdf = DocumentForms::exportNextPreview(dialogs, dir, QStringLiteral("vazio"));
    FormDriver(form.get()).click(QStringLiteral("btnImprime"));
    EXPECT_EQ(PdfProbe::pages(pdf), 1);
    const QString text = PdfProbe::flatText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("São Lucas Campinas"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("CONTRATO"))) << text.toStdString();
}

} // namespace

} // namespace ContratosTermosCasos
