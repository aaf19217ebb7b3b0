#pragma once
// The print of a 3.x individual fee guide ("GUIA DE HONORÁRIO INDIVIDUAL", A4 landscape,
// margins 8 mm top and bottom, 10 mm left and right): the guide from its print row (guide,
// patient's name, operator's name, ANS register and logo) and two sub-detail bands over its
// lines (the procedures, then the professionals under their own header), each printing a band
// also for a guide without lines.
//
//   TTISSImpHonorario imp(guia, linhas);   // guia: dsImprimeGuiaHonorario's row
//   imp.preview(this);
#include "ImpressaoGuiaPecas.h"
#include "Report.h"
#include "ReportRows.h"

#include <QList>
#include <QVariantMap>

class QWidget;

namespace frmImpHonorario {
// The pause before the preview shows (tests set 0).
inline int PausaPreviaMs = 2000;
} // namespace frmImpHonorario

class TTISSImpHonorario : public ImpressaoGuiaPecas::Folha
{
public:
    TTISSImpHonorario(const QVariantMap &guia, const QList<QVariantMap> &linhas);

    Report RepTissGuia;

    ReportResult preview(QWidget *parent = nullptr); // after the pause

private:
    ReportListRows m_guia;
    ReportListRows m_linhas;
    ReportListRows m_linhasVazias; // one blank row: a band for a guide without lines
};
