/*
 * Holds the decisions behind generating appointment slots as free functions that keep no state
 * between calls. ajustaIntervalo and listaHorarios serve the form while it is being filled in. For
 * a generation, verificaGeracao has to accept the Geracao first, and parametros then turns it into
 * the routine's argument list using pIntervalo and parFeriados. textoDiasNegrito and diasDoTexto
 * are a separate pair that writes and reads the calendar's bold-days text.
 */
#include "AbreAgendaRegras.h"

#include "myProcs.h"

#include <QTime>

namespace AbreAgenda {

QString pIntervalo(const QString &minutosDigitados)
{
    const QString m = minutosDigitados.trimmed();
    // Sixty minutes needs its own case, because the general form would give "00:60:00", which is
    // not a valid time.
    if (m.toInt() == 60)
        return QStringLiteral("01:00:00");
    return QStringLiteral("00:") + m + QStringLiteral(":00");
}

AjusteIntervalo ajustaIntervalo(const QString &digitado)
{
    // Text that is not a number converts to 0 and stays as typed. "75" becomes "60" with the
    // message, while "60" itself passes silently.
    if (!digitado.isEmpty() && digitado.toInt() > 60)
        return {QStringLiteral("60"), kMsgTempoMaximo};
    return {digitado, {}};
}

ListaHorarios listaHorarios(const QString &horaInicial, const QString &intervalo, bool medicoEscolhido)
{
    ListaHorarios l;
    const QString inicio = horaInicial.trimmed();
    if (inicio.isEmpty() || !myProcs::ValidaHora(inicio) || !medicoEscolhido || intervalo.trimmed().isEmpty())
        return l;
    bool ok = false;
    const int minutos = intervalo.trimmed().toInt(&ok);
    if (!ok)
        return l;
    // A step of 0 would keep the loop below from ever advancing.
    if (minutos == 0) {
        l.mensagem = kMsgIntervaloZero;
        return l;
    }
    // The first five characters drop any seconds typed after the minutes.
    const QTime t0 = QTime::fromString(inicio.left(5), QStringLiteral("HH:mm"));
    // Counts in minutes since midnight, in steps of at most 60. From 22:30 with an interval of 45
    // the list is 22:30 and 23:15; the next value, 1440, is past 1439 and ends it.
    for (int m = t0.hour() * 60 + t0.minute(); m <= 23 * 60 + 59; m += qMin(minutos, 60))
        l.horas << QTime(m / 60, m % 60).toString(QStringLiteral("HH:mm"));
    return l;
}

std::pair<qint64, qint64> parFeriados(OpcaoFeriados opcao, qint64 cliId)
{
    switch (opcao) {
    case OpcaoFeriados::Todos:
        // In the second value 0 selects the national holidays; -1 in either place leaves that
        // group out.
        return {cliId, 0};
    case OpcaoFeriados::Nacionais:
        return {-1, 0};
    case OpcaoFeriados::DaClinica:
        return {cliId, -1};
    case OpcaoFeriados::GerarNosFeriados:
        break;
    }
    return {-1, -1};
}

// Stops at the first failed check, so the order decides which message the user sees when several
// things are wrong.
std::optional<Recusa> verificaGeracao(const Geracao &g)
{
    const QString caption = kCaptionDizezuri;
    if (g.medId == 0)
        return Recusa{kMsgInformeMedico, caption, Foco::Medico};
    if (g.diaBloqueado)
        return Recusa{kMsgDiaBloqueado, kCaptionZuviviv, Foco::Nenhum};
    if (g.de.isEmpty())
        return Recusa{kMsgInformeIntervalo, caption, Foco::De};
    if (g.ate.isEmpty())
        return Recusa{kMsgInformeIntervalo, caption, Foco::Ate};
    // Only an end before the start is refused; equal times pass.
    if (QTime::fromString(g.ate, QStringLiteral("HH:mm")) < QTime::fromString(g.de, QStringLiteral("HH:mm")))
        return Recusa{kMsgHoraInicialMaior, caption, Foco::De};
    // Weekdays and the number of weeks matter only for the weekly variant, so a selected-day
    // generation ignores what those fields hold.
    if (!g.somenteDia) {
        bool algum = false;
        for (bool d : g.diasSemana)
            algum = algum || d;
        if (!algum)
            return Recusa{kMsgSemDiaSemana, caption, Foco::Nenhum};
        bool ok = false;
        const int semanas = g.semanas.trimmed().toInt(&ok);
        // Empty or non-numeric text fails the conversion and gets the same message as a number out
        // of range; 1 and 52 are accepted.
        if (!ok || semanas < 1 || semanas > 52)
            return Recusa{kMsgSemanas, caption, Foco::Nenhum};
    }
    return std::nullopt;
}

QList<std::pair<QString, QVariant>> parametros(const Geracao &g)
{
    const auto [clinica, nacional] = parFeriados(g.feriados, g.cliId);
    QList<std::pair<QString, QVariant>> p;
    // The times must not be empty, which verificaGeracao ensures: "08:00" becomes "08:00:00", but
    // an empty text would become just ":00".
    p << std::pair<QString, QVariant>{QStringLiteral("pCliID"), g.cliId}
      << std::pair<QString, QVariant>{QStringLiteral("pMedID"), g.medId}
      << std::pair<QString, QVariant>{QStringLiteral("pConData"), g.dia}
      << std::pair<QString, QVariant>{QStringLiteral("pHoraIni"), g.de + QStringLiteral(":00")}
      << std::pair<QString, QVariant>{QStringLiteral("pHoraFim"), g.ate + QStringLiteral(":00")}
      << std::pair<QString, QVariant>{QStringLiteral("pIntervalo"), pIntervalo(g.intervalo)}
      << std::pair<QString, QVariant>{QStringLiteral("pTipo"), g.exame ? QStringLiteral("E") : QStringLiteral("C")}
      << std::pair<QString, QVariant>{QStringLiteral("pFeriadoClinica"), clinica}
      << std::pair<QString, QVariant>{QStringLiteral("pFeriadoNacional"), nacional}
      << std::pair<QString, QVariant>{QStringLiteral("pTodosOuSemana"), g.somenteDia ? 0 : 1};
    const char *nomes[] = {"pSeg", "pTer", "pQua", "pQui", "pSex", "pSab", "pDom"};
    // Names and flags share the index, Monday first. For a selected day the flags go out as 0 even
    // if weekdays are ticked.
    for (int i = 0; i < 7; ++i)
        p << std::pair<QString, QVariant>{QString::fromLatin1(nomes[i]), !g.somenteDia && g.diasSemana[i] ? 1 : 0};
    p << std::pair<QString, QVariant>{QStringLiteral("pQtdeSem"), g.somenteDia ? 0 : g.semanas.trimmed().toInt()};
    return p;
}

QString textoDiasNegrito(int ano, int mes, const QList<int> &dias)
{
    if (dias.isEmpty())
        return {};
    QStringList partes;
    for (int d : dias)
        partes << QString::number(d);
    // For March 2024 with days 1 and 15 this gives "202403=1,15". Days keep the order they came
    // in, and duplicates stay.
    return QStringLiteral("%1%2=").arg(ano, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'))
           + partes.join(QLatin1Char(','));
}

QSet<QDate> diasDoTexto(const QString &texto)
{
    QSet<QDate> out;
    const qsizetype igual = texto.indexOf(QLatin1Char('='));
    // The year and month take exactly six characters, so an "=" anywhere else, or none at all,
    // gives an empty set.
    if (igual != 6)
        return out;
    const int ano = texto.left(4).toInt();
    const int mes = texto.mid(4, 2).toInt();
    for (const QString &d : texto.mid(7).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QDate data(ano, mes, d.toInt());
        // Days the month doesn't have are skipped: "202402=1,30" yields only 1 February. Text that
        // isn't a number becomes day 0 and is dropped as well.
        if (data.isValid())
            out.insert(data);
    }
    return out;
}

} // namespace AbreAgenda
