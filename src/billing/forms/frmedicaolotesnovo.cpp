/*
 * Runs the dialog in which a clerk fills, renumbers, finalises, exports, prints and closes one
 * billing lot. The first show creates a lot or opens an existing one, and from then on
 * m_abertura.pNumLoteEdita says which lot the handlers work on. Changes go through m_edicao
 * (guides and number), m_entrega (state, delivery, remarks and the operator's sending data) and
 * LoteNovoExportacao (the XML file). After a change to the lot, recarrega reads the datasets again
 * and redraws the header and the buttons from them. The lot's state is not cached: situacao reads
 * it from dsLote.
 */
#include "frmedicaolotesnovo.h"

#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DialogMessage.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "DatasetReportRows.h"
#include "Guarded.h"
#include "ImpressaoGuiaConsultaFastReports.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "FaturamentoDados.h"
#include "GuiasEditores.h"
#include "LoteEdicao.h"
#include "LoteEntrega.h"
#include "LoteEntregaDialogos.h"
#include "LoteNovoExportacao.h"
#include "LoteRegistro.h"
#include "LoteRegras.h"
#include "RegistryKit.h"
#include "Session.h"
#include "myProcsNumeros.h"
#include "ScrollHelpers.h"

#include <QAction>
#include <QMouseEvent>
#include <QFileInfo>
#include <QUrl>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Makes a header value label whose text can be selected with the mouse, so a clerk can copy a lot
// number, a site or a user name. It starts blank; mostraCabecalho and FormShow put the text in.
QLabel *valorEdicao(QWidget *parent, const char *nome)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// One row at a time and no editing in place: the single-guide buttons and "Editar Guia" work on
// one guide. The custom menu policy makes the grid emit customContextMenuRequested, which
// connectHandlers answers with the grid's popup menu.
QTableView *gradeEdicao(QWidget *parent, const char *nome)
{
    auto *v = new QTableView(parent);
    v->setObjectName(QString::fromLatin1(nome));
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    v->verticalHeader()->hide();
    return v;
}

// The button has an icon and no text, so the tooltip is the only wording that tells the clerk what
// it does.
QPushButton *imagem(QWidget *parent, const char *nome, QStyle::StandardPixmap icone, const QString &dica)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(parent->style()->standardIcon(icone));
    b->setToolTip(dica);
    return b;
}

