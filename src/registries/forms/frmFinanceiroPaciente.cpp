/*
 * Shows one patient's receivables in a grid and adds them up into the labels below it. The
 * constructor builds the widgets and ties the grid to the shared dataset
 * DmClinica->dsFinanceiroPaciente, but runs no query. The first show calls abrir(), which reopens
 * that dataset for the session's clinic and the current patient and then has calculaTotais()
 * refill the labels. The arithmetic belongs to PacienteRegras; this code gathers the row values
 * and displays the results. DmClinica has to exist before the dialog is constructed, since its
 * datasets are used without a check.
 */
#include "frmFinanceiroPaciente.h"

#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "PacienteRegras.h"
#include "Session.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace frmFinanceiroPaciente;

namespace {

// Appends a colour swatch and then its caption to the row. The object name goes to the swatch,
// while the returned pointer is the caption label.
QLabel *legenda(QWidget *parent, QHBoxLayout *layout, const char *name, const QColor &cor, const QString &texto)
{
    auto *amostra = new QLabel(parent);
    amostra->setObjectName(QLatin1String(name));
    amostra->setFixedSize(14, 14);
    amostra->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(cor.name()));
    layout->addWidget(amostra);
    auto *l = new QLabel(texto, parent);
    layout->addWidget(l);
    return l;
}

} // namespace

// The order matters in one place: GrFinanceiro must exist before the DatasetGrid is attached to
// it. No data is read here, so the labels keep their initial texts until the first show.
TFinanceiroPaciente::TFinanceiroPaciente(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FinanceiroPaciente"));
    setWindowTitle(QStringLiteral("Status financeiro do Paciente"));
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("DADOS FINANCEIROS DO PACIENTE"));
    lbNomePaciente = new QLabel(this);
    lbNomePaciente->setObjectName(QStringLiteral("lbNomePaciente"));
    root->addWidget(lbNomePaciente);

    GrFinanceiro = new QTableView(this);
    GrFinanceiro->setObjectName(QStringLiteral("GrFinanceiro"));
    GrFinanceiro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    root->addWidget(GrFinanceiro, 1);

    auto *cores = new QHBoxLayout;
    legenda(this, cores, "shpRecebido", QColor(196, 236, 189), QStringLiteral("Recebido"));
    legenda(this, cores, "shpAReceber", QColor(255, 255, 187), QStringLiteral("A Receber"));
    legenda(this, cores, "shpNaoRecebido", QColor(255, 185, 185), QStringLiteral("Não Recebido"));
    cores->addStretch();
    root->addLayout(cores);

    auto *totais = new QHBoxLayout;
    auto *esquerda = new QFormLayout;
    auto *direita = new QFormLayout;
    // Builds one total line and returns its value label, so that the member can be filled later.
    // "R$ 0,00" is only the text shown before calculaTotais() runs.
    const auto total = [this](QFormLayout *f, const char *name, const QString &texto) {
        auto *l = new QLabel(QStringLiteral("R$ 0,00"), this);
        l->setObjectName(QLatin1String(name));
        f->addRow(texto, l);
        return l;
    };
    lbValorTotalAReceber = total(esquerda, "lbValorTotalAReceber", QStringLiteral("Valor Total a receber:"));
    lbValorTotalRecebido = total(esquerda, "lbValorTotalRecebido", QStringLiteral("Valor Total recebido:"));
    lbAVista = total(esquerda, "lbAVista", QStringLiteral("À vista:"));
    lbAPrazo = total(esquerda, "lbAPrazo", QStringLiteral("A prazo:"));
    lbDinheiro = total(direita, "lbDinheiro", QStringLiteral("Dinheiro:"));
    lbCartao = total(direita, "lbCartao", QStringLiteral("Cartão:"));
    lbCheque = total(direita, "lbCheque", QStringLiteral("Cheque:"));
    lbTransferencia = total(direita, "lbTransferencia", QStringLiteral("Transferência:"));
    lbOutro = total(direita, "lbOutro", QStringLiteral("Outro:"));
    totais->addLayout(esquerda);
    totais->addLayout(direita);
    totais->addStretch();
    root->addLayout(totais);
    auto *nota1 = new QLabel(QStringLiteral("Será considerado a vista pagamentos "), this);
    nota1->setObjectName(QStringLiteral("lbNota1"));
    auto *nota2 = new QLabel(QStringLiteral("em uma única parcela."), this);
    nota2->setObjectName(QStringLiteral("lbNota2"));
    root->addWidget(nota1);
    root->addWidget(nota2);

    Dataset *ds = DmClinica->dsFinanceiroPaciente;
    m_grid = new DatasetGrid(GrFinanceiro, ds, this);
    const QString moeda = QStringLiteral("R$ #,##0.00");
    // A column given a display format is also right-aligned, which covers the dates as well as the
    // money columns; a column without one keeps the default alignment of GridColumn. The texts
    // pass through fromUtf8 because the titles contain accented letters.
    auto coluna = [](const char *campo, const char *titulo, int largura, const QString &formato = {}) {
        GridColumn c(QString::fromUtf8(campo), QString::fromUtf8(titulo), largura);
        c.displayFormat = formato;
        if (!formato.isEmpty())
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return c;
    };
    m_grid->setColumns({coluna("rec_Codigo", "Código", 60),
                        coluna("rec_DataDocumento", "Data Documento", 120, QStringLiteral("dd/mm/yyyy hh:nn")),
                        coluna("rec_DataAReceber", "Data a Receber", 90, QStringLiteral("dd/mm/yyyy")),
                        coluna("rec_DescreveOrigem", "Tipo de Conta", 90),
                        coluna("rec_parcela", "Parcela", 55),
                        coluna("rec_parcelaTotal", "Tot. Parc", 55),
                        coluna("rec_ValorParcela", "Valor da Parcela", 100, moeda),
                        coluna("rec_ValorTotal", "Valor Total do Recebimento", 140, moeda),
                        coluna("Tipo de Recebimento", "Tipo de Recebimento", 120),
                        coluna("rec_DataRecebido", "Data Recebimento", 100, QStringLiteral("dd/mm/yyyy")),
                        coluna("rec_ValorRecebido", "Valor Recebido", 100, moeda),
                        coluna("rec_Descricao", "Descrição", 220),
                        coluna("rec_Observacao", "Observação", 200)});
    // These three RGB values repeat those of the legend built above. A change to one has to be
    // made in both places, or the legend no longer explains the rows. For example, a row whose
    // rec_Status is "R" gets 196, 236, 189, the "Recebido" swatch.
    m_grid->model()->setRowColors(rowColorsByLetter(QStringLiteral("rec_Status"),
                                                    {{QStringLiteral("R"), {QColor(196, 236, 189), Qt::black}},
                                                     {QStringLiteral("A"), {QColor(255, 255, 187), Qt::black}},
                                                     {QStringLiteral("N"), {QColor(255, 185, 185), Qt::black}}}));
    resize(1000, 560);
    // The global is a QPointer, so it turns null by itself when the dialog is destroyed. A second
    // dialog would replace the first one here.
    FinanceiroPaciente = this;
}

