#pragma once
// What the receivables and payables browsers share: the search bar (month, "Vencidos", the open
// rows, the combined search), the list over the shared dataset with its sums, the month's total,
// and the list's context menu (settle, add, alter, remove, the document's instalments, print).
// Each browser gives its columns, texts and footer, and its settlement and entry forms.
#include "ContasPesquisa.h"

#include <QWidget>

#include <optional>
#include <variant>

class Dataset;
struct GridColumn;
class DatasetGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;

class TContasLista : public QWidget
{
    Q_OBJECT

public:
    QComboBox *lkpListaData = nullptr;
    QPushButton *btnPesquisarMes = nullptr;
    QPushButton *btnVencidos = nullptr;
    QPushButton *btnAbertos = nullptr; // "A Receber" / "A Vencer"
    QCheckBox *ckbPesquisa = nullptr;
    QLineEdit *editPesquisa = nullptr;
    QRadioButton *rbIntervalo = nullptr;
    QDateEdit *dtpDe = nullptr;
    QDateEdit *dtpAte = nullptr;
    QRadioButton *rbDoDia = nullptr;
    QDateEdit *dtpDoDia = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QTableView *grade = nullptr;
    QLabel *lbTotalMes = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *acEfetuar = nullptr;
    QAction *acIncluir = nullptr;
    QAction *acAlterar = nullptr;
    QAction *acRemover = nullptr;
    QAction *acVerParcelas = nullptr;
    QAction *acImprimir = nullptr;

    // What "FormShow" does: the current month chosen, the search emptied, the list closed.
    void preparaExibicao();
    // The context menu's items enabled for the current row.
    void atualizaMenu();

protected:
    // The lists' money column (right-aligned, "R$ #,##0.00") and day column ("dd/mm/yyyy").
    static GridColumn colunaDinheiro(const char *campo, const char *titulo);
    static GridColumn colunaDia(const char *campo, const char *titulo);

    struct Textos
    {
        const char *objeto;      // the form's objectName
        QString titulo;          // caption
        QString cabecalho;       // heading
        const char *grade;       // the list's objectName
        QString abertos;         // "A Receber" / "A Vencer"
        const char *botaoAbertos;
        QString semMes;          // the month search's message
        QString conta;           // "Recebimento" / "Pagamento"
        const char *acoes[6];    // objectNames: settle, add, alter, remove, instalments, print
        QString perguntaUm;      // "Deseja remover este ...?"
        QString perguntaGrupo;   // "Este ... esta parcelado, ..."
    };
    TContasLista(ContasPesquisa::Conta conta, const Textos &textos, Dataset *lista, Dataset *soma, Dataset *meses,
                 QWidget *parent);
    // Builds the layout with the form's own footer (under the list); call from the constructor.
    void monta(QLayout *rodape);

    // The form's own parts.
    virtual void colunas(DatasetGrid *grid) = 0;
    virtual void mostraTotais() = 0;
    virtual void efetuar() = 0;
    virtual void incluir() = 0;
    virtual void alterar() = 0;
    virtual std::optional<QString> removeUm(qint64 codigo) = 0;
    virtual std::variant<int, QString> removeGrupo(qint64 grupo) = 0;
    // The list's print over the list and its sums as they stand.
    virtual void imprimir() = 0;

    // The list and its sums read again where they stand, the cursor on `codigo`.
    void releLista(qint64 codigo = 0);
    qint64 codigoAtual() const;
    static QLabel *rotuloTotal(const QString &nome, const QColor &cor, QWidget *parent);
    static void mostraValor(QLabel *rotulo, const QVariant &valor);

    ContasPesquisa::Conta m_conta;
    Textos m_textos;
    Dataset *lista;
    Dataset *soma;
    Dataset *meses;
    DatasetGrid *grid = nullptr;

private:
    void pesquisaMes();
    void pesquisaCombinada();
    void aplica(const ContasPesquisa::Condicao &c);
    void verParcelas();
    void remover();
    void carregaMeses();
    void mostraTotalMes();
    QString campo(const char *sufixo) const; // "rec_" / "pag_" + sufixo
};
