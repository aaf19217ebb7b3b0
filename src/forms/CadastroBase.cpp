/*
 * Ties a form, its dataset and its data link together for the common work of a registry screen. A
 * column is turned into a control from two sources, the explicit map first and then the link's
 * bindings, and destaca(), foca() and somenteLeitura() work on the result. A search goes from the
 * panel through the form's own callback to busca(), which reopens the dataset and ends in a notice
 * chosen by row count. Two hooks reach outside the object, an event filter on the form and the
 * process-wide input error handler; the destructor gives the handler back.
 */
#include "CadastroBase.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QWidget>

#include <memory>

#include "AppError.h"
#include "DataBindings.h"
#include "Dialogs.h"
#include "Dataset.h"
#include "Guarded.h"

namespace {

// Runs an action on Enter in one box. It is a child of the context object, so the hook ends when
// the context does.
class FiltroEnter : public QObject
{
public:
    FiltroEnter(QLineEdit *box, QObject *context, std::function<void()> acao)
        : QObject(context), m_box(box), m_acao(std::move(acao))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Forms::guarded(m_acao);
                // Consuming the key keeps it from the box itself, so returnPressed is not emitted
                // and a dialog's default button is not pressed.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit *m_box;
    std::function<void()> m_acao;
};

} // namespace

CadastroBase::CadastroBase(QWidget *form, Dataset *dataset, DataLink *link)
    : QObject(form), m_form(form), m_dataset(dataset), m_link(link)
{
    setObjectName(QStringLiteral("cadastroBase"));
}

CadastroBase::CadastroBase(QWidget *form, DataLink *link) : CadastroBase(form, link ? link->dataset() : nullptr, link) {}

// Puts back the error handler that was in place before aoErroDeMascara(), but only if this base
// installed its own.
CadastroBase::~CadastroBase()
{
    if (m_tratandoErros)
        BindingErrors::setHandler(m_tratadorAnterior);
}

bool CadastroBase::editando() const
{
    return m_dataset
           && (m_dataset->state() == Dataset::State::Insert || m_dataset->state() == Dataset::State::Edit);
}

// The link is preferred over the bare dataset when there is one. The table is a child of this
// base, so callers must not delete it.
ButtonStates *CadastroBase::estados()
{
    if (!m_estados)
        m_estados = m_link ? new ButtonStates(m_link, this) : new ButtonStates(m_dataset.data(), this);
    return m_estados;
}

void CadastroBase::mapeia(const QString &coluna, QWidget *controle)
{
    m_controles.insert(coluna, controle);
}

void CadastroBase::mapeia(std::initializer_list<std::pair<QString, QWidget *>> pares)
{
    for (const auto &[coluna, controle] : pares)
        mapeia(coluna, controle);
}

// An explicit entry wins even when its control has since been deleted: the answer is then nullptr,
// not the link's binding. Map keys are matched with their case, the bindings' field names without
// it.
QWidget *CadastroBase::controleDe(const QString &coluna) const
{
    if (coluna.isEmpty())
        return nullptr;
    if (m_controles.contains(coluna))
        return m_controles.value(coluna).data();
    if (m_link)
        for (FieldBinding *b : m_link->bindings())
            if (b->fieldName().compare(coluna, Qt::CaseInsensitive) == 0)
                return b->widget();
    return nullptr;
}

// A control may be both mapped and bound, or mapped under several columns; it is listed once, and
// deleted ones are left out.
QList<QWidget *> CadastroBase::controles() const
{
    QList<QWidget *> todos;
    for (const QPointer<QWidget> &w : std::as_const(m_controles))
        if (w && !todos.contains(w.data()))
            todos.append(w.data());
    if (m_link)
        for (FieldBinding *b : m_link->bindings())
            if (b->widget() && !todos.contains(b->widget()))
                todos.append(b->widget());
    return todos;
}

void CadastroBase::destaca(const QString &coluna, const QColor &cor)
{
    RegistryKit::paint(controleDe(coluna), cor);
}

void CadastroBase::foca(const QString &coluna)
{
    if (QWidget *w = controleDe(coluna))
        w->setFocus();
}

bool CadastroBase::recusa(QWidget *controle, const QString &mensagem, Mostra mostra, const QColor &cor)
{
    if (cor.isValid())
        RegistryKit::paint(controle, cor);
    if (mostra)
        mostra(mensagem);
    // The focus is set last, so the message is dealt with before the user lands in the control.
    if (controle)
        controle->setFocus();
    return false;
}

void CadastroBase::limpaDestaques()
{
    for (QWidget *w : controles())
        RegistryKit::unpaint(w);
}

void CadastroBase::somenteLeitura(bool sim)
{
    for (QWidget *w : controles()) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(sim);
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            t->setReadOnly(sim);
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            p->setReadOnly(sim);
        else
            w->setEnabled(!sim);
    }
}

