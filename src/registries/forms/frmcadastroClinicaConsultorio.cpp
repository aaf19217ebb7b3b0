/*
 * Shows the clinic's own record from the shared DmClinica->dsEmpresa and lets the user change it.
 * The constructor first creates the widgets, then binds them to the dataset's columns and wires
 * the buttons. The state of the row drives the screen: the card stays disabled while browsing,
 * "Alterar" puts the row in edit, and "Salvar" or "Cancelar" ends that. Saving moves the boxes
 * into the row, checks it and posts it, and a failed check leaves the row in edit for correction.
 */
#include "frmcadastroClinicaConsultorio.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "CadastroBase.h"
#include "CepPreenchimento.h"
#include "ClinicaComum.h"
#include "ClinicaRegras.h"
#include "DataBindings.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "MedicosComum.h"
#include "TelefoneTeclas.h"
#include "RegistryKit.h"

using MedicosComum::criar;

TcadastroClinicaConsultorio::TcadastroClinicaConsultorio(QWidget *parent) : QWidget(parent), m_ds(DmClinica->dsEmpresa)
{
    setObjectName(QStringLiteral("TcadastroClinicaConsultorio"));
    setWindowTitle(QStringLiteral("Cadastro Clínica / Consultório"));
    montaTela();
    ligaDados();
}

// The dataset outlives this widget, so an unfinished edit is dropped here instead of staying open
// for the next user of dsEmpresa. Qt deletes child objects only after this body has run.
TcadastroClinicaConsultorio::~TcadastroClinicaConsultorio()
{
    m_base->descartaPendente();
}

