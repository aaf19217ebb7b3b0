/*
 * Picks a requesting doctor of the session's clinic and one specialty of that doctor. The answer
 * is the current row of each dataset, so the boxes are filled in dataset order and a box index
 * doubles as a row position. Choosing a doctor reads the specialties again and records the doctor
 * in m_cboDoMedico. Leaving the doctor box and confirming both compare that record with the box,
 * which catches a change that did not fire the box's activated signal.
 */
#include "frmSelecionaContratadoSolicitante.h"

#include "Dataset.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "GuiaCodigos.h"
#include "GuiasDados.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace frmSelecionaContratadoSolicitante;

namespace {
// The colour of a box left empty at "Confirmar" (red 240, green 79, blue 83).
const QColor kVazio(0xF0, 0x4F, 0x53);
} // namespace

QString frmSelecionaContratadoSolicitante::UFT(const QString &crmUF)
{
    // The lookup gets the state without outer blanks and in capitals, so " sp " is searched as
    // "SP".
    return GuiaCodigos::codigoUF(crmUF.trimmed().toUpper());
}

TSelecionaContratadoSolicitante::TSelecionaContratadoSolicitante(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSelecionaContratadoSolicitante"));
    setWindowTitle(QStringLiteral("Contratado Solicitante"));

    dsMedicoSolicitante = new Dataset(QStringLiteral("dsMedicoSolicitante"), DmClinica->UniConnectionCliente, this);
    GuiasDados::preparaMedicosSolicitantes(*dsMedicoSolicitante);
    // The doctor's codes are bound, never quoted into the statement.
    dsCBOMedico = new Dataset(QStringLiteral("dsCBOMedico"), DmClinica->UniConnectionCliente, this);
    GuiasDados::preparaCBOsDoMedico(*dsCBOMedico);

    auto *titulo = new QLabel(QStringLiteral("SELECIONE O CONTRATADO SOLICITANTE"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    lkpSolicitante = new QComboBox(this);
    lkpSolicitante->setObjectName(QStringLiteral("lkpSolicitante"));
    lkpSolicitante->setMinimumWidth(380);
    lkpCBO = new QComboBox(this);
    lkpCBO->setObjectName(QStringLiteral("lkpCBO"));
    lkpCBO->setToolTip(QStringLiteral("Informe a especialidade para o atendimento"));
    auto *btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    auto *btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));

    auto *principal = new QVBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetFixedSize);
    principal->addWidget(titulo);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Médico Solicitante:"), lkpSolicitante);
    campos->addRow(QStringLiteral("Especialidade:"), lkpCBO);
    principal->addLayout(campos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);

    // QComboBox emits activated for the user's choices and not for setCurrentIndex(), so the
    // handlers can set the index themselves without being called again.
    Forms::connectHandler(lkpSolicitante, &QComboBox::activated, this, [this](int i) { escolheSolicitante(i); });
    lkpSolicitante->installEventFilter(this);
    Forms::connectHandler(lkpCBO, &QComboBox::activated, this, [this](int i) { escolheCBO(i); });
    Forms::connectHandler(btnConfirmar, &QPushButton::clicked, this, [this] { confirmar(); });
    Forms::connectHandler(btnSair, &QPushButton::clicked, this, [this] { reject(); });
}

void TSelecionaContratadoSolicitante::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Forms::guarded([this] { abreMedicos(); });
}

bool TSelecionaContratadoSolicitante::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lkpSolicitante && event->type() == QEvent::FocusOut)
        Forms::guarded([this] { acompanhaSolicitante(); });
    // The focus event is only observed; passing it on lets the box finish its own focus handling.
    return QDialog::eventFilter(watched, event);
}

void TSelecionaContratadoSolicitante::acompanhaSolicitante()
{
    const int indice = lkpSolicitante->currentIndex();
    // Nothing is read when the box and the record agree, which keeps a specialty already chosen.
    // If the box shows doctor 12 while the record holds 7, the specialties of 12 are read and the
    // old choice is dropped.
    if (indice >= 0 && lkpSolicitante->itemData(indice) != m_cboDoMedico)
        escolheSolicitante(indice);
}

