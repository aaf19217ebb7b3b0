/*
 * Shows one patient's filed documents in a modal window and sends each action on them to the
 * additional-settings form or to the database. The opener connects the cloud client first, then
 * builds the window, loads its data and runs it. Two datasets, one for the patient and one for the
 * documents, feed the bound fields and the grid through data links; each data change leads to
 * atualizaBotoes, which decides afresh what the user may press. The button handlers read the
 * current row of the document list, do their work, and reread the list when they changed it.
 * Handlers rely on abreDados having set the clinic and opened both datasets.
 */
#include "frmArquivoProntuarioPacientes.h"

#include "ArquivoProntuarioConsultas.h"
#include "DriveArquivamento.h"
#include "frmConfiguracoesAdicionais.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "FormLayout.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "AppError.h"
#include "Clock.h"
#include "DialogMessage.h"
#include "Dialogs.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace frmArquivoProntuarioPacientes {

// Both checks come before the window is built, so a missing settings form or a refused connection
// leaves no window behind. The data is opened before the modal run starts, so the window already
// has its rows when it is first shown.
bool AbreArquivoProntuario(qint64 pacCodigo)
{
    // Written ahead of the checks, so it holds the requested record even when the call then throws
    // or returns false.
    pPacCodigoArq = pacCodigo;
    if (!frmConfiguracoesAdicionais::ConfiguracoesAdicionais)
        throw AppError(QStringLiteral("O arquivamento na nuvem não foi iniciado."));
    if (!frmConfiguracoesAdicionais::ConfiguracoesAdicionais->ConectaGoogleDrive())
        return false;
    auto *janela = new TArquivoProntuarioPacientes();
    ArquivoProntuarioPacientes = janela;
    janela->abreDados(Session.cliId(), pacCodigo);
    Forms::execModal(janela);
    return true;
}

} // namespace frmArquivoProntuarioPacientes

namespace {

QLineEdit *somenteLeitura(QWidget *parent, const char *nome)
{
    QLineEdit *e = Forms::lineEdit(parent, nome);
    e->setReadOnly(true);
    return e;
}

} // namespace

// The order matters: the links need the datasets, buildLayout binds fields and the grid to both,
// and the handlers touch buttons that exist only after buildLayout. Connecting earlier would let a
// data change reach null button pointers.
TArquivoProntuarioPacientes::TArquivoProntuarioPacientes(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TArquivoProntuarioPacientes"));
    setWindowTitle(QStringLiteral("Arquivos de prontuários de pacientes"));
    dsPacienteArquivo = ArquivoProntuarioConsultas::criaPaciente(DmClinica->UniConnectionCliente, this);
    // Con_TamanhoKb: the size the list shows, in KiB.
    dsArquivoControle = ArquivoProntuarioConsultas::criaArquivos(DmClinica->UniConnectionCliente, this);
    dPacienteArquivo = new DataLink(dsPacienteArquivo, this);
    dArquivoControle = new DataLink(dsArquivoControle, this);
    // The bound fields only display. A new description goes through RenameBtnClick and never
    // through editing the row in place.
    dPacienteArquivo->setAutoEdit(false);
    dArquivoControle->setAutoEdit(false);
    buildLayout();
    connectHandlers();
}

// Qt deletes child objects in the base destructor, when this class's own part is already gone. A
// dataChanged sent at that point would otherwise run atualizaBotoes on a half-destroyed window.
TArquivoProntuarioPacientes::~TArquivoProntuarioPacientes()
{
    // The datasets go after the buttons: their last changes must not reach the handlers.
    dPacienteArquivo->disconnect(this);
    dArquivoControle->disconnect(this);
}

