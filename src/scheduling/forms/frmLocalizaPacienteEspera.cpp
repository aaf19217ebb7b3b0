/*
 * Searches one doctor's waiting list from a given day and hands back the entry the user picks. The
 * list is loaded only through abre(), which showEvent() calls with no name and localizar() with
 * the typed one. Row changes and reloads reach listaMudou(), which keeps the total and the note in
 * step with the dataset. selecionar() turns the current row into the answer, points the shared
 * patient dataset at its patient and accepts; closing the window any other way leaves the answer
 * unset.
 */
#include "frmLocalizaPacienteEspera.h"

#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "ListaEsperaConsultas.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace frmLocalizaPacienteEspera;

TLocalizaPacienteEspera::TLocalizaPacienteEspera(const Aberturas::LocalizaPacienteEspera &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("LocalizaPacienteEspera"));
    setWindowTitle(QStringLiteral("Localizar paciente em lista de espera"));
    // Nothing is queried here: the dataset stays closed until the first show, when abre() fills in
    // its parameters.
    dsListaEspera = ListaEspera::novaLocalizacaoEspera(DmClinica->UniConnectionCliente, this);

    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("LOCALIZAR PACIENTE EM LISTA DE ESPERA"));
    root->addWidget(new QLabel(QStringLiteral("Localize o paciente na lista e clique em selecionar."), this));
    root->addWidget(new QLabel(
        QStringLiteral("Ao selecionar, os dados deste paciente poderão ser alterados na tela anterior."), this));
    root->addWidget(new QLabel(
        QStringLiteral("Após agendamento, este paciente tem seu status alterado para Agendado na espera."), this));
    root->addWidget(new QLabel(QStringLiteral("Informe Nome para pesquisar um paciente."), this));
    auto *busca = new QHBoxLayout;
    editLocalizar = new QLineEdit(this);
    editLocalizar->setObjectName(QStringLiteral("editLocalizar"));
    busca->addWidget(editLocalizar, 1);
    btnLocalizar =
        Forms::barButton(this, busca, "btnLocalizar", QStringLiteral("Localizar"), Forms::BarButtonNoAutoDefault);
    root->addLayout(busca);
    root->addWidget(
        new QLabel(QStringLiteral("A lista abaixo apresenta todos os pacientes aguardando para este médico a "
                                  "partir da data selecionada da consulta."),
                   this));
    root->addWidget(
        new QLabel(QStringLiteral("A lista exibe por ordem dos mais antigos para os mais recentes."), this));
    GrListaEspera = new QTableView(this);
    GrListaEspera->setObjectName(QStringLiteral("GrListaEspera"));
    root->addWidget(GrListaEspera, 1);
    auto *total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Total de pacientes em espera para o médico no periodo:"), this));
    lbTotal = new QLabel(QStringLiteral("0"), this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    total->addWidget(lbTotal);
    root->addLayout(total);
    memoObservacao = new QPlainTextEdit(this);
    memoObservacao->setObjectName(QStringLiteral("memoObservacao"));
    memoObservacao->setReadOnly(true);
    memoObservacao->setMaximumHeight(60);
    root->addWidget(memoObservacao);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    btnSelecionar =
        Forms::barButton(this, bar, "btnSelecionar", QStringLiteral("Selecionar"), Forms::BarButtonNoAutoDefault);
    root->addLayout(bar);

    m_grid = new DatasetGrid(GrListaEspera, dsListaEspera, this);
    m_grid->setColumns({{QStringLiteral("Esp_Status"), QStringLiteral("NiV"), 30},
                        {QStringLiteral("Esp_DataIni"), QStringLiteral("A partir de:")},
                        {QStringLiteral("Esp_DataFim"), QStringLiteral("Até a data de:")},
                        {QStringLiteral("Pac_Nome"), QStringLiteral("Paciente"), 240},
                        {QStringLiteral("Pac_Fone1"), QStringLiteral("Fone 1")},
                        {QStringLiteral("Pac_Fone2"), QStringLiteral("Fone 2")},
                        {QStringLiteral("TemDataFim"), QStringLiteral("Possui data limite?")},
                        {QStringLiteral("Con_Data"), QStringLiteral("Data em que foi agendado")}});

    // Both signals are needed: the note belongs to the current row, while the total belongs to the
    // whole set and changes on a reload.
    Forms::connectHandler(dsListaEspera, &Dataset::currentRowChanged, this, [this] { listaMudou(); });
    Forms::connectHandler(dsListaEspera, &Dataset::rowsReset, this, [this] { listaMudou(); });
    Forms::connectHandler(btnLocalizar, &QPushButton::clicked, this, [this] { localizar(); });
    Forms::connectHandler(editLocalizar, &QLineEdit::returnPressed, this, [this] { localizar(); });
    Forms::connectHandler(btnSelecionar, &QPushButton::clicked, this, [this] { selecionar(); });
    resize(860, 560);
    // The namespace pointer is a QPointer, so it turns null by itself when this window is
    // destroyed; a second window would take its place.
    LocalizaPacienteEspera = this;
}

