#pragma once
// The clinic's branches ("Filial"): the places of attendance the agenda offers, each with its
// own address, logo and print header, in the table filial. It lives in the work-area tab
// "TFilial", takes no parameters and owns its query dsFilial.
#include <QPointer>
#include <QWidget>

#include "CepPreenchimento.h"

class ButtonStates;
class CadastroBase;
class DataLink;
class Dataset;
class DatasetGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class TFilial : public QWidget
{
    Q_OBJECT

public:
    explicit TFilial(QWidget *parent = nullptr);
    ~TFilial() override;

    // The form's own query over filial (its SQL is set by the search).
    Dataset *dsFilial;

    // Search.
    QWidget *pnlPesquisa;
    QLineEdit *editLocalizar;
    QPushButton *btnLocalizar;
    QGroupBox *rgStatusPEsquisa; // "Ativos" A, "Desativados" D
    QTableView *GrListaOperadora;
    // The row.
    QWidget *pnlDados;
    QLineEdit *editFilID, *editNome, *editFantasia, *editCNPJCPF, *editRegANS, *editEmail;
    QLineEdit *editCEP, *editEndereco, *editNum, *editComp, *editBairro, *editCidade, *editEstado, *editFone1;
    QPlainTextEdit *memoCabecalho;
    QLabel *imgLogomarca;
    QGroupBox *rgStatus; // "Ativo" A, "Desativado" D
    // Buttons.
    QPushButton *btnIncluir, *btnAlterar, *btnCancelar, *btnSalvar, *btnImagem, *btnRemover, *btnAjuda;

    void Localizar();
    void Incluir();
    void Alterar();
    void Salvar();
    void CepConsulta();

private:
    void abreTela();
    void montaTela();
    void ligaDados();
    void listaTodas();
    CepPreenchimento::Campos campos() const;
    QString letraStatusPesquisa() const;

    DataLink *m_link;
    DatasetGrid *m_grid;
    CadastroBase *m_base = nullptr;
    ButtonStates *m_estados;
};

namespace frmFilial {

// The form of the tab, cleared when it is destroyed.
inline QPointer<TFilial> Filial;

} // namespace frmFilial
