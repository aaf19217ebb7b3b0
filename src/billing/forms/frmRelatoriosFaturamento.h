#pragma once
// "Relatórios de Faturamento": the month's billed, received and denied amounts per operator
// (by lot date or by procedure date) and one day's attendance of a doctor or of every doctor.
// Read only: each run previews its own print and releases it.
#include <QDialog>
#include <QPointer>

class Dataset;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TRelatoriosFaturamento;

namespace frmRelatoriosFaturamento {
inline QPointer<TRelatoriosFaturamento> RelatoriosFaturamento;

inline const QString kMsgMesVazio = QStringLiteral("Nenhum resultado foi encontrado para a data selecionada.");
inline const QString kMsgSemMedico = QStringLiteral("Selecione um médico para pesquisa.");
} // namespace frmRelatoriosFaturamento

class TRelatoriosFaturamento : public QDialog
{
    Q_OBJECT

public:
    explicit TRelatoriosFaturamento(QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet2 = nullptr; // "Relatórios por mês"
    QWidget *TabSheet1 = nullptr; // "Relatórios por Data"
    QGroupBox *rgRelatDiversos = nullptr;
    QList<QRadioButton *> relatDiversos;
    QSpinBox *editMes = nullptr;
    QSpinBox *editAno = nullptr;
    QPushButton *Button7 = nullptr;
    QGroupBox *rgPorData = nullptr;
    QList<QRadioButton *> porData;
    QComboBox *lkpMedico = nullptr;
    QDateEdit *dtpRelatorio = nullptr;
    QPushButton *Button1 = nullptr;

    void FormShow();
    void TabSheet1Show();
    void Button7Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The clinic's active doctors, the form's own list (the shared doctor list stays as it is).
    Dataset *m_medicos = nullptr;
};
