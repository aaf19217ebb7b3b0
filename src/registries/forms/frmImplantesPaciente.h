#pragma once
// The implants of one patient ("Implantes Paciente"), a modal form: the list of the patient's
// implants of DmClinica->dsImplantesPaciente (opened by the opener on the patient, see
// prepararDados()), with include, alter, delete (the row stays, with status "E") and save.
// Opened with the patient (Aberturas::ImplantesPaciente).
#include "Aberturas.h"

#include <QDialog>
#include <QPointer>

#include "PacienteFormulariosVizinhos.h"

class ButtonStates;
class DataLink;
class Dataset;
class DatasetGrid;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TImplantesPaciente;

namespace frmImplantesPaciente {
// The form while it exists.
inline QPointer<TImplantesPaciente> ImplantesPaciente;

// What every opener does first: opens dsImplantesPaciente on the patient (re-read with its
// status when already open, otherwise with status "A").
void prepararDados(qint64 pacCodigo);
} // namespace frmImplantesPaciente

class TImplantesPaciente : public QDialog
{
    Q_OBJECT

public:
    explicit TImplantesPaciente(const Aberturas::ImplantesPaciente &abertura, QWidget *parent = nullptr);

    const Aberturas::ImplantesPaciente &abertura() const { return m_abertura; }
    ~TImplantesPaciente() override;

    // The patient header (its own dataset dsPaciente).
    QLabel *lbPac_Codigo;
    QLabel *lbPac_Nome;
    QLabel *lbPac_Fone1;
    QLabel *lbPac_Fone2;

    QTableView *GrListaImplantes;

    QPushButton *btnNovo;
    QPushButton *btnAlterar;
    QPushButton *btnExcluir;
    QPushButton *btnCancelar;
    QPushButton *btnSalvar;
    QPushButton *btnFechar;

    QWidget *pnlDados;
    QLineEdit *editImp_Numero;
    QLineEdit *editImp_TipoIH;
    QDateEdit *dtImp_DataProxContato;
    QDateEdit *dtImp_DataContato;
    QGroupBox *rgImp_Solucao; // Nenhuma L, Renovada R, Não renovar N, Agendado A, Aguardando retorno G, Entrar em contato E
    QPlainTextEdit *memoImp_Justificativa;
    QDateEdit *dtImp_DataRenovacao;
    QDateEdit *dtImpData;
    QGroupBox *rgImpEsqColocaRetira; // "." L, Colocado C, Retirado R, Retirado e Colocado E
    QGroupBox *rgImpDirColocaRetira;
    QComboBox *cbMedico;

    Dataset *dsPaciente;
    Dataset *dsMedicoImp;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void buildLayout();
    void bindFields();
    void novo();
    void alterar();
    void excluir();
    void cancelar();
    void salvar();
    void marcarAlteracao();
    QWidget *controleDe(const QString &coluna) const;

    Dataset *ds() const;

    DataLink *m_link = nullptr;
    DataLink *m_paciente = nullptr;
    DatasetGrid *m_grid = nullptr;
    ButtonStates *m_buttons = nullptr;
    Aberturas::ImplantesPaciente m_abertura;
};