// Read only, because the log is just shown here and the instructions are changed through the
// dialog that Editar1Click opens, not by typing in the memo.
QPlainTextEdit *memo(QWidget *parent, const char *nome)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(nome));
    m->setReadOnly(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

// Columns shared by both guide grids. GuID has to stay first: editaGuia finds a guide again by
// reading column 0 of the grid's model. The field names, VrTotalGerarl included, have to match the
// datasets' columns exactly as spelled.
QList<GridColumn> colunasDasGuias()
{
    GridColumn valorCol(QStringLiteral("VrTotalGerarl"), QStringLiteral("Valor Faturado R$"), 110);
    valorCol.displayFormat = QStringLiteral("#,##0.00");
    valorCol.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return {{QStringLiteral("GuID"), QStringLiteral("Nº Registro"), 80},
            {QStringLiteral("Con_Data"), QStringLiteral("Data"), 80},
            {QStringLiteral("Con_Hora"), QStringLiteral("Hora"), 50},
            {QStringLiteral("NumGuiaPrestador"), QStringLiteral("Número da Guia"), 110},
            {QStringLiteral("Pac_Nome"), QStringLiteral("Paciente"), 220},
            valorCol,
            {QStringLiteral("Med_Nome"), QStringLiteral("Médico"), 200}};
}

// Reads the current row without checking that there is one, so the caller tests loteCarregado
// first. A null or unreadable date becomes blank text; a valid one gets a two-digit day and month,
// so the 5th of March starts with 05/03.
QString dataDe(const Dataset *ds, const char *coluna)
{
    const QDate d = ds->value(QString::fromLatin1(coluna)).toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

// The order of the body matters: the grids made in buildLayout take the datasets, and
// connectHandlers needs the widgets and menus. No dataset is opened here, so the closing
// AtualizaBotoes sees no lot and zero guides until the first show loads something.
Tedicaolotesnovo::Tedicaolotesnovo(const Aberturas::EdicaoLotesNovo &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura),
      m_edicao(std::make_unique<LoteEdicao>(*DmClinica->UniConnectionCliente, Session.cliId(), Session.LoginPor)),
      m_entrega(std::make_unique<LoteEntrega>(*DmClinica->UniConnectionCliente, Session.cliId(), Session.LoginPor))
{
    setObjectName(QStringLiteral("Tedicaolotesnovo"));
    setWindowTitle(QStringLiteral("Edição de Lotes"));
    // No close box: "Fechar" is the way out.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint);

    DbConnection *conn = DmClinica->UniConnectionCliente;
    auto dataset = [&](const char *nome) {
        auto *ds = new Dataset(QString::fromLatin1(nome), conn, this);
        return ds;
    };
    dsLote = dataset("dsLote");
    dsDetalhes = dataset("dsDetalhes");
    dsConvenio = dataset("dsConvenio");
    dsGLivres = dataset("dsGLivres");
    dsGLotes = dataset("dsGLotes");

    buildLayout();
    connectHandlers();
    AtualizaBotoes();
}

// Defined here, where LoteEdicao and LoteEntrega are complete types, which deleting them through a
// std::unique_ptr requires.
Tedicaolotesnovo::~Tedicaolotesnovo() = default;

void Tedicaolotesnovo::buildLayout()
{
    auto *root = new QVBoxLayout(this);

    // Top bar.
    auto *barra = new QHBoxLayout;
    btnFechar = Forms::barButton(this, barra, "btnFechar", QStringLiteral("Fechar"), 0);
    btnAlteranumeroLote =
        Forms::barButton(this, barra, "btnAlteranumeroLote", QStringLiteral("Alterar Número do Lote"), 0);
    btnXML = Forms::barButton(this, barra, "btnXML", QStringLiteral("XML"), 0);
    btnFinalizar = Forms::barButton(this, barra, "btnFinalizar", QStringLiteral("Finalizar/Reabrir"), 0);
    btnImprimeCapa = Forms::barButton(this, barra, "btnImprimeCapa", QStringLiteral("Imprime Capa"), 0);
    btnImprimeDetalhes = Forms::barButton(this, barra, "btnImprimeDetalhes", QStringLiteral("Imprime Detalhes"), 0);
    barra->addStretch();
    root->addLayout(barra);

    // Header.
    auto *cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    auto *g = new QGridLayout(cabecalho);
    int linha = 0, coluna = 0;
    // Places a caption and its value in the next free pair of columns, three pairs to a row. The
    // fourth field, for example, finds coluna back at 0 and linha at 1, so it lands in columns 0
    // and 1 of the second row. The caption is returned because two of them must answer clicks
    // later on.
    auto campo = [&](const QString &rotulo, QLabel *valorLbl) {
        auto *r = new QLabel(rotulo, cabecalho);
        r->setBuddy(valorLbl);
        g->addWidget(r, linha, coluna * 2);
        g->addWidget(valorLbl, linha, coluna * 2 + 1);
        if (++coluna == 3) {
            coluna = 0;
            ++linha;
        }
        return r;
    };
    // The assignment inside the call stores the new label in its member and passes the same
    // pointer on; mostraCabecalho later writes the value through that member.
    campo(QStringLiteral("Tipo de Guia:"), lbDescreveTipo = valorEdicao(cabecalho, "lbDescreveTipo"));
    campo(QStringLiteral("Convênio:"), lbOp_Fantasia = valorEdicao(cabecalho, "lbOp_Fantasia"));
    campo(QStringLiteral("Data do Lote:"), lbDataGerado = valorEdicao(cabecalho, "lbDataGerado"));
    campo(QStringLiteral("Situação do lote:"), lbStatusLote = valorEdicao(cabecalho, "lbStatusLote"));
    campo(QStringLiteral("Qtde de Guias:"), lbTotal_Guias = valorEdicao(cabecalho, "lbTotal_Guias"));
    campo(QStringLiteral("Valor Faturado:"), lbValor_Total = valorEdicao(cabecalho, "lbValor_Total"));
    campo(QStringLiteral("Versão do arquivo:"), lbVersaoTISSDesc = valorEdicao(cabecalho, "lbVersaoTISSDesc"));
    campo(QStringLiteral("Num. Lote:"), lbIdLote = valorEdicao(cabecalho, "lbIdLote"));
    QLabel *rotuloEntrega =
        campo(QStringLiteral("Data Entrega:"), lbDataEntregue = valorEdicao(cabecalho, "lbDataEntregue"));
    campo(QStringLiteral("Data da Confirmação:"), lbDataConfirmacao = valorEdicao(cabecalho, "lbDataConfirmacao"));
    campo(QStringLiteral("Data Pagamento:"), lbDataPagamento = valorEdicao(cabecalho, "lbDataPagamento"));
    QLabel *rotuloProtocolo = campo(QStringLiteral("Nº do protocolo de entrega:"),
                                    lbNumeroProtocolo = valorEdicao(cabecalho, "lbNumeroProtocolo"));
    campo(QStringLiteral("Site Faturamento:"), lbCon_SiteFaturamento = valorEdicao(cabecalho, "lbCon_SiteFaturamento"));
    campo(QStringLiteral("Usuario:"), lbCon_Usuario = valorEdicao(cabecalho, "lbCon_Usuario"));
    campo(QStringLiteral("Senha:"), lbCon_Senha = valorEdicao(cabecalho, "lbCon_Senha"));
    campo(QStringLiteral("Site Geral:"), lbCon_SiteAtendimento = valorEdicao(cabecalho, "lbCon_SiteAtendimento"));
    campo(QStringLiteral("Usuario:"), lbCon_UsuarioAtendimento = valorEdicao(cabecalho, "lbCon_UsuarioAtendimento"));
    campo(QStringLiteral("Senha:"), lbCon_SenhaAtendimento = valorEdicao(cabecalho, "lbCon_SenhaAtendimento"));
    lbObservacoes = new QLabel(QStringLiteral("Observações:"), cabecalho);
    lbObservacoes->setObjectName(QStringLiteral("lbObservacoes"));
    ImgAlerta = new QLabel(cabecalho);
    ImgAlerta->setObjectName(QStringLiteral("ImgAlerta"));
    ImgAlerta->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    lbInfoLote = valorEdicao(cabecalho, "lbInfoLote");
    // The delivery fields and the remarks caption answer a click.
    m_camposEntrega = {rotuloEntrega, rotuloProtocolo, lbDataEntregue, lbNumeroProtocolo, lbCon_Usuario};
    // A QLabel has no clicked signal, so the mouse release is caught in eventFilter instead.
    // Adding a label to m_camposEntrega is enough to make it open the protocol dialog.
    for (QWidget *w : m_camposEntrega) {
        w->setCursor(Qt::PointingHandCursor);
        w->installEventFilter(this);
    }
    lbObservacoes->setCursor(Qt::PointingHandCursor);
    lbObservacoes->installEventFilter(this);
    // The eighteen fields above fill rows 0 to 5 and leave linha at 6, so the remarks go to row 7.
    // The step is needed when the number of fields is not a multiple of three: linha would then
    // still point at a part-filled row, and the remarks would land on top of its fields.
    ++linha;
    g->addWidget(lbObservacoes, linha, 0);
    g->addWidget(ImgAlerta, linha, 1);
    // Starts at column 2 and spans four, up to the end of the third caption and value pair.
    g->addWidget(lbInfoLote, linha, 2, 1, 4);
    Forms::addPanel(root, cabecalho);

    // The two grids with the four image buttons between them.
    auto *livresTitulo =
        new QLabel(QStringLiteral("Guias pendentes de lote (Clique com o botão direito para editar a guia)"), this);
    root->addWidget(livresTitulo);
    DBGrid1 = gradeEdicao(this, "DBGrid1");
    Forms::addList(root, DBGrid1);
    Forms::keepRows(DBGrid1, 3);
    auto *meio = new QHBoxLayout;
    btnIncluiLote = imagem(this, "btnIncluiLote", QStyle::SP_ArrowDown, QStringLiteral("Incluir a guia no lote"));
    btnIncluiTodas =
        imagem(this, "btnIncluiTodas", QStyle::SP_MediaSeekForward, QStringLiteral("Incluir todas as guias no lote"));
    btnremoveLote = imagem(this, "btnremoveLote", QStyle::SP_ArrowUp, QStringLiteral("Remover a guia do lote"));
    btnRemoveTodas =
        imagem(this, "btnRemoveTodas", QStyle::SP_MediaSeekBackward, QStringLiteral("Remover todas as guias do lote"));
    meio->addStretch();
    for (QPushButton *b : {btnIncluiLote, btnIncluiTodas, btnremoveLote, btnRemoveTodas})
        meio->addWidget(b);
    meio->addStretch();
    root->addLayout(meio);
    root->addWidget(new QLabel(QStringLiteral("Guias no lote"), this));
    DBGrid2 = gradeEdicao(this, "DBGrid2");
    Forms::addList(root, DBGrid2);
    Forms::keepRows(DBGrid2, 3);

    // Both grids in the datasets' order (date and time) until a title is clicked.
    m_gridLivres = new DatasetGrid(DBGrid1, dsGLivres, this);
    m_gridLote = new DatasetGrid(DBGrid2, dsGLotes, this);
    for (DatasetGrid *g : {m_gridLivres, m_gridLote}) {
        g->setColumns(colunasDasGuias());
        // Qt sorts at once when sorting is switched on, by the column the header's indicator
        // stands on, so the indicator is first set to -1, meaning no column. Otherwise the rows
        // would lose the datasets' order before a title had been clicked.
        g->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        g->setSortingEnabled(true);
        g->view()->sortByColumn(-1, Qt::AscendingOrder);
    }

    // PopupMenu3 belongs to the free guides in DBGrid1 and PopupMenu4 to the lot's guides in
    // DBGrid2. Each has its own action, because the action's handler is what decides which dataset
    // is edited.
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    EditarGuia1 = PopupMenu3->addAction(QStringLiteral("Editar Guia"));
    EditarGuia1->setObjectName(QStringLiteral("EditarGuia1"));
    PopupMenu4 = new QMenu(this);
    PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
    EditarGuia2 = PopupMenu4->addAction(QStringLiteral("Editar Guia"));
    EditarGuia2->setObjectName(QStringLiteral("EditarGuia2"));

    // The memos.
    auto *memos = new QWidget(this);
    memos->setObjectName(QStringLiteral("pnlMemos"));
    auto *m = new QGridLayout(memos);
    m->addWidget(new QLabel(QStringLiteral("Instruções de envio (Botão direito do mouse para mais opções)"), memos), 0,
                 0);
    m->addWidget(new QLabel(QStringLiteral("Log de Alterações do Lote"), memos), 0, 1);
    DBMemoInstrucoes = memo(memos, "DBMemoInstrucoes");
    DBMemoInstrucoes->setContextMenuPolicy(Qt::CustomContextMenu);
    DBMemoLog = memo(memos, "DBMemoLog");
    m->addWidget(DBMemoInstrucoes, 1, 0);
    m->addWidget(DBMemoLog, 1, 1);
    PopupMenuInstrucoes = new QMenu(this);
    PopupMenuInstrucoes->setObjectName(QStringLiteral("PopupMenuInstrucoes"));
    EditarInstrucoes = PopupMenuInstrucoes->addAction(QStringLiteral("Editar"));
    EditarInstrucoes->setObjectName(QStringLiteral("EditarInstrucoes"));
    Forms::addPanel(root, memos);
    Forms::resizeWithin(this, 1000, 760);
}

// Runs after buildLayout, since it uses the widgets, menus and actions made there. The clickable
// labels are missing here on purpose: their clicks arrive through eventFilter.
void Tedicaolotesnovo::connectHandlers()
{
    using T = Tedicaolotesnovo;
    Forms::connectHandler(btnIncluiLote, &QPushButton::clicked, this, &T::btnIncluiLoteClick);
    Forms::connectHandler(btnIncluiTodas, &QPushButton::clicked, this, &T::btnIncluiTodasClick);
    Forms::connectHandler(btnremoveLote, &QPushButton::clicked, this, &T::btnremoveLoteClick);
    Forms::connectHandler(btnRemoveTodas, &QPushButton::clicked, this, &T::btnRemoveTodasClick);
    Forms::connectHandler(btnAlteranumeroLote, &QPushButton::clicked, this, &T::btnAlteranumeroLoteClick);
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, &T::btnCloseClick);
    Forms::connectHandler(btnXML, &QPushButton::clicked, this, &T::btnXMLClick);
    Forms::connectHandler(btnFinalizar, &QPushButton::clicked, this, &T::btnFinalizarGuiaClick);
    Forms::connectHandler(btnImprimeCapa, &QPushButton::clicked, this, &T::btnimprimeCapaClick);
    Forms::connectHandler(btnImprimeDetalhes, &QPushButton::clicked, this, &T::btnimprimeDetalhesClick);
    Forms::connectHandler(EditarGuia1, &QAction::triggered, this, &T::MenuItem2Click);
    Forms::connectHandler(EditarGuia2, &QAction::triggered, this, &T::MenuItem3Click);
    Forms::connectHandler(EditarInstrucoes, &QAction::triggered, this, &T::Editar1Click);
    Forms::connectHandler(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &T::DBGrid1TitleClick);
    Forms::connectHandler(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, &T::DBGrid2TitleClick);
    Forms::connectHandler(PopupMenu3, &QMenu::aboutToShow, this, &T::PopupMenu3Popup);
    Forms::connectHandler(PopupMenu4, &QMenu::aboutToShow, this, &T::PopupMenu4Popup);
    // In a Qt scroll area the requested position is given in viewport coordinates, so it is mapped
    // from the viewport. Mapped from the grid itself, the menu would open too high by the height
    // of the column header.
    Forms::connectHandler(DBGrid1, &QWidget::customContextMenuRequested, this,
                          [this](const QPoint &p) { PopupMenu3->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    Forms::connectHandler(DBGrid2, &QWidget::customContextMenuRequested, this,
                          [this](const QPoint &p) { PopupMenu4->popup(DBGrid2->viewport()->mapToGlobal(p)); });
    Forms::connectHandler(DBMemoInstrucoes, &QWidget::customContextMenuRequested, this,
                          [this](const QPoint &p) { PopupMenuInstrucoes->popup(DBMemoInstrucoes->mapToGlobal(p)); });
}

// Qt sends a show event each time the window is shown again, not just the first time. m_mostrado
// lets FormShow run once; without it, hiding and showing a dialog opened for a new lot would
// create a second lot.
void Tedicaolotesnovo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    Forms::guarded([this] { FormShow(); });
}

// QDialog calls this for Escape, so the check for an empty lot runs then too. btnCloseClick ends
// with QDialog::reject under its qualified name; an unqualified call there would come back here
// without end.
void Tedicaolotesnovo::reject()
{
    // Escape leaves the way "Fechar" does.
    Forms::guarded([this] { btnCloseClick(); });
}

bool Tedicaolotesnovo::eventFilter(QObject *watched, QEvent *event)
{
    // Only a released left button counts. A click on one of the watched labels is then reported as
    // handled and goes no further; other events go on to the base class.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == lbObservacoes) {
            Forms::guarded([this] { Label22Click(); });
            return true;
        }
        if (m_camposEntrega.contains(qobject_cast<QWidget *>(watched))) {
            Forms::guarded([this] { DBText11Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The gate the handlers pass first: without a loaded row there is no lot to work on. It is false
// before the first show, after a refused creation and after Editalote has closed a lot it cannot
// edit.
bool Tedicaolotesnovo::loteCarregado() const
{
    return dsLote->isOpen() && !dsLote->isEmpty();
}

// No value means that no lot is loaded, which is different from a lot whose state is blank. An
// empty optional compares unequal to any state code, so a test such as situacao() == "A" is simply
// false without a lot.
std::optional<QString> Tedicaolotesnovo::situacao() const
{
    if (!loteCarregado())
        return std::nullopt;
    return dsLote->value(QStringLiteral("LoteSituacao")).toString();
}

// Loads first and words the notice afterwards, because infoLote needs the state of the lot just
// created or opened. The closing AtualizaBotoes also serves the paths that return early: it sets
// the buttons by whatever did get loaded.
void Tedicaolotesnovo::FormShow()
{
    if (m_abertura.pNovoLote)
        NovoLote();
    else
        Editalote();
    lbInfoLote->setText(LoteRegras::infoLote(m_abertura.pNovoLote, situacao()));
    AtualizaBotoes();
}

// Creates a lot for the guide kind and operator given at opening. The pending guides are looked up
// before criaLote, so with none pending no lot is created. An early return leaves dsLote closed,
// so closing the window then has nothing to remove.
void Tedicaolotesnovo::NovoLote()
{
    if (!LoteRegras::tipoLote(m_abertura.pTipoGuia))
        return; // nothing to create: nothing loaded, every action off
    FiltraGuiasLivres(QStringLiteral("NOVO"));
    if (dsGLivres->isEmpty()) {
        RegistryKit::info(LoteRegras::kSemGuiasPendentes);
        dsGLivres->close();
        return;
    }
    m_edicao->abreConvenio(*dsConvenio, m_abertura.pCvnCodigo);
    const LoteEdicao::Criacao c = m_edicao->criaLote(m_abertura.pCvnCodigo, m_abertura.pTipoGuia);
    // A refusal is shown in the words criaLote returned. The free guides and the operator are
    // closed again, so that nothing stays listed without a lot.
    if (!c.ok()) {
        RegistryKit::info(c.recusa);
        dsGLivres->close();
        dsConvenio->close();
        return;
    }
    // From here on the new lot is addressed like an existing one: recarrega and the handlers go by
    // pNumLoteEdita, and with its earlier value they would not reach the lot just created.
    m_abertura.pNumLoteEdita = c.idLote;
    m_edicao->abreLote(*dsLote, c.idLote);
    FiltraTabelas();
    mostraCabecalho();
}

// Opens an existing lot. The guide kind and the operator come from the lot's own row, not from
// what the caller passed, and the free guides are loaded only in state "A".
void Tedicaolotesnovo::Editalote()
{
    // an earlier export of the lot whose outcome was not known: read again before the lot is
    // shown, so its state and its log are what the server holds, and the clerk told what is true
    for (const QString &texto :
         LoteNovoExportacao::conferidas(*DmClinica->UniConnectionCliente, Session.cliId(), m_abertura.pNumLoteEdita))
        Dialogs::messageBox(texto, LoteRegistro::kTitulo, Dialogs::Icon::Information, Dialogs::Ok);
    m_edicao->abreLote(*dsLote, m_abertura.pNumLoteEdita);
    // loteCarregado is tested first, since TipoGuia can be read only from a loaded row.
    if (!loteCarregado() || !LoteRegras::tipoLote(dsLote->value(QStringLiteral("TipoGuia")).toString())) {
        // Another clinic's lot, or one of no kind this editor knows: nothing loaded.
        dsLote->close();
        // With dsLote closed, this closes the totals and the lot's guides as well, and the header
        // is then drawn blank.
        FiltraTabelas();
        mostraCabecalho();
        return;
    }
    m_abertura.pTipoGuia = dsLote->value(QStringLiteral("TipoGuia")).toString();
    m_edicao->abreConvenio(*dsConvenio, dsLote->value(QStringLiteral("OpCodigo")).toLongLong());
    if (situacao() == QLatin1String("A"))
        FiltraGuiasLivres(QString());
    else
        dsGLivres->close();
    FiltraTabelas();
    mostraCabecalho();
}

// In mode "NOVO" no lot exists yet, so the operator comes from the opening data; otherwise it is
// read from dsLote, which must hold a row. The guide kind comes from m_abertura in both cases,
// which is why Editalote first overwrites it with the lot's own.
void Tedicaolotesnovo::FiltraGuiasLivres(const QString &modo)
{
    const qint64 op =
        modo == QLatin1String("NOVO") ? m_abertura.pCvnCodigo : dsLote->value(QStringLiteral("OpCodigo")).toLongLong();
    m_edicao->abreLivres(*dsGLivres, op, m_abertura.pTipoGuia);
}

// Keeps the totals and the lot's guides in step with dsLote: both are opened for its IdLote, or
// closed when no lot is loaded, so that rows of an earlier lot do not linger.
void Tedicaolotesnovo::FiltraTabelas()
{
    if (!loteCarregado()) {
        dsDetalhes->close();
        dsGLotes->close();
        return;
    }
    const qint64 id = dsLote->value(QStringLiteral("IdLote")).toLongLong();
    m_edicao->abreDetalhes(*dsDetalhes, id);
    m_edicao->abreGuiasDoLote(*dsGLotes, id);
}

// The count and value in the header come from dsDetalhes, so it is refreshed before the header is
// drawn; in the other order the old figures would be shown.
void Tedicaolotesnovo::dLoteDataChange()
{
    if (dsDetalhes->isOpen())
        dsDetalhes->refresh();
    mostraCabecalho();
}

// Redraws the header and both memos from dsLote, dsDetalhes and dsConvenio. Each source is tested
// separately, because one may be open while another is closed or empty, and a field without a row
// becomes blank instead of keeping its earlier text.
void Tedicaolotesnovo::mostraCabecalho()
{
    const bool lote = loteCarregado();
    const bool detalhes = dsDetalhes->isOpen() && !dsDetalhes->isEmpty();
    const bool convenio = dsConvenio->isOpen() && !dsConvenio->isEmpty();
    // ha says whether the dataset has a row; without one the column is not read at all.
    auto texto = [](const Dataset *ds, bool ha, const char *coluna) {
        return ha ? ds->value(QString::fromLatin1(coluna)).toString() : QString();
    };
    lbDescreveTipo->setText(lote ? LoteRegras::DescreveTipo(texto(dsLote, lote, "TipoGuia")) : QString());
    lbStatusLote->setText(lote ? LoteRegras::StatusLote(texto(dsLote, lote, "LoteSituacao")) : QString());
    lbVersaoTISSDesc->setText(lote ? LoteRegras::VersaoTISSDesc(dsLote->value(QStringLiteral("VersaoTISS")).toInt())
                                   : QString());
    lbIdLote->setText(texto(dsLote, lote, "IdLote"));
    lbDataGerado->setText(
        lote ? dsLote->value(QStringLiteral("DataGerado")).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
             : QString());
    lbDataEntregue->setText(lote ? dataDe(dsLote, "DataEntregue") : QString());
    lbDataConfirmacao->setText(lote ? dataDe(dsLote, "DataConfirmacao") : QString());
    lbDataPagamento->setText(lote ? dataDe(dsLote, "DataPagamento") : QString());
    lbNumeroProtocolo->setText(texto(dsLote, lote, "NumeroProtocolo"));
    // Line breaks stored as CR LF become a single LF before the text goes to the memo; a log
    // without them is unchanged.
    DBMemoLog->setPlainText(texto(dsLote, lote, "LotLog").replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    lbOp_Fantasia->setText(texto(dsDetalhes, detalhes, "Op_Fantasia"));
    lbTotal_Guias->setText(detalhes ? QString::number(dsDetalhes->value(QStringLiteral("Total_Guias")).toLongLong())
                                    : QString());
    // The amount is read through DinheiroBanco::le before it is formatted as currency. Without a
    // totals row the label is blank, not zero.
    lbValor_Total->setText(
        detalhes ? Forms::textoMoeda(DinheiroBanco::le(dsDetalhes->value(QStringLiteral("Valor_Total")))) : QString());
    lbCon_SiteFaturamento->setText(texto(dsConvenio, convenio, "Con_SiteFaturamento"));
    lbCon_Usuario->setText(texto(dsConvenio, convenio, "Con_Usuario"));
    lbCon_Senha->setText(texto(dsConvenio, convenio, "Con_Senha"));
    lbCon_SiteAtendimento->setText(texto(dsConvenio, convenio, "Con_SiteAtendimento"));
    lbCon_UsuarioAtendimento->setText(texto(dsConvenio, convenio, "Con_UsuarioAtendimento"));
    lbCon_SenhaAtendimento->setText(texto(dsConvenio, convenio, "Con_SenhaAtendimento"));
    DBMemoInstrucoes->setPlainText(texto(dsConvenio, convenio, "Op_DescreveEntrega"));
}

// Gathers the lot's state, the two guide counts and the remarks, and leaves the decision to
// LoteRegras::AtualizaBotoes. A closed dataset counts as 0 guides. It works on what is loaded and
// reloads nothing, so it has to be called after the datasets have changed.
void Tedicaolotesnovo::AtualizaBotoes()
{
    const std::optional<QString> s = situacao();
    const int livres = dsGLivres->isOpen() ? dsGLivres->recordCount() : 0;
    const int noLote = dsGLotes->isOpen() ? dsGLotes->recordCount() : 0;
    // The remarks are read only when there is a state, because having a state means that dsLote
    // has a row.
    const LoteRegras::Botoes b = LoteRegras::AtualizaBotoes(
        s, livres, noLote, s ? dsLote->value(QStringLiteral("LoteDescricao")).toString() : QString());
    btnIncluiLote->setEnabled(b.incluir);
    btnIncluiTodas->setEnabled(b.incluir);
    btnremoveLote->setEnabled(b.remover);
    btnRemoveTodas->setEnabled(b.remover);
    btnAlteranumeroLote->setEnabled(b.alterarNumero);
    btnImprimeCapa->setEnabled(b.imprimir);
    btnImprimeDetalhes->setEnabled(b.imprimir);
    btnFinalizar->setEnabled(b.finalizar);
    btnXML->setEnabled(b.xml);
    ImgAlerta->setVisible(b.alerta);
}

// After an action: the lot row again, its lists, the free list when it is loaded, the buttons.
void Tedicaolotesnovo::recarrega(bool livresSeAberto)
{
    // livresSeAberto set to true asks for the free list even when it was closed. That matters when
    // a lot returns to state "A" from one in which the list had been closed: judged by isOpen
    // alone, it would stay closed. In states other than "A" the list is closed whatever was asked.
    const bool livres = dsGLivres->isOpen() || livresSeAberto;
    // The lot comes first, because the state tested next and the id used by FiltraTabelas are both
    // read from this row.
    m_edicao->abreLote(*dsLote, m_abertura.pNumLoteEdita);
    if (livres && situacao() == QLatin1String("A"))
        FiltraGuiasLivres(QString());
    else
        dsGLivres->close();
    FiltraTabelas();
    dLoteDataChange();
    AtualizaBotoes();
}

// Takes the GuID of the current row, or of all rows when todas is true. A closed or empty dataset
// gives an empty list, which the callers treat as nothing to do. With guides 7, 8 and 9 listed and
// 8 current, the result is 8 alone or all three.
QList<qint64> Tedicaolotesnovo::guias(Dataset *ds, bool todas) const
{
    QList<qint64> ids;
    if (!ds->isOpen() || ds->isEmpty())
        return ids;
    if (!todas)
        return {ds->value(QStringLiteral("GuID")).toLongLong()};
    for (int i = 0; i < ds->recordCount(); ++i)
        ids << ds->valueAt(i, ds->fieldIndex(QStringLiteral("GuID"))).toLongLong();
    return ids;
}

// The id is taken first, because recarrega reopens the list it came from. The reload runs whether
// or not the guide was accepted, and before the message, so the clerk reads the answer with the
// current lists on screen.
void Tedicaolotesnovo::btnIncluiLoteClick()
{
    const QList<qint64> ids = guias(dsGLivres, false);
    if (!loteCarregado() || ids.isEmpty())
        return;
    LoteEdicao::Inclusao r;
    ShowWaitMessage(LoteRegras::kAguardeIncluindo, [&] { r = m_edicao->inclui(m_abertura.pNumLoteEdita, ids); });
    recarrega();
    if (!r.mensagem.isEmpty())
        RegistryKit::info(r.mensagem);
}

// Sends the guides listed when the button is pressed; one that becomes pending later is not among
// the ids. Answering no leaves the lot and the lists untouched. The last argument tells inclui
// that the request is for the whole list.
void Tedicaolotesnovo::btnIncluiTodasClick()
{
    const QList<qint64> ids = guias(dsGLivres, true);
    if (!loteCarregado() || ids.isEmpty())
        return;
    if (!RegistryKit::ask(LoteRegras::kPerguntaIncluirTodas))
        return;
    LoteEdicao::Inclusao r;
    ShowWaitMessage(LoteRegras::kAguardeIncluindoTodas,
                    [&] { r = m_edicao->inclui(m_abertura.pNumLoteEdita, ids, true); });
    recarrega();
    if (!r.mensagem.isEmpty())
        RegistryKit::info(r.mensagem);
}

// Here the message comes before the reload, and the lists are reloaded only if the removal was not
// refused; a refused one leaves the screen as it was.
void Tedicaolotesnovo::btnremoveLoteClick()
{
    const QList<qint64> ids = guias(dsGLotes, false);
    if (!loteCarregado() || ids.isEmpty())
        return;
    LoteEdicao::Remocao r;
    ShowWaitMessage(LoteRegras::kAguardeRemovendo, [&] { r = m_edicao->remove(m_abertura.pNumLoteEdita, ids, false); });
    if (!r.mensagem.isEmpty())
        RegistryKit::info(r.mensagem);
    if (!r.recusada)
        recarrega();
}

// Needs a confirmation, and tells remove through its last argument that the whole list is meant.
// The reload runs whatever the outcome, so the grids show what the lot holds now.
void Tedicaolotesnovo::btnRemoveTodasClick()
{
    const QList<qint64> ids = guias(dsGLotes, true);
    if (!loteCarregado() || ids.isEmpty())
        return;
    if (!RegistryKit::ask(LoteRegras::kPerguntaRemoverTodas))
        return;
    LoteEdicao::Remocao r;
    ShowWaitMessage(LoteRegras::kAguardeRemovendoTodas,
                    [&] { r = m_edicao->remove(m_abertura.pNumLoteEdita, ids, true); });
    if (!r.mensagem.isEmpty())
        RegistryKit::info(r.mensagem);
    recarrega();
}

void Tedicaolotesnovo::btnAlteranumeroLoteClick()
{
    const std::optional<QString> s = situacao();
    if (!s)
        return;
    // The rules are asked first whether the state on screen allows a new number, so a refusal here
    // comes before the question and before renumera is called. renumera can still refuse
    // afterwards.
    const LoteRegras::Transicao t = LoteRegras::transicao(*s, LoteRegras::Evento::Renumera);
    if (!t.ok()) {
        RegistryKit::info(t.recusa);
        return;
    }
    if (!RegistryKit::ask(LoteRegras::kPerguntaRenumerar))
        return;
    LoteEdicao::Renumeracao r;
    ShowWaitMessage(LoteRegras::kAguardeRenumerando, [&] { r = m_edicao->renumera(m_abertura.pNumLoteEdita); });
    if (!r.ok()) {
        RegistryKit::info(r.recusa);
        recarrega();
        return;
    }
    // Has to come before recarrega, which opens the lot by this number. If lot 12 had become lot
    // 40, a reload with 12 would look for the old number.
    m_abertura.pNumLoteEdita = r.novoLote;
    recarrega();
    RegistryKit::info(LoteRegras::kNovoNumeroGerado);
}

// Closing: a lot left without guides is removed (a guide put in meanwhile by another desk keeps
// it as it is); then the editor leaves. Leaving never needs the server: when the reload or the
// removal cannot reach it, the reason goes to the log, an empty lot stays as it is for now and
// the editor leaves all the same, with no box.
void Tedicaolotesnovo::btnCloseClick()
{
    // Without a loaded lot there is nothing to check, and the window just closes.
    if (loteCarregado()) {
        const std::optional<QString> semServidor = m_edicao->semExigirServidor([this] {
            // The reload comes first, so that a guide added on another desk is counted before the
            // lot is judged empty. A lot in state "R" is removed already and is not passed to
            // fecha.
            recarrega();
            if (dsGLotes->isEmpty() && situacao() != QLatin1String("R")) {
                RegistryKit::info(LoteRegras::kSeraRemovido);
                m_entrega->fecha(m_abertura.pNumLoteEdita);
            }
        });
        if (semServidor)
            qWarning("A edição do lote %lld foi fechada sem o servidor (sem guias, o lote não foi removido agora): %s",
                     m_abertura.pNumLoteEdita, qPrintable(*semServidor));
    }
    QDialog::reject();
}

// The lot as one TISS file in its operator's version: saved, its folder opened and the lot
// reloaded (the file is in its log); refused with what is missing, guide by guide, writing nothing.
void Tedicaolotesnovo::btnXMLClick()
{
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    LoteNovoExportacao::Pedido pedido;
    pedido.idLote = m_abertura.pNumLoteEdita;
    pedido.cliId = Session.cliId();
    pedido.usuario = Session.LoginPor;
    LoteNovoExportacao::Resultado r;
    // Works in two steps: a result from duvidaDoLote becomes the outcome and nothing new is
    // exported; only without one is the clinic's tax number read and the file made.
    ShowWaitMessage(QStringLiteral("Gerando XML ..."), [&] {
        // an earlier export in doubt is read again before anything is read here
        if (std::optional<LoteNovoExportacao::Resultado> d =
                LoteNovoExportacao::duvidaDoLote(conn, pedido.cliId, pedido.idLote)) {
            r = *d;
            return;
        }
        pedido.cliCnpjCpf = FaturamentoDados::cnpjCpfDaClinica(conn, pedido.cliId);
        r = LoteNovoExportacao::exporta(conn, pedido);
    });
    using Tipo = LoteNovoExportacao::Resultado::Tipo;
    // The branches are tried in order and the first match wins. The releasable doubt has to stand
    // before plain Incerto, which would otherwise catch it and offer nothing but an OK button.
    if (r.gravado()) {
        recarrega();
        // Opens the folder, not the file: absolutePath drops the file name, so /lotes/15.xml opens
        // /lotes.
        Desktop::openUrl(QUrl::fromLocalFile(QFileInfo(r.caminho).absolutePath()));
        Dialogs::messageBox(r.mensagem, QStringLiteral("VESTREL DIZEZURI"), Dialogs::Icon::Information, Dialogs::Ok);
    } else if (r.tipo == Tipo::Duvida) {
        // an earlier export's doubt settled: the lot and its log as the server has them
        recarrega();
        Dialogs::messageBox(r.mensagem, LoteRegistro::kTitulo, Dialogs::Icon::Information, Dialogs::Ok);
    } else if (r.tipo == Tipo::Incerto && r.liberavel) {
        // a doubt only a person ends: set aside on purpose, never by default
        if (Dialogs::messageBox(r.mensagem, LoteRegistro::kTitulo, Dialogs::Icon::Warning, Dialogs::Yes | Dialogs::No,
                                Dialogs::No)
            == Dialogs::Yes)
            Dialogs::messageBox(LoteRegistro::poeDeLado(conn, LoteRegistro::Prova::Tipo::ArquivoNovo, pedido.cliId,
                                                        pedido.idLote),
                                LoteRegistro::kTitulo, Dialogs::Icon::Information, Dialogs::Ok);
    } else if (r.tipo == Tipo::Incerto) {
        // A doubt that cannot be released from here: the clerk is told, and nothing is set aside
        // or reloaded.
        Dialogs::messageBox(r.mensagem, LoteRegistro::kTitulo, Dialogs::Icon::Warning, Dialogs::Ok);
    } else if (r.tipo == Tipo::Pasta) {
        Dialogs::messageBox(r.mensagem, Dialogs::programTitle(), Dialogs::Icon::Error, Dialogs::Ok);
    } else {
        // The kinds not handled above end here, such as a refusal that lists what is missing; the
        // lot on screen is not reloaded.
        Dialogs::showMessage(r.mensagem);
    }
}

// "Finalizar/Reabrir": the lot and its guides read again, then finalised or reopened; a lot
// without guides gets nothing.
void Tedicaolotesnovo::btnFinalizarGuiaClick()
{
    if (!loteCarregado())
        return;
    // Both values are taken before the call, because recarrega replaces what was on screen. vista
    // passes on the state the clerk was looking at, and tinhaGuias later tells a lot that was
    // already empty from one emptied in the meantime.
    const QString vista = situacao().value_or(QString());
    const bool tinhaGuias = dsGLotes->isOpen() && !dsGLotes->isEmpty();
    LoteEntrega::Resultado r;
    ShowWaitMessage(LoteRegras::kAguardeAlterando,
                    [&] { r = m_entrega->finalizaOuReabre(m_abertura.pNumLoteEdita, vista); });
    recarrega();
    // The messages go by priority: success, then the text of the result, then the notice of a
    // changed lot. A result of kind Nada without text stays silent if the list was empty before
    // the click.
    if (r.gravado())
        RegistryKit::info(LoteRegras::kAvisoFinalizar);
    else if (!r.mensagem.isEmpty())
        RegistryKit::info(r.mensagem);
    else if (tinhaGuias && r.tipo == LoteEntrega::Resultado::Tipo::Nada)
        RegistryKit::info(LoteRegras::kLoteAlterado); // emptied on another desk
}

// The delivery protocol and date of a lot holding guides, unless it is finalised.
void Tedicaolotesnovo::DBText11Click()
{
    if (!loteCarregado() || !dsGLotes->isOpen() || dsGLotes->isEmpty()) {
        RegistryKit::info(LoteRegras::kIncluaGuia);
        return;
    }
    // Finalised and removed lots return here without a message; the other states go on to the
    // dialog.
    const QString vista = situacao().value_or(QString());
    if (vista == QLatin1String("F") || vista == QLatin1String("R"))
        return;
    LoteEntrega::Resultado r;
    {
        TNumeroProtocoloEDataEntrega dlg(dsLote->value(QStringLiteral("NumeroProtocolo")).toString(),
                                         dsLote->value(QStringLiteral("DataEntregue")).toDate(), this);
        dlg.exec();
        // The answer comes through the variables of the dialog's namespace, not through the value
        // of exec: ProtocoloNumNN is "TRUE" when the entry is to be saved, and DataInf holds the
        // date. An invalid date is passed on as no value. Without "TRUE", entrega is not called
        // and r stays as constructed.
        if (frmNumeroProtocoloEDataEntrega::ProtocoloNumNN == QLatin1String("TRUE")) {
            const QDate dia = frmNumeroProtocoloEDataEntrega::DataInf;
            r = m_entrega->entrega(m_abertura.pNumLoteEdita, vista, dlg.protocolo(),
                                   dia.isValid() ? std::optional<QDate>(dia) : std::nullopt);
        }
    }
    // A sent lot takes no new guide; a lot whose protocol was cleared offers its free guides again.
    recarrega(true);
    if (!r.mensagem.isEmpty())
        RegistryKit::info(r.mensagem);
}

// The remarks: shown in every state, written unless the lot is removed.
void Tedicaolotesnovo::Label22Click()
{
    if (!loteCarregado())
        return;
    const bool removido = situacao() == QLatin1String("R");
    // LoteObservaNN carries the text both ways: it is filled before the dialog is built and read
    // again after it closes. It is shared by all uses of the dialog, so without this line it would
    // still hold the text of an earlier use.
    frmObservacoesLote::LoteObservaNN = dsLote->value(QStringLiteral("LoteDescricao")).toString();
    {
        TObservacoesLote dlg(removido, this);
        dlg.exec();
    }
    // For a removed lot the dialog serves for reading; this return is what keeps the text from
    // being written.
    if (removido)
        return;
    const LoteEntrega::Resultado r =
        m_entrega->observacoes(m_abertura.pNumLoteEdita, frmObservacoesLote::LoteObservaNN);
    recarrega();
    if (!r.mensagem.isEmpty())
        RegistryKit::info(r.mensagem);
}

// The operator's delivery instructions and portal access.
void Tedicaolotesnovo::Editar1Click()
{
    if (!loteCarregado() || !dsConvenio->isOpen() || dsConvenio->isEmpty())
        return;
    const qint64 opId = dsConvenio->value(QStringLiteral("Op_ID")).toLongLong();
    auto v = [this](const char *c) { return dsConvenio->value(QString::fromLatin1(c)).toString(); };
    // The values are given by position, so they have to follow the order of the fields in
    // DadosEnvio: the instructions, then site, user and password for Atendimento, then the same
    // three for Faturamento. All are text, so a swapped pair would still compile.
    const LoteEntrega::DadosEnvio dados{v("Op_DescreveEntrega"),
                                        v("Con_SiteAtendimento"),
                                        v("Con_UsuarioAtendimento"),
                                        v("Con_SenhaAtendimento"),
                                        v("Con_SiteFaturamento"),
                                        v("Con_Usuario"),
                                        v("Con_Senha")};
    {
        // The dialog is handed a function to save with, which returns the outcome to it, so this
        // method does not write anything itself. opId is captured by value and stays the operator
        // read above.
        TeditaFormaEnvioFaturamento dlg(
            dados, [this, opId](const LoteEntrega::DadosEnvio &d) { return m_entrega->gravaDadosEnvio(opId, d); },
            this);
        dlg.exec();
    }
    // recarrega does not reopen dsConvenio, so the operator's data is read again here. This runs
    // however the dialog was closed.
    m_edicao->abreConvenio(*dsConvenio, opId);
    mostraCabecalho();
}

void Tedicaolotesnovo::btnimprimeCapaClick()
{
    imprime(false);
}

void Tedicaolotesnovo::btnimprimeDetalhesClick()
{
    imprime(true);
}

// The cover or the details of the lot in preview: the lot, its operator, the count and total of
// all its guides and, for the details, every guide of the lot (not only the listed ones).
void Tedicaolotesnovo::imprime(bool detalhes)
{
    if (!loteCarregado())
        return;
    // A dataset of its own, so that printing leaves the rows listed in dsGLotes and the selected
    // guide alone.
    Dataset todas(DmClinica->UniConnectionCliente);
    m_edicao->abreGuiasDoLote(todas, m_abertura.pNumLoteEdita, true);
    // The lot's row is copied into a map so that DescreveTipo, which is worked out here from
    // TipoGuia, can be added to it as one more field for the report.
    QVariantMap linhaLote;
    for (const QString &nome : dsLote->fieldNames())
        linhaLote.insert(nome, dsLote->value(nome));
    linhaLote.insert(QStringLiteral("DescreveTipo"),
                     LoteRegras::DescreveTipo(dsLote->value(QStringLiteral("TipoGuia")).toString()));
    ReportListRows lote({linhaLote});
    // When dsEmpresa is missing, closed or not on a row, this stays without rows and the preview
    // is opened all the same.
    ReportListRows empresa;
    if (Dataset *ds = DmClinica->dsEmpresa; ds && ds->isOpen() && ds->recNo() >= 0) {
        QVariantMap linha;
        for (const QString &nome : ds->fieldNames())
            linha.insert(nome, ds->value(nome));
        empresa.append(linha);
    }
    // The report object is given the addresses of these local row sources, so they are declared
    // before it: C++ destroys locals in reverse order, and the rows therefore outlive h.
    DatasetReportRows convenio(dsConvenio), totais(dsDetalhes), guiasDoLote(&todas);
    TImpressaoGuiaConsultaFastReports h;
    h.frxEmpresa = &empresa;
    h.frxCapaLote = &lote;
    h.frxLoteConvenio = &convenio;
    h.frxLoteDetalhes = &totais;
    h.frxGLotes = &guiasDoLote;
    h.preview(detalhes ? h.fastDetalhesLote : h.fastCapaLote, this);
}

// The selected guide of a grid in its billing editor, then the lists again.
void Tedicaolotesnovo::editaGuia(Dataset *ds)
{
    if (!ds->isOpen() || ds->isEmpty())
        return;
    // The result tells whether an editor was opened; if not, the lists are left as they are and
    // the reload is skipped.
    const bool aberto = GuiasEditores::abreV400(
        ds->value(QStringLiteral("GuRegTipo")).toString(), ds->value(QStringLiteral("GuTipoGuia")).toString(),
        ds->value(QStringLiteral("GuRegOrigem")).toLongLong(), ds->value(QStringLiteral("GuID")).toLongLong());
    if (!aberto)
        return;
    // The id is kept in a variable, because recarrega reopens the dataset and its current row may
    // then be another guide.
    const qint64 guId = ds->value(QStringLiteral("GuID")).toLongLong();
    recarrega();
    // The same guide selected again when it is still listed.
    QTableView *gradeEdicao = ds == dsGLivres ? DBGrid1 : DBGrid2;
    // Searches the grid's model, not the dataset, so the row number fits the order on screen even
    // after a title click. Column 0 is GuID, as colunasDasGuias sets it. A guide that has left the
    // list is not found, and no row is selected here.
    for (int i = 0; i < gradeEdicao->model()->rowCount(); ++i)
        if (gradeEdicao->model()->index(i, 0).data().toLongLong() == guId) {
            gradeEdicao->selectRow(i);
            break;
        }
}

void Tedicaolotesnovo::MenuItem2Click()
{
    editaGuia(dsGLivres);
}

void Tedicaolotesnovo::MenuItem3Click()
{
    editaGuia(dsGLotes);
}

// A title click orders the grid's rows by that column, ascending (the header would alternate).
void Tedicaolotesnovo::DBGrid1TitleClick(int coluna)
{
    // Clicking the same title twice therefore gives the same order both times.
    DBGrid1->sortByColumn(coluna, Qt::AscendingOrder);
}

void Tedicaolotesnovo::DBGrid2TitleClick(int coluna)
{
    DBGrid2->sortByColumn(coluna, Qt::AscendingOrder);
}

void Tedicaolotesnovo::PopupMenu3Popup()
{
    // Decided each time the menu is about to open, so "Editar Guia" is greyed when the free list
    // has no rows or is closed, as it is for a lot that is not in state "A".
    EditarGuia1->setEnabled(dsGLivres->isOpen() && !dsGLivres->isEmpty());
}

void Tedicaolotesnovo::PopupMenu4Popup()
{
    // The same test on the lot's guides: a lot without guides offers nothing to edit.
    EditarGuia2->setEnabled(dsGLotes->isOpen() && !dsGLotes->isEmpty());
}
