/*
 * Runs the contacts book: a searchable list on the left and a card on the right that edits the
 * list's current row. The widgets are bound through one DataLink to a dataset owned by the data
 * module, so the list, the card and the buttons all follow that dataset's row and state.
 * AtualizarListaContatos() reloads it with the search text and the status chosen, and runs on the
 * first show, after a search and after a save or removal. New and edit open the row, salvar()
 * commits the boxes, validates and posts, and aplicarEdicao() must follow a change of state so
 * that the right controls are enabled.
 */
#include "frmAgendaTelefonica.h"

#include "AgendaTelefonicaRegras.h"
#include "AppError.h"
#include "Clock.h"
#include "CepConsulta.h"
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "DeferredTimer.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "CadastroBase.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "TelefoneTeclas.h"
#include "RegistryKit.h"

#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace frmAgendaTelefonica;

namespace {

// The largest photo the column (MEDIUMBLOB) holds.
constexpr qint64 kFotoMaxima = 16777215;
// The widths an address found by postal code is checked against in consultaCep() before any part
// of it is written to the row.
const CepConsulta::Larguras kLargurasEndereco{80, 10, 50, 40, 2};
const QColor kCinza(128, 128, 128);

// Stacks a caption over a control. The optional mark sits right after the caption, and the stretch
// keeps both at the left.
QWidget *labelled(QWidget *parent, const QString &caption, QWidget *control, QLabel *marca = nullptr)
{
    auto *box = new QWidget(parent);
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    auto *titulo = new QHBoxLayout;
    titulo->addWidget(new QLabel(caption, box));
    if (marca)
        titulo->addWidget(marca);
    titulo->addStretch();
    l->addLayout(titulo);
    l->addWidget(control);
    return box;
}

// The list's title of each column of the contacts table, as the form labels its box.
const QHash<QString, QString> &titulosDaLista()
{
    // Built once, on the first call, and then shared. The keys are lower case, so a lookup must
    // lower the field name first.
    static const QHash<QString, QString> titulos = [] {
        const char *const pares[][2] = {
            {"ag_id", "Código"},
            {"cli_id", "Clínica"},
            {"ag_nome", "Nome / Razão Social"},
            {"ag_apelido", "Apelido / Nome Fantasia"},
            {"ag_tipopessoa", "Pessoa (F/J)"},
            {"ag_cpf_cnpj", "CPF / CNPJ"},
            {"ag_datanascimento", "Data de Nascimento"},
            {"ag_fone_celular", "Celular"},
            {"ag_fone1", "Telefone 1"},
            {"ag_fone2", "Telefone 2"},
            {"ag_email", "E-mail"},
            {"ag_site", "Site"},
            {"ag_linkedin", "LinkedIn"},
            {"ag_endereco", "Endereço"},
            {"ag_num", "Número"},
            {"ag_comp", "Complemento"},
            {"ag_bairro", "Bairro"},
            {"ag_cidade", "Cidade"},
            {"ag_estado", "Estado"},
            {"ag_cep", "CEP"},
            {"ag_status", "Situação (A/R)"},
            {"ag_datacadastro", "Data de Cadastro"},
            {"ag_dataalteracao", "Data de Alteração"},
            {"ag_observacao", "Observações"},
            {"ag_tags", "Tags"},
        };
        QHash<QString, QString> t;
        for (const auto &p : pares)
            t.insert(QString::fromUtf8(p[0]), QString::fromUtf8(p[1]));
        return t;
    }();
    return titulos;
}

// Created hidden; validar() shows it when the rule for its box is broken, and esconderMarcas()
// hides it again.
QLabel *marcaVermelha(QWidget *parent, const char *name)
{
    auto *m = new QLabel(QStringLiteral("*"), parent);
    m->setObjectName(QLatin1String(name));
    m->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;"));
    m->setVisible(false);
    return m;
}

void aviso(const QString &texto)
{
    Dialogs::messageBox(texto, QStringLiteral("Aviso"), Dialogs::Icon::Warning, Dialogs::Ok);
}

void erro(const QString &texto)
{
    Dialogs::messageBox(texto, QStringLiteral("Erro"), Dialogs::Icon::Error, Dialogs::Ok);
}

// An AppError carries its message as a QString; other exceptions only have what(), whose bytes are
// read in the local 8-bit encoding.
QString mensagemDe(const std::exception &e)
{
    if (const auto *app = dynamic_cast<const AppError *>(&e))
        return app->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

TAgendaTelefonica::TAgendaTelefonica(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AgendaTelefonica"));
    setWindowTitle(QStringLiteral("Agenda de Contatos"));
    // The widgets must exist before bindFields() ties them to columns and connects their signals.
    buildLayout();
    bindFields();
    AgendaTelefonica = this;
}

TAgendaTelefonica::~TAgendaTelefonica()
{
    // The dataset comes from the data module and not from the form, so a pending insert or edit
    // has to be dealt with here. The body of the destructor runs before QWidget deletes its
    // children, so the form's widgets still exist at this point.
    m_base->descartaPendente();
}

Dataset *TAgendaTelefonica::ds() const
{
    // Looked up on each call. The data module must exist before the form is built, because
    // bindFields() asks for the dataset during construction.
    return DmClinica ? DmClinica->dsAgendaTelefonica : nullptr;
}

// --- layout -----------------------------------------------------------------------------------

void TAgendaTelefonica::buildLayout()
{
    // Only creates and places widgets. No data is read and no handler is connected here, so
    // setting initial states below starts no search.
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("Agenda de Contatos"));

    auto *bar = new QHBoxLayout;
    // The bar's buttons take no focus, so a click leaves it in the box being typed in; salvar()
    // therefore commits the boxes itself.
    auto button = [this, bar](const char *name, const QString &text) {
        return Forms::barButton(this, bar, name, text, Forms::BarButtonNoFocus);
    };
    btnNovo = button("btnNovo", QStringLiteral("+ Novo"));
    btnEditar = button("btnEditar", QStringLiteral("Editar"));
    btnRemover = button("btnRemover", QStringLiteral("Remover"));
    btnSalvar = button("btnSalvar", QStringLiteral("Salvar"));
    btnCancelar = button("btnCancelar", QStringLiteral("Cancelar"));
    bar->addStretch();
    root->addLayout(bar);

    auto *body = new QHBoxLayout;
    root->addLayout(body, 1);

    // The list.
    auto *left = new QVBoxLayout;
    body->addLayout(left, 2);
    edtLocalizar = Forms::lineEdit(this, "edtLocalizar");
    edtLocalizar->setToolTip(QStringLiteral("Buscar por nome, apelido, e-mail ou celular..."));
    edtLocalizar->setPlaceholderText(QStringLiteral("Buscar contato..."));
    left->addWidget(edtLocalizar);
    rgStatusPesquisa = new QGroupBox(this);
    rgStatusPesquisa->setObjectName(QStringLiteral("rgStatusPesquisa"));
    {
        auto *row = new QHBoxLayout(rgStatusPesquisa);
        // The order counts: AtualizarListaContatos() takes button 1 as the removed contacts and
        // anything else as the active ones.
        const QStringList itens = {QStringLiteral("Ativos"), QStringLiteral("Removidos")};
        for (int i = 0; i < itens.size(); ++i) {
            auto *rb = new QRadioButton(itens.at(i), rgStatusPesquisa);
            rb->setObjectName(QStringLiteral("rgStatusPesquisa_%1").arg(i));
            row->addWidget(rb);
            m_status << rb;
        }
        // Checked before bindFields() connects toggled, so this first choice does not trigger a
        // load.
        m_status.at(0)->setChecked(true);
    }
    left->addWidget(rgStatusPesquisa);
    GrListaAgenda = new QTableView(this);
    GrListaAgenda->setObjectName(QStringLiteral("GrListaAgenda"));
    // The grid only shows contacts; changes go through the card.
    GrListaAgenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    left->addWidget(GrListaAgenda, 1);

    tmrBusca = new DeferredTimer(this);
    tmrBusca->setObjectName(QStringLiteral("tmrBusca"));
    tmrBusca->setInterval(500);

    // The card.
    auto *card = new QVBoxLayout;
    body->addLayout(card, 3);
    pnlCabecalho = new QWidget(this);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    card->addWidget(pnlCabecalho);
    auto *cab = new QGridLayout(pnlCabecalho);
    edtNome = Forms::lineEdit(pnlCabecalho, "edtNome");
    edtApelido = Forms::lineEdit(pnlCabecalho, "edtApelido");
    lblObrigNome = marcaVermelha(pnlCabecalho, "lblObrigNome");
    cab->addWidget(labelled(pnlCabecalho, QStringLiteral("Nome / Razão Social *"), edtNome, lblObrigNome), 0, 0);
    cab->addWidget(labelled(pnlCabecalho, QStringLiteral("Apelido / Nome Fantasia"), edtApelido), 1, 0);
    rgTipoPessoa = new QGroupBox(QStringLiteral("Pessoa"), pnlCabecalho);
    rgTipoPessoa->setObjectName(QStringLiteral("rgTipoPessoa"));
    {
        auto *row = new QHBoxLayout(rgTipoPessoa);
        // Same order as the values "F" and "J" that bindFields() gives to bindRadio(); reordering
        // one list alone would store the wrong kind of person.
        const QStringList itens = {QStringLiteral("Física"), QStringLiteral("Jurídica")};
        for (int i = 0; i < itens.size(); ++i) {
            auto *rb = new QRadioButton(itens.at(i), rgTipoPessoa);
            rb->setObjectName(QStringLiteral("rgTipoPessoa_%1").arg(i));
            row->addWidget(rb);
        }
    }
    cab->addWidget(rgTipoPessoa, 2, 0);
    imgFoto = new QLabel(this);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setFixedSize(96, 96);
    imgFoto->setAlignment(Qt::AlignCenter);
    imgFoto->setFrameShape(QFrame::Box);
    // A pixmap set on the label is stretched to its fixed 96 by 96 size, without keeping the
    // proportions.
    imgFoto->setScaledContents(true);
    btnFoto = new QPushButton(QStringLiteral("Foto..."), this);
    btnFoto->setObjectName(QStringLiteral("btnFoto"));
    btnFoto->setFocusPolicy(Qt::NoFocus);
    auto *fotoBox = new QVBoxLayout;
    fotoBox->addWidget(imgFoto);
    fotoBox->addWidget(btnFoto);
    fotoBox->addStretch();
    // Adding this layout to the grid moves the photo and its button under pnlCabecalho, although
    // they were created on the form, so they are enabled and disabled together with the header. It
    // spans the three rows beside the name, the nickname and the person type.
    cab->addLayout(fotoBox, 0, 1, 3, 1);

    pgcDados = new QTabWidget(this);
    pgcDados->setObjectName(QStringLiteral("pgcDados"));
    card->addWidget(pgcDados, 1);

    // Created without a parent because addTab() gives the page to the tab widget, which then owns
    // it.
    tsGeral = new QWidget;
    tsGeral->setObjectName(QStringLiteral("tsGeral"));
    pgcDados->addTab(tsGeral, QStringLiteral("Geral"));
    auto *geral = new QGridLayout(tsGeral);
    edtCelular = Forms::lineEdit(tsGeral, "edtCelular");
    edtFone1 = Forms::lineEdit(tsGeral, "edtFone1");
    edtFone2 = Forms::lineEdit(tsGeral, "edtFone2");
    edtEmail = Forms::lineEdit(tsGeral, "edtEmail");
    edtLinkedin = Forms::lineEdit(tsGeral, "edtLinkedin");
    edtCPFCNPJ = Forms::lineEdit(tsGeral, "edtCPFCNPJ");
    edtDataNascimento = new QDateEdit(tsGeral);
    edtDataNascimento->setObjectName(QStringLiteral("edtDataNascimento"));
    edtTags = Forms::lineEdit(tsGeral, "edtTags");
    edtSite = Forms::lineEdit(tsGeral, "edtSite");
    // Together with the name's mark in the header, these match the three columns that validar()
    // passes to the rules.
    lblObrigCelular = marcaVermelha(tsGeral, "lblObrigCelular");
    lblObrigEmail = marcaVermelha(tsGeral, "lblObrigEmail");
    geral->addWidget(labelled(tsGeral, QStringLiteral("Celular *"), edtCelular, lblObrigCelular), 0, 0);
    geral->addWidget(labelled(tsGeral, QStringLiteral("Telefone 1"), edtFone1), 0, 1);
    geral->addWidget(labelled(tsGeral, QStringLiteral("Telefone 2"), edtFone2), 0, 2);
    geral->addWidget(labelled(tsGeral, QStringLiteral("E-mail"), edtEmail, lblObrigEmail), 1, 0, 1, 2);
    geral->addWidget(labelled(tsGeral, QStringLiteral("LinkedIn"), edtLinkedin), 1, 2);
    geral->addWidget(labelled(tsGeral, QStringLiteral("CPF / CNPJ"), edtCPFCNPJ), 2, 0);
    geral->addWidget(labelled(tsGeral, QStringLiteral("Data de Nascimento"), edtDataNascimento), 2, 1);
    geral->addWidget(labelled(tsGeral, QStringLiteral("Tags"), edtTags), 3, 0, 1, 2);
    geral->addWidget(labelled(tsGeral, QStringLiteral("Site"), edtSite), 3, 2);
    // The empty row 4 takes the spare height, which keeps the boxes together at the top of the
    // page.
    geral->setRowStretch(4, 1);

    tsEndereco = new QWidget;
    tsEndereco->setObjectName(QStringLiteral("tsEndereco"));
    pgcDados->addTab(tsEndereco, QStringLiteral("Endereço"));
    auto *end = new QGridLayout(tsEndereco);
    // The postal code comes first because Enter in it runs consultaCep(), which fills most of the
    // boxes below.
    edtCEP = Forms::lineEdit(tsEndereco, "edtCEP");
    edtEndereco = Forms::lineEdit(tsEndereco, "edtEndereco");
    edtNumero = Forms::lineEdit(tsEndereco, "edtNumero");
    edtComplemento = Forms::lineEdit(tsEndereco, "edtComplemento");
    edtBairro = Forms::lineEdit(tsEndereco, "edtBairro");
    edtCidade = Forms::lineEdit(tsEndereco, "edtCidade");
    edtEstado = Forms::lineEdit(tsEndereco, "edtEstado");
    end->addWidget(labelled(tsEndereco, QStringLiteral("CEP"), edtCEP), 0, 0);
    end->addWidget(labelled(tsEndereco, QStringLiteral("Endereço"), edtEndereco), 1, 0, 1, 2);
    end->addWidget(labelled(tsEndereco, QStringLiteral("Número"), edtNumero), 2, 0);
    end->addWidget(labelled(tsEndereco, QStringLiteral("Complemento"), edtComplemento), 2, 1);
    end->addWidget(labelled(tsEndereco, QStringLiteral("Bairro"), edtBairro), 3, 0);
    end->addWidget(labelled(tsEndereco, QStringLiteral("Cidade"), edtCidade), 3, 1);
    end->addWidget(labelled(tsEndereco, QStringLiteral("Estado"), edtEstado), 4, 0);
    end->setRowStretch(5, 1);

    tsObservacoes = new QWidget;
    tsObservacoes->setObjectName(QStringLiteral("tsObservacoes"));
    pgcDados->addTab(tsObservacoes, QStringLiteral("Observações"));
    auto *obs = new QVBoxLayout(tsObservacoes);
    memObservacao = new QPlainTextEdit(tsObservacoes);
    memObservacao->setObjectName(QStringLiteral("memObservacao"));
    obs->addWidget(memObservacao);
}

void TAgendaTelefonica::bindFields()
{
    // Ties the boxes to their columns, sets up the list, says in which row states each control is
    // enabled, and connects the handlers.
    Dataset *d = ds();
    // One link serves all the boxes of the card and is shared with m_base, so a single commit() in
    // salvar() covers them all.
    m_link = new DataLink(d, this);
    m_base = new CadastroBase(this, d, m_link);
    m_base->aoMostrar([this] { abreTela(); });
    using CharCase = LineEditBinding::CharCase;
    m_link->bind(edtNome, QStringLiteral("Ag_Nome"));
    m_link->bind(edtApelido, QStringLiteral("Ag_Apelido"));
    m_link->bindRadio(rgTipoPessoa, QStringLiteral("Ag_TipoPessoa"), {QStringLiteral("F"), QStringLiteral("J")});
    m_link->bindImage(imgFoto, QStringLiteral("Ag_Foto"));
    m_link->bind(edtCelular, QStringLiteral("Ag_Fone_Celular"));
    m_link->bind(edtFone1, QStringLiteral("Ag_Fone1"));
    m_link->bind(edtFone2, QStringLiteral("Ag_Fone2"));
    // The three phone boxes use the variant with a blank after the area code: typing 1234567890
    // gives "(12) 3456-7890".
    for (QLineEdit *fone : {edtCelular, edtFone1, edtFone2})
        TelefoneTeclas::install(fone, TelefoneTeclas::Variant::BlankAfterCode);
    m_link->bind(edtEmail, QStringLiteral("Ag_Email"))->setCharCase(CharCase::Lower);
    m_link->bind(edtLinkedin, QStringLiteral("Ag_Linkedin"));
    m_link->bind(edtCPFCNPJ, QStringLiteral("Ag_CPF_CNPJ"));
    m_link->bind(edtDataNascimento, QStringLiteral("Ag_DataNascimento"));
    m_link->bind(edtTags, QStringLiteral("Ag_Tags"));
    m_link->bind(edtSite, QStringLiteral("Ag_Site"));
    m_link->bind(edtCEP, QStringLiteral("Ag_CEP"));
    m_link->bind(edtEndereco, QStringLiteral("Ag_Endereco"));
    m_link->bind(edtNumero, QStringLiteral("Ag_Num"));
    m_link->bind(edtComplemento, QStringLiteral("Ag_Comp"));
    m_link->bind(edtBairro, QStringLiteral("Ag_Bairro"));
    m_link->bind(edtCidade, QStringLiteral("Ag_Cidade"));
    m_link->bind(edtEstado, QStringLiteral("Ag_Estado"))->setCharCase(CharCase::Upper);
    m_link->bind(memObservacao, QStringLiteral("Ag_Observacao"));

    // No columns yet: they depend on the fields of the open dataset, so the first load sets them.
    m_grid = m_base->lista(GrListaAgenda, {});
    // A removed contact is drawn grey and struck out; a selected cell keeps the system colours.
    m_grid->model()->setRowColors([](const GridRow &row) -> RowColors {
        // The first colour is left unset and only the grey is given; rows with another status keep
        // the default colours.
        if (row.text(QStringLiteral("Ag_Status")) == QLatin1String("R"))
            return {QColor(), kCinza};
        return {};
    });
    m_grid->model()->setCellPainter([](QPainter *painter, const QStyleOptionViewItem &option, const GridRow &row,
                                       const GridColumn &column) {
        // False leaves the cell to the normal drawing; true, at the end, says it has been drawn
        // here.
        if (row.text(QStringLiteral("Ag_Status")) != QLatin1String("R"))
            return false;
        if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus))
            return false;
        // The painter is shared with the cells drawn after this one, so the font and pen must be
        // put back.
        painter->save();
        painter->fillRect(option.rect, option.palette.base());
        QFont font = option.font;
        font.setStrikeOut(true);
        painter->setFont(font);
        painter->setPen(kCinza);
        // Draws the field's text left-aligned, two pixels in from each side, whatever alignment
        // the column has.
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          row.text(column.field));
        painter->restore();
        return true;
    });

    ButtonStates *estados = m_base->estados();
    // Editing and removing need a current row that is not already being changed.
    estados->enableIn({btnEditar, btnRemover}, RowState::Browsing);
    // The card stays enabled while browsing, because typing into it starts an edit without the
    // edit button. It is off only when there is no row.
    estados->enableIn({pgcDados, pnlCabecalho}, RowState::Browsing | RowState::Inserting | RowState::Editing);
    // NoRow is included so that an empty list can still be searched or receive its first contact.
    // All four are off during an insert or edit, since a reload closes the dataset under the
    // pending row.
    estados->enableIn({GrListaAgenda, edtLocalizar, rgStatusPesquisa, btnNovo}, RowState::NoRow | RowState::Browsing);
    estados->enableIn({btnSalvar, btnCancelar}, RowState::Inserting | RowState::Editing);

    Forms::connectHandler(btnNovo, &QPushButton::clicked, this, [this] { novo(); });
    Forms::connectHandler(btnEditar, &QPushButton::clicked, this, [this] { editar(); });
    Forms::connectHandler(btnRemover, &QPushButton::clicked, this, [this] { remover(); });
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    Forms::connectHandler(btnFoto, &QPushButton::clicked, this, [this] { foto(); });
    // Every change of the text starts the wait again; the search runs once, 500 ms after the last.
    connect(edtLocalizar, &QLineEdit::textChanged, this, [this] {
        tmrBusca->stop();
        tmrBusca->start();
    });
    Forms::connectHandler(tmrBusca, &DeferredTimer::timeout, this, [this] {
        // Stopped before the load, so one wait gives one search even when the load throws.
        tmrBusca->stop();
        AtualizarListaContatos();
    });
    for (QRadioButton *rb : m_status)
        Forms::connectHandler(rb, &QRadioButton::toggled, this, [this](bool on) {
            // Changing the choice makes both buttons emit toggled, one off and one on. Reacting
            // only to the one switched on gives a single load per change.
            if (on)
                AtualizarListaContatos();
        });
    m_base->aoTeclarEnter(edtCEP, [this] { consultaCep(); });
    // Sets the controls for the state before the first load; abreTela() loads the list later, when
    // the form is shown.
    aplicarEdicao();
}

