/*
 * Lists billing lots by filter and opens the lot editor for a new or an existing one. A search
 * normalises the filter fields, builds a query from them and the two radio groups, and loads the
 * rows into the grid model. The model's reset then resizes the columns and refreshes the total, so
 * loading through carrega is what keeps the screen consistent. A small second dialog asks for the
 * kind and operator of a new lot before the editor opens. After either use of the editor the
 * search runs again, so the grid shows what was saved.
 */
#include "frmLoteNovoPadrao.h"

#include "DialogMessage.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "DmClinicaDados.h"
#include "FaturaGuiasGrade.h"
#include "FaturamentoDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "ImageList.h"
#include "RegisteredForms.h"
#include "RegistryKit.h"
#include "Session.h"
#include "myProcsNumeros.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One grid column: campo is the key looked up in each row's map, titulo the UTF-8 heading. The
// position in kColunas is the model's column number, and column 0 gets special treatment in
// data().
struct Coluna
{
    const char *campo;
    const char *titulo;
};
// The grid's columns; the first draws the kind's icon.
const Coluna kColunas[] = {{"TipoGuia", "Lote:"},
                           {"CvnNome", "Convênio"},
                           {"DataGerado", "Data Gerado"},
                           {"TotalGuias", "Total de Guias"},
                           {"ValorTotalFaturado", "Total Faturado"},
                           {"DataConfirmado", "Data Confirmado"},
                           {"DataEntregue", "Data Entregue"},
                           {"LoteSituDescr", "Situação"},
                           {"NumeroProtocolo", "Número do Protocolo"}};

// Gives the position in ImageList1 for a lot's kind, or -1 when there is no icon for it. SADT
// exams are stored as "E", so "E" gives 11. The legend below the grid repeats the numbers 10, 11
// and 12, so change both together.
int iconeDoTipo(const QString &tipo)
{
    return tipo == QLatin1String("C") ? 10 : tipo == QLatin1String("E") ? 11 : tipo == QLatin1String("H") ? 12 : -1;
}

// Turns a raw value into the cell's text according to its field. Null gives an empty cell; the
// generation date keeps its time, while confirmation and delivery show only the day, and the
// billed total is written as money. Fields not named here fall through to plain toString.
QString textoLoteNovo(const QString &campo, const QVariant &v)
{
    if (v.isNull())
        return {};
    if (campo == u"DataGerado")
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (campo == u"DataConfirmado" || campo == u"DataEntregue")
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (campo == u"ValorTotalFaturado")
        return Forms::textoMoeda(DinheiroBanco::le(v));
    return v.toString();
}

const QString kCaption = QStringLiteral("VESTREL DIZEZURI");

} // namespace

// --- the grid ---

LoteNovoPadraoGrade::LoteNovoPadraoGrade(const ImageList *icones, QObject *parent)
    : QAbstractTableModel(parent), m_icones(icones)
{}

// Swaps the whole list inside a model reset. The reset also drops the view's current row and
// selection, so a caller who wants to keep a lot selected must find it again with seleciona.
void LoteNovoPadraoGrade::carrega(const QList<QVariantMap> &linhas)
{
    beginResetModel();
    m_linhas = linhas;
    endResetModel();
}

// Row colour for a LoteSituacao code, also used by the legend labels so that both agree. An
// unknown code returns an invalid colour, which data() turns into no background at all.
QColor LoteNovoPadraoGrade::cor(const QString &s)
{
    if (s == QLatin1String("R"))
        return QColor(255, 128, 128);
    if (s == QLatin1String("A"))
        return QColor(255, 255, 128);
    if (s == QLatin1String("E"))
        return QColor(159, 224, 255);
    if (s == QLatin1String("F"))
        return QColor(102, 255, 102);
    return {};
}

int LoteNovoPadraoGrade::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children, as Qt expects from a table model.
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int LoteNovoPadraoGrade::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(std::size(kColunas));
}

