// The booking form's SP/SADT lines of an exam appointment: "Incluir" and "Alterar" through the
// line editor with quantity, unit value and factor, the refusals, closing without a write, and
// "Incluir procedimento" writing to this appointment while the shared working set holds another.
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "FormOpening.h"
#include "GuiaAntiga.h"
#include "LinhasGuiaFixture.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmAgendar.h"
#include "frmBuscaProcedimentoSADTFaturamento.h"
#include "frmIncluiProcedimentosSADT.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

namespace AgendarLinhasSADTCasos {

namespace {

constexpr qint64 kConsulta = 968601; // an exam appointment of clinic 1 with a 3.x guide
constexpr qint64 kOutra = 968602;    // another appointment, the working set's guide

// Ordered by con_ID, so with an increasing key the first line written is element 0, as the tests
// expect. An appointment without lines gives an empty list.
QList<QSqlRecord> linhasDa(qint64 conCodigo)
{
    QSqlQuery q = TestDatabase::exec(
        QStringLiteral("SELECT * FROM vestrel35_clientes.consulta_procedimentos WHERE Con_Codigo=%1 ORDER BY con_ID")
            .arg(conCodigo));
    QList<QSqlRecord> r;
    while (q.next())
        r << q.record();
    return r;
}

QVariant daConsulta(const char *coluna)
{
    QSqlQuery q = TestDatabase::exec(QStringLiteral("SELECT %1 FROM vestrel35_clientes.consulta WHERE Con_Codigo=%2")
                                         .arg(QLatin1String(coluna))
                                         .arg(kConsulta));
    return q.next() ? q.value(0) : QVariant();
}

using TBusca = TBuscaProcedimentoSADTFaturamento;

// The appointment the booking form is opened on: its key, its agenda's doctor, its patient.
struct Agendamento
{
    // The defaults are the appointment inserted by SetUp(). A test that names other values with
    // designated initializers must keep this order of members, as C++ requires.
    qint64 conCodigo = kConsulta;
    qint64 medId = 968001;
    qint64 pacCodigo = 35001;
};

} // namespace

class AgendarLinhasSADTTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tables are emptied of earlier changes before the guide fixture and this test's own
        // rows go in. The two appointments differ in operator, 968001 against 30001, so a line
        // written with the other one's operator can be recognised.
        TestDatabase::reset({"vestrel35_clientes.consulta", "vestrel35_clientes.consulta_procedimentos",
                             "vestrel35_clientes.cad_procedimentos"});
        LinhasGuiaFixture::carrega();
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_clientes.cad_procedimentos (Pro_ID, Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, "
            "Pro_PorteSala, Pro_VrMedico, Pro_VrFilme, pro_UcoValor, Pro_VrTotal, Pro_TabelaTISS) VALUES "
            "(968130, 968001, '10A50', 'Exame prefixo', '2026-01-02', '', 12, 0, 0, 12.345, '22'); "
            "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, "
            "Med_ID, Con_Status, Con_Origem, Op_ID, ID_Lote, Pac_Codigo) VALUES "
            "(1, 968601, '2026-03-10', '08:00', '2026-03-10 08:00', 968001, 'A', 'E', 968001, NULL, 35001), "
            "(1, 968602, '2026-03-10', '09:00', '2026-03-10 09:00', 968001, 'A', 'E', 30001, NULL, 35001)"));
        TestSession::loginAs(TestSession::User::Administrador);
        frmBuscaProcedimentoSADTFaturamento::registraAcoesAgendamento();
    }
    // Hands the booking form an empty set of line actions, so that a set given to it during a test
    // does not carry over into the next.
    void TearDown() override { frmAgendar::defineAcoesLinhasSADT({}); }

    // The booking form on the appointment (altering it, or as a booking not saved yet), the
    // steps, then "Fechar".
    void agenda(const std::function<void(TAgendar &, FormDriver &)> &passos, bool alteracao = true,
                const Agendamento &a = Agendamento())
    {
        // The booking form works on shared datasets, so they are reopened with the appointment's
        // and the patient's keys before it is created, and the appointment is put in edit mode.
        // The cancel() after the form drops whatever was left pending there.
        CatalogDataset *c = DmClinica->dsEditaConsulta;
        c->close();
        c->setParam(QStringLiteral("pCliID"), Session.cliId());
        c->setParam(QStringLiteral("pConCodigo"), a.conCodigo);
        c->open();
        c->edit();
        CatalogDataset *p = DmClinica->dsVestrelPaciente;
        p->close();
        p->setParam(QStringLiteral("pCLIID"), Session.cliId());
        p->setParam(QStringLiteral("pPacNome"), QString());
        p->setParam(QStringLiteral("pPacCodigo"), a.pacCodigo);
        p->setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
        p->open();
        // A fatal check leaves only this helper, not the test that called it, so the checks after
        // agenda() still run and may fail as a consequence.
        ASSERT_TRUE(p->locate(QStringLiteral("Pac_Codigo"), a.pacCodigo));
        // Tells whether the form really opened. If it never did, the steps with their checks would
        // be skipped and the test could pass without having tested anything.
        bool rodou = false;
        // Registered before execModal(), which does not return until the form closes. The handler
        // must therefore close it through "Fechar" itself, and it can capture locals by reference
        // because they live until then.
        dialogs.onModal(QStringLiteral("Agendar"), [&](QWidget *w) {
            auto &f = *static_cast<TAgendar *>(w);
            FormDriver drive(&f);
            passos(f, drive);
            rodou = true;
            drive.click(QStringLiteral("btnFechar"));
        });
        auto *f = new TAgendar({.MedID = a.medId, .OrAltera = alteracao, .pCodigoEsperaAgendar = 0});
        f->carregaOperadoras(a.medId);
        Forms::execModal(f);
        c->cancel();
        EXPECT_TRUE(rodou);
    }
    // The line editor opened by `botao`, its steps, then "Salvar" (or "Fechar" when salva is false).
    void editor(FormDriver &drive, const QString &botao, const std::function<void(TBusca &, FormDriver &)> &passos,
                bool salva = true)
    {
        // Works like agenda(), one level deeper: the handler is registered first, and the click on
        // the button then stays inside the editor until the handler has pressed "Salvar" or
        // "Fechar".
        dialogs.onModal(QStringLiteral("TBuscaProcedimentoSADTFaturamento"), [&](QWidget *w) {
            auto &d = *static_cast<TBusca *>(w);
            FormDriver dd(&d);
            passos(d, dd);
            dd.click(salva ? QStringLiteral("Button2") : QStringLiteral("btnFecha"));
        });
        drive.click(botao);
    }

    ScriptedDialogs dialogs;
};

