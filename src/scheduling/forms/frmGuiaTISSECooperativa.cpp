/*
 * Asks which of two guide kinds to create and opens the matching editor through RegisteredForms.
 * The constructor keeps a copy of the opening struct; each guide button's handler moves its
 * appointment number and guide id into the fields that editor reads, marked as a new guide. The
 * dialog accepts itself once the editor call has returned, while "Sair" rejects, so the modal
 * result tells the opener whether a kind was chosen.
 */
#include "frmGuiaTISSECooperativa.h"

#include "AgendaIcones.h"
#include "DmClinicaDados.h"
#include "RegisteredForms.h"
#include "Guarded.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TGuiaTISSEConsulteExames::TGuiaTISSEConsulteExames(const Aberturas::ConsulteExames &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TGuiaTISSEConsulteExames"));
    setWindowTitle(QStringLiteral("Informe se é Consulta ou Exames"));
    // CustomizeWindowHint turns off the default title bar decorations, so what is left is just the
    // title requested beside it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setAutoFillBackground(true);
    QPalette pal = painel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    painel->setPalette(pal);
    auto *texto = new QLabel(QStringLiteral("Informe se a guia será de consulta ou de exames."), painel);
    texto->setObjectName(QStringLiteral("Label1"));
    QFont f = texto->font();
    f.setBold(true);
    f.setItalic(true);
    texto->setFont(f);

    // A negative image index gives a button without an icon: "Sair" passes -1, while the two guide
    // buttons pass their AgendaIcones index.
    auto botao = [painel](const char *nome, const QString &caption, int imagem) {
        auto *b = new QPushButton(caption, painel);
        b->setObjectName(QLatin1String(nome));
        b->setFlat(true);
        if (imagem >= 0) {
            b->setIcon(DmClinica->ImageList1.icon(imagem));
            b->setIconSize(QSize(24, 24));
        }
        return b;
    };
    btnGuiaConsulta = botao("btnGuiaConsulta", QStringLiteral("Gerar de Consulta"), AgendaIcones::TipoConsulta);
    btnGuiaExames = botao("btnGuiaExames", QStringLiteral("Gerar de Exames"), AgendaIcones::TipoExame);
    btnSair = botao("btnSair", QStringLiteral("Sair"), -1);

    auto *lp = new QVBoxLayout(painel);
    lp->addWidget(texto);
    lp->addWidget(btnGuiaConsulta);
    lp->addWidget(btnGuiaExames);
    lp->addWidget(btnSair);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(painel);

    Forms::connectHandler(btnGuiaConsulta, &QPushButton::clicked, this,
                          &TGuiaTISSEConsulteExames::btnGuiaConsultaClick);
    Forms::connectHandler(btnGuiaExames, &QPushButton::clicked, this, &TGuiaTISSEConsulteExames::btnGuiaExamesClick);
    Forms::connectHandler(btnSair, &QPushButton::clicked, this, [this] { reject(); });
}

void TGuiaTISSEConsulteExames::btnGuiaConsultaClick()
{
    // accept() runs after openModal returns, so this dialog stays up behind the editor; an
    // exception from the editor call would skip accept() and leave the choice open.
    RegisteredForms::openModal(Aberturas::kConsultaV400, {.CstNumeroAGUIAConsultaA = m_abertura.CstNumeroAGE,
                                                          .IDDaGuiaC = m_abertura.IDDaGuiaCS,
                                                          .NovaGuiaConsulta = true});
    accept();
}

void TGuiaTISSEConsulteExames::btnGuiaExamesClick()
{
    RegisteredForms::openModal(Aberturas::kSADTV400, {.CstNumeroAGUIASPExamesA = m_abertura.CstNumeroAGE,
                                                      .IDDaGuiaSPE = m_abertura.IDDaGuiaCS,
                                                      .NovaGuiaSPExame = true});
    accept();
}
