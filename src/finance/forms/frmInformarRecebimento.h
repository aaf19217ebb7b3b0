#pragma once
// "Informar Recebimento" (tab "TRecebeGlosa"): the billed 3.x lots of one operator and kind by
// receipt state, the guides of the chosen lot with their totals, the whole lot marked received
// or reopened (RecebimentoAntigoGravacao, one transaction each), and the receipt form of one
// guide: the SP/SADT form of this area, the consultation and fee forms through the form registry
// (Aberturas::kRecebimentoConsulta3x, kRecebimentoHonorario3x).
//
// The lot actions, the guide action and a click on a lot follow the kind of the last search
// (TipoPEsquisado), not the radio as it stands; with no search, they do nothing.
#include "RecebimentoAntigoGravacao.h"
#include "RecebimentoAntigoRegras.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QGroupBox;
class QRadioButton;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TInformarRecebimento;

namespace frmInformarRecebimento {
inline QPointer<TInformarRecebimento> InformarRecebimento;
} // namespace frmInformarRecebimento

class TInformarRecebimento : public QWidget
{
public:
    explicit TInformarRecebimento(QWidget *parent = nullptr);
    ~TInformarRecebimento() override;

    QComboBox *lkpConvenio = nullptr;
    QGroupBox *rgTipoConta = nullptr, *rgTipoRecebimento = nullptr;
    QList<QRadioButton *> botoesTipoConta, botoesTipoRecebimento;
    QPushButton *btnPesquisar = nullptr;
    QTableView *dbLotes = nullptr, *dbGuiaPEsq = nullptr;
    QMenu *PopupLotes = nullptr, *PopupGuias = nullptr;
    QAction *Informarpagamentoparaolote1 = nullptr, *ReabrirLoteRecebido1 = nullptr,
            *Informarpagamentoglosaparaumaguia1 = nullptr;
    QLabel *lbTotalFaturado = nullptr, *lbTotalGlosa = nullptr, *lbTotalRecebido = nullptr;

    // The kind of the last search ("SADT", "CONSULTA", "HONORARIO"; empty: none found).
    QString TipoPEsquisado() const;
    const QList<QVariantMap> &lotes() const { return m_lotes; }
    const QList<QVariantMap> &guias() const { return m_guias; }
    // The background colour a row of either grid shows (invalid: the grid's own).
    QVariant corLote(int linha) const;
    QVariant corGuia(int linha) const;

    void btnPesquisarClick();
    void dbLotesCellClick();
    void Informarpagamentoparaolote1Click();
    void ReabrirLoteRecebido1Click();
    void Informarpagamentoglosaparaumaguia1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void FiltraDadosLote();
    void SomaTotal();
    void mostraLotes();
    void mostraGuias();
    int loteAtual() const;
    qint64 codigoLoteAtual() const;
    // The whole-lot actions: the question, the action on the current lot (one transaction of the
    // receipt service), its refusal or note, the lists read again on that lot.
    void acaoNoLote(const QString &pergunta, const std::function<RecebimentoAntigoGravacao::Resultado(qint64)> &acao);
    // Lists the lots again with the last search's values and stands on `lote` when it is listed.
    void atualiza(qint64 lote);

    bool m_mostrado = false;
    std::optional<RecebimentoAntigo::TipoLote> m_tipo; // TipoPEsquisado
    qint64 m_opId = 0;
    QString m_estado;
    QList<QVariantMap> m_lotes, m_guias;
    QStandardItemModel *m_modeloLotes = nullptr, *m_modeloGuias = nullptr;
};
