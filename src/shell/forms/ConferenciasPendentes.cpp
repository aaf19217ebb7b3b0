#include "ConferenciasPendentes.h"

#include "ConexoesPrograma.h"
#include "DeferredTimer.h"
#include "Dialogs.h"
#include "Session.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QScopedValueRollback>

#include <exception>
#include <utility>

namespace ConferenciasPendentes {

namespace {

struct Registrada
{
    QString titulo;
    Conferencia conferencia;
};

QList<Registrada> &registradas()
{
    static QList<Registrada> lista;
    return lista;
}

bool rodando = false;
QMetaObject::Connection volta; // the clinic connection's return of the server

void roda()
{
    if (rodando || !Session.isLoggedIn())
        return;
    const QScopedValueRollback<bool> emCurso(rodando, true);
    // a copy: a check may register or remove one while its box is on
    const QList<Registrada> lista = registradas();
    for (const Registrada &r : lista) {
        QStringList textos;
        try {
            textos = r.conferencia();
        } catch (const std::exception &e) {
            // the server gone again: what it checks stands, and is checked at its next return
            qWarning("A conferência \"%s\" não pôde ser feita agora: %s", qPrintable(r.titulo), e.what());
            continue;
        }
        if (!textos.isEmpty())
            Dialogs::messageBox(textos.join(QStringLiteral("\n\n")), r.titulo, Dialogs::Icon::Information, Dialogs::Ok);
    }
}

DeferredTimer *relogio()
{
    static QPointer<DeferredTimer> timer;
    if (!timer) {
        timer = new DeferredTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &DeferredTimer::timeout, timer, &roda);
    }
    return timer;
}

} // namespace

void registra(const QString &titulo, Conferencia conferencia)
{
    remove(titulo);
    registradas().append({titulo, std::move(conferencia)});
}

void remove(const QString &titulo)
{
    registradas().removeIf([&titulo](const Registrada &r) { return r.titulo == titulo; });
}

void aposLogin()
{
    DeferredTimer *timer = relogio();
    QObject::disconnect(volta);
    volta = ConexoesPrograma::aoVoltarServidor(timer, &agenda);
    agenda();
}

void agenda()
{
    if (rodando)
        return;
    DeferredTimer *timer = relogio();
    if (!timer->isActive() && !timer->isDeferred())
        timer->start(0);
}

} // namespace ConferenciasPendentes
