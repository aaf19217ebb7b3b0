// The new-guide assistant driven offscreen: each page's message in order, the specialty radios
// that follow the doctor, the age, the results it hands back, and "Cancelar" or the window's
// close leaving the result unconfirmed.
#include "Dataset.h"
#include "DatasetSql.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmGeraNovaGuia.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace GeraNovaGuiaCasos {

using namespace frmGeraNovaGuia;

namespace {

// The text is the one the page rules give when no insurance is chosen and the patient has only
// one. It is kept as UTF-8 and converted with fromUtf8 when the answer is scripted, because of its
// accents.
const char *const kSelecioneConvenio =
    "Selecione o convênio, caso não tenha nenhum listado, utilize a função localizar paciente e cadastre o convênio.";

const char *const kNaoCadastrado =
    "O convênio selecionado para gerar a guia não esta cadastrado para este paciente, clique em localizar e depois em "
    "alterar dados deste paciente e cadastre o convênio.";

// Four doctors of the head office that sort first, one of the branch, and two patients.
void carregaCadastros()
{
    // Both tables are reset before each load, so the fixed keys can be inserted again for the next
    // test.
    TestDatabase::reset({"cad_medicos", "cad_paciente"});
    // The doctors differ in their specialty codes: 920001 uses the first, 920002 only the second,
    // and 920003 has no titled one, since 000000 gives no title. 920004 is inactive and 920005
    // belongs to clinic 2. Patient 920001 has two insurances and no birth date; 920002 has one
    // insurance and a birth date. The tests count on these differences.
    TestDatabase::execAsRoot(QStringLiteral(R"SQL(
INSERT INTO vestrel35_clientes.cad_medicos
  (Cli_ID, Med_ID, Med_Data, Med_Nome, Med_Mail, Med_Status, Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_Conselho,
   Med_CRM, Med_Adm, Cbo_Codigo, Cbo_Codigo2, Med_Senha)
VALUES
  (1, 920001, '2026-01-01', 'AAA Um Clínico', 'a@x.example', 'A', '1', 'SP', '06', 'CRM', 'C1', 'N', '225125', NULL, ''),
  (1, 920002, '2026-01-01', 'AAB Só Segunda', 'b@x.example', 'A', '2', 'SP', '06', 'CRM', 'C2', 'N', '000000', '225110', ''),
  (1, 920003, '2026-01-01', 'AAC Sem Título', 'c@x.example', 'A', '3', 'SP', '06', 'CRM', 'C3', 'N', '000000', NULL, ''),
  (1, 920004, '2026-01-01', 'AAD Inativo', 'd@x.example', 'I', '4', 'SP', '06', 'CRM', 'C4', 'N', '225125', NULL, ''),
  (2, 920005, '2026-01-01', 'AAA Da Filial', 'e@x.example', 'A', '5', 'SP', '06', 'CRM', 'C5', 'N', '225125', NULL, '');
INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Pac_Fone1, Pac_Nascimento, Op_CodOP, Op_CodOP2)
VALUES
  (1, 920001, '2026-01-01', 'Zuleica Sem Nascimento', 'A', '(11) 1111-1111', NULL, 30001, 30004),
  (1, 920002, '2026-01-01', 'Zuleica Com Nascimento', 'A', NULL, '1980-05-01', 30001, NULL);
)SQL"));
}

// The patient shared dataset put on one patient, as a search elsewhere leaves it.
void pacienteAtual(qint64 pac)
{
    // The dataset is shared by the whole program and may still be open on another patient, so it
    // is closed before its statement and parameters change. It stays open afterwards, and the
    // fixture closes it.
    Dataset *p = DmClinica->dsVestrelPaciente;
    p->close();
    DatasetSql::setSql(
        *p, QStringLiteral("SELECT * FROM vestrel35_clientes.cad_paciente WHERE Cli_ID=:pCliID AND Pac_Codigo=:pPac"));
    p->setParam(QStringLiteral("pCliID"), 1);
    p->setParam(QStringLiteral("pPac"), pac);
    p->open();
}

// "Localizar paciente" answered by the lookup leaving `pac` current.
void localiza(ScriptedDialogs &dialogs, FormDriver &drive, qint64 pac)
{
    // The handler must be in place before the click, because the modal lookup holds up the click
    // until it is closed. pac is captured by value since the handler runs later.
    dialogs.onModal(QStringLiteral("LocalizarPaciente"), [pac](QWidget *w) {
        // The patient is made current before the dialog is accepted, so the assistant finds it as
        // soon as the lookup returns.
        pacienteAtual(pac);
        static_cast<QDialog *>(w)->accept();
    });
    drive.click("btnLocalizarPaciente");
}

QString pagina(TGeraNovaGuia &d)
{
    // The page is identified by its object name, so the checks do not depend on the order of the
    // pages in the stack.
    return d.pgPaginas->currentWidget()->objectName();
}

} // namespace

class GeraNovaGuiaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carregaCadastros();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        // The patient dataset outlives the forms; closed here, it makes each test begin without a
        // current patient.
        DmClinica->dsVestrelPaciente->close();
    }
    void TearDown() override
    {
        DmClinica->dsVestrelPaciente->close();
        TestSession::logout();
    }
};

TEST_F(GeraNovaGuiaTest, EachPageShowsItsMessagesInOrderAndTheLastStepHandsTheGuideBack)
{
    // The results live in variables outside the form, so a value from an earlier use is still
    // there when the next one opens. A caller that trusted an old true would take a cancelled
    // guide as confirmed.
    CNGM = true; // left by an earlier use
    ScriptedDialogs dialogs;
    TGeraNovaGuia d;
    d.show();
    FormDriver drive(&d);
    EXPECT_FALSE(CNGM) << "reset when it shows";
    EXPECT_EQ(d.windowTitle(), "Gerar nova guia");
    EXPECT_EQ(drive.text("lbCabecalho"), "ASSISTENTE DE GUIA TISS");
    EXPECT_EQ(pagina(d), "tsGuia");
    QStringList medicos;
    for (int i = 0; i < d.lkpMedico->count(); ++i)
        medicos << d.lkpMedico->itemText(i);
    EXPECT_TRUE(medicos.contains("AAA Um Clínico"));
    EXPECT_FALSE(medicos.contains("AAD Inativo"));
    EXPECT_FALSE(medicos.contains("AAA Da Filial")) << "another clinic's doctor is never offered";
    // The branch's "AAA Da Filial" would sort ahead of this doctor, so the preselection also
    // depends on the clinic's filter.
    EXPECT_EQ(d.lkpMedico->currentText(), "AAA Um Clínico") << "the first doctor preselected";

    // antes prepares the page, then the button is pressed, then the page is checked. The steps
    // share one form, and each starts where the one before left it, so they cannot be reordered.
    struct Passo
    {
        std::function<void()> antes;
        const char *mensagem; // nullptr: the page moves on
        const char *pagina;
    };
    // Patient 920002 has one insurance and 920001 has two, which is why the same empty choice
    // brings two different messages. "Horizonte Coop" then lets the page pass. "AAC Sem Título"
    // has no specialty to mark, while choosing "AAB Só Segunda" marks its only radio by itself, so
    // the page moves on without a click on it.
    const Passo passos[] = {
        {[] {}, "Informe o tipo de guia a ser gerada.", "tsGuia"},
        {[&] { drive.click("rbSADT"); }, nullptr, "tsPaciente"},
        {[] {}, "Selecione o paciente.", "tsPaciente"},
        {[&] { localiza(dialogs, drive, 920002); }, kSelecioneConvenio, "tsPaciente"},
        {[&] { localiza(dialogs, drive, 920001); }, kNaoCadastrado, "tsPaciente"},
        {[&] { d.lkpOperadora->setCurrentIndex(d.lkpOperadora->findText("Horizonte Coop")); }, nullptr,
         "tsProfissional"},
        {[&] { d.lkpMedico->setCurrentIndex(d.lkpMedico->findText("AAC Sem Título")); }, "Marque a especialidade.",
         "tsProfissional"},
        {[&] { d.lkpMedico->setCurrentIndex(d.lkpMedico->findText("AAB Só Segunda")); }, nullptr, "tsData"},
        {[] {}, "Informe a data da execução.", "tsData"},
    };
    for (const Passo &p : passos) {
        p.antes();
        // A message box is modal, so its answer must be scripted before the button is pressed.
        if (p.mensagem)
            dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(p.mensagem));
        drive.click("btnProximo");
        EXPECT_EQ(pagina(d), p.pagina) << (p.mensagem ? p.mensagem : p.pagina);
        if (p.mensagem) {
            EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, "VESTREL DIZEZURI");
            EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Information);
        }
        // The guide stays unconfirmed at every step before the last, also when the page moves on.
        EXPECT_FALSE(CNGM);
    }
    EXPECT_EQ(drive.text("editPac_Nome"), "Zuleica Sem Nascimento");
    // The patient is known but has no birth date, hence "N/D" and not an empty label.
    EXPECT_EQ(drive.text("lbIdade"), "N/D");

    drive.type("editData", "05/03/2026");
    // On the last page the same button confirms the guide, fills in the results and closes the
    // window.
    drive.click("btnProximo");
    EXPECT_TRUE(CNGM);
    EXPECT_EQ(CNGTPGUIA, "S");
    EXPECT_EQ(CNGDATA.date(), QDate(2026, 3, 5));
    // 30004 is the patient's second insurance, picked by its name in the list.
    EXPECT_EQ(CNGConvenio, 30004);
    EXPECT_EQ(CNGProfissional, 920002);
    // The code comes from the doctor's second specialty field, because the first has no title; the
    // plain code is handed back, without its description.
    EXPECT_EQ(CNGEspecialidade, "225110");
    EXPECT_EQ(CNGProntuario, 920001);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(GeraNovaGuiaTest, TheSpecialtyRadiosFollowTheDoctor)
{
    ScriptedDialogs dialogs;
    TGeraNovaGuia d;
    d.show();
    struct Caso
    {
        const char *medico;
        bool mostra1, mostra2, marcada1, marcada2;
    };
    const Caso casos[] = {
        {"AAA Um Clínico", true, false, true, false},
        {"AAB Só Segunda", false, true, false, true},
        {"AAC Sem Título", false, false, false, false},
    };
    for (const Caso &c : casos) {
        d.lkpMedico->setCurrentIndex(d.lkpMedico->findText(QString::fromUtf8(c.medico)));
        // isHidden() is used because the assistant is still on its first page: isVisible() would
        // be false for both radios whatever the doctor, while isHidden() tells whether the radio
        // itself was hidden.
        EXPECT_EQ(!d.rbEspecialidade1->isHidden(), c.mostra1) << c.medico;
        EXPECT_EQ(!d.rbEspecialidade2->isHidden(), c.mostra2) << c.medico;
        EXPECT_EQ(d.rbEspecialidade1->isChecked(), c.marcada1) << c.medico;
        EXPECT_EQ(d.rbEspecialidade2->isChecked(), c.marcada2) << c.medico;
    }
    // The loop ends on the doctor without titles, so the first one is chosen again to read its
    // label.
    d.lkpMedico->setCurrentIndex(d.lkpMedico->findText("AAA Um Clínico"));
    EXPECT_TRUE(d.rbEspecialidade1->text().startsWith("225125 - ")) << d.rbEspecialidade1->text().toStdString();
}

