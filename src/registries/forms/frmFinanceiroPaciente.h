#pragma once
// A patient's receivables ("Status financeiro do Paciente"): the front-desk receivables of the
// patient current in DmClinica->dsVestrelPaciente, read-only, coloured by status and totalled
// by form of payment and by "À vista" / "A prazo". Opened modally by the patient registry.
#include <QDialog>
#include <QPointer>

class DatasetGrid;
class QLabel;
class QTableView;
class TFinanceiroPaciente;

namespace frmFinanceiroPaciente {
inline QPointer<TFinanceiroPaciente> FinanceiroPaciente;
} // namespace frmFinanceiroPaciente

class TFinanceiroPaciente : public QDialog
{
    Q_OBJECT

public:
    explicit TFinanceiroPaciente(QWidget *parent = nullptr);

    QLabel *lbNomePaciente;
    QTableView *GrFinanceiro;
    QLabel *lbValorTotalAReceber;
    QLabel *lbValorTotalRecebido;
    QLabel *lbDinheiro;
    QLabel *lbCartao;
    QLabel *lbCheque;
    QLabel *lbTransferencia;
    QLabel *lbOutro;
    QLabel *lbAVista;
    QLabel *lbAPrazo;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void abrir();
    void calculaTotais();

    DatasetGrid *m_grid = nullptr;
};
