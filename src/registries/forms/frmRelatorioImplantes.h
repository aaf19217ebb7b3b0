#pragma once
// The implants report ("Relatorio de Implantes"), a modal form: the clinic's implants filtered
// by patient, number, IH type, record number, four date intervals, solution and status, at
// most the 100 newest, in DmClinica->dsRelatorioImplantes (its filters given as parameters); printed
// through the report engine, and with two popup actions on its list: list the patient's
// implants, and alter the implant in the patient's implants form.
#include <QDialog>
#include <QPointer>

class DataLink;
class DatasetGrid;
class Dataset;
class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TRelatorioImplantes;

namespace frmRelatorioImplantes {
inline QPointer<TRelatorioImplantes> RelatorioImplantes;
} // namespace frmRelatorioImplantes

class TRelatorioImplantes : public QDialog
{
    Q_OBJECT

public:
    explicit TRelatorioImplantes(QWidget *parent = nullptr);
    ~TRelatorioImplantes() override;

    QCheckBox *ckbNomePaciente;
    QLineEdit *editNomePaciente;
    QCheckBox *ckbNumeroImplante;
    QLineEdit *editNumeroImplante;
    QCheckBox *ckbTipoIH;
    QLineEdit *editTipoIH;
    QCheckBox *ckbProntuario;
    QLineEdit *editProntuario;
    QCheckBox *ckbDataAtendimento;
    QDateEdit *dtAtendimentoDe;
    QDateEdit *dtAtendimentoAte;
    QCheckBox *ckbDataProxControle;
    QDateEdit *dtProxControleDe;
    QDateEdit *dtProxControleAte;
    QCheckBox *ckbDataRenovacao;
    QDateEdit *dtRenovacaoDe;
    QDateEdit *dtRenovacaoAte;
    QCheckBox *ckbDataContato;
    QDateEdit *dtContatoDe;
    QDateEdit *dtContatoAte;
    QGroupBox *rgSolucao; // Qualquer, Nenhuma, Renovada, Não renovar, Agendado, Aguardando retorno, Entrar em contato
    QGroupBox *rgStatus;  // Ativo "A", Excluído "E"

    QPushButton *btnPesquisar;
    QPushButton *btnImprimir;
    QPushButton *btnFechar;
    QTableView *GrRelatorio;
    QAction *actListarPaciente;
    QAction *actAlterarImplante;

    void pesquisar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void bindFields();
    void listarPaciente();
    void alterarImplante();
    void imprimir();
    void limparFiltros();
    int escolhido(QGroupBox *group) const;

    Dataset *ds() const;

    DatasetGrid *m_grid = nullptr;
};
