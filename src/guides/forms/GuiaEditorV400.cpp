/*
 * Runs a guide editor window whose fields are built from data. The first `pinta` creates the
 * controls from the view's sections, and later ones only refill them, finding each control by its
 * caption. A click goes by item name to a registered handler, which writes through `altera`; a
 * written change is followed by `atualiza`, which reloads and repaints. `m_vista` holds the guide
 * as last painted and is what the checks, the buttons and the target of a change work from.
 * Marking has no flag of its own: a field is marked when its palette has the marking colour.
 */
#include "GuiaEditorV400.h"

#include "GuiaTela.h"

#include "ColorCodes.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "GuiaDominios.h"
#include "GuiasDados.h"
#include "Session.h"
#include "LoteVinculo.h"
#include "ScrollHelpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace GuiaConsultaRegras;

namespace {

// Window and Base are both set because labels paint with the first and text edits with the second,
// and a label fills its background only with autoFillBackground on. The black text keeps the
// fields readable when the desktop's own palette has light text.
void fundo(QWidget *w, qint64 corWindows)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    const QColor c = ColorCodes::fromWindows(corWindows);
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    w->setPalette(p);
}

// Reads back the role that fundo sets. RestauraCor and marcado compare the result with kCorMarcada
// to find out whether a field is marked.
qint64 corDe(const QWidget *w)
{
    return ColorCodes::toWindows(w->palette().color(QPalette::Window));
}

// Clicks on a memo's viewport run the item's handler.
class CliqueMemo : public QObject
{
public:
    CliqueMemo(QObject *parent, std::function<void()> fn) : QObject(parent), m_fn(std::move(fn)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_fn();
        // The base class answers false, so the memo still gets the event and its own handling of
        // the mouse goes on.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_fn;
};

} // namespace

void TGuiaRotuloClicavel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Emitted as the last step, because a handler may open a modal dialog and run for a long time;
    // the label has finished its own work by then.
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicado();
}

// m_regras starts with a default object, so the checks can use it without a null test. No guide is
// loaded here; that waits for the first showEvent, which leaves room to call setRegras and
// registraClique in between.
TGuiaEditorV400::TGuiaEditorV400(const Tipo &tipo, QWidget *parent)
    : QDialog(parent), m_tipo(tipo), m_regras(std::make_unique<GuiaVista::Regras>())
{
    setObjectName(tipo.nomeForm);
    setWindowTitle(tipo.caption);
    buildLayout();
}

TGuiaEditorV400::~TGuiaEditorV400() = default;

