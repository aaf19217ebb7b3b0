#pragma once
// What the forms that copy procedures into an operator's price table share: a search panel on
// top (text, classification, subclassification), the source list on the left with its choice,
// the destination operator's list on the right with the operator and TISS-table choices, the
// copy and removal buttons between them, the searches (the same patterns on both lists), the
// search kind kept in the form's unit, and the removals from the destination list.
//
// A form derives from it, gives its texts and datasets (Config), says how its source is
// chosen and opened (escolhasFeitas, abreOrigem) and connects its copy buttons, which call its
// stored routine with the patterns of the last search (padroesDaPesquisa).
#include <QDialog>
#include <QList>
#include <QString>

#include "DatasetTableModel.h"

class CatalogDataset;
class Dataset;
class DatasetGrid;
class LookupComboBinding;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

class TTabelasCopia : public QDialog
{
    Q_OBJECT

public:
    // The kinds of search, and the letters the form keeps for them.
    enum class Pesquisa { Texto, Classificacao, Subclassificacao };

    struct Config
    {
        QString objectName, caption, heading;
        QString textoLocalizar = QStringLiteral("Localizar");
        QString textoFiltrarClassificacao = QStringLiteral("Filtrar Classificação");
        QString textoFiltrarSubclassificacao = QStringLiteral("Filtrar Subclassificação");
        QString textoOrigem;            // the label over the source choice
        QString textoCopiarSelecionado; // "Copiar Selecionado>>" ...
        QString textoCopiarPesquisados = QStringLiteral("Copiar Todos Pesquisados");
        QString textoCopiarTabela;      // "Copiar toda tabela" ...
        QString perguntaRemoverTudo;    // the second question of "Remover Tudo"
        QString letraSubclassificacao;  // "S" or "F"
        QString *tipoPesquisa = nullptr; // the unit global that keeps the last kind
        // The source choice (its list dataset, key and text) and the source list.
        Dataset *escolhaOrigem = nullptr;
        QString chaveOrigem, textoEscolhaOrigem;
        Dataset *listaOrigem = nullptr;
        QList<GridColumn> colunasOrigem;
        // The destination operators and the destination list.
        Dataset *operadoras = nullptr;
        Dataset *listaDestino = nullptr; // a shared dataset or a form's own copy of the query
        QList<GridColumn> colunasDestino;
    };

    explicit TTabelasCopia(const Config &config, QWidget *parent = nullptr);

    // The named components.
    QLineEdit *editPesquisar = nullptr;
    QComboBox *lkpClassificacao = nullptr;
    QComboBox *lkpSubClassificacao = nullptr;
    QPushButton *btnLocalizar = nullptr;
    QPushButton *btnFiltrarClassificacao = nullptr;
    QPushButton *btnFiltrarSubClassificacao = nullptr;
    QLabel *lbOrigem = nullptr;
    QComboBox *lkpTabelaReferencia = nullptr;
    QTableView *GrOrigem = nullptr;
    QLabel *lbDestino = nullptr;
    QComboBox *lkpOperadora = nullptr;
    QLabel *lbTabelaTuss = nullptr;
    QComboBox *lkpTrocaTabela = nullptr;
    QTableView *GrDestino = nullptr;
    QPushButton *btnCopiarSelecionado = nullptr;
    QPushButton *btnCopiarPesquisados = nullptr;
    QPushButton *btnRemoverSelecao = nullptr;
    QPushButton *btnRemoverTudo = nullptr;
    QPushButton *btnCopiarTabela = nullptr;

    // The key chosen in each choice (null when none).
    QVariant origemEscolhida() const;
    QVariant operadoraEscolhida() const;
    QString tabelaTissEscolhida() const;

    // The search kind's letter ("L", "C", or the form's subclassification letter).
    QString letra(Pesquisa kind) const;

protected:
    // The checks that precede a search, in the form's order, each with its message; false
    // stops the search.
    virtual bool escolhasFeitas() = 0;
    // Reopens the source list for the chosen source with the search's patterns.
    virtual void abreOrigem(const QString &codigo, const QString &nome) = 0;
    // The clinic of the destination operators (the session's, unless the form copies to another).
    virtual QVariant clinicaDestino() const;

    // A search of the given kind (the checks, the two lists, the TISS table, the kind kept),
    // with the criterion of the controls: the typed text escaped ("%" and "_" match themselves)
    // or the chosen group's code; an empty criterion closes the destination list.
    void pesquisar(Pesquisa kind);
    // The text search of every procedure: puts "%" in the search box and searches with it as a
    // wildcard (not escaped), after the same checks. Until the user types into the box, the
    // "%" it shows stays a wildcard for padroesDaPesquisa().
    void pesquisarTudo();
    // The patterns of the last search kind, from the controls as they are now: the typed text
    // (escaped) followed by "%" for both, or the chosen group's code followed by "%" and the
    // empty text.
    std::pair<QString, QString> padroesDaPesquisa() const;
    // The source list has a current row.
    bool origemTemLinha() const;
    // A TISS table is chosen; otherwise "Informe a tabela TUSS" and the focus on the choice.
    bool tabelaTissInformada();
    // Re-reads the destination list (open) after a copy.
    void releDestino();
    void removerSelecao();
    void removerTudo();

    // The middle column of buttons (a form adds its own controls there).
    QVBoxLayout *botoes = nullptr;
    QVBoxLayout *lado(bool origem) const { return origem ? m_ladoOrigem : m_ladoDestino; }
    const Config &config() const { return m_config; }

private:
    void buildLayout();
    void bindControls();
    void escolheClassificacao();
    void abreListas(Pesquisa kind, const QString &codigo, const QString &nome);
    // The search box's pattern: its text escaped (or the wildcard pesquisarTudo() put there)
    // followed by "%".
    QString padraoDaCaixa() const;

    Config m_config;
    QVBoxLayout *m_ladoOrigem = nullptr;
    QVBoxLayout *m_ladoDestino = nullptr;
    LookupComboBinding *m_classificacao = nullptr;
    LookupComboBinding *m_subclassificacao = nullptr;
    LookupComboBinding *m_origem = nullptr;
    LookupComboBinding *m_operadora = nullptr;
    LookupComboBinding *m_tabelaTiss = nullptr;
    QString m_padraoNaCaixa; // the wildcard pesquisarTudo() put in the box, until the user types
    DatasetGrid *m_gridOrigem = nullptr;
    DatasetGrid *m_gridDestino = nullptr;
};
