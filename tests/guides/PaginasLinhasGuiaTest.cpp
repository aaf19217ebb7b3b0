// The lines pages of the guide editors (kinds "S" and "H") on the lines fixture: a test host
// with "Cabeçalho" and the pages after it, the buttons driven offscreen, the dialogs answered
// by script, the rows checked in the database.
#include "ColorCodes.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "LinhasGuiaFixture.h"
#include "LinhasSADT.h"
#include "ModelosSADT.h"
#include "PaginasLinhasGuia.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmIncluiProcedimentosSADTv400.h"
#include "frmIncluiTaxasSADTv400.h"
#include "frmModeloSelecionarNP.h"
#include "frmSelecionaProfissional.h"
#include "myProcsNumeros.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

using namespace LinhasGuiaFixture;

namespace {

// The id is repeated as a literal in the INSERT of SetUp, so the constant and that statement must
// change together.
constexpr qint64 kGuiaH = 968901; // a fee guide of the head office

// SeqRef is cast to a number for the sort because as text "10" would come before "2"; lines with
// the same number follow in order of GuiProcedID. Lines whose Qtde is zero or NULL are left out,
// so the size of the list counts only lines with a quantity.
QList<QSqlRecord> linhasDa(qint64 guId)
{
    QSqlQuery q(TestDatabase::connection());
    q.exec(QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=%1 "
                          "AND Qtde>0 ORDER BY CAST(SeqRef AS UNSIGNED), GuiProcedID")
               .arg(guId));
    QList<QSqlRecord> r;
    while (q.next())
        r << q.record();
    return r;
}

// An id with no guide gives an empty record, whose values read as invalid variants: text
// comparisons then see "" and sums see 0, with no error raised here.
QSqlRecord guia(qint64 guId)
{
    QSqlQuery q(TestDatabase::connection());
    q.exec(QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1").arg(guId));
    return q.next() ? q.record() : QSqlRecord();
}

// Everything a guide holds that an action may change, as one text.
[[maybe_unused]] QString estado(qint64 guId)
{
    // The separator after each line and guide field keeps neighbouring values apart: "1" then "23"
    // gives "1|23|", while "12" then "3" gives "12|3|".
    QString s;
    for (const QSqlRecord &l : linhasDa(guId))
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
void linhaPro(qint64 guId, qint64 proId, const QString &codigo, int qtde, const QString &extra = {})
{
    // The quantity goes into both QtdeSol and Qtde, since %4 stands twice. The unit value and
    // total start at 0, so a price can only come from a later recalculation. The text in extra
    // follows the closing bracket of the VALUES row directly, so it must continue the statement,
    // for instance with a comma and a second row. The code is placed between quotes as it is and
    // must not contain a quote itself.
    TestDatabase::execAsRoot(
        QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiID, TipoItem, Pro_ID, "
                       "CodigoProcedimento, Descricao, Tabela, QtdeSol, Qtde, VrUnit, VrTotal, FatRedAcresc, Via, "
                       "Tecnica, CodigoOpCPF, Med_ID, GrauPart, NomeProfissional) "
                       "VALUES (%1, 'P', %2, '%3', 'Linha do teste', '22', %4, %4, 0, 0, 1, '1', '1', "
                       "'12345678909', 968001, '12', 'Dra. Lívia Linhas')%5")
            .arg(guId)
            .arg(proId)
            .arg(codigo)
            .arg(qtde)
            .arg(extra));
}

QStringList abas(const QTabWidget *t)
{
    QStringList r;
    for (int i = 0; i < t->count(); ++i)
        r << t->tabText(i);
    return r;
}

// Captions come in model order, not in the order on screen, and hidden columns are skipped, so an
// expected list fails both when a column is missing and when one that should be hidden shows up.
QStringList titulos(const QTableView *v)
{
    QStringList r;
    for (int i = 0; i < v->model()->columnCount(); ++i)
        if (!v->isColumnHidden(i))
            r << v->model()->headerData(i, Qt::Horizontal).toString();
    return r;
}

} // namespace

