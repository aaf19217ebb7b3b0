/*
 * Shows one guide with its procedure lines and expenses on four pages and records what was
 * received or denied. The first show loads m_guia, m_itens and m_despesas through recarrega, which
 * then refills grids, totals and header from them. A user's action checks that a guide is loaded,
 * asks what it needs, runs its write inside passo and gives the result to conclui, which shows
 * messages and reloads when something was done. The screen thus follows the stored data rather
 * than being edited in place. Grid rows index the loaded lists, so a list and its model have to be
 * refilled together.
 */
#include "frmAssistenteRecebimentoGuia.h"

#include "AppError.h"
#include "Clock.h"
#include "Dialogs.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "FormLayout.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "RecebimentoAntigoTela.h"
#include "RecebimentoGuiaGravacao.h"
#include "RecebimentoGuiaRegras.h"
#include "Recebimentos.h"
#include "frmInformarData.h"
#include "frmObservacaoJustificativa.h"
#include "myProcs.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace RecebimentoGuia;

namespace {

// Line colours by PTipoRec, with their legends.
struct CorTipo
{
    const char *tipo;
    QColor cor;
    const char *legenda;
};
// One table serves both the row colours and the legend under the grids, so a type added here
// appears in both.
const CorTipo kCores[] = {
    {"T", QColor(0xC4, 0xEC, 0xBD), "Recebido"},
    {"P", QColor(0xFF, 0xFF, 0xBB), "Recebido com glosa"},
    {"G", QColor(0xFF, 0xB9, 0xB9), "Glosada"},
};

QVariant corDoTipo(const QString &tipo)
{
    for (const CorTipo &c : kCores)
        if (tipo == QLatin1String(c.tipo))
            return c.cor;
    // A type outside the table gives an empty QVariant instead of a colour.
    return {};
}

using RecebimentoAntigoTela::Coluna;
using RecebimentoAntigoTela::grade;

// The rows coloured by their PTipoRec.
std::function<QVariant(int)> corPorTipo(const QList<QVariantMap> &linhas)
{
    // The list is captured by reference, not copied, so the function returned must not outlive it.
    // The callers pass the member list and use the function for the fill that follows.
    return [&linhas](int r) { return corDoTipo(linhas[r].value(QStringLiteral("PTipoRec")).toString()); };
}

// Places a caption and its value label in two neighbouring grid columns. The label is named "lb"
// plus the field name, and mostraResumo finds some labels again by that name, so the prefix is
// part of the contract.
QLabel *valor(QWidget *parent, QGridLayout *grid, int linha, int coluna, const QString &rotulo, const QString &campo)
{
    auto *v = new QLabel(parent);
    v->setObjectName(QStringLiteral("lb") + campo);
    grid->addWidget(new QLabel(rotulo, parent), linha, coluna);
    grid->addWidget(v, linha, coluna + 1);
    return v;
}

void infoAssistente(const QString &m)
{
    Dialogs::messageBox(m, RecebimentoGuia::kCaption, Dialogs::Icon::Information, Dialogs::Ok);
}

// The first text is the key looked up in a line's map, the second is the heading, and the flag is
// set on the amounts. Positions matter: mostraItens sets the width of column 9, which is the
// reason for the denial, so a column inserted before it shifts that number.
const QList<Coluna> &colunasItens()
{
    static const QList<Coluna> c{
        {"SeqRef", "Seq."},
        {"CodigoProcedimento", "Código"},
        {"Descricao", "Descrição"},
        {"VrUnit", "VrUnit", true},
        {"Qtde", "Qtde. Exec."},
        {"VrUCO", "UCO", true},
        {"VrFilme", "Filme", true},
        {"VrTotal", "Valor Total", true},
        {"PValorRec", "Valor Recebido", true},
        {"PMotivoNaoRecebeGlosa", "Motivo da Glosa"},
        {"Via", "Via"},
        {"FatRedAcresc", "%"},
        {"Tecnica", "Tecnica"},
        {"TabelaD", "Tabela"},
    };
    return c;
}

// These columns read the same maps as colunasItens: each procedure line also carries its
// professional, so row n of both grids is the same line.
const QList<Coluna> &colunasProfissionais()
{
    static const QList<Coluna> c{
        {"SeqRef", "Seq."},
        {"CodigoOpCPF", "Código OP ou CPF"},
        {"NomeProfissional", "Profissional"},
        {"GrauPartDescreve", "Grau de Participação"},
        {"VrRepasse", "Valor a repassar após retirar a UCO", true},
        {"ConselhoProfissional", "Conselho"},
        {"NumeroConselho", "Número Conselho"},
        {"UFProfissional", "UF"},
    };
    return c;
}

// Double-clicking an expense reads its id and total from the map and not from a column, so these
// columns can be moved freely.
const QList<Coluna> &colunasDespesas()
{
    static const QList<Coluna> c{
        {"pro_codigo", "Código"},
        {"Out_sequencialItem", "Seq."},
        {"Out_dm_outrasDespesas", "Tipo"},
        {"Out_dataExecucao", "Data"},
        {"Out_horaInicial", "Hora Inicial"},
        {"Out_horaFinal", "Hora Final"},
        {"term_Codigo", "Tabela"},
        {"Out_quantidadeExecutada", "Qtde."},
        {"Out_unidadeMedida", "Unidade"},
        {"Out_reducaoAcrescimo", "Red/Acres."},
        {"Out_valorUnitario", "Vr. Unit", true},
        {"Out_valorTotal", "Vr. Total", true},
        {"Rec_ValorFinal", "Vr. Recebido", true},
        {"Out_descricaoProcedimento", "Descrição"},
        {"Out_registroANVISA", "Registro Anvisa"},
        {"Out_codigoRefFabricante", "Código Referência do Fabricante"},
        {"Out_autorizacaoFuncionamento", "Autorização do Funcionamento"},
        {"Out_itemVinculado", "Ítem Vinculado"},
    };
    return c;
}

int largura(int caracteres, const QWidget *w)
{
    // Measured in the widget's own font, so the width follows the font size: 40 characters at an
    // average of 7 pixels give 280.
    return w->fontMetrics().averageCharWidth() * caracteres;
}

} // namespace

