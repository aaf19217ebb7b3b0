#pragma once
// The clinic's own record ("Cadastro Clínica / Consultório"): the logged clinic's row of
// cad_clientes through the shared DmClinica->dsEmpresa, which every form reads for the
// clinic's id, names, logo and print header. This is the only form that posts dsEmpresa.
// It lives in the work-area tab "TClinica" and takes no parameters.
#include <QPointer>
#include <QWidget>

#include "CepPreenchimento.h"

class ButtonStates;
class CadastroBase;
class DataLink;
class Dataset;
class ImageBinding;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TcadastroClinicaConsultorio : public QWidget
{
    Q_OBJECT

public:
    explicit TcadastroClinicaConsultorio(QWidget *parent = nullptr);
    ~TcadastroClinicaConsultorio() override;

    QWidget *pnlDados;
    QLineEdit *editData;
    QLineEdit *editNome, *editFantasia, *editCNPJCPF, *editRegANS;
    QLineEdit *editNomeContato, *editFoneContato, *editInscEst, *editInscMun, *editEmail;
    QLineEdit *editCEP, *editEndereco, *editNum, *editComp, *editBairro, *editCidade, *editEstado;
    QLineEdit *editFone1, *editFone2;
    QLabel *imgLogomarca;
    QPushButton *btnImagem, *btnRemover;
    QPlainTextEdit *memoCabecalho;
    QPushButton *btnAlterar, *btnCancelar, *btnSalvar, *btnAjuda;

    void Alterar();
    void Salvar();
    void CepConsulta();

private:
    void montaTela();
    void ligaDados();
    CepPreenchimento::Campos campos() const;

    Dataset *m_ds;
    DataLink *m_link;
    CadastroBase *m_base = nullptr;
    ButtonStates *m_estados;
};

namespace frmcadastroClinicaConsultorio {

// The form of the tab, cleared when it is destroyed.
inline QPointer<TcadastroClinicaConsultorio> cadastroClinicaConsultorio;

} // namespace frmcadastroClinicaConsultorio
