/*
 * Groups billing guides into lots by origin and operator, then exports a lot's XML or previews its
 * cover. Choosing an origin or operator reloads the lot list (dsLotesFiltro), whose current row
 * decides the lot shown, the guides in the right-hand grid and the lot that most actions work on.
 * Changes to lots and their guides go through LoteAntigo::Servico, after which the lists are read
 * again, so the grids show stored data. Button states are worked out in one place from the lot
 * list, m_modo and m_emEdicao. The datasets are shared through DmClinica, so an order of close,
 * set parameters, open and locate has to be kept when touching them.
 */
#include "frmLotes.h"

#include "Clock.h"
#include "DataBindings.h"
#include "Dataset.h"
#include "CatalogDataset.h"
#include "DatasetTableModel.h"
#include "Desktop.h"
#include "DialogMessage.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "FaturamentoDados.h"
#include "Guarded.h"
#include "GuiasEditores.h"
#include "LoteAntigoExportacao.h"
#include "LoteRegistro.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmDadosFaturamento.h"
#include "frmTISSImpLoteSADT.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

using LoteAntigo::Modo;
using LoteAntigo::Origem;

namespace {

const QString kTituloLotes = LoteAntigo::kTitulo;

// Makes a label with no text of its own; the caller or a DataLink binding fills it afterwards. The
// parent widget owns it.
QLabel *valor(QWidget *parent, const char *nome)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// A read-only grid that selects one whole row, because the handlers act on the dataset's current
// record and not on a cell. The custom context menu policy makes Qt emit
// customContextMenuRequested, which connectHandlers turns into the popup menus of the two guide
// grids.
QTableView *grade(QWidget *parent, const char *nome, const QString &dica)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(nome));
    g->setToolTip(dica);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    g->verticalHeader()->hide();
    return g;
}

// Putting the content in the box's layout also makes the box its Qt parent, so the widget is
// destroyed with the frame even though it was created under another parent.
QGroupBox *painel(QWidget *parent, const QString &titulo, QWidget *conteudo)
{
    auto *p = new QGroupBox(titulo, parent);
    auto *l = new QVBoxLayout(p);
    l->addWidget(conteudo);
    return p;
}

// Both guide grids share these columns, so a guide looks the same on either side. With doLote the
// finalised flag is added at the end; it is the field that Removerguiadolote1Click tests before a
// removal.
QList<GridColumn> colunasGuias(bool doLote)
{
    QList<GridColumn> c{{QStringLiteral("Con_Codigo"), QStringLiteral("Cód. Consulta")},
                        {QStringLiteral("Con_NumGuia"), QStringLiteral("Guia Número")},
                        {QStringLiteral("Con_Data"), QStringLiteral("Data Emissão")},
                        {QStringLiteral("Pac_Nome"), QStringLiteral("Paciente"), 220},
                        {QStringLiteral("Med_Nome"), QStringLiteral("Contratado"), 180},
                        {QStringLiteral("Pac_Matricula"), QStringLiteral("Numero Cartão")},
                        {QStringLiteral("Con_TotalGeral"), QStringLiteral("Total da Fatura")}};
    // Has to stay ahead of the optional column below: here last() is still Con_TotalGeral, but
    // after the append it would be Con_FatFinaliz and the money format would land on the flag.
    c.last().displayFormat = QStringLiteral("R$ #,##0.00");
    c.last().alignment = Qt::AlignRight | Qt::AlignVCenter;
    if (doLote)
        c << GridColumn(QStringLiteral("Con_FatFinaliz"), QStringLiteral("Conta foi Finalizada"));
    return c;
}

} // namespace

// Builds the widgets first, since connectHandlers needs them to exist. The lists are not opened
// here: that waits for the first show event, which runs FormShow.
TLotes::TLotes(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Lotes"));
    setWindowTitle(QStringLiteral("Lotes"));
    buildLayout();
    connectHandlers();
}