// Builds the pages and connects the buttons, but reads no data: that waits for the first show.
// Labels that show a field are gathered with their field names in m_cabecalho and m_resumo, so
// mostraResumo can fill them in a loop.
TAssistenteRecebimentoGuia::TAssistenteRecebimentoGuia(const Aberturas::AssistenteRecebimentoGuia &abertura,
                                                       QWidget *parent)
    : QDialog(parent), m_guId(abertura.pCodigoGuia)
{
    setObjectName(QStringLiteral("TAssistenteRecebimentoGuia"));
    setWindowTitle(QStringLiteral("Assistente de recebimento de guia"));
    auto *raiz = new QVBoxLayout(this);
    auto *cab = new QLabel(QStringLiteral("ASSISTENTE DE RECEBIMENTO DE GUIA"), this);
    QFont f = cab->font();
    f.setBold(true);
    cab->setFont(f);
    raiz->addWidget(cab);
    lbTitulo = new QLabel(abertura.pTituloGuiaE, this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    raiz->addWidget(lbTitulo);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::West);
    raiz->addWidget(PageControl1, 1);

    // "Cabeçalho"
    tsCabecalho = new QWidget(PageControl1);
    tsCabecalho->setObjectName(QStringLiteral("tsCabecalho"));
    {
        auto *v = new QVBoxLayout(tsCabecalho);
        auto *g = new QGridLayout;
        int l = 0;
        // Each entry pairs a field of the guide with its caption. A further header field needs an
        // entry here and no code in mostraResumo.
        for (const auto &[campo, rotulo] :
             {std::pair{"DataAtendimento", "Data do atendimento/emissão:"}, {"PacCodigo", "Nº Prontuário Paciente:"},
              {"NumGuiaPrestador", "Nº Guia Prestador:"}, {"NumGuiaOperadora", "Nº Guia operadora:"},
              {"Op_Fantasia", "Convênio:"}, {"CodigoLote", "Lote:"}})
            m_cabecalho.append({QString::fromLatin1(campo),
                                valor(tsCabecalho, g, l++, 0, QString::fromUtf8(rotulo), QString::fromLatin1(campo))});
        v->addLayout(g);
        auto *benef = new QGroupBox(QStringLiteral("Dados do Beneficiário:"), tsCabecalho);
        auto *gb = new QGridLayout(benef);
        l = 0;
        for (const auto &[campo, rotulo] : {std::pair{"NomePaciente", "Nome:"}, {"NumCarteira", "Número da carteira:"},
                                            {"ValidadeCarteira", "Validade da Carteira:"}})
            m_cabecalho.append({QString::fromLatin1(campo),
                                valor(benef, gb, l++, 0, QString::fromUtf8(rotulo), QString::fromLatin1(campo))});
        auto *logo = new QLabel(benef);
        logo->setObjectName(QStringLiteral("imgLogo"));
        gb->addWidget(logo, 0, 2, 3, 1);
        // The logo sits in the same list as the text fields; mostraResumo recognises it by this
        // key and loads a picture instead of a text.
        m_cabecalho.append({QStringLiteral("Op_Logomarca"), logo});
        v->addWidget(benef);
        v->addWidget(new QLabel(QStringLiteral("Log de Alterações:"), tsCabecalho));
        memLog = new QPlainTextEdit(tsCabecalho);
        memLog->setObjectName(QStringLiteral("memLog"));
        memLog->setReadOnly(true);
        v->addWidget(memLog, 1);
    }
    PageControl1->addTab(tsCabecalho, QStringLiteral("Cabeçalho"));

    // "Procedimentos"
    tsProcedimentos = new QWidget(PageControl1);
    tsProcedimentos->setObjectName(QStringLiteral("tsProcedimentos"));
    m_modeloItens = new QStandardItemModel(this);
    m_modeloProfissionais = new QStandardItemModel(this);
    {
        auto *v = new QVBoxLayout(tsProcedimentos);
        v->addWidget(new QLabel(
            QStringLiteral("Para informar o recebimento de cada item em separado, clique duas vezes no procedimento"),
            tsProcedimentos));
        DBGrid1 = grade(tsProcedimentos, "DBGrid1", m_modeloItens);
        v->addWidget(DBGrid1, 2);
        DBGrid2 = grade(tsProcedimentos, "DBGrid2", m_modeloProfissionais);
        v->addWidget(DBGrid2, 1);
        auto *legenda = new QHBoxLayout;
        for (const CorTipo &c : kCores) {
            auto *l = new QLabel(QString::fromUtf8(c.legenda), tsProcedimentos);
            l->setAutoFillBackground(true);
            QPalette p = l->palette();
            p.setColor(QPalette::Window, c.cor);
            // The backgrounds are fixed light colours, so the text is fixed to black as well; a
            // light text colour from a dark desktop theme would be hard to read on them.
            p.setColor(QPalette::WindowText, Qt::black);
            l->setPalette(p);
            l->setMargin(2);
            legenda->addWidget(l);
        }
        legenda->addStretch();
        v->addLayout(legenda);
        auto *g = new QGridLayout;
        // These three labels repeat totals of the "Resumo" page. The "Proc" in their names keeps
        // them apart from the labels there, and they are not in m_resumo, so mostraResumo fills
        // them separately.
        valor(tsProcedimentos, g, 0, 0, QStringLiteral("Valor Calculado:"), QStringLiteral("ProcVrTotalProced"));
        valor(tsProcedimentos, g, 0, 2, QStringLiteral("Valor Glosado:"), QStringLiteral("ProcVrTotalProcedGlosa"));
        valor(tsProcedimentos, g, 0, 4, QStringLiteral("Valor Recebido:"), QStringLiteral("ProcVrTotalProcedRecebido"));
        v->addLayout(g);
        auto *b = new QHBoxLayout;
        Button10 = Forms::barButton(tsProcedimentos, b, "Button10", QStringLiteral("Recebe Todos"), Forms::BarButtonNoAutoDefault);
        Button11 = Forms::barButton(tsProcedimentos, b, "Button11", QStringLiteral("Glosa Todos"), Forms::BarButtonNoAutoDefault);
        Button12 = Forms::barButton(tsProcedimentos, b, "Button12", QStringLiteral("Limpa Recebido"), Forms::BarButtonNoAutoDefault);
        b->addStretch();
        v->addLayout(b);
    }
    PageControl1->addTab(tsProcedimentos, QStringLiteral("Procedimentos"));

    // "Tax, Gas, Aluguel"
    tsTaxas = new QWidget(PageControl1);
    tsTaxas->setObjectName(QStringLiteral("tsTaxas"));
    m_modeloDespesas = new QStandardItemModel(this);
    {
        auto *v = new QVBoxLayout(tsTaxas);
        v->addWidget(new QLabel(
            QStringLiteral("Para informar recebimento de cada ítem individual, clique duas vezes sobre o mesmo."),
            tsTaxas));
        GrListaTaxas = grade(tsTaxas, "GrListaTaxas", m_modeloDespesas);
        v->addWidget(GrListaTaxas, 1);
        auto *b = new QHBoxLayout;
        Button13 = Forms::barButton(tsTaxas, b, "Button13", QStringLiteral("Limpa Recebido"), Forms::BarButtonNoAutoDefault);
        Button14 = Forms::barButton(tsTaxas, b, "Button14", QStringLiteral("Glosa Todos"), Forms::BarButtonNoAutoDefault);
        Button15 = Forms::barButton(tsTaxas, b, "Button15", QStringLiteral("Recebe Todos"), Forms::BarButtonNoAutoDefault);
        b->addStretch();
        v->addLayout(b);
    }
    PageControl1->addTab(tsTaxas, QStringLiteral("Tax, Gas, Aluguel"));

    // "Resumo"
    tsResumo = new QWidget(PageControl1);
    tsResumo->setObjectName(QStringLiteral("tsResumo"));
    {
        auto *v = new QVBoxLayout(tsResumo);
        auto *g = new QGridLayout;
        const char *titulos[] = {"Total Faturado", "Total Glosado", "Total Recebido"};
        const char *rotulos[] = {"Total de Procedimentos", "Total de Taxas e Aluguéis", "Total de Materiais",
                                 "Total de OPME",          "Total de Medicamentos",     "Total de Diárias",
                                 "Total de Gases",         "Total Geral"};
        // The first index is the group (billed, denied, received) and the second follows rotulos:
        // campos[1][3] is the denied total beside "Total de OPME". The names are keys into the
        // guide's map, so their uneven spelling has to stay as it is.
        const char *campos[3][8] = {
            {"VrTotalProced", "VrTotalTaxasAlugueis", "VrTotalMateriais", "VrTotalOPME", "VrTotalMedicamento",
             "VrTotalDiarias", "VrTotalGases", "VrTotalGerarl"},
            {"VrTotalProcedGlosa", "VrTotalTaxasAlugueisGlosa", "VrTotalMateriaisGlosa", "VrTotalOPMEGlosa",
             "VrTotalMedicamentoGlosado", "VrTotalDiariasGlosa", "VrTotalGasesGlosado", "GuTotalGlosa"},
            {"VrTotalProcedRecebido", "VrTotalTaxasAlugueisRecebido", "VrTotalMateriaisRecebidos",
             "VrTotalOPMERecebidos", "VrTotalMedicamentoRecebidos", "VrTotalDiariasRecebido", "VrTotalGasesRecebidos",
             "GuRecTotRecebido"}};
        for (int c = 0; c < 3; ++c) {
            // A group takes two grid columns, caption and value, so group 2 starts at column 4.
            // Row 0 holds the titles, which is why the values begin at row l + 1.
            g->addWidget(new QLabel(QString::fromUtf8(titulos[c]), tsResumo), 0, c * 2, 1, 2);
            for (int l = 0; l < 8; ++l)
                m_resumo.append({QString::fromLatin1(campos[c][l]),
                                 valor(tsResumo, g, l + 1, c * 2, QString::fromUtf8(rotulos[l]),
                                       QString::fromLatin1(campos[c][l]))});
        }
        v->addLayout(g);
        auto *h = new QHBoxLayout;
        h->addWidget(new QLabel(QStringLiteral("Data do recebimento:"), tsResumo));
        // A flat button, so that the date reads like a text and can still be clicked to change it.
        DBText26 = new QPushButton(tsResumo);
        DBText26->setObjectName(QStringLiteral("DBText26"));
        DBText26->setFlat(true);
        DBText26->setAutoDefault(false);
        h->addWidget(DBText26);
        h->addWidget(new QLabel(QStringLiteral("Situação:"), tsResumo));
        lbSituacao = new QLabel(tsResumo);
        lbSituacao->setObjectName(QStringLiteral("lbSituacao"));
        h->addWidget(lbSituacao);
        h->addStretch();
        v->addLayout(h);
        v->addWidget(new QLabel(QStringLiteral("Observações:"), tsResumo));
        DBMemo1 = new QPlainTextEdit(tsResumo);
        DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
        DBMemo1->setReadOnly(true);
        DBMemo1->setToolTip(QStringLiteral("Clique para\nadicionar."));
        // Mouse events of a scrolling text widget arrive at its viewport, so the filter goes
        // there; on DBMemo1 itself it would miss the clicks.
        DBMemo1->viewport()->installEventFilter(this);
        v->addWidget(DBMemo1, 1);
        auto *b = new QHBoxLayout;
        Button8 = Forms::barButton(tsResumo, b, "Button8", QStringLiteral("Fechar"), Forms::BarButtonNoAutoDefault);
        Button19 = Forms::barButton(tsResumo, b, "Button19", QStringLiteral("Receber toda a conta"), Forms::BarButtonNoAutoDefault);
        Button21 = Forms::barButton(tsResumo, b, "Button21", QStringLiteral("Reabrir conta"), Forms::BarButtonNoAutoDefault);
        Button1 = Forms::barButton(tsResumo, b, "Button1", QStringLiteral("Encerrar conta"), Forms::BarButtonNoAutoDefault);
        v->addLayout(b);
    }
    PageControl1->addTab(tsResumo, QStringLiteral("Resumo"));

    // The signal's index is dropped; the handler takes the grid's current row instead.
    Forms::connectHandler(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    Forms::connectHandler(GrListaTaxas, &QAbstractItemView::doubleClicked, this, [this] { GrListaTaxasDblClick(); });
    Forms::connectHandler(Button10, &QPushButton::clicked, this,
                          [this] { itensTodos(int(RecebimentoGuiaGravacao::Acao::Recebe)); });
    Forms::connectHandler(Button11, &QPushButton::clicked, this,
                          [this] { itensTodos(int(RecebimentoGuiaGravacao::Acao::Glosa)); });
    Forms::connectHandler(Button12, &QPushButton::clicked, this,
                          [this] { itensTodos(int(RecebimentoGuiaGravacao::Acao::Limpa)); });
    // The expense buttons are numbered the other way round from the procedure buttons: 15
    // receives, 14 denies and 13 clears, against 10, 11 and 12.
    Forms::connectHandler(Button15, &QPushButton::clicked, this,
                          [this] { despesasTodas(int(RecebimentoGuiaGravacao::Acao::Recebe)); });
    Forms::connectHandler(Button14, &QPushButton::clicked, this,
                          [this] { despesasTodas(int(RecebimentoGuiaGravacao::Acao::Glosa)); });
    Forms::connectHandler(Button13, &QPushButton::clicked, this,
                          [this] { despesasTodas(int(RecebimentoGuiaGravacao::Acao::Limpa)); });
    Forms::connectHandler(Button19, &QPushButton::clicked, this, [this] { Button19Click(); });
    Forms::connectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Forms::connectHandler(Button21, &QPushButton::clicked, this, [this] { Button21Click(); });
    Forms::connectHandler(Button8, &QPushButton::clicked, this, [this] { close(); });
    Forms::connectHandler(DBText26, &QPushButton::clicked, this, [this] { DBText26Click(); });
    resize(1000, 640);
}

TAssistenteRecebimentoGuia::~TAssistenteRecebimentoGuia() = default;

void TAssistenteRecebimentoGuia::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can get several show events in its life, for instance after being hidden. The flag
    // limits the load to the first, and it is set before FormShow so that a show event arriving
    // during the load does not start another.
    if (!m_mostrado) {
        m_mostrado = true;
        Forms::guarded([this] { FormShow(); });
    }
}