void TArquivoProntuarioPacientes::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("ARQUIVO DO PACIENTE"));

    auto *paciente = new QGroupBox(this);
    auto *gp = new QGridLayout(paciente);
    // Creates a read-only field, binds it to one column of the given link and places it with its
    // caption in the grid. The same helper serves the patient panel and the row details; only the
    // link passed decides which dataset the field follows.
    const auto campo = [this](QGridLayout *g, int linha, int coluna, const QString &rotulo, const char *nome,
                              DataLink *link, const char *coluna_) {
        QLineEdit *e = somenteLeitura(this, nome);
        link->bind(e, QString::fromLatin1(coluna_));
        g->addWidget(Forms::labelled(this, rotulo, e), linha, coluna);
    };
    campo(gp, 0, 0, QStringLiteral("Código do Prontuário"), "editPac_Codigo", dPacienteArquivo, "Pac_Codigo");
    campo(gp, 0, 1, QStringLiteral("Data do Cadastro"), "editPac_Data", dPacienteArquivo, "Pac_Data");
    campo(gp, 0, 2, QStringLiteral("Data da alteração"), "editPac_DataAlteracao", dPacienteArquivo,
          "Pac_DataAlteracao");
    campo(gp, 1, 0, QStringLiteral("Nome"), "editPac_Nome", dPacienteArquivo, "Pac_Nome");
    campo(gp, 1, 2, QStringLiteral("Data de Nascimento"), "editPac_Nascimento", dPacienteArquivo, "Pac_Nascimento");
    Forms::addPanel(root, paciente);

    auto *botoes = new QHBoxLayout;
    const auto botao = [this, botoes](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
        return b;
    };
    UploadBtn = botao("UploadBtn", QStringLiteral("Salvar arquivo..."));
    DownloadBtn = botao("DownloadBtn", QStringLiteral("Baixar arquivo..."));
    RenameBtn = botao("RenameBtn", QStringLiteral("Editar Descrição..."));
    RemoveBtn = botao("RemoveBtn", QStringLiteral("Remover"));
    FileInfoBtn = botao("FileInfoBtn", QStringLiteral("Info de Arquivo na nuvem"));
    CancelBtn = botao("CancelBtn", QStringLiteral("Cancelar"));
    CancelBtn->setEnabled(false);
    botoes->addStretch();
    root->addLayout(botoes);

    auto *pesquisa = new QHBoxLayout;
    SearchEd = Forms::lineEdit(this, "SearchEd");
    SearchEd->setToolTip(QStringLiteral("Informe o nome do arquivo para pesquisar"));
    SearchBtn = new QPushButton(QStringLiteral("Pesquisar"), this);
    SearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    ClearBtn = new QPushButton(QStringLiteral("Limpar"), this);
    ClearBtn->setObjectName(QStringLiteral("ClearBtn"));
    for (QWidget *w :
         {static_cast<QWidget *>(SearchEd), static_cast<QWidget *>(SearchBtn), static_cast<QWidget *>(ClearBtn)}) {
        w->setEnabled(false);
        pesquisa->addWidget(w);
    }
    root->addLayout(pesquisa);

    GrListaPaciente = new QTableView(this);
    GrListaPaciente->setObjectName(QStringLiteral("GrListaPaciente"));
    grid = new DatasetGrid(GrListaPaciente, dsArquivoControle, this);
    // Built apart from the other columns because it also needs a number format and right
    // alignment. A size of 1.5 is shown with two decimals, as 1.50.
    GridColumn kb(QStringLiteral("Con_TamanhoKb"), QStringLiteral("Tamanho em Kb"), 90);
    kb.displayFormat = QStringLiteral("#,##0.00");
    kb.alignment = Qt::AlignRight | Qt::AlignVCenter;
    grid->setColumns({{QStringLiteral("ConDataInclusao"), QStringLiteral("Data Inclusão"), 130},
                      {QStringLiteral("Con_Descricao"), QStringLiteral("Descrição"), 250},
                      kb,
                      {QStringLiteral("Con_NomeArquivo"), QStringLiteral("Nome do Arquivo"), 200}});
    Forms::addList(root, GrListaPaciente);

    auto *detalhes = new QGroupBox(this);
    auto *gd = new QGridLayout(detalhes);
    // These fields hang on the document link, so they change with the selected row, while the
    // panel at the top stays on the patient.
    campo(gd, 0, 0, QStringLiteral("Controle"), "editIDControle", dArquivoControle, "IDControle");
    campo(gd, 0, 1, QStringLiteral("Prontuário"), "editPac_CodigoArquivo", dArquivoControle, "Pac_Codigo");
    campo(gd, 0, 2, QStringLiteral("Data do arquivamento"), "editConDataInclusao", dArquivoControle, "ConDataInclusao");
    campo(gd, 1, 0, QStringLiteral("Nome original do arquivo"), "editCon_NomeArquivo", dArquivoControle,
          "Con_NomeArquivo");
    campo(gd, 1, 1, QStringLiteral("Tamanho do arquivo"), "editCon_TamanhoBytes", dArquivoControle, "Con_TamanhoBytes");
    campo(gd, 1, 2, QStringLiteral("Descrição"), "editCon_Descricao", dArquivoControle, "Con_Descricao");
    campo(gd, 2, 0, QStringLiteral("Matrícula ou Código de Cadastro"), "editCod_Usuario", dArquivoControle,
          "Cod_Usuario");
    campo(gd, 2, 1, QStringLiteral("Tipo de Matrícula ou Código de Cadastro"), "editLoginTipo", dArquivoControle,
          "LoginTipo");
    auto *log = new QPlainTextEdit(this);
    log->setObjectName(QStringLiteral("memoCon_log"));
    log->setReadOnly(true);
    dArquivoControle->bind(log, QStringLiteral("Con_log"));
    gd->addWidget(Forms::labelled(this, QStringLiteral("Log"), log), 3, 0, 1, 2);
    auto *previa = new QLabel(this);
    previa->setObjectName(QStringLiteral("imgPrevia"));
    previa->setMinimumSize(96, 96);
    gd->addWidget(Forms::labelled(this, QStringLiteral("Prévia:"), previa), 3, 2);
    Forms::addPanel(root, detalhes);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Espaço contratado:"), this));
    rodape->addWidget(new QLabel(QStringLiteral("Espaço disponível:"), this));
    rodape->addWidget(new QLabel(QStringLiteral("Conectado a Nuvem:"), this));
    lbConectado = new QLabel(this);
    lbConectado->setObjectName(QStringLiteral("lbConectado"));
    rodape->addWidget(lbConectado);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    rodape->addWidget(ProgressBar);
    root->addLayout(rodape);
}

