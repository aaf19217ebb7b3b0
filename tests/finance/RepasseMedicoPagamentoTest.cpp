// "Repasse Médico" driven offscreen for moving work and for its payment tab: the menus move
// pending rows into the lot and out with the sums following, a piece of work taken by another
// desk is refused with its message; the payment tab's messages and captions, its lots of both
// origins, "Realizados" by creation day, the menu's enabling, paying after the doctor list
// changed, reopening, the print read back from its PDF, and the whole road from pending work to
// a paid lot and back.
#include "DataTestConnection.h"
#include "Dinheiro.h"
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "PdfProbe.h"
#include "RepasseFixture.h"
#include "RepasseMovimento.h"
#include "RepassePagamento.h"
#include "ScriptedDialogs.h"
#include "TestSession.h"
#include "frmRepasseMedico.h"
#include "frmimpRepasseNovo.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

namespace RepasseMedicoPagamentoCasos {

using namespace RepasseTeste;
using namespace Repasse;

namespace {

class RepasseMedicoPagamentoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset(kTabelas);
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        medico(1, kMedA, "Dr. Alfa Repasse");
        medico(1, kMedB, "Dr. Beta Repasse");
    }

    void escolhe(FormDriver &d, const char *combo, const QString &nome)
    {
        auto *c = d.get<QComboBox>(QString::fromLatin1(combo));
        c->setCurrentIndex(c->findText(nome));
        ASSERT_GE(c->currentIndex(), 0) << nome.toStdString();
    }
    // The payment tab searched for a doctor in a mode (0 "Pendentes", 1 "Realizados").
    void pesquisaPagamento(FormDriver &d, int modo, const QString &nome)
    {
        d.click(modo == 0 ? "rgTipoRepasse_0" : "rgTipoRepasse_1");
        escolhe(d, "lkpPagamentoMedico", nome);
        d.click("btnPesquisa");
    }
    const ScriptedDialogs::Shown *ultima() { return dialogs.last(ScriptedDialogs::Kind::MessageBox); }

    FixedClock clock{QDateTime(kHoje, QTime(10, 0))};
    ScriptedDialogs dialogs;
};

// Private tab: the selected row, then all of them, go into the open lot and come back out; the
// pending list, its sum and the lot's sums follow each move.
TEST_F(RepasseMedicoPagamentoTest, MovesShiftRowsAndSums)
{
    consulta({.codigo = 963101, .fat = ""});
    recebimento(963201, 963101, "R", 150);
    recebimento(963202, 963101, "R", 50);
    lote(963601, kMedA, "P", "A", kHoje);
    TRepasseMedico form;
    form.show();
    FormDriver d(&form);
    RepasseAba *aba = form.particular;
    escolhe(d, "lkpMedNome", QStringLiteral("Dr. Alfa Repasse"));
    d.click("Button3");
    ASSERT_EQ(DmClinica->dsRepassePendente->recordCount(), 2);
    EXPECT_EQ(d.text("lbValorTotalPendente"), QStringLiteral("R$ 200,00"));

    d.pickRow("gdRepassesDisponiveis", 0);
    aba->atualizaMenus();
    ASSERT_TRUE(aba->acIncluirSelecionado->isEnabled());
    aba->acIncluirSelecionado->trigger();
    EXPECT_EQ(DmClinica->dsRepassePendente->recordCount(), 1);
    EXPECT_EQ(d.text("lbValorTotalPendente"), QStringLiteral("R$ 50,00"));
    EXPECT_EQ(d.text("lbQtdeLote"), QStringLiteral("1"));
    EXPECT_EQ(d.text("lbValorTotalLote"), QStringLiteral("R$ 150,00"));

    aba->acIncluirTodos->trigger();
    EXPECT_TRUE(DmClinica->dsRepassePendente->isEmpty());
    EXPECT_EQ(d.text("lbValorTotalLote"), QStringLiteral("R$ 200,00"));
    EXPECT_EQ(valor("SELECT RepVrTotal FROM repasse_lote WHERE Rep_Codigo = 963601").toDouble(), 200);

    d.pickRow("gbRepasseLote", 0);
    aba->acRemoverSelecionado->trigger();
    EXPECT_EQ(DmClinica->dsRepassePendente->recordCount(), 1);
    EXPECT_EQ(d.text("lbValorTotalLote"), QStringLiteral("R$ 50,00"));
    aba->acRemoverTodos->trigger();
    EXPECT_EQ(DmClinica->dsRepassePendente->recordCount(), 2);
    EXPECT_EQ(d.text("lbQtdeLote"), QStringLiteral("0"));
    EXPECT_EQ(valor("SELECT Rep_QtdeProcedimentos FROM repasse_lote WHERE Rep_Codigo = 963601").toInt(), 0);
}