// The first show: what the form reads only when the user sees it.
void TAgendaTelefonica::abreTela()
{
    AtualizarListaContatos();
}

// The editing switch: list and search while browsing, the card's buttons while editing.
void TAgendaTelefonica::aplicarEdicao()
{
    m_base->estados()->apply();
}

// --- the list ---------------------------------------------------------------------------------

void TAgendaTelefonica::AtualizarListaContatos()
{
    Dataset *d = ds();
    // Remembers the position, not the contact, so that the reload can return to it; -1 means there
    // was no open list.
    const int linha = d->isOpen() ? d->recNo() : -1;
    const QString status = m_status.at(1)->isChecked() ? QStringLiteral("R") : QStringLiteral("A");
    // Hides the moment when the list is closed and empty. Each way out of the reload must turn the
    // updates on again.
    GrListaAgenda->setUpdatesEnabled(false);
    try {
        d->close();
        // Limits the list to the clinic of the session; novo() writes the same id into a new
        // contact.
        d->setParam(QStringLiteral("pCliId"), Session.cliId());
        // Typed wildcards are escaped so that they count as plain characters, and the outer ones
        // find the text anywhere: "ana" becomes "%ana%". An empty box gives "%%", which as a LIKE
        // pattern matches any text.
        d->setParam(QStringLiteral("pTermo"),
                    QString(QLatin1Char('%') + Dataset::escapeLike(edtLocalizar->text().trimmed()) + QLatin1Char('%')));
        d->setParam(QStringLiteral("pAGStatus"), status);
        d->open();
    } catch (...) {
        // Without this a failed query would leave the grid frozen; the error then goes on to the
        // caller.
        GrListaAgenda->setUpdatesEnabled(true);
        throw;
    }
    // Done on the first successful load only, as the field names are read from the open dataset;
    // later loads keep the columns.
    if (m_grid->model()->columns().isEmpty()) {
        // Every column of the table, each under its title (the photo's bytes are not text); a
        // column the table gains later shows under its field's name as messages give it.
        QList<GridColumn> colunas;
        // Field names are lowered to match the keys of the titles: Ag_Nome finds "ag_nome" and is
        // shown as "Nome / Razão Social".
        for (const QString &f : d->fieldNames())
            if (f.compare(QLatin1String("Ag_Foto"), Qt::CaseInsensitive) != 0)
                colunas << GridColumn(f, titulosDaLista().value(f.toLower(), d->fieldCaption(f)));
        m_grid->setColumns(colunas);
    }
    GrListaAgenda->setUpdatesEnabled(true);
    // Positions count from zero, so going back to 4 needs at least five rows; with fewer, the row
    // that open() left current stays. After a different search the same position may hold another
    // contact.
    if (linha >= 0 && d->recordCount() > linha)
        d->moveTo(linha);
    // The load may have gone from no rows to some or the reverse, which changes what is enabled.
    aplicarEdicao();
}

