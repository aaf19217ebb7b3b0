/*
 * Lists the patients waiting for a doctor from a given date and moves a chosen one into the slot
 * the dialog was opened for. The constructor builds everything but leaves the query closed; the
 * first show loads it through abre, and Localizar loads it again with a patient name. Agendar
 * hands the listed appointment and the target slot to AgendamentoGravacao and closes the dialog
 * only when the transfer succeeds. After each write attempt both this list and the shared agenda
 * are read again, so the screen follows the database.
 */
#include "frmlistaEsperaForm2.h"

#include "AgendamentoGravacao.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "ListaEsperaConsultas.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace frmlistaEsperaForm2;

TlistaEsperaForm2::TlistaEsperaForm2(const Aberturas::ListaEsperaForm2 &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("listaEsperaForm2"));
    setWindowTitle(QStringLiteral("Lista de espera Form 2"));
    dsListaEspera = ListaEspera::novaAguardaDesistencia(DmClinica->UniConnectionCliente, this);

    auto *root = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *titulo = new QVBoxLayout;
    Forms::addTitle(titulo, this, QStringLiteral("LISTA DE ESPERA"));
    topo->addLayout(titulo, 1);
    btnAjuda = new QPushButton(this);
    btnAjuda->setObjectName(QStringLiteral("btnAjuda"));
    btnAjuda->setIcon(DmClinica->ImageList1.icon(15));
    // Buttons in a dialog are auto-default in Qt, so without this Enter could open the help.
    btnAjuda->setAutoDefault(false);
    topo->addWidget(btnAjuda);
    root->addLayout(topo);
    auto *cab = new QHBoxLayout;
    cab->addWidget(new QLabel(QStringLiteral("listando pacientes a partir da data:"), this));
    lbData = new QLabel(this);
    lbData->setObjectName(QStringLiteral("lbData"));
    cab->addWidget(lbData);
    cab->addStretch();
    root->addLayout(cab);
    root->addWidget(
        new QLabel(QStringLiteral("Clique com o botão direito do mouse sobre a lista para mais informações."), this));
    GrListaEspera = new QTableView(this);
    GrListaEspera->setObjectName(QStringLiteral("GrListaEspera"));
    // The table emits customContextMenuRequested only under this policy; the popup menu depends on
    // it.
    GrListaEspera->setContextMenuPolicy(Qt::CustomContextMenu);
    root->addWidget(GrListaEspera, 1);
    auto *total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Total de pacientes em espera para o médico no periodo:"), this));
    lbTotal = new QLabel(QStringLiteral("0"), this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    total->addWidget(lbTotal);
    root->addLayout(total);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Localizar1 = PopupMenu1->addAction(QStringLiteral("Localizar"));
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Agendar1 = PopupMenu1->addAction(QStringLiteral("Agendar"));
    Agendar1->setObjectName(QStringLiteral("Agendar1"));

    m_grid = new DatasetGrid(GrListaEspera, dsListaEspera, this);
    m_grid->setColumns({{QStringLiteral("COn_Data"), QStringLiteral("Data")},
                        {QStringLiteral("Con_Hora"), QStringLiteral("Hora Marcada")},
                        {QStringLiteral("Pac_Nome"), QStringLiteral("Paciente"), 220},
                        {QStringLiteral("Idade"), QStringLiteral("Idade"), 40},
                        {QStringLiteral("Pac_Fone1"), QStringLiteral("Fone 1")},
                        {QStringLiteral("Pac_Fone2"), QStringLiteral("Fone 2")},
                        {QStringLiteral("Op_Fantasia"), QStringLiteral("Convênio/Operadora"), 140},
                        {QStringLiteral("Con_Observ"), QStringLiteral("Observações"), 220},
                        {QStringLiteral("Pac_Codigo"), QStringLiteral("Prontuário")},
                        {QStringLiteral("Con_Codigo"), QStringLiteral("Código Consulta")}});
    // The row colour comes from the status letter, which is not itself a column of the grid.
    m_grid->model()->setRowColors(rowColorsByLetter(QStringLiteral("Con_Status"), appointmentStatusColors()));

    // The point arrives in viewport coordinates, as for any scroll area, so it is mapped from the
    // viewport and not from the table.
    Forms::connectHandler(GrListaEspera, &QWidget::customContextMenuRequested, this,
                          [this](const QPoint &p) { PopupMenu1->popup(GrListaEspera->viewport()->mapToGlobal(p)); });
    Forms::connectHandler(Localizar1, &QAction::triggered, this, [this] { localizar(); });
    Forms::connectHandler(Agendar1, &QAction::triggered, this, [this] { agendar(); });
    Forms::connectHandler(btnAjuda, &QPushButton::clicked, this,
                          [] { RegistryKit::openHelp(QStringLiteral("Lista de Espera Simplificada.pdf")); });
    // Keeps the total right after a refresh too, which does not pass through abre.
    Forms::connectHandler(dsListaEspera, &Dataset::rowsReset, this, [this] {
        lbTotal->setText(QString::number(dsListaEspera->isOpen() ? dsListaEspera->recordCount() : 0));
    });
    resize(980, 520);
    listaEsperaForm2 = this;
}