void TLocalizaPacienteEspera::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimized window.
    // With the property, they keep the load to the first show, so a search already made is not
    // thrown away.
    if (event->spontaneous() || property("vestrelShown").toBool())
        return;
    // Marked before loading, so a later show does not load again even if this load fails.
    setProperty("vestrelShown", true);
    Forms::guarded([this] {
        editLocalizar->clear();
        abre(QString());
    });
}

// Points the dataset at the session clinic, the doctor and the day of the opening, plus the name.
// The old result is closed first, so the new parameters take effect on a fresh open.
void TLocalizaPacienteEspera::abre(const QString &nome)
{
    dsListaEspera->close();
    dsListaEspera->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsListaEspera->setParam(QStringLiteral("pMedID"), m_abertura.MedCodigoLocaliza);
    // Only the day is sent, as year-month-day text; the time of the opening value is dropped.
    dsListaEspera->setParam(QStringLiteral("pDataID"), m_abertura.DataIniLocaliza.date().toString(QStringLiteral("yyyy-MM-dd")));
    dsListaEspera->setParam(QStringLiteral("pPacNomeID"), nome);
    dsListaEspera->open();
    // Called directly as well, so the labels are right without depending on which signals open()
    // emits.
    listaMudou();
}

void TLocalizaPacienteEspera::listaMudou()
{
    // Total and note have different conditions: with rows but no current one (recNo below 0) the
    // count still shows and the note is blank.
    const bool linhas = dsListaEspera->isOpen() && !dsListaEspera->isEmpty();
    lbTotal->setText(QString::number(linhas ? dsListaEspera->recordCount() : 0));
    memoObservacao->setPlainText(linhas && dsListaEspera->recNo() >= 0
                                     ? dsListaEspera->field(QStringLiteral("Esp_Observacao")).toString()
                                     : QString());
}

void TLocalizaPacienteEspera::localizar()
{
    // Text made only of blanks counts as nothing typed and brings the unfiltered list back.
    const QString texto = editLocalizar->text().trimmed();
    if (texto.isEmpty()) {
        abre(QString());
        return;
    }
    abre(texto);
    if (dsListaEspera->isEmpty()) {
        RegistryKit::info(QStringLiteral("Nome não encontrado."));
        // After a search without a match the list is loaded again without a name, so the user is
        // not left with an empty grid; the typed text stays in the box.
        abre(QString());
    }
}

void TLocalizaPacienteEspera::selecionar()
{
    // Set before anything else, so accepting without a current row answers -1, which the caller
    // can tell from the empty optional of a closed window.
    m_pCodigoEsperalocaliza = -1;
    if (dsListaEspera->isOpen() && !dsListaEspera->isEmpty() && dsListaEspera->recNo() >= 0) {
        // The entry's patient becomes the patient dataset's current row, only while active.
        CatalogDataset *p = DmClinica->dsVestrelPaciente;
        p->close();
        p->setParam(QStringLiteral("pCLIID"), Session.cliId());
        p->setParam(QStringLiteral("pPacNome"), QString());
        p->setParam(QStringLiteral("pPacCodigo"), dsListaEspera->value(QStringLiteral("Pac_Codigo")).toLongLong());
        p->setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
        p->open();
        // Taken whether or not the patient query found a row, so an entry can come back while the
        // patient dataset is empty.
        m_pCodigoEsperalocaliza = dsListaEspera->value(QStringLiteral("Espera_Codigo")).toLongLong();
    }
    accept();
}
