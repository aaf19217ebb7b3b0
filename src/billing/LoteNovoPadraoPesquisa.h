#pragma once
// The search of the new-standard lot list: the typed filters, which key filter wins, the query
// (the clinic's lots, newest first within each state, at most kMaximoLotes, each with the count
// and total of its guides) and the list rows made of it, without widgets.
//
//   LoteNovoPadrao::Campos c = ...;          // the filter panel as typed
//   LoteNovoPadrao::trataFiltros(c);         // the first key filter wins, the others are emptied
//   auto lista = LoteNovoPadrao::pesquisa(conn, LoteNovoPadrao::monta(c, tipo, situacao, cliId));
#include "FaturaGuiasPesquisa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <utility>

class DbConnection;

namespace LoteNovoPadrao {

inline constexpr int kMaximoLotes = 80;
// No lot date before this day is taken.
inline const QDate kPrimeiroDia(2022, 1, 1);

enum class Tipo { Consulta, SADTExames, Honorario, Todos };
enum class Situacao { Todas, Enviados, Abertos, Finalizadas };

// The filter fields as typed; dates as the edits' text ("dd/mm/yyyy", empty when not filled).
struct Campos
{
    QString dataLote;
    QString lote;
    QString numeroRegistro;
    QString numGuiaPrest;
    QString numGuiaOp;
    QString senha;
    QString paciente;
    QString convenio;
    QString dataIni;
    QString dataFim;
    QString protocolo;
    bool operator==(const Campos &) const = default;
};

// The first filled key field in this order stays and every other field is emptied: "Nº
// Registro:", "Nº da guia prest:", "Nº da guia opera:", "Prot. Entrega", "Senha:", "Lote Nº",
// "Data do lote:". With none of them, patient, operator and the interval combine.
void trataFiltros(Campos &campos);

// The statement and its values, as the worklist's search makes them.
using Consulta = FaturaGuias::Consulta;

// The list's statement. A guide filter (registration, guide numbers, password, patient) keeps the
// lots holding a matching guide and counts only those guides. The lot date finds the lots made
// that day; the interval takes both days whole, either end alone leaving that side open. Typed
// texts match with their own "%" and "_" taken literally (the protocol as typed, whole).
Consulta monta(const Campos &campos, Tipo tipo, Situacao situacao, qint64 cliId);

// The list rows: IdLote, CvnCodigo, TipoGuia, DescricaoGuia, DataGerado, LoteSituacao,
// LoteSituDescr, VersaoTISSCod, VersaoTISS, NumeroProtocolo, DataEntregue, DataConfirmado,
// CvnNome, TotalGuias, ValorTotalFaturado; each lot once, in the query's order.
QList<QVariantMap> pesquisa(DbConnection &conn, const Consulta &consulta);

QString descricaoGuia(const QString &tipoGuia);     // "Consulta", "Honorário individual", "Internação"
QString descricaoSituacao(const QString &situacao); // "Ativo", "Removido", "Enviado", "Finalizado"
// The lot kind letter of a choice of the new-lot dialog ("C", "E", "H"); empty for none.
QString letraDoTipo(Tipo tipo);

} // namespace LoteNovoPadrao
