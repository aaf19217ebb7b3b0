// The requester's and the professional's choice.
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmSelecionaContratadoSolicitante.h"
#include "frmSelecionaProfissional.h"
#include "meusProcedimentos.h"
#include "Dataset.h"
#include "RegistryKit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace seleciona_partes_test {


namespace {

// Requesting doctors with one specialty, with two, with the same code twice and an unknown
// state; a group of care with an active member (keys of a block no demo file uses).
const char kMedicosPartes[] = R"SQL(INSERT INTO vestrel35_clientes.cad_medicos
  (Cli_ID, Med_ID, Med_Data, Med_Nome, Med_Senha, Med_Mail, Med_Status, Med_CPF, Med_CRMNum,
   Med_CRMUF, Med_CRMTabTISS, Med_Conselho, Med_CRM, Med_Adm, Cbo_Codigo, Cbo_Codigo2, Med_IDGrupo)
VALUES
  (1, 949001, '2025-01-15', 'Dr. Tiago Medeiros', 'a3c5e1f0b6d24c8e9f7a1b2c3d4e5f60718293a4', 'N/P', 'S', NULL,
   '301122', 'MG', '06', 'CRM', 'CRM301122', '', '225125', NULL, NULL),
  (1, 949002, '2025-01-20', 'Dra. Helena Prado', 'b4d6f2a1c7e35d9f0a8b2c3d4e5f6071829304b5', 'N/P', 'S', NULL,
   '302233', 'PR', '06', 'CRM', 'CRM302233', '', '225125', '225250', NULL),
  (1, 949003, '2025-02-03', 'Dr. Otávio Reis', 'c5e7a3b2d8f46e0a1b9c3d4e5f60718293a4c5d6', 'N/P', 'S', NULL,
   '303344', 'XX', '06', 'CRM', 'CRM303344', '', '225270', '225270', NULL),
  (1, 949010, '2025-02-10', 'Grupo Cardiologia Integrada', 'd6f8b4c3e9a57f1b2c0d4e5f60718293a4b5d6e7', 'NAO DISPONIVEL', 'G',
   NULL, '00000000', 'OO', '00', 'CGC', 'CGPGRUPOTIPO2', '', '225120', NULL, NULL),
  (1, 949011, '2025-02-10', 'Dra. Renata Fonseca', 'e7a9c5d4f0b68a2c3d1e5f60718293a4b5c6e7f8', 'renata.fonseca@saolucas.example', 'A',
   '987.654.321-00', '304455', 'SP', '06', 'CRM', 'CRM304455', '', '225120', NULL, 949010)
ON DUPLICATE KEY UPDATE Cli_ID = VALUES(Cli_ID), Med_Nome = VALUES(Med_Nome), Med_Status = VALUES(Med_Status),
  Med_CPF = VALUES(Med_CPF), Med_CRMNum = VALUES(Med_CRMNum), Med_CRMUF = VALUES(Med_CRMUF),
  Cbo_Codigo = VALUES(Cbo_Codigo), Cbo_Codigo2 = VALUES(Cbo_Codigo2), Med_IDGrupo = VALUES(Med_IDGrupo);)SQL";

// Gives the box position whose item data equals the key, or -1 when the doctor is not listed.
// Callers pass the result straight to escolheSolicitante() or setCurrentIndex(), so a row missing
// from the list shows up as a failed selection further on, not as an error here.
int indiceDe(QComboBox *c, qint64 medId)
{
    return c->findData(medId);
}

class PartesTest : public ::testing::Test
{
protected:
    // The reset comes before the insert, or it would undo the test's own rows. The insert updates
    // rows that already exist, but only the columns named after ON DUPLICATE KEY UPDATE: a changed
    // Med_CRMTabTISS in the text, for example, would not reach a row that survived an earlier run.
    void SetUp() override
    {
        TestDatabase::reset({"cad_medicos"});
        TestDatabase::execAsRoot(QString::fromUtf8(kMedicosPartes));
        TestSession::loginAs(TestSession::User::Administrador);
    }
    // The range covers the five keys inserted, 949001 to 949003, 949010 and 949011. A doctor added
    // to kMedicosPartes with a key outside it would stay in the table for the tests that follow.
    void TearDown() override
    {
        TestDatabase::execAsRoot(QStringLiteral("DELETE FROM vestrel35_clientes.cad_medicos "
                                                "WHERE Med_ID BETWEEN 949001 AND 949011"));
    }
};

} // namespace