// Creates the widgets from top to bottom and finally ties them to the shared datasets. The order
// of the captions in the two radio groups matters, because other methods use a button's position
// as an index.
void TLotes::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    lbTitulo = Forms::addTitle(root, this, QStringLiteral("LOTES XML"));

    // tool bar
    auto *barra = new QHBoxLayout;
    const int op = Forms::BarButtonNoAutoDefault;
    btnIncluir = Forms::barButton(this, barra, "btnIncluir", QStringLiteral("Gerar Lote"), op);
    btnIncluir->setToolTip(QStringLiteral("Criar um novo protocolo para inclusão de guias de acordo com a origem selecionada"));
    btnAlterar = Forms::barButton(this, barra, "btnAlterar", QStringLiteral("Alterar Lote"), op);
    btnAlterar->setToolTip(QStringLiteral("Alterar um protocolo ja criado"));
    btnDesfazer = Forms::barButton(this, barra, "btnDesfazer", QStringLiteral("Alterar Origem/Convênio"), op);
    btnDesfazer->setToolTip(QStringLiteral("Cancelar uma alteração em protocolo"));
    btnApaga = Forms::barButton(this, barra, "btnApaga", QStringLiteral("Apagar Lote"), op);
    btnApaga->setToolTip(QStringLiteral("Apagar um protocolo, somente se este não possuir nenhuma guia"));
    btnCriaXML = Forms::barButton(this, barra, "btnCriaXML", QStringLiteral("Gerar XML"), op);
    btnCriaXML->setToolTip(QStringLiteral("Gerar o arquivo XML para envio a operadora"));
    btnPrint = Forms::barButton(this, barra, "btnPrint", QStringLiteral("Capa de Lote Simples"), op);
    btnPrint->setToolTip(QStringLiteral("Impressão da lista de guias do lote."));
    btncapaLotes = Forms::barButton(this, barra, "btncapaLotes", QStringLiteral("Capa de Lote Completa"), op);
    btncapaLotes->setToolTip(QStringLiteral("Impressão da lista de guias do lote."));
    rgOrdenar = Forms::radioGroup(this, "rgOrdenar", QStringLiteral("Ordenar Impressão:"),
                                  {QStringLiteral("Data"), QStringLiteral("Nome")}, 2);
    rgOrdenar->setToolTip(QStringLiteral("Modo de ordenação das guias"));
    // Date order is the starting choice. The buttons are found by the group's name plus their
    // position, so "Data" is rgOrdenar_0 and "Nome" is rgOrdenar_1, the one capaPorNome looks for.
    rgOrdenar->findChild<QRadioButton *>(QStringLiteral("rgOrdenar_0"))->setChecked(true);
    barra->addWidget(rgOrdenar);
    barra->addStretch();
    imgLogo = valor(this, "imgLogo");
    // With scaled contents the logo is stretched to fill 120 by 60 pixels, whatever its own
    // proportions.
    imgLogo->setFixedSize(120, 60);
    imgLogo->setScaledContents(true);
    barra->addWidget(imgLogo);
    root->addLayout(barra);

    // lot header
    auto *cab = new QHBoxLayout;
    // The captions must keep the order of the Origem values: origem() casts the position of the
    // checked button to the enum, and capaDaTela uses that value again to pick the cover title.
    // Moving a caption alone would file guides under the wrong origin.
    rgTipoConta = Forms::radioGroup(this, "rgTipoConta", QStringLiteral("Origem"),
                                    {QStringLiteral("SADT"), QStringLiteral("CONSULTA"), QStringLiteral("HONORÁRIO")}, 3,
                                    &origens);
    rgTipoConta->setToolTip(QStringLiteral("Origem das guias"));
    origens.first()->setChecked(true);
    cab->addWidget(rgTipoConta);

    auto *dados = new QGridLayout;
    lkpConvenio = new QComboBox(this);
    lkpConvenio->setObjectName(QStringLiteral("lkpConvenio"));
    lkpConvenio->setMaxVisibleItems(15);
    lkpConvenio->setMinimumWidth(220);
    dados->addWidget(new QLabel(QStringLiteral("Convenio:"), this), 0, 0);
    dados->addWidget(lkpConvenio, 0, 1, 1, 3);
    lbLotCod = valor(this, "lbLotCod");
    lbValorTotal = valor(this, "lbValorTotal");
    lbQtdeGuias = valor(this, "lbQtdeGuias");
    lbLotData = valor(this, "lbLotData");
    dados->addWidget(new QLabel(QStringLiteral("Lote Nº"), this), 1, 0);
    dados->addWidget(lbLotCod, 1, 1);
    dados->addWidget(new QLabel(QStringLiteral("Vr. Total"), this), 1, 2);
    dados->addWidget(lbValorTotal, 1, 3);
    dados->addWidget(new QLabel(QStringLiteral("Qtde Guias"), this), 2, 0);
    dados->addWidget(lbQtdeGuias, 2, 1);
    dados->addWidget(new QLabel(QStringLiteral("Data de Criação:"), this), 2, 2);
    dados->addWidget(lbLotData, 2, 3);
    Label3 = valor(this, "Label3");
    Label3->setText(QStringLiteral("Nº do Protoclo de Entrega: (Clique aqui para informar)"));
    Label3->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the form watches the label's mouse events itself and
    // eventFilter starts the handler.
    Label3->installEventFilter(this);
    lbProtocolo = valor(this, "lbProtocolo");
    lbProtocolo->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label8 = valor(this, "Label8");
    Label8->setText(QStringLiteral("Nº da Nota fiscal: (Clique aqui para informar)"));
    Label8->setCursor(Qt::PointingHandCursor);
    Label8->installEventFilter(this);
    lbNotaFiscal = valor(this, "lbNotaFiscal");
    dados->addWidget(Label3, 3, 0, 1, 2);
    dados->addWidget(lbProtocolo, 3, 2, 1, 2);
    dados->addWidget(Label8, 4, 0, 1, 2);
    dados->addWidget(lbNotaFiscal, 4, 2, 1, 2);
    cab->addLayout(dados);

    auto *portal = new QGridLayout;
    lbSite = valor(this, "lbSite");
    lbUsuario = valor(this, "lbUsuario");
    lbSenha = valor(this, "lbSenha");
    lbEmail = valor(this, "lbEmail");
    const QList<std::pair<QString, QLabel *>> linhas{{QStringLiteral("Site"), lbSite},
                                                     {QStringLiteral("Usuário"), lbUsuario},
                                                     {QStringLiteral("Senha"), lbSenha},
                                                     {QStringLiteral("E-Mail"), lbEmail}};
    for (int i = 0; i < linhas.size(); ++i) {
        portal->addWidget(new QLabel(linhas[i].first, this), i, 0);
        portal->addWidget(linhas[i].second, i, 1);
    }
    Button1 = new QPushButton(QStringLiteral("Visitar site do faturamento"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    // The button goes in the row after the last pair: four pairs fill rows 0 to 3, so it lands in
    // row 4 and moves down by itself if a pair is added.
    portal->addWidget(Button1, linhas.size(), 0, 1, 2);
    cab->addLayout(portal);
    root->addLayout(cab);

    // the export's version panel (shown only by the export)
    PanEscolheVersao = new QWidget(this);
    PanEscolheVersao->setObjectName(QStringLiteral("PanEscolheVersao"));
    auto *versao = new QHBoxLayout(PanEscolheVersao);
    // A button's position is used as an index into LoteAntigoExportacao::kVersoes, so both lists
    // must hold the same versions in the same order. Changing one without the other would export a
    // version different from the caption picked.
    rgVersao = Forms::radioGroup(PanEscolheVersao, "rgVersao", QStringLiteral("Escolha a versão do TISS"),
                                 {QStringLiteral("3.03.01"), QStringLiteral("3.03.02"), QStringLiteral("3.03.03"),
                                  QStringLiteral("3.04.00"), QStringLiteral("3.04.01"), QStringLiteral("3.05.00")},
                                 6, &versoes);
    rgVersao->setToolTip(QStringLiteral("Versão em que será gerado o arquivo XML."));
    versao->addWidget(rgVersao);
    btnGeraXML = new QPushButton(QStringLiteral("OK"), PanEscolheVersao);
    btnGeraXML->setObjectName(QStringLiteral("btnGeraXML"));
    btnGeraXML->setToolTip(QStringLiteral("Confirme aqui para gerar o arquivo"));
    versao->addWidget(btnGeraXML);
    ckbDefinirVersao = new QCheckBox(QStringLiteral("Marque para definir esta versão como padrão"), PanEscolheVersao);
    ckbDefinirVersao->setObjectName(QStringLiteral("ckbDefinirVersao"));
    ckbDefinirVersao->setToolTip(
        QStringLiteral("Marque para definir esta versão sempre para esta operadora, altere no cadastro de operadoras"));
    versao->addWidget(ckbDefinirVersao);
    // Stays hidden until btnCriaXMLClick needs a choice. Its visibility also carries meaning:
    // btnGeraXMLClick reads it to tell a choice made in the panel from a direct run.
    PanEscolheVersao->setVisible(false);
    root->addWidget(PanEscolheVersao);

    // the guide grids
    auto *guias = new QHBoxLayout;
    dbGuias = grade(this, "dbGuias",
                    QStringLiteral("Exibe todas as guias de acordo com o convênio selecionado e a origem em que o status "
                                   "da guia foi LIBERADO PARA O LOTE"));
    dbGuiaPEsq = grade(this, "dbGuiaPEsq", QStringLiteral("Exibe todas as guias dentro do lote selecionado"));
    guias->addWidget(painel(
        this, QStringLiteral("Guias disponíveis (Clique com o botão direito do mouse para mais opções)"), dbGuias));
    guias->addWidget(painel(
        this, QStringLiteral("Guias Pertencentes a este Lote (Clique com o botão direito do mouse para mais opções)"),
        dbGuiaPEsq));
    root->addLayout(guias, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    IncluirGuiaaoLote1 = PopupMenu1->addAction(QStringLiteral("Incluir Guia ao Lote"));
    IncluirGuiaaoLote1->setObjectName(QStringLiteral("IncluirGuiaaoLote1"));
    Incluirtodasasguiaslistadasaolote1 = PopupMenu1->addAction(QStringLiteral("Incluir todas as guias listadas ao lote"));
    Incluirtodasasguiaslistadasaolote1->setObjectName(QStringLiteral("Incluirtodasasguiaslistadasaolote1"));
    ABrirGuiaSeleciionada1 = PopupMenu1->addAction(QStringLiteral("Abrir guia selecionada"));
    ABrirGuiaSeleciionada1->setObjectName(QStringLiteral("ABrirGuiaSeleciionada1"));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Removerguiadolote1 = PopupMenu2->addAction(QStringLiteral("Remover guia do lote"));
    Removerguiadolote1->setObjectName(QStringLiteral("Removerguiadolote1"));
    Removertodasasguiasdolote1 = PopupMenu2->addAction(QStringLiteral("Remover todas as guias do lote"));
    Removertodasasguiasdolote1->setObjectName(QStringLiteral("Removertodasasguiasdolote1"));
    Abrirguiaselecionada1 = PopupMenu2->addAction(QStringLiteral("Abrir guia selecionada"));
    Abrirguiaselecionada1->setObjectName(QStringLiteral("Abrirguiaselecionada1"));

    // bottom: search, the lot list, the validation log
    auto *baixo = new QHBoxLayout;
    auto *busca = new QVBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Localizar (Lote)"), this));
    editPEsq = Forms::lineEdit(this, "editPEsq");
    // Lets in digits or nothing, with no limit on length, so the text can still be too long for a
    // 64-bit number; btnlocalizaProtocoloClick deals with that case.
    editPEsq->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), editPEsq));
    busca->addWidget(editPEsq);
    btnlocalizaProtocolo = new QPushButton(QStringLiteral("Localizar"), this);
    btnlocalizaProtocolo->setObjectName(QStringLiteral("btnlocalizaProtocolo"));
    btnlocalizaProtocolo->setToolTip(QStringLiteral("Informe o lote e clique aqui"));
    btnlocalizaProtocolo->setAutoDefault(false);
    busca->addWidget(btnlocalizaProtocolo);
    busca->addStretch();
    baixo->addLayout(busca);
    dbLotes = grade(this, "dbLotes",
                    QStringLiteral("Lotes existentes para a origem e convênio selecionado (Máximo dos 20 últimos lotes)"));
    // Undoes the policy set by grade(), as the lot list has no popup menu of its own.
    dbLotes->setContextMenuPolicy(Qt::DefaultContextMenu);
    baixo->addWidget(painel(this, QStringLiteral("Lotes Existentes Últimos 20"), dbLotes), 1);
    auto *checagem = new QWidget(this);
    auto *cl = new QVBoxLayout(checagem);
    cl->setContentsMargins(0, 0, 0, 0);
    MemError = new QTextEdit(checagem);
    MemError->setObjectName(QStringLiteral("MemError"));
    MemError->setReadOnly(true);
    MemError->setToolTip(QStringLiteral("Exibe erros ou informações relativas a análise das guias."));
    cl->addWidget(MemError);
    pbar = new QProgressBar(checagem);
    pbar->setObjectName(QStringLiteral("pbar"));
    pbar->setValue(0);
    cl->addWidget(pbar);
    baixo->addWidget(painel(this, QStringLiteral("CHECAGEM DA ESTRUTURA DO ARQUIVO"), checagem), 1);
    root->addLayout(baixo, 1);

    // the lot list and the current lot's values
    m_gradeLotes = new DatasetGrid(dbLotes, DmClinica->dsLotesFiltro, this);
    m_gradeLotes->setColumns({{QStringLiteral("Lot_Cod"), QStringLiteral("Lote")},
                              {QStringLiteral("Lot_Data"), QStringLiteral("Data")},
                              {QStringLiteral("Lot_QtdeGuias"), QStringLiteral("Qtde")},
                              {QStringLiteral("Lot_ValorTotal"), QStringLiteral("Vr Tot.")}});
    DmClinica->dsLotesFiltro->setDisplayFormat(QStringLiteral("Lot_ValorTotal"), QStringLiteral("R$ #,##0.00"));
    // These labels follow the current row of the lot list, so moving to another lot updates them
    // without further code. capaDaTela reads the total, count and protocol back from their text
    // for the printed cover.
    m_lote = new DataLink(DmClinica->dsLotesFiltro, this);
    m_lote->setAutoEdit(false);
    m_lote->bind(lbLotCod, QStringLiteral("Lot_Cod"));
    m_lote->bind(lbValorTotal, QStringLiteral("Lot_ValorTotal"));
    m_lote->bind(lbQtdeGuias, QStringLiteral("Lot_QtdeGuias"));
    m_lote->bind(lbLotData, QStringLiteral("Lot_Data"));
    m_lote->bind(lbProtocolo, QStringLiteral("LotProtocolo"));
    m_lote->bind(lbNotaFiscal, QStringLiteral("LotNotaFiscal"));
    // The portal labels follow the operator list's current row, not the combo box. That is why
    // rgTipoContaClick and dbLotesCellClick call locate on dsOperadora when the operator changes;
    // without it the site and login of another operator would stay on screen.
    m_operadora = new DataLink(DmClinica->dsOperadora, this);
    m_operadora->setAutoEdit(false);
    m_operadora->bind(lbSite, QStringLiteral("Con_SiteFaturamento"));
    m_operadora->bind(lbUsuario, QStringLiteral("Con_Usuario"));
    m_operadora->bind(lbSenha, QStringLiteral("Con_Senha"));
    m_operadora->bind(lbEmail, QStringLiteral("Op_EmailFaturamento"));
    auto *empresa = new DataLink(DmClinica->dsEmpresa, this);
    empresa->setAutoEdit(false);
    empresa->bindImage(imgLogo, QStringLiteral("Cli_Logomarca"));
    // Comes after the grids and origin buttons exist, since it picks the datasets from the checked
    // origin, SADT at this point.
    apontaGrades();
}

