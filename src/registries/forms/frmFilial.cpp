/*
 * Lists, searches, adds and changes the branches of the clinic in the session, on a dataset the
 * form creates for itself. The constructor creates the dataset, builds the widgets and then binds
 * them, and the list is read on the first show. A CadastroBase object ties together the grid, the
 * search panel, the button states and the pending edit, while a DataLink carries values between
 * boxes and row. Incluir and Alterar start an edit, and Salvar commits, checks and posts it. There
 * is no delete here: a branch is switched off by setting Cli_Status to "D".
 */
#include "frmFilial.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "CadastroBase.h"
#include "CepPreenchimento.h"
#include "ClinicaComum.h"
#include "ClinicaRegras.h"
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "CadastrosConsultas.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "MedicosComum.h"
#include "TelefoneTeclas.h"
#include "RegistryKit.h"
#include "Session.h"
#include "ScrollHelpers.h"

using MedicosComum::criar;

namespace {

// The buttons are children of the group box, which makes them exclusive among themselves and apart
// from the form's other group. Their object names matter, since the search buttons are looked up
// by name later. Their order matters too, since bindRadio is given its letters as a plain list.
QGroupBox *grupoDeOpcoesFilial(QWidget *parent, const char *objectName, const QString &titulo,
                               std::initializer_list<std::pair<const char *, QString>> opcoes)
{
    auto *g = criar<QGroupBox>(parent, objectName, titulo);
    auto *l = new QHBoxLayout(g);
    l->setContentsMargins(6, 2, 6, 2); // a row of choices, no taller than it needs
    for (const auto &[nome, texto] : opcoes)
        l->addWidget(criar<QRadioButton>(g, nome, texto));
    return g;
}

} // namespace

TFilial::TFilial(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFilial"));
    setWindowTitle(QStringLiteral("Filial"));
    // The dataset must exist before ligaDados(), which hands it to the link and to the base. The
    // form is passed as its parent.
    dsFilial = CadastrosConsultas::criaFiliais(DmClinica->UniConnectionCliente, this);
    // The widgets have to be built before ligaDados() binds them.
    montaTela();
    ligaDados();
}

TFilial::~TFilial()
{
    // An unfinished edit is dropped here, while the form's child objects still exist: QObject
    // deletes them after this body has run.
    m_base->descartaPendente();
}

