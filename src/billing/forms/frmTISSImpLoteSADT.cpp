/*
 * Builds the simple and the complete printed lot cover: each Prepara wraps a dataset as report
 * rows, lays a report out over them with the clinic's header and the label values, and hands both
 * to the base form through defineRelatorio.
 */
#include "frmTISSImpLoteSADT.h"

#include "CapaLoteFormato.h"
#include "Dataset.h"
#include "DatasetReportRows.h"
#include "DmClinicaDados.h"

TTISSImpLoteSADT::TTISSImpLoteSADT(QWidget *parent) : TFormImpressao(parent)
{
    setObjectName(QStringLiteral("TTISSImpLoteSADT"));
    setWindowTitle(QStringLiteral("Impressão de Lotes de SP/SADT"));
}

// capa comes by value, so filling in the clinic's data leaves the caller's copy unchanged.
void TTISSImpLoteSADT::Prepara(Dataset *guias, FaturamentoLayouts::CapaLote capa)
{
    Dataset *e = DmClinica->dsEmpresa;
    // A closed or empty dsEmpresa, or a field it lacks, gives blank text instead of a failed read.
    const auto v = [e](const char *campo) {
        const QString nome = QString::fromLatin1(campo);
        return e->isOpen() && !e->isEmpty() && e->hasField(nome) ? e->value(nome).toString() : QString();
    };
    capa.numeroFiscal = CapaLoteFormato::QRPDBText2Print(v("Cli_CNPJ_CPF"));
    capa.endereco = CapaLoteFormato::QRPDBText3Print({v("Cli_Endereco"), v("Cli_Num"), v("Cli_Comp"), v("Cli_Bairro"),
                                                      v("Cli_Cidade"), v("Cli_Estado"), v("Cli_CEP")});
    capa.telefone = CapaLoteFormato::QRPDBText4Print(v("Cli_Fone1"));
    // The report is built on rows.get(); moving the unique_ptr afterwards leaves the rows at the
    // same address.
    auto rows = std::make_unique<DatasetReportRows>(guias);
    auto report = FaturamentoLayouts::capaLoteSimples(rows.get(), cabecalhoClinica(), capa);
    defineRelatorio(std::move(rows), std::move(report));
}

TImpLotesCompleto::TImpLotesCompleto(QWidget *parent) : TFormImpressao(parent)
{
    setObjectName(QStringLiteral("TImpLotesCompleto"));
    setWindowTitle(QStringLiteral("Impressão de Lotes Completa"));
}

void TImpLotesCompleto::Prepara(Dataset *linhas, const FaturamentoLayouts::CapaLote &capa)
{
    auto rows = std::make_unique<DatasetReportRows>(linhas);
    auto report = FaturamentoLayouts::capaLoteCompleta(rows.get(), cabecalhoClinica(), capa);
    defineRelatorio(std::move(rows), std::move(report));
}