// Goes through the doctors in turn on one form, so each choice must also replace the specialties
// left by the one before: the row count runs 0, 1, 2, 1.
TEST_F(PartesTest, RequesterSpecialtiesOneIsChosenTwoAreNotSameCodeTwiceIsOne)
{
    TSelecionaContratadoSolicitante d;
    d.show();
    QStringList ids;
    for (int i = 0; i < d.lkpSolicitante->count(); ++i)
        ids << d.lkpSolicitante->itemData(i).toString();
    EXPECT_TRUE(ids.contains("949001"));
    EXPECT_TRUE(ids.contains("1"));      // an active doctor
    EXPECT_FALSE(ids.contains("32021")); // the branch's requesting doctor
    EXPECT_FALSE(ids.contains("949010")); // a group
    EXPECT_EQ(d.lkpCBO->count(), 0);

    // Row 949001 has Cbo_Codigo 225125 and a NULL second code, which leaves one entry. It is
    // selected without the user, and dsCBOMedico must stand on the same code as the box.
    d.escolheSolicitante(indiceDe(d.lkpSolicitante, 949001)); // one specialty: chosen
    EXPECT_EQ(d.lkpCBO->count(), 1);
    EXPECT_EQ(d.lkpCBO->currentIndex(), 0);
    EXPECT_EQ(d.dsCBOMedico->value("Cbo_Codigo").toString(), "225125");

    // Codes 225125 and 225250 differ, so both are listed and the index stays at -1. That
    // unselected state is what the confirm test relies on to provoke the refusal.
    d.escolheSolicitante(indiceDe(d.lkpSolicitante, 949002)); // two: the user chooses
    EXPECT_EQ(d.lkpCBO->count(), 2);
    EXPECT_EQ(d.lkpCBO->currentIndex(), -1);

    d.escolheSolicitante(indiceDe(d.lkpSolicitante, 949003)); // the same code twice: one row, chosen
    EXPECT_EQ(d.lkpCBO->count(), 1);
    EXPECT_EQ(d.lkpCBO->currentIndex(), 0);
    EXPECT_EQ(d.UFTAtual(), QString()); // "XX": the empty code, never "N/I"
}

// Three outcomes of the form: refused with a box missing, accepted once it is filled, and left by
// "Sair". UtilizaSolicitanteNaGuia() is what tells the caller which of the last two happened.
TEST_F(PartesTest, RequesterConfirmPaintsTheEmptyBoxAndStaysSairGivesFalse)
{
    ScriptedDialogs dialogs;
    TSelecionaContratadoSolicitante d;
    d.show();
    d.escolheSolicitante(indiceDe(d.lkpSolicitante, 949002));
    // The answer is registered before the click because the message box opens inside the click and
    // would otherwise wait for a user.
    dialogs.answerMessageBox(Dialogs::Ok, "Os campos em destaque são de preenchimento obrigatório.");
    FormDriver(&d).click("btnConfirmar");
    EXPECT_TRUE(d.isVisible());
    // Only the box that lacks a value takes the warning colour. The doctor is already chosen here,
    // so his box has to stay white.
    EXPECT_EQ(RegistryKit::paintedColor(d.lkpCBO), QColor(0xF0, 0x4F, 0x53));
    EXPECT_EQ(RegistryKit::paintedColor(d.lkpSolicitante), QColor(Qt::white));

    // In Qt, setCurrentIndex() does not emit activated(), which is reserved for a user's choice.
    // The test emits it by hand so that the form sees the selection as if it came from the list.
    d.lkpCBO->setCurrentIndex(1);
    Q_EMIT d.lkpCBO->activated(1);
    FormDriver(&d).click("btnConfirmar");
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.UtilizaSolicitanteNaGuia());
    EXPECT_EQ(d.dsMedicoSolicitante->value("Med_ID").toLongLong(), 949002);
    EXPECT_EQ(d.dsCBOMedico->value("Cbo_Codigo").toString(), d.lkpCBO->itemData(1).toString());
    EXPECT_EQ(d.UFTAtual(), "41");

    TSelecionaContratadoSolicitante e;
    e.show();
    FormDriver(&e).click("btnSair");
    EXPECT_FALSE(e.UtilizaSolicitanteNaGuia());
}