// Loads the list on the first real show only. Spontaneous events come from the window system, such
// as restoring a minimised window, and must not reload the list and lose the user's search.
void TlistaEsperaForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || property("vestrelShown").toBool())
        return;
    // Set before the load, so a load that fails is not tried again on the next show.
    setProperty("vestrelShown", true);
    Forms::guarded([this] {
        lbData->setText(m_abertura.IDDataForm2.toString(QStringLiteral("dd/MM/yyyy")));
        abre(QString());
    });
}

// Reopens the list for the session's clinic and the doctor and date given at opening; only the
// name changes between calls. The parameters are set while the query is closed and take effect at
// open().
void TlistaEsperaForm2::abre(const QString &nome)
{
    dsListaEspera->close();
    dsListaEspera->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsListaEspera->setParam(QStringLiteral("pMedID"), m_abertura.IDMedicoForm2);
    dsListaEspera->setParam(QStringLiteral("pDateID"), m_abertura.IDDataForm2);
    dsListaEspera->setParam(QStringLiteral("pPacNome"), nome);
    dsListaEspera->open();
    lbTotal->setText(QString::number(dsListaEspera->recordCount()));
}

// Asks for a name and reopens the list with it. Cancelling leaves the list as it is. Confirming a
// blank name still reopens the list, with an empty name, and then tells the user that none was
// given.
void TlistaEsperaForm2::localizar()
{
    // the box takes as many characters as the list's patient name holds, as a bound box does
    constexpr int kNomeDoCadastro = 100; // cad_paciente.Pac_Nome, until the list was read once
    // The field's size is used when it is known and above zero. A size of 60 limits the box to 60
    // characters; a closed list, an absent field or a size of 0 falls back to 100.
    const int largura = dsListaEspera->isOpen() && dsListaEspera->hasField(QStringLiteral("Pac_Nome"))
                            ? dsListaEspera->field(QStringLiteral("Pac_Nome")).size()
                            : 0;
    QString nome;
    if (!Dialogs::inputQuery(QStringLiteral("Pesquisa de Paciente"), QStringLiteral("Informe o nome do paciente:"),
                             nome, largura > 0 ? largura : kNomeDoCadastro))
        return;
    nome = nome.trimmed();
    abre(nome);
    if (nome.isEmpty())
        Dialogs::showMessage(QStringLiteral("Nenhum paciente informado"));
}

// Transfers the selected appointment to the slot. There are three endings: not found refreshes
// quietly, any other failure shows a message and refreshes, and success refreshes, confirms and
// closes. After a failure the dialog stays open so another patient can be chosen.
void TlistaEsperaForm2::agendar()
{
    using namespace Agenda;
    const auto naoTransferiu = [] {
        Dialogs::messageBox(kMsgNaoTransferiu, RegistryKit::Caption, Dialogs::Icon::Information, Dialogs::Ok);
    };
    // Without a current row there is no appointment to move, so nothing is written or read again.
    if (!dsListaEspera->isOpen() || dsListaEspera->isEmpty() || dsListaEspera->recNo() < 0) {
        naoTransferiu();
        return;
    }
    // The code and status are taken from the row before any refresh, which may change the current
    // row.
    const qint64 origem = dsListaEspera->value(QStringLiteral("Con_Codigo")).toLongLong();
    // This is the status the user saw in the list, and it goes along with the write. A letter that
    // matches no status leaves it empty.
    const auto listado = statusFromLetter(dsListaEspera->value(QStringLiteral("Con_Status")).toString().trimmed());
    const auto releLista = [this] {
        dsListaEspera->refresh();
        // The agenda is shared and may not be open; it is refreshed only when it is, never opened
        // from here.
        CatalogDataset *agenda = DmClinica->dsAgendaConsulta;
        if (agenda->isOpen())
            agenda->refresh();
    };
    // The slot is the one the booking was opened for (m_abertura.IDConsultaForm2), checked inside the write.
    const WriteResult r = listado ? AgendamentoGravacao::forSession().pasteTransfer(
                              origem, *listado, m_abertura.IDConsultaForm2, m_abertura.IDMedicoForm2)
                                  : WriteResult{WriteOutcome::Lost, 0};
    if (r.outcome == WriteOutcome::NotFound) {
        releLista();
        return;
    }
    if (!r.won()) {
        naoTransferiu();
        releLista();
        return;
    }
    // Refreshed before the message, so the agenda already shows the transfer while the
    // confirmation is on screen.
    releLista();
    Dialogs::messageBox(kMsgTransferida, RegistryKit::Caption, Dialogs::Icon::Information, Dialogs::Ok);
    // Reached only after a successful transfer, so an accepted result tells the opener that the
    // slot was filled.
    accept();
}
