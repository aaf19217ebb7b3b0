#include "frmListagemExames.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "AnamneseComum.h"
#include "Clock.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "DocumentoFormularioPartes.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "MorseRegras.h"
#include "RegistryKit.h"
#include "Session.h"

namespace {

const QString kPacienteNaoEncontrado =
    QStringLiteral("Paciente não encontrado, talvez este paciente tenha sido removido.");

// The status text of a line: the letter's text of the same rule the tests check, the letters
// and their texts given as lists (pLetras, pTextos), any other status pOutro.
const char *const kStatus = "COALESCE(ELT(FIELD(C.Con_Status, :pLetras), :pTextos), :pOutro)";

} // namespace

void TListagemExames::preparaProcedimentos(Dataset &ds)
{
    ds.setSql(QStringLiteral("SELECT ") + QLatin1String(kStatus)
              + QStringLiteral(
                  " AS StatusAtendimento, C.Con_Status, C.Con_Data AS COn_Data, C.Con_Hora AS HORA, "
                  "P.con_ID AS LinhaID, P.Pro_Codigo AS Codigo, P.Pro_Nome AS Descricao, P.Pro_Qtde AS Qtde, "
                  "P.Med_Nome AS Medico "
                  "FROM vestrel35_clientes.consulta C "
                  "LEFT JOIN vestrel35_clientes.consulta_procedimentos P ON P.Con_Codigo = C.Con_Codigo "
                  "WHERE C.Cli_ID = :pCliID AND C.Con_Origem = 'E' AND P.Pro_Codigo IS NOT NULL "
                  "AND C.Con_Status IN ('R', 'A', 'J', 'P') AND C.Pac_Codigo = :pPacCodigo "
                  "UNION "
                  "SELECT ")
              + QLatin1String(kStatus)
              + QStringLiteral(
                  ", C.Con_Status, C.Con_Data, C.Con_Hora, P.GuiProcedID, P.CodigoProcedimento, P.Descricao, "
                  "P.Qtde, P.NomeProfissional "
                  "FROM vestrel35_clientes.consulta C "
                  "LEFT JOIN vestrel35_guias.guia_tuss_novopadrao G ON C.Con_Codigo = G.GuRegOrigem AND G.Cli_ID = "
                  "C.Cli_ID "
                  "LEFT JOIN vestrel35_guias.guia_tuss_novopadraoprocedimentos P ON G.GuID = P.GuiID "
                  "WHERE C.Cli_ID = :pCliID AND G.GuiStatus <> 'E' AND G.GuRegTipo = 'O' "
                  "AND C.Con_Status IN ('R', 'A', 'J', 'P') AND C.Pac_Codigo = :pPacCodigo "
                  "ORDER BY COn_Data DESC, HORA DESC, Descricao LIMIT 100"));
    QStringList letras, textos;
    for (const char *l : {"R", "J", "P", "A"}) {
        letras << QString::fromLatin1(l);
        textos << AnamneseRegras::statusAtendimento(letras.last());
    }
    ds.setParam(QStringLiteral("pLetras"), letras);
    ds.setParam(QStringLiteral("pTextos"), textos);
    ds.setParam(QStringLiteral("pOutro"), AnamneseRegras::statusAtendimento(QString()));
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
    m_procedimentos = new Dataset(DmClinica->UniConnectionCliente, this);
    m_procedimentos->setObjectName(QStringLiteral("dsProcedimentos"));
    preparaProcedimentos(*m_procedimentos);
    m_procedimentos->setReadOnly(true);
    m_grid = new DatasetGrid(GrListaExames, m_procedimentos, this);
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
    m_shown = true;
    Forms::guarded([this] { abrir(); });
}

void TListagemExames::abrir()
{
    const QVariantMap paciente = AnamneseComum::carregaPaciente(*m_paciente, m_abertura.PPacCodigoExameProced);
    if (paciente.isEmpty()) {
        faixaPaciente->mostrar({}, Clock::today());
        DmClinica->UniConnectionCliente->disconnectFromServer();
        RegistryKit::info(kPacienteNaoEncontrado);
        return;
    }
    faixaPaciente->mostrar(paciente, Clock::today());
    m_procedimentos->close();
    m_procedimentos->setParam(QStringLiteral("pCliID"), Session.cliId());
    m_procedimentos->setParam(QStringLiteral("pPacCodigo"), m_abertura.PPacCodigoExameProced);
    m_procedimentos->open();
    StatusBar1->setText(QStringLiteral("Total de: ") + QString::number(m_procedimentos->recordCount()));
}
