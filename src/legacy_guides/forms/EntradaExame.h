#pragma once
// The exam entry both exam-request forms share (the guide and the model editor): the code box
// (Enter searches the operator's price table by code), the name box (1500 ms after the last key,
// more than 3 characters, the search by name drops the list down), the procedure list and the
// quantity box (1 to 99). The owner gives the operator of each search and adds its own "Salvar".
// The search runs on a dataset of the entry's own (the data module's definition of the price-table
// search), never the shared one.
#include <QComboBox>
#include <QWidget>

#include <functional>
#include <optional>

#include "SolicitacaoExames.h"

class CatalogDataset;
class DeferredTimer;
class QTableWidget;
class QHBoxLayout;
class QLineEdit;
class QSpinBox;

class EntradaExame : public QWidget
{
public:
    struct Operadoras
    {
        std::function<qint64()> codigo; // the operator of the code search
        std::function<qint64()> nome;   // the operator of the name search
    };
    EntradaExame(Operadoras operadoras, QWidget *parent = nullptr);

    QLineEdit *editCodigo = nullptr;
    QLineEdit *ediProNome = nullptr;
    QComboBox *lkpProced = nullptr;
    QSpinBox *editQtde = nullptr;
    DeferredTimer *Timer1 = nullptr;
    QHBoxLayout *linha = nullptr; // the owner adds its button here

    void editCodigoKeyPress(); // Enter in the code box
    void Timer1Timer();
    void lkpProcedClick();
    // The line the boxes describe; none without a name.
    std::optional<SolicitacaoExames::Linha> exame() const;
    // Code, list and name emptied (the search closed), quantity 1.
    void limpa();

    // The lines grid of both forms (code, name, quantity, read only) with its pop-up
    // "Excluir procedimento" / "Alterar quantidade" (actions Excluirprocedimento1, Alterarquantidade1).
    static QTableWidget *grade(QWidget *parent, const QString &nome, const QStringList &titulos);
    static void mostra(QTableWidget *grade, const QList<SolicitacaoExames::Linha> &linhas);
    // "Alterar quantidade": the input box titled with the line's name, preset with its quantity;
    // none when cancelled or refused ("Quantidade não é válida.").
    static std::optional<int> perguntaQuantidade(const SolicitacaoExames::Linha &linha);

private:
    void busca(qint64 opId, const QString &texto);

    Operadoras m_operadoras;
    CatalogDataset *m_busca = nullptr; // the price-table search
};
