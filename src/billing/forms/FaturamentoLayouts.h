#pragma once
// The print layouts of the billing reports and of the older lot covers, on the report engine.
#include "ReportLayouts.h"

namespace FaturamentoLayouts {

// The monthly billed accounts per operator (A4 portrait) over rows with Op_Fantasia,
// `Qtde de Guias`, `Valor Total Faturado`, `Total Glosa`, `Total Recebido`; the totals line
// prints the variables TotFaturado, TotGuias, TotGlosa and TotRecebido.
std::unique_ptr<Report> imprimeFaturamento(ReportRowSource *rows, const ReportLayouts::ClinicHeading &clinic,
                                           const QString &titulo, const QString &relatGerado);

// The guides a cooperative requested (A4 landscape): one header per appointment, one line per
// procedure, no values.
std::unique_ptr<Report> agendaCooperativas(ReportRowSource *rows, const ReportLayouts::ClinicHeading &clinic,
                                           const QString &titulo, const QString &intervalo);

// What a lot cover prints besides its rows, as the lot screen shows it.
struct CapaLote
{
    QString descricao;  // qrDescricao
    QString operadora;  // qrOperadora
    QString lote;       // qrLote
    QString protocolo;  // qrLbProtocoloOp
    QString totalLote;  // qrTotalLote
    QString qtdeGuias;  // qrQtdeGuias
    // the simple cover's clinic lines, formatted
    QString numeroFiscal, endereco, telefone;
};

// The simple cover (A4 portrait): one two-line entry per guide.
std::unique_ptr<Report> capaLoteSimples(ReportRowSource *rows, const ReportLayouts::ClinicHeading &clinic,
                                        const CapaLote &capa);
// The complete cover (A4 portrait): each guide's entry followed by its procedure lines.
std::unique_ptr<Report> capaLoteCompleta(ReportRowSource *rows, const ReportLayouts::ClinicHeading &clinic,
                                         const CapaLote &capa);

} // namespace FaturamentoLayouts