void TGuiaEditorV400::buildLayout()
{
    auto *raiz = new QVBoxLayout(this);
    lblTitulo = new QLabel(m_tipo.titulo, this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = lblTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblTitulo->setFont(f);
    lblTitulo->setAlignment(Qt::AlignCenter);
    raiz->addWidget(lblTitulo);

    auto *rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("sbGuia"));
    rolagem->setWidgetResizable(true);
    auto *conteudo = new QWidget(rolagem);
    m_corpo = new QVBoxLayout(conteudo);
    m_corpo->setSpacing(4);
    rolagem->setWidget(conteudo);
    raiz->addWidget(rolagem, 1);

    auto *botoes = new QHBoxLayout;
    btnSave = new QPushButton(textoAcao(m_tipo.lado), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnImprime = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprime->setObjectName(QStringLiteral("btnImprime"));
    btnClose = new QPushButton(QStringLiteral("Fechar"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    botoes->addStretch(1);
    botoes->addWidget(btnSave);
    botoes->addWidget(btnImprime);
    botoes->addWidget(btnClose);
    raiz->addLayout(botoes);
    // Both stay disabled until dGuiaDataChange has seen a guide.
    btnSave->setEnabled(false);
    btnImprime->setEnabled(false);

    Forms::connectHandler(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    Forms::connectHandler(btnImprime, &QPushButton::clicked, this, [this] { btnImprimeClick(); });
    // "Fechar" only closes: every change was written when it was made.
    Forms::connectHandler(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    Forms::resizeWithin(this, 900, 760);
}

// Each section becomes a frame with a grid of two columns. A title takes one row, a caption with
// its value one, and a memo two, its caption above it: a title, one value and one memo fill row 0,
// row 1 and rows 2 to 3. Called once, from the first pinta, since a second call would add every
// frame again.
void TGuiaEditorV400::montaSecoes(const GuiaVista::Vista &v)
{
    for (const GuiaVista::Secao &s : v.secoes) {
        auto *quadro = new QFrame(m_corpo->parentWidget());
        quadro->setObjectName(s.nome);
        quadro->setFrameShape(QFrame::StyledPanel);
        // The log section's frame stays white; its colour goes on the memo itself further down.
        fundo(quadro, s.cor == GuiaVista::kCorLog ? GuiaVista::kCorBranca : s.cor);
        m_secoes.insert(s.nome, quadro);
        auto *grade = new QGridLayout(quadro);
        grade->setColumnStretch(1, 1);
        int linha = 0;
        // A section made of a single memo shows no title, as the memo's own caption already heads
        // it.
        const bool unicoMemo = s.itens.size() == 1 && s.itens.first().memo;
        if (!s.titulo.isEmpty() && !unicoMemo) {
            auto *t = new QLabel(s.titulo, quadro);
            QFont f = t->font();
            f.setBold(true);
            t->setFont(f);
            grade->addWidget(t, linha++, 0, 1, 2);
        }
        for (const GuiaVista::Item &item : s.itens) {
            Controles c;
            c.corSecao = s.cor;
            auto *leg = new TGuiaRotuloClicavel(item.legenda, quadro);
            leg->setObjectName(QStringLiteral("lbl") + item.coluna);
            c.legenda = leg;
            connect(leg, &TGuiaRotuloClicavel::clicado, this, [this, n = item.coluna] { clique(n); });
            if (item.memo) {
                auto *memo = new QPlainTextEdit(quadro);
                memo->setReadOnly(true);
                memo->setMaximumHeight(item.coluna == QLatin1String("GuiLog") ? 140 : 70);
                if (item.coluna == QLatin1String("GuiLog")) {
                    memo->setObjectName(QStringLiteral("DBMemoLog"));
                    fundo(memo, GuiaVista::kCorLog);
                    DBMemoLog = memo;
                } else {
                    memo->setObjectName(QStringLiteral("DBMemo1"));
                    fundo(memo, s.cor);
                    DBMemo1 = memo;
                    // A text edit gets its mouse events through its viewport, so the filter has to
                    // be installed there and not on the memo. The memo is the filter's parent and
                    // deletes it.
                    memo->viewport()->installEventFilter(
                        new CliqueMemo(memo, [this, n = item.coluna] { Forms::guarded([&] { clique(n); }); }));
                }
                c.memo = memo;
                // This is the colour RestauraCor paints back, so it has to equal the one given to
                // the control above.
                c.corSecao = item.coluna == QLatin1String("GuiLog") ? GuiaVista::kCorLog : s.cor;
                grade->addWidget(leg, linha++, 0, 1, 2);
                grade->addWidget(memo, linha++, 0, 1, 2);
            } else {
                auto *val = new TGuiaRotuloClicavel(quadro);
                val->setObjectName(item.imagem ? QStringLiteral("imgLogo") : QStringLiteral("txt") + item.coluna);
                val->setTextInteractionFlags(Qt::NoTextInteraction);
                val->setWordWrap(true);
                fundo(val, s.cor);
                if (item.imagem) {
                    imgLogo = val;
                    val->setFixedHeight(48);
                }
                c.valor = val;
                connect(val, &TGuiaRotuloClicavel::clicado, this, [this, n = item.coluna] { clique(n); });
                grade->addWidget(leg, linha, 0);
                grade->addWidget(val, linha++, 1);
            }
            // The caption is the key for refilling and marking, so captions must be unique across
            // the sections: a repeated one would replace the earlier entry, whose controls would
            // then no longer be refilled. An item without a column can be found by caption only.
            m_controles.insert(item.legenda, c);
            if (!item.coluna.isEmpty())
                m_legendaDoItem.insert(item.coluna, item.legenda);
        }
        m_corpo->addWidget(quadro);
    }
    m_corpo->addStretch(1);
}

// A click on an item without a handler, or while no guide is shown, does nothing.
void TGuiaEditorV400::clique(const QString &item)
{
    const auto it = m_cliques.constFind(item);
    if (it == m_cliques.constEnd() || m_vista.vazia())
        return;
    // Run from a copy, so the handler stays alive even if it registers another one for the same
    // item.
    const std::function<void()> fn = it.value();
    Forms::guarded(fn);
}

void TGuiaEditorV400::registraClique(const QString &item, std::function<void()> fn)
{
    m_cliques.insert(item, std::move(fn));
}

void TGuiaEditorV400::setRegras(std::unique_ptr<GuiaVista::Regras> regras)
{
    // A null argument brings back the default rules, which keeps m_regras usable without a test in
    // verifica and FiltraCamposObrigatorios.
    m_regras = regras ? std::move(regras) : std::make_unique<GuiaVista::Regras>();
}

// An unknown caption gives an empty Controles and so a null label. A memo item also gives null,
// because its control is kept in `memo`.
QLabel *TGuiaEditorV400::valor(const QString &l) const
{
    return m_controles.value(l).valor;
}

QLabel *TGuiaEditorV400::legenda(const QString &l) const
{
    return m_controles.value(l).legenda;
}

QLabel *TGuiaEditorV400::valorDoItem(const QString &item) const
{
    const auto it = m_legendaDoItem.constFind(item);
    return it == m_legendaDoItem.constEnd() ? nullptr : valor(*it);
}

QLabel *TGuiaEditorV400::legendaDoItem(const QString &item) const
{
    const auto it = m_legendaDoItem.constFind(item);
    return it == m_legendaDoItem.constEnd() ? nullptr : legenda(*it);
}

// The palette held at this moment becomes the one RestauraCor puts back, so a widget has to be
// registered while it is unmarked, or the mark would become its normal look.
void TGuiaEditorV400::registraMarcavel(const QString &chave, QWidget *w)
{
    if (w)
        m_marcaveis.insert(chave, {w, w->palette()});
}

// A registered widget is judged by its Base colour, a field of the view by its Window colour. When
// a key has both, the registered widget decides.
bool TGuiaEditorV400::marcado(const QString &l) const
{
    if (const auto m = m_marcaveis.constFind(l); m != m_marcaveis.constEnd())
        return m->w && ColorCodes::toWindows(m->w->palette().color(QPalette::Base)) == GuiaVista::kCorMarcada;
    const Controles c = m_controles.value(l);
    QWidget *w = c.valor ? static_cast<QWidget *>(c.valor) : static_cast<QWidget *>(c.memo);
    return w && corDe(w) == GuiaVista::kCorMarcada;
}

// -1 stands for no guide shown.
qint64 TGuiaEditorV400::guiaMostrada() const
{
    return m_vista.vazia() ? -1 : m_vista.guia.value(QStringLiteral("GuID")).toLongLong();
}

// The target and the guide row are copies taken now. After a change they are out of date, so a
// handler should ask for a new Editor at each click and not keep one.
GuiaEdicao::Editor TGuiaEditorV400::editor()
{
    return {this, alvo(), m_vista.guia, [this](const GuiaAlteracao::Calculo &c) { return altera(c); }};
}

GuiaAlteracao::Alvo TGuiaEditorV400::alvo() const
{
    return {DmClinica->UniConnectionCliente, Session.cliId(), guiaMostrada(), m_tipo.tipoGuia, QString()};
}

// The screen is reloaded only after a successful write; otherwise it stays as it was.
bool TGuiaEditorV400::altera(const GuiaAlteracao::Calculo &calculo, const QString &titulo)
{
    const bool gravou = GuiaAlteracao::aplicaNaTela(alvo(), calculo, titulo);
    if (gravou)
        atualiza();
    return gravou;
}

// Loading comes first, because pinta builds its view from what was loaded.
void TGuiaEditorV400::atualiza()
{
    CarregaDadosVizuaisdaGuia();
    pinta();
}

// The controls are made from the first view only. An item whose caption first appears in a later
// view has no control and isn't shown, so optional items should be in the view from the start,
// with `visivel` false. Colours are not touched here, so marks survive a repaint.
void TGuiaEditorV400::pinta()
{
    m_vista = montaVista();
    if (m_controles.isEmpty())
        montaSecoes(m_vista);
    for (const GuiaVista::Secao &s : m_vista.secoes)
        for (const GuiaVista::Item &item : s.itens) {
            const Controles c = m_controles.value(item.legenda);
            if (c.legenda)
                c.legenda->setVisible(item.visivel);
            if (c.memo) {
                c.memo->setVisible(item.visivel);
                c.memo->setPlainText(QString(item.texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            } else if (c.valor) {
                c.valor->setVisible(item.visivel);
                if (item.imagem) {
                    // A null or unreadable picture clears the label; otherwise the one painted
                    // before would stay.
                    QPixmap px;
                    if (!item.valor.isNull() && px.loadFromData(item.valor.toByteArray()))
                        c.valor->setPixmap(px.scaledToHeight(44, Qt::SmoothTransformation));
                    else
                        c.valor->clear();
                } else {
                    c.valor->setText(item.texto);
                }
            }
        }
    dGuiaDataChange();
}

// With no guide shown the row isn't read, and an empty GuValida goes to the button rules instead.
void TGuiaEditorV400::dGuiaDataChange()
{
    const Botoes b = botoes(m_tipo.lado, m_vista.vazia(),
                            m_vista.vazia() ? QString() : m_vista.guia.value(QStringLiteral("GuValida")).toString());
    btnSave->setEnabled(b.acao);
    btnImprime->setEnabled(b.imprimir);
}

// Fields are repainted only when they have the marking colour now, while registered widgets get
// their original palette back in any case.
void TGuiaEditorV400::RestauraCor()
{
    for (auto it = m_controles.cbegin(); it != m_controles.cend(); ++it) {
        QWidget *w = it->valor ? static_cast<QWidget *>(it->valor) : static_cast<QWidget *>(it->memo);
        if (w && corDe(w) == GuiaVista::kCorMarcada)
            fundo(w, it->corSecao);
    }
    for (const Marcavel &m : std::as_const(m_marcaveis))
        if (m.w)
            m.w->setPalette(m.original);
}

// Adds marks and removes none, so callers wanting a fresh set run RestauraCor first. A caption may
// stand for a field, a registered widget or both, and both are then painted; one that matches
// neither is ignored.
void TGuiaEditorV400::marca(const QStringList &legendas)
{
    for (const QString &l : legendas) {
        const Controles c = m_controles.value(l);
        QWidget *w = c.valor ? static_cast<QWidget *>(c.valor) : static_cast<QWidget *>(c.memo);
        if (w)
            fundo(w, GuiaVista::kCorMarcada);
        if (const auto m = m_marcaveis.constFind(l); m != m_marcaveis.constEnd() && m->w) {
            QPalette p = m->original;
            p.setColor(QPalette::Base, ColorCodes::fromWindows(GuiaVista::kCorMarcada));
            m->w->setPalette(p);
        }
    }
}

void TGuiaEditorV400::FiltraCamposObrigatorios()
{
    // The rules are loaded for the shown operator before they are asked. The old marks go before
    // the new ones are set, or fields required for another operator would stay marked.
    m_regras->carrega(Session.cliId(), operadora());
    RestauraCor();
    marca(m_regras->obrigatorios(m_vista));
}

// Joins two checks in one result: the editor's rules on the view, then the domain check on data
// read again from the database. Without a guide, or when its data can't be read, the result of the
// first check stands alone. Nothing is painted or stored here.
GuiaVista::Verificacao TGuiaEditorV400::verifica() const
{
    GuiaVista::Verificacao v = m_regras->consiste(m_vista);
    const qint64 guId = guiaMostrada();
    if (guId < 0 || m_vista.vazia())
        return v;
    const auto dados = GuiaDominios::le(*DmClinica->UniConnectionCliente, Session.cliId(), guId);
    if (!dados)
        return v;
    QStringList mensagens;
    const int versao = dados->guia.value(QStringLiteral("VersaoTISS")).toInt();
    if (const QString sem = GuiaDominios::semAcesso(versao); !sem.isEmpty())
        mensagens << sem;
    for (const GuiaDominios::Falha &f : GuiaDominios::confere(*dados, versao)) {
        mensagens << GuiaDominios::mensagemEditor(f);
        // A field that both checks refuse is listed once for marking, though both messages stay in
        // the text.
        if (!v.marcados.contains(f.legenda))
            v.marcados << f.legenda;
    }
    if (mensagens.isEmpty())
        return v;
    // When the first check passed, its text gives way to the heading; when it failed, its text is
    // kept and the new lines follow it. One domain failure after a pass gives "Erros: " and one
    // line below it.
    if (v.ok())
        v.texto = QStringLiteral("Erros: \r\n");
    for (const QString &m : mensagens)
        v.texto += m + QStringLiteral("\r\n");
    return v;
}

// Marks on top of what is already marked; btnSaveClick clears the old marks before calling it.
QString TGuiaEditorV400::ConsisteForm()
{
    const GuiaVista::Verificacao v = verifica();
    marca(v.marcados);
    return v.texto;
}

// Saving is two separate changes: the first refreshes copied data, the second checks the guide and
// stores the outcome. The first therefore stays written even when the check then finds errors.
void TGuiaEditorV400::btnSaveClick()
{
    if (m_vista.vazia())
        return;
    // 1. the copied data brought in line (no GuValida change)
    const GuiaAlteracao::Calculo estatica = [this](const GuiaAlteracao::GuiaTravada &g) {
        const AtualizacaoEstatica a = atualizaDadosEstaticos(g);
        GuiaAlteracao::Alteracao alt;
        alt.colunas = a.colunas;
        alt.log = a.log;
        alt.guValida.clear();
        return alt;
    };
    // If the first change isn't applied, the guide is shown again as stored and no check is
    // recorded for it.
    if (!GuiaAlteracao::aplicaNaTela(alvo(), estatica, QStringLiteral("DORMIAN"))) {
        atualiza();
        return;
    }
    // 2. the check on the guide as it is under the lock, and its outcome
    QString resultado;
    // The view is rebuilt in here so that the check sees the columns just updated and its outcome
    // belongs to that same state. m_vista is replaced even if the write fails afterwards, which is
    // why atualiza follows in both cases.
    const bool gravou = GuiaAlteracao::aplicaNaTela(alvo(), [&](const GuiaAlteracao::GuiaTravada &) {
        CarregaDadosVizuaisdaGuia();
        m_vista = montaVista();
        resultado = verifica().texto;
        GuiaAlteracao::Alteracao a;
        // Passing is recognised by the exact text "OK". On failure the whole list of errors goes
        // into the guide's log and guValida is left empty, as in the first change.
        if (resultado == QLatin1String("OK")) {
            a.log << logAprovado(m_tipo.lado);
            a.guValida = estadoAprovado(m_tipo.lado);
        } else {
            a.log << logFalha(m_tipo.lado) + resultado;
            a.guValida.clear();
        }
        return a;
    });
    atualiza();
    if (!gravou)
        return;
    // Repainting leaves the colours alone, so marks from an earlier check have to be cleared here.
    // ConsisteForm then checks again for the sake of the marks, while the message below shows the
    // text that was stored.
    RestauraCor();
    ConsisteForm();
    if (resultado != QLatin1String("OK"))
        Dialogs::showMessage(resultado);
}

void TGuiaEditorV400::btnImprimeClick()
{
    if (m_vista.vazia())
        return;
    imprime();
}

// Moves the existing scroll area, with all its sections, into the first tab of a new tab widget
// that takes its place in the layout. Returns null, changing nothing, when the scroll area or the
// layout isn't there.
QTabWidget *TGuiaEditorV400::criaPaginas()
{
    auto *rolagem = findChild<QScrollArea *>(QStringLiteral("sbGuia"));
    if (!rolagem || !layout())
        return nullptr;
    auto *paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("pgGuia"));
    layout()->replaceWidget(rolagem, paginas);
    // The area leaves the dialog without being deleted, and adding it to the page's layout below
    // gives it a parent again.
    rolagem->setParent(nullptr);
    auto *pagina = new QWidget(paginas);
    pagina->setObjectName(QStringLiteral("tsCabecalho"));
    auto *l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(rolagem);
    paginas->addTab(pagina, QStringLiteral("Cabeçalho"));
    return paginas;
}

// The section must exist already, so this has to come after the first pinta; before that, or for
// an unknown name, it returns null and adds no button.
QPushButton *TGuiaEditorV400::botaoNaSecao(const QString &secao, const QString &texto, const QString &nome,
                                           std::function<void()> fn)
{
    auto *quadro = m_secoes.value(secao);
    if (!quadro)
        return nullptr;
    auto *b = new QPushButton(texto, quadro);
    b->setObjectName(nome);
    // rowCount() is the first row after those in use, so the button goes below the fields and
    // across both columns.
    if (auto *grade = qobject_cast<QGridLayout *>(quadro->layout()))
        grade->addWidget(b, grade->rowCount(), 0, 1, 2, Qt::AlignLeft);
    Forms::connectHandler(b, &QPushButton::clicked, this, std::move(fn));
    return b;
}

void TGuiaEditorV400::incluiNoLote(const QString &tipoLote)
{
    const qint64 guId = guiaMostrada();
    LoteVinculo vinculo = LoteVinculo::daSessao(tipoLote);
    // the guide as stored now: released, in no lot; the newest open lot of its key or none
    const LoteVinculo::Oferta oferta = vinculo.oferta(guId);
    if (!oferta.ok()) {
        Dialogs::messageBox(oferta.recusa, GuiaAlteracao::tituloPadrao(), Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }
    // the question (No is the default)
    const QString caption = oferta.idLote > 0 ? QStringLiteral("DORMIAN") : GuiaAlteracao::tituloPadrao();
    if (Dialogs::messageBox(oferta.pergunta(), caption, Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No,
                            Dialogs::No)
        != Dialogs::Yes)
        return;
    // guide and lot in one transaction
    const LoteVinculo::Resultado r = vinculo.inclui(guId, oferta.idLote);
    // Reloaded whether or not it was included, and before the message, so the user reads a refusal
    // over the current guide.
    atualiza();
    if (!r.ok())
        Dialogs::messageBox(r.recusa, GuiaAlteracao::tituloPadrao(), Dialogs::Icon::Information, Dialogs::Ok);
}

// Decides from a new read of the guide and not from m_vista, since it may have entered a lot after
// it was shown. True means the caller must stop, the user having been told why. A guide that no
// longer exists refuses only with semGuiaRecusa; otherwise its empty GuiFaturada isn't "S" and the
// answer is false.
bool TGuiaEditorV400::recusaSeEmLote(bool semGuiaRecusa)
{
    const GuiaAlteracao::GuiaTravada g = GuiaAlteracao::le(alvo());
    if (semGuiaRecusa && g.guia.isEmpty()) {
        Dialogs::messageBox(GuiaAlteracao::mensagemNaoEncontrada(), GuiaAlteracao::tituloPadrao(), Dialogs::Icon::Error,
                            Dialogs::Ok);
        return true;
    }
    if (g.guia.value(QStringLiteral("GuiFaturada")).toString() != QLatin1String("S"))
        return false;
    Dialogs::messageBox(GuiaAlteracao::mensagemEmLote(), GuiaAlteracao::tituloPadrao(), Dialogs::Icon::Information,
                        Dialogs::Ok);
    return true;
}

TGuiaEditorV400::RegistrosSemConsulta TGuiaEditorV400::criaRegistrosSemConsulta()
{
    DbConnection *conn = DmClinica->UniConnectionCliente;
    RegistrosSemConsulta r;
    r.paciente = GuiasDados::criaPaciente(this, conn);
    r.operadora = GuiasDados::criaOperadora(this, conn);
    return r;
}

// Each dataset is closed before its parameters change and opened again after, so it holds the
// patient or operator of this guide and not of the one before. The clinic's id goes into both
// queries.
void TGuiaEditorV400::abreRegistrosSemConsulta(const RegistrosSemConsulta &r, const QSqlRecord &guia)
{
    r.paciente->close();
    r.paciente->setParam(QStringLiteral("pPacCodigo"), guia.value(QStringLiteral("PacCodigo")));
    r.paciente->setParam(QStringLiteral("pCliID"), Session.cliId());
    r.paciente->open();
    r.operadora->close();
    r.operadora->setParam(QStringLiteral("pOpID"), guia.value(QStringLiteral("OpNumero")));
    r.operadora->setParam(QStringLiteral("pCliID"), Session.cliId());
    r.operadora->open();
}

void TGuiaEditorV400::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_carregado)
        return;
    // Set before loading, so a load that fails, or a show event arriving during it, doesn't start
    // another. Hiding and showing the window again doesn't reload the guide either.
    m_carregado = true;
    Forms::guarded([this] { CarregaDadosGuia(); });
}
