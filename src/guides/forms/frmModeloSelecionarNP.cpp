/*
 * Lets the user pick a saved guide model of one clinic and operator, and loads its exams for the
 * caller. Each showing refills the box from dsGuiaSPModelo with nothing chosen. selecionar() then
 * opens dsGuiasatdPro for the chosen id_guia and sets m_carrega, the flag the caller checks before
 * reading the exams. Removing a model refills the same box and keeps the dialog open.
 */
#include "frmModeloSelecionarNP.h"

#include "Dataset.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "GuiasDados.h"
#include "ModelosSADT.h"
#include "RegistryKit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace frmModeloSelecionarNP;

void TLookupModelo::keyPressEvent(QKeyEvent *event)
{
    // Index -1 makes modeloEscolhido() give 0, so both loading and removal treat the box as having
    // no model. The key stops here; the others keep their usual combo box behaviour.
    if (event->key() == Qt::Key_Delete) {
        setCurrentIndex(-1);
        return;
    }
    QComboBox::keyPressEvent(event);
}

TModeloSelecionarNP::TModeloSelecionarNP(const frmModeloSelecionarNP::Abertura &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TModeloSelecionarNP"));
    setWindowTitle(QStringLiteral("Selecione o modelo a ser carregado"));

    auto *texto = new QLabel(QStringLiteral("Selecione o modelo que deseja carregar na guia."), this);
    texto->setObjectName(QStringLiteral("lblModelo"));
    lkpModelo = new TLookupModelo(this);
    lkpModelo->setObjectName(QStringLiteral("lkpModelo"));
    lkpModelo->setMaxVisibleItems(15);
    lkpModelo->setMinimumWidth(380);
    ckbMedicoNao = new QCheckBox(QStringLiteral("Não incluir profissional no modelo"), this);
    ckbMedicoNao->setObjectName(QStringLiteral("ckbMedicoNao"));
    btnSelecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnRemover = new QPushButton(QStringLiteral("Remover este modelo"), this);
    btnRemover->setObjectName(QStringLiteral("btnRemover"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them, the removal included.
    for (QPushButton *b : {btnSelecionar, btnFechar, btnRemover})
        b->setAutoDefault(false);

    auto *principal = new QVBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetFixedSize);
    principal->addWidget(texto);
    principal->addWidget(lkpModelo);
    principal->addWidget(ckbMedicoNao);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnRemover);
    botoes->addStretch();
    botoes->addWidget(btnSelecionar);
    botoes->addWidget(btnFechar);
    principal->addLayout(botoes);

    dsGuiaSPModelo = new Dataset(QStringLiteral("dsGuiaSPModelo"), DmClinica->UniConnectionCliente, this);
    GuiasDados::preparaModelos(*dsGuiaSPModelo);
    dsGuiasatdPro = new Dataset(QStringLiteral("dsGuiasatdPro"), DmClinica->UniConnectionCliente, this);
    GuiasDados::preparaExamesDoModelo(*dsGuiasatdPro);

    Forms::connectHandler(btnSelecionar, &QPushButton::clicked, this, [this] { selecionar(); });
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
    Forms::connectHandler(btnRemover, &QPushButton::clicked, this, [this] { remover(); });
}

void TModeloSelecionarNP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Reloading then would wipe the model and the check box the user had already set.
    if (event->spontaneous())
        return;
    m_carrega = false;
    ckbMedicoNao->setChecked(false);
    Forms::guarded([this] { carregaModelos(); });
}

void TModeloSelecionarNP::carregaModelos()
{
    dsGuiaSPModelo->close();
    dsGuiaSPModelo->setParam(QStringLiteral("pCliID"), m_abertura.PCliIDM);
    dsGuiaSPModelo->setParam(QStringLiteral("pOpID"), m_abertura.POpIDM);
    dsGuiaSPModelo->open();
    lkpModelo->clear();
    for (dsGuiaSPModelo->first(); !dsGuiaSPModelo->eof(); dsGuiaSPModelo->next())
        lkpModelo->addItem(dsGuiaSPModelo->value(QStringLiteral("guiamod_titulo")).toString(),
                           dsGuiaSPModelo->value(QStringLiteral("id_guia")));
    // QComboBox selects the first item added to an empty box. Going back to -1 makes the user
    // choose, so the first model is not loaded or removed by accident.
    lkpModelo->setCurrentIndex(-1);
}

qint64 TModeloSelecionarNP::modeloEscolhido() const
{
    // 0 stands for no choice, so a model must not have id_guia 0: index -1 gives 0, and a row
    // holding 37 gives 37.
    return lkpModelo->currentIndex() < 0 ? 0 : lkpModelo->currentData().toLongLong();
}

void TModeloSelecionarNP::selecionar()
{
    const qint64 idGuia = modeloEscolhido();
    if (idGuia == 0) {
        RegistryKit::info(QStringLiteral("Selecione um modelo para carregar."));
        return;
    }
    // The exams are opened before m_carrega is set and the dialog accepted. If the read throws,
    // the flag stays false and the caller finds no model to load.
    dsGuiasatdPro->close();
    dsGuiasatdPro->setParam(QStringLiteral("pCliID"), m_abertura.PCliIDM);
    dsGuiasatdPro->setParam(QStringLiteral("pidGuia"), idGuia);
    dsGuiasatdPro->open();
    m_carrega = true;
    accept();
}

// "Fechar" and the window's button alike.
void TModeloSelecionarNP::reject()
{
    m_carrega = false;
    QDialog::reject();
}

void TModeloSelecionarNP::remover()
{
    const qint64 idGuia = modeloEscolhido();
    // With no model chosen this returns without a message, and the question is not asked; a
    // refused question also leaves everything as it was.
    if (idGuia == 0 || !RegistryKit::ask(ModelosSADT::kPerguntaRemover))
        return;
    ModelosSADT::remove(*DmClinica->UniConnectionCliente, m_abertura.PCliIDM, idGuia);
    // Reading the list again takes the removed id out of the box and clears the choice, so a
    // second click cannot act on the same model.
    carregaModelos();
    RegistryKit::info(ModelosSADT::kRemovido);
}
