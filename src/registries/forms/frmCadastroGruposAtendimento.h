#pragma once
// The registry of groups of care ("Cadastro de Grupos de Atendimento"): several doctors who
// share one agenda. A group is a row of cad_medicos with Med_Status "G" ("R" once removed);
// its members are the doctors whose Med_IDGrupo holds its Med_ID (frmMedicosAssociadosGrupos).
// It lives in the work-area tab "TGrupoAtend" and owns its list, dsGrupo.
#include <QPointer>
#include <QWidget>

class ButtonStates;
class CadastroBase;
class DataLink;
class Dataset;
class DatasetGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class TCadastroGruposAtendimento : public QWidget
{
    Q_OBJECT

public:
    explicit TCadastroGruposAtendimento(QWidget *parent = nullptr);
    ~TCadastroGruposAtendimento() override;

    QLineEdit *editLocalizar;
    QPushButton *btnLocalizar;
    QGroupBox *rgStatusPEsquisa; // "Ativos" G, "Excluídos" R
    QTableView *GrListaGrupo;
    QWidget *pnlDados;
    QLabel *lbCodigo, *lbData, *lbDataAlteracao, *lbDataExclusao;
    QLineEdit *editNome;
    QGroupBox *rgStatus;         // one choice, "Ativo" G
    QComboBox *lkpEspecialidade, *lkpEspecialidade2;
    QPlainTextEdit *memoDicas;   // tips on groups, read only
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnCancelar, *btnSalvar, *btnMedicos, *btnAjuda;

    // The registry's own list: the clinic's groups of one status whose name matches.
    Dataset *dsGrupo;

    void Localizar();
    void Incluir();
    void Alterar();
    void Cancelar();
    void Excluir();
    void Salvar();
    void Medicos();

private:
    void abreTela();
    void montaTela();
    void ligaDados();
    void abreGrupos(const QString &padrao, const QString &status);

    DataLink *m_link;
    DatasetGrid *m_grid;
    CadastroBase *m_base = nullptr;
    ButtonStates *m_estados;
};

namespace frmCadastroGruposAtendimento {

// The form of the tab, cleared when it is destroyed.
inline QPointer<TCadastroGruposAtendimento> CadastroGruposAtendimento;

// What the main menu's "Grupos de Atendimento" does before creating the form: dsCBO and
// dsConselho refreshed (opened when closed).
void PreparaMenu();

} // namespace frmCadastroGruposAtendimento
