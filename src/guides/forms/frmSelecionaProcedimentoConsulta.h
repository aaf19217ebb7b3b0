#pragma once
// The consultation procedure of a consultation guide, opened with the guide's code, its operator
// and the operator's coding standard; escolha() gives the chosen Pro_Codigo, which is then the
// current row of DmClinica->dsLocalizarProced, or no value when the user closed it.
#include "SeletorTexto.h"

class QListWidget;

namespace frmSelecionaProcedimentoConsulta {
struct Abertura
{
    QString ProCodigoSelecCST; // the guide's code
    qint64 ProOpID = 0;        // the operator
    QString ProCodificaTabela; // its coding standard
};
} // namespace frmSelecionaProcedimentoConsulta

class TSelecionaProcedimentoConsulta : public TSeletorTexto
{
public:
    explicit TSelecionaProcedimentoConsulta(const frmSelecionaProcedimentoConsulta::Abertura &abertura,
                                            QWidget *parent = nullptr);

    QListWidget *lkpConsultas = nullptr; // Pro_Nome shown, Pro_Codigo kept

protected:
    void showEvent(QShowEvent *event) override;

private:
    void carrega();
    void selecionar();
    frmSelecionaProcedimentoConsulta::Abertura m_abertura;
};