TEST_F(AgendarLinhasSADTTest, IncludeThenAlterALineWithQuantityUnitAndFactor)
{
    agenda([&](TAgendar &f, FormDriver &drive) {
        EXPECT_FALSE(f.gbProcedimentosSADT->isHidden());
        editor(drive, "btnIncluiProcedimento", [&](TBusca &d, FormDriver &dd) {
            EXPECT_EQ(d.windowTitle(), "Busca Procedimentos SADT Faturamento");
            dd.replace("editBusca", "10A50");
            dd.click("btnBusca");
            // The search goes by prefix and may return more than one procedure, so the row to pick
            // in the grid is taken from the dataset after locating the exact code.
            ASSERT_TRUE(DmClinica->dsProcedimento->locate(QStringLiteral("Pro_Codigo"), "10A50"));
            FormDriver::pickRow(d.DBGrid1, DmClinica->dsProcedimento->recNo());
            // Pro_VrTotal is 12.345 in the table and the editor rounds it to 12.35. The total
            // comes from the rounded value: 3 x 12.35 = 37.05, not 37.04 from the raw price.
            EXPECT_EQ(d.editValorUnit->value(), 12.35);
            d.editQtde->setValue(3);
            EXPECT_EQ(d.editValorTotal->value(), 37.05);
            // The factor multiplies the total and leaves the unit value alone: 3 x 12.35 x 2 =
            // 74.10.
            d.editredAcres->setValue(2);
            // The total must be worked out from the unit value each time. If it were built on the
            // previous total, the factor would be applied again with each repeat and give 148.20
            // after the first.
            for (int vez = 0; vez < 3; ++vez) // the recalculation events repeated
                d.recalcula();
            EXPECT_EQ(d.editValorUnit->value(), 12.35);
            EXPECT_EQ(d.editValorTotal->value(), 74.10);
            dd.click("rbVia1");
            dd.click("rbTecnica1");
        });
        ASSERT_EQ(f.dsExibeProcedSADT->recordCount(), 1);
    });
    auto l = linhasDa(kConsulta);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].value("Pro_Codigo").toString(), "10A50");
    EXPECT_EQ(l[0].value("Pro_Qtde").toInt(), 3);
    EXPECT_EQ(l[0].value("Pro_Aut").toInt(), 3);
    EXPECT_DOUBLE_EQ(l[0].value("Pro_ValorUnit").toDouble(), 12.35);
    EXPECT_DOUBLE_EQ(l[0].value("Pro_ValorTotal").toDouble(), 74.10);
    EXPECT_DOUBLE_EQ(l[0].value("Pro_Red").toDouble(), 2);
    EXPECT_EQ(l[0].value("Pro_Porte").toInt(), 0); // an empty Pro_PorteSala
    EXPECT_EQ(l[0].value("Med_ID").toLongLong(), 0);
    // The appointment keeps the sum of its lines. With a single line it equals that line's total,
    // and it has to follow when the line is altered below.
    EXPECT_DOUBLE_EQ(daConsulta("Con_TotalProced").toDouble(), 74.10);

    // altering: the search stands on the line's own code (not the first of "10A50%"); Pro_Aut stays
    agenda([&](TAgendar &, FormDriver &drive) {
        editor(drive, "btnAlteraProcedimento", [&](TBusca &d, FormDriver &) {
            EXPECT_EQ(d.editQtde->value(), 3);
            EXPECT_EQ(d.editredAcres->value(), 2.0);
            EXPECT_EQ(DmClinica->dsProcedimento->value("Pro_Codigo").toString(), "10A50");
            // With the factor still 2, the new total is 2 x 12.35 x 2 = 49.40. Pro_Aut remains at
            // the 3 set when the line was included.
            d.editQtde->setValue(2);
        });
    });
    l = linhasDa(kConsulta);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].value("Pro_Codigo").toString(), "10A50");
    EXPECT_EQ(l[0].value("Pro_Qtde").toInt(), 2);
    EXPECT_EQ(l[0].value("Pro_Aut").toInt(), 3);
    EXPECT_DOUBLE_EQ(l[0].value("Pro_ValorTotal").toDouble(), 49.40);
    EXPECT_DOUBLE_EQ(daConsulta("Con_TotalProced").toDouble(), 49.40);
}

