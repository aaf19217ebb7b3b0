// The lines pages of the guide editors (kinds "S" and "H") on the lines fixture: a test host
// with "Cabeçalho" and the pages after it, the buttons driven offscreen, the dialogs answered
// by script, the rows checked in the database.
#include "ColorCodes.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "GuiaEditorFixture.h"
#include "LinhasGuiaFixture.h"
#include "LinhasSADT.h"
#include "ModelosSADT.h"
#include "LinhasGuiaPaginas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmIncluiProcedimentosSADTv400.h"
#include "frmIncluiTaxasSADTv400.h"
#include "frmModeloSelecionarNP.h"
#include "frmSelecionaProfissional.h"
#include "frmTISSGuiaSPSADTExamesFaturamentoV400.h"
#include "myProcsNumeros.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace linhas_guia_paginas_test {

using namespace LinhasGuiaFixture;

namespace {

// Inserted by SetUp and not by carrega(), so a test that calls carrega() again loses it.
constexpr qint64 kGuiaH = 968901; // a fee guide of the head office

// Reads the table and not the pages' dataset, so the tests check what was really written. SeqRef
// is cast to a number because as text "10" would sort before "2"; lines without a number, or with
// equal ones, fall back to their key. Lines of quantity 0 are left out.
QList<QSqlRecord> linhasDaPagina(qint64 guId)
{
    return GuiaEditorFixture::registros(
        QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=%1 "
                       "AND Qtde>0 ORDER BY CAST(SeqRef AS UNSIGNED), GuiProcedID")
            .arg(guId));
}

using GuiaEditorFixture::guia;

// Everything a guide holds that an action may change, as one text.
QString estado(qint64 guId)
{
    // Two calls are compared to prove that an action changed nothing. The guide's row includes
    // GuiLog, so even a new log entry makes the texts differ. Lines of quantity 0 escape the
    // comparison, and expenses count by key and total alone.
    QString s;
    for (const QSqlRecord &l : linhasDaPagina(guId))
        for (int i = 0; i < l.count(); ++i)
            s += l.value(i).toString() + QLatin1Char('|');
    const QSqlRecord g = guia(guId);
    for (int i = 0; i < g.count(); ++i)
        s += g.value(i).toString() + QLatin1Char('|');
    QSqlQuery q(TestDatabase::connection());
    q.exec(QStringLiteral("SELECT Out_ID, Out_valorTotal FROM vestrel35_guias.consulta_outrasdespesas WHERE GuID=%1")
               .arg(guId));
    while (q.next())
        s += q.value(0).toString() + q.value(1).toString();
    return s;
}

// A priced line of the price table written straight into the guide (Pro_ID set, no price yet).
void linhaPro(qint64 guId, qint64 proId, const QString &codigo, int qtde)
{
    // Unit value and total start at 0, so a positive price afterwards proves that the line was
    // priced. SeqRef is left unset for the recalculation to number, and a quantity above 1 lets a
    // test watch the line being split. The professional is kMedico with the CPF in digits, which
    // the tests that change or remove the professional start from.
    TestDatabase::execAsRoot(
        QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiID, TipoItem, Pro_ID, "
                       "CodigoProcedimento, Descricao, Tabela, QtdeSol, Qtde, VrUnit, VrTotal, FatRedAcresc, Via, "
                       "Tecnica, CodigoOpCPF, Med_ID, GrauPart, NomeProfissional) "
                       "VALUES (%1, 'P', %2, %3, 'Linha do teste', '22', %4, %4, 0, 0, 1, '1', '1', "
                       "'12345678909', 968001, '12', 'Dra. Lívia Linhas')")
            .arg(guId)
            .arg(proId)
            .arg(TestDatabase::literal(codigo))
            .arg(qtde));
}

// Captions in tab order, so one comparison covers which pages exist and where they stand.
QStringList abas(const QTabWidget *t)
{
    QStringList r;
    for (int i = 0; i < t->count(); ++i)
        r << t->tabText(i);
    return r;
}

// Hidden columns are skipped, so the list holds the captions a user can see, in the model's column
// order.
QStringList titulos(const QTableView *v)
{
    QStringList r;
    for (int i = 0; i < v->model()->columnCount(); ++i)
        if (!v->isColumnHidden(i))
            r << v->model()->headerData(i, Qt::Horizontal).toString();
    return r;
}

} // namespace