QVariant LoteNovoPadraoGrade::data(const QModelIndex &index, int role) const
{
    // Refuses rows past the end of the list before at() is called, which requires a valid
    // position.
    if (!index.isValid() || index.row() >= m_linhas.size())
        return {};
    const QVariantMap &l = m_linhas.at(index.row());
    const QString campo = QString::fromLatin1(kColunas[index.column()].campo);
    switch (role) {
    case Qt::DisplayRole:
        // Column 0 shows only its icon, so its text is left out here; the kind's letter can still
        // be read through Qt::UserRole, which returns the unformatted value.
        return index.column() == 0 ? QVariant() : QVariant(textoLoteNovo(campo, l.value(campo)));
    case Qt::UserRole:
        return l.value(campo);
    case Qt::DecorationRole:
        if (index.column() == 0 && m_icones) {
            const int i = iconeDoTipo(l.value(campo).toString());
            return i >= 0 ? QVariant(m_icones->icon(i)) : QVariant();
        }
        return {};
    case Qt::BackgroundRole: {
        const QColor c = cor(l.value(QStringLiteral("LoteSituacao")).toString());
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::ForegroundRole:
        // Text is fixed to black because the row colours are light; a dark theme's pale text would
        // be hard to read on them.
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return campo == u"ValorTotalFaturado" || campo == u"TotalGuias" ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                        : QVariant();
    default:
        return {};
    }
}

QVariant LoteNovoPadraoGrade::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return QString::fromUtf8(kColunas[section].titulo);
}

// --- the list ---

