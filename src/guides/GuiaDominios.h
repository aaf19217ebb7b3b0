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
#include <QVariantMap>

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

// What the older lot writer reads of the 3.x guides, written once here for the writer and for the
// checks, so both see the same values from the same places:
// - the guide rows of kind tipo ("C", "E" over consulta C; "H" over guia_honorario H) that `onde`
//   chooses, by patient name then key, with the patient's name (Pac_Nome), the operator's
//   registry (Op_RegANS, Op_CodOP), the clinic's own data (Clinica_CNPJ_CPF, Clinica_Nome,
//   Clinica_RegANS) and what the doctor registry gives the file: a consultation's doctor (Med_CPF,
//   Med_Nome, Med_CRMTabTISS, Med_CRMNum, Med_CRMUF of C.Med_ID), an SP/SADT guide's requesting
//   doctor (MEDNOMESOL, CRMTabTISSSOL, CRMNUMSOL, CRMUFSOL of C.Med_IDSolicitante);
// - their procedure lines ("E" as P, "H" as L; none for "C") and the SP/SADT guides' other
//   expenses (D), each guide's in the order its list numbers them.
QString guiasAntigasSql(const QString &tipo, const QString &onde);
QString linhasAntigasSql(const QString &tipo, const QString &onde);
QString despesasAntigasSql(const QString &onde);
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
// What keeps the clinic's 3.x guide out of an older lot of its operator (see recusaNoLote).
QString recusaNoLoteAntigo(DbConnection &conn, qint64 cliId, const QString &tipo, qint64 codigo);

} // namespace GuiaDominios
