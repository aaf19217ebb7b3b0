#pragma once
// The print of a 3.x consultation guide ("GUIA DE CONSULTA", A4 portrait, margins 10 mm): the
// guide as stored, from its print row (consulta with the patient's name, the doctor's council
// data and the operator's name, ANS register and logo). The operator's logo prints when it has
// one, else its name; the observation prints as one line, or the memo keeps three lines of
// underscores to be written by hand.
//
//   ImpGuiaConsultaRv300::imprime(conn, cli, conCodigo, this);   // the editor's and receipt's "Imprimir"
//   TTISSImpGuiaConsultaRv300 imp(ImpGuiaConsultaRv300::linha(conn, cli, conCodigo));
//   imp.exportPdf(path);
#include "ImpressaoGuiaPecas.h"
#include "Report.h"
#include "ReportRows.h"

#include <QVariantMap>

class DbConnection;
class QWidget;

class TTISSImpGuiaConsultaRv300 : public ImpressaoGuiaPecas::Folha
{
public:
    explicit TTISSImpGuiaConsultaRv300(const QVariantMap &guia);

    Report RepTissGuiaConsulta;

    static QString legenda(); // "Impressão de Guia de Consulta v3.00.XX"
    static QString linhasEmBranco(); // the memo's three lines of underscores

private:
    ReportListRows m_guia;
};

namespace ImpGuiaConsultaRv300 {

// The print row of one guide of the clinic (empty when the guide is not the clinic's).
QVariantMap linha(DbConnection &conn, qint64 cliId, qint64 conCodigo);

// Reads the stored guide and previews its print; Empty when the guide is not the clinic's.
ReportResult imprime(DbConnection &conn, qint64 cliId, qint64 conCodigo, QWidget *parent);

} // namespace ImpGuiaConsultaRv300
