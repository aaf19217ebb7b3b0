#pragma once
// The datasets and small reads of the billing screens: each statement is given to the screen's
// dataset here (the screen sets its parameters and opens it, or asks here to open it), each read
// returns typed values. The screens in forms/ hold no statement.
#include "RelatoriosFaturamentoSql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

class Dataset;
class DbConnection;

namespace FaturamentoDados {

// The new-guide assistant: the patient's two insurances (:pPacCodigo, :pCliID) and the clinic's
// active doctors with their CBO titles (:pCliID), as NovaGuia states them.
void preparaConveniosDoPaciente(Dataset &ds);
void preparaMedicosNovaGuia(Dataset &ds);

// The clinic's active operators (Op_ID, Op_Fantasia) by name.
QList<QPair<qint64, QString>> operadorasAtivas(DbConnection &conn, qint64 cliId);

// The older lots' covers of lot idLote of origin tipoLote ("E", "C", "H"), by date then name or
// by name (porNome): the simple one (a row per guide) and the complete one (a row per line),
// opened on `ds` (the data module's cover dataset, closed first) for the clinic.
void abreCapaSimples(Dataset &ds, const QString &tipoLote, bool porNome, qint64 idLote, qint64 cliId);
void abreCapaCompleta(Dataset &ds, const QString &tipoLote, bool porNome, qint64 idLote, qint64 cliId);

// The billing reports: the clinic's active doctors (Med_ID, Med_Nome) by name (:pCliID), and the
// month's amounts per operator (RelatoriosFaturamento::porOperadora) opened on `ds` (closed
// first) with the month's parameters.
void preparaMedicosAtivos(Dataset &ds);
void abrePorOperadora(Dataset &ds, RelatoriosFaturamento::Base base, const QVariantMap &parametros);
// The attendance of one day (RelatoriosFaturamento::atendimento) of doctor medId, or of every
// doctor, opened on `ds` (closed first) for the clinic.
void abreAtendimento(Dataset &ds, qint64 cliId, const QDate &dia, qint64 medId, bool todosMedicos);

// The clinic's CNPJ or CPF (cad_clientes.Cli_CNPJ_CPF) as text; empty when not there.
QString cnpjCpfDaClinica(DbConnection &conn, qint64 cliId);

} // namespace FaturamentoDados
