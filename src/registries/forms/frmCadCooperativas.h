/*
 * Holds the search list and the record card of one dataset in a single widget. The public pointers
 * are the controls, created in the constructor, and the private methods are the actions behind the
 * search and the buttons.
 */
#pragma once
// The cooperatives registry ("Cadastro de Cooperativas"), opened in its own tab of the work
// area: the clinic's medical cooperatives, edited through DmClinica->dsCooperativa.
#include <QPointer>
#include <QWidget>

class ButtonStates;
class CadastroBase;
class DataLink;
class DatasetGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class TCadCooperativas;

namespace frmCadCooperativas {
// Set at the end of the constructor; QPointer turns null by itself when the form is destroyed, so
// test it before use.
inline QPointer<TCadCooperativas> CadCooperativas;
} // namespace frmCadCooperativas

class TCadCooperativas : public QWidget
{
    Q_OBJECT

public:
    explicit TCadCooperativas(QWidget *parent = nullptr);
    ~TCadCooperativas() override;

    QLineEdit *editLocalizar;
    QPushButton *btnLocalizar;
    QGroupBox *rgStatusPEsquisa;
    QRadioButton *rbAtivos;
    QRadioButton *rbRemovidos;
    QTableView *GrListaOperadora;
    QPushButton *btnIncluir;
    QPushButton *btnAlterar;
    QPushButton *btnExcluir;
    QPushButton *btnCancelar;
    QPushButton *btnSalvar;
    QToolButton *btnAjuda;
    QWidget *pnlDados;
    QLineEdit *editcop_ID;
    QLineEdit *editcop_Nome;
    QLineEdit *editcop_CNPJ;
    QLineEdit *editcop_DataInclui;
    QLineEdit *editcop_DataAltera;
    QLineEdit *editcop_DataExclui;
    QGroupBox *rgStatus;
    QLabel *lbInformacao;

private:
    // Runs on the first show and ends in abre, which incluir also calls when the dataset is
    // closed.
    void abreTela();
    void abre();
    void localizar();
    void incluir();
    void alterar();
    void excluir();
    void salvar();

    // m_base is built on m_link, and m_grid and m_buttons are obtained from m_base, so they are
    // filled in that order.
    DataLink *m_link = nullptr;
    DatasetGrid *m_grid = nullptr;
    CadastroBase *m_base = nullptr;
    ButtonStates *m_buttons = nullptr;
};