// Each test writes its lines, builds a window with monta(), scripts the dialogs it expects,
// triggers a button or menu action and then compares the database with what the pages show. The
// dialogs must be scripted before the click, because a modal dialog runs inside it.
class LinhasGuiaPaginasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before the insert below because it resets the guide table. The fee guide is stored
        // with 99 of gases, an amount its pages do not show, so a total that wrongly takes it in
        // is easy to spot.
        carrega();
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_guias.guia_tuss_novopadrao (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, "
            "GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada, VersaoTISS, CodigoLote, PacCodigo, "
            "OpNumero, Med_ID, NumGuiaPrestador, NomePaciente, AtendimentoRN, CodigoOperadora, "
            "NomeContratadoExecutante, VrTotalGases) VALUES (968901, 1, '2026-03-13 09:00', '2026-03-13', -1, 'O', "
            "'H', 'Gerou a guia.\\r\\n', 'A', 'A', 'N', 9, NULL, 35001, 968001, 968001, '0000968901', 'Paciente Um', "
            "'N', '100234', 'Clínica', 99)"));
        TestSession::loginAs(TestSession::User::Administrador);
    }
    // Destroys the window here because members die in reverse order: left to the destructor, it
    // would outlive the scripted dialogs and the counter that the pages' callback increments.
    void TearDown() override { janela.reset(); }

    // A host of the pages: "Cabeçalho" first, the pages after it.
    TLinhasGuiaPaginas &monta(const QString &tipo, const QString &origem, qint64 guId, bool faturamento = false,
                              qint64 medico = kMedico, QDate data = QDate(2026, 3, 10))
    {
        // A second call in the same test destroys the earlier window with its widgets, so
        // references and drivers taken from it must not be used afterwards.
        janela = std::make_unique<QWidget>();
        abasHost = new QTabWidget(janela.get());
        abasHost->addTab(new QWidget, QStringLiteral("Cabeçalho"));
        TLinhasGuiaPaginas::Anfitriao a;
        a.tipo = tipo;
        a.origem = origem;
        a.faturamento = faturamento;
        // The callbacks capture by value since the pages call them long after monta() has
        // returned.
        a.guia = [guId] { return int(guId); };
        // Stays on the head office's operator even when the guide belongs to the branch.
        a.operadora = [] { return kOperadora; };
        a.dataAtendimento = [data] { return data; };
        a.medicoProposto = [medico] { return medico; };
        // The same -1 stands in Con_Codigo of the expenses the tests insert.
        a.consulta = [] { return qint64(-1); };
        // Counts how often the pages ask their host to refresh; the tests require at least one
        // call after a change, not an exact number.
        a.atualiza = [this] { ++atualizacoes; };
        paginas = new TLinhasGuiaPaginas(a, abasHost, janela.get());
        // Lines written before monta() are therefore on show when it returns; a test that writes
        // them later has to call atualiza() itself.
        paginas->atualiza();
        janela->show();
        return *paginas;
    }

    std::unique_ptr<QWidget> janela;
    // Owned by janela through its Qt parent, so it is valid until the next monta() or TearDown.
    QTabWidget *abasHost = nullptr;
    TLinhasGuiaPaginas *paginas = nullptr;
    int atualizacoes = 0;
    ScriptedDialogs dialogs;
};

TEST_F(LinhasGuiaPaginasTest, SPSADTPagesCaptionsColumnsBannerAndExpenseColours)
{
    // The kinds are stored in the order 07, 01, 05, so the sorted rows expected further down
    // cannot come from the order of insertion. The fourth expense hangs on the same guide but
    // belongs to clinic 2, and must stay out of the grid.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_guias.consulta_outrasdespesas (Cli_ID, GuID, Con_Codigo, Out_sequencialItem, "
        "Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo, Out_quantidadeExecutada, Out_unidadeMedida, "
        "Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal, Out_descricaoProcedimento) VALUES "
        "(1, 968001, -1, 1, '07', '2026-03-10', '18', '968T01', 1, '036', 1, 5, 5, 'Taxa'), "
        "(1, 968001, -1, 2, '01', '2026-03-10', '18', '968G01', 1, '019', 1, 10, 10, 'Gás'), "
        "(1, 968001, -1, 3, '05', '2026-03-10', '18', '968D01', 1, '036', 1, 20, 20, 'Diária'), "
        "(2, 968001, -1, 4, '01', '2026-03-10', '18', '968G01', 1, '019', 1, 70, 70, 'Da filial')"));
    TLinhasGuiaPaginas &p = monta(QStringLiteral("S"), QStringLiteral("C"), kGuiaC);
    EXPECT_EQ(abas(abasHost), (QStringList{QString::fromUtf8("Cabeçalho"), "Procedimentos", "Taxas",
                                           "Materiais e Medicamentos", "Resumo"}));
    EXPECT_EQ(titulos(p.GrProcedimentos),
              (QStringList{"Seq.", QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), "VrUnit", "Qtde. Exec.",
                           "Via", "Tecnica", "%", "UCO", "Filme", "Valor Total", "Tabela"}));
    EXPECT_EQ(titulos(p.GrProfissionais), (QStringList{"Seq.", QString::fromUtf8("Código OP ou CPF"), "Profissional",
                                                       QString::fromUtf8("Grau de Participação"), "Conselho",
                                                       QString::fromUtf8("Número Conselho"), "UF"}));
    EXPECT_EQ(titulos(p.GrListaTaxas),
              (QStringList{QString::fromUtf8("Código"), "Seq.", "Tipo", "Data", "Tabela", "Qtde.", "Unidade",
                           "Red/Acres.", "Vr. Unit", "Vr. Total", QString::fromUtf8("Descrição")}));
    // These object names are what the other tests click by: Button1 opens the model registry,
    // Button4 recalculates, Button5 changes the professional and Button6 removes one. Renaming a
    // button breaks those tests too.
    for (const char *nome :
         {"btnCarregaModelo", "btnSalvaModelo", "Button1", "btnIncluiProced", "Button4", "Button5", "Button6"})
        EXPECT_NE(janela->findChild<QPushButton *>(QLatin1String(nome)), nullptr) << nome;
    auto *faixa = janela->findChild<QLabel *>(QStringLiteral("lblFaixaTaxas"));
    ASSERT_NE(faixa, nullptr);
    EXPECT_EQ(faixa->text(), QString::fromUtf8("PARA INCLUIR OU ALTERAR CLIQUE COM O BOTÃO DIREITO DO MOUSE"));
    EXPECT_EQ(p.IncluirAlterar1->text(), "Incluir/Alterar");
    // With this policy Qt builds the right-click menu from the grid's own actions, which is how
    // the action above is reached.
    EXPECT_EQ(p.GrListaTaxas->contextMenuPolicy(), Qt::ActionsContextMenu);

    // the Windows colour values read blue-green-red: $8080FF is a light red, $FFFF80 a light cyan
    const QColor gas(0xFF, 0x80, 0x80), taxa(0x80, 0xFF, 0x80), diaria(0x80, 0xFF, 0xFF);
    // The legend is checked against the same three colours as the rows, so the two cannot drift
    // apart.
    EXPECT_EQ(janela->findChild<QLabel *>(QStringLiteral("lbLegendaGas"))->palette().color(QPalette::Window), gas);
    EXPECT_EQ(janela->findChild<QLabel *>(QStringLiteral("lbLegendaTaxa"))->palette().color(QPalette::Window), taxa);
    EXPECT_EQ(janela->findChild<QLabel *>(QStringLiteral("lbLegendaDiaria"))->palette().color(QPalette::Window),
              diaria);
    // the clinic's three expenses, by kind; each row in its kind's colour
    QAbstractItemModel *m = p.GrListaTaxas->model();
    // Three and not four: the branch's expense is filtered out.
    ASSERT_EQ(m->rowCount(), 3);
    const QColor esperadas[] = {gas, diaria, taxa}; // "01", "05", "07"
    // Two distant columns are probed to show that the colour covers the row and not a single cell.
    for (int r = 0; r < 3; ++r)
        for (int c : {0, 10})
            EXPECT_EQ(m->index(r, c).data(Qt::BackgroundRole).value<QColor>(), esperadas[r]) << r << " " << c;

    // "Resumo": every caption of the SP/SADT guide
    for (const char *t : {"Total de Procedimentos", "Total de Taxas e Aluguéis", "Total de Materiais", "Total de OPME",
                          "Total de Medicamentos", "Total de Diárias", "Total de Gases", "Total Geral"})
        EXPECT_NE(p.totalResumo(QString::fromUtf8(t)), nullptr) << t;
    // A caption that does not belong to the guide's kind gives a null pointer, not an empty label,
    // so callers have to check before using it.
    EXPECT_EQ(p.totalResumo(QString::fromUtf8("Total de Honorários")), nullptr);
}

