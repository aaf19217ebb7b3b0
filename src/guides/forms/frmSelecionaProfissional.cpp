/*
 * Lets the user pick a professional, a degree of participation and a CPF or operator code, and
 * hands them back as one record. The constructor builds the widgets and loads the list; picking a
 * doctor re-reads his row into DmClinica's dsMedicoGuia and fills the CPF box from it. Saving
 * checks the input, reads that row again and copies it into m_escolhido before the dialog is
 * accepted. Callers test SelecionaProfGuiaSADT() before using escolhido(), since an earlier choice
 * stays there after a cancel.
 */
#include "frmSelecionaProfissional.h"

#include "GuiaContratado.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "GuiaProfissionais.h"
#include "GuiaCodigos.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void TLookupProfissional::keyPressEvent(QKeyEvent *event)
{
    // Index -1 makes profissionalId() return 0, which salvar() refuses. The key stops here and
    // does not reach QComboBox.
    if (event->key() == Qt::Key_Delete) {
        setCurrentIndex(-1);
        return;
    }
    QComboBox::keyPressEvent(event);
}

TSelecionaProfissional::TSelecionaProfissional(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSelecionaProfissional"));
    setWindowTitle(QStringLiteral("Selecione o profissional"));

    auto *titulo = new QLabel(QStringLiteral("SELECIONE UM PROFISSIONAL"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    lkpProfissional = new TLookupProfissional(this);
    lkpProfissional->setObjectName(QStringLiteral("lkpProfissional"));
    lkpProfissional->setMaxVisibleItems(15);
    lkpProfissional->setMinimumWidth(380);
    lkpGrauPart = new QComboBox(this);
    lkpGrauPart->setObjectName(QStringLiteral("lkpGrauPart"));
    // The code must lead the text and be two characters long, because salvar() recovers it with
    // left(2): "12 Abc" gives "12".
    for (const GuiaCodigos::Item &g : GuiaCodigos::itens(GuiaCodigos::Conjunto::GrauParticipacao))
        lkpGrauPart->addItem(g.codigo + QLatin1Char(' ') + g.texto, g.codigo);
    lkpGrauPart->setCurrentIndex(lkpGrauPart->findData(QStringLiteral("12")));
    editCPFCodigoOP = new QLineEdit(this);
    editCPFCodigoOP->setObjectName(QStringLiteral("editCPFCodigoOP"));
    auto *btnSalvar = new QPushButton(QStringLiteral("Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));

    auto *principal = new QVBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetFixedSize);
    principal->addWidget(titulo);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Profissional"), lkpProfissional);
    campos->addRow(QStringLiteral("Grau de Participação"), lkpGrauPart);
    campos->addRow(QStringLiteral("CPF ou Código na operadora:"), editCPFCodigoOP);
    principal->addLayout(campos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);
    principal->addLayout(botoes);

    // The dialog's own list of the clinic's active doctors: the shared dsMedicos is left alone.
    dsProfissionais = GuiaProfissionais::criaLista(this);
    // The list is loaded once, here; showing the same dialog again does not reload it.
    Forms::guarded([this] { GuiaProfissionais::carrega(*dsProfissionais, lkpProfissional); });

    // activated fires only on a user's pick, even of the item already chosen, and not on
    // setCurrentIndex().
    Forms::connectHandler(lkpProfissional, &QComboBox::activated, this, [this] { lkpProfissionalCloseUp(); });
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
}

void TSelecionaProfissional::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A reused dialog would otherwise still report the previous save.
    m_salvou = false;
}

bool TSelecionaProfissional::setProfissional(qint64 medId)
{
    // An unknown id gives -1, which also clears any earlier choice.
    const int i = lkpProfissional->findData(medId);
    lkpProfissional->setCurrentIndex(i);
    return i >= 0;
}

qint64 TSelecionaProfissional::profissionalId() const
{
    return lkpProfissional->currentIndex() < 0 ? 0 : lkpProfissional->currentData().toLongLong();
}

void TSelecionaProfissional::releMedicoGuia(qint64 medId)
{
    CatalogDataset &guia = *DmClinica->dsMedicoGuia;
    guia.setParam("pCLIID", Session.cliId());
    guia.setParam("pMedID", medId);
    guia.refreshOrOpen();
}

void TSelecionaProfissional::lkpProfissionalCloseUp()
{
    const qint64 medId = profissionalId();
    if (medId == 0)
        return;
    releMedicoGuia(medId);
    // Replaces whatever was typed; the user may then overwrite it with the operator's code, which
    // salvar() keeps.
    editCPFCodigoOP->setText(DmClinica->dsMedicoGuia->value("Med_CPF").toString());
}

void TSelecionaProfissional::salvar()
{
    const qint64 medId = profissionalId();
    if (medId == 0) {
        RegistryKit::info(QStringLiteral("Selecione o profissional."));
        return;
    }
    if (editCPFCodigoOP->text().trimmed().isEmpty()) {
        RegistryKit::info(QStringLiteral("Informe o CPF ou o código na operadora."));
        editCPFCodigoOP->setFocus();
        return;
    }
    // An empty string means the code is accepted; other text is the message to show.
    const QString recusa = GuiaContratado::recusaCodigoOpCPF(editCPFCodigoOP->text());
    if (!recusa.isEmpty()) {
        RegistryKit::info(recusa);
        editCPFCodigoOP->setFocus();
        return;
    }
    // Read again because a preset through setProfissional() loads no row, and the shared dataset
    // may have moved since the pick.
    releMedicoGuia(medId);
    CatalogDataset &guia = *DmClinica->dsMedicoGuia;
    // The values follow the field order of Profissional; nearly all are strings, so a swap would
    // still compile.
    m_escolhido = {medId,
                   guia.value("Med_Nome").toString(),
                   lkpGrauPart->currentText().left(2),
                   editCPFCodigoOP->text(),
                   guia.value("Med_CRMTabTISS").toString(),
                   guia.value("Med_CRMNum").toString(),
                   guia.value("Med_CRMUF").toString(),
                   guia.value("Cbo_Codigo").toString()};
    m_salvou = true;
    accept();
}

// "Fechar" and the window's button alike: False even with a professional chosen.
void TSelecionaProfissional::reject()
{
    // Escape also ends up here, through QDialog.
    m_salvou = false;
    QDialog::reject();
}
