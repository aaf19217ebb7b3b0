#pragma once
// "Repasse Médico": the older doctors' payouts. Two lot-building tabs ("Repasse Particular",
// "Repasse Convênio") alike: a doctor and his pending work with its sum, his open lots, the
// shown lot's items and sums, creating and removing a lot, the panel that adds a charge, credit
// or tax to the shown lot, and the context menus that move pending work into the open lot and
// items out of it. The third tab ("Efetuar pagamento de Repasses") lists a doctor's lots of both
// origins, pays an open one, reopens a paid one and prints one. The main window opens it in a tab
// ("Faturamento" > "Repasse" > "Repasse Antigo").
#include "RepasseLotes.h"

#include <QPointer>
#include <functional>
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
// The doctor of the payment tab's last search.
inline qint64 MedIDPagamento = 0;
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
    // The doctor list read again, the chosen doctor kept while listed.
    void recarregaMedicos();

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
    void incluiPendentes(bool todos);
    void removeItens(bool todos);
    // After a move: the pending list and sum, the lot list (the lot kept current), items, sums.
    void atualizaAposMovimento(qint64 lote);

    Nomes m_nomes;
    bool convenio() const { return m_nomes.origem == Repasse::Origem::Convenio; }
};

// The payment tab: a doctor's lots of both origins, pending ("A") or paid ("P") in an interval
// of creation days, paid, reopened and printed; the current lot's items below.
class RepassePagamentoAba : public QWidget
{
    Q_OBJECT

public:
    explicit RepassePagamentoAba(QWidget *parent);

    QGroupBox *rgTipoRepasse = nullptr;
    QList<QRadioButton *> modos;
    QComboBox *lkpPagamentoMedico = nullptr;
    QDateEdit *dtpPagIni = nullptr;
    QDateEdit *dtpPagFim = nullptr;
    QWidget *intervalo = nullptr;
    QPushButton *btnPesquisa = nullptr;
    QTableView *gdPaglote = nullptr;
    QGroupBox *PanEdicao = nullptr;
    QLabel *lbLiberacao = nullptr;
    QLabel *lbDataPago = nullptr;
    QLabel *lbQtdeItens = nullptr;
    QLabel *lbValorLote = nullptr;
    QGroupBox *ckbFormaPagamento = nullptr;
    QList<QRadioButton *> formas;
    QLineEdit *editObservacao = nullptr;
    QPushButton *btnSalvarPagamento = nullptr;
    QPushButton *btncancelar = nullptr;
    QTableView *DBGrid4 = nullptr;
    QMenu *PopupMenuPagamento = nullptr;
    QAction *Efetuarpagamento1 = nullptr;
    QAction *ReabrirPagamento1 = nullptr;
    QAction *Imprimir1 = nullptr;
    CatalogDataset *dsMedicos, *dsLotes, *dsItens;

    // Opening: lists closed, no mode, panel and interval hidden.
    void prepara();
    // The menu's items enabled as the current lot stands.
    void atualizaMenu();
    // Called after a payment or a reopening: both building tabs' doctor lists read again.
    std::function<void()> aposGravar;

private:
    void escolheModo();
    void pesquisar();
    // The doctor's lots of the mode; `manter`: the lot `atual` stays listed, read again.
    void abreLotes(qint64 atual, bool manter);
    void mostraItens();
    void abrePagamento();
    void salvar();
    void reabrir();
    void imprimir();
    int modo() const;
    int forma() const;
    qint64 loteAtual() const;
};

class TRepasseMedico : public QWidget
{
    Q_OBJECT

public:
    explicit TRepasseMedico(QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    RepasseAba *particular = nullptr;
    RepasseAba *convenio = nullptr;
    RepassePagamentoAba *TabPagamento = nullptr;

    // What "FormShow" does.
    void FormShow();
};