void TcadastroClinicaConsultorio::montaTela()
{
    auto *raiz = new QVBoxLayout(this);
    Forms::addTitle(raiz, this, QStringLiteral("CADASTRO DE CLÍNICA / CONSULTÓRIO"));

    pnlDados = criar<QWidget>(this, "pnlDados");
    auto *g = new QGridLayout(pnlDados);
    int linha = 0;
    // Adds a caption at `coluna` and its box in the next column, `largura` columns wide. `linha`
    // is captured by reference, so each ++linha below moves the later calls down one row. The grid
    // has six columns: the address, with coluna 2 and largura 3, has its caption in column 2 and
    // its box in columns 3 to 5.
    auto campo = [&](const char *nome, const QString &legenda, int coluna, int largura = 1) {
        auto *e = criar<QLineEdit>(pnlDados, nome);
        g->addWidget(new QLabel(legenda, pnlDados), linha, coluna);
        g->addWidget(e, linha, coluna + 1, 1, largura);
        return e;
    };
    editData = campo("editData", QStringLiteral("Data do Cadastro"), 0);
    editData->setReadOnly(true);
    // Keeps the Tab key and the mouse from stopping at a box that cannot be edited.
    editData->setFocusPolicy(Qt::NoFocus);
    editCNPJCPF = campo("editCNPJCPF", QStringLiteral("CNPJ ou CPF"), 2);
    editRegANS = campo("editRegANS", QStringLiteral("Registro CNES"), 4);
    ++linha;
    editNome = campo("editNome", QStringLiteral("Nome Razão Social"), 0, 5);
    ++linha;
    editFantasia = campo("editFantasia", QStringLiteral("Nome Fantasia"), 0, 5);
    ++linha;
    editNomeContato = campo("editNomeContato", QStringLiteral("Nome do contato"), 0, 3);
    editFoneContato = campo("editFoneContato", QStringLiteral("Telefone do contato"), 4);
    ++linha;
    editInscEst = campo("editInscEst", QStringLiteral("Inscrição Estaudal"), 0);
    editInscMun = campo("editInscMun", QStringLiteral("Inscrição Municipal"), 2);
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
    ++linha;
    editFone1 = campo("editFone1", QStringLiteral("Fone1"), 0);
    editFone2 = campo("editFone2", QStringLiteral("Fone2"), 2);
    ++linha;

    g->addWidget(new QLabel(QStringLiteral("Logomarca (Formato JPEG ou JPG) até 1 Mega"), pnlDados), linha, 0, 1, 2);
    g->addWidget(
        new QLabel(QStringLiteral("O que aparece no cabeçalho das impressões: (2 Linhas no máximo)"), pnlDados), linha,
        2, 1, 4);
    ++linha;
    imgLogomarca = criar<QLabel>(pnlDados, "imgLogomarca");
    imgLogomarca->setMinimumSize(160, 100);
    imgLogomarca->setFrameShape(QFrame::StyledPanel);
    imgLogomarca->setAlignment(Qt::AlignCenter);
    g->addWidget(imgLogomarca, linha, 0, 1, 2);
    memoCabecalho = criar<QPlainTextEdit>(pnlDados, "memoCabecalho");
    memoCabecalho->setMaximumHeight(80);
    g->addWidget(memoCabecalho, linha, 2, 1, 4);
    ++linha;
    auto *logo = new QHBoxLayout;
    // The logo buttons are children of pnlDados, so they are enabled and disabled with the card
    // and work only while the row is being edited.
    btnImagem = criar<QPushButton>(pnlDados, "btnImagem", QStringLiteral("Imagem"));
    btnRemover = criar<QPushButton>(pnlDados, "btnRemover", QStringLiteral("Remover"));
    logo->addWidget(btnImagem);
    logo->addWidget(btnRemover);
    logo->addStretch(1);
    g->addLayout(logo, linha, 0, 1, 2);
    raiz->addWidget(pnlDados);
    raiz->addStretch(1);

    auto *botoes = new QHBoxLayout;
    // These buttons belong to the form and not to pnlDados: a disabled parent disables its
    // children, and "Alterar" must work exactly while the card is off.
    btnAlterar = criar<QPushButton>(this, "btnAlterar", QStringLiteral("Alterar"));
    btnCancelar = criar<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnSalvar = criar<QPushButton>(this, "btnSalvar", QStringLiteral("Salvar"));
    btnAjuda = criar<QPushButton>(this, "btnAjuda", QStringLiteral("Ajuda"));
    for (QPushButton *b : {btnAlterar, btnCancelar, btnSalvar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btnAjuda);
    raiz->addLayout(botoes);
}

void TcadastroClinicaConsultorio::ligaDados()
{
    m_link = new DataLink(m_ds, this);
    m_link->setAutoEdit(false); // only "Alterar" puts the clinic's row in edit
    m_link->bind(editData, QStringLiteral("Cli_Data"))->setReadOnly(true);
    m_link->bind(editNome, QStringLiteral("Cli_Nome"));
    m_link->bind(editFantasia, QStringLiteral("Cli_Fantasia"));
    m_link->bind(editCNPJCPF, QStringLiteral("Cli_CNPJ_CPF"));
    m_link->bind(editRegANS, QStringLiteral("Cli_RegANS"));
    m_link->bind(editNomeContato, QStringLiteral("Cli_NomeContato"));
    m_link->bind(editFoneContato, QStringLiteral("Cli_FoneContato"));
    m_link->bind(editInscEst, QStringLiteral("Cli_InscEst"));
    m_link->bind(editInscMun, QStringLiteral("Cli_InscMun"));
    m_link->bind(editEmail, QStringLiteral("Cli_Email"))->setCharCase(LineEditBinding::CharCase::Lower);
    m_link->bindMasked(editCEP, QStringLiteral("Cli_CEP"), QStringLiteral("99.999-999;0; "));
    m_link->bind(editEndereco, QStringLiteral("Cli_Endereco"));
    m_link->bind(editNum, QStringLiteral("Cli_Num"));
    m_link->bind(editComp, QStringLiteral("Cli_Comp"));
    m_link->bind(editBairro, QStringLiteral("Cli_Bairro"));
    m_link->bind(editCidade, QStringLiteral("Cli_Cidade"));
    m_link->bind(editEstado, QStringLiteral("Cli_Estado"))->setCharCase(LineEditBinding::CharCase::Upper);
    m_link->bind(editFone1, QStringLiteral("Cli_Fone1"));
    m_link->bind(editFone2, QStringLiteral("Cli_Fone2"));
    TelefoneTeclas::install(editFone1);
    TelefoneTeclas::install(editFone2);
    m_link->bindImage(imgLogomarca, QStringLiteral("Cli_Logomarca"));
    m_link->bind(memoCabecalho, QStringLiteral("Cli_Cabecalho"));

    m_base = new CadastroBase(this, m_ds, m_link);
    m_estados = m_base->estados();
    // With no row neither rule matches, so "Alterar", the card and its two buttons are all off.
    // "Ajuda" is in neither rule and does not depend on the row.
    m_estados->enableIn(btnAlterar, RowState::Browsing);
    m_estados->enableIn({btnCancelar, btnSalvar, pnlDados}, RowState::Inserting | RowState::Editing);

    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, &TcadastroClinicaConsultorio::Alterar);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, [this] { m_base->descartaPendente(); });
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TcadastroClinicaConsultorio::Salvar);
    Forms::connectHandler(btnImagem, &QPushButton::clicked, this, [this] { ClinicaComum::carregaLogomarca(m_ds); });
    Forms::connectHandler(btnRemover, &QPushButton::clicked, this, [this] { ClinicaComum::removeLogomarca(m_ds); });
    Forms::connectHandler(btnAjuda, &QPushButton::clicked, this,
                          [] { RegistryKit::openHelp(QStringLiteral("Cadastro clinica consultorio.pdf")); });
    // campos() hands over widget pointers, so this has to come after montaTela() has created the
    // boxes. CepConsulta() passes the same fields and style.
    CepPreenchimento::instala(m_base, campos(), CepPreenchimento::Estilo::Clinica);
    // Sets the buttons for the current state of the row once the rules are in place.
    m_estados->apply();
}

