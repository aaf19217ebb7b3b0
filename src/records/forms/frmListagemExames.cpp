/*
 * Shows one patient's exams and procedures in a grid that cannot be edited. The constructor builds
 * the widgets and prepares the dataset and its columns, but leaves the list closed. The first
 * showEvent runs abrir once under Forms::guarded. abrir loads the patient first and opens the list
 * only when that patient is found, so the patient strip, the grid and the total belong to the same
 * patient.
 */
#include "frmListagemExames.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "AnamneseComum.h"
#include "Clock.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "DocumentoFormularioPartes.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "ProntuarioConsultas.h"
#include "RegistryKit.h"
#include "Session.h"

namespace {

const QString kPacienteNaoEncontradoExames =
    QStringLiteral("Paciente não encontrado, talvez este paciente tenha sido removido.");

} // namespace

void TListagemExames::preparaProcedimentos(Dataset &ds)
{
    ProntuarioConsultas::preparaExames(ds);
}

TListagemExames::TListagemExames(const Aberturas::ListagemExames &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TListagemExames"));
    setWindowTitle(QStringLiteral("Listagem de Exames"));
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("LISTAGEM DE EXAMES E PROCEDIMENTOS"));
    faixaPaciente = new TPatientStrip(TPatientStrip::Idade::Anos, this);
    root->addWidget(faixaPaciente);
    root->addWidget(new QLabel(QStringLiteral("Lista de Exames e Procedimentos "), this));
    GrListaExames = new QTableView(this);
    GrListaExames->setObjectName(QStringLiteral("GrListaExames"));
    GrListaExames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrListaExames->setSelectionBehavior(QAbstractItemView::SelectRows);
    root->addWidget(GrListaExames, 1);
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFrameShape(QFrame::StyledPanel);
    root->addWidget(StatusBar1);
    resize(1000, 600);

    m_paciente = AnamneseComum::novoPacienteP(this);
    // The dataset is a child of the dialog and goes away with it, while the connection belongs to
    // DmClinica and is only used here.
    m_procedimentos = new Dataset(DmClinica->UniConnectionCliente, this);
    m_procedimentos->setObjectName(QStringLiteral("dsProcedimentos"));
    // The statement has to be in place before abrir fills pCliID and pPacCodigo and opens the
    // dataset.
    preparaProcedimentos(*m_procedimentos);
    m_procedimentos->setReadOnly(true);
    m_grid = new DatasetGrid(GrListaExames, m_procedimentos, this);
    // Built apart from the other columns because it also needs a display format, which their brace
    // lists do not give.
    GridColumn data(QStringLiteral("COn_Data"), QStringLiteral("Data"), 90);
    data.displayFormat = QStringLiteral("dd/mm/yyyy");
    m_grid->setColumns({{QStringLiteral("StatusAtendimento"), QStringLiteral("Status Atendimento"), 120},
                        data,
                        {QStringLiteral("HORA"), QStringLiteral("Hora Marcada"), 80},
                        {QStringLiteral("Codigo"), QStringLiteral("Codigo"), 90},
                        {QStringLiteral("Descricao"), QStringLiteral("Descrição"), 300},
                        {QStringLiteral("Qtde"), QStringLiteral("Quantidade"), 80},
                        {QStringLiteral("Medico"), QStringLiteral("Realizado pelo Médico"), 200}});
}

void TListagemExames::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    // Qt sends a show event each time the dialog is shown again. The flag is set before abrir
    // runs, so a load that fails is not repeated by a later show.
    m_shown = true;
    Forms::guarded([this] { abrir(); });
}

void TListagemExames::abrir()
{
    const QVariantMap paciente = AnamneseComum::carregaPaciente(*m_paciente, m_abertura.PPacCodigoExameProced);
    // An empty map means the patient was not found. The strip is cleared and the dialog stays up
    // with the list unopened and no total.
    if (paciente.isEmpty()) {
        faixaPaciente->mostrar({}, Clock::today());
        ProntuarioConsultas::desconecta();
        RegistryKit::info(kPacienteNaoEncontradoExames);
        return;
    }
    faixaPaciente->mostrar(paciente, Clock::today());
    // Closed first so that the open below runs the statement with the new parameters.
    m_procedimentos->close();
    m_procedimentos->setParam(QStringLiteral("pCliID"), Session.cliId());
    m_procedimentos->setParam(QStringLiteral("pPacCodigo"), m_abertura.PPacCodigoExameProced);
    m_procedimentos->open();
    StatusBar1->setText(QStringLiteral("Total de: ") + QString::number(m_procedimentos->recordCount()));
}