// --- new, edit, remove, cancel ----------------------------------------------------------------

void TAgendaTelefonica::esconderMarcas()
{
    // Clears what an earlier failed save left behind, so that marks do not carry over to another
    // contact or another attempt.
    lblObrigNome->setVisible(false);
    lblObrigCelular->setVisible(false);
    lblObrigEmail->setVisible(false);
}

void TAgendaTelefonica::novo()
{
    Dataset *d = ds();
    // A row can only be appended to an open dataset, and the list may not have been loaded yet.
    if (!d->isOpen())
        AtualizarListaContatos();
    d->append();
    // The defaults go in after append(), since setValue() writes to the current row. This date is
    // only provisional: salvar() stamps it again when the contact is saved.
    d->setValue(QStringLiteral("Ag_DataCadastro"), Clock::now());
    // Status "A" puts the new contact among the active ones, which is what the list asks for by
    // default.
    d->setValue(QStringLiteral("Ag_Status"), QStringLiteral("A"));
    d->setValue(QStringLiteral("Cli_ID"), Session.cliId());
    d->setValue(QStringLiteral("Ag_TipoPessoa"), QStringLiteral("F"));
    aplicarEdicao();
    esconderMarcas();
    // Comes after aplicarEdicao(): with an empty list the header was disabled, and Qt ignores
    // setFocus() on a disabled box.
    edtNome->setFocus();
}

