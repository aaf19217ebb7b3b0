/*
 * Copies one fee guide for another professional and degree of participation. The constructor loads
 * the professionals and opens the source guide's lines; choosing a professional fills in the CPF,
 * which can still be edited. Button1Click() gathers the choices into a Destino, has them checked
 * against the source line and then copies. On success the new key is stored before the dialog is
 * accepted, so the caller can read it through novaGuia(); until then it is 0.
 */
#include "frmReplicarHonorario.h"

#include "Dataset.h"
#include "CatalogDataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "GuiaAntigaConjunto.h"
#include "GuiaProfissionais.h"
#include "HonorarioGravacao.h"
#include "HonorarioReplicacao.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TReplicarHonorario::TReplicarHonorario(const Aberturas::ReplicarHonorario &abertura, QWidget *parent)
    : QDialog(parent), m_honCodigo(abertura.Hon_Codigo),
      m_conjunto(std::make_unique<GuiaAntigaConjunto>(GuiaAntigaConjunto::Tipo::Honorario,
                                                      DmClinica->UniConnectionCliente, this))
{
    setObjectName(QStringLiteral("TReplicarHonorario"));
    setWindowTitle(QStringLiteral("Selecione o profissional e o grau de participação"));
    auto *titulo = new QLabel(QStringLiteral("REPLICAR UMA GUIA DE HONORÁRIO"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    lkpProfissional = new QComboBox(this);
    lkpProfissional->setObjectName(QStringLiteral("lkpProfissional"));
    lkpProfissional->setMaxVisibleItems(15);
    lkpGrauPart = new QComboBox(this);
    lkpGrauPart->setObjectName(QStringLiteral("lkpGrauPart"));
    lkpGrauPart->addItems(HonorarioGravacao::listaGraus());
    editCPFCodigoOP = new QLineEdit(this);
    editCPFCodigoOP->setObjectName(QStringLiteral("editCPFCodigoOP"));
    editCPFCodigoOP->setMaxLength(20);
    Button1 = new QPushButton(QStringLiteral("Salvar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button3 = new QPushButton(QStringLiteral("Fechar"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    // Buttons in a QDialog are auto-default, so Enter in the CPF field would otherwise press
    // "Salvar".
    for (QPushButton *b : {Button1, Button3})
        b->setAutoDefault(false);

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Profissional"), lkpProfissional);
    campos->addRow(QStringLiteral("Grau de Participação"), lkpGrauPart);
    campos->addRow(QStringLiteral("CPF ou Código na operadora:"), editCPFCodigoOP);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(Button1);
    botoes->addWidget(Button3);
    auto *principal = new QVBoxLayout(this);
    principal->addWidget(titulo);
    principal->addLayout(campos);
    principal->addLayout(botoes);

    dsProfissionais = GuiaProfissionais::criaLista(this);
    Forms::guarded([this] { GuiaProfissionais::carrega(*dsProfissionais, lkpProfissional); });
    // the source guide's lines, the first current (a guide gone leaves none: "Salvar" says so)
    Forms::guarded([this] { m_conjunto->abre(Session.cliId(), m_honCodigo); });
    Forms::connectHandler(Button1, &QPushButton::clicked, this, &TReplicarHonorario::Button1Click);
    Forms::connectHandler(Button3, &QPushButton::clicked, this, [this] { reject(); });
    // activated comes only from a choice by the user, so filling the list in code does not touch
    // the CPF field, while picking the same name again restores it.
    Forms::connectHandler(lkpProfissional, &QComboBox::activated, this, &TReplicarHonorario::lkpProfissionalCloseUp);
}

// Defined here because the header only forward-declares GuiaAntigaConjunto, and unique_ptr needs
// the complete type to delete it.
TReplicarHonorario::~TReplicarHonorario() = default;

// Each show starts with an empty CPF or code; the two combo boxes keep their choice.
void TReplicarHonorario::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    editCPFCodigoOP->clear();
}

void TReplicarHonorario::lkpProfissionalCloseUp()
{
    if (lkpProfissional->currentIndex() < 0)
        return;
    // The list is read again so that the CPF is the stored one at this moment. locate() must
    // follow, as value() reads the row it stops on; if the professional is no longer found, the
    // field keeps its text.
    dsProfissionais->refresh();
    if (dsProfissionais->locate(QStringLiteral("Med_ID"), lkpProfissional->currentData()))
        editCPFCodigoOP->setText(dsProfissionais->value("Med_CPF").toString().trimmed());
}

void TReplicarHonorario::Button1Click()
{
    const CatalogDataset &linhas = *m_conjunto->linhas;
    // Grau_ID may be read only when there is a current line, so this is settled first and also
    // passed to the check.
    const bool temLinhas = linhas.isOpen() && !linhas.isEmpty() && linhas.recNo() >= 0;
    HonorarioReplicacao::Destino d;
    // 0 stands for no professional chosen.
    d.medId = lkpProfissional->currentIndex() >= 0 ? lkpProfissional->currentData().toLongLong() : 0;
    d.medNome = lkpProfissional->currentText();
    d.grauTexto = lkpGrauPart->currentText();
    d.codOpCpf = editCPFCodigoOP->text();
    const QString recusa =
        HonorarioReplicacao::verifica(temLinhas ? linhas.value("Grau_ID").toString() : QString(), temLinhas, d);
    // An empty text means the copy may go ahead. Otherwise the text itself tells which field gets
    // the focus, so it must be compared with the same functions that supply the messages; other
    // refusals are only shown.
    if (!recusa.isEmpty()) {
        RegistryKit::info(recusa);
        if (recusa == HonorarioReplicacao::mensagemProfissional())
            lkpProfissional->setFocus();
        else if (recusa == HonorarioReplicacao::mensagemGrau())
            lkpGrauPart->setFocus();
        return;
    }
    const HonorarioReplicacao::Resultado r =
        HonorarioReplicacao::replica(*DmClinica->UniConnectionCliente, Session.cliId(), m_honCodigo, d);
    // A key of 0 marks failure. The dialog stays open with its choices, so the user can try again.
    if (r.novaGuia == 0) {
        Dialogs::showError(r.falha);
        return;
    }
    m_nova = r.novaGuia;
    RegistryKit::info(HonorarioReplicacao::mensagemReplicada());
    accept();
}
