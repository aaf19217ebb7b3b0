#pragma once
// The operator registry ("Cadastro de Operadoras/Convênios"), opened in its own tab of the work
// area. It edits the clinic's operators through the shared DmClinica->dsCadOperadora (which the
// menu prepares, see prepararDados()) and each operator's billing calendar through
// dsCalendarioOperadora. From it the user reaches the operator's procedure table, its guide
// configuration and its cooperatives.
#include <QPointer>
#include <QWidget>

#include <array>

#include "CalendarioOperadora.h"
#include "DataBindings.h"

class ButtonStates;
class CadastroBase;
class DatasetGrid;
class MaskedEditBinding;
class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTextEdit;
class QToolButton;
class TCadastroOperadoras;

namespace frmCadastroOperadoras {
// The form while it exists.
inline QPointer<TCadastroOperadoras> CadastroOperadoras;
} // namespace frmCadastroOperadoras

class TCadastroOperadoras : public QWidget
{
    Q_OBJECT

public:
    explicit TCadastroOperadoras(QWidget *parent = nullptr);
    ~TCadastroOperadoras() override;

    // True while the form browses (see m_LimpaArrayT).
    bool LimpaArrayT() const { return m_LimpaArrayT; }

    // What the menu prepares before the form is created: dsCadOperadora on the session
    // clinic's active operators, every name.
    static void prepararDados();

    // --- the bar of buttons ---
    QPushButton *btnIncluir;
    QPushButton *btnAlterar;
    QPushButton *btnInativar;
    QPushButton *btnCancelar;
    QPushButton *btnSalvar;
    QPushButton *btnTabelaProcedimentos;
    QPushButton *btnConfigurar;
    QPushButton *btnCooperativas;
    QToolButton *btnAjuda;

    // --- search and list ---
    QLineEdit *editLocalizar;
    QPushButton *btnLocalizar;
    QGroupBox *rgStatusPEsquisa;
    QRadioButton *rbAtivos;
    QRadioButton *rbInativos;
    QTableView *GrListaOperadora;
    QLabel *lbInformacao;

    QTabWidget *PageControl1;
    QWidget *tsCadastro;
    QWidget *tsComplemento;
    QWidget *tsValorizacao;
    QWidget *tsFaturamento;

    // --- "Cadastro" ---
    QWidget *pnlCadastro;
    QLineEdit *editOp_ID;
    QLineEdit *editOp_Nome;
    QLineEdit *editOp_Fantasia;
    QLineEdit *editOp_Data;
    QLineEdit *editOp_Fone1;
    QLineEdit *editOp_Fone2;
    QLineEdit *editOp_CNPJ;
    QLineEdit *editOp_RegANS;
    QLineEdit *editOp_CodOP;
    QLineEdit *editOp_EMail;
    QLineEdit *editOp_Site;
    QLabel *imgLogomarca;
    QPushButton *btnImagem;
    QPushButton *btnRemover;
    QGroupBox *rgStatus;
    QCheckBox *ckbParticular;
    QTextEdit *memoOp_Observacao;
    QLineEdit *editOpTempoRetorno;
    QLineEdit *editOp_DataAlteracao;
    QLineEdit *editOp_DataExclusao;

    // --- "Complemento" ---
    QWidget *pnlComplemento;
    QGroupBox *rgOpcoesEntrega;
    std::array<QToolButton *, 31> btnDias{}; // "btnDia01" .. "btnDia31"
    QLineEdit *editCon_SiteFaturamento;
    QLineEdit *editCon_Usuario;
    QLineEdit *editCon_Senha;
    QLineEdit *editOp_EmailFaturamento;
    QLineEdit *editCon_SiteAtendimento;
    QLineEdit *editCon_UsuarioAtendimento;
    QLineEdit *editCon_SenhaAtendimento;
    QLineEdit *editOp_EmailAtendimento;

    // --- "Valorização" ---
    QWidget *pnlValorizacao;
    QLineEdit *editOp_Cirurgiao;
    QLineEdit *editOp_1Auxlilio;
    QLineEdit *editOp_2Auxlilio;
    QLineEdit *editOp_3Auxlilio;
    QLineEdit *editOp_4Auxlilio;
    QLineEdit *editOp_Instrumentador;
    QLineEdit *editOp_Anestesista;
    QCheckBox *ckbValorizarUCOExames;
    QGroupBox *rgPadraoTabela;

    // --- "Faturamento" (enabled in every state) ---
    QCheckBox *ckbZipa;
    QLineEdit *editOp_DiasRecebimento;
    QGroupBox *rgVersaoTiss;
    QCheckBox *ckbSomenteGuiaSADT;
    QPlainTextEdit *memoOp_DescreveEntrega;

    // The calendar's option as the page shows it (0 "Nenhuma opção" to 7 "Dias selecionados").
    int opcaoEntrega() const;

private:
    void abreTela();
    void buildLayout();
    void bindFields();
    void applyState(int state);

    void localizar();
    void incluir();
    void alterar();
    void cancelar();
    void inativar();
    void salvar();
    void carregaImagem();
    void removeImagem();
    void abrirCooperativas();

    // The save's checks, in order; false after the first that fails (marked and told).
    bool validaCampos();
    // Posts the row and its calendar in one transaction; false when it failed (told, and the
    // row back in its insert or edit state with the user's input).
    bool gravaOperadoraECalendario();
    void CarregaCalendario();
    void LimpaArray();
    void diaClicado();
    void mostraCalendario(const CalendarioOperadora::Calendario &calendario);
    void complementoMostrado();
    void setPadraoTabelaVermelho(bool red);

    Dataset *ds() const;

    DataLink *m_link = nullptr;
    DatasetGrid *m_grid = nullptr;
    CadastroBase *m_base = nullptr;
    ButtonStates *m_buttons = nullptr;
    MaskedEditBinding *m_cnpj = nullptr;
    QList<QRadioButton *> m_opcoes;
    bool m_ownEdit = false; // the form itself is putting the row in edit
    // The calendar page's day slots (slot d-1 for day d, "00" when not chosen).
    CalendarioOperadora::Datas DatasV = CalendarioOperadora::LimpaArray();
    // True while the form browses: the calendar page then follows the current operator; false
    // from "Incluir" or "Alterar" (or an edit started on "Faturamento") until saved or cancelled.
    bool m_LimpaArrayT = true;
};