// With values holding fractions of a cent, each tab's pending label shows what "Incluir Todos"
// then puts into the lot: every line to the cent (halves away from zero), then added. Private:
// 100,125 + 100,375 is 200,50 summed before rounding, 200,51 line by line. Insurance: 40,125, an
// SP/SADT line of 95,625 - 10 - 5 and a fee line of 10,125, rounded half to even as binary values,
// are 40,12 + 80,62 + 10,12 = 130,86; line by line 40,13 + 80,63 + 10,13 = 130,89.
TEST_F(RepasseMedicoPagamentoTest, ThePendingLabelIsWhatIncludeAllPutsIntoTheLot)
{
    consulta({.codigo = 963101, .fat = ""});
    recebimento(963201, 963101, "R", 100.125);
    recebimento(963202, 963101, "R", 100.375);
    lote(963601, kMedA, "P", "A", kHoje);
    consulta({.codigo = 963110, .med = kMedB, .proValor = 40.125});
    consulta({.codigo = 963120, .med = kMedB, .origem = "E"});
    linhaSadt(963301, 963120, 95.625, 10, 5);
    guiaHonorario(963401, kHoje);
    linhaHonorario(963501, 963401, kMedB, 10.125);
    lote(963602, kMedB, "C", "A", kHoje);
    TRepasseMedico form;
    form.show();
    FormDriver d(&form);
    const struct
    {
        const char *nome;
        RepasseAba *aba;
        const char *medico, *pesquisa, *pendente, *doLote;
        qint64 lote;
        QString total;
    } abas[] = {
        {"private", form.particular, "lkpMedNome", "Button3", "lbValorTotalPendente", "lbValorTotalLote", 963601,
         QStringLiteral("R$ 200,51")},
        {"insurance", form.convenio, "lkpMedicoConvenio", "Button2", "lbValorTotalPendenteConvenio",
         "lbValorTotalLoteConvenio", 963602, QStringLiteral("R$ 130,89")},
    };
    for (const auto &a : abas) {
        SCOPED_TRACE(a.nome);
        form.PageControl1->setCurrentWidget(a.aba);
        escolhe(d, a.medico,
                a.aba == form.particular ? QStringLiteral("Dr. Alfa Repasse") : QStringLiteral("Dr. Beta Repasse"));
        d.click(a.pesquisa);
        const QString rotulo = d.text(a.pendente);
        EXPECT_EQ(rotulo, a.total);

        a.aba->atualizaMenus();
        ASSERT_TRUE(a.aba->acIncluirTodos->isEnabled());
        a.aba->acIncluirTodos->trigger();
        EXPECT_EQ(d.text(a.doLote), rotulo) << "the lot received what the label showed";
        EXPECT_EQ(Dinheiro::deReais(
                      valor(QStringLiteral("SELECT RepVrTotal FROM repasse_lote WHERE Rep_Codigo = %1").arg(a.lote))
                          .toDouble())
                      .textoMoeda(),
                  rotulo);
        EXPECT_EQ(
            Dinheiro::deReais(
                valor(QStringLiteral("SELECT SUM(Pro_VrTotal) FROM repasse_medico WHERE Rep_Lote = %1").arg(a.lote))
                    .toDouble())
                .textoMoeda(),
            rotulo);
        EXPECT_EQ(d.text(a.pendente), QStringLiteral("R$ 0,00")) << "nothing left pending";
    }
}

// The cells of a grid's column, as shown, found by its heading.
QStringList celulas(QTableView *grade, const QString &titulo)
{
    QAbstractItemModel *m = grade->model();
    int coluna = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == titulo)
            coluna = c;
    EXPECT_GE(coluna, 0) << titulo.toStdString();
    QStringList out;
    for (int r = 0; coluna >= 0 && r < m->rowCount(); ++r)
        out << m->data(m->index(r, coluna)).toString();
    return out;
}