TEST_F(LinhasGuiaPaginasTest, FeeGuidePagesShowTheFeeCaptionsAndTheGeneralTotalIsTheLines)
{
    // One line of quantity 2, which the recalculation below has to turn into two lines of one
    // unit.
    linhaPro(kGuiaH, 968001, QStringLiteral("40805018"), 2);
    TLinhasGuiaPaginas &p = monta(QStringLiteral("H"), QStringLiteral("H"), kGuiaH, true);
    EXPECT_EQ(abas(abasHost), (QStringList{QString::fromUtf8("Cabeçalho"), "Procedimentos", "Resumo"}));
    // On a fee guide the expense page and its grid are never created, so code shared by both kinds
    // must test these pointers for null.
    EXPECT_EQ(p.tsTaxas, nullptr);
    EXPECT_EQ(p.GrListaTaxas, nullptr);
    EXPECT_NE(p.totalResumo(QString::fromUtf8("Total de Honorários")), nullptr);
    EXPECT_EQ(p.totalResumo(QString::fromUtf8("Total de Gases")), nullptr);
    auto *titulo = janela->findChild<QLabel *>(QStringLiteral("lblProcedimentos"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->text(), QString::fromUtf8("Procedimentos ou ítens Assistênciais."));

    FormDriver(janela.get()).click("Button4"); // "Recalcular Todos"
    const auto l = linhasDaPagina(kGuiaH);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].value("SeqRef").toString(), "1");
    EXPECT_EQ(l[1].value("SeqRef").toString(), "2");
    const QSqlRecord g = guia(kGuiaH);
    // The expected total is summed from the stored lines, so this test proves that lines, guide
    // and labels agree and leaves the exact prices to the SP/SADT test. The check for a positive
    // sum keeps it from passing on zeros.
    const double soma = myProcs::TBRound(l[0].value("VrTotal").toDouble() + l[1].value("VrTotal").toDouble(), 2);
    EXPECT_GT(soma, 0);
    EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), soma);
    EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), soma); // the stored gases stay out
    EXPECT_EQ(p.totalResumo(QString::fromUtf8("Total de Honorários"))->text(), myProcs::FormataMoeda(soma));
    EXPECT_EQ(p.totalResumo(QStringLiteral("Total Geral"))->text(), myProcs::FormataMoeda(soma));
    // The total on the procedures page, "Resumo" and the guide's row must all show the same sum
    // after one click.
    EXPECT_EQ(p.lbTotalProced->text(), myProcs::FormataMoeda(soma));
    EXPECT_EQ(p.dsExecutados->recordCount(), 2);
    EXPECT_GE(atualizacoes, 1);
}

