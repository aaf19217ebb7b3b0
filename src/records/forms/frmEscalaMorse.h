#pragma once
// TEscalaMorse: a patient's Morse fall-risk assessments. The list of active assessments
// (newest first), the details of the selected one (six option groups, total, class, log), and
// "Nova", "Alterar", "Desfazer", "Remover", "Salvar", "Imprimir". An assessment is changed or
// removed only on its day and by its doctor; changes and removals are conditional writes
// (MorseGravacao), so one saved after another station removed or changed it is refused with
// a message and the list is read again. Opened modally with frmEscalaMorse::PacCodigoIDMorse.
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QVariantMap>

class Dataset;
class DatasetGrid;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TPatientStrip;

namespace frmEscalaMorse {
struct Abertura
{
    qint64 PacCodigoIDMorse = 0; // the patient
};
} // namespace frmEscalaMorse

class TEscalaMorse : public QDialog
{
    Q_OBJECT
public:
    explicit TEscalaMorse(const frmEscalaMorse::Abertura &abertura, QWidget *parent = nullptr);

    void btnNovaClick();
    void btnAlterarClick();
    void btnDesfazerClick();
    void btnRemoverClick();
    void btnSalvarClick();
    void btnImprimirClick();

    QTableView *GrListaMorse = nullptr;
    TPatientStrip *faixaPaciente = nullptr;
    QGroupBox *gbDetalhes = nullptr;
    QLabel *lbID = nullptr;
    QLabel *lbData = nullptr;
    QLabel *lbTotal = nullptr;
    QLabel *lbClasse = nullptr;
    QPlainTextEdit *memLog = nullptr;
    QList<QButtonGroup *> grupos; // one per question, ids 1..3 = the stored answer
    QPushButton *btnNova = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnDesfazer = nullptr;
    QPushButton *btnRemover = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnFechar = nullptr;

    Dataset *dsListaMorse() const { return m_lista; }
    Dataset *dsMorse() const { return m_morse; }
    bool editando() const { return m_modo != Modo::Navegando; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Modo { Navegando, Incluindo, Alterando };
    void abrir();
    void abreLista(qint64 morId);
    void carregaSelecionada();
    void mostra();
    void SomaEscala();
    void atualizaEstados();
    QVariantMap respostasMarcadas() const;
    bool confereRegra();

    Dataset *m_lista;
    frmEscalaMorse::Abertura m_abertura;
    Dataset *m_morse;
    Dataset *m_imprime;
    Dataset *m_paciente;
    DatasetGrid *m_grid = nullptr;
    Modo m_modo = Modo::Navegando;
    QString m_logPendente; // the log line of the insertion or change in progress
    bool m_shown = false;
};

namespace frmEscalaMorse {
inline QPointer<TEscalaMorse> EscalaMorse;
} // namespace frmEscalaMorse
