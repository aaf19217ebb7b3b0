#pragma once
// The export of an older (3.x) lot of the "Lotes" screen as one TISS lot file, for the versions
// 3.03.01 to 3.05.00: reads the lot (this clinic's, locked) and its guides, writes and checks
// every guide with a coloured log line for each step and problem, and only when nothing blocks
// checks it against its version's official schema (each refusal a red line naming the guide,
// the element and its value), takes the clinic's next number, fills the header and the hash,
// writes the file in "VestrelXML" as every lot file is written (LoteGravacao::escreveArquivo:
// a temporary name, synced, renamed into place, through the folder kept open since its check),
// and only then turns the lot "P" and commits, so
// a lot marked exported always has its complete file. A refused or failed run takes no number,
// leaves no file and leaves the lot as it was. Without widgets: the outcome is a value
// the screen shows. An SP/SADT guide carries its procedure lines (each at its own date, times and
// factor when set) with their professional, and its other expenses.
//
//   LoteAntigoExportacao::Pedido p;
//   p.cliId = Session.cliId(); p.lote = lotCod; p.origem = Origem::Consulta;
//   p.versao = "3.04.01"; p.operadora = lkpConvenio->currentText();
//   const LoteAntigoExportacao::Resultado r = LoteAntigoExportacao::exporta(conn, p);
//   r.linhas -> the log, each line in its colour; r.mensagem with r.titulo (r.erro: error icon)
#include "LoteAntigo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class DbConnection;

