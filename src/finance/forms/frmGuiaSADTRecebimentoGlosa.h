#pragma once
// "Guia SADT RECEBIMENTO/GLOSA": what the operator paid and denied for one billed 3.x SP/SADT
// guide, line by line (procedures and the other expenses "01", "05", "07"), the totals per expense
// group, "Finalizar conta", the receipt note and the prints. Opened modally by the lot receipt
// screen with the clinic, the guide and its lot (Aberturas::RecebimentoGuia3x).
//
// The guide row is held by the form, "in edit" from opening: the recompute, the denial box, the
// check box and the note change it in memory; "Salvar" writes it through
// RecebimentoAntigoGravacao::salvaGuia (one transaction with the receivable and the lot state);
// "Cancelar" and the close box drop those changes. Line values are written one by one as each
// action runs, each re-checked on the row (payout mark, guide finished by its lot).
#include "RecebimentoAntigoGuiaTela.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

class QStandardItemModel;
class QTabWidget;
class QTableView;
class TGuiaSADTRecebimentoGlosa;

namespace frmGuiaSADTRecebimentoGlosa {
inline QPointer<TGuiaSADTRecebimentoGlosa> GuiaSADTRecebimentoGlosa;
} // namespace frmGuiaSADTRecebimentoGlosa

class TGuiaSADTRecebimentoGlosa : public RecebimentoAntigoGuiaTela
{
public:
    explicit TGuiaSADTRecebimentoGlosa(const Aberturas::RecebimentoGuia3x &abertura, QWidget *parent = nullptr);
    ~TGuiaSADTRecebimentoGlosa() override;

    QPushButton *btnImprimeOutrasDespesas = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableView *DBGrid1 = nullptr, *DBGrid3 = nullptr, *GrListaTaxas = nullptr;
    // The other expenses' denial panel, with the reason of the denial (DBEdit7).
    QFrame *PanInformaGlosaTaxa = nullptr;
    QLabel *lbOutDescricao = nullptr, *lbOutValorTotal = nullptr;
    QLineEdit *DBEdit5 = nullptr, *DBEdit6 = nullptr, *DBEdit7 = nullptr;
    QPushButton *Button4 = nullptr;
    QMenu *PopupTaxas = nullptr;
    QAction *MenuItem1 = nullptr, *MenuItem3 = nullptr, *MenuItem4 = nullptr, *MenuItem6 = nullptr,
            *MenuItem8 = nullptr, *MenuItem10 = nullptr;

    // The handlers.
    void despesa(RecebimentoAntigo::Acao acao);
    void todasDespesas(RecebimentoAntigo::Acao acao);
    void MenuItem3Click();
    void Button4Click();
    void SomaProced() override;
    void Button2Click() override;
    void btnConImprimeClick() override;
    void btnImprimeOutrasDespesasClick();
    void Button5Click() override;

protected:
    QString textoCampo(const QString &coluna, const QVariant &v) const override;
    void recarregaLinhas() override;
    QVariantMap valoresGuia(qint64 glosa) override;

private:
    void mostraLinhas();

    QList<QVariantMap> m_despesas;
    Painel m_painelTaxa;
    QStandardItemModel *m_modeloProc = nullptr, *m_modeloProf = nullptr, *m_modeloTaxas = nullptr;
};