// Both data links lead to atualizaBotoes, so loading data or moving to another row re-evaluates
// the rights without any handler having to ask for it.
void TArquivoProntuarioPacientes::connectHandlers()
{
    Forms::connectHandler(dPacienteArquivo, &DataLink::dataChanged, this,
                          &TArquivoProntuarioPacientes::dPacienteArquivoDataChange);
    Forms::connectHandler(dArquivoControle, &DataLink::dataChanged, this,
                          &TArquivoProntuarioPacientes::dArquivoControleDataChange);
    Forms::connectHandler(UploadBtn, &QPushButton::clicked, this, &TArquivoProntuarioPacientes::UploadBtnClick);
    Forms::connectHandler(DownloadBtn, &QPushButton::clicked, this, &TArquivoProntuarioPacientes::DownloadBtnClick);
    Forms::connectHandler(RenameBtn, &QPushButton::clicked, this, &TArquivoProntuarioPacientes::RenameBtnClick);
    Forms::connectHandler(RemoveBtn, &QPushButton::clicked, this, &TArquivoProntuarioPacientes::RemoveBtnClick);
    Forms::connectHandler(FileInfoBtn, &QPushButton::clicked, this, &TArquivoProntuarioPacientes::FileInfoBtnClick);
}

// Closes each dataset before giving it new parameters, so the query runs again for the new record.
// The clinic is kept in m_cliId because download and rename need it later. Opening the list first
// means a data change may arrive while the patient is still closed; filing stays disabled then,
// and the last call settles the buttons once both are open.
void TArquivoProntuarioPacientes::abreDados(qint64 cliId, qint64 pacCodigo)
{
    m_cliId = cliId;
    dsArquivoControle->close();
    dsArquivoControle->setParam(QStringLiteral("pCliID"), cliId);
    dsArquivoControle->setParam(QStringLiteral("pPacCodigo"), pacCodigo);
    dsArquivoControle->open();
    dsPacienteArquivo->close();
    dsPacienteArquivo->setParam(QStringLiteral("pCLIID"), cliId);
    dsPacienteArquivo->setParam(QStringLiteral("pPacCodigo"), pacCodigo);
    dsPacienteArquivo->open();
    atualizaBotoes();
}

