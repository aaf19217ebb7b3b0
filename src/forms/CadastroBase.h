#pragma once
// The base every registry form stands on: the form's dataset and link, its search (the list
// filled, then the row-limit or nothing-found notice), the button-state table, a map from the
// dataset's columns to the controls that show them (a failed check paints or focuses the
// control of its column; the whole map turns read-only at once), and the Enter hook of a box
// (what the postal-code lookup of the registries installs in one call).
//
//   m_base = new CadastroBase(this, ds, link);
//   m_base->lista(GrLista, {{"Med_Nome", "Nome"}}, 20);            // the list, its row limit
//   m_base->avisosBusca(kLimite, kNenhum);                         // the search's notices
//   m_base->painelBusca({editLocalizar, btnLocalizar}, [this] { localizar(); });
//   m_base->estados()->enableIn({btnAlterar, btnExcluir}, RowState::Browsing);
//   m_base->mapeia(QStringLiteral("Pac_Operadora"), cbOperadora);   // beyond the link's bindings
//   ...
//   if (nome.isEmpty()) return m_base->recusa(editNome, QStringLiteral("Informe o nome."));
//   if (!falha.ok()) { RegistryKit::info(falha.mensagem); m_base->foca(coluna); return; }
//   m_base->busca([&](Dataset &d) { d.setParam("pNome", padrao); });  // opened, then the notice
//   TForm::~TForm() { m_base->descartaPendente(); }                // closing drops a pending edit
//
// The base is a child object of the form: the form keeps its own class (a tab page or a modal
// dialog), its names and its handlers.
#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

#include "DatasetTableModel.h"
#include "RegistryKit.h"

class AppError;
class DataLink;
class Dataset;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

class CadastroBase : public QObject
{
    Q_OBJECT

public:
    CadastroBase(QWidget *form, Dataset *dataset, DataLink *link = nullptr);
    CadastroBase(QWidget *form, DataLink *link); // the link's dataset
    ~CadastroBase() override;

    Dataset *dataset() const { return m_dataset; }
    DataLink *link() const { return m_link; }
    // The row is being inserted or edited.
    bool editando() const;

    // The button-state table of the form's dataset (made on first use).
    ButtonStates *estados();

    // The column-to-control map: the link's bindings give it (the control bound to the column),
    // mapeia() adds or overrides a column (a box the link does not bind, a check of a value
    // computed from several columns).
    void mapeia(const QString &coluna, QWidget *controle);
    void mapeia(std::initializer_list<std::pair<QString, QWidget *>> pares);
    QWidget *controleDe(const QString &coluna) const; // nullptr for a column with no control
    QList<QWidget *> controles() const;                // every control of the map
    // A failed check of `coluna`: its control painted (destaca) or focused (foca).
    void destaca(const QString &coluna, const QColor &cor = RegistryKit::highlightColor());
    void foca(const QString &coluna);
    // A failed save check on `controle`: painted in `cor` (an invalid colour: not painted), the
    // message shown by `mostra`, then the focus. Returns false, for `return recusa(...)`.
    using Mostra = void (*)(const QString &);
    bool recusa(QWidget *controle, const QString &mensagem, Mostra mostra = RegistryKit::info,
                const QColor &cor = RegistryKit::highlightColor());
    // Every mapped control back to its colours.
    void limpaDestaques();
    // Every mapped control read-only (line and text boxes) or disabled (the others), or back.
    void somenteLeitura(bool sim);

    // The registry's list: a grid of the form's dataset in `grade` with `colunas`, showing at
    // most `limite` rows (0: every row); the same limit decides the search's row-limit notice.
    // No columns: the form sets them once it knows them.
    DatasetGrid *lista(QTableView *grade, const QList<GridColumn> &colunas, int limite = 0);
    DatasetGrid *grade() const { return m_grade; }
    // The texts of the search's notices: the row-limit one (the list came back full) and the
    // nothing-found one (it came back empty).
    void avisosBusca(const QString &textoLimite, const QString &textoNenhum);

    // The search panel: a click on the button, and Enter in the box unless `enter` is off, run
    // the search (guarded); a box of blanks searches nothing unless `vazia` is on.
    struct Painel
    {
        QLineEdit *caixa = nullptr;
        QPushButton *botao = nullptr;
        bool enter = true;
        bool vazia = false;
    };
    void painelBusca(const Painel &painel, std::function<void()> buscar);

    // A search of the form's dataset: closed, given its SQL and parameters by `prepara`,
    // opened, then the notice for the rows it holds (buscou()).
    void busca(const std::function<void(Dataset &)> &prepara);
    // After a search that opened the dataset: the notice for its rows, with the list's limit
    // and the texts of avisosBusca().
    void buscou();
    // After a search of `linhas` rows: the limit notice when the list is full, the
    // nothing-found notice when it is empty (RegistryKit::searchNotice).
    void buscou(int linhas, int limite, const QString &textoLimite, const QString &textoNenhum);

    // An incomplete entry of a masked box of the form: `resposta` runs (guarded) in place of
    // the default error box; every other input error goes where it went before. Holds while
    // the base lives (the previous handler is back when the form goes).
    void aoErroDeMascara(QWidget *caixa, std::function<void()> resposta);

    // Runs `acao` (guarded) once, at the form's first show: the list opened, the search box
    // cleared, what the form reads only when the user sees it.
    void aoMostrar(std::function<void()> acao);

    // The form closes: a pending insert or edit of its dataset is dropped (guarded: the close
    // goes on whatever the server says). Called from the form's destructor, while the form's
    // own handlers of the dataset's signals can still run.
    void descartaPendente();

    // Runs `acao` (guarded) on Enter or Return in `caixa`; the key goes no further.
    void aoTeclarEnter(QLineEdit *caixa, std::function<void()> acao);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_form;
    QPointer<Dataset> m_dataset;
    DataLink *m_link;
    ButtonStates *m_estados = nullptr;
    QHash<QString, QPointer<QWidget>> m_controles;
    DatasetGrid *m_grade = nullptr;
    int m_limite = 0;
    QString m_textoLimite;
    QString m_textoNenhum;
    std::function<void()> m_aoMostrar;
    QHash<QWidget *, std::function<void()>> m_mascaras;
    bool m_tratandoErros = false;
    std::function<void(const AppError &)> m_tratadorAnterior;
};

namespace Forms {
// The Enter hook alone, for a form that has no registry base (dialogs of one box).
void onEnter(QLineEdit *box, QObject *context, std::function<void()> action);
} // namespace Forms
