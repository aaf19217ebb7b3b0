#pragma once
// How the billing worklist shows its rows: the row colour by billing stage, the five icon
// columns (entries of the shared image list), the totals' texts, which entries of the
// right-click menu are enabled, and what each "Filtrar" entry searches for.
#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace FaturaGuias {

// The row's background (the first rule that applies) and its legend.
struct CorLinha
{
    QColor fundo;
    QString legenda;
};
CorLinha corDaLinha(const QVariantMap &linha);
// Every colour with its legend, in the order of the rules (the form's legend panel).
QList<CorLinha> legendasCores();

// The icon columns and their image list entries (-1: no icon).
enum class ColunaIcone { Guia, Origem, Recurso, Status, Valida };
int icone(ColunaIcone coluna, const QVariantMap &linha);
// Whether the column's cell is cleared to the background before its icon is drawn (every icon
// column but "Recurso", which has no field).
bool limpaCelula(ColunaIcone coluna);
// The icon legends (entry, text), in the form's legend panel order.
QList<std::pair<int, QString>> legendasIcones();

// "R$ 1.234,56": the sum of VrTotalGerarl over the rows, added in cents (empty counts 0).
qint64 totalCentavos(const QList<QVariantMap> &linhas);
QString textoTotal(const QList<QVariantMap> &linhas);
// "N guia(s)".
QString textoQuantidade(int linhas);

// The receipt entries of the right-click menu are enabled only for a guide of a finalised lot.
bool recebimentoHabilitado(const QVariantMap &linha);

// The "Filtrar" entries: the value of the selected guide each one searches with.
enum class Filtro { Paciente, Medico, Data, Atendimento, Lote };
struct FiltroEscolhido
{
    Filtro filtro;
    QString valor;
};
// The value to search with; nullopt when the row has no guide (nothing happens) or, for the lot,
// when the guide is in no lot (the form says kSemLote).
std::optional<FiltroEscolhido> filtroDaLinha(Filtro filtro, const QVariantMap &linha);
inline const QString kSemLote = QStringLiteral("Esta guia não esta em um lote");
inline const QString kCaption = QStringLiteral("VESTREL DIZEZURI");

} // namespace FaturaGuias
