#pragma once
// The base every registry form stands on: the form's dataset and link, its search (the list
// filled, then the row-limit or nothing-found notice), the button-state table, a map from the
// dataset's columns to the controls that show them (a failed check paints or focuses the
// control of its column; the whole map turns read-only at once), and the Enter hook of a box
// (what the postal-code lookup of the registries installs in one call).
//
//   m_base = new CadastroBase(this, ds, link);
//   m_base->estados()->enableIn({btnAlterar, btnExcluir}, RowState::Browsing);
//   m_base->mapeia(QStringLiteral("Pac_Operadora"), cbOperadora);   // beyond the link's bindings
//   ...
//   if (nome.isEmpty()) return m_base->recusa(editNome, QStringLiteral("Informe o nome."));
//   if (!falha.ok()) { RegistryKit::info(falha.mensagem); m_base->foca(coluna); return; }
//   m_base->buscou(linhas, 20, kLimite, kNenhum);   // after a search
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

#include "RegistryKit.h"

class DataLink;
class Dataset;
class QLineEdit;
class QWidget;

class CadastroBase : public QObject
{
    Q_OBJECT

public:
    CadastroBase(QWidget *form, Dataset *dataset, DataLink *link = nullptr);
    CadastroBase(QWidget *form, DataLink *link); // the link's dataset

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

    // After a search of `linhas` rows: the limit notice when the list is full, the
    // nothing-found notice when it is empty (RegistryKit::searchNotice).
    void buscou(int linhas, int limite, const QString &textoLimite, const QString &textoNenhum);

    // Runs `acao` (guarded) on Enter or Return in `caixa`; the key goes no further.
    void aoTeclarEnter(QLineEdit *caixa, std::function<void()> acao);

private:
    QPointer<QWidget> m_form;
    QPointer<Dataset> m_dataset;
    DataLink *m_link;
    ButtonStates *m_estados = nullptr;
    QHash<QString, QPointer<QWidget>> m_controles;
};

namespace Forms {
// The Enter hook alone, for a form that has no registry base (dialogs of one box).
void onEnter(QLineEdit *box, QObject *context, std::function<void()> action);
} // namespace Forms