// SetUp loads the shared lines and adds a fee guide, then a test writes the rows it needs and
// calls monta, which builds the pages on a fresh host. Rows written after monta are not on the
// pages until something refreshes them, so the tests here insert first and mount second.
class PaginasLinhasGuiaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carrega();
        // The guide is stored with VrTotalGases 99 although it is a fee guide. That amount is a
        // marker: a general total that took the stored gases in would come out 99 too high, which
        // the fee guide test would notice.
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_guias.guia_tuss_novopadrao (GuID, Cli_ID, GuData, DataAtendimento, GuRegOrigem, "
            "GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada, VersaoTISS, CodigoLote, PacCodigo, "
            "OpNumero, Med_ID, NumGuiaPrestador, NomePaciente, AtendimentoRN, CodigoOperadora, "
            "NomeContratadoExecutante, VrTotalGases) VALUES (968901, 1, '2026-03-13 09:00', '2026-03-13', -1, 'O', "
            "'H', 'Gerou a guia.\\r\\n', 'A', 'A', 'N', 9, NULL, 35001, 968001, 968001, '0000968901', 'Paciente Um', "
            "'N', '100234', 'Clínica', 99)"));
        TestSession::loginAs(TestSession::User::Administrador);
    }
    // The window goes here, while the fixture's other members still exist. Left to the destructor,
    // it would outlive dialogs, which is declared after it and so destroyed before it.
    void TearDown() override { janela.reset(); }

    // A host of the pages: "Cabeçalho" first, the pages after it.
    TPaginasLinhasGuia &monta(const QString &tipo, const QString &origem, qint64 guId, bool faturamento = false,
                              qint64 medico = kMedico, QDate data = QDate(2026, 3, 10))
    {
        // A second call replaces the earlier window and leaves any reference returned before it
        // dangling.
        janela = std::make_unique<QWidget>();
        abasHost = new QTabWidget(janela.get());
        // "Cabeçalho" goes in before the pages are built, because the tests expect it as the first
        // tab with the others following it.
        abasHost->addTab(new QWidget, QStringLiteral("Cabeçalho"));
        TPaginasLinhasGuia::Anfitriao a;
        a.tipo = tipo;
        a.origem = origem;
        a.faturamento = faturamento;
        // The pages receive functions rather than values, and each lambda holds a copy of the
        // argument, so they stay valid after monta returns. The id is narrowed to int, which the
        // ids used here fit.
        a.guia = [guId] { return int(guId); };
        a.operadora = [] { return kOperadora; };
        a.dataAtendimento = [data] { return data; };
        a.medicoProposto = [medico] { return medico; };
        a.consulta = [] { return qint64(-1); };
        // This callback is the way the pages tell their host that something changed; it is not the
        // pages' own atualiza called below. It captures the fixture, so the pages must not outlive
        // it.
        a.atualiza = [this] { ++atualizacoes; };
        paginas = new TPaginasLinhasGuia(a, abasHost, janela.get());
        paginas->atualiza();
        janela->show();
        return *paginas;
    }

    std::unique_ptr<QWidget> janela;
    // Both raw pointers are set by monta and are null before it. The tab widget is a child of
    // janela and is deleted with it, so neither pointer may be used once the window is reset.
    QTabWidget *abasHost = nullptr;
    TPaginasLinhasGuia *paginas = nullptr;
    int atualizacoes = 0;
    ScriptedDialogs dialogs;
};