// Qt does not support exceptions leaving an event handler, so the work runs inside Forms::guarded.
void TArquivoProntuarioPacientes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Forms::guarded([this] { FormShow(); });
}

// Everything is switched off first, so if reading the row fails inside atualizaBotoes the buttons
// stay disabled.
void TArquivoProntuarioPacientes::FormShow()
{
    EnableDisableButtons(false);
    atualizaBotoes();
}

// Open is tested before empty, so a closed dataset counts as no patient.
bool TArquivoProntuarioPacientes::pacienteCarregado() const
{
    return dsPacienteArquivo->isOpen() && !dsPacienteArquivo->isEmpty();
}

bool TArquivoProntuarioPacientes::temLinha() const
{
    return dsArquivoControle->isOpen() && !dsArquivoControle->isEmpty();
}

// Reads the current row, so call it only when temLinha is true, as atualizaBotoes does. For "F"
// only the calendar day counts: a document filed at 23:50 can no longer be changed at 00:05, and a
// row without a date is refused. For "M" the code and the kind must both match, so a row with the
// same Cod_Usuario but another Usu_Tipo is refused.
bool TArquivoProntuarioPacientes::linhaPermitida() const
{
    const QString &tipo = Session.TipoAcessoLiberado;
    if (tipo == QLatin1String("F"))
        return dsArquivoControle->value(QStringLiteral("ConDataInclusao")).toDateTime().date() == Clock::today();
    if (tipo == QLatin1String("M"))
        return dsArquivoControle->value(QStringLiteral("Cod_Usuario")).toLongLong() == Session.usuIDLogin
               && dsArquivoControle->value(QStringLiteral("Usu_Tipo")).toString() == QLatin1String("M");
    return true; // an administrator, and any other kind, as the list leaves them
}

void TArquivoProntuarioPacientes::EnableDisableButtons(bool habilita)
{
    for (QPushButton *b : {DownloadBtn, RemoveBtn, RenameBtn, UploadBtn, FileInfoBtn})
        b->setEnabled(habilita);
}

// The four buttons of a row follow the row and the user's kind; filing follows the patient,
// and with a row also what the user may do with it (an empty list still lets the first
// document be filed).
void TArquivoProntuarioPacientes::atualizaBotoes()
{
    // With a patient loaded: an empty list gives linha false and pode false, so only filing is
    // enabled; a permitted row enables all five buttons; a row that is not permitted disables all
    // five, filing included.
    const bool linha = temLinha();
    const bool pode = linha && linhaPermitida();
    EnableDisableButtons(pode);
    // Must follow EnableDisableButtons, which also sets UploadBtn and would overwrite this result.
    UploadBtn->setEnabled(pacienteCarregado() && (!linha || pode));
}

void TArquivoProntuarioPacientes::dPacienteArquivoDataChange()
{
    atualizaBotoes();
}

void TArquivoProntuarioPacientes::dArquivoControleDataChange()
{
    atualizaBotoes();
}