TEST_F(GeraNovaGuiaTest, ThePatientShownIsTheSharedOneWithItsAge)
{
    ScriptedDialogs dialogs;
    // The patient is made current before the form is created, as when the assistant opens over a
    // patient already in use.
    pacienteAtual(920002);
    TGeraNovaGuia d;
    d.show();
    FormDriver drive(&d);
    EXPECT_EQ(drive.text("editPac_Nome"), "Zuleica Com Nascimento");
    EXPECT_EQ(drive.text("editPac_Codigo"), "920002");
    // The age changes with the current day, so the test only asks that there is one and that it is
    // not "N/D".
    EXPECT_FALSE(drive.text("lbIdade").isEmpty());
    EXPECT_NE(drive.text("lbIdade"), "N/D");
    EXPECT_EQ(d.lkpOperadora->count(), 0) << "the operators come with \"Localizar paciente\"";

    // With no current patient the age is empty. "N/D" is kept for a patient whose birth date is
    // missing.
    DmClinica->dsVestrelPaciente->close();
    TGeraNovaGuia vazio;
    vazio.show();
    EXPECT_EQ(FormDriver(&vazio).text("lbIdade"), "");
}

TEST_F(GeraNovaGuiaTest, CancelOrClosingLeavesTheGuideUnconfirmed)
{
    for (const bool pelaJanela : {false, true}) {
        // Both variables are filled beforehand: CNGM must be reset, while CNGTPGUIA must keep its
        // "C".
        CNGM = true;
        CNGTPGUIA = "C";
        ScriptedDialogs dialogs;
        TGeraNovaGuia d;
        d.show();
        FormDriver drive(&d);
        // A different kind is chosen and its page passed before leaving. Were the results written
        // page by page, CNGTPGUIA would no longer be "C".
        drive.click("rbHonorario");
        drive.click("btnProximo");
        if (pelaJanela)
            d.close();
        else
            drive.click("btnCancelar");
        EXPECT_FALSE(CNGM) << pelaJanela;
        EXPECT_EQ(CNGTPGUIA, "C") << "nothing else set";
        EXPECT_FALSE(d.isVisible());
    }
}