// "Incluir/Alterar": two units of an exam and a procedure by different routes on video; the
// lines come back priced in place, numbered in the lines' order, route and technique kept,
// the totals equal to the lines plus the expenses.
TEST_F(LinhasGuiaPaginasTest, IncluirAlterarAddsPricedNumberedLinesKeepingRouteAndTechnique)
{
    // A daily rate of 20 is already on the guide, so the general total must come out 20 above the
    // sum of the lines.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_guias.consulta_outrasdespesas (Cli_ID, GuID, Con_Codigo, Out_sequencialItem, "
        "Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo, Out_quantidadeExecutada, Out_unidadeMedida, "
        "Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal, Out_descricaoProcedimento) VALUES "
        "(1, 968001, -1, 1, '05', '2026-03-10', '18', '968D01', 1, '036', 1, 20, 20, 'Diária')"));
    monta(QStringLiteral("S"), QStringLiteral("C"), kGuiaC);
    // Set inside the handler and asserted after the click: if the dialog never opened, the checks
    // in the handler would be skipped without a failure.
    bool rodou = false;
    // The handler runs while the click on btnIncluiProced is still waiting for the dialog, so it
    // has to close the dialog itself; the stored lines are read after that.
    dialogs.onModal("TIncluiProcedimentosSADTv400", [&](QWidget *w) {
        auto &d = *static_cast<TIncluiProcedimentosSADTv400 *>(w);
        FormDriver drive(&d);
        EXPECT_EQ(d.lkpProfissional->currentData().toLongLong(), kMedico); // the proposed doctor
        EXPECT_EQ(d.lkpGrauPart->currentText(), QString::fromUtf8("12 Clínico"));
        EXPECT_EQ(d.DBGrid2->model()->rowCount(), 0); // the lower grid shows the pages' lines
        drive.replace("editBusca", "40805018");
        drive.click("btnBusca");
        drive.click("rbVia1");
        d.editQtde->setValue(2);
        drive.click("Button2");
        // The grid gains one row per unit, so quantity 2 gives two rows.
        EXPECT_EQ(d.DBGrid2->model()->rowCount(), 2);
        drive.replace("editBusca", "31009174");
        drive.click("btnBusca");
        drive.click("rbVia3");     // "Diferentes Vias (70%)"
        drive.click("rbTecnica2"); // "Vídeo"
        d.editQtde->setValue(1);
        drive.click("Button2");
        rodou = true;
        drive.click("btnFecha");
    });
    FormDriver(janela.get()).click("btnIncluiProced");
    ASSERT_TRUE(rodou);

    const auto l = linhasDaPagina(kGuiaC);
    ASSERT_EQ(l.size(), 3);
    // by the procedure's name: the hernia repair, then the two X-rays
    EXPECT_EQ(l[0].value("CodigoProcedimento").toString(), "31009174");
    // Route 3 and technique 2 are the two options chosen in the dialog; pricing the line again
    // must not put them back to defaults.
    EXPECT_EQ(l[0].value("Via").toString(), "3");
    EXPECT_EQ(l[0].value("Tecnica").toString(), "2");
    // The route reduces the doctor's value and not the UCO: 520 x 0.70 = 364, plus 18.5, gives
    // 382.5.
    EXPECT_DOUBLE_EQ(l[0].value("VrUnit").toDouble(), 364 + 18.5); // 520 x 70 % + the UCO
    for (int i : {1, 2}) {
        EXPECT_EQ(l[i].value("CodigoProcedimento").toString(), "40805018");
        EXPECT_EQ(l[i].value("Via").toString(), "1");
        EXPECT_TRUE(l[i].value("Tecnica").isNull()); // the dialog writes none for an exam
    }
    // The operator's "X" lowers the UCO of the repeated exam alone: 8.8 x 0.70 = 6.16, so the
    // first unit is 46.2 and the second 43.56, with film and doctor's value whole in both.
    EXPECT_DOUBLE_EQ(l[1].value("VrUnit").toDouble(), 25 + 8.8 + 12.4);  // first unit: whole UCO
    EXPECT_DOUBLE_EQ(l[2].value("VrUnit").toDouble(), 25 + 6.16 + 12.4); // second: 70 % ("X")
    // By the values above the lines add up to 382.5 + 46.2 + 43.56 = 472.26, and the general total
    // with the daily rate is 492.26.
    double soma = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l[i].value("SeqRef").toString(), QString::number(i + 1));
        EXPECT_EQ(l[i].value("Qtde").toInt(), 1);
        // The date comes from the host's dataAtendimento callback, as the dialog is given no
        // other.
        EXPECT_EQ(l[i].value("DataRealizacao").toDate(), QDate(2026, 3, 10));
        EXPECT_EQ(l[i].value("GrauPart").toString(), "12");
        EXPECT_DOUBLE_EQ(l[i].value("VrTotal").toDouble(), l[i].value("VrUnit").toDouble());
        soma += l[i].value("VrTotal").toDouble();
    }
    const QSqlRecord g = guia(kGuiaC);
    EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), myProcs::TBRound(soma, 2));
    EXPECT_DOUBLE_EQ(g.value("VrTotalDiarias").toDouble(), 20);
    EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), myProcs::TBRound(soma + 20, 2));
    // The fixture stores this guide with "V", so the "A" was written by the action.
    EXPECT_EQ(g.value("GuValida").toString(), "A");
    EXPECT_TRUE(g.value("GuiLog").toString().contains(LinhasSADT::kLogRecalculo));
    // the pages show what was written
    EXPECT_EQ(paginas->dsExecutados->recordCount(), 3);
    // Only the start of the text is compared: the table's code, followed by its description.
    EXPECT_EQ(paginas->dsExecutados->value("TabelaD").toString().left(5), "22 - ");
    EXPECT_EQ(paginas->totalResumo("Total Geral")->text(), myProcs::FormataMoeda(soma + 20));
    EXPECT_GE(atualizacoes, 1);
}