TEST_F(PaginasLinhasGuiaTest, SPSADTPagesCaptionsColumnsBannerAndExpenseColours)
{
    // The sequence numbers 1, 2, 3 carry the kinds 07, 01, 05, so an order by sequence differs
    // from the expected order by kind. The fourth row hangs on the same guide but belongs to
    // clinic 2; it must not be listed, which is why three rows are expected from four inserted.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_guias.consulta_outrasdespesas (Cli_ID, GuID, Con_Codigo, Out_sequencialItem, "
        "Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo, Out_quantidadeExecutada, Out_unidadeMedida, "
        "Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal, Out_descricaoProcedimento) VALUES "
        "(1, 968001, -1, 1, '07', '2026-03-10', '18', '968T01', 1, '036', 1, 5, 5, 'Taxa'), "
        "(1, 968001, -1, 2, '01', '2026-03-10', '18', '968G01', 1, '019', 1, 10, 10, 'Gás'), "
        "(1, 968001, -1, 3, '05', '2026-03-10', '18', '968D01', 1, '036', 1, 20, 20, 'Diária'), "
        "(2, 968001, -1, 4, '01', '2026-03-10', '18', '968G01', 1, '019', 1, 70, 70, 'Da filial')"));
    TPaginasLinhasGuia &p = monta(QStringLiteral("S"), QStringLiteral("C"), kGuiaC);
    EXPECT_EQ(abas(abasHost), (QStringList{QString::fromUtf8("Cabeçalho"), "Procedimentos", "Taxas",
                                           "Materiais e Medicamentos", "Resumo"}));
    EXPECT_EQ(titulos(p.GrProcedimentos),
              (QStringList{"Seq.", QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), "VrUnit",
                           "Qtde. Exec.", "Via", "Tecnica", "%", "UCO", "Filme", "Valor Total", "Tabela"}));
    EXPECT_EQ(titulos(p.GrProfissionais),
              (QStringList{"Seq.", QString::fromUtf8("Código OP ou CPF"), "Profissional",
                           QString::fromUtf8("Grau de Participação"), "Conselho", QString::fromUtf8("Número Conselho"),
                           "UF"}));
    EXPECT_EQ(titulos(p.GrListaTaxas),
              (QStringList{QString::fromUtf8("Código"), "Seq.", "Tipo", "Data", "Tabela", "Qtde.", "Unidade",
                           "Red/Acres.", "Vr. Unit", "Vr. Total", QString::fromUtf8("Descrição")}));
    for (const char *nome : {"btnCarregaModelo", "btnSalvaModelo", "Button1", "btnIncluiProced", "Button4",
                             "Button5", "Button6"})
        EXPECT_NE(janela->findChild<QPushButton *>(QLatin1String(nome)), nullptr) << nome;
    auto *faixa = janela->findChild<QLabel *>(QStringLiteral("lblFaixaTaxas"));
    ASSERT_NE(faixa, nullptr);
    EXPECT_EQ(faixa->text(), QString::fromUtf8("PARA INCLUIR OU ALTERAR CLIQUE COM O BOTÃO DIREITO DO MOUSE"));
    EXPECT_EQ(p.IncluirAlterar1->text(), "Incluir/Alterar");
    // With this policy Qt builds the context menu from the actions of the widget itself, which
    // makes the right click named in the banner work without a handler for the menu.
    EXPECT_EQ(p.GrListaTaxas->contextMenuPolicy(), Qt::ActionsContextMenu);

    // the Windows colour values read blue-green-red: $8080FF is a light red, $FFFF80 a light cyan
    const QColor gas(0xFF, 0x80, 0x80), taxa(0x80, 0xFF, 0x80), diaria(0x80, 0xFF, 0xFF);
    EXPECT_EQ(janela->findChild<QLabel *>(QStringLiteral("lbLegendaGas"))->palette().color(QPalette::Window), gas);
    EXPECT_EQ(janela->findChild<QLabel *>(QStringLiteral("lbLegendaTaxa"))->palette().color(QPalette::Window), taxa);
    EXPECT_EQ(janela->findChild<QLabel *>(QStringLiteral("lbLegendaDiaria"))->palette().color(QPalette::Window),
              diaria);
    // the clinic's three expenses, by kind; each row in its kind's colour
    QAbstractItemModel *m = p.GrListaTaxas->model();
    // The check has to stop the test here, since the loop below reads rows 0 to 2.
    ASSERT_EQ(m->rowCount(), 3);
    const QColor esperadas[] = {gas, diaria, taxa}; // "01", "05", "07"
    // Two columns far apart are read in each row, so colouring just the first cell would not pass.
    for (int r = 0; r < 3; ++r)
        for (int c : {0, 10})
            EXPECT_EQ(m->index(r, c).data(Qt::BackgroundRole).value<QColor>(), esperadas[r]) << r << " " << c;

    // "Resumo": every caption of the SP/SADT guide
    for (const char *t : {"Total de Procedimentos", "Total de Taxas e Aluguéis", "Total de Materiais",
                          "Total de OPME", "Total de Medicamentos", "Total de Diárias", "Total de Gases",
                          "Total Geral"})
        EXPECT_NE(p.totalResumo(QString::fromUtf8(t)), nullptr) << t;
    // A caption belonging to the other kind of guide gives a null pointer, so callers must ask for
    // captions that fit the guide's kind or check the result.
    EXPECT_EQ(p.totalResumo(QString::fromUtf8("Total de Honorários")), nullptr);
}

