#pragma once
// TLocalizaAnamnese: finds a patient (the record browser's search, without loading a record)
// and opens, from the grid's context menu, the patient's anamnesis list, propaedeutics list or
// Morse assessments. "Nova"/"Alterar" of the anamnesis list are offered to doctors only, and
// never on the propaedeutics list opened from here.
#include <QDialog>
#include <QPointer>

class DatasetGrid;
class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;

class TLocalizaAnamnese : public QDialog
{
    Q_OBJECT
public:
    explicit TLocalizaAnamnese(QWidget *parent = nullptr);

    QGroupBox *rgTipoBusca = nullptr;
    QRadioButton *rbNome = nullptr;
    QRadioButton *rbProntuario = nullptr;
    QRadioButton *rbCPF = nullptr;
    QLineEdit *editLocalizar = nullptr;
    QPushButton *btnPesquisa = nullptr;
    QTableView *GrListaPaciente = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *VisualizarAnamnese1 = nullptr;
    QAction *VisualizarExame1 = nullptr;
    QAction *EscalaMorse1 = nullptr;

    int tipoBusca() const;
    // The context menu's enabling, as it is run before the menu opens (tests).
    void PopupMenu1Popup();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnPesquisaClick();
    void abreLista(const QString &tipo);
    void abreMorse();
    bool temPaciente() const;

    DatasetGrid *m_grid = nullptr;
};

namespace frmLocalizaAnamnese {
inline QPointer<TLocalizaAnamnese> LocalizaAnamnese;
} // namespace frmLocalizaAnamnese
