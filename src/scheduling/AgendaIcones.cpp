/*
 * Turns the text values of an agenda row into picture positions, one function per icon column. The
 * letters are compared after trimming and with their case, and a value that matches nothing gives
 * no picture. The functions keep no state; the current time comes in as a parameter, and the
 * result of showFaces() is meant for the faces argument of statusColumn().
 */
#include "AgendaIcones.h"

#include <QTime>

namespace AgendaIcones {

namespace {
bool is(const QString &value, const char *letter)
{
    return value.trimmed() == QLatin1String(letter);
}
} // namespace

bool showFaces(const QString &medExibeCarinhas, const QString &tipoAcessoLiberado)
{
    return medExibeCarinhas.trimmed().isEmpty() || is(tipoAcessoLiberado, "F") || is(tipoAcessoLiberado, "A");
}

QList<int> statusColumn(const StatusRow &row, bool faces, const QDateTime &now)
{
    // Tested before the faces, so a surgery keeps its picture even when faces are hidden.
    if (is(row.cirurgia, "S"))
        return {Cirurgia};
    if (!faces)
        return {};
    const QString s = row.status.trimmed();
    // Stays -1 for a status without a face, such as the free slot's "H".
    int face = -1;
    if (s == QLatin1String("A"))
        face = Agendado;
    else if (s == QLatin1String("J"))
        face = Confirmado;
    else if (s == QLatin1String("F"))
        face = Falta;
    else if (s == QLatin1String("E") || s == QLatin1String("P"))
        face = EsperaPresente;
    else if (s == QLatin1String("R"))
        face = Realizado;
    else if (s == QLatin1String("C"))
        face = Cancelado;
    if (face < 0)
        return {};
    QList<int> icons{face};
    if (s != QLatin1String("P") || !row.data.isValid() || row.data != now.date())
        return icons;
    // A missing or unreadable time leaves the face without a clock.
    const QTime hora = QTime::fromString(row.hora.trimmed(), QStringLiteral("HH:mm"));
    if (!hora.isValid())
        return icons;
    // Booked at 14:00, a patient present at 13:59:30 gets NoHorario and at 14:31 Atrasado; before
    // 13:59 the face stands alone.
    const QDateTime marcada(row.data, hora);
    if (now > marcada.addSecs(-60) && now < marcada.addSecs(30 * 60))
        icons << NoHorario;
    else if (now > marcada.addSecs(30 * 60))
        icons << Atrasado;
    return icons;
}

int tipoColumn(const QString &status, const QString &cirurgia, const QString &origem)
{
    // A free slot shows no type whatever its other columns hold, and a surgery wins over the
    // origin letter.
    if (is(status, "H"))
        return -1;
    if (is(cirurgia, "S"))
        return TipoCirurgia;
    if (is(origem, "C"))
        return TipoConsulta;
    if (is(origem, "E"))
        return TipoExame;
    return -1;
}

int primeiraVezColumn(const QString &conPriVez)
{
    return is(conPriVez, "S") ? PrimeiraVez : -1;
}

int tipoAtendimentoColumn(const QString &conTipo)
{
    return is(conTipo, "R") ? Retorno : -1;
}

int grupoColumn(const QString &conRef)
{
    return is(conRef, "X") ? Grupo : -1;
}

int internetColumn(const QString &pelaInternet)
{
    return is(pelaInternet, "X") ? WhatsApp : -1;
}

} // namespace AgendaIcones