TEST_F(PaginasLinhasGuiaTest, FeeGuidePagesShowTheFeeCaptionsAndTheGeneralTotalIsTheLines)
{
    // One row with quantity 2 and no price is inserted, while two rows numbered 1 and 2 are
    // expected once the button has recalculated the guide.
    linhaPro(kGuiaH, 968001, QStringLiteral("40805018"), 2);
    TPaginasLinhasGuia &p = monta(QStringLiteral("H"), QStringLiteral("H"), kGuiaH, true);
    EXPECT_EQ(abas(abasHost), (QStringList{QString::fromUtf8("Cabeçalho"), "Procedimentos", "Resumo"}));
    // The expense page and its grid do not exist on a fee guide, so code shared by both kinds has
    // to check these members for null.
    EXPECT_EQ(p.tsTaxas, nullptr);
    EXPECT_EQ(p.GrListaTaxas, nullptr);
    EXPECT_NE(p.totalResumo(QString::fromUtf8("Total de Honorários")), nullptr);
    EXPECT_EQ(p.totalResumo(QString::fromUtf8("Total de Gases")), nullptr);
    auto *titulo = janela->findChild<QLabel *>(QStringLiteral("lblProcedimentos"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->text(), QString::fromUtf8("Procedimentos ou ítens Assistênciais."));

    FormDriver(janela.get()).click("Button4"); // "Recalcular Todos"
    const auto l = linhasDa(kGuiaH);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].value("SeqRef").toString(), "1");
    EXPECT_EQ(l[1].value("SeqRef").toString(), "2");
    const QSqlRecord g = guia(kGuiaH);
    // The sum is rounded to cents, as adding two doubles may leave a tiny remainder that the
    // stored total does not have.
    const double soma = myProcs::TBRound(l[0].value("VrTotal").toDouble() + l[1].value("VrTotal").toDouble(), 2);
    // The inserted line has a total of 0, so without this check a recalculation that did nothing
    // would pass the comparisons below with 0 equal to 0.
    EXPECT_GT(soma, 0);
    EXPECT_DOUBLE_EQ(g.value("VrTotalProced").toDouble(), soma);
    EXPECT_DOUBLE_EQ(g.value("VrTotalGerarl").toDouble(), soma); // the stored gases stay out
    EXPECT_EQ(p.totalResumo(QString::fromUtf8("Total de Honorários"))->text(), myProcs::FormataMoeda(soma));
    EXPECT_EQ(p.totalResumo(QStringLiteral("Total Geral"))->text(), myProcs::FormataMoeda(soma));
    EXPECT_EQ(p.lbTotalProced->text(), myProcs::FormataMoeda(soma));
    EXPECT_EQ(p.dsExecutados->recordCount(), 2);
    // The host must be told at least once; how often the recalculation reports is left open.
    EXPECT_GE(atualizacoes, 1);
}