TEST_F(AgendarLinhasSADTTest, RefusalsAndClosingWriteNothing)
{
    // a booking not saved yet
    agenda(
        [&](TAgendar &, FormDriver &drive) {
            // Only a message box is scripted, no editor: the refusal has to come before the line
            // editor opens.
            dialogs.answerMessageBox(Dialogs::Ok, frmAgendar::mensagemAgendamentoNovo());
            drive.click("btnIncluiProcedimento");
        },
        false);
    // "Fechar" of the editor
    agenda([&](TAgendar &, FormDriver &drive) {
        // The procedure is found and picked before the editor is closed, so the empty list checked
        // afterwards shows that selecting alone writes nothing. The help message on the way must
        // not close the editor either.
        editor(
            drive, "btnIncluiProcedimento",
            [&](TBusca &d, FormDriver &dd) {
                dd.replace("editBusca", "10A50");
                dd.click("btnBusca");
                FormDriver::pickRow(d.DBGrid1, 0);
                dialogs.answerMessageBox(Dialogs::Ok, "O arquivo de ajuda não foi encontrado.");
                dd.click("btnHelp");
            },
            false);
    });
    EXPECT_TRUE(linhasDa(kConsulta).isEmpty());
    // a procedure without a TISS table: "Salvar" names it and nothing is written
    TestDatabase::execAsRoot(
        QStringLiteral("UPDATE vestrel35_clientes.cad_procedimentos SET Pro_TabelaTISS = NULL WHERE Pro_ID = 968130"));
    agenda([&](TAgendar &, FormDriver &drive) {
        // The steps press "Salvar" themselves and are refused, which leaves the editor open. That
        // is why false is passed: the helper then closes it through "Fechar".
        editor(
            drive, "btnIncluiProcedimento",
            [&](TBusca &d, FormDriver &dd) {
                dd.replace("editBusca", "10A50");
                dd.click("btnBusca");
                ASSERT_TRUE(DmClinica->dsProcedimento->locate(QStringLiteral("Pro_Codigo"), "10A50"));
                FormDriver::pickRow(d.DBGrid1, DmClinica->dsProcedimento->recNo());
                dd.click("rbVia1");
                dd.click("rbTecnica1");
                dialogs.answerMessageBox(Dialogs::Ok,
                                         QString::fromUtf8("O procedimento \"10A50 - Exame prefixo\" não tem a tabela TISS"));
                dd.click("Button2");
            },
            false);
    });
    EXPECT_TRUE(linhasDa(kConsulta).isEmpty());

    // From here on the appointment holds one line put in directly, marked 'S' in Con_repasse. The
    // last checks therefore expect exactly this line with its total of 5, not an empty list.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.consulta_procedimentos (Con_Codigo, Pro_Codigo, Pro_Nome, Pro_Qtde, Pro_Aut, "
        "Pro_ValorUnit, Pro_ValorTotal, Con_repasse) VALUES (968601, '10A50', 'Pago', 1, 1, 5, 5, 'S')"));
    agenda([&](TAgendar &, FormDriver &drive) {
        dialogs.answerMessageBox(Dialogs::Ok, "O repasse deste procedimento já foi feito, alteração não permitida.");
        drive.click("btnAlteraProcedimento");
    });
    TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_clientes.consulta SET ID_Lote=5 WHERE Con_Codigo=968601"));
    agenda([&](TAgendar &f, FormDriver &drive) {
        // The button and the menu action must both stop at the same refusal, so the answer is
        // registered for two uses. The batch number is set on the appointment before the form is
        // opened, since agenda() reads it anew.
        dialogs.answerMessageBox(Dialogs::Ok, "A guia está em um lote, retire antes de alterar.").times(2);
        drive.click("btnIncluiProcedimento");
        f.Incluirprocedimento1->trigger();
    });
    ASSERT_EQ(linhasDa(kConsulta).size(), 1);
    EXPECT_DOUBLE_EQ(linhasDa(kConsulta)[0].value("Pro_ValorTotal").toDouble(), 5);
}