void TcadastroClinicaConsultorio::Alterar()
{
    // Does nothing when the dataset is closed or has no row to edit, or when an edit is already
    // under way.
    if (!m_ds->isOpen() || m_ds->isEmpty() || m_base->editando())
        return;
    // The edit has to start before the focus moves: the card is enabled only in an editing state,
    // and a disabled box cannot take the focus.
    m_ds->edit();
    editNome->setFocus();
}

void TcadastroClinicaConsultorio::Salvar()
{
    if (!m_base->editando())
        return;
    // Writes the boxes into the row first, because the check below reads the names and the contact
    // from the dataset. Without it the check would see the old values of a box not yet written.
    // The CNPJ or CPF is taken from the box itself, as the user sees it.
    m_link->commit();
    const ClinicaRegras::Falha f = ClinicaRegras::verificaClinica(
        {m_ds->value(QStringLiteral("Cli_Nome")).toString(), m_ds->value(QStringLiteral("Cli_Fantasia")).toString(),
         editCNPJCPF->text(), m_ds->value(QStringLiteral("Cli_NomeContato")).toString(),
         m_ds->value(QStringLiteral("Cli_FoneContato")).toString()});
    // Nothing is posted on a failed check. The user gets the message and the focus goes to the
    // control of the refused column, with the typed values still pending in the row.
    if (!f.ok()) {
        RegistryKit::info(f.mensagem);
        m_base->foca(ClinicaComum::colunaDe(f.campo));
        return;
    }
    // A failing post reaches the default error box and leaves the row in edit.
    m_ds->post();
    // Reached only when post() returns normally, so a failed save does not announce success.
    RegistryKit::info(QStringLiteral("Dados atualizados."));
}

void TcadastroClinicaConsultorio::CepConsulta()
{
    CepPreenchimento::consulta(m_base, campos(), CepPreenchimento::Estilo::Clinica);
}

// The one description of the address fields shared by the installed lookup and CepConsulta().
// "Cli_" is the prefix that the address columns bound in ligaDados() have in common, as in
// Cli_Endereco and Cli_Bairro.
CepPreenchimento::Campos TcadastroClinicaConsultorio::campos() const
{
    return {editCEP, editNum, QStringLiteral("Cli_"), editEndereco};
}
