#include "frmedicaolotesnovo.h"

#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DbConnection.h"
#include "DialogMessage.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "LoteEdicao.h"
#include "LoteNovoExportacao.h"
#include "SqlComando.h"
#include "LoteRegras.h"
#include "RegistryKit.h"
#include "Session.h"
#include "myProcsNumeros.h"

#include <QAction>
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

QLabel *valor(QWidget *parent, const char *nome)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nome));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QTableView *grade(QWidget *parent, const char *nome)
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

QPushButton *imagem(QWidget *parent, const char *nome, QStyle::StandardPixmap icone, const QString &dica)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(parent->style()->standardIcon(icone));
    b->setToolTip(dica);
    return b;
}

QPlainTextEdit *memo(QWidget *parent, const char *nome)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(nome));
    m->setReadOnly(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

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

QString dataDe(const Dataset *ds, const char *coluna)
{
    const QDate d = ds->value(QString::fromLatin1(coluna)).toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

Tedicaolotesnovo::Tedicaolotesnovo(const Aberturas::EdicaoLotesNovo &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura),
      m_edicao(std::make_unique<LoteEdicao>(*DmClinica->UniConnectionCliente, Session.cliId(), Session.LoginPor))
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
    campo(QStringLiteral("Tipo de Guia:"), lbDescreveTipo = valor(cabecalho, "lbDescreveTipo"));
    campo(QStringLiteral("Convênio:"), lbOp_Fantasia = valor(cabecalho, "lbOp_Fantasia"));
    campo(QStringLiteral("Data do Lote:"), lbDataGerado = valor(cabecalho, "lbDataGerado"));
    campo(QStringLiteral("Situação do lote:"), lbStatusLote = valor(cabecalho, "lbStatusLote"));
    campo(QStringLiteral("Qtde de Guias:"), lbTotal_Guias = valor(cabecalho, "lbTotal_Guias"));
    campo(QStringLiteral("Valor Faturado:"), lbValor_Total = valor(cabecalho, "lbValor_Total"));
    campo(QStringLiteral("Versão do arquivo:"), lbVersaoTISSDesc = valor(cabecalho, "lbVersaoTISSDesc"));
    campo(QStringLiteral("Num. Lote:"), lbIdLote = valor(cabecalho, "lbIdLote"));
    campo(QStringLiteral("Data Entrega:"), lbDataEntregue = valor(cabecalho, "lbDataEntregue"));
    campo(QStringLiteral("Data da Confirmação:"), lbDataConfirmacao = valor(cabecalho, "lbDataConfirmacao"));
    campo(QStringLiteral("Data Pagamento:"), lbDataPagamento = valor(cabecalho, "lbDataPagamento"));
    campo(QStringLiteral("Nº do protocolo de entrega:"), lbNumeroProtocolo = valor(cabecalho, "lbNumeroProtocolo"));
    campo(QStringLiteral("Site Faturamento:"), lbCon_SiteFaturamento = valor(cabecalho, "lbCon_SiteFaturamento"));
    campo(QStringLiteral("Usuario:"), lbCon_Usuario = valor(cabecalho, "lbCon_Usuario"));
    campo(QStringLiteral("Senha:"), lbCon_Senha = valor(cabecalho, "lbCon_Senha"));
    campo(QStringLiteral("Site Geral:"), lbCon_SiteAtendimento = valor(cabecalho, "lbCon_SiteAtendimento"));
    campo(QStringLiteral("Usuario:"), lbCon_UsuarioAtendimento = valor(cabecalho, "lbCon_UsuarioAtendimento"));
    campo(QStringLiteral("Senha:"), lbCon_SenhaAtendimento = valor(cabecalho, "lbCon_SenhaAtendimento"));
    lbObservacoes = new QLabel(QStringLiteral("Observações:"), cabecalho);
    lbObservacoes->setObjectName(QStringLiteral("lbObservacoes"));
    ImgAlerta = new QLabel(cabecalho);
    ImgAlerta->setObjectName(QStringLiteral("ImgAlerta"));
    ImgAlerta->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    lbInfoLote = valor(cabecalho, "lbInfoLote");
    ++linha;
    g->addWidget(lbObservacoes, linha, 0);
    g->addWidget(ImgAlerta, linha, 1);
    g->addWidget(lbInfoLote, linha, 2, 1, 4);
    Forms::addPanel(root, cabecalho);

    // The two grids with the four image buttons between them.
    auto *livresTitulo =
        new QLabel(QStringLiteral("Guias pendentes de lote (Clique com o botão direito para editar a guia)"), this);
    root->addWidget(livresTitulo);
    DBGrid1 = grade(this, "DBGrid1");
    Forms::addList(root, DBGrid1);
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
    DBGrid2 = grade(this, "DBGrid2");
    Forms::addList(root, DBGrid2);

    // Both grids in the datasets' order (date and time) until a title is clicked.
    m_gridLivres = new DatasetGrid(DBGrid1, dsGLivres, this);
    m_gridLote = new DatasetGrid(DBGrid2, dsGLotes, this);
    for (DatasetGrid *g : {m_gridLivres, m_gridLote}) {
        g->setColumns(colunasDasGuias());
        g->view()->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        g->setSortingEnabled(true);
        g->view()->sortByColumn(-1, Qt::AscendingOrder);
    }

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
    resize(1000, 760);
}

void Tedicaolotesnovo::connectHandlers()
{
    using T = Tedicaolotesnovo;
    Forms::connectHandler(btnIncluiLote, &QPushButton::clicked, this, &T::btnIncluiLoteClick);
    Forms::connectHandler(btnIncluiTodas, &QPushButton::clicked, this, &T::btnIncluiTodasClick);
    Forms::connectHandler(btnremoveLote, &QPushButton::clicked, this, &T::btnremoveLoteClick);
    Forms::connectHandler(btnRemoveTodas, &QPushButton::clicked, this, &T::btnRemoveTodasClick);
    Forms::connectHandler(btnAlteranumeroLote, &QPushButton::clicked, this, &T::btnAlteranumeroLoteClick);
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, &T::btnFecharClick);
    Forms::connectHandler(btnXML, &QPushButton::clicked, this, &T::btnXMLClick);
    Forms::connectHandler(btnFinalizar, &QPushButton::clicked, this, &T::btnFinalizarClick);
    Forms::connectHandler(btnImprimeCapa, &QPushButton::clicked, this, &T::btnImprimeCapaClick);
    Forms::connectHandler(btnImprimeDetalhes, &QPushButton::clicked, this, &T::btnImprimeDetalhesClick);
    Forms::connectHandler(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &T::DBGrid1TitleClick);
    Forms::connectHandler(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, &T::DBGrid2TitleClick);
    Forms::connectHandler(PopupMenu3, &QMenu::aboutToShow, this, &T::PopupMenu3Popup);
    Forms::connectHandler(PopupMenu4, &QMenu::aboutToShow, this, &T::PopupMenu4Popup);
    Forms::connectHandler(DBGrid1, &QWidget::customContextMenuRequested, this,
                          [this](const QPoint &p) { PopupMenu3->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    Forms::connectHandler(DBGrid2, &QWidget::customContextMenuRequested, this,
                          [this](const QPoint &p) { PopupMenu4->popup(DBGrid2->viewport()->mapToGlobal(p)); });
    Forms::connectHandler(DBMemoInstrucoes, &QWidget::customContextMenuRequested, this,
                          [this](const QPoint &p) { PopupMenuInstrucoes->popup(DBMemoInstrucoes->mapToGlobal(p)); });
}

void Tedicaolotesnovo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    Forms::guarded([this] { FormShow(); });
}

void Tedicaolotesnovo::reject()
{
    // Escape leaves the way "Fechar" does.
    btnFecharClick();
}

bool Tedicaolotesnovo::loteCarregado() const
{
    return dsLote->isOpen() && !dsLote->isEmpty();
}

std::optional<QString> Tedicaolotesnovo::situacao() const
{
    if (!loteCarregado())
        return std::nullopt;
    return dsLote->value(QStringLiteral("LoteSituacao")).toString();
}

void Tedicaolotesnovo::FormShow()
{
    if (m_abertura.pNovoLote)
        NovoLote();
    else
        Editalote();
    lbInfoLote->setText(LoteRegras::infoLote(m_abertura.pNovoLote, situacao()));
    AtualizaBotoes();
}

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
    if (!c.ok()) {
        RegistryKit::info(c.recusa);
        dsGLivres->close();
        dsConvenio->close();
        return;
    }
    m_abertura.pNumLoteEdita = c.idLote;
    m_edicao->abreLote(*dsLote, c.idLote);
    FiltraTabelas();
    mostraCabecalho();
}