void TFilial::montaTela()
{
    auto *raiz = new QVBoxLayout(this);
    Forms::addTitle(raiz, this, QStringLiteral("CADASTRO DE FILIAIS"));
    // The two notes side by side.
    auto *notas = new QHBoxLayout;
    raiz->addLayout(notas);
    for (const auto &[nome, texto] :
         {std::pair{"lbNotaAgenda",
                    QStringLiteral("A filial altera a forma de agendar e acessar, ela separa a agenda do "
                                   "médico para facilitar o agendamento.")},
          std::pair{
              "lbNotaFormularios",
              QStringLiteral("A filial também altera alguns formulários para exibir a logomarca e o endereço.")}}) {
        auto *nota = criar<QLabel>(this, nome, texto);
        nota->setWordWrap(true);
        notas->addWidget(nota, 1);
    }

    pnlPesquisa = criar<QWidget>(this, "pnlPesquisa");
    auto *busca = new QHBoxLayout(pnlPesquisa);
    busca->addWidget(new QLabel(QStringLiteral("Localizar"), pnlPesquisa));
    editLocalizar = criar<QLineEdit>(pnlPesquisa, "editLocalizar");
    busca->addWidget(editLocalizar, 1);
    btnLocalizar = criar<QPushButton>(pnlPesquisa, "btnLocalizar", QStringLiteral("Localizar"));
    busca->addWidget(btnLocalizar);
    rgStatusPEsquisa = grupoDeOpcoesFilial(
        pnlPesquisa, "rgStatusPEsquisa", QStringLiteral("Status"),
        {{"rbPesqAtivos", QStringLiteral("Ativos")}, {"rbPesqDesativados", QStringLiteral("Desativados")}});
    // The search starts on active branches, so letraStatusPesquisa() gives "A" until the user
    // picks the other button.
    rgStatusPEsquisa->findChild<QRadioButton *>(QStringLiteral("rbPesqAtivos"))->setChecked(true);
    busca->addWidget(rgStatusPEsquisa);
    Forms::addPanel(raiz, pnlPesquisa);

    GrListaOperadora = criar<QTableView>(this, "GrListaOperadora");
    GrListaOperadora->verticalHeader()->hide();
    GrListaOperadora->horizontalHeader()->setStretchLastSection(true);
    Forms::addList(raiz, GrListaOperadora);
    // Asks for room for five rows, so that the data panel below does not squeeze the list away.
    Forms::keepRows(GrListaOperadora, 5);
    auto *legendas = new QHBoxLayout;
    legendas->addWidget(MedicosComum::legenda(this, "lbLegendaDesativada", QStringLiteral("Filial desativada"),
                                              MedicosComum::corRemovido()));
    legendas->addStretch(1);
    raiz->addLayout(legendas);

    pnlDados = criar<QWidget>(this, "pnlDados");
    auto *g = new QGridLayout(pnlDados);
    int linha = 0;
    // Each field takes two grid columns, the label in coluna and the box from coluna + 1, with
    // largura counting the box's columns alone. So editNome, at column 0 with width 5, has its
    // label in column 0 and its box over columns 1 to 5. linha is captured by reference, so each
    // ++linha moves the following fields down a row.
    auto campo = [&](const char *nome, const QString &legenda, int coluna, int largura = 1) {
        auto *e = criar<QLineEdit>(pnlDados, nome);
        g->addWidget(new QLabel(legenda, pnlDados), linha, coluna);
        g->addWidget(e, linha, coluna + 1, 1, largura);
        return e;
    };
    editFilID = campo("editFilID", QStringLiteral("ID Filial"), 0);
    editFilID->setReadOnly(true);
    // Tab and mouse clicks pass over the ID, which is not typed by the user.
    editFilID->setFocusPolicy(Qt::NoFocus);
    editCNPJCPF = campo("editCNPJCPF", QStringLiteral("CNPJ ou CPF"), 2);
    editRegANS = campo("editRegANS", QStringLiteral("Registro CNES"), 4);
    ++linha;
    editNome = campo("editNome", QStringLiteral("Nome Razão Social"), 0, 5);
    ++linha;
    editFantasia = campo("editFantasia", QStringLiteral("Nome Fantasia"), 0, 3);
    editEmail = campo("editEmail", QStringLiteral("E-Mail"), 4);
    ++linha;
    editCEP = campo("editCEP", QStringLiteral("CEP"), 0);
    editEndereco = campo("editEndereco", QStringLiteral("Endereço"), 2, 3);
    ++linha;
    editNum = campo("editNum", QStringLiteral("Número"), 0);
    editComp = campo("editComp", QStringLiteral("Complemento"), 2);
    editBairro = campo("editBairro", QStringLiteral("Bairro"), 4);
    ++linha;
    editCidade = campo("editCidade", QStringLiteral("Cidade"), 0);
    editEstado = campo("editEstado", QStringLiteral("Estado"), 2);
    editFone1 = campo("editFone1", QStringLiteral("Fone1"), 4);
    ++linha;
    // The group is created here but enters the grid further down, in the row of the logo's
    // buttons.
    rgStatus =
        grupoDeOpcoesFilial(pnlDados, "rgStatus", QStringLiteral("Status"),
                            {{"rbAtivo", QStringLiteral("Ativo")}, {"rbDesativado", QStringLiteral("Desativado")}});
    g->addWidget(new QLabel(QStringLiteral("Logomarca"), pnlDados), linha, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Cabeçalho das impressões"), pnlDados), linha, 2, 1, 4);
    ++linha;
    imgLogomarca = criar<QLabel>(pnlDados, "imgLogomarca");
    imgLogomarca->setMinimumSize(160, 80);
    imgLogomarca->setFrameShape(QFrame::StyledPanel);
    imgLogomarca->setAlignment(Qt::AlignCenter);
    g->addWidget(imgLogomarca, linha, 0, 1, 2);
    memoCabecalho = criar<QPlainTextEdit>(pnlDados, "memoCabecalho");
    memoCabecalho->setMaximumHeight(80);
    g->addWidget(memoCabecalho, linha, 2, 1, 4);
    ++linha;
    auto *logo = new QHBoxLayout;
    btnImagem = criar<QPushButton>(pnlDados, "btnImagem", QStringLiteral("Imagem"));
    btnRemover = criar<QPushButton>(pnlDados, "btnRemover", QStringLiteral("Remover"));
    logo->addWidget(btnImagem);
    logo->addWidget(btnRemover);
    logo->addStretch(1);
    g->addLayout(logo, linha, 0, 1, 2);
    // The status beside the logo's buttons: the panel leaves the window's height to the list.
    g->addWidget(rgStatus, linha, 2, 1, 2);
    Forms::addPanel(raiz, Forms::verticalScroll(this, pnlDados));

    auto *botoes = new QHBoxLayout;
    btnIncluir = criar<QPushButton>(this, "btnIncluir", QStringLiteral("Incluir"));
    btnAlterar = criar<QPushButton>(this, "btnAlterar", QStringLiteral("Alterar"));
    btnCancelar = criar<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnSalvar = criar<QPushButton>(this, "btnSalvar", QStringLiteral("Salvar"));
    btnAjuda = criar<QPushButton>(this, "btnAjuda", QStringLiteral("Ajuda")); // no action
    for (QPushButton *b : {btnIncluir, btnAlterar, btnCancelar, btnSalvar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btnAjuda);
    raiz->addLayout(botoes);
}

void TFilial::ligaDados()
{
    m_link = new DataLink(dsFilial, this);
    // With auto-edit off, an edit is meant to begin through Incluir or Alterar, not by typing in a
    // box.
    m_link->setAutoEdit(false);
    m_link->bind(editFilID, QStringLiteral("Fil_ID"))->setReadOnly(true);
    m_link->bind(editNome, QStringLiteral("Cli_Nome"));
    m_link->bind(editFantasia, QStringLiteral("Cli_Fantasia"));
    m_link->bind(editCNPJCPF, QStringLiteral("Cli_CNPJ_CPF"));
    m_link->bind(editRegANS, QStringLiteral("Cli_RegANS"));
    m_link->bind(editEmail, QStringLiteral("Cli_Email"))->setCharCase(LineEditBinding::CharCase::Lower);
    // The mask adds a dot and a hyphen on screen, so 12345678 reads as 12.345-678. Salvar() checks
    // the value held in the dataset, not this text.
    m_link->bindMasked(editCEP, QStringLiteral("Cli_CEP"), QStringLiteral("99.999-999;0; "));
    m_link->bind(editEndereco, QStringLiteral("Cli_Endereco"));
    m_link->bind(editNum, QStringLiteral("Cli_Num"));
    m_link->bind(editComp, QStringLiteral("Cli_Comp"));
    m_link->bind(editBairro, QStringLiteral("Cli_Bairro"));
    m_link->bind(editCidade, QStringLiteral("Cli_Cidade"));
    m_link->bind(editEstado, QStringLiteral("Cli_Estado"))->setCharCase(LineEditBinding::CharCase::Upper);
    m_link->bind(editFone1, QStringLiteral("Cli_Fone1"));
    TelefoneTeclas::install(editFone1);
    // The letters follow the order in which the buttons were created: "A" for rbAtivo, "D" for
    // rbDesativado. Changing one order without the other would store the wrong status.
    m_link->bindRadio(rgStatus, QStringLiteral("Cli_Status"), {QStringLiteral("A"), QStringLiteral("D")});
    m_link->bindImage(imgLogomarca, QStringLiteral("Cli_Logomarca"));
    m_link->bind(memoCabecalho, QStringLiteral("Cli_Cabecalho"));

    m_base = new CadastroBase(this, dsFilial, m_link);
    // The list is loaded from this callback, not from the constructor, so creating the form does
    // not run that query.
    m_base->aoMostrar([this] { abreTela(); });
    m_grid = m_base->lista(GrListaOperadora, {{QStringLiteral("Fil_ID"), QStringLiteral("ID Filial"), 80},
                                              {QStringLiteral("Cli_Fantasia"), QStringLiteral("Nome Fantasia")}});
    // The full list mixes active and inactive branches. Those with "D" get the colour shown in the
    // legend under the grid.
    m_grid->model()->setRowColors(rowColorsByLetter(QStringLiteral("Cli_Status"),
                                                    {{QStringLiteral("D"), {MedicosComum::corRemovido(), Qt::black}}}));

    m_estados = m_base->estados();
    // Search and list are locked during an edit, so the user cannot move to another row with
    // changes still pending.
    m_estados->enableIn({btnIncluir, pnlPesquisa, GrListaOperadora}, RowState::NoRow | RowState::Browsing);
    // Altering needs a current row, so this button stays off when the list is empty.
    m_estados->enableIn(btnAlterar, RowState::Browsing);
    // Disabling pnlDados also disables what is inside it, including the logo's two buttons, so the
    // image can be changed from the form only while a row is being inserted or edited.
    m_estados->enableIn({btnCancelar, btnSalvar, pnlDados}, RowState::Inserting | RowState::Editing);
    m_estados->onApply([this](RowState estado) {
        // No row (also while the form and its query are going): nothing to read.
        if (estado == RowState::NoRow) {
            imgLogomarca->setVisible(false);
            return;
        }
        const QVariant logo = dsFilial->value(QStringLiteral("Cli_Logomarca"));
        // A null logo and one of zero bytes are treated alike: the picture frame is hidden.
        imgLogomarca->setVisible(!logo.isNull() && !logo.toByteArray().isEmpty());
    });

    m_base->painelBusca({.caixa = editLocalizar, .botao = btnLocalizar, .vazia = true}, [this] { Localizar(); });
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &TFilial::Incluir);
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, &TFilial::Alterar);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, [this] { m_base->descartaPendente(); });
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TFilial::Salvar);
    Forms::connectHandler(btnImagem, &QPushButton::clicked, this, [this] { ClinicaComum::carregaLogomarca(dsFilial); });
    Forms::connectHandler(btnRemover, &QPushButton::clicked, this, [this] { ClinicaComum::removeLogomarca(dsFilial); });
    // This passes the same boxes and style as CepConsulta(), so both ways of looking up a CEP work
    // on the same fields.
    CepPreenchimento::instala(m_base, campos(), CepPreenchimento::Estilo::Clinica);
    // No list has been loaded yet, so the states are applied once here to give the buttons and the
    // logo a defined start.
    m_estados->apply();
}

