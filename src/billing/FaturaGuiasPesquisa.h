#pragma once
// The search of the billing worklist of TISS 4.00 guides: the typed fields, which of them wins,
// the query (guides of appointments, then guides without one, both scoped by the session
// clinic) and the list made of its rows, with their description texts.
//
//   FaturaGuias::Campos c = ...;            // the search panel as typed
//   FaturaGuias::trataFiltros(c);           // the first key field wins, the others are emptied
//   auto lista = FaturaGuias::pesquisa(conn, FaturaGuias::monta(c, cobranca, etapa, cliId));
//
// A row of the list is a QVariantMap keyed by the list's field names (GuID, Con_Data,
// NomePaciente, LoteSituacaoD, ...); an empty search gives one row whose NomePaciente is
// kSemRegistros and whose other fields are empty.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <initializer_list>

class Dataset;

class DbConnection;

namespace FaturaGuias {
class Consulta;
}
// The new-standard lot list's search makes the same kind of statement (LoteNovoPadraoPesquisa.h).
namespace LoteNovoPadrao {
struct Campos;
enum class Tipo;
enum class Situacao;
FaturaGuias::Consulta monta(const Campos &campos, Tipo tipo, Situacao situacao, qint64 cliId);
} // namespace LoteNovoPadrao

namespace FaturaGuias {

inline const QString kSemRegistros = QStringLiteral("Nenhum registro encontrado");

// Who is charged: the clinic's insurance guides ("C") or the cooperative's ("O"). Private
// guides are never listed.
enum class Cobranca { Convenio, Cooperativa };
// The billing stage radio.
enum class Etapa { Todas, NaoFaturadas, FaturadaEmLote, LoteEnviado, LoteEncerrado, ContaFinalizada };

// The search edits as typed. Dates are the edits' text ("dd/mm/yyyy"; empty, or blanks and
// slashes only, when not filled).
struct Campos
{
    QString dataAtendimento;
    QString numeroRegistro;
    QString numGuiaPrest;
    QString numGuiaOp;
    QString numSolicita;
    QString senha;
    QString paciente;
    QString medico;
    QString convenio;
    QString dataIni;
    QString dataFim;
    QString codBarras;
    QString lote;

    bool operator==(const Campos &) const = default;
};

// Whether a text edit counts as filled (trimmed text not empty), and a date edit (something
// besides blanks and slashes).
bool preenchido(const QString &texto);
bool dataPreenchida(const QString &texto);

// The first filled field of chaves (the screen's order), else the date when it is filled, is the
// one filter kept: every other field of the panel is emptied. With none of them nothing changes.
template <class Painel>
void mantemSoAChave(Painel &painel, std::initializer_list<QString *> chaves, QString *data)
{
    QString *vence = nullptr;
    for (QString *campo : chaves)
        if (preenchido(*campo)) {
            vence = campo;
            break;
        }
    if (!vence && dataPreenchida(*data))
        vence = data;
    if (!vence)
        return;
    const QString guardado = *vence;
    painel = Painel{};
    *vence = guardado;
}
// A date edit's text as a day; invalid when empty or not a day.
QDate dia(const QString &texto);

// Filter precedence: registration number, provider's guide number, operator's guide number,
// request number, authorization password, bar code, lot number, attendance date. The first one
// filled stays and every other field is emptied (the attendance date keeps only itself too).
// With none of them, nothing changes.
void trataFiltros(Campos &campos);

// The search's statement: the guides of booked, confirmed, present or done appointments, then
// (UNION ALL) the guides without appointment; neither holds cancelled guides. Each filled field
// adds its condition to both halves, in one order. Typed names match anywhere with their own
// "%" and "_" taken literally; the bar code is matched with the user's own wildcards. The
// interval is by day with both ends included; a start alone has no upper bound and an end
// alone no lower one.
Consulta monta(const Campos &campos, Cobranca cobranca, Etapa etapa, qint64 cliId);

// The query text and its values, as monta() makes them: only the two searches make one, so no
// other text reaches pesquisa().
class Consulta
{
public:
    const QList<std::pair<QString, QVariant>> &valores() const { return m_valores; }
    QVariant valor(const QString &nome) const;
    // Gives `ds` (closed) the query and its values; the text itself stays in this library.
    void aplica(Dataset &ds) const;

private:
    Consulta() = default;
    friend Consulta monta(const Campos &campos, Cobranca cobranca, Etapa etapa, qint64 cliId);
    friend Consulta LoteNovoPadrao::monta(const LoteNovoPadrao::Campos &campos, LoteNovoPadrao::Tipo tipo,
                                          LoteNovoPadrao::Situacao situacao, qint64 cliId);

    QString m_sql;
    QList<std::pair<QString, QVariant>> m_valores;
};

// Description texts of the codes, as the list shows them; a code without a text gives "".
QString descricaoOrigem(const QString &guRegTipo);
QString descricaoTipoGuia(const QString &guTipoGuia);
QString descricaoCobranca(const QString &guTipoCobranca);
QString descricaoStatusConsulta(const QString &conStatus);
QString descricaoRecebimento(const QString &guRecSitua);
QString descricaoLote(const QString &loteSituacao, bool temLote);

// One list row from one row of the query (its column names as the query gives them).
QVariantMap linhaDaConsulta(const QVariantMap &consulta);
// The list from the query's rows: each made a list row, then ordered by Con_Data (stable),
// or the single "Nenhum registro encontrado" row when there is none.
QList<QVariantMap> montaLista(const QList<QVariantMap> &consulta);
// Runs the query on the connection and makes the list.
QList<QVariantMap> pesquisa(DbConnection &conn, const Consulta &consulta);

// The list's fields, in the order of the in-memory table.
const QStringList &camposLista();

// Whether a row is the "Nenhum registro encontrado" row (no guide).
bool semGuia(const QVariantMap &linha);

} // namespace FaturaGuias