// A gas added from "Taxas" reaches the guide's totals and "Resumo".
TEST_F(LinhasGuiaPaginasTest, AGasFromTaxasReachesResumo)
{
    linhaPro(kGuiaC, 968001, QStringLiteral("40805018"), 1);
    // Gives the line a stored price of 10 without any repricing, so the sum checked later is
    // known.
    TestDatabase::execAsRoot("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET VrUnit = 10, VrTotal = 10 "
                             "WHERE GuiID = 968001");
    // Leaves the guide's totals at 0 although a line of 10 exists; the action has to sum the lines
    // again and not trust the stored figure.
    TestDatabase::execAsRoot(
        "UPDATE vestrel35_guias.guia_tuss_novopadrao SET VrTotalProced = 0, VrTotalGerarl = 0 WHERE GuID = 968001");
    TLinhasGuiaPaginas &p = monta(QStringLiteral("S"), QStringLiteral("C"), kGuiaC);
    frmIncluiTaxasSADTv400::Abertura aberta;
    dialogs.onModal("TIncluiTaxasSADTv400", [&aberta](QWidget *w) {
        // The opening data is copied before incluiTaxa drives the dialog, since the dialog is gone
        // once the action returns.
        aberta = static_cast<TIncluiTaxasSADTv400 *>(w)->abertura();
        GuiaEditorFixture::incluiTaxa("968G01", 2)(w);
    });
    p.IncluirAlterar1->trigger();
    EXPECT_EQ(aberta.pIDGuiaTax, kGuiaC);
    EXPECT_EQ(aberta.pOpIDTax, kOperadora);
    EXPECT_EQ(aberta.pDataExecucaoTaxa, QDate(2026, 3, 10));
    const QSqlRecord g = guia(kGuiaC);
    // The price of 12.5 per unit comes from expense 968G01 of the fixture.
    EXPECT_DOUBLE_EQ(g.value("VrTotalGases").toDouble(), 25); // 2 x 12,50
    // the lines' sum is taken from the lines (the stale 0 is gone), never zeroed
    EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), 10);
    // Lines and gases together: 10 + 25 = 35.
    EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), 35);
    EXPECT_EQ(p.dsTaxasGuia->recordCount(), 1);
    EXPECT_EQ(p.totalResumo("Total de Gases")->text(), myProcs::FormataMoeda(25));
    EXPECT_EQ(p.totalResumo("Total Geral")->text(), myProcs::FormataMoeda(35));
}

// "Recalcular Todos" turns a line of quantity 3 into three numbered lines; "Alterar
// profissional" and "Remover profissional" (Yes, then No) change the current line and sum again.
TEST_F(LinhasGuiaPaginasTest, RecalcularTodosThenProfessionalChangesKeepTheTotals)
{
    // The line carries kMedico while the host proposes kMedicoSemCPF, so the test can tell which
    // of the two a dialog starts from.
    linhaPro(kGuiaC, 968002, QStringLiteral("31009174"), 3);
    TLinhasGuiaPaginas &p = monta(QStringLiteral("S"), QStringLiteral("C"), kGuiaC, false, kMedicoSemCPF);
    FormDriver drive(janela.get());
    drive.click("Button4");
    auto l = linhasDaPagina(kGuiaC);
    ASSERT_EQ(l.size(), 3);
    // Kept for the rest of the test: changing or removing a professional must leave the totals at
    // this same sum.
    double soma = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l[i].value("SeqRef").toString(), QString::number(i + 1));
        EXPECT_EQ(l[i].value("Qtde").toInt(), 1);
        soma += l[i].value("VrTotal").toDouble();
    }
    EXPECT_GT(soma, 0);
    EXPECT_DOUBLE_EQ(guia(kGuiaC).value("VrTotalProced").toDouble(), myProcs::TBRound(soma, 2));
    ASSERT_EQ(p.dsExecutados->recordCount(), 3);

    // "Alterar profissional" on the second line: the dialog proposes the host's doctor; the
    // surgeon is chosen with a code at the operator
    p.dsExecutados->moveTo(1);
    // The key is remembered because the pages reload their rows after each action, and a row
    // position alone would not prove that the same line is current.
    const qint64 alvo = p.dsExecutados->value("GuiProcedID").toLongLong();
    dialogs.onModal("TSelecionaProfissional", [&](QWidget *w) {
        auto &d = *static_cast<TSelecionaProfissional *>(w);
        EXPECT_EQ(d.profissionalId(), kMedicoSemCPF);
        d.setProfissional(kMedico);
        // The first entry is degree "00", shown as "Cirurgião" when the line is read back.
        d.lkpGrauPart->setCurrentIndex(0);
        // Typed with separators to show that they are dropped: "77.1-2" is stored as 7712, in
        // place of the doctor's CPF.
        FormDriver(&d).replace("editCPFCodigoOP", "77.1-2");
        FormDriver(&d).click("btnSalvar");
    });
    drive.click("Button5");
    QSqlQuery q(TestDatabase::connection());
    q.exec(QStringLiteral("SELECT GrauPart, Med_ID, CodigoOpCPF, NomeProfissional, NumeroConselho, UFProfissional "
                          "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiProcedID=%1")
               .arg(alvo));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "00");
    EXPECT_EQ(q.value(1).toLongLong(), kMedico);
    EXPECT_EQ(q.value(2).toString(), "7712");
    EXPECT_EQ(q.value(3).toString(), QString::fromUtf8("Dra. Lívia Linhas"));
    // Council number and state come from the chosen doctor's registry row; the dialog was not
    // given them.
    EXPECT_EQ(q.value(4).toString(), "968001");
    EXPECT_EQ(q.value(5).toString(), "SP");
    QSqlRecord g = guia(kGuiaC);
    EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), myProcs::TBRound(soma, 2)); // summed, not zeroed
    EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), myProcs::TBRound(soma, 2));
    EXPECT_TRUE(g.value("GuiLog").toString().contains(LinhasSADT::kLogAlterouProfissional));
    EXPECT_EQ(p.dsExecutados->value("GuiProcedID").toLongLong(), alvo); // the current line stays
    EXPECT_EQ(p.dsExecutados->value("GrauPartDescreve").toString(), QString::fromUtf8("Cirurgião"));

    // "Fechar" in the dialog changes nothing
    const QString antes = estado(kGuiaC);
    dialogs.onModal("TSelecionaProfissional", [](QWidget *w) { FormDriver(w).click("btnFechar"); });
    drive.click("Button5");
    EXPECT_EQ(estado(kGuiaC), antes);

    // "Remover profissional": No keeps, Yes clears the current line's professional
    dialogs.answerMessageBox(Dialogs::No, LinhasSADT::kPerguntaRemoverProfissional);
    drive.click("Button6");
    EXPECT_EQ(estado(kGuiaC), antes);
    // The question offers Yes as its default button, so pressing Enter removes the professional.
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::Yes);
    dialogs.answerMessageBox(Dialogs::Yes, LinhasSADT::kPerguntaRemoverProfissional);
    drive.click("Button6");
    q.exec(QStringLiteral("SELECT GrauPart, Med_ID, CodigoOpCPF, NomeProfissional, CodigoCBO "
                          "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiProcedID=%1")
               .arg(alvo));
    ASSERT_TRUE(q.next());
    // The columns must be NULL, not empty text or 0; the price is untouched, as the sums below
    // confirm.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(q.value(i).isNull()) << i;
    g = guia(kGuiaC);
    EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), myProcs::TBRound(soma, 2));
    EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), myProcs::TBRound(soma, 2));
    EXPECT_TRUE(g.value("GuiLog").toString().contains(LinhasSADT::kLogRemoveuProfissional));
}

