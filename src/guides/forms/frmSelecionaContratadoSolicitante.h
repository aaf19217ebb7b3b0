#pragma once
// "Contratado Solicitante": the requesting doctor and one of his specialties. After "Confirmar"
// with both chosen UtilizaSolicitanteNaGuia() is true and the choice is the current row of the
// dialog's own dsMedicoSolicitante (Med_ID, UFT) and dsCBOMedico (Cbo_Codigo).
#include <QDialog>
#include <QString>
#include <QVariant>

class Dataset;
class QComboBox;

namespace frmSelecionaContratadoSolicitante {
// The TISS state code of a doctor's council state; empty (not "N/I") for any other state, so it
// fits the guide's two-character UFProfSol.
QString UFT(const QString &crmUF);
} // namespace frmSelecionaContratadoSolicitante

class TSelecionaContratadoSolicitante : public QDialog
{
public:
    explicit TSelecionaContratadoSolicitante(QWidget *parent = nullptr);

    Dataset *dsMedicoSolicitante = nullptr;
    Dataset *dsCBOMedico = nullptr;
    QComboBox *lkpSolicitante = nullptr;
    QComboBox *lkpCBO = nullptr;

    // The UFT of the current requesting doctor.
    QString UFTAtual() const;
    // Choosing a doctor in the box (closing its list or leaving it).
    void escolheSolicitante(int indice);
    // True after "Confirmar" with both chosen; "Sair" and the window's button leave it false.
    bool UtilizaSolicitanteNaGuia() const { return m_confirmou; }
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The specialties shown belong to the doctor in the box; re-read them when they do not
    // (the box left by Tab, or "Confirmar" by Enter, after a change that did not close its list).
    void acompanhaSolicitante();
    void abreMedicos();
    void escolheCBO(int indice);
    void confirmar();

    QVariant m_cboDoMedico; // Med_ID whose specialties dsCBOMedico holds; null: none read
    bool m_confirmou = false;
};
