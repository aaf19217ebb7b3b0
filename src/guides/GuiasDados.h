#pragma once
// The datasets and small reads the 4.00 guide editors and their dialogs show: each dataset is
// built here with its statement (the editor owns it and sets its parameters and opens it, or
// asks here), each read returns typed values. The editors in forms/ hold no statement.
//
//   dsGuia = GuiasDados::criaGuiaSADT(this, DmClinica->UniConnectionCliente);
//   dsGuia->setParam("pCliID", cliId); dsGuia->setParam("pGuID", guId); dsGuia->open();
#include "LinhaProcedimento.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class Dataset;
class DbConnection;
class QObject;

namespace GuiasDados {

// --- the editors' datasets (each named as the editor knows it, owned by `dono`) ---

// "dsConsulta": the appointment's registers, sp_retornadadosconsulta(:pCliID, :pConCodigo).
Dataset *criaConsulta(QObject *dono, DbConnection *conn);

// The consultation guide: "dsGuia" sp_guiaconsulta(:pCliID, :pGuID); "dsGuiaEdit" its row
// (:pGuID, :pCliID, kind "C"); "dsProcedimento" its lines with the terminology's text (:pGuiID);
// "dsProcedimentoEdit" its lines' writable columns (:pGuiID).
Dataset *criaGuiaConsulta(QObject *dono, DbConnection *conn);
Dataset *criaGuiaConsultaEdit(QObject *dono, DbConnection *conn);
Dataset *criaProcedimentosConsulta(QObject *dono, DbConnection *conn);
Dataset *criaProcedimentosConsultaEdit(QObject *dono, DbConnection *conn);

// The SP/SADT guide: "dsGuia" sp_guiaexame(:pCliID, :pGuID); "dsGuiaEdit" its row (kind "S").
Dataset *criaGuiaSADT(QObject *dono, DbConnection *conn);
Dataset *criaGuiaSADTEdit(QObject *dono, DbConnection *conn);

// The fee guide: "dsGuia" sp_guiahonorario(:pCliID, :pGuID); "dsGuiaEdit" its row (kind "H").
Dataset *criaGuiaHonorario(QObject *dono, DbConnection *conn);
Dataset *criaGuiaHonorarioEdit(QObject *dono, DbConnection *conn);

// A guide without appointment: "dsPaciente" cad_paciente (:pPacCodigo, :pCliID) and
// "dsOperadora" cad_operadoras (:pOpID, :pCliID).
Dataset *criaPaciente(QObject *dono, DbConnection *conn);
Dataset *criaOperadora(QObject *dono, DbConnection *conn);

// "dsProfissionais": the clinic's active doctors by name (:pCliID), with the columns a line's
// professional needs (CPF, council, number, state, CBO).
Dataset *criaProfissionais(QObject *dono, DbConnection *conn);

// --- statements given to a dataset the caller holds ---

// The executed lines in the lines service's one order (:pGuiID, :pCliID), with the terminology
// table's text ("TabelaD") and the degree's text ("GrauPartDescreve"); the degree codes and
// texts are set as parameters here.
void preparaExecutados(Dataset &ds);
// The executed lines as the print reads them (:pGuiID, :pCliID), without the texts.
void preparaExecutadosImpressao(Dataset &ds);
// The other expenses ("01", "05", "07") of a guide (:pGuID, :pCliID), the one statement of every
// expense list (LinhasGuiaConsultas::criaDespesas and abreDespesas make and open the lists).
void preparaDespesas(Dataset &ds);
// The guide's totals and lot state (:pGuID, :pCliID, :pTipo).
void preparaTotais(Dataset &ds);
// The clinic's SP/SADT models (ModelosSADT::sqlModelos) and the exams of one model
// (ModelosSADT::sqlExamesDoModelo).
void preparaModelos(Dataset &ds);
void preparaExamesDoModelo(Dataset &ds);
// The requesting doctors of the clinic (:pCLIID, :pMedStatus1, :pMedStatus2) by name, and the CBO
// codes of one doctor (:pCbo1, :pCbo2) by description.
void preparaMedicosSolicitantes(Dataset &ds);
void preparaCBOsDoMedico(Dataset &ds);

// --- rows as records ---

// The current row of an open dataset as a record (every column); empty when there is none.
QSqlRecord registro(const Dataset *ds);
// The columns `colunas` of the current row of ds, in that order.
QSqlRecord registro(const Dataset &ds, const QStringList &colunas);
// Sets the field `nome` of r, adding it when r has none.
void poe(QSqlRecord &r, const QString &nome, const QVariant &v);

// --- reads ---

// The other-expense rows of the clinic's guide, in the statement's order.
QList<QVariantMap> despesasDaGuia(DbConnection &conn, qint64 cliId, qint64 guId);
// The rows of an open dataset, each as its columns' values by name, in the dataset's order.
QList<QVariantMap> linhasDe(const Dataset &ds);

// The operator (OpNumero) of the clinic's guide; none when the guide is not there.
std::optional<qint64> operadoraDaGuia(DbConnection &conn, qint64 cliId, qint64 guId);

// The lot state of the clinic's guide: GuiFaturada "S" (trimmed) and a lot number of at least 1.
struct SituacaoLote
{
    bool faturada = false;
    bool emLote = false;
};
std::optional<SituacaoLote> situacaoLote(DbConnection &conn, qint64 cliId, qint64 guId);

// The clinic's doctor medId as a line's professional (name, council, number, state and CBO,
// trimmed; medId set); none when the doctor is not there.
std::optional<LinhaProcedimento::Profissional> profissional(DbConnection &conn, qint64 cliId, qint64 medId);

// The clinic's patient with the columns a guide copies (name, operators, cards and their
// validity); an empty record when the patient is not there.
QSqlRecord lePaciente(DbConnection &conn, qint64 cliId, const QVariant &pacCodigo);

// Opens the patient registry's dataset `pacientes` (the data module's) on the clinic's active
// patient pacCodigo, on it, under one lease of the connection.
void abrePacienteNoCadastro(DbConnection &conn, Dataset &pacientes, qint64 cliId, const QVariant &pacCodigo);

} // namespace GuiasDados