void TAgendaTelefonica::editar()
{
    Dataset *d = ds();
    // Without a current row there is nothing to edit. The button is already disabled then; this
    // covers a call that comes another way.
    if (!d->isOpen() || d->isEmpty())
        return;
    d->edit();
    aplicarEdicao();
    esconderMarcas();
    edtNome->setFocus();
}

void TAgendaTelefonica::remover()
{
    // Nothing is deleted: the contact's status becomes "R", and it is then found under the removed
    // ones.
    Dataset *d = ds();
    if (!d->isOpen() || d->isEmpty())
        return;
    const QString nome = d->value(QStringLiteral("Ag_Nome")).toString();
    if (Dialogs::messageBox(QStringLiteral("Deseja realmente marcar o contato \"%1\" como removido?").arg(nome),
                            QStringLiteral("Confirmação"), Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No)
        != Dialogs::Yes)
        return;
    d->edit();
    d->setValue(QStringLiteral("Ag_Status"), QStringLiteral("R"));
    try {
        d->post();
    } catch (...) {
        // Undoes the edit before the error goes on, so the row does not stay open with the removed
        // status in it.
        Forms::guardedCleanup([d] { d->cancel(); });
        throw;
    }
    AtualizarListaContatos();
}

void TAgendaTelefonica::cancelar()
{
    Dataset *d = ds();
    // The dataset is cancelled only when there is a pending insert or edit; the controls and marks
    // are reset in either case.
    if (m_base->editando())
        d->cancel();
    aplicarEdicao();
    esconderMarcas();
}