// The doctor box left by the keyboard: the specialties follow the doctor the box shows, also
// when the change did not come through the box's list (a preset, a platform that does not
// report it), and "Confirmar" by Enter reads them first.
TEST_F(PartesTest, RequesterSpecialtiesFollowTheDoctorLeftByKeyboard)
{
    ScriptedDialogs dialogs;
    TSelecionaContratadoSolicitante d;
    d.show();
    // Qt gives keyboard focus only to widgets of the active window, so without this the focus
    // changes that the test depends on might not arrive.
    QApplication::setActiveWindow(&d);
    FormDriver f(&d);

    f.focus("lkpSolicitante");
    // The index is changed without activated(), so the form gets no sign of a user's choice from
    // the list. Leaving the box by Tab has to bring in the two specialties of 949002.
    d.lkpSolicitante->setCurrentIndex(indiceDe(d.lkpSolicitante, 949002));
    f.key("lkpSolicitante", Qt::Key_Tab); // two specialties, the user chooses
    EXPECT_EQ(d.dsMedicoSolicitante->value("Med_ID").toLongLong(), 949002);
    ASSERT_EQ(d.lkpCBO->count(), 2);
    EXPECT_EQ(d.lkpCBO->currentIndex(), -1);

    d.lkpCBO->setCurrentIndex(1);
    Q_EMIT d.lkpCBO->activated(1);
    f.focus("lkpSolicitante");
    // Leaving the box has to compare the doctor shown with the one already loaded. If it reloaded
    // the specialties regardless, the index would fall back to -1 and the user's choice would be
    // lost.
    f.key("lkpSolicitante", Qt::Key_Tab); // left again unchanged: the choice stays
    EXPECT_EQ(d.lkpCBO->currentIndex(), 1);

    f.focus("lkpSolicitante");
    f.key("lkpSolicitante", Qt::Key_Down); // the keyboard's own way through the list
    f.key("lkpSolicitante", Qt::Key_Tab);
    // Which doctor Down reaches depends on the list's order, so nothing is fixed in advance: the
    // dataset, its specialty codes and the number of entries in lkpCBO are all checked against
    // whatever the box now shows.
    const QVariant mostrado = d.lkpSolicitante->currentData();
    EXPECT_EQ(d.dsMedicoSolicitante->value("Med_ID"), mostrado);
    QStringList codigos;
    for (d.dsCBOMedico->first(); !d.dsCBOMedico->eof(); d.dsCBOMedico->next())
        codigos << d.dsCBOMedico->value("Cbo_Codigo").toString();
    EXPECT_TRUE(codigos.contains(d.dsMedicoSolicitante->value("Cbo_Codigo").toString()))
        << qPrintable(codigos.join(','));
    EXPECT_EQ(d.lkpCBO->count(), codigos.size());

    f.focus("lkpSolicitante");
    d.lkpSolicitante->setCurrentIndex(indiceDe(d.lkpSolicitante, 949001));
    // When Enter is pressed the doctor box already shows 949001 while the specialties are still
    // those of the previous doctor. They must be read again before the required fields are
    // checked, and the single code 225125 is then chosen by itself, so the form closes without a
    // message.
    f.key("lkpSolicitante", Qt::Key_Return); // "Confirmar" with his one specialty
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.UtilizaSolicitanteNaGuia());
    EXPECT_EQ(d.dsMedicoSolicitante->value("Med_ID").toLongLong(), 949001);
    EXPECT_EQ(d.dsCBOMedico->value("Cbo_Codigo").toString(), "225125");
}

