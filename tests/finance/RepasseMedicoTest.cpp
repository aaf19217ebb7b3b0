// "Repasse Médico" driven offscreen: a doctor's pending work and its sum, creating his lot (and
// refusing a second), a tax of 10 % on an insurance lot with its total, the extras' refusals and
// captions, an overdue lot and a lot paid meanwhile, Enter moving along the private panel, a
// second lot clicked showing its own items and sums, and an empty lot removed.
#include "DataTestConnection.h"
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "RepasseFixture.h"
#include "ScriptedDialogs.h"
#include "TestSession.h"
#include "frmRepasseMedico.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace RepasseMedicoCasos {

using namespace RepasseTeste;
using namespace Repasse;

namespace {

class RepasseMedicoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset(kTabelas);
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        medico(1, kMedA, "Dr. Alfa Repasse");
        medico(1, kMedB, "Dr. Beta Repasse");
        // A: a received appointment receivable
        consulta({.codigo = 962101, .fat = ""});
        recebimento(962201, 962101, "R", 120);
        // B: an insurance consultation, and his open insurance lot of 1.000,00
        consulta({.codigo = 962110, .med = kMedB, .proValor = 80});
        lote(962601, kMedB, "C", "A", kHoje.addDays(10), 1, 1000, 1);
        item(962601, "C", 1000);
    }

    void escolhe(FormDriver &d, const char *combo, const QString &nome)
    {
        auto *c = d.get<QComboBox>(QString::fromLatin1(combo));
        c->setCurrentIndex(c->findText(nome));
        ASSERT_GE(c->currentIndex(), 0) << nome.toStdString();
    }
    const ScriptedDialogs::Shown *ultima() { return dialogs.last(ScriptedDialogs::Kind::MessageBox); }

    FixedClock clock{QDateTime(kHoje, QTime(10, 0))};
    ScriptedDialogs dialogs;
};

