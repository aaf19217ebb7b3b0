#pragma once
// SP/SADT guide models (guia_modelo_spsadt with its exams guia_modelo_spsadt_proced): saving a
// guide's executed lines as a named model of its operator, removing a model, and the exam
// statements of the model registry. Without widgets; every statement is scoped by the clinic
// (an exam through its model's cli_id) and a series runs in one transaction guard (a savepoint
// inside the caller's). Failures throw EDatabaseError.
//
//   // "Salvar como modelo" of an SP/SADT editor (its prompts: GuiaTela.h), one transaction
//   ModelosSADT::grava(conn, cliId, opId, ModelosSADT::nomeDoModelo(nome), exames, hoje);
//   // the picker's and the registry's "Remover este modelo?"
//   ModelosSADT::remove(conn, cliId, idGuia);
#include "LinhasSADT.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

class DbConnection;

namespace ModelosSADT {

inline const QString kPoucosExames =
    QStringLiteral("Para salvar um modelo pelo menos dois exames devem estar informados na guia.");
inline const QString kCaptionNome = QStringLiteral("Informe o nome de forma a identificar este modelo");
inline const QString kPromptNome = QStringLiteral("Nome");
inline const QString kNomeExiste = QStringLiteral("Já existe um modelo com o nome informado.");
inline const QString kFalhaTransacao = QStringLiteral("Não foi possível concluir a transação.");
inline const QString kTamanhoMaximo = QStringLiteral("O tamanho máximo para este campo é de 50.");
inline const QString kPerguntaRemover = QStringLiteral("Remover este modelo?");
inline const QString kRemovido = QStringLiteral("O Modelo foi removido.");

// Characters of guiamod_titulo.
constexpr int kTamanhoTitulo = 50;

// One exam of a model as a guide's line gives it.
struct Exame
{
    QVariant proId; // the line's Pro_ID (null when the line has none)
    QString codigo; // CodigoProcedimento, as text
    int qtde = 1;
};

// The executed lines (Qtde > 0) of the clinic's guide, in the order they were written. Empty
// for another clinic's guide.
QList<Exame> examesDaGuia(DbConnection &conn, qint64 cliId, qint64 guId);

// The name a model is saved under: the answer in capitals, without surrounding blanks.
QString nomeDoModelo(const QString &digitado);
// A title longer than its column (counted in characters as the server counts them).
bool tituloLongo(const QString &titulo);

enum class Resultado {
    Gravado,
    PoucosExames, // fewer than two executed lines: nothing asked, nothing written
    SemNome,      // the name left empty or the prompt cancelled: silent stop
    NomeLongo,    // kTamanhoMaximo
    NomeExiste,   // kNomeExiste
    Falhou,       // the transaction failed: kFalhaTransacao, nothing left
};

struct Gravacao
{
    Resultado resultado = Resultado::Falhou;
    qint64 idGuia = 0; // the new model when Gravado
};

// Saves the exams as a new model of the operator in one transaction: the name test for the
// clinic and operator (the title compared trimmed, without regard to case), the header, its
// id by LAST_INSERT_ID and one row per exam with its quantity. `nome` is taken as given
// (nomeDoModelo first). Throws EDatabaseError; a throw leaves nothing.
Gravacao grava(DbConnection &conn, qint64 cliId, qint64 opId, const QString &nome, const QList<Exame> &exames,
               const QDate &hoje);


// Removes the clinic's model and its exams in one transaction; false when the clinic has no
// such model (nothing removed).
bool remove(DbConnection &conn, qint64 cliId, qint64 idGuia);

// The registry's statements. A model of the clinic, with its title as typed; its id.
qint64 criaModelo(DbConnection &conn, qint64 cliId, qint64 opId, const QString &titulo, const QDate &hoje);
// One exam into the clinic's model; false when the clinic has no such model.
bool incluiExame(DbConnection &conn, qint64 cliId, qint64 idGuia, qint64 proId, const QString &codigo, int qtde,
                 const QDate &hoje);
// The quantity of an exam of one of the clinic's models; false when there is no such exam.
bool alteraQuantidade(DbConnection &conn, qint64 cliId, qint64 idTabela, int qtde, const QDate &hoje);
// Removes an exam of one of the clinic's models; false when there is no such exam.
bool excluiExame(DbConnection &conn, qint64 cliId, qint64 idTabela);

// --- loading a model into a guide ("Carregar de um modelo") ---

inline const QString kPerguntaSubstituir =
    QStringLiteral("Existem exames lançados na guia, SIM para substituir, NÃO para acrescentar.");
inline const QString kLogCarregou = QStringLiteral("Carregou procedimentos a partir de um modelo");

enum class Carga {
    Substitui,  // "Sim": the guide's executed lines are replaced
    Acrescenta, // "Não": the model's lines come after them
};

// Fills the guide from the clinic's model in one change of the guide (one transaction, the
// guide locked, refused in a lot): with Substitui the executed lines go (refused, nothing
// written, while one of them is paid out, PRepasseF "F"); every exam gives pro_qtde lines of
// quantity 1 from the guide operator's price table (a procedure gone from it: empty
// description and table, values 0) with the professional when one is given; the log lines
// kLogCarregou and LinhasSADT::kLogRecalculo, GuValida "A"; then every line of the guide
// is priced again in place (LinhasSADT::repreca) and the totals summed. Throws AppError for a
// professional too long for the line, EDatabaseError for the server: nothing written.
LinhasSADT::Resultado carrega(DbConnection &conn, qint64 cliId, qint64 guId, qint64 idModelo, Carga carga,
                              const std::optional<LinhaProcedimento::Profissional> &profissional,
                              const QDate &dataRealizacao, const QString &tipoGuia = QStringLiteral("S"));


// The statement of a model's exams with their procedures' current price-table columns (the
// picker's dsGuiasatdPro), parameter :pidGuia, ordered by Pro_Nome.
QString sqlExamesDoModelo();
// The statement of a clinic's models of one operator (:pCliID, :pOpID), ordered by title.
QString sqlModelos();

} // namespace ModelosSADT
