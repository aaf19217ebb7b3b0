#pragma once
// The consultation guide's reads and writes without widgets, on a given connection: the
// appointment (sp_retornadadosconsulta), the cooperatives, the price-table row, the creation of
// an appointment's guide (header, standard line and totals in one transaction guard, the number
// drawn inside it) and the two charge-kind switches (through GuiaAlteracao).
#include "GuiaAlteracao.h"
#include "GuiaConsultaRegras.h"

class DbConnection;

namespace GuiaConsultaGravacao {

using namespace GuiaConsultaRegras;

// The clinic's appointment as sp_retornadadosconsulta returns it; empty when not the clinic's.
Consulta leConsulta(DbConnection &conn, qint64 cliId, qint64 conCodigo);
// The clinic's row of cad_clientes.
Clinica leClinica(DbConnection &conn, qint64 cliId);
// The active cooperatives with an active link to the operator / the doctor, by name.
QList<Cooperativa> cooperativasDaOperadora(DbConnection &conn, qint64 cliId, qint64 opId);
QList<Cooperativa> cooperativasDoMedico(DbConnection &conn, qint64 cliId, qint64 medId);
// The operator's price-table row of a procedure code; empty when it has none.
GuiaConsultaRegras::Procedimento procedimento(DbConnection &conn, qint64 cliId, qint64 opId, const QString &codigo);
// The operator's consultation rule CfgNumGuiaAtOp is "S".
bool numeroTambemDaOperadora(DbConnection &conn, qint64 cliId, qint64 opId);

// The charge kind of a new guide of the appointment and, for "O", the cooperative linked to both
// its operator and its doctor (none for a private operator).
struct Cobranca
{
    QString tipo;
    std::optional<Cooperativa> cooperativa;
};
Cobranca cobrancaNova(DbConnection &conn, qint64 cliId, const Consulta &c);

// Inserts one row of `tabela` (a guide's table: the guides or their lines) with the given columns,
// each value a driver-escaped literal, and returns the row's new key (0 when the table makes none).
// A table other than those two, or a column the table does not have, is refused (AppError naming
// it) before anything is written.
qint64 insere(DbConnection &conn, const QString &tabela, const QVariantMap &colunas);

// CriaNovaGuia: creates the appointment's consultation guide with its standard line and totals,
// and returns its GuID. Every copied value is checked first (AppError naming the field: nothing
// written, no number drawn); the number, header, line and totals are one transaction.
// usuario: the log's user (empty: the session's LoginPor).
qint64 cria(DbConnection &conn, const Consulta &c, const Clinica &clinica, const QString &usuario = {});

// The charge-kind switches on the locked guide (the guide must be the appointment's). To
// cooperative: the contracted party of the cooperative linked to both the operator and the doctor,
// the line's values zeroed and the totals re-summed; without one, only the log line. To operator:
// the contracted party of the operator, the line repriced from the price table (kept when the code
// is not there) and the totals re-summed.
GuiaAlteracao::Resultado paraCooperativa(const GuiaAlteracao::Alvo &alvo, const Consulta &c);
GuiaAlteracao::Resultado paraConvenio(const GuiaAlteracao::Alvo &alvo, const Consulta &c, const Clinica &clinica);
// The calculations of the two switches, for callers that apply them themselves.
GuiaAlteracao::Calculo calculoParaCooperativa(DbConnection &conn, qint64 cliId, const Consulta &c);
GuiaAlteracao::Calculo calculoParaConvenio(DbConnection &conn, qint64 cliId, const Consulta &c, const Clinica &clinica);

} // namespace GuiaConsultaGravacao