void TArquivoProntuarioPacientes::ShowMessage(const QString &texto, bool isError)
{
    Dialogs::messageBox(texto, Dialogs::programTitle(), isError ? Dialogs::Icon::Error : Dialogs::Icon::Information,
                        Dialogs::Ok, Dialogs::Ok);
}

// Taken from the patient dataset and not from the list, so the first document can be filed while
// the list is still empty.
qint64 TArquivoProntuarioPacientes::pacCodigo() const
{
    return dsPacienteArquivo->value(QStringLiteral("Pac_Codigo")).toLongLong();
}

// Looks the form up again for each operation, so its absence becomes an error message instead of a
// null dereference.
TConfiguracoesAdicionais &TArquivoProntuarioPacientes::configuracoes() const
{
    if (!frmConfiguracoesAdicionais::ConfiguracoesAdicionais)
        throw AppError(QStringLiteral("O arquivamento na nuvem não foi iniciado."));
    return *frmConfiguracoesAdicionais::ConfiguracoesAdicionais;
}

// Closing and opening runs the query again with the parameters abreDados set. The position is lost
// in between, so a non-zero id brings the selection back to that row; pass 0 when there is no row
// to return to.
void TArquivoProntuarioPacientes::releLista(qint64 idControle)
{
    dsArquivoControle->close();
    dsArquivoControle->open();
    if (idControle)
        dsArquivoControle->locate(QStringLiteral("IDControle"), idControle);
    atualizaBotoes();
}

// All questions and checks come before the transfer, so a cancelled dialog, a repeated name or a
// description that does not fit sends nothing.
void TArquivoProntuarioPacientes::UploadBtnClick()
{
    const QString caminho = Dialogs::openFile(QStringLiteral("Abrir"), QString());
    if (caminho.isEmpty())
        return;
    // Only the file name counts, without its folder: "a/exame.pdf" and "b/exame.pdf" are the same
    // document here, and the second is refused.
    const QString nome = QFileInfo(caminho).fileName();
    const int coluna = dsArquivoControle->fieldIndex(QStringLiteral("Con_NomeArquivo"));
    // Reads the rows by index, leaving the current row where it is, so a refusal does not change
    // the selection. The comparison is exact, upper and lower case included: "Laudo.pdf" does not
    // match "laudo.pdf".
    for (int i = 0; i < dsArquivoControle->recordCount(); ++i)
        if (dsArquivoControle->valueAt(i, coluna).toString() == nome) {
            Dialogs::messageBox(
                QStringLiteral("Um arquivo com o mesmo nome já existe para este prontuário, para salvar "
                               "um novo altere o nome do arquivo."),
                QStringLiteral("VESTREL CLÍNICA"), Dialogs::Icon::Information, Dialogs::Ok, Dialogs::Ok);
            return;
        }
    QString descricao;
    if (!Dialogs::inputQuery(QStringLiteral("Incluir arquivo."), QStringLiteral("Descreva sobre este arquivo:"),
                             descricao))
        return;
    if (!DriveArquivamento::descricaoCabe(descricao)) {
        ShowMessage(QString::fromUtf8(DriveArquivamento::kDescricaoLonga), true);
        return;
    }
    // Fetched before the wait message, so a missing settings form raises its error without the
    // message appearing.
    TConfiguracoesAdicionais &cfg = configuracoes();
    const qint64 pac = pacCodigo();
    ShowWaitMessage(QStringLiteral("Salvando arquivo na nuvem, o tempo de envio depende do tamanho do arquivo e da "
                                   "velocidade da internet, não feche o sistema até o término ..."),
                    [&] { cfg.EnviaArquivo(pac, descricao, caminho); });
    // releLista does not fit here because the new row's id is not known. The name finds it
    // instead, which works because the check above refused a name already in the list.
    dsArquivoControle->close();
    dsArquivoControle->open();
    dsArquivoControle->locate(QStringLiteral("Con_NomeArquivo"), nome);
    atualizaBotoes();
}

