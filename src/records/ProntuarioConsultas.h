#pragma once
// The medical records' reads and small writes for their forms: the datasets the forms show,
// built here with their statements (each named as the form names it and parented to `owner`),
// the connection held while a form loads, and the patient's e-mail of a signed document.
#include <QString>

class DbConnection;
class Dataset;
class QObject;

namespace ProntuarioConsultas {

// Holds the shared connection open while a form loads, and lets it go on every way out.
class Conectado
{
public:
    Conectado();
    ~Conectado();
    Conectado(const Conectado &) = delete;
    Conectado &operator=(const Conectado &) = delete;
};
// Lets the shared connection go now (a form that stops loading half-way).
void desconecta();

// The clinic's contract and term models (pCliID) by title: "dscontratomodelo", read-only.
Dataset *novaListaContratos(DbConnection *conn, QObject *owner);
// The same list for the models' registry, posting to contrato_modelo.
Dataset *novoCadastroContratos(DbConnection *conn, QObject *owner);

// The Morse scale: the patient's active assessments (pCliID, pPacCodigo), newest first:
// "dsListaMorse"; one assessment (pCliID, pMorID): "dsMorse"; one assessment with its doctor's
// and patient's names for the print: "dsMorseImprime". All read-only.
Dataset *novaListaMorse(DbConnection *conn, QObject *owner);
Dataset *novaMorse(DbConnection *conn, QObject *owner);
Dataset *novaMorseImpressao(DbConnection *conn, QObject *owner);

// Gives `ds` the exams list's statement and its status texts; the opener sets pCliID and
// pPacCodigo.
void preparaExames(Dataset &ds);

// The record entry's datasets (all read-only).
enum class ListaInclusao { Paciente, Consulta, Prontuario, EspecProntuario, Especialidade, CboMedico };
Dataset *novaListaInclusao(ListaInclusao lista, DbConnection *conn, QObject *owner);
// The doctor's specialties on `ds` (dsCBOMedicoP): the appointment's one by its description
// when it has one, otherwise the logged doctor's two codes.
void abreCboMedico(Dataset &ds, const QString &descricaoConsulta, const QString &cbo1, const QString &cbo2);

// The e-mail a signed document is sent to, written to the clinic's patient.
void gravaEmailPaciente(DbConnection &conn, qint64 cliId, qint64 pacCodigo, const QString &email);

} // namespace ProntuarioConsultas
