#pragma once
// "Repasse Médico": the older doctors' payouts. Two lot-building tabs ("Repasse Particular",
// "Repasse Convênio") alike: a doctor and his pending work with its sum, his open lots, the
// shown lot's items and sums, creating and removing a lot, and the panel that adds a charge,
// credit or tax to the shown lot. The payment tab and the moves of work in and out of a lot come
// later (their items say so). The main window opens it in a tab ("Faturamento" > "Repasse" >
// "Repasse Antigo").
#include "RepasseLotes.h"

#include <QPointer>
#include <QWidget>

class CatalogDataset;
class DatasetGrid;
class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QWidget;
class TRepasseMedico;

namespace frmRepasseMedico {
inline QPointer<TRepasseMedico> RepasseMedico;
} // namespace frmRepasseMedico

// One lot-building tab: its controls (named as the tab names them) and what it does.
class RepasseAba : public QWidget
{
    Q_OBJECT

public:
    struct Nomes
    {
        Repasse::Origem origem;
        const char *medico, *libera, *dataIni, *dataFim, *pesquisar, *criaLote;
        const char *pendentes, *somaPendente, *painel, *tipo, *descricao, *perc, *vrUnit, *qtde, *vrTotal, *incluir;
        const char *itens, *qtdeLote, *valorLote, *lotes;
        const char *dsMedicos, *dsPendentes, *dsSomaPendente, *dsLotes, *dsItens, *dsSomaLote;
        QString legendaPendentes;
    };
    RepasseAba(const Nomes &nomes, QWidget *parent);

    QComboBox *medico = nullptr;
    QDateEdit *libera = nullptr;
    QDateEdit *dataIni = nullptr; // insurance only
    QDateEdit *dataFim = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnCriaLote = nullptr;
    QTableView *gradePendentes = nullptr;
    QLabel *lbSomaPendente = nullptr;
    QGroupBox *painel = nullptr;
    QList<QRadioButton *> tipos;
    QLineEdit *editDescricao = nullptr;
    QLineEdit *editPerc = nullptr;
    QLineEdit *editVrUnit = nullptr;
    QLineEdit *editQtde = nullptr;
    QLineEdit *editVrTotal = nullptr;
    QPushButton *btnIncluir = nullptr;
    QTableView *gradeItens = nullptr;
    QLabel *lbQtdeLote = nullptr;
    QLabel *lbValorLote = nullptr;
    QTableView *gradeLotes = nullptr;
    QMenu *menuPendentes = nullptr;
    QMenu *menuItens = nullptr;
    QMenu *menuLotes = nullptr;
    QAction *acIncluirSelecionado = nullptr;
    QAction *acIncluirTodos = nullptr;
    QAction *acRemoverSelecionado = nullptr;
    QAction *acRemoverTodos = nullptr;
    QAction *acOutrasCobrancas = nullptr;
    QAction *acRemoverLote = nullptr;

    // Opening: lists closed, panel reset, release day today, doctors read again.
    void prepara();
    // The menus' items enabled as the lists stand.
    void atualizaMenus();
    // The extras panel emptied and hidden.
    void limpaCampos();
    // The lot clicked (or made current): its items and sums.
    void mostraLote();

    CatalogDataset *dsPendentes, *dsSomaPendente, *dsLotes, *dsItens, *dsSomaLote, *dsMedicos;

private:
    void pesquisar();
    void criaLote();
    void removeLote();
    void incluiExtra();
    void escolheTipo();
    void calculaPercentual();
    void calculaTotal();
    void abrePendentes(qint64 med);
    void abreLotes(qint64 med, qint64 atual = 0);
    qint64 medicoEscolhido() const;
    qint64 loteAtual() const;
    int tipoEscolhido() const;
    void mostraSomas();

    Nomes m_nomes;
    bool convenio() const { return m_nomes.origem == Repasse::Origem::Convenio; }
};

class TRepasseMedico : public QWidget
{
    Q_OBJECT

public:
    explicit TRepasseMedico(QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    RepasseAba *particular = nullptr;
    RepasseAba *convenio = nullptr;
    QWidget *TabPagamento = nullptr;

    // What "FormShow" does.
    void FormShow();
};
