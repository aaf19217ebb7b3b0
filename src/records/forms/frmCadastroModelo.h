#pragma once
// TCadastroModelo: the registry of document models (evolucao_modelo) of every kind, one
// doctor's or the whole clinic's, on the shared dsModelo. Opened without parameters from
// "Modelos" > "Cadastrar Modelos" and by "Criar Modelo" of the document editors, which reopen
// their model list afterwards:
//   RegisteredForms::openModal(QStringLiteral("TCadastroModelo"));
// The list stays empty until a doctor is chosen (or "Incluir" is pressed with the clinic mark).
#include <QDialog>
#include <QPointer>

class ButtonStates;
class DataLink;
class Dataset;
class DatasetGrid;
class LookupComboBinding;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace RichEdit {
class TRichEditorFrame;
}

class TCadastroModelo : public QDialog
{
    Q_OBJECT
public:
    explicit TCadastroModelo(QWidget *parent = nullptr);

    void FormShow();
    // Choosing a doctor (leaving the box, closing its list, Enter).
    void lkpMedicoExit();
    void btnIncluirClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnLocalizarClick();
    void btnAjudaClick();
    void CopiarModeloClick();

    // The chosen doctor's Med_ID (null when none).
    QVariant medicoEscolhido() const;
    Dataset *dsModelo() const { return m_ds; }
    DatasetGrid *grid() const { return m_grid; }

    QComboBox *lkpMedico = nullptr;
    QCheckBox *ckbTodosMedicos = nullptr;
    QLineEdit *edtTitulo = nullptr;
    QGroupBox *rgTipoModelo = nullptr;
    RichEdit::TRichEditorFrame *editor = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QTableView *GrLista = nullptr;
    QLineEdit *edtLocalizar = nullptr;
    QPushButton *btnLocalizar = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnAjuda = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void abreModelos();
    QString tipoEscolhido() const;

    Dataset *m_ds;
    DataLink *m_link = nullptr;
    DatasetGrid *m_grid = nullptr;
    LookupComboBinding *m_medicos = nullptr;
    bool m_shown = false;
};

namespace frmCadastroModelo {
inline QPointer<TCadastroModelo> CadastroModelo;
} // namespace frmCadastroModelo
