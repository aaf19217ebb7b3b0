#pragma once
// The operator's guide rules as the rules form edits them (configura_guias, one row per operator
// and kind: "C" consultation, "E" SP/SADT), without widgets. The table has no clinic column: every
// read (ConfiguraGuia::le) and write goes through an operator of the session clinic.
#include "ConfiguraGuiaLeitura.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class DbConnection;

namespace ConfiguraGuias {

// The columns a kind's tab writes, besides Op_ID, CfgOrigem, CfgDataAtualiza and Funcionario.
const QStringList &colunas(const QString &origem);

// Writes one kind's row in one statement keyed by (Op_ID, CfgOrigem): created with Funcionario ""
// and the other kind's columns NULL, or updated on this kind's columns only; CfgDataAtualiza :=
// hoje. Two desks creating the same row never hit a duplicate key. A value for a column that is
// not the kind's is refused (AppError). False when the operator is not the clinic's (nothing
// written).
bool grava(DbConnection &conn, qint64 cliId, qint64 opId, const QString &origem, const QVariantMap &valores,
           const QDate &hoje);

// "Salvar" of the rules form: the consultation's row (only when `consulta` is given) and the
// SP/SADT's row of the operator, in one transaction (run again on a conflict). An operator that
// is not the clinic's throws AppError "Operadora não encontrada nesta clínica."; nothing written.
void gravaRegras(DbConnection &conn, qint64 cliId, qint64 opId, const std::optional<QVariantMap> &consulta,
                 const QVariantMap &sadt, const QDate &hoje);

// The operator's first procedure whose code starts with the typed code (escaped for LIKE, then
// "%"): its name; none when nothing is found or the code is blank.
std::optional<QString> procedimento(DbConnection &conn, qint64 cliId, qint64 opId, const QString &codigo);

// What "Salvar" does with the consultation rules.
enum class Consulta { Grava, SemCodigo, CodigoInexistente };
Consulta confereConsulta(bool codigoPadrao, const QString &codigo, bool codigoEncontrado);
QString mensagem(Consulta c); // the box of a refusal; empty for Grava
QString mensagemGravadas(bool consultaGravada);
QString semProcedimento(); // "Nenhum procedimento padrão, informe o código e pressione ENTER"

} // namespace ConfiguraGuias