TEST_F(GeraNovaGuiaTest, TheOperatorsAreThePatientsOfTheClinic)
{
    ScriptedDialogs dialogs;
    TGeraNovaGuia d;
    d.show();
    FormDriver drive(&d);
    // A kind has to be chosen first, since the lookup belongs to the patient's page.
    drive.click("rbConsulta");
    drive.click("btnProximo");
    localiza(dialogs, drive, 920001);
    QStringList ops;
    for (int i = 0; i < d.lkpOperadora->count(); ++i)
        ops << d.lkpOperadora->itemText(i);
    // Only which operators are offered matters here, so they are sorted before the comparison.
    ops.sort();
    EXPECT_EQ(ops, (QStringList{"Horizonte Coop", "Saúde Vida"}));

    // The same record number under the branch finds nothing of the head office.
    d.dsPacConv->close();
    d.dsPacConv->setParam("pPacCodigo", 920001);
    // The form's own query is run again with only the clinic changed, so a condition on the record
    // number alone would still find the patient.
    d.dsPacConv->setParam("pCliID", 2);
    d.dsPacConv->open();
    EXPECT_EQ(d.dsPacConv->recordCount(), 0);
}

// The doctor list is found by its key whatever the key's type (qint64, int, the text of a
// lookup), also a key past what a double holds exactly, next to its neighbour.
TEST_F(GeraNovaGuiaTest, TheDoctorIsFoundByItsKeyWhateverItsType)
{
    // The two big keys are 2^53 and 2^53 + 1. As doubles both become 9007199254740992, so a
    // comparison made that way could not tell them apart. They are inserted before the form opens,
    // to be in its doctor list.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.cad_medicos (Cli_ID, Med_ID, Med_Data, Med_Nome, Med_Mail, Med_Status, "
        "Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_Conselho, Med_CRM, Med_Adm, Cbo_Codigo, Med_Senha) VALUES "
        "(1, 9007199254740992, '2026-01-01', 'AAE Chave Grande', 'f@x.example', 'A', '6', 'SP', '06', 'CRM', 'C6', "
        "'N', '225125', ''), "
        "(1, 9007199254740993, '2026-01-01', 'AAF Chave Vizinha', 'g@x.example', 'A', '7', 'SP', '06', 'CRM', 'C7', "
        "'N', '225110', '')"));
    ScriptedDialogs dialogs;
    TGeraNovaGuia d;
    d.show();
    Dataset *m = d.dsMedicos;
    ASSERT_TRUE(m->isOpen());
    struct Caso
    {
        const char *oque;
        QVariant chave;
        const char *nome;
    };
    // The smaller key's name sorts first, so a search for ...993 that compared doubles would stop
    // at "AAE Chave Grande". Looking for both neighbours as text rules out a match that leans to
    // one side.
    const Caso casos[] = {
        {"qint64", QVariant(qint64(920002)), "AAB Só Segunda"},
        {"int", QVariant(int(920003)), "AAC Sem Título"},
        {"text", QVariant(QStringLiteral("920001")), "AAA Um Clínico"},
        {"big qint64", QVariant(qint64(9007199254740993LL)), "AAF Chave Vizinha"},
        {"big text", QVariant(QStringLiteral("9007199254740993")), "AAF Chave Vizinha"},
        {"big text, its neighbour", QVariant(QStringLiteral("9007199254740992")), "AAE Chave Grande"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        // Each search starts from the first row, so the row found for the previous case cannot
        // pass for this one's result.
        m->first();
        ASSERT_TRUE(m->locate(QStringLiteral("Med_ID"), c.chave));
        EXPECT_EQ(m->value(QStringLiteral("Med_Nome")).toString(), QString::fromUtf8(c.nome));
    }
    // Picked in the list, the doctor's own key is handed back.
    d.lkpMedico->setCurrentIndex(d.lkpMedico->findText(QStringLiteral("AAF Chave Vizinha")));
    // Choosing a name in the list moves the doctors' dataset to that row, and the key is read from
    // there, still exact to the last digit.
    EXPECT_EQ(m->value(QStringLiteral("Med_ID")).toLongLong(), 9007199254740993LL);
    d.close();
}

} // namespace GeraNovaGuiaCasos
