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
#include "Aberturas.h"
#include "RecebimentoAntigoRegras.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QVariantMap>


class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class TGuiaSADTRecebimentoGlosa;

namespace frmGuiaSADTRecebimentoGlosa {
inline QPointer<TGuiaSADTRecebimentoGlosa> GuiaSADTRecebimentoGlosa;
} // namespace frmGuiaSADTRecebimentoGlosa

class TGuiaSADTRecebimentoGlosa : public QDialog
{
public:
    explicit TGuiaSADTRecebimentoGlosa(const Aberturas::RecebimentoGuia3x &abertura, QWidget *parent = nullptr);
    ~TGuiaSADTRecebimentoGlosa() override;

    QPushButton *Button1 = nullptr, *Button2 = nullptr, *btnConImprime = nullptr, *btnImprimeOutrasDespesas = nullptr,
                *Button3 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableView *DBGrid1 = nullptr, *DBGrid3 = nullptr, *GrListaTaxas = nullptr;
    QPlainTextEdit *MemInfoGeral = nullptr;
    QFrame *PanInformarGlosa = nullptr, *PanInformaGlosaTaxa = nullptr;
    QLabel *lbProNome = nullptr, *lbProValorTotal = nullptr, *lbOutDescricao = nullptr, *lbOutValorTotal = nullptr;
    QLineEdit *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit5 = nullptr, *DBEdit6 = nullptr, *DBEdit7 = nullptr;
    QPushButton *btnSalvaGlosa = nullptr, *Button4 = nullptr;
    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr;
    QCheckBox *ckbFinalizar = nullptr;
    QPushButton *Button5 = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;
    QMenu *PopupProcedimentos = nullptr, *PopupTaxas = nullptr;
    QAction *Recebida1 = nullptr, *PossuiGlosa1 = nullptr, *GlosaTotal1 = nullptr, *Norecebida1 = nullptr,
            *Marcartodoscomorecebidos1 = nullptr, *Marcartodoscomoglosa1 = nullptr;
    QAction *MenuItem1 = nullptr, *MenuItem3 = nullptr, *MenuItem4 = nullptr, *MenuItem6 = nullptr,
            *MenuItem8 = nullptr, *MenuItem10 = nullptr;

    // The guide row as the form holds it, and whether it is "in edit" (changes not saved).
    const QVariantMap &guia() const { return m_guia; }
    bool editando() const { return m_editando; }
    // The text a field of the "Guia" or "Valores" page shows (by column, e.g. "Con_TotalGeral_Glosa").
    QString valorExibido(const QString &coluna) const;

    // The handlers.
    void procedimento(RecebimentoAntigo::Acao acao);
    void despesa(RecebimentoAntigo::Acao acao);
    void todosProcedimentos(RecebimentoAntigo::Acao acao);
    void todasDespesas(RecebimentoAntigo::Acao acao);
    void PossuiGlosa1Click();
    void MenuItem3Click();
    void btnSalvaGlosaClick();
    void Button4Click();
    void SomaProced();
    // "Salvar": true when the guide was saved (or there was nothing to save).
    bool Button1Click();
    void Button2Click();
    void Button3Click();
    void btnConImprimeClick();
    void btnImprimeOutrasDespesasClick();
    void Button5Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void recarregaLinhas();
    void mostraGuia();
    void mostraLinhas();
    bool fechadaPeloLote() const;
    int linhaAtual(QTableView *grade) const;
    void acaoLinha(RecebimentoAntigo::Lista lista, RecebimentoAntigo::Acao acao);
    void caminhada(RecebimentoAntigo::Lista lista, RecebimentoAntigo::Acao acao);
    // Writes one line; false (told) when refused.
    bool grava(RecebimentoAntigo::Lista lista, qint64 id, const RecebimentoAntigo::Valores &v,
               const std::optional<QString> &motivo = std::nullopt);
    void salvaPainel(RecebimentoAntigo::Lista lista);

    Aberturas::RecebimentoGuia3x m_abertura;
    bool m_mostrado = false;
    bool m_editando = false;
    QVariantMap m_guia;
    QList<QVariantMap> m_procedimentos, m_despesas;
    qint64 m_linhaPainel = 0;
    QStandardItemModel *m_modeloProc = nullptr, *m_modeloProf = nullptr, *m_modeloTaxas = nullptr;
    QList<std::pair<QString, QLabel *>> m_campos;
};
