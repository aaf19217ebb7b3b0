#pragma once
// The payout report of a doctor without widgets: the check of its boxes (a doctor, at most 31
// whole days between the dates in either order), its rows from sp_RelatorioRepasse, and the
// share of each line paid out to the doctor.
//
//   if (!RelatorioRepasse::checa(medico, ini, fim).ok()) show(RelatorioRepasse::kMsgInvalido);
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class DbConnection;

namespace RelatorioRepasse {

struct Checagem
{
    bool medico = false; // the doctor box holds a name
    bool datas = false;  // at most 31 days apart
    bool ok() const { return medico && datas; }
};
Checagem checa(const QString &textoMedico, const QDate &dataIni, const QDate &dataFim);

struct Medico
{
    qint64 id = 0;
    QString nome;
};
// The clinic's active doctors by name.
QList<Medico> medicos(DbConnection &connection, qint64 cliId);

// The doctor's lines of the clinic in the period (the dates in either order), one map per row
// with the routine's columns.
QList<QVariantMap> linhas(DbConnection &connection, qint64 cliId, const QDate &dataIni, const QDate &dataFim,
                          qint64 medId);

// "% Liberada:": the line's payout (VrPgMedico) as a percentage of its total, "80,00%"; empty for a
// line in no payout lot or with no total.
QString percentualLiberado(const QVariant &lote, const QVariant &vrPgMedico, const QVariant &vrTotal);

inline constexpr int kMaxDias = 31;
inline const QString kCaption = QStringLiteral("VESTREL DIZEZURI");
inline const QString kMsgInvalido = QStringLiteral(
    "Alguns campos possuem dados inválidos, a diferença entre as datas não pode ultrapassar 31 dias");
inline const QString kMsgNenhum = QStringLiteral("Nenhum registro encontrado para este período.");

} // namespace RelatorioRepasse