bool TAssistenteRecebimentoGuia::eventFilter(QObject *objeto, QEvent *evento)
{
    // Reacts to the release of any mouse button over the memo; other events take the normal path.
    if (objeto == DBMemo1->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        Forms::guarded([this] { DBMemo1Click(); });
        // Marks the release as handled, so it does not reach the memo.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TAssistenteRecebimentoGuia::FormShow()
{
    // The load has to come first, since the guide's type decides which pages are shown.
    recarrega();
    // The expense page only for SP/SADT and fee guides.
    const bool consulta = m_guia.value(QStringLiteral("GuTipoGuia")).toString() == QLatin1String("C");
    // The page is hidden for type "C" and also when no guide was found, in which case the map is
    // empty.
    PageControl1->setTabVisible(PageControl1->indexOf(tsTaxas), !m_guia.isEmpty() && !consulta);
}

void TAssistenteRecebimentoGuia::recarrega()
{
    auto rec = RecebimentoGuiaGravacao::forSession();
    m_guia = rec.leGuia(m_guId);
    // An empty guide map means there is nothing to show: the lines and expenses are then emptied
    // without being read, and the handlers stop at their own isEmpty test.
    m_itens = m_guia.isEmpty() ? QList<QVariantMap>() : rec.leItens(m_guId);
    m_despesas = m_guia.isEmpty() ? QList<QVariantMap>() : rec.leDespesas(m_guId);
    // The three lists are replaced before anything is shown, because the show methods work from
    // the members and not from parameters.
    mostraItens();
    mostraDespesas();
    mostraResumo();
}

void TAssistenteRecebimentoGuia::mostraItens()
{
    // Taken before the refill and selected again afterwards, by position and not by id. Row 4 of
    // five lines is selected again; if three lines are left, no row is.
    const int atual = DBGrid1->currentIndex().row();
    RecebimentoAntigoTela::preenche(m_modeloItens, colunasItens(), m_itens, corPorTipo(m_itens));
    // Filled from m_itens like the grid above it, with the same colours, so the rows of both grids
    // correspond.
    RecebimentoAntigoTela::preenche(m_modeloProfissionais, colunasProfissionais(), m_itens, corPorTipo(m_itens));
    // the reason at its column's width
    DBGrid1->setColumnWidth(9, largura(40, DBGrid1));
    if (atual >= 0 && atual < m_itens.size())
        DBGrid1->selectRow(atual);
}

void TAssistenteRecebimentoGuia::mostraDespesas()
{
    // Keeps the user's place across the reload in the same way as mostraItens does.
    const int atual = GrListaTaxas->currentIndex().row();
    RecebimentoAntigoTela::preenche(m_modeloDespesas, colunasDespesas(), m_despesas);
    if (atual >= 0 && atual < m_despesas.size())
        GrListaTaxas->selectRow(atual);
}

QString TAssistenteRecebimentoGuia::resumo(const QString &campo) const
{
    // Searches by field name and returns the text on the label, already formatted, so it reflects
    // the last mostraResumo. A field that is not on the page gives an empty text.
    for (const auto &[c, l] : m_resumo)
        if (c == campo)
            return l->text();
    return {};
}

void TAssistenteRecebimentoGuia::mostraResumo()
{
    auto dinheiro = [this](const QString &c) {
        const QVariant v = m_guia.value(c);
        // Without a guide the amounts are left blank, so a missing guide does not look like one
        // with zero totals.
        return m_guia.isEmpty() ? QString() : Forms::textoMoeda(DinheiroBanco::le(v));
    };
    for (const auto &[c, l] : m_resumo)
        l->setText(dinheiro(c));
    for (const auto &[c, l] : m_cabecalho) {
        const QVariant v = m_guia.value(c);
        if (c == QLatin1String("Op_Logomarca")) {
            QPixmap p;
            p.loadFromData(v.toByteArray());
            // Data that does not load leaves a null pixmap, and setting an empty one clears an
            // earlier logo. Otherwise the height becomes 60 pixels with the proportions kept: 200
            // by 120 turns into 100 by 60.
            l->setPixmap(p.isNull() ? QPixmap() : p.scaledToHeight(60));
        } else {
            l->setText(RecebimentoAntigoTela::texto(v, false));
        }
    }
    // The names here must be those that valor() built in the constructor, "lb" plus the field text
    // given there, because the label found is used straight away.
    for (const auto &[campo, nome] : {std::pair{"VrTotalProced", "lbProcVrTotalProced"},
                                      {"VrTotalProcedGlosa", "lbProcVrTotalProcedGlosa"},
                                      {"VrTotalProcedRecebido", "lbProcVrTotalProcedRecebido"}})
        findChild<QLabel *>(QString::fromLatin1(nome))->setText(dinheiro(QString::fromLatin1(campo)));
    memLog->setPlainText(m_guia.value(QStringLiteral("GuiLog")).toString());
    DBMemo1->setPlainText(m_guia.value(QStringLiteral("GuObservacoes")).toString());
    DBText26->setText(RecebimentoAntigoTela::texto(m_guia.value(QStringLiteral("GuDtRecebido")), false));
    lbSituacao->setText(m_guia.value(QStringLiteral("Situacaoguia")).toString());
}

// Asks whether there was a denial and, if so, its reason and amount. The return value says whether
// to go on and glosa says with what: true with an empty glosa means no denial, true with a value
// means a denial, and false means the user cancelled or an entry was refused, so the caller must
// write nothing.
template <class Glosa>
bool TAssistenteRecebimentoGuia::perguntaGlosa(Dinheiro faturado, std::optional<Glosa> &glosa, int maxMotivo)
{
    // Emptied first, so the early return below cannot carry a denial from the caller's variable.
    glosa.reset();
    if (Dialogs::messageBox(kMsgTeveGlosa, RecebimentoGuia::kCaption, Dialogs::Icon::Question,
                            Dialogs::Yes | Dialogs::No)
        != Dialogs::Yes)
        return true;
    QString motivo;
    // the box stops at the column's width
    if (!Dialogs::inputQuery(kCaptionMotivo, kPromptMotivo, motivo, maxMotivo))
        return false;
    // The text is checked against the same limit the box was given; a refusal is shown and ends
    // the questions, without asking again.
    if (const QString r = recusaMotivo(motivo, maxMotivo); !r.isEmpty()) {
        infoAssistente(r);
        return false;
    }
    QString texto;
    if (!Dialogs::inputQuery(kCaptionValor, kPromptValor, texto))
        return false;
    // Amounts are compared in whole cents, which avoids rounding: a billed 150,00 goes in as
    // 15000. No cents in the result means the text was refused, and recusa then holds the message
    // to show.
    const ValorLido v = leValorRecebido(texto, faturado.centavos());
    if (!v.centavos) {
        infoAssistente(v.recusa);
        return false;
    }
    glosa = Glosa{motivo, *v.centavos};
    return true;
}

// Common end of the writing handlers, for any result type with recusa, linhasPuladas and feito.
// The three are tested independently, so a step that skipped some lines and did the rest shows its
// message and still reloads.
template <class Resultado>
void TAssistenteRecebimentoGuia::conclui(const Resultado &r)
{
    if (!r.recusa.isEmpty())
        infoAssistente(r.recusa);
    if (r.linhasPuladas)
        infoAssistente(kMsgLinhasPuladas);
    // Comes last because recarrega replaces the lists; a reference into them must not be used
    // after conclui.
    if (r.feito)
        recarrega();
}

namespace {

// Runs a step; a database failure is told as the step's "Database error: " and nothing of the
// step is kept (it was one transaction).
template <class F>
auto passo(F &&f) -> std::optional<decltype(f())>
{
    // Database errors alone are caught here; anything else passes on to the caller. The empty
    // result makes the handlers skip conclui, so the screen keeps what it showed before.
    try {
        return f();
    } catch (const EDatabaseError &e) {
        Dialogs::showMessage(kMsgErroBanco + e.message());
        return std::nullopt;
    }
}

} // namespace

void TAssistenteRecebimentoGuia::DBGrid1DblClick()
{
    const int i = DBGrid1->currentIndex().row();
    // Covers an empty guide, a grid without a current row, and a row beyond the list.
    if (m_guia.isEmpty() || i < 0 || i >= m_itens.size())
        return;
    const QVariantMap &l = m_itens.at(i);
    const QString situacao = m_guia.value(QStringLiteral("GuRecSitua")).toString();
    // The states "R", "P" and "G" count as closed. They are tested before the questions, so the
    // user does not type a reason and an amount that would then be turned down.
    if (situacao == QLatin1String("R") || situacao == QLatin1String("P") || situacao == QLatin1String("G")) {
        infoAssistente(kMsgEncerrada);
        return;
    }
    // A line marked "F" in PRepasseF is left alone even while the guide is open; its message
    // differs from the one for a closed guide.
    if (l.value(QStringLiteral("PRepasseF")).toString() == QLatin1String("F")) {
        infoAssistente(kMsgLinhaRepassada);
        return;
    }
    std::optional<RecebimentoGuiaGravacao::Glosa> glosa;
    // False means cancelled or refused, and any message has been shown by then. The reason's limit
    // is the one for procedure lines; expenses have their own.
    if (!perguntaGlosa(DinheiroBanco::le(l.value(QStringLiteral("VrTotal"))), glosa, kMaxMotivoItem))
        return;
    // passo runs the lambda at once, so capturing the line and the denial by reference holds. An
    // empty glosa is passed on as it is.
    if (auto r = passo([&] {
            return RecebimentoGuiaGravacao::forSession().item(m_guId, l.value(QStringLiteral("GuiProcedID")).toLongLong(),
                                                              glosa);
        }))
        conclui(*r);
}

// Follows the path of DBGrid1DblClick for an expense: the id is Out_ID, the billed amount is
// Out_valorTotal and the reason is limited by kMaxMotivoDespesa.
void TAssistenteRecebimentoGuia::GrListaTaxasDblClick()
{
    const int i = GrListaTaxas->currentIndex().row();
    if (m_guia.isEmpty() || i < 0 || i >= m_despesas.size())
        return;
    const QVariantMap &l = m_despesas.at(i);
    const QString situacao = m_guia.value(QStringLiteral("GuRecSitua")).toString();
    if (situacao == QLatin1String("R") || situacao == QLatin1String("P") || situacao == QLatin1String("G")) {
        infoAssistente(kMsgEncerrada);
        return;
    }
    std::optional<RecebimentoGuiaGravacao::Glosa> glosa;
    if (!perguntaGlosa(DinheiroBanco::le(l.value(QStringLiteral("Out_valorTotal"))), glosa, kMaxMotivoDespesa))
        return;
    if (auto r = passo([&] {
            return RecebimentoGuiaGravacao::forSession().despesa(m_guId, l.value(QStringLiteral("Out_ID")).toLongLong(),
                                                                 glosa);
        }))
        conclui(*r);
}

void TAssistenteRecebimentoGuia::itensTodos(int acao)
{
    todos(acao, false);
}

void TAssistenteRecebimentoGuia::despesasTodas(int acao)
{
    todos(acao, true);
}

// Every line or every expense of the guide at once; a denial asks its reason first.
void TAssistenteRecebimentoGuia::todos(int acao, bool despesas)
{
    if (m_guia.isEmpty())
        return;
    QString motivo;
    // A denial is the one action that needs typing, so the closed state is tested here before the
    // reason is asked. The other actions go straight to the service with an empty reason, and a
    // refusal from it is shown by conclui.
    if (RecebimentoGuiaGravacao::Acao(acao) == RecebimentoGuiaGravacao::Acao::Glosa) {
        const QString s = m_guia.value(QStringLiteral("GuRecSitua")).toString();
        if (s == QLatin1String("R") || s == QLatin1String("P") || s == QLatin1String("G")) {
            infoAssistente(kMsgEncerrada);
            return;
        }
        // Cancelling the box ends the method before any write. The limit depends on whether
        // expenses or procedure lines are denied.
        if (!Dialogs::inputQuery(kCaptionMotivo, kPromptMotivo, motivo, despesas ? kMaxMotivoDespesa : kMaxMotivoItem))
            return;
    }
    if (auto r = passo([&] {
            auto gravacao = RecebimentoGuiaGravacao::forSession();
            // The choice between the two calls needs both to return the same type, which conclui
            // then handles alike.
            return despesas ? gravacao.despesas(m_guId, RecebimentoGuiaGravacao::Acao(acao), motivo)
                            : gravacao.itens(m_guId, RecebimentoGuiaGravacao::Acao(acao), motivo);
        }))
        conclui(*r);
}

void TAssistenteRecebimentoGuia::Button19Click()
{
    if (m_guia.isEmpty())
        return;
    // No state is tested here; whether the guide can be received as a whole is told by the result,
    // which conclui shows.
    if (auto r = passo([&] { return RecebimentoGuiaGravacao::forSession().recebeTudo(m_guId); }))
        conclui(*r);
}

void TAssistenteRecebimentoGuia::Button1Click()
{
    if (m_guia.isEmpty())
        return;
    // Closes the guide through the service; after the reload its new state is what the tests in
    // the other handlers see.
    if (auto r = passo([&] { return RecebimentoGuiaGravacao::forSession().encerra(m_guId); }))
        conclui(*r);
}

void TAssistenteRecebimentoGuia::Button21Click()
{
    if (m_guia.isEmpty())
        return;
    // Once the reload brings a state other than "R", "P" or "G", lines and expenses can be changed
    // again.
    if (auto r = passo([&] { return RecebimentoGuiaGravacao::forSession().reabre(m_guId); }))
        conclui(*r);
}

void TAssistenteRecebimentoGuia::DBText26Click()
{
    if (m_guia.isEmpty())
        return;
    // The picker starts at the stored date, or at today when the guide has none yet.
    const QDate atual = m_guia.value(QStringLiteral("GuDtRecebido")).toDate();
    std::optional<QDate> escolhida;
    // The choice is copied into a local variable inside the callback, so nothing is read from the
    // dialog after execModal returns.
    Forms::execModal(new TInformarData(atual.isValid() ? atual : Clock::today(), this),
                     [&](TInformarData &d, int) { escolhida = d.escolha(); });
    // Leaving without a choice and choosing an invalid date both end here, with the stored date
    // unchanged.
    if (!escolhida || !escolhida->isValid())
        return;
    if (auto r = passo([&] { return RecebimentoGuiaGravacao::forSession().informaData(m_guId, *escolhida); }))
        conclui(*r);
}

void TAssistenteRecebimentoGuia::DBMemo1Click()
{
    if (m_guia.isEmpty())
        return;
    std::optional<QString> texto;
    // Opens with an empty text: the user writes a new note and does not edit the notes already in
    // the memo.
    Forms::execModal(new TObservacaoJustificativa(QString(), this),
                     [&](TObservacaoJustificativa &d, int) { texto = d.escolha(); });
    // Tests whether a choice was made, not whether the text is empty; an empty text that was
    // confirmed still goes to the service.
    if (!texto)
        return;
    if (auto r = passo([&] { return RecebimentoGuiaGravacao::forSession().incluiObservacao(m_guId, *texto); }))
        conclui(*r);
}
