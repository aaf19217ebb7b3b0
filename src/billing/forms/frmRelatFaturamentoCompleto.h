#pragma once
// "Relatório Faturamento": the attended appointments a medical cooperative requested over an
// interval, with their procedures ("Relatório de Guias da Cooperativa"), previewed by
// TImpAgendaCooperativas. Read only.
#include "FormImpressao.h"

#include <QPointer>
#include <QWidget>

class Dataset;
class QComboBox;
class QDateEdit;
class QPushButton;
class TRelatFaturamentoCompleto;

// "Impressão de Agenda de Cooperativas": one header per appointment, its procedures under it.
class TImpAgendaCooperativas : public TFormImpressao
{
    Q_OBJECT

public:
    explicit TImpAgendaCooperativas(QWidget *parent = nullptr);
    // Lays the report out over `linhas` (open) with the title qrTitulo and lbIntervalo.
    void Prepara(Dataset *linhas, const QString &qrTitulo, const QString &lbIntervalo);
};

namespace frmRelatFaturamentoCompleto {
inline QPointer<TRelatFaturamentoCompleto> RelatFaturamentoCompleto;

inline const QString kMsgSemCooperativa = QStringLiteral("Selecione uma Cooperativa.");
inline const QString kMsgIntervalo = QStringLiteral("Data de início não pode ser menor que a do fim.");
inline const QString kMsgVazio = QStringLiteral("O intervalo selecionado não retornou nenhum registro.");
} // namespace frmRelatFaturamentoCompleto

class TRelatFaturamentoCompleto : public QWidget
{
    Q_OBJECT

public:
    explicit TRelatFaturamentoCompleto(QWidget *parent = nullptr);

    QComboBox *lkpCooperativa = nullptr;
    QDateEdit *dtpDe = nullptr;
    QDateEdit *dtpAte = nullptr;
    QPushButton *Button1 = nullptr;

    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_mostrado = false;
};
