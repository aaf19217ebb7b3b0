/*
 * Lets the user record what was denied and received on an individual fee guide. The base class
 * supplies the shared controls and holds the guide row (m_guia) and its lines (m_procedimentos);
 * the code here lays out the window and handles what is particular to this guide. Lines are read
 * into two grids that show the same rows, their sums go into the guide row in memory, and
 * valoresGuia takes the three totals back out of it. Printing goes through a callback that must be
 * registered with defineImpressao before the print button has any effect.
 */
#include "frmGuiaHonorarioIndividualRecebimentoGlosa.h"

#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "RecebimentoAntigoGravacao.h"
#include "RecebimentoAntigoTela.h"
#include "Recebimentos.h"
#include "RecursoGuiaAntigaTela.h"
#include "myProcs.h"
#include "ScrollHelpers.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace RecebimentoAntigo;
using namespace RecebimentoAntigoTela;

namespace frmGuiaHonorarioIndividualRecebimentoGlosa {

namespace {
// The callback lives in a function-local static, built on the first call, so it can be registered
// even while other static objects are still being initialised. Returning a reference lets
// defineImpressao replace the same object that the print handler reads.
Impressao &impressao()
{
    static Impressao i;
    return i;
}
} // namespace

// A later call replaces the earlier callback. An empty function switches printing off, because
// btnConImprimeClick tests the callback before using it.
void defineImpressao(Impressao i)
{
    impressao() = std::move(i);
}

} // namespace frmGuiaHonorarioIndividualRecebimentoGlosa

namespace {

// The header: column, caption.
const std::pair<const char *, const char *> kCabecalho[] = {
    {"Hon_Lote", "Lote"},
    {"Op_Nome", "Operadora:"},
    {"Hon_Codigo", "Código:"},
    {"Op_ID", "Operadora (código):"},
    {"Pac_Codigo", "Paciente:"},
    {"Pac_Nome", "7 - Nome:"},
    {"Op_RegANS", "1 - Registro ANS"},
    {"Hon_NumGuia", "2 - Nº Guia Prestador"},
    {"Hon_NumGuiaSol", "3 - Nº Guia de Solicitação:"},
    {"Hon_Senha", "4 - Senha"},
    {"Hon_NumGuiaATribuido", "5 - Nº Guia Atrib. Operadora:"},
    {"Pac_Matricula", "6 - Nº Cat:"},
    {"Hon_RecemNato", "8 - Atendimento do Recem Nato"},
    {"Hon_Atendimento", "Atendimento"},
    {"Hon_TotalGuia", "38-Valor total dos honorários"},
    {"Con_CodigoReferenciaRecurso", "Código do Recurso"},
};

// SomaProced writes the first three of these keys into the guide row and valoresGuia reads them
// back, so both must use the same constants. kTotal also goes to the base class as the guide's
// total column, and textoCampo uses it to choose money formatting.
const QString kTotal = QStringLiteral("Hon_TotalGuia");
const QString kGlosa = QStringLiteral("Rec_ValorGlosa");
const QString kRecebido = QStringLiteral("Rec_ValorFinal");
const QString kRecurso = QStringLiteral("Con_CodigoReferenciaRecurso");

} // namespace

