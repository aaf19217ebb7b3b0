// The SP/SADT guide-model picker: the clinic's models of one operator, "Selecionar" with the
// chosen model's exams left in dsGuiasatdPro, "Fechar", and "Remover este modelo".
#include "Dataset.h"
#include "FormDriver.h"
#include "ModelosSADT.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmModeloSelecionarNP.h"

#include <QCheckBox>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace modelo_selecionar_np_test {

using namespace frmModeloSelecionarNP;

namespace {

// ASSERT_TRUE leaves just this helper, not its caller. Called from SetUp, a failed insert still
// marks the test as fatally failed, and GoogleTest then skips the test body.
void exec(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
}

// EXPECT_TRUE rather than ASSERT_TRUE, which cannot be used in a function that returns a value.
// With no row the result is a null string, so a comparison with "0" fails instead of passing by
// accident.
QString one(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    return q.next() ? q.value(0).toString() : QString();
}

QStringList itens(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Every test gets a new fixture object, so a test may change `abertura` before building the form
// without touching the next one. The rows are inserted after the reset, which would otherwise wipe
// them.
class ModeloSelecionarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"guia_modelo_spsadt", "guia_modelo_spsadt_proced"});
        TestSession::loginAs(TestSession::User::Administrador);
        // Saúde Vida of the head office: the demo model, two of these; another operator's, and
        // the branch's model with the same operator id.
        exec(QStringLiteral("INSERT INTO guia_modelo_spsadt (id_guia, cli_id, op_id, guiamod_titulo) VALUES "
                            "(959301, 1, 30001, 'B MODELO'), (959302, 1, 30001, 'A MODELO'), "
                            "(959303, 1, 30002, 'OUTRA OPERADORA'), (959304, 2, 30001, 'OUTRA CLINICA')"));
        // 959999 is a procedure id with no entry in the price table, which exercises the lookup
        // that finds nothing. The row of 959304 belongs to the branch and must survive the removal
        // of 959301.
        exec(QStringLiteral("INSERT INTO guia_modelo_spsadt_proced (id_guia, pro_id, pro_codigo, pro_qtde) VALUES "
                            "(959301, 33017, '40304361', 1), (959301, 33012, '40302040', 2), "
                            "(959301, 959999, '99999999', 1), (959304, 33012, '40302040', 1)"));
    }
    frmModeloSelecionarNP::Abertura abertura{.POpIDM = 30001, .PCliIDM = 1};
    // A title that is not in the list gives -1, and setCurrentIndex(-1) then clears the choice. A
    // missing model therefore behaves like "nothing chosen".
    int escolhe(TModeloSelecionarNP &d, const QString &titulo)
    {
        const int i = d.lkpModelo->findText(titulo);
        d.lkpModelo->setCurrentIndex(i);
        return i;
    }
};

} // namespace