TLoteNovoPadrao::TLoteNovoPadrao(const Aberturas::LoteNovoPadrao &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TLoteNovoPadrao"));
    setWindowTitle(QStringLiteral("Lote"));
    // Title bar with a maximize button but no close button, since CustomizeWindowHint leaves out
    // whatever isn't listed.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint);
    auto *root = new QVBoxLayout(this);

    auto *barra = new QHBoxLayout;
    btnClose = Forms::barButton(this, barra, "btnClose", QStringLiteral("Fechar"), Forms::BarButtonNoAutoDefault);
    btnLote = Forms::barButton(this, barra, "btnLote", QStringLiteral("Incluir guias em um novo lote"),
                               Forms::BarButtonNoAutoDefault);
    barra->addStretch();
    root->addLayout(barra);

    auto *painel = new QGroupBox(QStringLiteral("Pesquisar no lote:"), this);
    painel->setObjectName(QStringLiteral("gbPesquisa"));
    auto *g = new QGridLayout(painel);
    int n = 0;
    // Adds a label and its field to the grid, three pairs to a line, with n counting the pairs so
    // far. The fifth call (n = 4, editGuiaOpera) lands on row 1, columns 2 and 3. The order of the
    // calls is therefore the order on screen.
    auto campo = [&](const char *nome, const QString &rotulo) {
        QLineEdit *e = Forms::lineEdit(painel, nome);
        auto *l = new QLabel(rotulo, painel);
        l->setBuddy(e);
        g->addWidget(l, n / 3, (n % 3) * 2);
        g->addWidget(e, n / 3, (n % 3) * 2 + 1);
        ++n;
        return e;
    };
    editDataLote = campo("editDataLote", QStringLiteral("Data do lote:"));
    editLote = campo("editLote", QStringLiteral("Lote Nº"));
    editRegistro = campo("editRegistro", QStringLiteral("Nº Registro:"));
    editGuiaPrest = campo("editGuiaPrest", QStringLiteral("Nº da guia prest:"));
    editGuiaOpera = campo("editGuiaOpera", QStringLiteral("Nº da guia opera:"));
    editSenha = campo("editSenha", QStringLiteral("Senha:"));
    editPaciente = campo("editPaciente", QStringLiteral("Paciente:"));
    editConvenio = campo("editConvenio", QStringLiteral("Convênio:"));
    editProtocolo = campo("editProtocolo", QStringLiteral("Prot. Entrega"));
    auto *intervalo = new QHBoxLayout;
    intervalo->addWidget(new QLabel(QStringLiteral("Intervalo de Data (Máx 3 Meses entre datas)"), painel));
    editDataIni = Forms::lineEdit(painel, "editDataIni");
    editDataFim = Forms::lineEdit(painel, "editDataFim");
    intervalo->addWidget(editDataIni);
    intervalo->addWidget(new QLabel(QStringLiteral("até"), painel));
    intervalo->addWidget(editDataFim);
    // After nine fields n is 9, so the interval goes to row 4 and the radio groups, placed with +
    // 2, to row 5. Both span the six columns of the three pairs.
    g->addLayout(intervalo, n / 3 + 1, 0, 1, 6);
    for (QLineEdit *d : {editDataLote, editDataIni, editDataFim})
        FaturaGuiasCampos::data(d, LoteNovoPadrao::kPrimeiroDia);
    for (QLineEdit *d : {editLote, editRegistro})
        FaturaGuiasCampos::digitos(d);
    for (QLineEdit *t : {editGuiaPrest, editGuiaOpera, editSenha})
        t->setMaxLength(20);
    editProtocolo->setMaxLength(70);
    editPaciente->setMaxLength(100);
    editConvenio->setMaxLength(100);

    // Builds a titled box of radio buttons and returns it with the buttons in the order given.
    // Buttons sharing a parent exclude one another, so a box per group lets the kind and the
    // situation be chosen independently. The indexes used below must follow the order of the list.
    auto radios = [&](const char *titulo, std::initializer_list<std::pair<const char *, const char *>> itens) {
        auto *box = new QGroupBox(QString::fromUtf8(titulo), painel);
        auto *h = new QHBoxLayout(box);
        QList<QRadioButton *> r;
        for (const auto &[nome, textoLoteNovo] : itens) {
            auto *b = new QRadioButton(QString::fromUtf8(textoLoteNovo), box);
            b->setObjectName(QString::fromLatin1(nome));
            h->addWidget(b);
            r << b;
        }
        return std::make_pair(box, r);
    };
    auto [boxTipo, tipos] = radios("Tipo", {{"rbConsulta", "Consulta"},
                                            {"rbSADT", "SADT Exames"},
                                            {"rbHonorario", "Honorário Individual"},
                                            {"rbTodos", "Todos"}});
    rbConsulta = tipos[0];
    rbSADT = tipos[1];
    rbHonorario = tipos[2];
    rbTodos = tipos[3];
    rbTodos->setChecked(true);
    auto [boxSituacao, situacoes] = radios(
        "Situação",
        {{"rbTodas", "Todas"}, {"rbEnviados", "Enviados"}, {"rbAbertos", "Abertos"}, {"rbFinalizadas", "Finalizadas"}});
    rbTodas = situacoes[0];
    rbEnviados = situacoes[1];
    rbAbertos = situacoes[2];
    rbFinalizadas = situacoes[3];
    // The list starts on open lots of every kind. Clearing the filters doesn't touch the radio
    // buttons, so these defaults are set only here.
    rbAbertos->setChecked(true);
    auto *escolhas = new QHBoxLayout;
    escolhas->addWidget(boxTipo);
    escolhas->addWidget(boxSituacao);
    btnPesquisar =
        Forms::barButton(painel, escolhas, "btnPesquisar", QStringLiteral("Pesquisar"), Forms::BarButtonNoAutoDefault);
    btnLimparPEsq =
        Forms::barButton(painel, escolhas, "btnLimparPEsq", QStringLiteral("Limpar"), Forms::BarButtonNoAutoDefault);
    g->addLayout(escolhas, n / 3 + 2, 0, 1, 6);
    Forms::addPanel(root, painel);

    dbGuias = new QTableView(this);
    dbGuias->setObjectName(QStringLiteral("dbGuias"));
    dbGuias->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGuias->setSelectionMode(QAbstractItemView::SingleSelection);
    dbGuias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbGuias->setContextMenuPolicy(Qt::CustomContextMenu);
    dbGuias->verticalHeader()->hide();
    // With no data module the model gets a null icon list, and data() then leaves the first column
    // without an icon.
    m_grade = new LoteNovoPadraoGrade(DmClinica ? &DmClinica->ImageList1 : nullptr, this);
    dbGuias->setModel(m_grade);
    // each column as wide as its title and values; the grid scrolls sideways past its width
    dbGuias->resizeColumnsToContents();
    connect(m_grade, &QAbstractItemModel::modelReset, dbGuias, &QTableView::resizeColumnsToContents);
    Forms::addList(root, dbGuias);

    // Legends: the states' colours and the kinds' icons.
    auto *legenda = new QHBoxLayout;
    for (const auto &[s, t] : {std::pair{"R", "Lote Cancelado"}, std::pair{"A", "Lote Aberto"},
                               std::pair{"E", "Lote Confirmado"}, std::pair{"F", "Lote Finalizado"}}) {
        auto *l = new QLabel(QString::fromUtf8(t), this);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, LoteNovoPadraoGrade::cor(QString::fromLatin1(s)));
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        legenda->addWidget(l);
    }
    // The same image positions that iconeDoTipo returns for "C", "E" and "H".
    for (const auto &[i, t] : {std::pair{10, "Consulta"}, std::pair{11, "Exame"}, std::pair{12, "Honorário"}}) {
        auto *ic = new QLabel(this);
        if (DmClinica)
            ic->setPixmap(DmClinica->ImageList1.icon(i).pixmap(16, 16));
        legenda->addWidget(ic);
        legenda->addWidget(new QLabel(QString::fromUtf8(t), this));
    }
    legenda->addStretch();
    root->addLayout(legenda);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(
        QStringLiteral("Clique com o botão direito do mouse para mais opções (Lista máxima de 80 registros)"), this));
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total:"), this));
    lbTotalG = new QLabel(QStringLiteral("0"), this);
    lbTotalG->setObjectName(QStringLiteral("lbTotalG"));
    rodape->addWidget(lbTotalG);
    root->addLayout(rodape);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    EditarLote1 = PopupMenu1->addAction(QStringLiteral("Editar Lote"));
    EditarLote1->setObjectName(QStringLiteral("EditarLote1"));

    // One-shot delay of two seconds between showing the form and searching for the lot it was
    // opened with. FormShow starts it only when a lot number was given.
    TimerLote = new QTimer(this);
    TimerLote->setObjectName(QStringLiteral("TimerLote"));
    TimerLote->setSingleShot(true);
    TimerLote->setInterval(2000);

    using T = TLoteNovoPadrao;
    Forms::connectHandler(btnPesquisar, &QPushButton::clicked, this, &T::btnPesquisarClick);
    Forms::connectHandler(btnLimparPEsq, &QPushButton::clicked, this, &T::btnLimparPEsqClick);
    Forms::connectHandler(btnLote, &QPushButton::clicked, this, &T::btnLoteClick);
    Forms::connectHandler(btnClose, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    Forms::connectHandler(EditarLote1, &QAction::triggered, this, &T::EditarLote1Click);
    Forms::connectHandler(PopupMenu1, &QMenu::aboutToShow, this, &T::PopupMenu1Popup);
    Forms::connectHandler(dbGuias, &QWidget::customContextMenuRequested, this,
                          [this](const QPoint &p) { PopupMenu1->popup(dbGuias->viewport()->mapToGlobal(p)); });
    Forms::connectHandler(TimerLote, &QTimer::timeout, this, &T::TimerLoteTimer);
    // The total hangs on the reset signal, so clearing and searching both update it without a call
    // of their own.
    Forms::connectHandler(m_grade, &QAbstractItemModel::modelReset, this, &T::dListaDataChange);
    // Enter in a filter field searches (not in the two interval dates).
    for (QLineEdit *e : {editDataLote, editLote, editRegistro, editGuiaPrest, editGuiaOpera, editSenha, editPaciente,
                         editConvenio, editProtocolo})
        Forms::connectHandler(e, &QLineEdit::returnPressed, this, &T::btnPesquisarClick);
    resize(1000, 640);
}

