#pragma once
// The holder of the 4.00 guide print layouts. It is never shown: a print action creates one,
// binds the row sources its layout reads, blanks values with the hiding routines, prints, and
// drops it; a new holder starts with every box shown.
//
//   TImpressaoGuiaConsultaFastReports h;
//   h.frxGuia = &guia;
//   h.frxProcedimento = &linhas;
//   if (cooperativa) h.OcultaFastGuiaConsulta();
//   h.print(h.fastGuiaCon);
#include <QString>

#include "Report.h"
#include "ReportRows.h"

class QWidget;

class TImpressaoGuiaConsultaFastReports
{
public:
    TImpressaoGuiaConsultaFastReports();
    TImpressaoGuiaConsultaFastReports(const TImpressaoGuiaConsultaFastReports &) = delete;
    TImpressaoGuiaConsultaFastReports &operator=(const TImpressaoGuiaConsultaFastReports &) = delete;

    // The layouts, built fresh for each holder.
    Report fastGuiaCon;          // consultation, A4 portrait
    Report fastGuiaSADTExameFat; // SP/SADT, A4 landscape
    Report fastHonorario;        // individual fee, A4 landscape
    Report fastListaGuias;       // the billing worklist's guides, A4 portrait
    Report fastCapaLote;         // a new-standard lot's cover, A4 portrait
    Report fastDetalhesLote;     // a new-standard lot's guides, one line each, A4 portrait

    // The row sources the layouts read (not owned), bound by the print action before printing.
    ReportRowSource *frxEmpresa = nullptr;
    ReportRowSource *frxGuia = nullptr;         // the consultation guide row
    ReportRowSource *frxProcedimento = nullptr; // its lines: the first is the one printed
    ReportRowSource *frxSADTExame = nullptr;    // the SP/SADT guide row, and the same row again
    ReportRowSource *frxSADTExameBand = nullptr;
    ReportRowSource *frxProSADTExameSol = nullptr; // its executed lines, twice over
    ReportRowSource *frxProSADTExameExec = nullptr;
    ReportRowSource *frxHonorario = nullptr; // the fee guide row, twice over
    ReportRowSource *frxHonorarioBand = nullptr;
    ReportRowSource *frxProHonorario = nullptr; // its lines
    ReportRowSource *frxListaGuias = nullptr;   // the worklist's rows, in its order
    ReportRowSource *frxCapaLote = nullptr;     // the lot row (IdLote, NumeroProtocolo, DataEntregue, DescreveTipo)
    ReportRowSource *frxLoteConvenio = nullptr; // its operator (Op_Fantasia)
    ReportRowSource *frxLoteDetalhes = nullptr; // count and total of all its guides (Total_Guias, Valor_Total)
    ReportRowSource *frxGLotes = nullptr;       // every guide of the lot, one line each
    // The list's one summary row: Qtde and ValorTotal as the worklist shows them.
    ReportListRows MemDataListaGuias;

    // A cooperative guide prints without the contracted provider's identification (and, on the
    // consultation, without the value).
    void OcultaFastGuiaConsulta();
    void OcultaFastGuiaExames();

    // Outputs of one of the layouts above. Without its guide row bound, Empty and nothing opens.
    ReportResult print(Report &layout, bool askPrinter = false);
    ReportResult preview(Report &layout, QWidget *parent = nullptr);
    ReportResult exportPdf(Report &layout, const QString &path, QString *error = nullptr);

private:
    bool bind(Report &layout);
    void buildConsulta();
    void buildSADT();
    void buildHonorario();
    void buildListaGuias();
    void bindListaGuias();
    void buildCapaLote();
    void buildDetalhesLote();
    void bindLote(Report &layout);
};