// The first show: what the form reads only when the user sees it.
void TFilial::abreTela()
{
    listaTodas();
}

QString TFilial::letraStatusPesquisa() const
{
    // If the button is not found, the search falls back to active branches.
    const auto *desativados = rgStatusPEsquisa->findChild<QRadioButton *>(QStringLiteral("rbPesqDesativados"));
    return desativados && desativados->isChecked() ? QStringLiteral("D") : QStringLiteral("A");
}

// Every branch of the clinic, whatever its status.
void TFilial::listaTodas()
{
    CadastrosConsultas::listaTodasFiliais(*dsFilial, Session.cliId());
}

// Searches by text and status, or goes back to the full list when the box is blank.
void TFilial::Localizar()
{
    // Loading other rows would disturb a row that is still being edited, so the search does
    // nothing until the edit ends.
    if (m_base->editando())
        return;
    const QString texto = editLocalizar->text();
    // A blank or all-space text ignores the status choice: with "Desativados" marked and the box
    // empty, active branches are listed too.
    if (texto.trimmed().isEmpty()) {
        listaTodas();
        return;
    }
    // The text goes on as typed; trimming served only the test for blank. A leading space
    // therefore still reaches the search.
    m_base->busca([&](Dataset &d) {
        CadastrosConsultas::preparaPesquisaFiliais(d, Session.cliId(), letraStatusPesquisa(), texto);
    });
}

