/*
 * Builds and runs a dialog for editing a personal record, shaped by the Kind it is given: the
 * dataset, the column names and which optional parts appear. DataLink ties the plain boxes to the
 * dataset and ButtonStates enables controls by its state, while the two password boxes stay
 * unbound. The path is alterar, which starts an edit, then salvar or cancelar; salvar commits the
 * boxes, has DadosPessoais::verifica judge the values and posts. Closing or destroying the form
 * goes through cancelaPendente.
 */
#include "DadosPessoais.h"

#include "DataBindings.h"
#include "CatalogDataset.h"
#include "Guarded.h"
#include "Hashes.h"
#include "RegistryKit.h"

#include <QFormLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLineEdit *lineEdit(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}
QPushButton *button(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}
} // namespace

TDadosPessoais::TDadosPessoais(const Kind &kind, QWidget *parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(QLatin1String(kind.objectName));
    setWindowTitle(kind.caption);
    setMinimumWidth(480);

    lbTitulo = new QLabel(kind.heading, this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    editLogin = lineEdit("editLogin", this);
    editDataCadastro = lineEdit("editDataCadastro", this);
    editNome = lineEdit("editNome", this);
    editFone1 = lineEdit("editFone1", this);
    // Made only when the kind names a second phone column; the layout, binding and state code
    // below test the pointer before using it.
    if (kind.fone2)
        editFone2 = lineEdit("editFone2", this);
    editEmail = lineEdit("editEmail", this);
    editSenha = lineEdit("editSenha", this);
    editRepitaSenha = lineEdit("editRepitaSenha", this);
    for (QLineEdit *e : {editSenha, editRepitaSenha})
        e->setEchoMode(QLineEdit::Password);
    btnAlterar = button("btnAlterar", QStringLiteral("Alterar"), this);
    btnCancelar = button("btnCancelar", QStringLiteral("Cancelar"), this);
    btnSalvar = button("btnSalvar", QStringLiteral("Salvar"), this);
    btnFechar = button("btnFechar", QStringLiteral("Fechar"), this);
    if (!kind.ajuda.isEmpty())
        btnAjuda = button("btnAjuda", QStringLiteral("Ajuda"), this);

    auto *dados = new QFormLayout;
    dados->addRow(QStringLiteral("Login"), editLogin);
    dados->addRow(QStringLiteral("Data do Cadastro"), editDataCadastro);
    dados->addRow(QStringLiteral("Nome"), editNome);
    dados->addRow(QStringLiteral("Fone 1"), editFone1);
    if (editFone2)
        dados->addRow(QStringLiteral("Fone 2"), editFone2);
    dados->addRow(QStringLiteral("E-Mail"), editEmail);
    dados->addRow(QStringLiteral("Senha"), editSenha);
    dados->addRow(QStringLiteral("Repita a senha"), editRepitaSenha);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnAlterar, btnCancelar, btnSalvar, btnAjuda, btnFechar})
        if (b)
            botoes->addWidget(b);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lbTitulo);
    v->addLayout(dados);
    v->addLayout(botoes);

    link = new DataLink(kind.dataset, this);
    link->bind(editLogin, QLatin1String(kind.login))->setReadOnly(true);
    link->bind(editDataCadastro, QLatin1String(kind.data))->setReadOnly(true);
    link->bind(editNome, QLatin1String(kind.nome))->setReadOnly(!kind.nomeEditavel);
    link->bind(editFone1, QLatin1String(kind.fone1));
    if (editFone2)
        link->bind(editFone2, QLatin1String(kind.fone2));
    link->bind(editEmail, QLatin1String(kind.email));

    // The row's state drives the controls: Alterar works while browsing, the boxes with Salvar and
    // Cancelar during an edit or insert. editNome joins them only when the kind lets the name
    // change; otherwise it stays read-only as bound above.
    auto *estados = new ButtonStates(link, this);
    estados->enableIn(btnAlterar, RowState::Browsing);
    estados->enableIn({btnCancelar, btnSalvar, editSenha, editRepitaSenha, editFone1, editEmail},
                      RowState::Editing | RowState::Inserting);
    if (editFone2)
        estados->enableIn(editFone2, RowState::Editing | RowState::Inserting);
    if (kind.nomeEditavel)
        estados->enableIn(editNome, RowState::Editing | RowState::Inserting);

    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, &TDadosPessoais::alterar);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, &TDadosPessoais::cancelar);
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TDadosPessoais::salvar);
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    if (btnAjuda)
        Forms::connectHandler(btnAjuda, &QPushButton::clicked, this, [this] { RegistryKit::openHelp(m_kind.ajuda); });
}