// The amounts of cells shown as "R$ 1.234,56", added.
Dinheiro soma(const QStringList &textos)
{
    Dinheiro total;
    for (const QString &t : textos) {
        const std::optional<Dinheiro> v = Dinheiro::deTexto(t, Dinheiro::Milhares::Aceita);
        EXPECT_TRUE(v.has_value()) << t.toStdString();
        total += v.value_or(Dinheiro());
    }
    return total;
}

// Each money cell of the pending grids shows its amount by the one rule (the decimal value,
// halves away from zero), not its binary value, so the cells add up to the label beside them:
// private 1,005 and 200,505 are 1,01 and 200,51 (binary: 1,00 and 200,50), under R$ 201,52;
// insurance, on rows with no film or UCO, "Valor Cobrado" 0,285 and 2,675 shows 0,29 and 2,68,
// as "Valor Final Repasse" does.
TEST_F(RepasseMedicoPagamentoTest, ThePendingGridsCellsAddUpToTheirLabel)
{
    consulta({.codigo = 963101, .fat = ""});
    recebimento(963201, 963101, "R", 1.005);
    recebimento(963202, 963101, "R", 200.505);
    consulta({.codigo = 963110, .med = kMedB, .proValor = 0.285});
    consulta({.codigo = 963120, .med = kMedB, .origem = "E"});
    linhaSadt(963301, 963120, 2.675, 0, 0);
    TRepasseMedico form;
    form.show();
    FormDriver d(&form);

    form.PageControl1->setCurrentWidget(form.particular);
    escolhe(d, "lkpMedNome", QStringLiteral("Dr. Alfa Repasse"));
    d.click("Button3");
    const QStringList recebido =
        celulas(d.get<QTableView>(QStringLiteral("gdRepassesDisponiveis")), QStringLiteral("Valor Recebido"));
    EXPECT_EQ(recebido, (QStringList{QStringLiteral("R$ 1,01"), QStringLiteral("R$ 200,51")}));
    EXPECT_EQ(d.text("lbValorTotalPendente"), QStringLiteral("R$ 201,52"));
    EXPECT_EQ(soma(recebido).textoMoeda(), d.text("lbValorTotalPendente"));

    form.PageControl1->setCurrentWidget(form.convenio);
    escolhe(d, "lkpMedicoConvenio", QStringLiteral("Dr. Beta Repasse"));
    d.click("Button2");
    auto *grade = d.get<QTableView>(QStringLiteral("DBGrid1"));
    QStringList cobrado = celulas(grade, QStringLiteral("Valor Cobrado"));
    QStringList repasse = celulas(grade, QStringLiteral("Valor Final Repasse"));
    cobrado.sort();
    repasse.sort();
    EXPECT_EQ(cobrado, (QStringList{QStringLiteral("R$ 0,29"), QStringLiteral("R$ 2,68")}));
    EXPECT_EQ(repasse, cobrado) << "no film or UCO: what is charged is what the lot receives";
    EXPECT_EQ(d.text("lbValorTotalPendenteConvenio"), QStringLiteral("R$ 2,97"));
    EXPECT_EQ(soma(repasse).textoMoeda(), d.text("lbValorTotalPendenteConvenio"));
    EXPECT_EQ(soma(cobrado).textoMoeda(), d.text("lbValorTotalPendenteConvenio"));
}