void TLotes::connectHandlers()
{
    using T = TLotes;
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &T::btnIncluirClick);
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, &T::btnAlterarClick);
    Forms::connectHandler(btnDesfazer, &QPushButton::clicked, this, &T::btnDesfazerClick);
    Forms::connectHandler(btnApaga, &QPushButton::clicked, this, &T::btnApagaClick);
    Forms::connectHandler(btnCriaXML, &QPushButton::clicked, this, &T::btnCriaXMLClick);
    Forms::connectHandler(btnGeraXML, &QPushButton::clicked, this, &T::btnGeraXMLClick);
    Forms::connectHandler(btnPrint, &QPushButton::clicked, this, &T::btnPrintClick);
    Forms::connectHandler(btncapaLotes, &QPushButton::clicked, this, &T::btncapaLotesClick);
    Forms::connectHandler(btnlocalizaProtocolo, &QPushButton::clicked, this, &T::btnlocalizaProtocoloClick);
    Forms::connectHandler(Button1, &QPushButton::clicked, this, &T::Button1Click);
    // QRadioButton::clicked and QComboBox::activated report a choice by the user and not one made
    // by code. So the setCurrentIndex calls in FormShow and dbLotesCellClick do not set off a
    // reload of the lot list.
    for (QRadioButton *b : origens)
        Forms::connectHandler(b, &QRadioButton::clicked, this, &T::rgTipoContaClick);
    Forms::connectHandler(lkpConvenio, &QComboBox::activated, this, &T::rgTipoContaClick);
    Forms::connectHandler(dbLotes, &QTableView::clicked, this, &T::dbLotesCellClick);
    Forms::connectHandler(IncluirGuiaaoLote1, &QAction::triggered, this, &T::IncluirGuiaaoLote1Click);
    Forms::connectHandler(Incluirtodasasguiaslistadasaolote1, &QAction::triggered, this,
                          &T::Incluirtodasasguiaslistadasaolote1Click);
    Forms::connectHandler(ABrirGuiaSeleciionada1, &QAction::triggered, this, &T::ABrirGuiaSeleciionada1Click);
    Forms::connectHandler(Removerguiadolote1, &QAction::triggered, this, &T::Removerguiadolote1Click);
    Forms::connectHandler(Removertodasasguiasdolote1, &QAction::triggered, this, &T::Removertodasasguiasdolote1Click);
    Forms::connectHandler(Abrirguiaselecionada1, &QAction::triggered, this, &T::Abrirguiaselecionada1Click);
    Forms::connectHandler(PopupMenu1, &QMenu::aboutToShow, this, &T::PopupMenu1Popup);
    Forms::connectHandler(PopupMenu2, &QMenu::aboutToShow, this, &T::PopupMenu2Popup);
    // For a scroll area such as QTableView the requested position is in viewport coordinates, so
    // it is mapped through the viewport; mapping from the view itself would shift the menu by the
    // header's height.
    Forms::connectHandler(dbGuias, &QWidget::customContextMenuRequested, this,
                          [this](const QPoint &p) { PopupMenu1->popup(dbGuias->viewport()->mapToGlobal(p)); });
    Forms::connectHandler(dbGuiaPEsq, &QWidget::customContextMenuRequested, this,
                          [this](const QPoint &p) { PopupMenu2->popup(dbGuiaPEsq->viewport()->mapToGlobal(p)); });
    // dLotesFiltroDataChange: every change of the lot list sets the buttons
    Dataset *lotes = DmClinica->dsLotesFiltro;
    // When the lot list's rows are replaced, the edit flag is dropped, since it referred to the
    // row that was current before. m_modo is left alone, so a reload while filling a lot does not
    // by itself send the screen back to browsing.
    Forms::connectHandler(lotes, &Dataset::rowsReset, this, [this] {
        m_emEdicao = false;
        atualizaBotoes();
    });
    // The buttons depend on the current lot's guide count as well as on the mode, so both a move
    // to another row and a change within a row have to work them out again.
    Forms::connectHandler(lotes, &Dataset::currentRowChanged, this, &T::atualizaBotoes);
    Forms::connectHandler(lotes, &Dataset::rowChanged, this, &T::atualizaBotoes);
}