// Loads the data once per dialog. Spontaneous show events come from the window system, for
// instance when a minimised window is restored, and must not run the query again. The property is
// set before abrir() is called, so a load that fails is not repeated by a later show of the same
// dialog.
void TFinanceiroPaciente::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || property("vestrelShown").toBool())
        return;
    setProperty("vestrelShown", true);
    Forms::guarded([this] { abrir(); });
}

// With no patient row available the code sent is -1 and the name label is emptied, yet the query
// and the totals still run, so nothing from an earlier patient stays on the screen.
void TFinanceiroPaciente::abrir()
{
    Dataset *paciente = DmClinica->dsVestrelPaciente;
    const bool temPaciente = paciente->isOpen() && !paciente->isEmpty();
    Dataset *ds = DmClinica->dsFinanceiroPaciente;
    // The dataset is shared and may still be open from an earlier use, so it is closed before the
    // parameters change and opened again with the new ones.
    ds->close();
    ds->setParam(QStringLiteral("pCliID"), Session.cliId());
    ds->setParam(QStringLiteral("pPacCodigo"), temPaciente ? paciente->value(QStringLiteral("Pac_Codigo")) : QVariant(-1));
    ds->open();
    lbNomePaciente->setText(temPaciente ? paciente->value(QStringLiteral("Pac_Nome")).toString() : QString());
    calculaTotais();
}

// Needs dsFinanceiroPaciente open, as abrir() leaves it. Rows are read by index with valueAt()
// instead of stepping through the dataset, so the loop asks for no change of the current row. With
// no rows, somarFinanceiro() receives an empty list and the labels are still rewritten.
void TFinanceiroPaciente::calculaTotais()
{
    using namespace PacienteRegras;
    Dataset *ds = DmClinica->dsFinanceiroPaciente;
    QList<LinhaFinanceiro> linhas;
    for (int i = 0; i < ds->recordCount(); ++i) {
        // The values are matched to LinhaFinanceiro by position: instalment value, received value,
        // form of payment, number of instalments. Reordering the struct's members would silently
        // mix them up.
        linhas << LinhaFinanceiro{ds->valueAt(i, ds->fieldIndex(QStringLiteral("rec_ValorParcela"))),
                                  ds->valueAt(i, ds->fieldIndex(QStringLiteral("rec_ValorRecebido"))),
                                  ds->valueAt(i, ds->fieldIndex(QStringLiteral("rec_TipoRecebimento"))).toString(),
                                  ds->valueAt(i, ds->fieldIndex(QStringLiteral("rec_parcelaTotal")))};
    }
    const TotaisFinanceiro t = somarFinanceiro(linhas);
    lbValorTotalAReceber->setText(formatarCentavos(t.aReceber));
    lbValorTotalRecebido->setText(formatarCentavos(t.recebido));
    lbDinheiro->setText(formatarCentavos(t.dinheiro));
    lbCartao->setText(formatarCentavos(t.cartao));
    lbCheque->setText(formatarCentavos(t.cheque));
    lbTransferencia->setText(formatarCentavos(t.transferencia));
    lbOutro->setText(formatarCentavos(t.outro));
    lbAVista->setText(formatarCentavos(t.aVista));
    lbAPrazo->setText(formatarCentavos(t.aPrazo));
}
