#pragma once
// The prints of a stored 3.x SP/SADT guide (the appointment row with its procedure lines and
// other expenses), for the guide's editor and its receipt form alike:
//
//   ImpSADTRFaturamento::imprimeGuia(conn, cliId, conCodigo, this);          // the guide sheet
//   ImpSADTRFaturamento::imprimeOutrasDespesas(conn, cliId, conCodigo, this); // its expenses sheet
//
// Both read the stored rows of the clinic (never a form's pending edits) and preview the sheet.
// The guide sheet ("GUIA DE SOLICITAÇÃO E DE REALIZAÇÃO ...", A4 landscape) prints the guide, its
// requesting professional (the guide's own Med_IDSolicitante, his council state as its numeric
// code), the lines and, under their own header, the lines' professionals; a guide without lines
// prints one empty row in each band. Logo rule: with the operator's logo the picture `QrImagem`
// prints and the operator's name `qrCvnNome` is blank; without it, the name prints in its place.
#include <QList>
#include <QVariantMap>
#include <optional>

#include "ImpOutrasDespv300.h"
#include "ImpressaoGuiaPecas.h"
#include "Report.h"
#include "ReportRows.h"

class DbConnection;
class QWidget;

// The guide as printed: the appointment row with Op_Nome, Op_RegANS, Op_Logomarca, Pac_Nome and
// the requester's Sol_MedNome, Sol_CRMTabTISS, Sol_CRMNum, Sol_CRMUF; its lines as stored.
struct GuiaSADTImpressa
{
    QVariantMap guia;
    QList<QVariantMap> linhas;
};

class TTISSImpSADTRFaturamento : public ImpressaoGuiaPecas::Folha
{
public:
    explicit TTISSImpSADTRFaturamento(const GuiaSADTImpressa &guia);

    Report RepTissGuiaSADTF;

private:
    ReportListRows m_guia;
    ReportListRows m_linhas;
    ReportListRows m_linhasVazias; // one blank row: the bands of a guide without lines
};

namespace ImpSADTRFaturamento {

inline const QString kSemDespesas = QStringLiteral("Não há nenhum lançamento para a guia de outras despesas.");

// The stored guide of the clinic; none when the appointment is not the clinic's.
std::optional<GuiaSADTImpressa> leGuia(DbConnection &conn, qint64 cliId, qint64 conCodigo);
// Its other-expenses sheet: Op_Nome, the executant, the expense lines and the six expense totals
// (their sum is the sheet's "Total Geral R$"); none when the appointment is not the clinic's.
std::optional<GuiaOutrasDespesas> leOutrasDespesas(DbConnection &conn, qint64 cliId, qint64 conCodigo);

// Preview of the guide sheet; Empty when the guide is not the clinic's.
ReportResult imprimeGuia(DbConnection &conn, qint64 cliId, qint64 conCodigo, QWidget *parent);
// Preview of the other-expenses sheet; a guide without expense lines shows kSemDespesas
// (information) and prints nothing (Empty).
ReportResult imprimeOutrasDespesas(DbConnection &conn, qint64 cliId, qint64 conCodigo, QWidget *parent);

} // namespace ImpSADTRFaturamento