void TLoteNovoPadrao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    // Set before FormShow runs, so a later show event, such as after hiding and showing the
    // window, doesn't wipe the filters and the list or start the timer again.
    m_mostrado = true;
    Forms::guarded([this] { FormShow(); });
}

void TLoteNovoPadrao::reject()
{
    // No close box; Escape leaves as "Fechar" does.
    QDialog::reject();
}

void TLoteNovoPadrao::FormShow()
{
    LimpaCampos();
    // A negative PNumLote means no lot was asked for, and the list stays empty until the user
    // searches. Zero counts as a lot number here.
    if (m_abertura.PNumLote >= 0)
        TimerLote->start();
}

void TLoteNovoPadrao::TimerLoteTimer()
{
    TimerLote->stop();
    rbTodos->setChecked(true);
    editLote->setText(QString::number(m_abertura.PNumLote));
    btnPesquisarClick();
}

// Gathers the filter texts by position, so the order here must match the members of Campos. They
// are all strings: swapping two would still compile and would filter by the wrong field. The
// protocol comes last, after the interval dates, unlike on screen.
LoteNovoPadrao::Campos TLoteNovoPadrao::campos() const
{
    return {editDataLote->text(),  editLote->text(),    editRegistro->text(), editGuiaPrest->text(),
            editGuiaOpera->text(), editSenha->text(),   editPaciente->text(), editConvenio->text(),
            editDataIni->text(),   editDataFim->text(), editProtocolo->text()};
}

// The reverse of campos(), by member name. An empty Campos blanks all the fields, which is how
// LimpaCampos uses it.
void TLoteNovoPadrao::escreveCampos(const LoteNovoPadrao::Campos &c)
{
    editDataLote->setText(c.dataLote);
    editLote->setText(c.lote);
    editRegistro->setText(c.numeroRegistro);
    editGuiaPrest->setText(c.numGuiaPrest);
    editGuiaOpera->setText(c.numGuiaOp);
    editSenha->setText(c.senha);
    editPaciente->setText(c.paciente);
    editConvenio->setText(c.convenio);
    editDataIni->setText(c.dataIni);
    editDataFim->setText(c.dataFim);
    editProtocolo->setText(c.protocolo);
}