DatasetGrid *CadastroBase::lista(QTableView *grade, const QList<GridColumn> &colunas, int limite)
{
    m_grade = new DatasetGrid(grade, m_dataset.data(), this);
    if (!colunas.isEmpty())
        m_grade->setColumns(colunas);
    // The limit is kept here as well as in the model because buscou() compares the row count with
    // it.
    m_limite = limite;
    if (limite > 0)
        m_grade->model()->setRowLimit(limite);
    return m_grade;
}

void CadastroBase::avisosBusca(const QString &textoLimite, const QString &textoNenhum)
{
    m_textoLimite = textoLimite;
    m_textoNenhum = textoNenhum;
}

void CadastroBase::painelBusca(const Painel &painel, std::function<void()> buscar)
{
    // The handler lives as long as this base, so the box is held by a guarded pointer in case it
    // goes first. A panel with no box runs its search on every click.
    QPointer<QLineEdit> caixa = painel.caixa;
    auto acao = [caixa, vazia = painel.vazia, buscar = std::move(buscar)] {
        if (!vazia && caixa && caixa->text().trimmed().isEmpty())
            return;
        buscar();
    };
    if (painel.botao)
        Forms::connectHandler(painel.botao, &QPushButton::clicked, this, acao);
    if (painel.caixa && painel.enter)
        Forms::connectHandler(painel.caixa, &QLineEdit::returnPressed, this, acao);
}

void CadastroBase::busca(const std::function<void(Dataset &)> &prepara)
{
    // The dataset is closed before prepara changes its SQL and parameters. If prepara or the
    // opening throws, no notice is given.
    m_dataset->close();
    prepara(*m_dataset);
    m_dataset->open();
    buscou();
}

// With a limit of 20, 20 rows give the limit notice, 5 give none and 0 give the nothing-found one.
// A closed dataset counts as 0 rows, and a notice without text is not shown.
void CadastroBase::buscou()
{
    const int linhas = m_dataset && m_dataset->isOpen() ? m_dataset->recordCount() : 0;
    if (m_limite > 0 && linhas >= m_limite) {
        if (!m_textoLimite.isEmpty())
            RegistryKit::limitNotice(m_textoLimite);
    } else if (linhas == 0 && !m_textoNenhum.isEmpty()) {
        RegistryKit::info(m_textoNenhum);
    }
}

void CadastroBase::aoErroDeMascara(QWidget *caixa, std::function<void()> resposta)
{
    // A second call for the same box replaces its answer; the handler itself is installed only
    // once per base.
    m_mascaras.insert(caixa, std::move(resposta));
    if (m_tratandoErros)
        return;
    m_tratandoErros = true;
    // Should another form's handler outlive this base's place in the chain, this one only
    // passes its errors on.
    auto anterior = std::make_shared<BindingErrors::Handler>();
    QPointer<CadastroBase> self(this);
    // The handler has to exist before setHandler() can return the one it replaces, so it reads
    // that one through the shared pointer, which is filled right after.
    m_tratadorAnterior = BindingErrors::setHandler([self, anterior](const AppError &error) {
        const auto *mascara = dynamic_cast<const EMaskInputError *>(&error);
        if (self && mascara && self->m_mascaras.contains(mascara->widget())) {
            Forms::guarded(self->m_mascaras.value(mascara->widget()));
            return;
        }
        if (*anterior)
            (*anterior)(error);
        else
            Dialogs::showError(error.message());
    });
    *anterior = m_tratadorAnterior;
}

void CadastroBase::aoMostrar(std::function<void()> acao)
{
    m_aoMostrar = std::move(acao);
    if (m_form)
        m_form->installEventFilter(this);
}

bool CadastroBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form && event->type() == QEvent::Show && !event->spontaneous() && m_aoMostrar) {
        // The filter and the stored action are both taken away before the action runs, so a show
        // set off by the action cannot run it again.
        m_form->removeEventFilter(this);
        const std::function<void()> acao = std::exchange(m_aoMostrar, {});
        Forms::guarded(acao);
    }
    return QObject::eventFilter(watched, event);
}

void CadastroBase::descartaPendente()
{
    // With no insert or edit under way the dataset is left alone.
    if (editando())
        Forms::guarded([this] { m_dataset->cancel(); });
}

void CadastroBase::buscou(int linhas, int limite, const QString &textoLimite, const QString &textoNenhum)
{
    RegistryKit::searchNotice(linhas, limite, textoLimite, textoNenhum);
}

void CadastroBase::aoTeclarEnter(QLineEdit *caixa, std::function<void()> acao)
{
    Forms::onEnter(caixa, this, std::move(acao));
}

namespace Forms {

void onEnter(QLineEdit *box, QObject *context, std::function<void()> action)
{
    new FiltroEnter(box, context, std::move(action));
}

} // namespace Forms
