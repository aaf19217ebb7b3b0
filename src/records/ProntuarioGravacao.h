#pragma once
// What the medical record entry and the record browser read and write: the block put on top
// of a record in one statement, the specialty list of a patient's records (FiltraEspecialidade),
// the CID lookup and the doctor's layout choice.
#include <QString>

#include <optional>

class Dataset;
class DbConnection;

namespace ProntuarioGravacao {

// Puts `bloco` on top of the patient's record of the specialty `cbos` in one statement: a new
// row holding exactly the block, or the block, " ", " " (each a CR LF-ended line) and the old
// text. Two saves at the same moment both keep their block. The patient must be one of the
// clinic's; otherwise nothing is written and AppError is thrown. Database errors throw
// EDatabaseError.
void gravaBloco(DbConnection &connection, qint64 cliId, qint64 pacCodigo, int cbos, const QString &bloco);

// Opens (or refreshes) `dsEspecProntuario` on the patient's specialties and rebuilds
// `dsEspecialidade` as the tiss_cbo rows of them, each CBOS compared as its six-character code
// (a bound value, never text put into the SQL); opens it only when the patient has a record.
// Goes back to the first specialty. True when the specialty list has a row.
bool FiltraEspecialidade(Dataset &dsEspecProntuario, Dataset &dsEspecialidade, qint64 cliId, qint64 pacCodigo);

// The description of the CID code searched for the code field's text (through the CID list
// `dsCID`, opened here on the code), or nullopt when it is not in the list or the field is empty.
std::optional<QString> descricaoCid(Dataset &dsCID, const QString &campo);

// The record browser's patient search (the anamnesis search shares it): blank text does
// nothing; "Nome" lists the clinic's active patients whose name begins with the text ("%" and
// "_" match themselves), "Prontuário" the one with that number and "CPF" the one with that CPF
// (digits only; a number too large finds nothing), at most 20, by name. `mensagem` is what the
// user reads afterwards (empty when nothing is to be said); `listou` is false when the search
// stopped before listing (blank text, CPF not found or of a removed patient).
enum class TipoBusca { Nome = 0, Prontuario = 1, CPF = 2 };
struct ResultadoBusca {
    bool listou = false;
    QString mensagem;
};
ResultadoBusca pesquisaPaciente(Dataset &dsPaciente, qint64 cliId, TipoBusca tipo, const QString &texto);
inline const QString kLimitePacientes = QStringLiteral(
    "Foram encontrados mais de 20 pacientes com este nome, exibindo os 20 primeiros, refine a busca para maiores "
    "detalhes.");
inline const QString kNenhumPaciente =
    QStringLiteral("Nenhum paciente encontrado com este nome, refine a busca para maiores detalhes.");

// Writes the logged doctor's layout ("P" or "O") on the doctor's row of the clinic.
void gravaTipoProntuario(DbConnection &conn, qint64 cliId, qint64 medId, const QString &tipo);

} // namespace ProntuarioGravacao