// Builds the window from top to bottom. The pop-up menu has to be created before the grids, which
// receive it as an argument, and the grids before the connections to their selection models.
TGuiaHonorarioIndividualRecebimentoGlosa::TGuiaHonorarioIndividualRecebimentoGlosa(
    const Aberturas::RecebimentoGuia3x &abertura, QWidget *parent)
    : RecebimentoAntigoGuiaTela(abertura,
                                {TipoGuia::Honorario, Lista::ProcedimentosHonorario, kTotal,
                                 QStringLiteral("Hon_ObservacaoGuia"), QStringLiteral("Con_Repasse")},
                                parent)
{
    setObjectName(QStringLiteral("TGuiaHonorarioIndividualRecebimentoGlosa"));
    setWindowTitle(QStringLiteral("Guia de Honorario Individual Recebimento/Glosa"));
    auto *raiz = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    Button1 = Forms::barButton(this, barra, "Button1", QStringLiteral("Salvar"), Forms::BarButtonNoAutoDefault);
    // The opener decides whether the button shows. Hiding it does not disable saving: Button5Click
    // still goes through Button1Click.
    Button1->setVisible(abertura.mostraSalvar);
    Button2 = Forms::barButton(this, barra, "Button2", QStringLiteral("Cancelar"), Forms::BarButtonNoAutoDefault);
    btnConImprime =
        Forms::barButton(this, barra, "btnConImprime", QStringLiteral("Imprimir"), Forms::BarButtonNoAutoDefault);
    btnConImprime->setToolTip(QStringLiteral("Será exibida uma prévia da guia a ser impressa."));
    Button3 = Forms::barButton(this, barra, "Button3", QStringLiteral("Fechar"), Forms::BarButtonNoAutoDefault);
    barra->addStretch();
    raiz->addLayout(barra);
    criaTitulo(raiz, QStringLiteral("GUIA DE HONORARIO INDIVIDUAL RECEBIMENTO/GLOSA"));

    // The header, scrolled on a short screen so that both grids keep their rows.
    {
        auto *cabecalho = new QWidget(this);
        auto *g = new QGridLayout(cabecalho);
        g->setContentsMargins(0, 0, 0, 0);
        int i = 0;
        // Three fields share a row and each takes two grid columns. The eighth entry, i = 7, lands
        // in row 2, column 2.
        for (const auto &[coluna, rotulo] : kCabecalho) {
            campo(cabecalho, g, i / 3, (i % 3) * 2, QString::fromLatin1(coluna), QString::fromUtf8(rotulo));
            ++i;
        }
        criaLogo(cabecalho, g, 6);
        raiz->addWidget(Forms::verticalScroll(this, cabecalho));
    }

    // The pop-up menu of both grids.
    criaMenuProcedimentos();

    // Both models are filled from m_procedimentos in the same order, so a row number means the
    // same line in either grid. The selection link below depends on that.
    m_modeloProc = new QStandardItemModel(this);
    m_modeloProf = new QStandardItemModel(this);
    dbProcedimento = grade(this, "dbProcedimento", m_modeloProc, PopupProcedimentos);
    // The inherited pointer must name the procedures grid, since the base class has no knowledge
    // of dbProcedimento.
    m_gradeProc = dbProcedimento;
    raiz->addWidget(dbProcedimento, 2);
    dbProfissionais = grade(this, "dbProfissionais", m_modeloProf, PopupProcedimentos);
    raiz->addWidget(dbProfissionais, 1);
    for (QTableView *g : {dbProcedimento, dbProfissionais})
        Forms::keepRows(g, 3);

    // The denial panel of a line.
    criaPainelProcedimentos(this);
    raiz->addWidget(PanInformarGlosa);

    // The guide's receipt.
    raiz->addLayout(criaRecebimento(this));
    // the additional information and the note side by side, so that the grids keep the height
    auto *notas = new QHBoxLayout;
    auto *info = new QVBoxLayout;
    auto *nota = new QVBoxLayout;
    notas->addLayout(info, 1);
    notas->addLayout(nota, 1);
    raiz->addLayout(notas);
    criaInfoGeral(this, info, 70);
    criaNota(this, nota, 0);
    DBMemo1->setMaximumHeight(70);

    // Both grids stand on the same line.
    for (auto [de, para] : {std::pair{dbProcedimento, dbProfissionais}, {dbProfissionais, dbProcedimento}})
        connect(de->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [para](const QModelIndex &atual) {
            // The row comparison ends the exchange between the two connections. Choosing row 2 in
            // one grid selects row 2 in the other, whose own signal then finds the first already
            // there and stops. An invalid index, as when a grid is emptied, is ignored. The links
            // belong to the present selection models, so giving a grid another model would lose
            // them; reloads refill the same models instead.
            if (atual.isValid() && RecebimentoAntigoTela::linhaAtual(para) != atual.row())
                para->selectRow(atual.row());
        });
    // textEdited fires for the user's typing but not for setText, so filling the panel from code
    // does not recompute the received value.
    Forms::connectHandler(DBEdit3, &QLineEdit::textEdited, this, [this] { DBEdit3Change(); });
    ligaGuia();
    Forms::resizeWithin(this, 1100, 700);
}

TGuiaHonorarioIndividualRecebimentoGlosa::~TGuiaHonorarioIndividualRecebimentoGlosa() = default;

// Reads the lines again from the database and refills both grids. When no guide is loaded the list
// becomes empty, which clears them.
void TGuiaHonorarioIndividualRecebimentoGlosa::recarregaLinhas()
{
    // Taken before the refill, which can lose the current row.
    const int atual = RecebimentoAntigoTela::linhaAtual(dbProcedimento);
    m_procedimentos = m_guia.isEmpty() ? QList<QVariantMap>()
                                       : RecebimentoAntigoGravacao::forSession().leLinhas(Lista::ProcedimentosHonorario,
                                                                                          m_abertura.codigo);
    preenche(m_modeloProc, colunasProcedimentos("Hon_Seq", "Con_Repasse"), m_procedimentos);
    preenche(m_modeloProf, colunasProfissionais("Hon_Seq", "Hon_CodOpCPF"), m_procedimentos);
    // each column as wide as its title and values; the grid scrolls sideways past its width
    for (QTableView *g : {dbProcedimento, dbProfissionais}) {
        g->resizeColumnsToContents();
        Forms::keepRows(g, 3); // the header's height is known once its titles are
    }
    // Returns to the earlier position, or to the first line if that position is gone: with row 4
    // selected and three lines left, row 0 is chosen. The professionals grid follows through the
    // selection link.
    if (!m_procedimentos.isEmpty())
        dbProcedimento->selectRow(atual >= 0 && atual < m_procedimentos.size() ? atual : 0);
}

