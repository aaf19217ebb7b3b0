#pragma once
// The consultation procedure of a consultation guide. The caller sets ProCodigoSelecCST (the
// guide's code), ProOpID (the operator) and ProCodificaTabela (its coding standard), shows the
// dialog and reads ProCodigoSelecCST back: the chosen Pro_Codigo, which is then the current row
// of DmClinica->dsLocalizarProced, or "FALSE" when the user closed it.
#include <QDialog>
#include <QString>

class QListWidget;

namespace frmSelecionaProcedimentoConsulta {
inline QString ProCodigoSelecCST;
inline qint64 ProOpID = 0;
inline QString ProCodificaTabela;
} // namespace frmSelecionaProcedimentoConsulta

class TSelecionaProcedimentoConsulta : public QDialog
{
public:
    explicit TSelecionaProcedimentoConsulta(QWidget *parent = nullptr);
    void reject() override;

    QListWidget *lkpConsultas = nullptr; // Pro_Nome shown, Pro_Codigo kept

protected:
    void showEvent(QShowEvent *event) override;

private:
    void carrega();
    void selecionar();
};