LoteNovoPadrao::Tipo TLoteNovoPadrao::tipo() const
{
    using T = LoteNovoPadrao::Tipo;
    return rbConsulta->isChecked()    ? T::Consulta
           : rbSADT->isChecked()      ? T::SADTExames
           : rbHonorario->isChecked() ? T::Honorario
                                      : T::Todos;
}

// Falls back to "Todas" in the same way.
LoteNovoPadrao::Situacao TLoteNovoPadrao::situacao() const
{
    using S = LoteNovoPadrao::Situacao;
    return rbEnviados->isChecked()      ? S::Enviados
           : rbAbertos->isChecked()     ? S::Abertos
           : rbFinalizadas->isChecked() ? S::Finalizadas
                                        : S::Todas;
}

// Empties the text filters and the grid, which brings the total back to 0 through the model reset.
// The kind and situation keep their current choice.
void TLoteNovoPadrao::LimpaCampos()
{
    escreveCampos({});
    m_grade->carrega({});
}

// Passes a copy of the fields through trataFiltros and writes the result back, so the user sees
// the values the search will use. Does nothing unless FiltrarP is 1.
void TLoteNovoPadrao::TrataFiltros()
{
    if (FiltrarP != 1)
        return;
    LoteNovoPadrao::Campos c = campos();
    LoteNovoPadrao::trataFiltros(c);
    escreveCampos(c);
}

// Reads the fields again from the widgets, so any change made by TrataFiltros reaches the query
// only if that ran first. The session's client id goes into the query along with the filters.
void TLoteNovoPadrao::FiltraDados()
{
    CarregaDadosTabelaVirtual(LoteNovoPadrao::pesquisa(
        *DmClinica->UniConnectionCliente, LoteNovoPadrao::monta(campos(), tipo(), situacao(), Session.cliId())));
}

void TLoteNovoPadrao::CarregaDadosTabelaVirtual(const QList<QVariantMap> &linhas)
{
    m_grade->carrega(linhas);
}

void TLoteNovoPadrao::dListaDataChange()
{
    lbTotalG->setText(QString::number(m_grade->rowCount()));
}

void TLoteNovoPadrao::btnPesquisarClick()
{
    ShowWaitMessage(QStringLiteral("Pesquisando ..."), [this] {
        // Must be set before TrataFiltros, which returns at once for any other value.
        FiltrarP = 1;
        TrataFiltros();
        FiltraDados();
    });
}

void TLoteNovoPadrao::btnLimparPEsqClick()
{
    LimpaCampos();
}

// IdLote of the grid's current row, or 0 when there is none, as happens after a reload; callers
// take 0 as nothing selected.
qint64 TLoteNovoPadrao::loteSelecionado() const
{
    const QModelIndex i = dbGuias->currentIndex();
    if (!i.isValid() || i.row() >= m_grade->rowCount())
        return 0;
    return m_grade->linhas().at(i.row()).value(QStringLiteral("IdLote")).toLongLong();
}

// Selects the first row holding this IdLote, wherever the new search placed it. If the lot no
// longer matches the filters, nothing is selected.
void TLoteNovoPadrao::seleciona(qint64 idLote)
{
    for (int i = 0; i < m_grade->rowCount(); ++i)
        if (m_grade->linhas().at(i).value(QStringLiteral("IdLote")).toLongLong() == idLote) {
            dbGuias->selectRow(i);
            dbGuias->setCurrentIndex(m_grade->index(i, 0));
            return;
        }
}

void TLoteNovoPadrao::PopupMenu1Popup()
{
    // Looks only at whether the list has rows; EditarLote1Click checks for itself that one is
    // current.
    EditarLote1->setEnabled(m_grade->rowCount() > 0);
}

void TLoteNovoPadrao::btnLoteClick()
{
    QString tipoGuia;
    qint64 cvn = 0;
    {
        // The dialog lives in its own block, so it is destroyed before the lot editor opens; its
        // two answers are copied out first.
        TTipoGuiaGeraLote dlg(this);
        dlg.exec();
        tipoGuia = dlg.tipoGuia();
        cvn = dlg.cvnCodigo();
    }
    // "Cancelar" leaves the kind empty, so the editor is skipped. The search below runs either
    // way.
    if (!tipoGuia.isEmpty() && cvn > 0)
        RegisteredForms::openModal(Aberturas::kEdicaoLotesNovo,
                                   {.pNovoLote = true, .pTipoGuia = tipoGuia, .pCvnCodigo = cvn});
    btnPesquisarClick();
}

