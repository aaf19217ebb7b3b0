#pragma once
// The working set of one older (3.x) guide editor, of its own: the data module's definitions of
// the guide row, its lines, patient, operator and doctor, each a fresh dataset owned by the
// editor, so the shared datasets of DmClinica are never loaded or edited for a form. Opened
// from the guide's key (the appointment for a consultation or SP/SADT guide, the fee guide's
// own key), scoped by the clinic; without widgets. Database errors throw EDatabaseError.
//
//   GuiaAntigaConjunto conjunto(GuiaAntigaConjunto::Tipo::Consulta, conn, this);
//   if (!conjunto.abre(cliId, conCodigo))
//       throw AppError(...);                 // not the clinic's, or gone: nothing to show
//   auto *link = new DataLink(conjunto.guia, this);   // the editor binds its boxes
#include <QtGlobal>

class CatalogDataset;
class DbConnection;
class QObject;
class QVariant;

class GuiaAntigaConjunto
{
public:
    enum class Tipo { Consulta, SADT, Honorario };

    // The datasets, closed, owned by `dono`.
    GuiaAntigaConjunto(Tipo tipo, DbConnection *conn, QObject *dono);

    // Opens the guide `chave` of the clinic with its patient, operator and doctor (the SP/SADT
    // guide: the doctor medId, or its requesting doctor when medId is 0) and its lines. False,
    // every dataset closed, when the guide is not the clinic's or does not exist. A consultation
    // or SP/SADT guide never edited (blank Con_ContratadoSol) is filled in with the clinic as
    // contracted party and its first totals, left in edit, not posted; a trade name longer than
    // Con_ContratadoSol throws AppError naming the field.
    bool abre(qint64 cliId, qint64 chave, qint64 medId = 0);
    // A fee guide not stored yet: no guide row, its lines open and empty, the operator opId and
    // the patient pacCodigo of the clinic.
    void abreNova(qint64 cliId, qint64 opId, const QVariant &pacCodigo);
    // The patient pacCodigo of the clinic in place of the one open (the guide row is not changed).
    void trocaPaciente(qint64 cliId, const QVariant &pacCodigo);
    void fecha();

    Tipo tipo() const { return m_tipo; }

    CatalogDataset *guia = nullptr;      // the consulta row, or the guia_honorario row
    CatalogDataset *linhas = nullptr;    // its lines (none for a consultation guide)
    CatalogDataset *paciente = nullptr;  // the guide's patient
    CatalogDataset *operadora = nullptr; // the guide's operator
    CatalogDataset *medico = nullptr;    // the guide's doctor (SP/SADT: the requesting one)

private:
    void preencheContratado();

    Tipo m_tipo;
};