// The cloud file is found by its name and patient, not by the row's id. The result of arquivoNuvem
// is dropped: it is called for its check alone, ahead of the wait message.
void TArquivoProntuarioPacientes::DownloadBtnClick()
{
    TConfiguracoesAdicionais &cfg = configuracoes();
    const QString nome = dsArquivoControle->value(QStringLiteral("Con_NomeArquivo")).toString();
    const qint64 pac = pacCodigo();
    DriveArquivamento::arquivoNuvem(m_cliId, pac, nome); // a number too long stops here
    ShowWaitMessage(QStringLiteral("Baixando arquivo, aguarde ..."), [&] { cfg.LocalizaeBaixa(nome, pac); });
}

// The id and the old text are read before the dialog opens, so the change applies to the row that
// was selected at the click. The old text also fills the dialog as a starting point.
void TArquivoProntuarioPacientes::RenameBtnClick()
{
    const qint64 id = dsArquivoControle->value(QStringLiteral("IDControle")).toLongLong();
    const QString anterior = dsArquivoControle->value(QStringLiteral("Con_Descricao")).toString();
    QString descricao = anterior;
    if (!Dialogs::inputQuery(QStringLiteral("Alterar"), QStringLiteral("Descreva sobre este arquivo:"), descricao))
        return;
    // Trimming serves the test only: a text of blanks is refused, but an accepted one is passed on
    // with its outer spaces.
    if (descricao.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Uma descrição é necessária para alterar."), true);
        return;
    }
    if (!DriveArquivamento::descricaoCabe(descricao)) {
        ShowMessage(QString::fromUtf8(DriveArquivamento::kDescricaoLonga), true);
        return;
    }
    // A false result is turned into an AppError, so it shares one message with the errors the call
    // itself throws. Other exception types are not caught here. After a failure the list is not
    // reread and the selection stays.
    try {
        if (!DriveArquivamento::alteraDescricao(*DmClinica->UniConnectionCliente, m_cliId, id, anterior, descricao,
                                                Session.LoginPor))
            throw AppError(QStringLiteral("o arquivo não está mais na lista."));
    } catch (const AppError &e) {
        ShowMessage(QStringLiteral("Erro ao alterar descrição: ") + e.message(), true);
        return;
    }
    releLista(id);
    ShowMessage(QStringLiteral("Descrição alterada com sucesso!"), false);
}

// Nothing is touched until the user answers Yes. The name, the patient and the id all come from
// the same current row, so they must be read before the list is reread.
void TArquivoProntuarioPacientes::RemoveBtnClick()
{
    if (Dialogs::messageBox(QStringLiteral("Tem certeza que deseja remover este arquivo?"), Dialogs::programTitle(),
                            Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No)
        != Dialogs::Yes)
        return;
    TConfiguracoesAdicionais &cfg = configuracoes();
    const bool removido = cfg.RemoveArquivo(dsArquivoControle->value(QStringLiteral("Con_NomeArquivo")).toString(),
                                            dsArquivoControle->value(QStringLiteral("Pac_Codigo")).toLongLong(),
                                            dsArquivoControle->value(QStringLiteral("IDControle")).toLongLong());
    if (!removido) {
        ShowMessage(QStringLiteral("Erro ao remover arquivo!"), true);
        return;
    }
    // The removed row cannot be located again, hence 0.
    releLista(0);
    ShowMessage(QStringLiteral("Arquivo removido com sucesso!"), false);
}

// Changes nothing in the list, so no reread follows.
void TArquivoProntuarioPacientes::FileInfoBtnClick()
{
    configuracoes().FileInfo(dsArquivoControle->value(QStringLiteral("Con_NomeArquivo")).toString(),
                             dsArquivoControle->value(QStringLiteral("Pac_Codigo")).toLongLong());
}