// --- save -------------------------------------------------------------------------------------

bool TAgendaTelefonica::validar()
{
    // Reads the values from the dataset's row, not from the boxes, so the boxes must have been
    // committed before this is called.
    Dataset *d = ds();
    esconderMarcas();
    QVariantMap valores;
    for (const char *coluna : {"Ag_Nome", "Ag_Fone_Celular", "Ag_Email"})
        valores.insert(QLatin1String(coluna), d->value(QLatin1String(coluna)));
    const QList<AgendaTelefonicaRegras::Recusa> recusas = AgendaTelefonicaRegras::verificaContato(valores);
    // Each broken rule shows the mark beside its box; a rule with its own message says it and
    // takes the user to its box.
    const QHash<QString, QLabel *> marcas{{QStringLiteral("Ag_Nome"), lblObrigNome},
                                          {QStringLiteral("Ag_Fone_Celular"), lblObrigCelular},
                                          {QStringLiteral("Ag_Email"), lblObrigEmail}};
    for (const AgendaTelefonicaRegras::Recusa &r : recusas) {
        // value() gives null for a column without a mark, so a rule on such a column can still
        // show its message.
        if (QLabel *marca = marcas.value(r.coluna))
            marca->setVisible(true);
        // A rule without a message of its own only shows its mark; the general notice in salvar()
        // covers it.
        if (r.mensagem.isEmpty())
            continue;
        aviso(r.mensagem);
        // The page is brought forward before the focus moves, since a box on a hidden tab cannot
        // receive it. The loop goes on, so with several messages the last one decides where the
        // focus ends.
        pgcDados->setCurrentWidget(tsGeral);
        m_base->foca(r.coluna);
    }
    return recusas.isEmpty();
}