// Insurance tab: a row another desk put into a lot after the search is refused with its message
// and leaves the list; with no open lot listed the include says so.
TEST_F(RepasseMedicoPagamentoTest, WorkTakenByAnotherDeskIsRefused)
{
    consulta({.codigo = 963110, .med = kMedB, .proValor = 80});
    TRepasseMedico form;
    form.show();
    FormDriver d(&form);
    RepasseAba *aba = form.convenio;
    escolhe(d, "lkpMedicoConvenio", QStringLiteral("Dr. Beta Repasse"));
    d.click("Button2");
    ASSERT_EQ(DmClinica->dsConvenioRepassePendente->recordCount(), 1);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgLoteNaoAberto);
    aba->acIncluirSelecionado->trigger();

    d.click("btnCriaLoteConvenio");
    const qint64 meu = valor("SELECT Rep_Codigo FROM repasse_lote WHERE Med_ID = 962002").toLongLong();
    lote(963500, kMedB, "C", "A", kHoje); // a key below the generated ones
    ASSERT_EQ(RepasseMovimento(*makeTestConnection(), 1).inclui(963500, {{'C', 963110, 963110}}, kHoje), std::nullopt);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgOutraEstacao);
    aba->acIncluirSelecionado->trigger();
    ASSERT_NE(ultima(), nullptr);
    EXPECT_EQ(ultima()->caption, QStringLiteral("VESTREL DIZEZURI"));
    EXPECT_EQ(ultima()->icon, Dialogs::Icon::Information);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM repasse_medico WHERE Rep_Lote = %1").arg(meu)).toInt(), 0);
    EXPECT_TRUE(DmClinica->dsConvenioRepassePendente->isEmpty()) << "the list was read again";
}

// The payment tab: its refusals with their captions, a doctor's lots of both origins, the menu's
// enabling by status, paying by "Transferência" after the doctor list moved to another doctor,
// and reopening.
TEST_F(RepasseMedicoPagamentoTest, PaysAndReopensTheCurrentLot)
{
    lote(963601, kMedB, "C", "A", kHoje.addDays(5), 1, 900, 1);
    item(963601, "C", 900);
    lote(963602, kMedB, "P", "A", kHoje.addDays(5), 1, 30, 1);
    sql(QStringLiteral("UPDATE repasse_lote SET Rep_DataLote = '2025-02-01' WHERE Rep_Codigo = 963602"));
    lote(963603, kMedA, "P", "P", kHoje);
    TRepasseMedico form;
    form.show();
    FormDriver d(&form);
    RepassePagamentoAba *aba = form.TabPagamento;
    form.PageControl1->setCurrentWidget(aba);
    EXPECT_FALSE(aba->PanEdicao->isVisible());
    EXPECT_FALSE(aba->intervalo->isVisible());

    d.click("rgTipoRepasse_0");
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione o médico."));
    d.click("btnPesquisa");
    ASSERT_NE(ultima(), nullptr);
    EXPECT_EQ(ultima()->caption, QStringLiteral("VETSREL DIZEZURI"));
    EXPECT_EQ(aba->lkpPagamentoMedico->findText(QStringLiteral("Dr. Alfa Repasse")), -1) << "doctors with open lots only";
    pesquisaPagamento(d, 0, QStringLiteral("Dr. Beta Repasse"));
    EXPECT_EQ(frmRepasseMedico::MedIDPagamento, kMedB);
    ASSERT_EQ(DmClinica->dsRepasseLotePago->recordCount(), 2);
    EXPECT_EQ(DmClinica->dsRepasseLotePago->value(QStringLiteral("Origem do Lote")).toString(), QStringLiteral("Convênio"));
    EXPECT_EQ(DmClinica->dsRepassePago->recordCount(), 1) << "the current lot's items";
    d.pickRow("gdPaglote", 1);
    EXPECT_EQ(DmClinica->dsRepasseLotePago->value(QStringLiteral("Origem do Lote")).toString(), QStringLiteral("Particular"));
    EXPECT_TRUE(DmClinica->dsRepassePago->isEmpty()) << "items follow the current lot";
    d.pickRow("gdPaglote", 0);

    aba->atualizaMenu();
    EXPECT_TRUE(aba->Efetuarpagamento1->isEnabled());
    EXPECT_FALSE(aba->ReabrirPagamento1->isEnabled());
    EXPECT_TRUE(aba->Imprimir1->isEnabled());
    aba->Efetuarpagamento1->trigger();
    EXPECT_TRUE(aba->PanEdicao->isVisible());
    EXPECT_EQ(aba->lbValorLote->text(), QStringLiteral("R$ 900,00"));
    d.click("btncancelar");
    EXPECT_FALSE(aba->PanEdicao->isVisible());
    aba->Efetuarpagamento1->trigger();

    const struct
    {
        int forma;
        const char *obs;
        QString msg;
    } recusas[] = {{-1, "", kMsgSemForma}, {3, "  ", kMsgOutroSemObservacao}};
    for (const auto &r : recusas) {
        if (r.forma >= 0)
            aba->formas.at(r.forma)->setChecked(true);
        aba->editObservacao->setText(QString::fromUtf8(r.obs));
        dialogs.answerMessageBox(Dialogs::Ok, r.msg);
        d.click("btnSalvarPagamento");
        ASSERT_NE(ultima(), nullptr);
    EXPECT_EQ(ultima()->caption, QStringLiteral("VESTREL DIZEZURI"));
        EXPECT_TRUE(aba->PanEdicao->isVisible());
    }
    EXPECT_EQ(aba->editObservacao->maxLength(), 134);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM pagamentos WHERE pag_OrigemID = 963601").toInt(), 0);

    // the doctor list now shows another doctor: the payable still names the lot's
    d.click("rgTipoRepasse_0"); // list read again, nothing chosen...
    pesquisaPagamento(d, 0, QStringLiteral("Dr. Beta Repasse"));
    aba->Efetuarpagamento1->trigger();
    aba->lkpPagamentoMedico->addItem(QStringLiteral("Dr. Outro"), 1);
    aba->lkpPagamentoMedico->setCurrentIndex(aba->lkpPagamentoMedico->count() - 1);
    aba->formas.at(2)->setChecked(true);
    d.type("editObservacao", QStringLiteral("x"));
    d.click("btnSalvarPagamento");
    EXPECT_FALSE(aba->PanEdicao->isVisible());
    EXPECT_EQ(valor("SELECT CONCAT(pag_Fornecedor, '|', pag_Observacao, '|', pag_ValorPago) FROM pagamentos WHERE pag_OrigemID = 963601").toString(),
              QStringLiteral("Dr. Beta Repasse|Transferência - x|900"));
    EXPECT_EQ(DmClinica->dsRepasseLotePago->value(QStringLiteral("Rep_Status")).toString(), QStringLiteral("P"))
        << "the lot row read again";
    aba->atualizaMenu();
    EXPECT_FALSE(aba->Efetuarpagamento1->isEnabled());
    EXPECT_TRUE(aba->ReabrirPagamento1->isEnabled());

    aba->ReabrirPagamento1->trigger();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM pagamentos WHERE pag_OrigemID = 963601").toInt(), 0);
    EXPECT_EQ(valor("SELECT Rep_Status FROM repasse_lote WHERE Rep_Codigo = 963601").toString(), QStringLiteral("A"));
    // paid meanwhile by another desk: the message, one payable
    ASSERT_EQ(RepassePagamento(*makeTestConnection(), 1).paga({963601, 1, QString(), kHoje}), std::nullopt);
    aba->Efetuarpagamento1->trigger();
    aba->formas.at(1)->setChecked(true);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgLoteAlterado);
    d.click("btnSalvarPagamento");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM pagamentos WHERE pag_OrigemID = 963601").toInt(), 1);
}

