#pragma once
// "Lote Repasse": a doctor's TISS 4.00 lines offered for a payout lot and his lots (lines and
// extras, totals, state, log). Opened modally by the payout overview with the doctor and the lot
// to select (-1: the first of his lots, the newest); every change goes through RepasseNovoLotes
// and both lists are read again after it.
#include "RepasseNovoLotes.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The opening values: the doctor and the lot to select.
struct LoteRepasseAbertura
{
    qint64 pMedID = 0;
    qint64 pLoteID = -1;
};

class TLoteRepassev400 : public QDialog
{
public:
    explicit TLoteRepassev400(const LoteRepasseAbertura &abertura, QWidget *parent = nullptr);

    // The unit's values: the doctor, the lot to select at opening, and the selected lot's totals.
    qint64 pMedID = 0;
    qint64 pLoteID = -1;
    Dinheiro pTotCalculo;
    Dinheiro pTotFinal;

    QLabel *lbNomeMedico = nullptr;
    QCheckBox *ckbRecebimento = nullptr;
    QComboBox *lkpLote = nullptr;
    QLabel *lbLoteNumero = nullptr, *lbSituacao = nullptr, *lbDataAbertura = nullptr, *lbDataDisponivel = nullptr,
           *lbDataPg = nullptr, *lbFormaPagamento = nullptr, *lbDescricao = nullptr, *lbValorPagoLote = nullptr;
    QTableView *gdRepassesDisponiveis = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *lbTotalDisponiveis = nullptr, *lbFaturadoDisponiveis = nullptr, *lbRecebidoDisponiveis = nullptr;
    QLabel *lbTotalItens = nullptr, *lbTotalFatura = nullptr, *lbTotalRece = nullptr, *lbValoresExtras = nullptr,
           *lbValorFinal = nullptr, *lbValorPago = nullptr;
    QPushButton *btnGerarNovoLote = nullptr, *btnVerLancamentos = nullptr, *btnExcluirLote = nullptr,
                *btnAdicionarExtras = nullptr, *btnIncluirTodos = nullptr, *btnRemoverTodos = nullptr,
                *btnLiberar = nullptr, *btnPagar = nullptr, *btnReabrir = nullptr, *btnVerLog = nullptr,
                *btnImprimirLote = nullptr, *btnComprovantes = nullptr, *btnFechar = nullptr;
    QAction *mnIncluir = nullptr, *mnRemover = nullptr;

    const QList<RepasseNovo::Linha> &ofertadas() const { return m_ofertadas; }
    const QList<RepasseNovo::Linha> &linhasDoLote() const { return m_carga.linhas; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void abre();
    void carregaOfertadas();
    void carregaLotes(qint64 selecionar);
    void carregaLote();
    void mostraLote();
    void atualizaBotoes();
    void limpa();
    const RepasseNovoLotes::Lote *loteAtual() const;
    QString situacao() const;
    bool recusado(RepasseNovo::Acao acao);
    // Shows a service's refusal (and reads both lists again): true when it refused.
    bool mostraResultado(const RepasseNovoLotes::Resultado &r);
    void releTudo(qint64 selecionar);

    void incluir();
    void incluirTodos();
    void remover();
    void removerTodos();
    void gerarNovo();
    void liberar();
    void pagar();
    void reabrir();
    void excluir();
    void extras();
    void verLog();
    void imprimir();
    void comprovantes();

    RepasseNovoLotes m_servico;
    std::optional<RepasseNovoLotes::Medico> m_medico;
    QList<RepasseNovo::Linha> m_ofertadas;
    QList<RepasseNovoLotes::Lote> m_lotes;
    RepasseNovoLotes::Carga m_carga;
    bool m_loteCarregado = false;
    bool m_aberto = false;
    QStandardItemModel *m_modeloOfertadas = nullptr;
    QStandardItemModel *m_modeloLote = nullptr;
};

namespace frmLoteRepassev400 {
inline QPointer<TLoteRepassev400> LoteRepassev400;
} // namespace frmLoteRepassev400
