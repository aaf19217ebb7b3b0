#pragma once
// "Relatórios de repasse médico" (tab "TRelRepasseV1"): a doctor's 4.00 lines of at most 31 days,
// previewed as the payout report (A4 landscape). A box that fails its check stays red until the
// next "Gerar Relatório".
#include "FormImpressao.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;

// The payout report over the routine's rows (layout fastRelatRepasse).
class TRelatRepasseImpressao : public TFormImpressao
{
    Q_OBJECT

public:
    explicit TRelatRepasseImpressao(const QList<QVariantMap> &linhas, QWidget *parent = nullptr);
};

class TRelatorioRepasseMedico : public QWidget
{
public:
    explicit TRelatorioRepasseMedico(QWidget *parent = nullptr);

    QDateEdit *dtIni = nullptr, *dtFim = nullptr;
    QComboBox *lkpMedico = nullptr;
    QGroupBox *rgRelatDiversos = nullptr;
    QPushButton *btnGerarRelatorio = nullptr;

private:
    void gerar();
};

namespace frmRelatorioRepasseMedico {
inline QPointer<TRelatorioRepasseMedico> RelatorioRepasseMedico;
} // namespace frmRelatorioRepasseMedico