TEST(SolicitanteUFT, StateCodes)
{
    using frmSelecionaContratadoSolicitante::UFT;
    // Known states give a two-digit code as text. An unknown pair such as "XX" or "OO" gives the
    // same empty text as an empty state, so a caller cannot tell the two apart by the result.
    const QList<QPair<QString, QString>> casos = {{"SP", "35"}, {"RO", "11"}, {"DF", "53"}, {"EX", "98"},
                                                  {"RS", "43"}, {"XX", ""},   {"", ""},     {"OO", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(UFT(c.first), c.second) << c.first.toStdString();
}

// One form goes through the refusals of "Salvar" in sequence and then a successful save. The
// degree is never touched, so the "12" in the result is the default checked at the start.
TEST_F(PartesTest, ProfessionalPresetFillsTheCpfAndSaveChecks)
{
    ScriptedDialogs dialogs;
    TSelecionaProfissional d;
    EXPECT_EQ(d.lkpGrauPart->currentText(), "12 Clínico");
    EXPECT_EQ(d.lkpProfissional->maxVisibleItems(), 15);
    ASSERT_TRUE(d.setProfissional(949011));
    // The preset is made from code and no list is opened, so the test calls the close-up handler
    // itself. It is expected to copy Med_CPF of row 949011 into the edit.
    d.lkpProfissionalCloseUp();
    EXPECT_EQ(d.editCPFCodigoOP->text(), "987.654.321-00");
    d.show();
    EXPECT_FALSE(d.SelecionaProfGuiaSADT());
    FormDriver drive(&d);

    d.editCPFCodigoOP->clear();
    dialogs.answerMessageBox(Dialogs::Ok, "Informe o CPF ou o código na operadora.");
    drive.click("btnSalvar");
    // The limit counts characters, punctuation included: "987.654.321-00" has exactly 14 and is
    // accepted further down, while these 15 digits are refused.
    drive.replace("editCPFCodigoOP", "123456789012345"); // 15: longer than the guide's 14
    dialogs.answerMessageBox(Dialogs::Ok, "aceita no máximo 14 caracteres");
    drive.click("btnSalvar");
    EXPECT_TRUE(d.isVisible());
    // Delete empties the professional box, and profissionalId() reports 0 for no choice. The next
    // "Salvar" then stops at the missing professional, although the edit was last given a text
    // that is too long.
    drive.key("lkpProfissional", Qt::Key_Delete);
    EXPECT_EQ(d.profissionalId(), 0);
    dialogs.answerMessageBox(Dialogs::Ok, "Selecione o profissional.");
    drive.click("btnSalvar");
    EXPECT_FALSE(d.SelecionaProfGuiaSADT());

    d.setProfissional(949011);
    drive.replace("editCPFCodigoOP", "987.654.321-00");
    drive.click("btnSalvar");
    EXPECT_TRUE(d.SelecionaProfGuiaSADT());
    const auto &p = d.escolhido();
    EXPECT_EQ(p.medId, 949011);
    EXPECT_EQ(p.nome, "Dra. Renata Fonseca");
    EXPECT_EQ(p.grau, "12");
    EXPECT_EQ(p.crmNum, "304455");
    EXPECT_EQ(p.crmUF, "SP");
    EXPECT_EQ(p.crmTabTISS, "06");
    EXPECT_EQ(p.cbo, "225120");
}

// The form must use its own list of doctors. dsMedicos is shared with the agenda, and moving its
// cursor or reopening it would change the doctor the agenda stands on.
TEST_F(PartesTest, ProfessionalCloseGivesFalseListsGroupedDoctorsAndLeavesDsMedicos)
{
    meusProcedimentos::CarregaTabelaMedicoLkp(); // the agenda's rewrite of dsMedicos
    CatalogDataset *medicos = DmClinica->dsMedicos;
    ASSERT_TRUE(medicos->isOpen());
    medicos->last();
    // The cursor is put on the last row so that a move to the first one would be noticed. Position
    // and key are both kept, because a reloaded table could have another doctor at the same
    // position.
    const int linha = medicos->recNo();
    const qint64 medicoDaAgenda = medicos->value("Med_ID").toLongLong();

    TSelecionaProfissional d;
    EXPECT_GE(d.lkpProfissional->findData(949011), 0);  // in a group, listed
    EXPECT_EQ(d.lkpProfissional->findData(949010), -1); // the group is not
    EXPECT_EQ(d.lkpProfissional->findData(32020), -1); // the branch's doctor is not
    d.setProfissional(949011);
    d.lkpProfissionalCloseUp();
    d.show();
    // A professional is already selected when the form is closed, so the false result shows that
    // only a save counts as a choice.
    FormDriver(&d).click("btnFechar");
    EXPECT_FALSE(d.SelecionaProfGuiaSADT());
    EXPECT_EQ(medicos->recNo(), linha);
    EXPECT_EQ(medicos->value("Med_ID").toLongLong(), medicoDaAgenda);
}

} // namespace seleciona_partes_test