void TSelecionaContratadoSolicitante::abreMedicos()
{
    // The specialties belong to a doctor of the previous list, so they and their record go before
    // the doctors are read again.
    dsCBOMedico->close();
    m_cboDoMedico = QVariant();
    lkpCBO->clear();
    dsMedicoSolicitante->close();
    dsMedicoSolicitante->setParam("pCLIID", Session.cliId());
    dsMedicoSolicitante->setParam("pMedStatus1", QStringLiteral("A"));
    dsMedicoSolicitante->setParam("pMedStatus2", QStringLiteral("S"));
    dsMedicoSolicitante->open();
    lkpSolicitante->clear();
    for (dsMedicoSolicitante->first(); !dsMedicoSolicitante->eof(); dsMedicoSolicitante->next())
        lkpSolicitante->addItem(dsMedicoSolicitante->value("Med_Nome").toString(),
                                dsMedicoSolicitante->value("Med_ID"));
    // The first item added became the current one. Without this reset the box would show a doctor
    // nobody chose, and confirmar() would count it as filled.
    lkpSolicitante->setCurrentIndex(-1);
}

QString TSelecionaContratadoSolicitante::UFTAtual() const
{
    // Without an open dataset holding a row there is no state to read, and the result is an empty
    // string. Otherwise it follows the current row, which matches the box once
    // escolheSolicitante() has moved it.
    if (!dsMedicoSolicitante->isOpen() || dsMedicoSolicitante->isEmpty())
        return {};
    return UFT(dsMedicoSolicitante->value("Med_CRMUF").toString());
}

void TSelecionaContratadoSolicitante::escolheSolicitante(int indice)
{
    if (indice < 0)
        return;
    lkpSolicitante->setCurrentIndex(indice);
    // Works because abreMedicos() adds one item per row in dataset order. Sorting the box or
    // skipping rows there would pair a name with another doctor's codes.
    dsMedicoSolicitante->moveTo(indice);
    dsCBOMedico->close();
    // The record is cleared before the read and set only after open() returns. If the read throws,
    // it still differs from the box, and acompanhaSolicitante() tries again.
    m_cboDoMedico = QVariant();
    dsCBOMedico->setParam("pCbo1", dsMedicoSolicitante->value("Cbo_Codigo").toString());
    dsCBOMedico->setParam("pCbo2", dsMedicoSolicitante->value("Cbo_Codigo2").toString());
    dsCBOMedico->open();
    m_cboDoMedico = lkpSolicitante->itemData(indice);
    lkpCBO->clear();
    for (dsCBOMedico->first(); !dsCBOMedico->eof(); dsCBOMedico->next())
        lkpCBO->addItem(dsCBOMedico->value("Cbo_Descricao").toString(), dsCBOMedico->value("Cbo_Codigo"));
    lkpCBO->setCurrentIndex(-1);
    // A single specialty is chosen for the user. With none, or with two, the box stays empty and
    // confirmar() refuses until one is picked.
    if (dsCBOMedico->recordCount() == 1)
        escolheCBO(0);
}

void TSelecionaContratadoSolicitante::escolheCBO(int indice)
{
    if (indice < 0)
        return;
    lkpCBO->setCurrentIndex(indice);
    // The loop that filled the box left the dataset past its last row, so this move is what makes
    // Cbo_Codigo the chosen one.
    dsCBOMedico->moveTo(indice);
}

void TSelecionaContratadoSolicitante::confirmar()
{
    // Must come before the boxes are tested: if the doctor changed unnoticed, it empties the
    // specialty box, and the old doctor's specialty cannot be confirmed with the new one.
    acompanhaSolicitante();
    bool completo = true;
    // Both boxes are visited even after the first is found empty, so each gets its colour. White
    // also clears the mark left by an earlier attempt.
    for (QComboBox *caixa : {lkpSolicitante, lkpCBO}) {
        const bool escolhido = caixa->currentIndex() >= 0;
        RegistryKit::paint(caixa, escolhido ? QColor(Qt::white) : kVazio);
        completo = completo && escolhido;
    }
    if (!completo) {
        RegistryKit::info(QStringLiteral("Os campos em destaque são de preenchimento obrigatório."));
        return;
    }
    m_confirmou = true;
    accept();
}

// "Sair" and the window's button alike.
void TSelecionaContratadoSolicitante::reject()
{
    // Undoes a confirmation left from an earlier showing of the same dialog.
    m_confirmou = false;
    QDialog::reject();
}