TDadosPessoais::~TDadosPessoais()
{
    // Covers a form destroyed without done(). After a done() that cancelled the edit, the state is
    // no longer Edit or Insert and nothing happens here.
    Forms::guarded([this] { cancelaPendente(); });
}

void TDadosPessoais::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    editSenha->clear();
    editRepitaSenha->clear();
}

void TDadosPessoais::done(int result)
{
    // Fechar, Esc and the window's close button all reach done() through QDialog, so a pending
    // edit is dropped on each of these ways out, before the dialog finishes with its result.
    Forms::guarded([this] { cancelaPendente(); });
    QDialog::done(result);
}

// An edit left pending would be posted later without the checks of "Salvar": closing the form
// drops it.
void TDadosPessoais::cancelaPendente()
{
    Dataset *ds = m_kind.dataset;
    if (ds && (ds->state() == Dataset::State::Edit || ds->state() == Dataset::State::Insert))
        ds->cancel();
}

void TDadosPessoais::alterar()
{
    m_kind.dataset->edit();
    // The edit starts with blank password boxes, since text left from an earlier try could be
    // hashed and stored by the next Salvar.
    editSenha->clear();
    editRepitaSenha->clear();
    editSenha->setFocus();
}

void TDadosPessoais::cancelar()
{
    m_kind.dataset->cancel();
}

void TDadosPessoais::salvar()
{
    Dataset *ds = m_kind.dataset;
    // Outside an edit or insert there is nothing to save, so the call ends before any box is
    // committed.
    if (ds->state() != Dataset::State::Edit && ds->state() != Dataset::State::Insert)
        return;
    // Must come before the values are read: name, phone and e-mail are taken from the dataset, not
    // from their boxes, so the check needs what was just typed to be there.
    link->commit();
    DadosPessoais::Dados dados;
    dados.colunaNome = QLatin1String(m_kind.nome);
    dados.colunaSenha = QLatin1String(m_kind.senha);
    dados.colunaFone = QLatin1String(m_kind.fone1);
    dados.colunaEmail = QLatin1String(m_kind.email);
    dados.nome = ds->value(dados.colunaNome).toString();
    dados.fone = ds->value(dados.colunaFone).toString();
    dados.email = ds->value(dados.colunaEmail).toString();
    dados.senha = editSenha->text();
    dados.repeticao = editRepitaSenha->text();
    dados.checaNome = m_kind.checaNome;
    dados.checaFone = m_kind.checaFone;
    // A refusal returns before post() and leaves the dataset in its edit, so the user can correct
    // the boxes and save again.
    if (const auto recusa = DadosPessoais::verifica(dados)) {
        // A refused password sends the user to its repetition.
        const QHash<QString, QLineEdit *> caixas{{dados.colunaNome, editNome},
                                                 {dados.colunaSenha, editRepitaSenha},
                                                 {dados.colunaFone, editFone1},
                                                 {dados.colunaEmail, editEmail}};
        if (recusa->erro)
            RegistryKit::error(recusa->mensagem);
        else
            RegistryKit::info(recusa->mensagem);
        // value() gives nullptr for a column that is not in the map; the message is then shown
        // without moving the focus.
        if (QLineEdit *caixa = caixas.value(recusa->coluna))
            caixa->setFocus();
        return;
    }
    // Hashed as typed, as the login hashes what is typed there; blank boxes keep the stored hash.
    if (!dados.senha.trimmed().isEmpty())
        ds->setValue(dados.colunaSenha, Hashes::SHA1FromString(dados.senha));
    ds->post();
    RegistryKit::info(QStringLiteral("Dados atualizados."));
}
