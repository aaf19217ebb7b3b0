#pragma once
// "Fluxo de Caixa" (tab "TFluxoCaixa"): the clinic's payables and receivables of one month, or of
// a typed text over every month, in one list by date with six totals; "Imprimir" on the list's
// context menu prints it. Only reads.
#include "FluxoCaixa.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFluxoDeCaixa : public QWidget
{
public:
    explicit TFluxoDeCaixa(QWidget *parent = nullptr);

    QComboBox *lkpListaData = nullptr;
    QPushButton *btnPesquisa = nullptr, *Button3 = nullptr;
    QCheckBox *ckbReceber = nullptr, *ckbPagar = nullptr;
    QLineEdit *editPesquisa = nullptr;
    QTableView *GrListaRecebimento = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Imprimir1 = nullptr;
    QLabel *lbTotalEntradas = nullptr, *lbTotalEntradasRecebidas = nullptr, *lbTotalSaidas = nullptr,
           *lbTotalSaidasPagas = nullptr, *lbCaixa = nullptr, *lbCaixaPagosRecebidos = nullptr;

    const FluxoCaixa::Resultado &fluxo() const { return m_fluxo; }
    // PopupMenu1Popup: "Imprimir" only with rows.
    void PopupMenu1Popup();
    void Imprimir1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void btnPesquisaClick();
    void Button3Click();
    void mostra(const FluxoCaixa::Filtro &f);

    QList<FluxoCaixa::Mes> m_meses;
    FluxoCaixa::Resultado m_fluxo;
    QStandardItemModel *m_modelo = nullptr;
    bool m_mostrado = false;
};

namespace frmFluxoDeCaixa {
inline QPointer<TFluxoDeCaixa> FluxoDeCaixa;
} // namespace frmFluxoDeCaixa