// A guide another desk put in a lot after the pages showed it: every action is refused and
// nothing is written; another clinic's guide shows nothing and takes nothing.
TEST_F(LinhasGuiaPaginasTest, AGuideLinkedToALotMeanwhileRefusesEveryActionAndAnotherClinicStaysOut)
{
    linhaPro(kGuiaC, 968001, QStringLiteral("40805018"), 2);
    linhaPro(kGuiaC, 968002, QStringLiteral("31009174"), 1);
    TLinhasGuiaPaginas &p = monta(QStringLiteral("S"), QStringLiteral("C"), kGuiaC);
    // Confirms that the pages loaded while the guide was still open; the refusals below therefore
    // come from a fresh look at the guide and not from what the pages remembered.
    ASSERT_EQ(p.dsExecutados->recordCount(), 2);
    // the lot link by a second connection
    TestDatabase::execAsRoot(
        "UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote = 7, GuiFaturada = 'S', GuValida = 'F' "
        "WHERE GuID = 968001");
    // Read after the lot link, so the link itself does not count as a change.
    const QString antes = estado(kGuiaC);
    FormDriver drive(janela.get());
    const QString lote = QStringLiteral("Esta guia esta em um lote, este campo não pode ser alterado.");
    // Six refusals are scripted for six actions: the four buttons of the loop, Button6 and the
    // expense menu. Button6 also asks its own question first, which is answered separately.
    dialogs.answerMessageBox(Dialogs::Ok, lote).times(5);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A guia está em um lote, retire antes de alterar."));
    for (const char *b : {"btnIncluiProced", "Button4", "Button5", "btnCarregaModelo"})
        drive.click(QLatin1String(b));
    dialogs.answerMessageBox(Dialogs::Yes, LinhasSADT::kPerguntaRemoverProfissional);
    drive.click("Button6"); // asked, then refused inside the write
    p.IncluirAlterar1->trigger();
    EXPECT_EQ(estado(kGuiaC), antes);
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Modal), 0); // no dialog opened

    // the billing side names the billed guide first
    TLinhasGuiaPaginas &fat = monta(QStringLiteral("S"), QStringLiteral("P"), kGuiaLote, true);
    // The new window has replaced the one used above, so p and drive must not be touched from here
    // on.
    dialogs.answerMessageBox(Dialogs::Ok, lote);
    fat.IncluirAlterar1->trigger();

    // the branch's guide through the head office's pages: no row, no action
    TLinhasGuiaPaginas &f = monta(QStringLiteral("S"), QStringLiteral("C"), kGuiaFilial);
    // Written after the window was built, hence the explicit atualiza(). The line exists on the
    // branch's guide, so the count of zero proves the clinic filter and not an empty guide.
    linhaPro(kGuiaFilial, 968201, QStringLiteral("40805018"), 1);
    f.atualiza();
    EXPECT_EQ(f.dsExecutados->recordCount(), 0);
    EXPECT_EQ(f.dsTaxasGuia->recordCount(), 0);
    // The total is left blank, not shown as zero, and the button is disabled, so a guide of
    // another clinic cannot be taken for an empty one.
    EXPECT_TRUE(f.totalResumo("Total Geral")->text().isEmpty());
    EXPECT_FALSE(f.Button4->isEnabled());

    // a guide removed meanwhile: the error, no dialog
    monta(QStringLiteral("S"), QStringLiteral("P"), kGuiaP, true);
    // Deleted after the pages loaded it, so each action has to notice the absence by itself.
    TestDatabase::execAsRoot("DELETE FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID = 968002");
    // Empties the record of shown dialogs, so first() and last() below are the two errors of this
    // part and the count of modals starts again.
    dialogs.clearShown();
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Erro ao localizar guia para edição")).times(2);
    FormDriver(janela.get()).click("btnIncluiProced");
    FormDriver(janela.get()).click("Button4");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Error);
    EXPECT_EQ(dialogs.shown().first().icon, Dialogs::Icon::Error);
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Modal), 0);
}

