#pragma once
// The record browser: finds a patient and shows the patient's medical record one specialty at
// a time; a doctor starts a new entry from it (a window of its own that outlives the browser).
#include <QDialog>
#include <QPointer>

class DatasetGrid;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QAction;
class TProntuarioInclusao;

class TProntuario : public QDialog
{
    Q_OBJECT

public:
    explicit TProntuario(QWidget *parent = nullptr);
    ~TProntuario() override;

    QGroupBox *rgTipoBusca = nullptr;
    QRadioButton *rbNome = nullptr;       // item 0
    QRadioButton *rbProntuario = nullptr; // item 1
    QRadioButton *rbCPF = nullptr;        // item 2
    QLineEdit *editLocalizar = nullptr;
    QPushButton *btnPesquisa = nullptr;
    QTableView *GrListaPaciente = nullptr;
    QComboBox *lkpEspecialidade = nullptr;
    QPlainTextEdit *MemProntuario = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Incluirdadosnopronturio1 = nullptr;
    QAction *Arquivo1 = nullptr;
    QAction *Cadastrarumpaciente1 = nullptr;

    int tipoBusca() const;
    // Runs the context menu's enabling as it does before opening (tests).
    void PopupMenu1Popup();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnPesquisaClick();
    void rgTipoBuscaClick();
    void carregaProntuario();
    void mostraEspecialidade(const QString &cbo);
    void fechaProntuario();
    bool temPaciente();
    void Incluirdadosnopronturio1Click();
    void Arquivo1Click();
    void Cadastrarumpaciente1Click();

    DatasetGrid *m_grid = nullptr;
    QList<QPointer<TProntuarioInclusao>> m_entradas; // entries opened here, let go when it closes
};

namespace frmProntuario {
inline QPointer<TProntuario> Prontuario;
} // namespace frmProntuario
