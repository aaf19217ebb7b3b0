#pragma once
// "Consulta Repasses": the doctors having TISS 4.00 payout lines in a situation (released,
// awaiting receipt, both, or in a payout lot), one doctor's lines with their sums, and the door to
// his payout lots ("Lote"). It writes nothing.
#include "RepasseNovoLotes.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

class TConsultaRepasses : public QWidget
{
public:
    explicit TConsultaRepasses(QWidget *parent = nullptr);

    QComboBox *lkpMedico = nullptr;
    QRadioButton *rbLiberados = nullptr, *rbAguardando = nullptr, *rbLiberadosAguardando = nullptr,
                 *rbEmLotes = nullptr;
    QLabel *lbSelecioneLote = nullptr;
    QComboBox *lkpLote = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnLote = nullptr;
    QLabel *lbNomeMedico = nullptr;
    QTableView *gdRepasses = nullptr;
    QLabel *lbTotal = nullptr, *lbValorFaturado = nullptr, *lbValorRecebido = nullptr, *lbValorUCO = nullptr;

    const QList<RepasseNovo::Linha> &linhas() const { return m_linhas; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString codigoSituacao() const;
    void carregaMedicos();
    void carregaLotes();
    void pesquisar();
    void abreLote();

    RepasseNovoLotes m_servico;
    QList<RepasseNovoLotes::Lote> m_lotes;
    qint64 m_medicoDosLotes = 0;
    QList<RepasseNovo::Linha> m_linhas;
    bool m_pesquisou = false;
    bool m_aberto = false;
    QStandardItemModel *m_modelo = nullptr;
};

namespace frmConsultaRepasses {
inline QPointer<TConsultaRepasses> ConsultaRepasses;
} // namespace frmConsultaRepasses
