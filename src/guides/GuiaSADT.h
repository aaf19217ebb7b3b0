#pragma once
// The SP/SADT guide (GuTipoGuia "S") without widgets: its view by section as the editors show it
// (sp_guiaexame row), the columns of a new guide of an exam appointment by charge kind, and the
// creation of that guide (checks first, then the number and the row in one transaction guard).
#include "GuiaConsultaRegras.h"
#include "GuiaVista.h"

class DbConnection;

namespace GuiaSADT {

using GuiaConsultaRegras::Clinica;
using GuiaConsultaRegras::Consulta;
using GuiaConsultaRegras::Cooperativa;

// The hint of the top band (an item without column).
QString dica(); // "Clique no campo para alterar seu valor."

// Captions that appear in two sections carry a trailing blank in the requester's section, so
// that each item has a key of its own; the editor shows them trimmed.
inline const QString kCodigoSolicitante = QStringLiteral("Cód Op ou CNPJ: ");
inline const QString kContratadoSolicitante = QStringLiteral("Contratado: ");

// The view of page "Cabeçalho" from the sp_guiaexame row and the current charge kind: versions 1 to
// 6 hide the 4.01 items, charge kind "P" the operator-number, ANS-registry and card items.
GuiaVista::Vista vista(const QSqlRecord &guia, const QString &tipoCobranca);

// The operator's SP/SADT rule CfgNumGuiaAtOp (configura_guias "E") is "S".
bool numeroTambemDaOperadora(DbConnection &conn, qint64 cliId, qint64 opId);

// The new SP/SADT guide's columns: executant and requesting contracted party by charge kind
// (the same party for both), the requesting professional from the appointment's doctor.
QVariantMap colunasNovaGuia(const Consulta &c, const Clinica &clinica, const QString &tipo,
                            const std::optional<Cooperativa> &cooperativa, const QString &numGuiaPrestador,
                            bool numeroTambemDaOperadora, const QString &linhaLog);

// Throws AppError naming the field when a value the new guide copies is longer than its column.
void confereCopias(const QVariantMap &colunas);

// CriaNovaGuia: the appointment's SP/SADT guide (no lines); its GuID. Every copied value is checked
// before the number is drawn; number and row are one transaction; the row is found by its key.
qint64 cria(DbConnection &conn, const Consulta &c, const Clinica &clinica, const QString &usuario = {});

} // namespace GuiaSADT
