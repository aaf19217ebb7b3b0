#pragma once
// "Cadastro de Exames para Guias SP/SADT": the modal register of SP/SADT guide models. The user
// chooses one of the clinic's active operators, creates and removes its models, and adds,
// removes and re-counts the exams of the current model. The exam entry takes a procedure only
// from the search (by code on Enter or on leaving "Código", by name 1500 ms after the last key),
// and its code is kept as text. No parameters, nothing read back: its effect is the rows it writes.
#include <QComboBox>
#include <QDialog>
#include <QPointer>

#include <functional>

class Dataset;
class DatasetGrid;
class DeferredTimer;
class QAction;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TCadastroExamesguiasSPSADT;

namespace frmCadastroExamesguiasSPSADT {
inline QPointer<TCadastroExamesguiasSPSADT> CadastroExamesguiasSPSADT;
} // namespace frmCadastroExamesguiasSPSADT

// The procedure drop-down: the Delete key clears the choice.
class TLookupProcedimento : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

class TCadastroExamesguiasSPSADT : public QDialog
{
public:
    explicit TCadastroExamesguiasSPSADT(QWidget *parent = nullptr);

    QComboBox *lkpOperadora = nullptr;
    QLineEdit *editTitulo = nullptr;
    QPushButton *Button7 = nullptr; // "Salvar Modelo"
    QPushButton *Button6 = nullptr; // "Excluir Modelo"
    QTableView *GrModelos = nullptr;
    QTableView *GrExames = nullptr;
    QAction *Excluirprocedimento1 = nullptr;
    QAction *Alterarquantidade1 = nullptr;
    QWidget *pnlExame = nullptr; // the exam entry, enabled while a model is current
    QLineEdit *editCodigo = nullptr;
    QLineEdit *ediProNome = nullptr;
    TLookupProcedimento *lkpProced = nullptr;
    QSpinBox *editQtde = nullptr;
    QPushButton *Button4 = nullptr; // "Salvar"
    QPushButton *btnFechar = nullptr;
    DeferredTimer *Timer1 = nullptr; // the delayed name search

    Dataset *dsGuiaSPModelo = nullptr; // the operator's models
    Dataset *dsGuiasatdPro = nullptr;  // the current model's exams

    // The operator chosen in the box (current in DmClinica->dsOperadora), 0 when none.
    qint64 operadoraAtual() const;
    // The current model's id_guia, 0 when none.
    qint64 modeloAtual() const;

    void AtualizaPesquisaoperadora();
    void BuscaProcedimento();
    void Timer1Timer();
    void lkpProcedClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void FormShow();
    void escolheOperadora(int index);
    void dExibeSPModeloDataChange();
    void resetaEntrada();
    void preencheProcedimentos();
    void salvarModelo();
    void excluirModelo();
    void salvarExame();
    void excluirExame();
    void alterarQuantidade();
    void releExames();
    // Runs one exam statement; a failure is shown in the error box and the list re-read.
    void escreveExame(const std::function<void()> &escrita);

    DatasetGrid *m_gridModelos = nullptr;
    DatasetGrid *m_gridExames = nullptr;
    bool m_carregando = false;
};