// "Salvar como modelo" stores the lines under the typed name for the host's operator and
// leaves the guide alone; "Alterar um modelo" opens the registry.
TEST_F(LinhasGuiaPaginasTest, SalvarComoModeloStoresTheLinesAndAlterarUmModeloOpensTheRegistry)
{
    // The models live in tables that carrega() does not touch, so they need their own reset.
    TestDatabase::reset({"guia_modelo_spsadt", "guia_modelo_spsadt_proced"});
    linhaPro(kGuiaC, 968001, QStringLiteral("40805018"), 2);
    linhaPro(kGuiaC, 968002, QStringLiteral("31009174"), 1);
    monta(QStringLiteral("S"), QStringLiteral("C"), kGuiaC);
    const QString antes = estado(kGuiaC);
    // The name is typed with outer spaces and in lower case; it is stored trimmed and in capitals.
    dialogs.answerInput(QStringLiteral("  rotina da linha "), ModelosSADT::kPromptNome);
    FormDriver drive(janela.get());
    drive.click("btnSalvaModelo");
    QSqlQuery q(TestDatabase::connection());
    // One row per model line, with the model's title, operator and clinic repeated. The join also
    // proves that the lines hang from the new model's key, and the order by pro_id makes the
    // comparison stable.
    q.exec("SELECT M.guiamod_titulo, M.op_id, M.cli_id, P.pro_id, P.pro_codigo, P.pro_qtde "
           "FROM vestrel35_clientes.guia_modelo_spsadt M JOIN vestrel35_clientes.guia_modelo_spsadt_proced P "
           "ON P.id_guia = M.id_guia WHERE M.op_id = 968001 ORDER BY P.pro_id");
    QStringList linhas;
    while (q.next())
        linhas << QStringLiteral("%1|%2|%3|%4|%5|%6")
                      .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                           q.value(4).toString(), q.value(5).toString());
    // A line of two units stays one model line with quantity 2; a model is not split into single
    // units as a recalculated guide is.
    EXPECT_EQ(linhas, (QStringList{"ROTINA DA LINHA|968001|1|968001|40805018|2",
                                   "ROTINA DA LINHA|968001|1|968002|31009174|1"}));
    EXPECT_EQ(estado(kGuiaC), antes);

    bool abriu = false;
    // Rejecting the registry ends its modal run, so the click can return; the flag proves it was
    // opened.
    dialogs.onModal("TCadastroExamesguiasSPSADT", [&](QWidget *w) {
        abriu = true;
        static_cast<QDialog *>(w)->reject();
    });
    drive.click("Button1");
    EXPECT_TRUE(abriu);
    EXPECT_EQ(estado(kGuiaC), antes);
}

// "Carregar de um modelo": the picker and the professional dialog answered by script; Yes
// replaces the lines, No appends (numbered over all), Cancel changes nothing; "Não incluir
// profissional" leaves the new lines without one; closing the picker still reprices.
TEST_F(LinhasGuiaPaginasTest, CarregarDeUmModeloReplacesAppendsOrChangesNothing)
{
    // One row per answer to the question whether the model replaces the guide's lines.
    struct Caso
    {
        Dialogs::Button resposta;
        bool semProfissional;
        int linhas; // -1: the guide unchanged
    };
    // The model holds 2 + 1 units, so Yes leaves 3 lines. No keeps the guide's own 2 and adds
    // those 3, giving 5. Cancel leaves the guide as it was.
    const Caso casos[] = {{Dialogs::Yes, false, 3}, {Dialogs::No, true, 5}, {Dialogs::Cancel, false, -1}};
    for (const Caso &c : casos) {
        // Adds the answer to the failure messages, as the three cases run through the same
        // assertions.
        SCOPED_TRACE(int(c.resposta));
        // Each case starts again from fresh guides, since the one before has changed the lines;
        // the fee guide added by SetUp is gone after this.
        carrega();
        TestDatabase::reset({"guia_modelo_spsadt", "guia_modelo_spsadt_proced"});
        // The second model is for the same operator but belongs to the branch, so it must not be
        // offered; its quantity of 9 would stand out if it were loaded.
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.guia_modelo_spsadt (id_guia, cli_id, op_id, guiamod_titulo) VALUES "
            "(968901, 1, 968001, 'RX E HERNIA'), (968902, 2, 968001, 'DA FILIAL')");
        TestDatabase::execAsRoot(
            "INSERT INTO vestrel35_clientes.guia_modelo_spsadt_proced (id_guia, pro_id, pro_codigo, pro_qtde) VALUES "
            "(968901, 968001, '40805018', 2), (968901, 968002, '31009174', 1), (968902, 968001, '40805018', 9)");
        // These two lines are what tells replacing from appending.
        linhaPro(kGuiaC, 968001, QStringLiteral("40805018"), 1);
        linhaPro(kGuiaC, 968002, QStringLiteral("31009174"), 1);
        TLinhasGuiaPaginas &p = monta(QStringLiteral("S"), QStringLiteral("C"), kGuiaC);
        const QString antes = estado(kGuiaC);

        dialogs.onModal("TModeloSelecionarNP", [&](QWidget *w) {
            auto &m = *static_cast<TModeloSelecionarNP *>(w);
            // Out of the two stored models one is listed, which shows that the picker filters by
            // clinic as well as by operator.
            EXPECT_EQ(m.lkpModelo->count(), 1); // the clinic's models of the operator only
            m.lkpModelo->setCurrentIndex(m.lkpModelo->findText("RX E HERNIA"));
            if (c.semProfissional)
                FormDriver::click(m.ckbMedicoNao);
            FormDriver(w).click("btnSelecionar");
        });
        // With "Não incluir profissional" ticked the professional dialog must not appear, so no
        // answer is scripted for it in that case.
        if (!c.semProfissional)
            dialogs.onModal("TSelecionaProfissional", [](QWidget *w) {
                EXPECT_EQ(static_cast<TSelecionaProfissional *>(w)->profissionalId(), kMedico);
                FormDriver(w).click("btnSalvar");
            });
        dialogs.answerMessageBox(c.resposta, ModelosSADT::kPerguntaSubstituir);
        FormDriver(janela.get()).click("btnCarregaModelo");

        // On Cancel even the log stays as it was, because estado() includes it; there are no new
        // totals to check.
        if (c.linhas < 0) {
            EXPECT_EQ(estado(kGuiaC), antes);
            continue;
        }
        const auto l = linhasDaPagina(kGuiaC);
        ASSERT_EQ(l.size(), c.linhas);
        double soma = 0;
        int semProf = 0;
        for (int i = 0; i < l.size(); ++i) {
            // Numbering runs from 1 over old and new lines together, so appended lines continue at
            // 3.
            EXPECT_EQ(l[i].value("SeqRef").toString(), QString::number(i + 1));
            EXPECT_GT(l[i].value("VrTotal").toDouble(), 0); // priced from the table
            soma += l[i].value("VrTotal").toDouble();
            semProf += l[i].value("Med_ID").isNull() ? 1 : 0;
        }
        // In the appending case the 3 new lines have no doctor while the 2 old ones keep theirs;
        // when replacing, the chosen doctor is on all 3.
        EXPECT_EQ(semProf, c.semProfissional ? 3 : 0);
        const QSqlRecord g = guia(kGuiaC);
        EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), myProcs::TBRound(soma, 2));
        EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), myProcs::TBRound(soma, 2));
        EXPECT_TRUE(g.value("GuiLog").toString().contains(ModelosSADT::kLogCarregou));
        EXPECT_EQ(p.dsExecutados->recordCount(), c.linhas);
    }

    // the picker closed without a model: the lines are priced again all the same
    carrega();
    linhaPro(kGuiaC, 968001, QStringLiteral("40805018"), 2);
    monta(QStringLiteral("S"), QStringLiteral("C"), kGuiaC);
    dialogs.onModal("TModeloSelecionarNP", [](QWidget *w) { FormDriver(w).click("btnFechar"); });
    FormDriver(janela.get()).click("btnCarregaModelo");
    const auto l = linhasDaPagina(kGuiaC);
    // The single line of quantity 2 became two priced lines, so the recalculation ran although no
    // model was chosen.
    ASSERT_EQ(l.size(), 2);
    EXPECT_GT(l[0].value("VrTotal").toDouble(), 0);
    EXPECT_TRUE(guia(kGuiaC).value("GuiLog").toString().contains(LinhasSADT::kLogRecalculo));
}