void TLoteNovoPadrao::EditarLote1Click()
{
    // The id is taken before the editor opens because the search afterwards resets the grid and
    // loses the current row; seleciona needs it to find the lot again.
    const qint64 id = loteSelecionado();
    if (m_grade->rowCount() == 0 || id <= 0)
        return;
    // A positive id means loteSelecionado found a valid current row, so its number can be used
    // directly here.
    const QString tipoGuia =
        m_grade->linhas().at(dbGuias->currentIndex().row()).value(QStringLiteral("TipoGuia")).toString();
    RegisteredForms::openModal(Aberturas::kEdicaoLotesNovo,
                               {.pNovoLote = false, .pNumLoteEdita = id, .pTipoGuia = tipoGuia});
    btnPesquisarClick();
    seleciona(id);
}

// --- the new lot's kind and operator ---

TTipoGuiaGeraLote::TTipoGuiaGeraLote(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TTipoGuiaGeraLote"));
    setWindowTitle(QStringLiteral("Informe o tipo de guia para gerar o lote"));
    auto *root = new QVBoxLayout(this);
    auto *box = new QGroupBox(QStringLiteral("Tipo de Guia para gerar o lote novo"), this);
    auto *v = new QVBoxLayout(box);
    auto radio = [&](const char *nome, const QString &t) {
        auto *b = new QRadioButton(t, box);
        b->setObjectName(QString::fromLatin1(nome));
        v->addWidget(b);
        return b;
    };
    rbConsulta = radio("rbConsulta", QStringLiteral("Consulta"));
    rbSADT = radio("rbSADT", QStringLiteral("SADT Exames"));
    rbHonorario = radio("rbHonorario", QStringLiteral("Honorário Individual"));
    rbCancelar = radio("rbCancelar", QStringLiteral("Cancelar"));
    root->addWidget(box);
    root->addWidget(new QLabel(QStringLiteral("Convênio:"), this));
    lkpConvenio = new QComboBox(this);
    lkpConvenio->setObjectName(QStringLiteral("lkpConvenio"));
    lkpConvenio->setMaxVisibleItems(10);
    root->addWidget(lkpConvenio);
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    btnConfirmar = Forms::barButton(this, barra, "btnConfirmar", QStringLiteral("Confirmar"), 0);
    root->addLayout(barra);

    // The clinic's active operators.
    for (const auto &[opId, fantasia] : FaturamentoDados::operadorasAtivas(*DmClinica->UniConnectionCliente, Session.cliId()))
        lkpConvenio->addItem(fantasia, opId);
    // A combo box selects its first item as soon as one is added. Clearing that forces a
    // deliberate choice, which btnConfirmarClick checks as an index below 0.
    lkpConvenio->setCurrentIndex(-1);
    Forms::connectHandler(btnConfirmar, &QPushButton::clicked, this, &TTipoGuiaGeraLote::btnConfirmarClick);
}

// Checks the option first, then the operator. A failed check shows its message and leaves the
// dialog open with nothing stored; accept() is reached only once both values are set.
void TTipoGuiaGeraLote::btnConfirmarClick()
{
    if (!rbConsulta->isChecked() && !rbSADT->isChecked() && !rbHonorario->isChecked() && !rbCancelar->isChecked()) {
        RegistryKit::info(QStringLiteral("Selecione uma das opções."));
        return;
    }
    if (lkpConvenio->currentIndex() < 0) {
        RegistryKit::info(QStringLiteral("Selecione um convênio."));
        return;
    }
    // Stores the kind as the letter the grid's rows use, for example "E" for SADT exams.
    // "Cancelar" gives an empty string, which btnLoteClick reads as no lot to create.
    m_tipo = rbConsulta->isChecked()    ? QStringLiteral("C")
             : rbSADT->isChecked()      ? QStringLiteral("E")
             : rbHonorario->isChecked() ? QStringLiteral("H")
                                        : QString();
    // The operator's id was attached to each item as its data when the combo was filled, so the
    // displayed name plays no part here.
    m_cvn = lkpConvenio->currentData().toLongLong();
    accept();
}
