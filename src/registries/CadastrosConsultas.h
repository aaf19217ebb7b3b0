#pragma once
// Lists that registry screens open for themselves: each function builds the dataset with its
// statement (named as the screen names it, parented to the screen) and hands it back; the screen
// sets the parameters and opens it.
#include <QString>

class DbConnection;
class Dataset;
class QObject;

namespace CadastrosConsultas {

// The clinic's branches ("dsFilial", posting to filial by Fil_ID), first listing every branch.
Dataset *criaFiliais(DbConnection *conn, QObject *parent);
// Every branch of the clinic, whatever its status (closed, given its statement, opened).
void listaTodasFiliais(Dataset &filiais, qint64 cliId);
// The branch search: the statement and parameters (status letter, trade-name prefix typed by
// the user, its "%" and "_" matching themselves); the caller opens it.
void preparaPesquisaFiliais(Dataset &filiais, qint64 cliId, const QString &status, const QString &texto);

// The patient of an implant ("dsPaciente": pCLIID, pPacCodigo) and the clinic's doctors
// ("dsMedicoImp": pCliID).
Dataset *criaPacienteImplante(DbConnection *conn, QObject *parent);
Dataset *criaMedicosImplante(DbConnection *conn, QObject *parent);

// The active branches of a head office ("dsFilial": pCLIIDMatriz).
Dataset *criaFiliaisDaMatriz(DbConnection *conn, QObject *parent);

// The clinic's WhatsApp settings ("dsConfiguraMensagens": Cli_ID, MenAtiva,
// MenPergMotCancelamento; pCliID).
Dataset *criaConfiguraMensagens(DbConnection *conn, QObject *parent);

} // namespace CadastrosConsultas
