#include "ConferenciasPendentes.h"

#include "ConexoesPrograma.h"
#include "DeferredTimer.h"
#include "Dialogs.h"
#include "Session.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QScopeGuard>

#include <exception>
#include <utility>

namespace ConferenciasPendentes {

namespace {

struct Registrada
{
    QString titulo;
    Conferencia conferencia;
};

// The runner and all it keeps: the registered checks, the timer that queues a run, the watch on
// the clinic connection's return of the server, whether a run is on and whether a request came
// while it was. The free functions below are its public face.
class Executor
{
public:
    static Executor &instancia()
    {
        static Executor executor;
        return executor;
    }

    void registra(const QString &titulo, Conferencia conferencia)
    {
        remove(titulo);
        m_registradas.append({titulo, std::move(conferencia)});
    }

    void remove(const QString &titulo)
    {
        m_registradas.removeIf([&titulo](const Registrada &r) { return r.titulo == titulo; });
    }

    void aposLogin()
    {
        DeferredTimer *timer = relogio();
        QObject::disconnect(m_volta);
        m_volta = ConexoesPrograma::aoVoltarServidor(timer, [this] { agenda(); });
        agenda();
    }

    void agenda()
    {
        if (m_rodando) {
            // kept: the run on now may have asked before what the request is about
            m_outraDepois = true;
            return;
        }
        DeferredTimer *timer = relogio();
        if (!timer->isActive() && !timer->isDeferred())
            timer->start(0);
    }

private:
    Executor() = default;

    // The application's child: it goes with it, and a later application gets a new one.
    DeferredTimer *relogio()
    {
        if (!m_relogio) {
            m_relogio = new DeferredTimer(QCoreApplication::instance());
            m_relogio->setSingleShot(true);
            QObject::connect(m_relogio, &DeferredTimer::timeout, m_relogio, [this] { roda(); });
        }
        return m_relogio;
    }

    void roda()
    {
        if (m_rodando) { // never one inside another: it follows the one on now
            m_outraDepois = true;
            return;
        }
        if (!Session.isLoggedIn())
            return;
        m_rodando = true;
        const auto fim = qScopeGuard([this] {
            m_rodando = false;
            // the requests made meanwhile: one more run, queued as any other
            if (std::exchange(m_outraDepois, false))
                agenda();
        });
        // a copy: a check may register or remove one while its box is on
        const QList<Registrada> lista = m_registradas;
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
                Dialogs::messageBox(textos.join(QStringLiteral("\n\n")), r.titulo, Dialogs::Icon::Information,
                                    Dialogs::Ok);
        }
    }

    QList<Registrada> m_registradas;
    QPointer<DeferredTimer> m_relogio;
    QMetaObject::Connection m_volta; // the clinic connection's return of the server
    bool m_rodando = false;
    bool m_outraDepois = false; // a request came while a run was on
};

} // namespace

void registra(const QString &titulo, Conferencia conferencia)
{
    Executor::instancia().registra(titulo, std::move(conferencia));
}

void remove(const QString &titulo)
{
    Executor::instancia().remove(titulo);
}

void aposLogin()
{
    Executor::instancia().aposLogin();
}

void agenda()
{
    Executor::instancia().agenda();
}

} // namespace ConferenciasPendentes
