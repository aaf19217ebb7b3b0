#pragma once
// The check of a TISS 4.00 SP/SADT guide (no widgets): the rule table over the SP/SADT view
// (GuiaSADT::vista, with its count of executed lines) and the operator's SP/SADT rule row
// (configura_guias "E"; no row: every flag off), on the common rule engine of GuiaRegras.
//
//   auto regras = SADTRegras::conjunto(DmClinica->UniConnectionCliente); // an editor's rule set
//   GuiaVista::Verificacao v = SADTRegras::consiste(vista, restricoes);   // the pure check
//
// Only the counting of the executed lines reads the database; the check itself never writes
// (a password validity left without password is cleared by "Validar"/"Liberar", not here).
#include "GuiaRegras.h"

#include <memory>

class DbConnection;

namespace SADTRegras {

// The item painted by the two line rules: the executed-lines grid of page "Procedimentos" (the
// editor registers TLinhasGuiaPaginas::GrProcedimentos under this key).
inline const QString kGradeExecutados = QStringLiteral("GrProcedimentos");

// The SP/SADT rule table, in its order.
const QList<GuiaRegras::Regra> &regras();
// The five values the operator may require (painted when empty at load): the same table as the
// consultation guide's, whose captions the SP/SADT view shares.
const QList<GuiaRegras::Obrigatorio> &obrigatorios();

// The check: "OK" or "Erros: " CR LF and each failed message + CR LF, with the items to paint.
GuiaVista::Verificacao consiste(const GuiaVista::Vista &v, const GuiaRegras::Restricoes &r);

// The clinic's guide's executed lines (Qtde > 0), as the lines grid lists them.
int contaExecutados(DbConnection &conn, qint64 cliId, qint64 guId);

// The SP/SADT rule set of an editor (configura_guias "E").
std::unique_ptr<GuiaRegras::Conjunto> conjunto(DbConnection *conn);

} // namespace SADTRegras
