#pragma once
// The attendance groups: a group is a row of cad_medicos that several doctors point to
// (Med_IDGrupo); its registry's list, its removal, and the doctors moved in and out of it.
#include <QString>
#include <QVariant>

#include <optional>

class DbConnection;
class Dataset;
class QObject;

namespace GruposAtendimento {

// The save check of a group, the first that fails: {column, message}. The name (Med_Nome) not
// blank after trimming ("Informe o nome do grupo."), then a specialty chosen, Cbo_Codigo
// ("Informe a especialidade."; `especialidade` is the text the choice shows).
struct Recusa
{
    QString coluna;
    QString mensagem;
};
std::optional<Recusa> verificaGrupo(const QString &nome, const QString &especialidade);

// The registry's list ("dsGrupo", posting to cad_medicos by Med_ID): parameters pCliID,
// pGrpStatus and pGrpNome (a LIKE pattern).
Dataset *criaListaGrupos(DbConnection *conn, QObject *parent);

// Runs sf_removegrupo for the group and gives the text it returns (the message the user reads).
QString removeGrupo(DbConnection &conn, qint64 cliId, const QVariant &grupoId);

// The doctors of no group ("dsOpLista", sp_listamedicosemgrupo; parameter pCLIID) and those of
// one group ("dsOpMed", sp_listamedicogrupo; parameters pCLIID, pGrupoID).
Dataset *criaMedicosSemGrupo(DbConnection *conn, QObject *parent);
Dataset *criaMedicosDoGrupo(DbConnection *conn, QObject *parent);

// Puts the doctor into the group only while it is in none, and takes it out only while it is in
// this one; each gives the rows changed (0: another user moved the doctor first).
int associaMedico(DbConnection &conn, qint64 cliId, const QVariant &medId, qint64 grupoId);
int desassociaMedico(DbConnection &conn, qint64 cliId, const QVariant &medId, qint64 grupoId);

} // namespace GruposAtendimento
