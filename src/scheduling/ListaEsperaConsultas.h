#pragma once
// The waiting lists' datasets, built here with their statements for the forms that show them
// (TListaEspera, TLocalizaPacienteEspera, TlistaEsperaForm2); each is named "dsXxx" as the form
// names it and parented to `owner`.
class DbConnection;
class Dataset;
class QObject;

namespace ListaEspera {

// The doctor's entries of a status (pCliID, pMedID, pStatus, pPacnome), read-only: "dsListaEspera".
Dataset *novaListaEspera(DbConnection *conn, QObject *owner);
// One entry (pCliID, pCodigo): "dsEditaEspera".
Dataset *novaEdicaoEspera(DbConnection *conn, QObject *owner);
// Whether the patient waits for the doctor (pCliID, pMedID, pPacCodigo), read-only:
// "dsVerificaSeEstanaListaEspera".
Dataset *novaVerificacaoEspera(DbConnection *conn, QObject *owner);
// The entries a day of the doctor serves (pCliID, pMedID, pDataID, pPacNomeID), read-only:
// "dsListaEspera" of the booking's search.
Dataset *novaLocalizacaoEspera(DbConnection *conn, QObject *owner);
// The patients waiting for a vacancy of the doctor from a day on (pCliID, pMedID, pDateID,
// pPacNome), read-only: "dsListaEspera" of TlistaEsperaForm2.
Dataset *novaAguardaDesistencia(DbConnection *conn, QObject *owner);

} // namespace ListaEspera