// "Realizados" lists paid lots by the day they were created, both ends of the interval included.
TEST_F(RepasseMedicoPagamentoTest, DoneLotsAreListedByCreationDay)
{
    const struct
    {
        qint64 lote;
        const char *criado, *pago;
    } lotes[] = {{963601, "2025-02-18", "2025-01-01"},
                 {963602, "2025-03-20", "2025-03-20"},
                 {963603, "2025-02-17", "2025-03-10"},
                 {963604, "2025-03-21", "2025-03-21"}};
    for (const auto &l : lotes) {
        lote(l.lote, kMedA, "C", "P", kHoje);
        sql(QStringLiteral("UPDATE repasse_lote SET Rep_DataLote = '%1 15:00', Rep_DataPago = '%2' WHERE Rep_Codigo = %3")
                .arg(QLatin1String(l.criado), QLatin1String(l.pago))
                .arg(l.lote));
    }
    TRepasseMedico form;
    form.show();
    FormDriver d(&form);
    RepassePagamentoAba *aba = form.TabPagamento;
    d.click("rgTipoRepasse_1");
    EXPECT_FALSE(aba->intervalo->isHidden());
    EXPECT_EQ(aba->dtpPagIni->date(), kHoje.addDays(-30));
    aba->dtpPagIni->setDate(kHoje.addDays(1));
    escolhe(d, "lkpPagamentoMedico", QStringLiteral("Dr. Alfa Repasse"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O intervalo entre as datas não confere."));
    d.click("btnPesquisa");
    ASSERT_NE(ultima(), nullptr);
    EXPECT_EQ(ultima()->caption, QStringLiteral("VETSREL DIZEZURI"));
    aba->dtpPagIni->setDate(kHoje.addDays(-30));
    d.click("btnPesquisa");
    QList<qint64> listados;
    for (DmClinica->dsRepasseLotePago->first(); !DmClinica->dsRepasseLotePago->eof(); DmClinica->dsRepasseLotePago->next())
        listados << DmClinica->dsRepasseLotePago->value(QStringLiteral("Rep_Codigo")).toLongLong();
    EXPECT_EQ(listados, (QList<qint64>{963602, 963601}));
}

// The print of a lot: A4 portrait, the lot's doctor in the title, the lot's line under its four
// heads, each item on two lines, the kinds as printed, the signature; no lot: the message.
TEST_F(RepasseMedicoPagamentoTest, PrintsTheLotReadBackFromItsPdf)
{
    lote(963601, kMedB, "C", "A", kHoje.addDays(5), 1, 160, 3);
    sql(QStringLiteral(
        "INSERT INTO repasse_medico (Rep_Lote, Con_Codigo, Con_Tipo, Con_Data, Con_Hora, Med_ID, MedNome, Pac_Codigo, "
        "Pac_Nome, Op_Fantasia, Pro_Nome, Rep_TipoEquipe, Pro_VrUnit, Pro_Qtde, Pro_VrTotal) VALUES "
        "(963601, 1, 'C', '2025-03-10', '09:00', 962002, 'x', 1, 'Paciente Cecilia', 'Op Um', 'Consulta Alfa', "
        "'Consulta', 100, 1, 100),"
        "(963601, 2, 'E', '2025-03-11', '09:00', 962002, 'x', 1, 'Paciente Eduardo', 'Op Um', 'Raio Gama', "
        "'Cirurgião', 40, 1, 40),"
        "(963601, 3, 'P', '2025-03-12', '09:00', 962002, 'x', 1, 'Paciente Paula', 'Particular', NULL, "
        "'Particular', 20, 1, 20)"));
    TRepasseMedico form;
    form.show();
    FormDriver d(&form);
    RepassePagamentoAba *aba = form.TabPagamento;
    d.click("rgTipoRepasse_0");
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Não há registros."));
    aba->atualizaMenu();
    EXPECT_FALSE(aba->Imprimir1->isEnabled());
    aba->Imprimir1->setEnabled(true); // the handler itself refuses too
    aba->Imprimir1->trigger();
    ASSERT_NE(ultima(), nullptr);
    EXPECT_EQ(ultima()->caption, QStringLiteral("DORMIAN"));

    pesquisaPagamento(d, 0, QStringLiteral("Dr. Beta Repasse"));
    escolhe(d, "lkpPagamentoMedico", QStringLiteral("Dr. Beta Repasse"));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("repasse.pdf"));
    dialogs.answerSaveFile(pdf);
    dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
        w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
        w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
    });
    aba->Imprimir1->trigger();
    ASSERT_TRUE(QFile::exists(pdf));
    const QSizeF pagina = PdfProbe::pageSize(pdf);
    EXPECT_NEAR(pagina.width(), 595, 2) << "A4";
    EXPECT_NEAR(pagina.height(), 842, 2) << "portrait";
    const QString texto = PdfProbe::flatText(pdf);
    for (const char *e : {"Repasse: Dr. Beta Repasse", "Data do Lote", "Número do Lote", "Data da Liberação",
                          "Data Pagamento", "963601", "25/03/2025", "Paciente Cecilia", "Consulta Alfa", "Exame",
                          "R$ 160,00", "Assinatura:", "Valor total do Repasse", "Qtde Ítens"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << e << "\n" << texto.toStdString();

    const QList<PdfProbe::Word> palavras = PdfProbe::words(pdf);
    const auto onde = [&](const QString &t) {
        for (const PdfProbe::Word &w : palavras)
            if (w.text == t)
                return w.box;
        ADD_FAILURE() << t.toStdString();
        return QRectF();
    };
    // the lot's number under its head; each item's second line below its first
    EXPECT_GT(onde(QStringLiteral("963601")).top(), onde(QStringLiteral("Número")).top());
    EXPECT_NEAR(onde(QStringLiteral("963601")).left(), onde(QStringLiteral("Número")).left(), 3);
    EXPECT_GT(onde(QStringLiteral("Alfa")).top(), onde(QStringLiteral("Cecilia")).top());
    EXPECT_GT(onde(QStringLiteral("Gama")).top(), onde(QStringLiteral("Eduardo")).top());
    // kinds: "Consulta" for C, "Exame" for E, the letter for P
    const QRectF paula = onde(QStringLiteral("Paula"));
    bool letraP = false;
    for (const PdfProbe::Word &w : palavras)
        letraP |= w.text == QLatin1String("P") && std::abs(w.box.top() - paula.top()) < 2;
    EXPECT_TRUE(letraP);
    EXPECT_EQ(TimpRepasseNovo::QRDBText19Print(QStringLiteral("C")), QStringLiteral("Consulta"));
    EXPECT_EQ(TimpRepasseNovo::QRDBText19Print(QStringLiteral("H")), QStringLiteral("H"));
}

// Pending work into a lot, the lot paid (its payable listed among the payables), reopened (the
// payable gone), emptied with "Remover Todos": the work is pending again.
TEST_F(RepasseMedicoPagamentoTest, FromPendingWorkToAPaidLotAndBack)
{
    consulta({.codigo = 963110, .med = kMedB, .proValor = 80});
    consulta({.codigo = 963120, .med = kMedB, .origem = "E"});
    linhaSadt(963301, 963120, 100, 10, 5);
    TRepasseMedico form;
    form.show();
    FormDriver d(&form);
    RepasseAba *conv = form.convenio;
    escolhe(d, "lkpMedicoConvenio", QStringLiteral("Dr. Beta Repasse"));
    d.click("Button2");
    d.click("btnCriaLoteConvenio");
    const qint64 lote = valor("SELECT Rep_Codigo FROM repasse_lote WHERE Med_ID = 962002").toLongLong();
    conv->acIncluirTodos->trigger();
    EXPECT_EQ(d.text("lbValorTotalLoteConvenio"), QStringLiteral("R$ 165,00"));
    EXPECT_TRUE(DmClinica->dsConvenioRepassePendente->isEmpty());

    RepassePagamentoAba *pag = form.TabPagamento;
    form.PageControl1->setCurrentWidget(pag);
    pesquisaPagamento(d, 0, QStringLiteral("Dr. Beta Repasse"));
    pag->Efetuarpagamento1->trigger();
    pag->formas.at(2)->setChecked(true);
    d.click("btnSalvarPagamento");
    CatalogDataset *pagamentos = DmClinica->dsIncluiPagamento;
    const auto listaPagamentos = [&] {
        pagamentos->close();
        pagamentos->setParam(QStringLiteral("pCLi_ID"), 1);
        pagamentos->setParam(QStringLiteral("pOrigemID"), lote);
        pagamentos->setParam(QStringLiteral("pOrigemInfo"), QStringLiteral("PGR"));
        pagamentos->open();
        return pagamentos->recordCount();
    };
    ASSERT_EQ(listaPagamentos(), 1);
    EXPECT_EQ(pagamentos->value(QStringLiteral("pag_ValorTotal")).toDouble(), 165);
    EXPECT_EQ(pagamentos->value(QStringLiteral("pag_NotaNumero")).toString(), QStringLiteral("Repasse"));

    pag->ReabrirPagamento1->trigger();
    EXPECT_EQ(listaPagamentos(), 0);
    form.PageControl1->setCurrentWidget(conv);
    d.click("Button2");
    d.pickRow("DBGrid2", 0);
    conv->acRemoverTodos->trigger();
    EXPECT_EQ(DmClinica->dsConvenioRepassePendente->recordCount(), 2);
    EXPECT_EQ(d.text("lbValorTotalPendenteConvenio"), QStringLiteral("R$ 165,00"));
    EXPECT_EQ(valor(QStringLiteral("SELECT RepVrTotal FROM repasse_lote WHERE Rep_Codigo = %1").arg(lote)).toDouble(), 0);
}

} // namespace

} // namespace RepasseMedicoPagamentoCasos
