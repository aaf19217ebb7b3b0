/*
 * Runs a one-off report whose query is supplied by the caller. ImprimeAtendimentos creates the
 * form, lets the callback open the form's own dataset, and goes on to Prepara and the preview only
 * if rows came back, since the layout is built over that opened dataset.
 */
#include "frmImpRelatorioAtendimentoDia.h"

#include "Dataset.h"
#include "DatasetReportRows.h"
#include "DmClinicaDados.h"
#include "RegistryKit.h"

TImpRelatorioAtendimentoDia::TImpRelatorioAtendimentoDia(QWidget *parent) : TFormImpressao(parent)
{
    setObjectName(QStringLiteral("TImpRelatorioAtendimentoDia"));
    setWindowTitle(QStringLiteral("Relatório de atendimentos por dia"));
    dsRelatorioFaturamento =
        new Dataset(QStringLiteral("dsRelatorioFaturamento"), DmClinica->UniConnectionCliente, this);
}

void TImpRelatorioAtendimentoDia::Prepara(const QString &titulo)
{
    auto rows = std::make_unique<DatasetReportRows>(dsRelatorioFaturamento);
    auto report = ReportLayouts::relatorioAtendimentoDia(rows.get(), cabecalhoClinica(), titulo);
    defineRelatorio(std::move(rows), std::move(report));
}

namespace frmImpRelatorioAtendimentoDia {

bool ImprimeAtendimentos(const std::function<void(Dataset &)> &abre, QWidget *parent)
{
    // Created, run and released here, at once when the query found nothing.
    std::unique_ptr<TImpRelatorioAtendimentoDia> form(new TImpRelatorioAtendimentoDia(parent));
    // The global QPointer does not own the form and becomes null by itself when the unique_ptr
    // deletes it, also when abre throws.
    ImpRelatorioAtendimentoDia = form.get();
    Dataset *ds = form->dsRelatorioFaturamento;
    ds->close();
    abre(*ds);
    if (ds->isEmpty()) {
        // The form is released before the message, so no report or open dataset is held while the
        // box waits for the user.
        form.reset();
        RegistryKit::info(kMsgSemResultados);
        return false;
    }
    form->Prepara(QStringLiteral("Relatório de atendimento"));
    form->Rep1()->preview(parent);
    return true;
}

} // namespace frmImpRelatorioAtendimentoDia