TEST_F(RepasseMedicoTest, PrivateTabListsTheDoctorsWorkAndCreatesHisLotOnce)
{
    TRepasseMedico form;
    form.show();
    FormDriver d(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Repasse Médico"));
    EXPECT_FALSE(form.particular->painel->isVisible()) << "the extras panel starts hidden";

    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione o médico."));
    d.click("Button3");

    escolhe(d, "lkpMedNome", QStringLiteral("Dr. Alfa Repasse"));
    d.click("Button3");
    EXPECT_EQ(DmClinica->dsRepassePendente->recordCount(), 1);
    EXPECT_EQ(d.text("lbValorTotalPendente"), QStringLiteral("R$ 120,00"));
    EXPECT_TRUE(DmClinica->dsRepasseLote->isEmpty());

    d.click("btnCriaLote");
    ASSERT_EQ(valor("SELECT COUNT(*) FROM repasse_lote WHERE Med_ID = 962001 AND Rep_Origem = 'P'").toInt(), 1);
    EXPECT_EQ(DmClinica->dsRepasseLote->recordCount(), 1) << "the tab shows the new lot";

    dialogs.answerMessageBox(Dialogs::Ok, kMsgLoteAberto);
    d.click("btnCriaLote");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM repasse_lote WHERE Med_ID = 962001").toInt(), 1);

    // an empty open lot is removed from its menu
    form.particular->gradeLotes->selectRow(0);
    form.particular->acRemoverLote->trigger();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM repasse_lote WHERE Med_ID = 962001").toInt(), 0);
    EXPECT_TRUE(DmClinica->dsRepasseLote->isEmpty());
}

TEST_F(RepasseMedicoTest, ATaxOfTenPercentLowersTheInsuranceLotsTotal)
{
    TRepasseMedico form;
    form.show();
    FormDriver d(&form);
    RepasseAba *aba = form.convenio;
    form.PageControl1->setCurrentWidget(aba);
    escolhe(d, "lkpMedicoConvenio", QStringLiteral("Dr. Beta Repasse"));
    d.click("Button2");
    EXPECT_EQ(d.text("lbValorTotalPendenteConvenio"), QStringLiteral("R$ 80,00"));
    EXPECT_EQ(d.text("lbValorTotalLoteConvenio"), QStringLiteral("R$ 1.000,00"));
    EXPECT_EQ(d.text("lbQtdeLoteConvenio"), QStringLiteral("1"));

    aba->atualizaMenus();
    ASSERT_TRUE(aba->acOutrasCobrancas->isEnabled());
    aba->acOutrasCobrancas->trigger();
    EXPECT_TRUE(aba->painel->isVisible());
    d.click("rgTipoConvenioCobranca_2");
    EXPECT_TRUE(aba->editPerc->isVisible()) << "the percentage only for taxes";
    d.type("editDescricaoCobranca", QStringLiteral("ISS"));
    d.type("editPercCobranca", QStringLiteral("10"));
    EXPECT_EQ(d.text("editVrunitCobranca"), QStringLiteral("100,00"));
    d.replace("editQtdeCobranca", QStringLiteral("1"));
    EXPECT_EQ(d.text("editVrtotalCobranca"), QStringLiteral("100,00"));
    d.click("btnIncluirConvenio");

    EXPECT_EQ(valor("SELECT Pro_VrTotal FROM repasse_medico WHERE Rep_Lote = 962601 AND Con_Tipo = 'I'").toDouble(), -100);
    EXPECT_EQ(valor("SELECT RepVrTotal FROM repasse_lote WHERE Rep_Codigo = 962601").toDouble(), 900);
    EXPECT_EQ(valor("SELECT Rep_QtdeProcedimentos FROM repasse_lote WHERE Rep_Codigo = 962601").toInt(), 2);
    EXPECT_EQ(d.text("lbValorTotalLoteConvenio"), QStringLiteral("R$ 900,00"));
    EXPECT_FALSE(aba->painel->isVisible()) << "hidden again after Incluir";
}

// The extras' refusals (caption "DORMIAN"), a lot paid by another desk, an overdue lot: nothing
// written, each message shown.
TEST_F(RepasseMedicoTest, ExtrasAreRefusedWithTheirMessages)
{
    TRepasseMedico form;
    form.show();
    FormDriver d(&form);
    RepasseAba *aba = form.convenio;
    // nothing listed: "Incluir" does nothing at all (an unexpected message fails the test)
    aba->tipos.at(1)->setChecked(true);
    aba->editDescricao->setText(QStringLiteral("Crédito"));
    aba->editVrUnit->setText(QStringLiteral("50,00"));
    aba->editQtde->setText(QStringLiteral("1"));
    d.click("btnIncluirConvenio");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM repasse_medico WHERE Rep_Lote = 962601").toInt(), 1);
    aba->limpaCampos();

    escolhe(d, "lkpMedicoConvenio", QStringLiteral("Dr. Beta Repasse"));
    d.click("Button2");

    struct Caso
    {
        const char *nome;
        int tipo; // -1 none
        const char *descricao, *unit, *qtde;
        QString msg;
    };
    const Caso casos[] = {
        {"no kind", -1, "Aluguel", "10,00", "1", kMsgSemTipo},
        {"no description", 0, "", "10,00", "1", kMsgSemDescricao},
        {"unit 0", 0, "Aluguel", "0,00", "1", kMsgSemUnitario},
        {"unit -5", 0, "Aluguel", "-5", "1", kMsgSemUnitario},
        {"unit 1.500", 0, "Aluguel", "1.500", "1", kMsgSemUnitario},
        {"quantity 0", 0, "Aluguel", "10,00", "0", kMsgSemQuantidade},
    };
    for (const Caso &c : casos) {
        aba->acOutrasCobrancas->trigger();
        if (c.tipo >= 0)
            aba->tipos.at(c.tipo)->setChecked(true);
        aba->editDescricao->setText(QString::fromUtf8(c.descricao));
        aba->editVrUnit->setText(QString::fromLatin1(c.unit));
        aba->editQtde->setText(QString::fromLatin1(c.qtde));
        dialogs.answerMessageBox(Dialogs::Ok, c.msg);
        d.click("btnIncluirConvenio");
        ASSERT_NE(ultima(), nullptr) << c.nome;
        EXPECT_EQ(ultima()->caption, QStringLiteral("DORMIAN")) << c.nome;
        aba->limpaCampos();
    }

    auto adiciona = [&](const QString &msg) {
        aba->acOutrasCobrancas->trigger();
        aba->tipos.at(1)->setChecked(true);
        aba->editDescricao->setText(QStringLiteral("Crédito"));
        aba->editVrUnit->setText(QStringLiteral("50,00"));
        aba->editQtde->setText(QStringLiteral("2"));
        dialogs.answerMessageBox(Dialogs::Ok, msg);
        d.click("btnIncluirConvenio");
    };
    // paid by another desk after the list was read
    {
        sql(QStringLiteral("UPDATE repasse_lote SET Rep_Status = 'P' WHERE Rep_Codigo = 962601"));
    }
    adiciona(kMsgLoteNaoAberto);
    // overdue (open again, release day yesterday)
    sql(QStringLiteral("UPDATE repasse_lote SET Rep_Status = 'A', RepDataPagamento = '%1' WHERE Rep_Codigo = 962601")
            .arg(kHoje.addDays(-1).toString(Qt::ISODate)));
    d.click("Button2");
    adiciona(kMsgLoteVencido);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM repasse_medico WHERE Rep_Lote = 962601").toInt(), 1) << "nothing written";
}

// Enter in the private panel: description to the unit value (percentage hidden), unit value to
// quantity; with a tax, description to the percentage, percentage to the unit value.
TEST_F(RepasseMedicoTest, EnterMovesAlongThePrivatePanel)
{
    TRepasseMedico form;
    form.show();
    FormDriver d(&form);
    RepasseAba *aba = form.particular;
    aba->painel->show();
    d.click("rgTipoCObranca_0");
    d.key("editDescricaoDespesa", Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), aba->editVrUnit);
    d.key("editVrUnit", Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), aba->editQtde);
    d.click("rgTipoCObranca_2");
    d.key("editDescricaoDespesa", Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), aba->editPerc);
    d.key("editPerc", Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), aba->editVrUnit);
}

// Two open lots of one doctor: a click on the second shows its items and its own sums.
TEST_F(RepasseMedicoTest, AClickedLotShowsItsOwnItemsAndSums)
{
    lote(962602, kMedB, "C", "A", kHoje.addDays(3), 1, 0, 0);
    sql(QStringLiteral("UPDATE repasse_lote SET Rep_DataLote = '2025-02-01' WHERE Rep_Codigo = 962602"));
    item(962602, "H", 70, 1);
    TRepasseMedico form;
    form.show();
    FormDriver d(&form);
    escolhe(d, "lkpMedicoConvenio", QStringLiteral("Dr. Beta Repasse"));
    d.click("Button2");
    ASSERT_EQ(DmClinica->dsRepasseLoteConvenio->recordCount(), 2);
    EXPECT_EQ(d.text("lbValorTotalLoteConvenio"), QStringLiteral("R$ 1.000,00")) << "the newest lot first";
    d.pickRow("DBGrid5", 1);
    EXPECT_EQ(DmClinica->dsRepasseConvenio->value(QStringLiteral("Rep_Lote")).toLongLong(), 962602);
    EXPECT_EQ(d.text("lbValorTotalLoteConvenio"), QStringLiteral("R$ 70,00"));
}

} // namespace

} // namespace RepasseMedicoCasos
