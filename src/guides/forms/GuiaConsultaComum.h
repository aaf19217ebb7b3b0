#pragma once
// The loading steps both consultation guide editors share (the clinic's and the billing's): their
// datasets, the current row of a dataset as a record, the reopening of the guide and its lines for
// one origin, the view of the shown guide, its printing and the charge-kind switch (whose
// question it asks).
#include "GuiaAlteracao.h"
#include "GuiaVista.h"

#include <QSqlRecord>
#include <QString>
#include <optional>

class Dataset;
class DbConnection;
class QObject;

namespace GuiaConsultaComum {

// The current row of an open dataset as a record; empty when there is none.
QSqlRecord registro(const Dataset *ds);

// Sets the field `nome` of r, adding it when r has none.
void poe(QSqlRecord &r, const QString &nome, const QVariant &v);

// The four datasets of a consultation guide editor.
struct Datasets
{
    Dataset *guia = nullptr;             // sp_guiaconsulta(:pCliID, :pGuID)
    Dataset *guiaEdit = nullptr;         // the guide row (:pGuID, :pCliID)
    Dataset *procedimento = nullptr;     // its lines (:pGuiID)
    Dataset *procedimentoEdit = nullptr; // its lines' writable columns (:pGuiID)
};

// The editor's datasets, owned by `dono`: the appointment ("dsConsulta",
// sp_retornadadosconsulta(:pCliID, :pConCodigo)) and the four of the guide ("dsGuia",
// "dsGuiaEdit", "dsProcedimento", "dsProcedimentoEdit").
Dataset *criaConsulta(QObject *dono, DbConnection *conn);
Datasets criaDatasets(QObject *dono, DbConnection *conn);

// Reopens the guide guId of the clinic and, when it is the guide of `origem` (GuRegOrigem), its
// lines; otherwise closes all four and returns false. The lines are always closed first.
bool reabreGuia(const Datasets &ds, qint64 cliId, qint64 guId, qint64 origem);

// The view of the shown guide with its first line (none when the guide is closed); *versao
// takes the guide's TISS version when the view is not empty.
GuiaVista::Vista vista(const Datasets &ds, const QString &tipoCobranca, int *versao);

// Prints the shown guide straight to the printer: the edit row read again, a fresh holder on the
// view's rows, the social name only from version 4.00.00 on, and a cooperative guide ("O")
// without the contracted party and the value.
void imprime(const Datasets &ds, int versao, const QString &tipoCobranca);

// "Será faturada como:" on a guide charged to the operator ("C") or to a cooperative ("O"): the
// question (No the default), then the switch's change for the registers `registros` (the
// appointment's shape). None for another kind or when the answer is not Yes.
std::optional<GuiaAlteracao::Calculo> trocaTipoCobranca(const QString &tipo, DbConnection &conn, qint64 cliId,
                                                        const QSqlRecord &registros);

} // namespace GuiaConsultaComum
