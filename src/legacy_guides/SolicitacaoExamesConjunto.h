#pragma once
// The exam-request editor's own working set: the guide's patient and operator, the clinic's
// doctors who may request exams and the clinic's exam models, each a fresh dataset on the data
// module's definition, owned by the editor, so the shared datasets of DmClinica are never loaded
// or read for it. Opened from what the guide's opening found (SolicitacaoExames::abre), scoped by
// the clinic; without widgets. Database errors throw EDatabaseError.
//
//   SolicitacaoExames::Conjunto conjunto(conn, this);
//   conjunto.abre(cliId, abertura);          // patient, operator, requesting doctors
//   conjunto.abreModelos(cliId);             // again after a model is saved or removed
#include <QtGlobal>

class CatalogDataset;
class DbConnection;
class QObject;

namespace SolicitacaoExames {

struct Abertura;

class Conjunto
{
public:
    // The datasets, closed, owned by `dono`.
    Conjunto(DbConnection *conn, QObject *dono);

    // The patient abertura.pacCodigo and the operator abertura.opId of the clinic (empty when
    // either is not the clinic's), and the clinic's doctors of status "A" or "S", by name.
    void abre(qint64 cliId, const Abertura &abertura);
    // The clinic's exam models, whatever their operator, by title.
    void abreModelos(qint64 cliId);

    CatalogDataset *paciente = nullptr;     // the guide's patient
    CatalogDataset *operadora = nullptr;    // the guide's operator
    CatalogDataset *solicitantes = nullptr; // the doctors who may request
    CatalogDataset *modelos = nullptr;      // the exam models
};

} // namespace SolicitacaoExames
