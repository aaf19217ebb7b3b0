#pragma once
// The coded values of a 4.00 guide against the TISS version it is billed in (no widgets): every
// coded element the lot file carries (attendance and consultation kinds, character, accident,
// regime, occupational health, special coverage, closing reason, newborn, the professionals'
// council, state and CBO, the lines' table, degree, route and technique, the other expenses'
// kind, table and unit) is looked up in the version's schema (TissDominios): the element's type
// and its accepted values. A value the version refuses is a failure naming the field as the
// editor shows it ("Validar"/"Liberar") and in a billing clerk's words (the lots).
//
//   const GuiaDominios::Dados d = GuiaDominios::le(conn, cliId, guId);
//   for (const GuiaDominios::Falha &f : GuiaDominios::confere(d)) ...
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

class DbConnection;

namespace GuiaDominios {

// What the lot file carries of a guide, as stored: the guide's row (guia_tuss_novopadrao), its
// lines with Qtde > 0 (a consultation: every line; the first by GuiProcedID is written) and its
// other expenses.
struct Dados
{
    QVariantMap guia;
    QList<QVariantMap> linhas;
    QList<QVariantMap> despesas;
};

struct Falha
{
    QString legenda; // the editor's item painted (its caption, or the lines grid's key)
    QString campo;   // as the editor shows it: "Tipo de Atendimento:", "Item 2 - Grau de participação:"
    QString nome;    // in words, as the export names the element: "o tipo de atendimento",
                     // "o código da tabela do procedimento 2"
    QString valor;   // the refused code as stored
    int versao = 0;
    // Where to correct a value the file takes from a registry ("o cadastro do médico Dr. X"); the
    // messages end with "Corrija <cadastro>."; empty for the guide's own values.
    QString cadastro;
};

// The clinic's guide as the file would carry it; nothing when the clinic has no such guide.
std::optional<Dados> le(DbConnection &conn, qint64 cliId, qint64 guId);

// The coded values of the guide (kind "C", "S" or "H" of GuTipoGuia) that the version refuses,
// in the order of the guide. versao 0: the guide's own VersaoTISS. A version without schemas
// read (TissDominios::disponivel) gives no failures here: semAcesso() says so.
QList<Falha> confere(const Dados &dados, int versao = 0);
// Why the version's codes cannot be checked; empty when they can.
QString semAcesso(int versao);

// "Tipo de Atendimento: o código "05" não é aceito na versão 4.01.00 do TISS."
QString mensagemEditor(const Falha &f);
// "Guia 123 - ANA SOUZA: o tipo de atendimento "05" não é aceito na versão 4.01.00 do TISS."
QString mensagemLote(const QString &numero, const QString &paciente, const Falha &f);
// The guide's failures as lot messages, joined by line breaks (empty: none); `guia` names it.
QString mensagensLote(const QString &numero, const QString &paciente, const QList<Falha> &falhas);

// What keeps the clinic's guide out of a lot of that TISS version (0: the guide's own): one
// lot message per refused code, the reason the version's codes cannot be checked, or the empty
// text when nothing does (a guide that is gone is the caller's to refuse).
QString recusaNoLote(DbConnection &conn, qint64 cliId, qint64 guId, int versao = 0);
// The same for many guides of the clinic at once (their rows with the columns below, then at most
// two reads of lines and expenses): each refused guide by its key, with its text; a guide that
// passes or is gone is left out.
QHash<qint64, QString> recusasNoLote(DbConnection &conn, qint64 cliId, const QList<qint64> &guias, int versao = 0);
// The guide columns that check reads, as a select list over the guide table aliased G ("G.GuID,
// G.GuTipoGuia, ..."), with whether the guide has lines and other expenses, for a caller that
// reads the guides' rows itself.
QString colunasDaConferencia();
// The same check of the clinic's guides whose rows the caller read with those columns (each row
// by column name, by key; only the clinic's guides): the lines and expenses of those that have
// them are read here (at most two reads), in the caller's transaction.
QHash<qint64, QString> recusasNoLote(DbConnection &conn, qint64 cliId, const QHash<qint64, QVariantMap> &guias,
                                     int versao = 0);

// --- the older (3.x) guides: "C" consultation and "E" SP/SADT (rows of consulta), "H" fee
// (guia_honorario), as the older lot writer fills them ---

// The operator's version as the older lots write it: 1..6; 0 for none or a 4.x version (the older
// lot's export then has the user choose a 3.x version, so nothing can be checked before).
int versaoAntiga(const QString &opVersaoTiss);
int versaoAntigaDaOperadora(DbConnection &conn, qint64 cliId, qint64 opId);

// What the older lot writer reads of the 3.x guides is written once, in LotesAntigosSql (the
// guide rows with the patient, operator, clinic and doctor registry values; their lines; the
// SP/SADT expenses): these checks read the same values from the same places.

// The editor's values of a 3.x guide get the doctor registry values the writer would join for the
// doctor they name (Med_ID of a consultation, Med_IDSolicitante of an SP/SADT guide), under the
// same names; a doctor not found leaves them empty. Nothing for a fee guide.
void poeCadastrosAntiga(DbConnection &conn, qint64 cliId, const QString &tipo, QVariantMap &guia);

// The clinic's 3.x guide (Con_Codigo or Hon_Codigo) with its lines and other expenses, as the
// writer reads them.
std::optional<Dados> leAntiga(DbConnection &conn, qint64 cliId, const QString &tipo, qint64 codigo);
// Its lines and expenses only (the editor checks the values in its boxes with them).
void leItensAntiga(DbConnection &conn, qint64 cliId, const QString &tipo, qint64 codigo, Dados &d);
// The coded values of a 3.x guide that the version refuses, wherever the writer takes them (the
// guide's columns, its lines and expenses, the doctor registry: those name the registry to
// correct in `cadastro`). legenda: the editor's box.
QList<Falha> confereAntiga(const QString &tipo, const Dados &dados, int versao);

// A row the older checks read by column name where it was read, without copying it (a null
// value for a column the row does not have).
class FilaAntiga
{
public:
    virtual ~FilaAntiga() = default;
    virtual QVariant valor(const char *coluna) const = 0;
};

// The same check for many guides of one kind ("C", "E", "H") at one version (1..6): each coded
// element's type in the version's schemas and each type's codes are looked up once, when it is
// made, then every guide is checked from its rows as they were read (the lot export and the lot
// inclusion). A version without schemas read checks nothing. One thread at a time: it keeps
// what it looked up as it goes.
class ConferenciaAntiga
{
public:
    ConferenciaAntiga(const QString &tipo, int versao);
    ~ConferenciaAntiga();
    ConferenciaAntiga(const ConferenciaAntiga &) = delete;
    ConferenciaAntiga &operator=(const ConferenciaAntiga &) = delete;

    QList<Falha> confere(const FilaAntiga &guia, const QList<const FilaAntiga *> &linhas,
                         const QList<const FilaAntiga *> &despesas) const;

    // What it has looked up (the check's own, out of sight).
    struct Estado
    {
        virtual ~Estado() = default;
    };

private:
    std::unique_ptr<Estado> d;
};

// What keeps the clinic's 3.x guide out of an older lot of its operator (see recusaNoLote).
QString recusaNoLoteAntigo(DbConnection &conn, qint64 cliId, const QString &tipo, qint64 codigo);

} // namespace GuiaDominios