TEST_F(AgendarLinhasSADTTest, IncluirProcedimentoWritesToThisAppointmentWithItsOperator)
{
    // Fatal because the test means nothing otherwise: the shared working set has to stand on
    // kOutra while the lines go to kConsulta. The last two checks confirm that kOutra got no lines
    // and that the working set still stands on it.
    ASSERT_TRUE(meusProcedimentos::CarregaGuiaSADT(kOutra, 0)); // the working set holds another guide
    agenda([&](TAgendar &f, FormDriver &) {
        dialogs.onModal(QStringLiteral("TIncluiProcedimentosSADT"), [&](QWidget *w) {
            auto &d = *static_cast<TIncluiProcedimentosSADT *>(w);
            FormDriver dd(&d);
            EXPECT_EQ(d.lkpGrauPart->currentText(), QString::fromUtf8("12 Clínico"));
            dd.replace("editBusca", "40805018");
            dd.click("btnBusca");
            dd.click("rbVia1");
            // A quantity of 2 is written as two separate lines, which is why the list in the
            // booking form shows two records afterwards. "Button2" saves but leaves the window
            // open, so it is closed separately.
            d.editQtde->setValue(2);
            dd.click("Button2");
            dd.click("btnFecha");
        });
        f.Incluirprocedimento1->trigger();
        EXPECT_EQ(f.dsExibeProcedSADT->recordCount(), 2);
    });
    const auto l = linhasDa(kConsulta);
    ASSERT_EQ(l.size(), 2);
    // the appointment's operator bills the second exam at 70 % of its UCO ("X")
    EXPECT_DOUBLE_EQ(l[0].value("Pro_VrUCO").toDouble(), 8.8);
    // The reduction applies to the second line only: 8.80 x 0.70 = 6.16, while the first keeps the
    // full 8.80.
    EXPECT_DOUBLE_EQ(l[1].value("Pro_VrUCO").toDouble(), 6.16);
    // Lines added this way carry the doctor of the agenda, unlike those from the line editor,
    // which are stored with Med_ID 0.
    EXPECT_EQ(l[0].value("Med_ID").toLongLong(), 968001);
    EXPECT_TRUE(linhasDa(kOutra).isEmpty());
    EXPECT_EQ(DmClinica->dsExibeDadosGuiaSADT->value("Con_Codigo").toLongLong(), kOutra);
}

