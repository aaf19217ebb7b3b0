#pragma once
// TModelosContratosInformativos: the registry of the clinic's contracts and informative texts
// (contrato_modelo), with the placeholders the agenda's contract print fills. Opened without
// parameters from "Modelos" > "Contratos e Informativos"; works on its own dscontratomodelo.
#include <QDialog>
#include <QPointer>

class DataLink;
class Dataset;
class DatasetGrid;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace RichEdit {
class TRichEditorFrame;
}

class TModelosContratosInformativos : public QDialog
{
    Q_OBJECT
public:
    explicit TModelosContratosInformativos(QWidget *parent = nullptr);
    ~TModelosContratosInformativos() override;

    void FormShow();
    void btnIncluirClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnLocalizarClick();
    void btnPreVisualizarClick();

    Dataset *dscontratomodelo() const { return m_ds; }

    QLineEdit *edtTitulo = nullptr;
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
    QPushButton *btnPreVisualizar = nullptr;
    QPushButton *btnAjuda = nullptr; // shown, without an action of its own
    QPushButton *btnFechar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Dataset *m_ds;
    DataLink *m_link = nullptr;
    DatasetGrid *m_grid = nullptr;
    bool m_shown = false;
};

namespace frmModelosContratosInformativos {
inline QPointer<TModelosContratosInformativos> ModelosContratosInformativos;
} // namespace frmModelosContratosInformativos
