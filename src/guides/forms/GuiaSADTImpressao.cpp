/*
 * Prints the shown SP/SADT guide, then offers its other-expenses guide. The edit row is read again
 * and matched to the shown row, the executed lines and expenses are queried, and the report runs
 * before the question is asked. The caller owns the two guide datasets; those for lines and
 * expenses live only for the call.
 */
#include "GuiaSADTImpressao.h"

#include "Dataset.h"
#include "DatasetReportRows.h"
#include "Dialogs.h"
#include "GuiaAlteracao.h"
#include "GuiasDados.h"
#include "LinhasGuiaConsultas.h"
#include "Session.h"
#include "print/ImpOutrasDespv300.h"
#include "print/ImpressaoGuiaConsultaFastReports.h"

namespace GuiaSADTImpressao {

namespace {

bool temLinha(const Dataset *ds)
{
    return ds && ds->isOpen() && !ds->isEmpty() && ds->recNo() >= 0;
}

// The current row of a dataset as a map.
QVariantMap linhaAtual(const Dataset *ds)
{
    QVariantMap m;
    for (const QString &nome : ds->fieldNames())
        m.insert(nome, ds->value(nome));
    return m;
}

void abreTaxas(Dataset &ds, qint64 cliId, qint64 guId)
{
    GuiasDados::preparaDespesas(ds);
    LinhasGuiaConsultas::abreDespesas(ds, cliId, guId);
}

} // namespace

QList<QVariantMap> taxasDaGuia(DbConnection &conn, qint64 cliId, qint64 guId)
{
    return GuiasDados::despesasDaGuia(conn, cliId, guId);
}

void imprime(Dataset *guia, Dataset *guiaEdit, QWidget *parent)
{
    if (!temLinha(guia) || !guiaEdit)
        return;
    // the edit row as stored now: its charge kind decides what the print hides
    guiaEdit->close();
    guiaEdit->open();
    const qint64 guId = guia->value(QStringLiteral("GuID")).toLongLong();
    // The charge kind below must belong to the guide being printed, so an edit row that is gone or
    // has another GuID ends the call with nothing printed.
    if (!temLinha(guiaEdit) || guiaEdit->value(QStringLiteral("GuID")).toLongLong() != guId)
        return;
    const QString tipoCobranca = guiaEdit->value(QStringLiteral("GuTipoCobranca")).toString();
    const qint64 cliId = Session.cliId();
    DbConnection *conn = guia->connection();

    // the executed lines feed both line bands (requested and executed)
    Dataset executados(QStringLiteral("dsExecutados"), conn);
    GuiasDados::preparaExecutadosImpressao(executados);
    executados.setParam(QStringLiteral("pGuiID"), guId);
    executados.setParam(QStringLiteral("pCliID"), cliId);
    executados.open();
    Dataset taxas(QStringLiteral("dsTaxasGuia"), conn);
    abreTaxas(taxas, cliId, guId);

    {
        // The inner scope ends the report and its row adapters before the question and the preview
        // below.
        TImpressaoGuiaConsultaFastReports h;
        DatasetReportRows cabecalho(guia), executante(guia), solicitados(&executados), realizados(&executados);
        h.frxSADTExame = &cabecalho;
        h.frxSADTExameBand = &executante;
        h.frxProSADTExameSol = &solicitados;
        h.frxProSADTExameExec = &realizados;
        // This must come before print, since it changes what the report shows; a guide of kind "C"
        // skips it and prints those fields.
        if (tipoCobranca == QLatin1String("O"))
            h.OcultaFastGuiaExames();
        h.print(h.fastGuiaSADTExameFat);
    }

    // Without expense rows the user is not asked at all.
    if (taxas.isEmpty())
        return;
    if (Dialogs::messageBox(kPerguntaOutrasDespesas, GuiaAlteracao::tituloPadrao(), Dialogs::Icon::Question,
                            Dialogs::Yes | Dialogs::No)
        != Dialogs::Yes)
        return;
    // the expense guide's total ("Total Geral R$") is the six partial totals, without procedures
    TTISSImpOutrasDespv300 outras(GuiaOutrasDespesas::daGuia(linhaAtual(guia), GuiasDados::linhasDe(taxas)));
    outras.preview(parent);
}

} // namespace GuiaSADTImpressao