// Turns the stored one-letter codes into words. A code outside the known ones is shown as stored,
// so unexpected data stays visible. Of the remaining columns, just the guide total is formatted as
// money.
QString TGuiaHonorarioIndividualRecebimentoGlosa::textoCampo(const QString &coluna, const QVariant &v) const
{
    const QString s = v.toString();
    if (coluna == QLatin1String("Hon_RecemNato"))
        return s == QLatin1String("S") ? QStringLiteral("Sim") : s == QLatin1String("N") ? QStringLiteral("Não") : s;
    if (coluna == QLatin1String("Hon_Atendimento"))
        return s == QLatin1String("E")   ? QStringLiteral("Enfermaria")
               : s == QLatin1String("A") ? QStringLiteral("Apartamento")
                                         : s;
    return texto(v, coluna == kTotal);
}

void TGuiaHonorarioIndividualRecebimentoGlosa::DBEdit3Change()
{
    // The received value follows the typed denial.
    for (const QVariantMap &m : std::as_const(m_procedimentos)) {
        // The line is found by the id kept for the panel, not by the selected row, because the
        // selection can move while the panel is open.
        const RecebimentoAntigo::Linha l = linhaDe(Lista::ProcedimentosHonorario, m);
        if (l.id != m_linhaPainel)
            continue;
        // Text that cannot be read as an amount leaves the received box as it was. With a total of
        // 15000 cents and a denial of 2000, the box shows the text for 13000.
        if (const auto g = Recebimentos::leCentavos(DBEdit3->text(), Dinheiro::Milhares::Aceita))
            DBEdit4->setText(Recebimentos::textoValor(l.total - *g));
    }
}

// Replaces the guide's totals in memory with the sums of its lines, added in whole cents to avoid
// rounding drift. Lines of 100.00 (10.00 denied, 90.00 received) and 50.00 (all received) give
// 150.00, 10.00 and 140.00. A guide without lines gets three zeros. Nothing is written to the
// database here.
void TGuiaHonorarioIndividualRecebimentoGlosa::SomaProced()
{
    // Inserting totals into an empty row would make it look like a loaded guide to the other
    // isEmpty tests.
    if (m_guia.isEmpty())
        return;
    qint64 total = 0, glosa = 0, recebido = 0;
    for (const QVariantMap &m : std::as_const(m_procedimentos)) {
        const RecebimentoAntigo::Linha l = linhaDe(Lista::ProcedimentosHonorario, m);
        total += l.total;
        glosa += l.glosa;
        recebido += l.recebido;
    }
    m_guia.insert(kTotal, reais(total));
    m_guia.insert(kGlosa, reais(glosa));
    m_guia.insert(kRecebido, reais(recebido));
    m_editando = true;
    mostraGuia();
}

// Takes the denial in cents and stores it in the row before collecting the values, so the row and
// the result agree. The received value is returned as the row holds it and is not recalculated
// from the denial.
QVariantMap TGuiaHonorarioIndividualRecebimentoGlosa::valoresGuia(qint64 glosa)
{
    // The guide's denial box is the row's denial.
    m_guia.insert(kGlosa, reais(glosa));
    QVariantMap valores;
    for (const QString &c : {kTotal, kGlosa, kRecebido})
        valores.insert(c, m_guia.value(c));
    return valores;
}

// isModified becomes true when the user types and is reset by setText, so a panel that was opened
// but not touched stays open and no message appears.
void TGuiaHonorarioIndividualRecebimentoGlosa::Button2Click()
{
    // Only the line's typed denial is pending; the guide row keeps its changes until saved.
    if (!PanInformarGlosa->isVisible() || !DBEdit3->isModified())
        return;
    DBEdit3->setModified(false);
    PanInformarGlosa->hide();
    info(kMsgDescartadas);
}

void TGuiaHonorarioIndividualRecebimentoGlosa::btnConImprimeClick()
{
    const auto &imprime = frmGuiaHonorarioIndividualRecebimentoGlosa::impressao();
    if (!imprime)
        return;
    // The stored guide and lines (unsaved receipt values are not printed).
    auto rec = RecebimentoAntigoGravacao::forSession();
    const QVariantMap guia = rec.leGuia(TipoGuia::Honorario, m_abertura.codigo);
    // A guide that can no longer be read is not printed.
    if (guia.isEmpty())
        return;
    if (!m_procedimentos.isEmpty())
        dbProcedimento->selectRow(0);
    imprime(this, guia, rec.leLinhas(Lista::ProcedimentosHonorario, m_abertura.codigo));
}

// Passes on the current appeal link, the state of the finish box and a callback that saves the
// guide through Button1Click. A positive result is put in the row as the new link and shown at
// once; zero or less leaves the row unchanged.
void TGuiaHonorarioIndividualRecebimentoGlosa::Button5Click()
{
    const qint64 copia = RecursoGuiaAntigaTela::enviaHonorario(m_abertura.Cli_ID, m_abertura.codigo,
                                                               m_guia.value(kRecurso), ckbFinalizar->isChecked(),
                                                               [this] { return Button1Click(); });
    if (copia > 0) {
        m_guia.insert(kRecurso, copia);
        mostraGuia();
    }
}