// The billing-side SP/SADT editor on the demo guide made without an appointment: its lines
// pages follow "Cabeçalho" with the guide's lines, expenses and totals; "Recalcular Todos"
// repaints the editor's log.
TEST(LinhasGuiaPaginasEditorTest, TheBillingSPSADTEditorShowsItsLinesPagesAfterCabecalho)
{
    // Works on the demo data and not on the lines fixture, so it resets the tables itself,
    // including the operators that the other tests may have changed.
    TestDatabase::reset({"vestrel35_guias.guia_tuss_novopadrao", "vestrel35_guias.guia_tuss_novopadraoprocedimentos",
                         "vestrel35_guias.consulta_outrasdespesas", "vestrel35_clientes.cad_operadoras"});
    TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    // Declared before the editor so that it is destroyed after it and still answers a dialog shown
    // while the editor closes.
    ScriptedDialogs dialogs;
    // The guide is opened by its own key, with -1 in place of an appointment.
    TTISSGuiaSPSADTExamesFaturamentoV400 f(
        Aberturas::GuiaSADTFaturamentoV400{.CstNumeroAGUIASPExamesA = -1, .IDDaGuiaSPE = 62001});
    f.show();
    ASSERT_NE(f.pgGuia, nullptr);
    ASSERT_NE(f.paginasLinhas, nullptr);
    EXPECT_EQ(abas(f.pgGuia), (QStringList{QString::fromUtf8("Cabeçalho"), "Procedimentos", "Taxas",
                                           "Materiais e Medicamentos", "Resumo"}));
    TLinhasGuiaPaginas &p = *f.paginasLinhas;
    // Counted before the recalculation, when the line of quantity 3 is still a single row.
    EXPECT_EQ(p.dsExecutados->recordCount(), 2);
    EXPECT_EQ(p.dsTaxasGuia->recordCount(), 3);
    EXPECT_EQ(p.totalResumo("Total Geral")->text(), myProcs::FormataMoeda(72.90));

    FormDriver(&f).click("Button4");
    // Three units of one line and the other line make 4 rows.
    EXPECT_EQ(p.dsExecutados->recordCount(), 4); // the quantity-3 line as three lines
    const QSqlRecord g = guia(62001);
    // The 35 are the guide's expenses, which recalculating the lines must leave alone; the lines'
    // part is read back from the guide because their new prices are not fixed here.
    EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(),
                     myProcs::TBRound(g.value("VrTotalProced").toDouble() + 35, 2));
    EXPECT_TRUE(f.DBMemoLog->toPlainText().contains(LinhasSADT::kLogRecalculo)); // the editor repainted
    // Compared with the stored total and not with 72.90, since the recalculation may have changed
    // the prices.
    EXPECT_EQ(p.totalResumo("Total Geral")->text(), myProcs::FormataMoeda(g.value("VrTotalGerarl").toDouble()));
}

} // namespace linhas_guia_paginas_test
