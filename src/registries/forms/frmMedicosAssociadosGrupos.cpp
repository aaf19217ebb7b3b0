/*
 * Moves doctors between those free of any group and the members of one group, shown as two lists
 * side by side. Each show reads both lists through abreListas(). Incluir() and Remover() check
 * that their list has a row and hand it to move(), which takes the direction from the dataset it
 * receives, updates the database and then reopens both lists. The datasets are therefore never
 * edited in place: what the user sees comes from a fresh read after the change.
 */
#include "frmMedicosAssociadosGrupos.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "GruposAtendimento.h"
#include "Guarded.h"
#include "MedicosComum.h"
#include "RegistryKit.h"
#include "Session.h"

using MedicosComum::criar;

// Creates both datasets with the dialog as owner and attaches a grid to each, but opens neither;
// that waits for showEvent().
TMedicosAssociadosGrupos::TMedicosAssociadosGrupos(const frmMedicosAssociadosGrupos::Abertura &abertura,
                                                   QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TMedicosAssociadosGrupos"));
    setWindowTitle(QStringLiteral("Médicos associados a grupos de atendimentos"));
    dsOpLista = GruposAtendimento::criaMedicosSemGrupo(DmClinica->UniConnectionCliente, this);
    dsOpMed = GruposAtendimento::criaMedicosDoGrupo(DmClinica->UniConnectionCliente, this);

    auto *raiz = new QVBoxLayout(this);
    Forms::addTitle(raiz, this, QStringLiteral("MÉDICOS ASSOCIADOS A GRUPOS DE ATENDIMENTO"));
    lbNomeGrupo = criar<QLabel>(this, "lbNomeGrupo");
    QFont fg = lbNomeGrupo->font();
    fg.setBold(true);
    lbNomeGrupo->setFont(fg);
    raiz->addWidget(lbNomeGrupo);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Médicos disponíveis:"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Médicos associados:"), this), 0, 2);
    GrOpLista = criar<QTableView>(this, "GrOpLista");
    GrOpMed = criar<QTableView>(this, "GrOpMed");
    for (QTableView *v : {GrOpLista, GrOpMed}) {
        v->verticalHeader()->hide();
        v->horizontalHeader()->setStretchLastSection(true);
    }
    auto *botoes = new QVBoxLayout;
    btnIncluir = criar<QPushButton>(this, "btnIncluir", QStringLiteral("Incluir >>"));
    btnRemover = criar<QPushButton>(this, "btnRemover", QStringLiteral("<< Remover"));
    // With auto-default on, Enter in the dialog could press one of these and move a doctor
    // unintentionally.
    for (QPushButton *b : {btnIncluir, btnRemover})
        b->setAutoDefault(false);
    botoes->addStretch(1);
    botoes->addWidget(btnIncluir);
    botoes->addWidget(btnRemover);
    botoes->addStretch(1);
    g->addWidget(GrOpLista, 1, 0);
    g->addLayout(botoes, 1, 1);
    g->addWidget(GrOpMed, 1, 2);
    raiz->addLayout(g, 1);
    lbAviso = criar<QLabel>(this, "lbAviso",
                            QStringLiteral("Grupos não podem gerar guias de SP/SADT e Consulta no padrão TISS."));
    raiz->addWidget(lbAviso);

    m_gridLista = new DatasetGrid(GrOpLista, dsOpLista, this);
    m_gridLista->setColumns({{QStringLiteral("Med_Nome"), QStringLiteral("Nome")}});
    m_gridMed = new DatasetGrid(GrOpMed, dsOpMed, this);
    m_gridMed->setColumns({{QStringLiteral("Med_Nome"), QStringLiteral("Nome")}});

    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &TMedicosAssociadosGrupos::Incluir);
    Forms::connectHandler(btnRemover, &QPushButton::clicked, this, &TMedicosAssociadosGrupos::Remover);
}

// There is no first-show check, so the group name and both lists are refreshed on each show event.
void TMedicosAssociadosGrupos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    lbNomeGrupo->setText(m_abertura.GrupoIDNomeAssociado);
    Forms::guarded([this] { abreListas(); });
}

// Closes each dataset before setting its parameters, so that open() runs the query again and picks
// up changes made by other users. The list of free doctors needs the clinic alone; the members
// also need the group.
void TMedicosAssociadosGrupos::abreListas()
{
    dsOpLista->close();
    dsOpLista->setParam(QStringLiteral("pCLIID"), Session.cliId());
    dsOpLista->open();
    dsOpMed->close();
    dsOpMed->setParam(QStringLiteral("pCLIID"), Session.cliId());
    dsOpMed->setParam(QStringLiteral("pGrupoID"), m_abertura.GrupoIDAssociado);
    dsOpMed->open();
    // The element type is spelled out because a list mixing table views and buttons has no common
    // type to deduce.
    for (QWidget *w : std::initializer_list<QWidget *>{GrOpLista, GrOpMed, btnIncluir, btnRemover})
        w->setEnabled(true);
}

// Precondition: origem is open and has a current row, since its Med_ID is read here unchecked;
// Incluir() and Remover() ensure that.
bool TMedicosAssociadosGrupos::move(Dataset *origem)
{
    // Must be taken before the move: afterwards the doctor is no longer in origem, and his row
    // could not serve as the starting point for finding a neighbour.
    const QVariant seguinte = MedicosComum::valorDoSeguinte(origem, QStringLiteral("Med_ID"));
    // The source list decides the direction: dsOpLista associates, the other one removes. Both
    // functions take the same arguments, so a single call below serves either case.
    const auto movimento =
        origem == dsOpLista ? &GruposAtendimento::associaMedico : &GruposAtendimento::desassociaMedico;
    const int movidos = movimento(*origem->connection(), Session.cliId(), origem->value(QStringLiteral("Med_ID")),
                                  m_abertura.GrupoIDAssociado);
    // Zero rows changed means the condition in the statement no longer held. The lists are read
    // again before the notice, so the user already sees the current state behind it.
    if (movidos == 0) {
        abreListas();
        RegistryKit::info(frmMedicosAssociadosGrupos::avisoMovidoPorOutro());
        return false;
    }
    Dataset *destino = origem == dsOpLista ? dsOpMed : dsOpLista;
    // The source list returns to the key saved above, so several doctors can be moved one after
    // another. The target gets an empty key, as no particular row is wanted there.
    MedicosComum::reabreEPosiciona(origem, QStringLiteral("Med_ID"), seguinte);
    MedicosComum::reabreEPosiciona(destino, QStringLiteral("Med_ID"), QVariant());
    return true;
}

void TMedicosAssociadosGrupos::Incluir()
{
    if (!dsOpLista->isOpen() || dsOpLista->isEmpty())
        return;
    move(dsOpLista);
}

void TMedicosAssociadosGrupos::Remover()
{
    if (!dsOpMed->isOpen() || dsOpMed->isEmpty())
        return;
    move(dsOpMed);
}

namespace frmMedicosAssociadosGrupos {

QString avisoMovidoPorOutro()
{
    return QStringLiteral("Outro usuário alterou o grupo deste médico antes de você; nada foi alterado. As listas "
                          "foram atualizadas.");
}

} // namespace frmMedicosAssociadosGrupos