void Tedicaolotesnovo::Editalote()
{
    m_edicao->abreLote(*dsLote, m_abertura.pNumLoteEdita);
    if (!loteCarregado() || !LoteRegras::tipoLote(dsLote->value(QStringLiteral("TipoGuia")).toString())) {
        // Another clinic's lot, or one of no kind this editor knows: nothing loaded.
        dsLote->close();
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

void Tedicaolotesnovo::FiltraGuiasLivres(const QString &modo)
{
    const qint64 op =
        modo == QLatin1String("NOVO") ? m_abertura.pCvnCodigo : dsLote->value(QStringLiteral("OpCodigo")).toLongLong();
    m_edicao->abreLivres(*dsGLivres, op, m_abertura.pTipoGuia);
}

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

void Tedicaolotesnovo::dLoteDataChange()
{
    if (dsDetalhes->isOpen())
        dsDetalhes->refresh();
    mostraCabecalho();
}

void Tedicaolotesnovo::mostraCabecalho()
{
    const bool lote = loteCarregado();
    const bool detalhes = dsDetalhes->isOpen() && !dsDetalhes->isEmpty();
    const bool convenio = dsConvenio->isOpen() && !dsConvenio->isEmpty();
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
    DBMemoLog->setPlainText(texto(dsLote, lote, "LotLog").replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    lbOp_Fantasia->setText(texto(dsDetalhes, detalhes, "Op_Fantasia"));
    lbTotal_Guias->setText(detalhes ? QString::number(dsDetalhes->value(QStringLiteral("Total_Guias")).toLongLong())
                                    : QString());
    lbValor_Total->setText(detalhes ? myProcs::FormataMoeda(dsDetalhes->value(QStringLiteral("Valor_Total")).toDouble())
                                    : QString());
    lbCon_SiteFaturamento->setText(texto(dsConvenio, convenio, "Con_SiteFaturamento"));
    lbCon_Usuario->setText(texto(dsConvenio, convenio, "Con_Usuario"));
    lbCon_Senha->setText(texto(dsConvenio, convenio, "Con_Senha"));
    lbCon_SiteAtendimento->setText(texto(dsConvenio, convenio, "Con_SiteAtendimento"));
    lbCon_UsuarioAtendimento->setText(texto(dsConvenio, convenio, "Con_UsuarioAtendimento"));
    lbCon_SenhaAtendimento->setText(texto(dsConvenio, convenio, "Con_SenhaAtendimento"));
    DBMemoInstrucoes->setPlainText(texto(dsConvenio, convenio, "Op_DescreveEntrega"));
}

void Tedicaolotesnovo::AtualizaBotoes()
{
    const std::optional<QString> s = situacao();
    const int livres = dsGLivres->isOpen() ? dsGLivres->recordCount() : 0;
    const int noLote = dsGLotes->isOpen() ? dsGLotes->recordCount() : 0;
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
void Tedicaolotesnovo::recarrega()
{
    const bool livres = dsGLivres->isOpen();
    m_edicao->abreLote(*dsLote, m_abertura.pNumLoteEdita);
    if (livres && situacao() == QLatin1String("A"))
        FiltraGuiasLivres(QString());
    else
        dsGLivres->close();
    FiltraTabelas();
    dLoteDataChange();
    AtualizaBotoes();
}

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
    m_abertura.pNumLoteEdita = r.novoLote;
    recarrega();
    RegistryKit::info(LoteRegras::kNovoNumeroGerado);
}

void Tedicaolotesnovo::btnFecharClick()
{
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
    pedido.cliCnpjCpf =
        SqlComando::seleciona(conn, QStringLiteral("SELECT Cli_CNPJ_CPF FROM vestrel35_administradores.cad_clientes "
                                                   "WHERE Cli_ID = :cli"))
            .param(QStringLiteral("cli"), pedido.cliId)
            .primeiroValor()
            .toString();
    LoteNovoExportacao::Resultado r;
    ShowWaitMessage(QStringLiteral("Gerando XML ..."), [&] { r = LoteNovoExportacao::exporta(conn, pedido); });
    using Tipo = LoteNovoExportacao::Resultado::Tipo;
    if (r.gravado()) {
        recarrega();
        Desktop::openUrl(QUrl::fromLocalFile(QFileInfo(r.caminho).absolutePath()));
        Dialogs::messageBox(r.mensagem, QStringLiteral("VESTREL DIZEZURI"), Dialogs::Icon::Information, Dialogs::Ok);
    } else if (r.tipo == Tipo::Pasta) {
        Dialogs::messageBox(r.mensagem, Dialogs::programTitle(), Dialogs::Icon::Error, Dialogs::Ok);
    } else {
        Dialogs::showMessage(r.mensagem);
    }
}

void Tedicaolotesnovo::btnFinalizarClick()
{}

void Tedicaolotesnovo::btnImprimeCapaClick()
{}

void Tedicaolotesnovo::btnImprimeDetalhesClick()
{}

// A title click orders the grid's rows by that column, ascending (the header would alternate).
void Tedicaolotesnovo::DBGrid1TitleClick(int coluna)
{
    DBGrid1->sortByColumn(coluna, Qt::AscendingOrder);
}

void Tedicaolotesnovo::DBGrid2TitleClick(int coluna)
{
    DBGrid2->sortByColumn(coluna, Qt::AscendingOrder);
}

void Tedicaolotesnovo::PopupMenu3Popup()
{
    EditarGuia1->setEnabled(dsGLivres->isOpen() && !dsGLivres->isEmpty());
}

void Tedicaolotesnovo::PopupMenu4Popup()
{
    EditarGuia2->setEnabled(dsGLotes->isOpen() && !dsGLotes->isEmpty());
}