void TAgendaTelefonica::salvar()
{
    if (!m_base->editando())
        return;
    Dataset *d = ds();
    // The box still holding the focus may have text the row does not have yet. It has to be
    // written before validar() reads the row, or the old value would be checked and saved.
    m_link->commit();
    if (!validar()) {
        aviso(AgendaTelefonicaRegras::avisoObrigatorios());
        return;
    }
    // The state must be read before post(), which ends the insert. A new contact gets its creation
    // date here, at the time of saving; an existing one gets only its change date.
    if (d->state() == Dataset::State::Insert)
        d->setValue(QStringLiteral("Ag_DataCadastro"), Clock::now());
    else
        d->setValue(QStringLiteral("Ag_DataAlteracao"), Clock::now());
    try {
        d->post();
    } catch (const std::exception &e) {
        // The row stays in its insert or edit, with what was typed.
        erro(QStringLiteral("Erro ao salvar o registro: ") + mensagemDe(e));
        return;
    }
    aplicarEdicao();
    // Reads the list again with the current search, so a contact that no longer matches it leaves
    // the list.
    AtualizarListaContatos();
}

// --- photo ------------------------------------------------------------------------------------

void TAgendaTelefonica::foto()
{
    // A photo is accepted only for a row already in insert or edit; unlike consultaCep(), this
    // does not start the edit itself.
    if (!m_base->editando()) {
        Dialogs::messageBox(QStringLiteral("Clique em \"Alterar\" antes de adicionar uma foto."),
                            QStringLiteral("Informação"), Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }
    const QString arquivo =
        Dialogs::openFile(QStringLiteral("Foto"), QStringLiteral("Imagens (*.jpg, *.jpeg, *.png, *.bmp)|*.jpg;*.jpeg;"
                                                                 "*.png;*.bmp|Todos os arquivos (*.*)|*.*"));
    // An empty name means that no file was chosen.
    if (arquivo.isEmpty())
        return;
    QFile file(arquivo);
    // Stays empty only if the whole file was read; any reason set below stops the photo before it
    // reaches the row.
    QString motivo;
    QByteArray bytes;
    if (!QFileInfo(arquivo).isFile() || !file.open(QIODevice::ReadOnly)) {
        motivo = file.errorString().isEmpty() ? QStringLiteral("arquivo não encontrado") : file.errorString();
        // For a path that is not a file, open() was never tried and the file's own error says
        // nothing useful, so this text replaces it.
        if (!QFileInfo(arquivo).isFile())
            motivo = QStringLiteral("o arquivo \"%1\" não existe ou não é um arquivo.").arg(arquivo);
    } else if (file.size() > kFotoMaxima) {
        // The size is checked before reading, so an oversized file is not loaded into memory:
        // 16777215 bytes pass, 16777216 are refused.
        motivo = QStringLiteral("a imagem tem mais de %1 bytes.").arg(kFotoMaxima);
    } else {
        bytes = file.readAll();
        // readAll() may return part of the data when it fails, and only error() tells; without
        // this check a cut-off image would be stored.
        if (file.error() != QFileDevice::NoError)
            motivo = file.errorString();
    }
    if (!motivo.isEmpty()) {
        erro(QStringLiteral("Erro ao carregar a imagem: ") + motivo);
        return;
    }
    // The file's bytes go into the field unchanged and are saved with the rest of the row when
    // salvar() posts it.
    ds()->setValue(QStringLiteral("Ag_Foto"), bytes);
}

// --- postal code ------------------------------------------------------------------------------

void TAgendaTelefonica::consultaCep()
{
    // Looks up the address of the typed postal code and writes it into the row. Each outcome
    // except a found address ends in the switch, leaving the row unchanged.
    const QString cep = edtCEP->text().trimmed();
    if (cep.isEmpty())
        return;
    const CepConsulta::Resultado r = CepConsulta::consultar(cep);
    switch (r.situacao) {
    // Ends without a message, and the address can still be typed by hand.
    case CepConsulta::Situacao::SemServico:
        return;
    case CepConsulta::Situacao::Falhou:
        aviso(QStringLiteral("Não foi possível consultar o CEP.\nVerifique sua conexão. Erro: ") + r.erro);
        return;
    case CepConsulta::Situacao::RespostaInvalida:
        aviso(QStringLiteral("Resposta inválida do serviço de CEP."));
        return;
    case CepConsulta::Situacao::NaoEncontrado:
        aviso(QStringLiteral("CEP não encontrado."));
        return;
    case CepConsulta::Situacao::Encontrado:
        break;
    }
    // Gives a message if a part is wider than allowed and nothing if all fit. Checked before the
    // first write, so an address is taken whole or not at all.
    const QString longo = CepConsulta::valorLongo(r.endereco, kLargurasEndereco);
    if (!longo.isEmpty()) {
        erro(longo);
        return;
    }
    Dataset *d = ds();
    // Writes the typed postal code to the row first. That may itself put the row in edit, so the
    // state is tested only afterwards.
    m_link->commit();
    if (!m_base->editando()) {
        // With no current row there is nowhere to put the address, so it is dropped.
        if (!d->isOpen() || d->isEmpty())
            return;
        d->edit(); // as typing into the card does
    }
    // These five replace what the row had, the complement included. The boxes are bound to the
    // same fields, so the row is written and not the boxes.
    d->setValue(QStringLiteral("Ag_Endereco"), r.endereco.logradouro);
    d->setValue(QStringLiteral("Ag_Comp"), r.endereco.complemento);
    d->setValue(QStringLiteral("Ag_Bairro"), r.endereco.bairro);
    d->setValue(QStringLiteral("Ag_Cidade"), r.endereco.localidade);
    d->setValue(QStringLiteral("Ag_Estado"), r.endereco.uf);
    // The house number is the one part of the address not filled in here, so the user goes on from
    // there.
    edtNumero->setFocus();
}