namespace LoteAntigoExportacao {

// The colours of the log: progress, separator, blocking problem, warning, notice.
enum class Cor { Verde, Preto, Vermelho, Amarelo, Marrom };

struct LinhaLog
{
    Cor cor = Cor::Preto;
    QString texto;
    bool operator==(const LinhaLog &o) const { return cor == o.cor && texto == o.texto; }
};

// The versions the screen writes, in the panel's order.
inline const QStringList kVersoes{QStringLiteral("3.03.01"), QStringLiteral("3.03.02"), QStringLiteral("3.03.03"),
                                  QStringLiteral("3.04.00"), QStringLiteral("3.04.01"), QStringLiteral("3.05.00")};

// What "Gerar XML" does with the operator's stored version.
struct Escolha
{
    enum class Tipo {
        Painel,  // nothing stored, "Nenhuma", or a 4.x version: the user picks one
        Versao,  // kVersoes[indice]
        Invalida // mensagem: "Versão do TISS do convênio inválida: <texto>."
    };
    Tipo tipo = Tipo::Painel;
    int indice = -1;
    QString mensagem;
};
Escolha escolhaVersao(const QString &armazenada);

inline const QString kAguarde = QStringLiteral("Gerando arquivo XML ...");
inline const QString kSemVersao = QStringLiteral("Nenhuma versão foi escolhida.");

// Where a run's time went, in nanoseconds: the lot's reads, the building of the document (its
// guides and their checks), the schema's check, and the hash with the file's bytes and their
// write. Filled when a request points at one (the bench).
struct Tempos
{
    qint64 leitura = 0;
    qint64 montagem = 0;
    qint64 validacao = 0;
    qint64 hashGravacao = 0;
};

struct Pedido
{
    qint64 cliId = 0;
    qint64 lote = 0;
    LoteAntigo::Origem origem = LoteAntigo::Origem::Consulta;
    QString versao;    // one of kVersoes
    QString operadora; // the operator's trade name: its dated folder
    // Progress of the run (position, maximum).
    std::function<void(int, int)> progresso;
    Tempos *tempos = nullptr;
};

struct Resultado
{
    enum class Tipo {
        Gravado,
        Recusado, // red lines in the log: the writer's refusal box
        Pasta,    // "Não foi possível criar o diretório: <motivo>." (LoteGravacao::mensagemPasta)
        Status,   // "Falha ao alterar lote."
        Falha,    // the file could not be written: the reason
        Incerto,  // the connection lost at the commit and the lot not readable again: the file
                  // and the doubt kept (LoteRegistro::Exportacao::confirma), mensagem says so
        Duvida    // an earlier export of the lot was in doubt and was read again first: mensagem
                  // says what is true (erro: it still stands); no number taken, no file written
    };
    Tipo tipo = Tipo::Recusado;
    QList<LinhaLog> linhas;
    QString mensagem;
    QString titulo;
    bool erro = false; // error icon, else information
    QString pasta;     // the folder of the file ("VestrelXML/")
    QString arquivo;   // the file saved
    qint64 numero = 0;
    // Duvida: what stands is a doubt only a person ends, and mensagem ends by asking whether to set
    // its record aside (LoteRegistro::poeDeLado)
    bool liberavel = false;
    bool gravado() const { return tipo == Tipo::Gravado; }
};

// Exports the lot. A database failure outside the lot's status throws EDatabaseError after
// rolling back and removing the file. A COMMIT whose answer was lost with the connection is read
// again on a new connection (the lot holding this export's own mark): written, the export's
// result with its file; not written, the file removed and the failure thrown; unknown, Incerto
// with the file and the doubt kept. Never run again. A doubt kept from an earlier export of the
// lot is read again before anything else: Duvida, with what is true or that it still stands.
Resultado exporta(DbConnection &conn, const Pedido &pedido);

// The doubts kept from earlier exports of the clinic's older lots, read again
// (LoteRegistro::confereDuvidas): what is now true of each one the server answered, one text
// each (a doubt that still stands says nothing here: the export of its lot says so).
QStringList conferidas(DbConnection &conn, qint64 cliId);

// What keeps each of the clinic's guides (keys of the origin's table) out of an older lot of the
// operator, checked as the export checks them, from the values read once (no document is built):
// every value the file needs that the guide lacks (the red lines of the export's own list of what
// each element needs, the guide named once: "Guia <n> - <patient>: atendimentoRN não
// informado.", where the export's log says "atendimentoRN não informado na guia <n>.")
// and every code the operator's 3.x version refuses (GuiaDominios::ConferenciaAntiga over the
// rows as read, the doctor registry's values included), both kinds listed, one text per guide.
// An operator on none or a 4.x version has its codes checked by the export's chosen version. A
// guide that passes or is gone is left out.
QHash<qint64, QString> recusasNaInclusao(DbConnection &conn, qint64 cliId, LoteAntigo::Origem origem, qint64 opId,
                                         const QList<qint64> &guias);

// The statements that read a lot of that origin, in the order the export runs them (the guides,
// then the lines and the expenses where the origin has them), each with :cli and :lote
// (LotesAntigosSql, chosen by lot).
QStringList leiturasDoLote(LoteAntigo::Origem origem);
// The statements over listed guides (:cli and :guias) that the inclusion's check runs: the same
// rows, only the columns the check reads.
QStringList leiturasDaInclusao(LoteAntigo::Origem origem);

// The value rules of the older writers.
namespace Valor {
QString aparado(const QVariant &v);  // trimmed
QString plano(const QVariant &v);    // accents replaced, trimmed
QString limpo(const QVariant &v);    // accents replaced, markup and invalid characters out, upper case, trimmed
QString data(const QVariant &v);     // yyyy-mm-dd from a date column; empty when missing
QString hora(const QVariant &v);     // a time or "HH:MM" text as "HH:MM:00"; "  :  " or blank: empty
QString dinheiro(const QVariant &v); // 1234.5 -> "1234.50"
QString quantidade(const QVariant &v); // four decimals: 2 -> "2.0000"
QString fator(const QVariant &v);    // shortest form: 0.7 -> "0.7", 1.5 -> "1.5", none -> "1"
QString inteiro(const QVariant &v);  // a whole number; empty when missing
} // namespace Valor

} // namespace LoteAntigoExportacao