TEST_F(ModeloSelecionarTest, ListsTheClinicsModelsOfTheOperatorAndHandsTheChosenOnesExamsOver)
{
    ScriptedDialogs dialogs;
    TModeloSelecionarNP d(abertura);
    // Ticked before show() so that the unticked state checked below can come only from the form's
    // opening.
    d.ckbMedicoNao->setChecked(true);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione o modelo a ser carregado"));
    EXPECT_FALSE(d.PModeloCarrega());
    EXPECT_FALSE(d.ckbMedicoNao->isChecked());
    EXPECT_EQ(d.lkpModelo->maxVisibleItems(), 15);
    // 'B MODELO' was inserted before 'A MODELO', so this order shows that the list is sorted by
    // title and not by id.
    EXPECT_EQ(itens(d.lkpModelo), (QStringList{"A MODELO", "B MODELO", QString::fromUtf8("CHECK-UP CARDIOLÓGICO")}));
    EXPECT_EQ(d.lkpModelo->currentIndex(), -1);

    // Nothing chosen (also after the Delete key cleared a choice): the message, the picker stays.
    FormDriver drive(&d);
    escolhe(d, QStringLiteral("A MODELO"));
    drive.key("lkpModelo", Qt::Key_Delete);
    EXPECT_EQ(d.lkpModelo->currentIndex(), -1);
    // The answer is queued before the click, because the message box opens and is answered while
    // the click is still being handled.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione um modelo para carregar."));
    drive.click("btnSelecionar");
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.PModeloCarrega());

    escolhe(d, QStringLiteral("B MODELO"));
    // The tick set here has to outlive the closing of the form, since it is read after
    // "Selecionar" has hidden it.
    FormDriver::click(d.ckbMedicoNao);
    drive.click("btnSelecionar");
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.PModeloCarrega());
    EXPECT_TRUE(d.ckbMedicoNao->isChecked());
    // The model's exams with their procedures' current price-table columns, by name; a
    // procedure gone from the table comes with an empty name.
    Dataset &ex = *d.dsGuiasatdPro;
    ASSERT_EQ(ex.recordCount(), 3);
    QStringList vistos;
    for (ex.first(); !ex.eof(); ex.next())
        vistos << QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(ex.field("pro_codigo").toString(), ex.field("Pro_Nome").toString(),
                           ex.field("pro_qtde").toString(), ex.field("Pro_VrMedico").toString(),
                           ex.field("Pro_TabelaTISS").toString());
    // The rows went in as 40304361, 40302040, 99999999 and come out by name: empty, Glicose,
    // Hemograma. The quantity 2 of Glicose comes from the model, its price and table from the
    // procedure.
    EXPECT_EQ(vistos, (QStringList{"99999999||1||", "40302040|Glicose - pesquisa e/ou dosagem|2|4,9|22",
                                   "40304361|Hemograma com contagem de plaquetas ou frações|1|9,8|22"}));
}

TEST_F(ModeloSelecionarTest, FecharLeavesNoModelAndOtherOperatorsAndClinicsStayOut)
{
    ScriptedDialogs dialogs;
    abertura.POpIDM = 30002;
    TModeloSelecionarNP d(abertura);
    d.show();
    EXPECT_EQ(itens(d.lkpModelo), QStringList{"OUTRA OPERADORA"});
    // A model is chosen before closing, so PModeloCarrega() stays false because of "Fechar" and
    // not for want of a choice.
    escolhe(d, QStringLiteral("OUTRA OPERADORA"));
    FormDriver(&d).click("btnFechar");
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.PModeloCarrega());

    // Same operator id as the default opening but clinic 2, under the same login: the list follows
    // PCliIDM.
    TModeloSelecionarNP filial({.POpIDM = 30001, .PCliIDM = 2});
    filial.show();
    EXPECT_EQ(itens(filial.lkpModelo), QStringList{"OUTRA CLINICA"});
}

TEST_F(ModeloSelecionarTest, RemoveAsksAndTakesTheModelWithItsExams)
{
    ScriptedDialogs dialogs;
    TModeloSelecionarNP d(abertura);
    d.show();
    FormDriver drive(&d);
    // Nothing chosen: nothing asked.
    drive.click("btnRemover");
    escolhe(d, QStringLiteral("B MODELO"));
    dialogs.answerMessageBox(Dialogs::No, ModelosSADT::kPerguntaRemover);
    drive.click("btnRemover");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::No);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM guia_modelo_spsadt_proced WHERE id_guia=959301")),
              QStringLiteral("3"));

    // Answers are queued in the order the boxes appear: the question first, then the notice that
    // the model is gone.
    dialogs.answerMessageBox(Dialogs::Yes, ModelosSADT::kPerguntaRemover);
    dialogs.answerMessageBox(Dialogs::Ok, ModelosSADT::kRemovido);
    drive.click("btnRemover");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM guia_modelo_spsadt WHERE id_guia=959301")), QStringLiteral("0"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM guia_modelo_spsadt_proced WHERE id_guia=959301")),
              QStringLiteral("0"));
    // The list is read again from the same open form, so it must have been refreshed after the
    // delete.
    EXPECT_EQ(itens(d.lkpModelo), (QStringList{"A MODELO", QString::fromUtf8("CHECK-UP CARDIOLÓGICO")}));
    EXPECT_TRUE(d.isVisible());
    // The branch's exams of the same operator are untouched.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM guia_modelo_spsadt_proced WHERE id_guia=959304")),
              QStringLiteral("1"));
}

} // namespace modelo_selecionar_np_test