// Starts the protocol and invoice dialogs when the left button is released over their labels.
// These calls do not come through connectHandler, so they are wrapped in Forms::guarded here. The
// event is then passed on to the base class and not swallowed.
bool TLotes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Label3)
            Forms::guarded([this] { Label3Click(); });
        else if (watched == Label8)
            Forms::guarded([this] { Label8Click(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TLotes::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // FormShow: once, when the tab first shows the screen (switching tabs does not reset it)
    if (!m_mostrado) {
        // Set before FormShow runs: FormShow may open message boxes, and a further show event
        // arriving meanwhile must not start the whole loading a second time.
        m_mostrado = true;
        Forms::guarded([this] { FormShow(); });
    }
}

// --- reading the screen ---

Origem TLotes::origem() const
{
    // The position of the checked button is the enum value: with the second button checked, i is 1
    // and becomes Origem 1. Should no button be checked, SADT is taken, so callers get a usable
    // origin in every case.
    for (int i = 0; i < origens.size(); ++i)
        if (origens[i]->isChecked())
            return static_cast<Origem>(i);
    return Origem::SADT;
}

// The Op_ID of the operator in the combo box, or 0 while none is selected. Callers take 0 to mean
// no operator and stop before querying or creating a lot.
qint64 TLotes::operadora() const
{
    return lkpConvenio->currentIndex() < 0 ? 0 : lkpConvenio->currentData().toLongLong();
}

// The number of the lot list's current row, or 0 when the list is closed or has no rows. Handlers
// test for 0 first, so they do not ask the service to work on a lot that isn't there.
qint64 TLotes::loteAtual() const
{
    Dataset *l = DmClinica->dsLotesFiltro;
    return l->isOpen() && !l->isEmpty() ? l->value(QStringLiteral("Lot_Cod")).toLongLong() : 0;
}

// The dataset of guides that can still be put in a lot. Fee guides have their own; SADT and
// consultation share dsTISSSADT and are told apart by the pConOrigem parameter set in
// filtraTabela. The answer changes with the origin buttons, so don't keep the pointer across a
// change of origin.
Dataset *TLotes::livres() const
{
    return LoteAntigo::honorario(origem()) ? DmClinica->dsTISSHonorario : DmClinica->dsTISSSADT;
}

// The counterpart of livres() for guides already in the current lot, with the same split: fee
// guides apart, SADT and consultation together.
Dataset *TLotes::doLote() const
{
    return LoteAntigo::honorario(origem()) ? DmClinica->dsHonPesq : DmClinica->dsTISSSADTPesq;
}

// --- lists ---

void TLotes::apontaGrades()
{
    // The previous bindings are removed before new ones are made, so that a view is not left tied
    // to two datasets. This is needed when the origin moves between fees and the other two: going
    // from SADT to HONORÁRIO, for example, takes the left grid from dsTISSSADT to dsTISSHonorario.
    delete m_gradeLivres;
    delete m_gradeDoLote;
    m_gradeLivres = new DatasetGrid(dbGuias, livres(), this);
    m_gradeLivres->setColumns(colunasGuias(false));
    m_gradeDoLote = new DatasetGrid(dbGuiaPEsq, doLote(), this);
    m_gradeDoLote->setColumns(colunasGuias(true));
}

// Reads the free guides of the chosen operator and origin again. Without an operator it returns at
// once and leaves the dataset as it stands.
void TLotes::filtraTabela()
{
    if (operadora() == 0)
        return;
    Dataset *ds = livres();
    ds->close();
    ds->setParam(QStringLiteral("pCLIID"), Session.cliId());
    ds->setParam(QStringLiteral("pOPID"), operadora());
    // Only the dataset shared by SADT and consultation takes this parameter; the fee dataset holds
    // one kind of guide and is opened without it.
    if (!LoteAntigo::honorario(origem()))
        ds->setParam(QStringLiteral("pConOrigem"), LoteAntigo::conOrigem(origem()));
    ds->open();
}

// Closing comes before the check for a lot, so when there is no current lot the grid ends up empty
// and does not keep showing the guides of an earlier one.
void TLotes::abreGuiasDoLote()
{
    Dataset *ds = doLote();
    ds->close();
    if (loteAtual() == 0)
        return;
    ds->setParam(QStringLiteral("pIDLote"), loteAtual());
    ds->setParam(QStringLiteral("pCLIID"), Session.cliId());
    ds->open();
}

// Reads the lot list again and goes back to the given lot, as a refresh alone need not leave it
// current; 0 means there is no lot to return to, as after a deletion. A list that is not open is
// left closed.
void TLotes::recarregaLotes(qint64 lotCod)
{
    Dataset *l = DmClinica->dsLotesFiltro;
    if (!l->isOpen())
        return;
    l->refresh();
    if (lotCod != 0)
        l->locate(QStringLiteral("Lot_Cod"), lotCod);
    atualizaBotoes();
}

// The lot list has to come first, because abreGuiasDoLote takes its lot from that list's current
// row. In another order the right-hand grid could be filled for a different lot from the one then
// selected.
void TLotes::recarregaTudo(qint64 lotCod)
{
    recarregaLotes(lotCod);
    filtraTabela();
    abreGuiasDoLote();
}

// --- modes and buttons ---

void TLotes::entraModo(Modo modo)
{
    // Changes the mode alone. A caller that also changes m_emEdicao must do so beforehand, since
    // atualizaBotoes reads both at once.
    m_modo = modo;
    atualizaBotoes();
}

// Collects what the screen knows into one state, lets LoteAntigo::botoes decide, and applies the
// answer. The rules belong there and not in the handlers. It is called from the lot list's signals
// as well as directly, so it must stay cheap and must not change the datasets.
void TLotes::atualizaBotoes()
{
    Dataset *l = DmClinica->dsLotesFiltro;
    LoteAntigo::EstadoTela e;
    e.listaVazia = !l->isOpen() || l->isEmpty();
    e.emEdicao = m_emEdicao;
    // The count is read only when there is a current row; an empty or closed list counts as 0
    // guides.
    e.qtdeGuias = e.listaVazia ? 0 : l->value(QStringLiteral("Lot_QtdeGuias")).toInt();
    e.liberadAcessoT = Session.LiberadAcessoT;
    e.modo = m_modo;
    const LoteAntigo::Botoes b = LoteAntigo::botoes(e);
    btnIncluir->setEnabled(b.gerarLote);
    btnAlterar->setEnabled(b.alterar);
    btnDesfazer->setEnabled(b.desfazer);
    btnApaga->setEnabled(b.apagar);
    btnCriaXML->setEnabled(b.gerarXml);
    btnPrint->setEnabled(b.capaSimples);
    btncapaLotes->setEnabled(b.capaCompleta);
    btnIncluir->setVisible(b.gerarLoteVisivel);
    btnAlterar->setVisible(b.alterarVisivel);
    lkpConvenio->setEnabled(b.convenio);
    rgTipoConta->setEnabled(b.origem);
    dbGuias->setEnabled(b.guiasLivres);
    dbLotes->setEnabled(b.lotes);
    dbGuiaPEsq->setEnabled(b.guiasDoLote);
}

void TLotes::mostra(const LoteAntigo::Resultado &r)
{
    if (r.aviso)
        Dialogs::showNotice(*r.aviso);
}

void TLotes::naoDisponivel()
{
    Dialogs::messageBox(QStringLiteral("Este recurso ainda não está disponível nesta versão."), RegistryKit::Caption,
                        Dialogs::Icon::Information, Dialogs::Ok);
}

// --- handlers ---

void TLotes::FormShow()
{
    // The lists start closed, so guides or lots left open in the shared datasets are not shown
    // before the user picks an operator.
    DmClinica->dsLotesFiltro->close();
    DmClinica->dsTISSSADT->close();
    DmClinica->dsTISSHonorario->close();
    DmClinica->dsTISSSADTPesq->close();
    DmClinica->dsHonPesq->close();
    Dataset *ops = DmClinica->dsOperadora;
    ops->close();
    ops->setParam(QStringLiteral("pCliID"), Session.cliId());
    ops->open();
    lkpConvenio->blockSignals(true);
    lkpConvenio->clear();
    // Each combo item shows the trade name and carries Op_ID as its data. operadora() returns that
    // data and dbLotesCellClick searches by it, so the texts may repeat without confusing two
    // operators.
    for (ops->first(); !ops->eof(); ops->next())
        lkpConvenio->addItem(ops->value(QStringLiteral("Op_Fantasia")).toString(), ops->value(QStringLiteral("Op_ID")));
    ops->first();
    // Qt selects the first item added to an empty combo box. Resetting to -1 leaves no operator
    // chosen, so operadora() gives 0 and nothing is loaded or created for an operator the user did
    // not pick.
    lkpConvenio->setCurrentIndex(-1);
    lkpConvenio->blockSignals(false);
    editPEsq->clear();
    m_emEdicao = false;
    entraModo(Modo::Consulta);
    // earlier exports whose outcome was not known, read again: the clerk told what is true
    for (const QString &texto : LoteAntigoExportacao::conferidas(*DmClinica->UniConnectionCliente, Session.cliId()))
        Dialogs::messageBox(texto, LoteRegistro::kTitulo, Dialogs::Icon::Information, Dialogs::Ok);
}

// Serves both the origin buttons and the operator combo, as a change in either needs the same
// reload. The lot list is opened first; the guides of its first lot and the free guides follow.
void TLotes::rgTipoContaClick()
{
    if (operadora() == 0)
        return;
    // the operator chosen becomes the operator list's current row
    DmClinica->dsOperadora->locate(QStringLiteral("Op_ID"), operadora());
    Dataset *l = DmClinica->dsLotesFiltro;
    l->close();
    l->setParam(QStringLiteral("pOpID"), operadora());
    l->setParam(QStringLiteral("pLot_Tipo"), LoteAntigo::tipoLote(origem()));
    l->setParam(QStringLiteral("pCLiID"), Session.cliId());
    // btnlocalizaProtocoloClick leaves the number it searched for in this same parameter. The null
    // value clears it, otherwise the list could stay narrowed to that one lot.
    l->setParam(QStringLiteral("pLotCod"), QVariant());
    l->open();
    l->first();
    // Both datasets are closed because the origin may just have changed: abreGuiasDoLote closes
    // the one for the new origin, so the other would stay open with guides of the old one.
    DmClinica->dsTISSSADTPesq->close();
    DmClinica->dsHonPesq->close();
    // Must run before the lists are opened below, so the grids are already bound to the datasets
    // of the new origin.
    apontaGrades();
    abreGuiasDoLote();
    filtraTabela();
    atualizaBotoes();
}

// Opens the guides of the lot clicked. If the lot belongs to another operator than the one in the
// combo, the combo and the operator list are moved to match; an operator missing from the combo
// gives -1 from findData and leaves both alone.
void TLotes::dbLotesCellClick()
{
    const qint64 lot = loteAtual();
    if (lot == 0)
        return;
    const qint64 op = DmClinica->dsLotesFiltro->value(QStringLiteral("Op_ID")).toLongLong();
    const int i = lkpConvenio->findData(op);
    if (i >= 0 && i != lkpConvenio->currentIndex()) {
        lkpConvenio->setCurrentIndex(i);
        DmClinica->dsOperadora->locate(QStringLiteral("Op_ID"), op);
    }
    abreGuiasDoLote();
}

void TLotes::btnIncluirClick()
{
    if (operadora() == 0) {
        Dialogs::messageBox(QStringLiteral("Selecione um convênio primeiro."), QStringLiteral("Vestrel Dizezuri"),
                            Dialogs::Icon::Error, Dialogs::Ok);
        lkpConvenio->setFocus();
        return;
    }
    Dataset *ds = livres();
    // A lot is not started when there is nothing to put in it: at least one free guide must be
    // listed for this operator and origin.
    if (!ds->isOpen() || ds->isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Nenhum registro encontrado."), kTituloLotes, Dialogs::Icon::Information,
                            Dialogs::Ok);
        return;
    }
    LoteAntigo::Resultado r;
    TDialogMessage::ShowWaitMessage(QStringLiteral("Criando lote ..."), [&] {
        // The new lot gets its operator, origin and today's date but no guides. These are added
        // afterwards through the popup menu, which is why a successful creation ends in
        // Modo::Preenchimento.
        r = LoteAntigo::Servico(*DmClinica->UniConnectionCliente, Session.cliId())
                .cria(operadora(), origem(), Clock::today());
    });
    if (!r.feito) {
        // nothing was created: the screen stays as it was, in browse mode
        mostra(r);
        return;
    }
    DmClinica->dsLotesFiltro->refresh();
    DmClinica->dsLotesFiltro->locate(QStringLiteral("Lot_Cod"), r.lotCod);
    // Takes the guides of the previously selected lot off the screen. The new lot's own list is
    // opened by recarregaTudo once a guide is included.
    DmClinica->dsTISSSADTPesq->close();
    DmClinica->dsHonPesq->close();
    entraModo(Modo::Preenchimento);
}

void TLotes::btnAlterarClick()
{
    if (loteAtual() == 0)
        return;
    // Only a lot with status "A" can be altered; another status is answered with the message about
    // the XML and the screen stays in its mode.
    if (DmClinica->dsLotesFiltro->value(QStringLiteral("Lot_Status")).toString() != QLatin1String("A")) {
        Dialogs::messageBox(LoteAntigo::kMsgXmlGerado, kTituloLotes, Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }
    // Set before entraModo so that the buttons are worked out once with both the flag and the new
    // mode in place.
    m_emEdicao = true;
    entraModo(Modo::Preenchimento);
}

// Returns the screen to browsing and changes nothing in the database: guides included or removed
// meanwhile were already sent to the service one action at a time. Focus comes last, because a
// combo box that is still disabled cannot take it.
void TLotes::btnDesfazerClick()
{
    m_emEdicao = false;
    entraModo(Modo::Consulta);
    lkpConvenio->setFocus();
}

void TLotes::btnApagaClick()
{
    const qint64 lot = loteAtual();
    if (lot == 0)
        return;
    // An open list with guides in it ends the action here without a message. A closed list says
    // nothing about the lot's contents, so in that case the question is still asked and the
    // request goes to the service.
    Dataset *guias = doLote();
    if (guias->isOpen() && !guias->isEmpty())
        return;
    if (Dialogs::messageBox(QStringLiteral("Deseja apagar este lote?"), kTituloLotes, Dialogs::Icon::Question,
                            Dialogs::Yes | Dialogs::No, Dialogs::No) != Dialogs::Yes)
        return;
    LoteAntigo::Resultado r;
    TDialogMessage::ShowWaitMessage(QStringLiteral("Removendo lote ..."), [&] {
        r = LoteAntigo::Servico(*DmClinica->UniConnectionCliente, Session.cliId()).apaga(lot);
    });
    mostra(r);
    // the list is read again whatever happened
    recarregaLotes(r.feito ? 0 : lot);
    filtraTabela();
    // Fills the list again for whichever lot is now current, or leaves it closed when no lot
    // remains. If it was not open before, it is not opened now.
    if (guias->isOpen())
        abreGuiasDoLote();
}

// The common path of the two clickable labels: protocolo picks the column, the prompt and the
// service call. The stored value is offered for editing, and cancelling the dialog leaves it
// untouched. The list is read again only after success, so the label then shows the saved text.
void TLotes::textoDoLote(bool protocolo)
{
    const qint64 lot = loteAtual();
    if (lot == 0)
        return;
    const QString coluna = protocolo ? QStringLiteral("LotProtocolo") : QStringLiteral("LotNotaFiscal");
    QString valor = DmClinica->dsLotesFiltro->value(coluna).toString();
    if (!Dialogs::inputQuery(kTituloLotes,
                             protocolo ? QStringLiteral("Informe o protocolo.")
                                       : QStringLiteral("Informe o número da nota fiscal."),
                             valor))
        return;
    LoteAntigo::Servico s(*DmClinica->UniConnectionCliente, Session.cliId());
    const LoteAntigo::Resultado r = protocolo ? s.protocolo(lot, valor) : s.notaFiscal(lot, valor);
    mostra(r);
    if (r.feito)
        recarregaLotes(lot);
}

void TLotes::Label3Click()
{
    textoDoLote(true);
}

void TLotes::Label8Click()
{
    textoDoLote(false);
}

void TLotes::btnlocalizaProtocoloClick()
{
    const QString texto = editPEsq->text().trimmed();
    if (texto.isEmpty())
        return;
    // A text such as twenty nines passes the digits-only validator but exceeds a 64-bit integer,
    // so toLongLong sets ok to false. The 0 it returns in that case is not used; -1 is sent as the
    // lot number.
    bool ok = false;
    const qint64 numero = texto.toLongLong(&ok);
    Dataset *l = DmClinica->dsLotesFiltro;
    l->close();
    // The search stays within the operator and origin on screen, so a lot of another operator or
    // kind is reported as not found even if its number exists.
    l->setParam(QStringLiteral("pOpID"), operadora());
    l->setParam(QStringLiteral("pLot_Tipo"), LoteAntigo::tipoLote(origem()));
    l->setParam(QStringLiteral("pCLiID"), Session.cliId());
    l->setParam(QStringLiteral("pLotCod"), ok ? numero : qint64(-1)); // beyond 64 bits: no lot
    l->open();
    if (l->isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Nenhum lote encontrado com este número para este convênio e tipo de guia."),
                            kTituloLotes, Dialogs::Icon::Information, Dialogs::Ok);
        editPEsq->setFocus();
    }
}

// Works on the operator list's current row. An empty site ends quietly, an invalid one gives an
// error, and otherwise the address is opened in the browser.
void TLotes::Button1Click()
{
    Dataset *ops = DmClinica->dsOperadora;
    if (!ops->isOpen() || ops->isEmpty())
        return;
    const LoteAntigo::Portal p = LoteAntigo::portal(ops->value(QStringLiteral("Con_SiteFaturamento")).toString());
    if (p.tipo == LoteAntigo::Portal::Tipo::Vazio)
        return;
    if (p.tipo == LoteAntigo::Portal::Tipo::Invalido) {
        Dialogs::messageBox(LoteAntigo::kMsgSiteInvalido, kTituloLotes, Dialogs::Icon::Error, Dialogs::Ok);
        return;
    }
    Desktop::openUrl(p.url);
    // The billing data window is brought forward only if it already exists; the pointer is null
    // otherwise and no window is created here.
    if (TDadosFaturamento *d = frmDadosFaturamento::DadosFaturamento) {
        d->show();
        d->raise();
    }
}

void TLotes::IncluirGuiaaoLote1Click()
{
    Dataset *ds = livres();
    const qint64 lot = loteAtual();
    // The checks are needed although the action sits in a menu: PopupMenu1Popup disables only the
    // action that opens a guide, so this one can be chosen with an empty list, a disabled grid or
    // no lot.
    if (!dbGuias->isEnabled() || !ds->isOpen() || ds->isEmpty() || ds->eof() || lot == 0)
        return;
    const qint64 guia = ds->value(QStringLiteral("Con_Codigo")).toLongLong();
    LoteAntigo::Resultado r;
    TDialogMessage::ShowWaitMessage(QStringLiteral("Incluindo guia ao lote ..."), [&] {
        r = LoteAntigo::Servico(*DmClinica->UniConnectionCliente, Session.cliId()).inclui(lot, origem(), guia);
    });
    // Both lists are read again before the notice and whether or not the service succeeded, so the
    // user reads the message over the current state. lot was taken earlier, so the same lot is
    // selected again after the refresh.
    recarregaTudo(lot);
    mostra(r);
}

void TLotes::Incluirtodasasguiaslistadasaolote1Click()
{
    Dataset *ds = livres();
    const qint64 lot = loteAtual();
    if (!dbGuias->isEnabled() || !ds->isOpen() || ds->isEmpty() || lot == 0)
        return;
    // The codes are copied from the rows by index, without moving the current record. Just the
    // guides listed on screen are sent, so one that became free since the last reload is not swept
    // in unseen.
    QList<qint64> guias;
    for (int i = 0; i < ds->recordCount(); ++i)
        guias << ds->valueAt(i, ds->fieldIndex(QStringLiteral("Con_Codigo"))).toLongLong();
    LoteAntigo::Resultado r;
    TDialogMessage::ShowWaitMessage(QStringLiteral("Incluindo guias ao lote ..."), [&] {
        r = LoteAntigo::Servico(*DmClinica->UniConnectionCliente, Session.cliId()).incluiTodas(lot, origem(), guias);
    });
    recarregaTudo(lot);
    mostra(r);
}

void TLotes::Removerguiadolote1Click()
{
    Dataset *ds = doLote();
    const qint64 lot = loteAtual();
    if (!dbGuiaPEsq->isEnabled() || lot == 0)
        return;
    if (!ds->isOpen() || ds->isEmpty()) {
        Dialogs::messageBox(LoteAntigo::kMsgErroAtualizar, kTituloLotes, Dialogs::Icon::Error, Dialogs::Ok);
        return;
    }
    // A guide marked "F" in Con_FatFinaliz is finalised and must stay in its lot, so the removal
    // stops here, before the service is called.
    if (ds->value(QStringLiteral("Con_FatFinaliz")).toString() == QLatin1String("F")) {
        Dialogs::messageBox(LoteAntigo::kMsgFinalizada, kTituloLotes, Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }
    const qint64 guia = ds->value(QStringLiteral("Con_Codigo")).toLongLong();
    LoteAntigo::Resultado r;
    TDialogMessage::ShowWaitMessage(QStringLiteral("Removendo guia do lote ..."), [&] {
        r = LoteAntigo::Servico(*DmClinica->UniConnectionCliente, Session.cliId()).remove(lot, origem(), guia);
    });
    recarregaTudo(lot);
    mostra(r);
}

void TLotes::Removertodasasguiasdolote1Click()
{
    const qint64 lot = loteAtual();
    if (!dbGuiaPEsq->isEnabled() || lot == 0)
        return;
    if (Dialogs::messageBox(QStringLiteral("Deseja remover todas as guias deste lote?"), kTituloLotes,
                            Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::No) != Dialogs::Yes)
        return;
    LoteAntigo::Resultado r;
    TDialogMessage::ShowWaitMessage(QStringLiteral("Removendo guias do lote ..."), [&] {
        r = LoteAntigo::Servico(*DmClinica->UniConnectionCliente, Session.cliId()).removeTodas(lot, origem());
    });
    recarregaTudo(lot);
    mostra(r);
    // Asked after the reload, so it sees what is left in the lot. When the removal succeeded and
    // the list is empty or closed, the screen leaves the filling mode; if guides remain, it stays
    // there.
    Dataset *ds = doLote();
    if (r.feito && (!ds->isOpen() || ds->isEmpty()))
        btnDesfazerClick();
}

// Opens the current guide from either grid. daLista means the guide is already in the lot: it is
// then opened for viewing, with editaHonorario off and a waiting text saying that it must be
// removed from the lot to be changed.
void TLotes::abreGuia(bool daLista)
{
    Dataset *ds = daLista ? doLote() : livres();
    if (!ds->isOpen() || ds->isEmpty())
        return;
    GuiasEditores::Pedido p;
    switch (origem()) {
    case Origem::SADT:
        p.guia = GuiasEditores::Guia::SADT;
        break;
    case Origem::Consulta:
        p.guia = GuiasEditores::Guia::Consulta;
        break;
    case Origem::Honorario:
        p.guia = GuiasEditores::Guia::Honorario;
        break;
    }
    p.codigo = ds->value(QStringLiteral("Con_Codigo")).toLongLong();
    p.espera = daLista
                   ? QStringLiteral("Carregando dados da guia apenas para visualização, para alterar remova a guia do "
                                    "lote ...")
                   : QStringLiteral("Carregando dados da Guia ...");
    p.editaHonorario = !daLista;
    const GuiasEditores::Aberta a = GuiasEditores::abre(p);
    // an edited guide may no longer be free
    if (!daLista && a != GuiasEditores::Aberta::NaoCarregada)
        filtraTabela();
}

void TLotes::ABrirGuiaSeleciionada1Click()
{
    abreGuia(false);
}

void TLotes::Abrirguiaselecionada1Click()
{
    abreGuia(true);
}

// Runs each time the menu is about to appear, so the action follows the list as it is at that
// moment and needs no update elsewhere.
void TLotes::PopupMenu1Popup()
{
    Dataset *ds = livres();
    ABrirGuiaSeleciionada1->setEnabled(ds->isOpen() && !ds->isEmpty());
}

void TLotes::PopupMenu2Popup()
{
    Dataset *ds = doLote();
    Abrirguiaselecionada1->setEnabled(ds->isOpen() && !ds->isEmpty());
}

// --- the XML export ---

int TLotes::versaoEscolhida() const
{
    // Gives the position of the checked version, which is also its index in kVersoes, or -1 when
    // none is checked; btnGeraXMLClick must test for -1 before using it.
    for (int i = 0; i < versoes.size(); ++i)
        if (versoes[i]->isChecked())
            return i;
    return -1;
}

// Checks one version and unchecks the others; -1 leaves none checked. An index of 2, for instance,
// leaves only 3.03.03 on.
void TLotes::escolheVersao(int indice)
{
    for (int i = 0; i < versoes.size(); ++i) {
        QRadioButton *b = versoes[i];
        // While a button is auto-exclusive, Qt does not let the checked one of the group be
        // unchecked. Exclusivity is therefore lifted for the change and put back after it; without
        // this, escolheVersao(-1) would keep the earlier choice.
        b->setAutoExclusive(false);
        b->setChecked(i == indice);
        b->setAutoExclusive(true);
    }
}

// "Gerar XML": the operator's stored version runs at once; none (or a 4.x one) shows the panel.
void TLotes::btnCriaXMLClick()
{
    if (loteAtual() == 0)
        return;
    const LoteAntigoExportacao::Escolha e =
        LoteAntigoExportacao::escolhaVersao(DmClinica->dsOperadora->value(QStringLiteral("Op_versaoTiss")).toString());
    using Tipo = LoteAntigoExportacao::Escolha::Tipo;
    if (e.tipo == Tipo::Invalida) {
        Dialogs::messageBox(e.mensagem, kTituloLotes, Dialogs::Icon::Warning, Dialogs::Ok);
        return;
    }
    if (e.tipo == Tipo::Versao) {
        escolheVersao(e.indice);
        PanEscolheVersao->setVisible(false);
        // Goes straight on as if "OK" had been pressed. The panel was hidden just before, so a
        // tick left in the default-version box has no effect on this run.
        btnGeraXMLClick();
        return;
    }
    // Nothing is preselected, so the user has to pick a version; pressing "OK" without one leads
    // to the kSemVersao message. The tick from an earlier use is cleared for the same reason.
    escolheVersao(-1);
    ckbDefinirVersao->setChecked(false);
    PanEscolheVersao->setVisible(true);
}

// "OK" of the panel (and "Gerar XML" with a stored version).
void TLotes::btnGeraXMLClick()
{
    const int indice = versaoEscolhida();
    // Must be tested before the panel is hidden below. A visible panel means the version was
    // picked by hand, and only then may the tick change the operator's version.
    if (PanEscolheVersao->isVisible() && ckbDefinirVersao->isChecked() && indice >= 0) {
        // kept in the open operator list only (its cached rows are never applied here): the
        // next "Gerar XML" for this operator finds it until the list is opened again
        Dataset *ops = DmClinica->dsOperadora;
        ops->edit();
        ops->setValue(QStringLiteral("Op_versaoTiss"), LoteAntigoExportacao::kVersoes.at(indice));
        ops->post();
    }
    PanEscolheVersao->setVisible(false);
    if (indice < 0) {
        Dialogs::messageBox(LoteAntigoExportacao::kSemVersao, kTituloLotes, Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }
    geraXml(LoteAntigoExportacao::kVersoes.at(indice));
}

// Gathers the screen's lot, origin and version into one request, runs the export under a wait
// message, then writes its log, refreshes the lot and reports the outcome. Lot and clinic are kept
// in the request and used again afterwards, so the follow-up steps refer to the lot that was
// exported.
void TLotes::geraXml(const QString &versao)
{
    LoteAntigoExportacao::Pedido p;
    p.cliId = Session.cliId();
    p.lote = loteAtual();
    p.origem = origem();
    p.versao = versao;
    p.operadora = lkpConvenio->currentText();
    // Called by the export with the current and the highest value. The maximum is set first, as
    // QProgressBar ignores a value outside its range.
    p.progresso = [this](int valor, int maximo) {
        pbar->setMaximum(maximo);
        pbar->setValue(valor);
    };
    // the consultation and fee runs start a clean log; an SP/SADT run adds below the earlier lines
    if (origem() != Origem::SADT)
        MemError->clear();
    LoteAntigoExportacao::Resultado r;
    ShowWaitMessage(LoteAntigoExportacao::kAguarde,
                    [&] { r = LoteAntigoExportacao::exporta(*DmClinica->UniConnectionCliente, p); });
    using Cor = LoteAntigoExportacao::Cor;
    // The lines are written once the export has returned, in the order it gave them. The colour
    // has to be set before each append, since the new text takes the editor's current format.
    for (const LoteAntigoExportacao::LinhaLog &l : r.linhas) {
        QColor cor(Qt::black);
        switch (l.cor) {
        case Cor::Verde: cor = QColor(0x00, 0x80, 0x00); break;
        case Cor::Preto: cor = QColor(Qt::black); break;
        case Cor::Vermelho: cor = QColor(0xFF, 0x00, 0x00); break;
        case Cor::Amarelo: cor = QColor(0xFF, 0xFF, 0x00); break;
        case Cor::Marrom: cor = QColor(0x80, 0x00, 0x00); break;
        }
        MemError->setTextColor(cor);
        MemError->append(l.texto);
    }
    // Puts the colour back, or text added later without its own colour would take that of the last
    // line.
    MemError->setTextColor(QColor(Qt::black));
    // a doubt settled: the lot as the server has it (one still standing reads nothing)
    if (r.gravado() || (r.tipo == LoteAntigoExportacao::Resultado::Tipo::Duvida && !r.erro))
        recarregaLotes(p.lote);
    // This branch replaces the ordinary closing message: r.mensagem becomes a question, with No as
    // the default. On Yes, poeDeLado is called for this clinic and lot and its text is shown; on
    // No nothing more happens.
    if (r.liberavel) {
        // a doubt only a person ends: set aside on purpose, never by default
        if (Dialogs::messageBox(r.mensagem, r.titulo, Dialogs::Icon::Warning, Dialogs::Yes | Dialogs::No, Dialogs::No)
            == Dialogs::Yes)
            Dialogs::messageBox(LoteRegistro::poeDeLado(*DmClinica->UniConnectionCliente,
                                                        LoteRegistro::Prova::Tipo::LoteAntigo, p.cliId, p.lote),
                                r.titulo, Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }
    Dialogs::messageBox(r.mensagem, r.titulo, r.erro ? Dialogs::Icon::Error : Dialogs::Icon::Information, Dialogs::Ok);
}

// --- the lot covers ---

FaturamentoLayouts::CapaLote TLotes::capaDaTela() const
{
    // Indexed by the Origem value, so the order must match the origin buttons: position 1, for
    // example, gives "LOTE CONSULTA". A new origin needs its own title here, or the index would
    // run past the array.
    static const char *const titulos[] = {"LOTE SP/SADT", "LOTE CONSULTA", "LOTE HONORARIO"};
    FaturamentoLayouts::CapaLote c;
    c.descricao = QString::fromLatin1(titulos[static_cast<int>(origem())]);
    c.operadora = lkpConvenio->currentText();
    c.lote = QString::number(loteAtual());
    // the screen's displayed total and count
    c.totalLote = lbValorTotal->text();
    c.qtdeGuias = lbQtdeGuias->text();
    c.protocolo = lbProtocolo->text();
    return c;
}

// Opens the given dataset for the current lot, with the sort order chosen on screen, and hands the
// same pointer back so the call can sit inside Prepara. The dataset still belongs to DmClinica,
// not to the caller.
Dataset *TLotes::abreCapa(Dataset *ds, bool completa) const
{
    const QString tipoLote = LoteAntigo::tipoLote(origem());
    if (completa)
        FaturamentoDados::abreCapaCompleta(*ds, tipoLote, capaPorNome(), loteAtual(), Session.cliId());
    else
        FaturamentoDados::abreCapaSimples(*ds, tipoLote, capaPorNome(), loteAtual(), Session.cliId());
    return ds;
}

// True when printing is to be ordered by patient name. If the button cannot be found the answer is
// false, the same as when "Data" is chosen.
bool TLotes::capaPorNome() const
{
    const auto *nome = rgOrdenar->findChild<QRadioButton *>(QStringLiteral("rgOrdenar_1"));
    return nome && nome->isChecked();
}

void TLotes::btnPrintClick()
{
    if (loteAtual() == 0)
        return;
    // The cover is freed when the handler ends, and deleting it also takes it off this form's list
    // of children, so it is not deleted twice. The preview must therefore be over when preview()
    // returns.
    std::unique_ptr<TTISSImpLoteSADT> capa(new TTISSImpLoteSADT(this));
    capa->Prepara(abreCapa(DmClinica->dsTISSSADTImp, false),
                  capaDaTela());
    capa->Rep1()->preview(this);
}

// The same steps as btnPrintClick with the full layout and its own dataset. Both covers take their
// heading from capaDaTela, so the total and the count agree with the screen.
void TLotes::btncapaLotesClick()
{
    if (loteAtual() == 0)
        return;
    std::unique_ptr<TImpLotesCompleto> capa(new TImpLotesCompleto(this));
    capa->Prepara(abreCapa(DmClinica->dsImpLoteCompleto, true),
                  capaDaTela());
    capa->Rep1()->preview(this);
}