void TFilial::Incluir()
{
    if (m_base->editando())
        return;
    // A row can be appended only to an open dataset, so the list is loaded first if that has not
    // happened yet.
    if (!dsFilial->isOpen())
        listaTodas();
    dsFilial->append();
    // The clinic's key has no box on the form, so it is set here. Without it the new branch would
    // not be tied to the clinic whose list is shown.
    dsFilial->setValue(QStringLiteral("Cli_ID"), Session.cliId());
    // A new branch starts active, and the status buttons let the user change that before saving.
    dsFilial->setValue(QStringLiteral("Cli_Status"), QStringLiteral("A"));
    // The focus comes after append(): pnlDados is disabled outside an edit, and a disabled widget
    // does not take the focus.
    editNome->setFocus();
}

void TFilial::Alterar()
{
    // There must be an open dataset with a current row. A second call during an edit is ignored,
    // so the changes already made stay as they are.
    if (!dsFilial->isOpen() || dsFilial->isEmpty() || m_base->editando())
        return;
    dsFilial->edit();
    editNome->setFocus();
}

void TFilial::Salvar()
{
    if (!m_base->editando())
        return;
    // The check below reads most values from the dataset, so what is still pending in the boxes
    // must be brought over first.
    m_link->commit();
    // The CNPJ or CPF is checked as it appears in its box, while the two names and the CEP are
    // checked as stored in the row.
    const ClinicaRegras::Falha f =
        ClinicaRegras::verificaFilial({dsFilial->value(QStringLiteral("Cli_Nome")).toString(),
                                       dsFilial->value(QStringLiteral("Cli_Fantasia")).toString(), editCNPJCPF->text(),
                                       dsFilial->value(QStringLiteral("Cli_CEP")).toString()});
    // A refused row is not posted and stays in edit with the committed values, so the user can
    // correct them or cancel.
    if (!f.ok()) {
        RegistryKit::info(f.mensagem);
        // The check reports a field, colunaDe() turns it into a column name, and the base moves
        // the focus by that name.
        m_base->foca(ClinicaComum::colunaDe(f.campo));
        return;
    }
    // No message after the post; a failing one (a required column left empty, the logo
    // among them) reaches the default error box and leaves the row in edit.
    dsFilial->post();
}

// Runs the CEP lookup on request, apart from the handling installed in ligaDados().
void TFilial::CepConsulta()
{
    CepPreenchimento::consulta(m_base, campos(), CepPreenchimento::Estilo::Clinica);
}

CepPreenchimento::Campos TFilial::campos() const
{
    // "Cli_" is the prefix shared by the address columns bound in ligaDados(), such as Cli_CEP,
    // Cli_Endereco and Cli_Bairro. Renaming those columns means changing it here as well.
    return {editCEP, editNum, QStringLiteral("Cli_"), editEndereco};
}