TEST_F(AgendarLinhasSADTTest, TheDemoExamAppointmentListsItsLinesWithItsOperator)
{
    // Today's 20:30 exam appointment of the demo's 3.x operator in Dr. José Araújo's agenda, as
    // "Alterar" opens it: the operator is offered and chosen, the box lists the guide's lines.
    agenda(
        [&](TAgendar &f, FormDriver &) {
            EXPECT_EQ(f.lkpOperadora->currentData().toLongLong(), 68001);
            EXPECT_EQ(f.lkpOperadora->currentText(), QString::fromUtf8("Zênite Saúde 3.x"));
            EXPECT_FALSE(f.gbProcedimentosSADT->isHidden());
            // The grid and the dataset behind it are both checked: the row count comes from the
            // grid's model, the texts from walking the dataset.
            EXPECT_EQ(f.GrProcedimentosSADT->model()->rowCount(), 3);
            QStringList linhas;
            Dataset *l = f.dsExibeProcedSADT;
            for (l->first(); !l->eof(); l->next())
                linhas << QStringLiteral("%1 %2 x%3 %4 %5")
                              .arg(l->value("Pro_Codigo").toString(), l->value("Pro_Nome").toString())
                              .arg(l->value("Pro_Qtde").toInt())
                              .arg(l->value("Pro_ValorUnit").toDouble(), 0, 'f', 2)
                              .arg(l->value("Pro_ValorTotal").toDouble(), 0, 'f', 2);
            EXPECT_EQ(linhas, (QStringList{QString::fromUtf8("40805018 RX - Tórax PA e perfil x1 46.20 46.20"),
                                           QString::fromUtf8("40805018 RX - Tórax PA e perfil x1 43.56 43.56"),
                                           QStringLiteral("40302501 Dosagem laboratorial 01 x2 11.00 22.00")}));
        },
        true, {.conCodigo = 68001, .medId = 1, .pacCodigo = 35002});
    EXPECT_EQ(linhasDa(68001).size(), 3); // "Fechar" wrote nothing
}

} // namespace AgendarLinhasSADTCasos
