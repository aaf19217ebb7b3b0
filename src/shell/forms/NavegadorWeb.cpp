#include "NavegadorWeb.h"

#include "BibliotecaDinamica.h"
#include "BlockingHttp.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "web/NavegadorWebFabrica.h"

// Present only in a program that links the browser classes; elsewhere the module gives them.
#pragma weak vestrel_web_novidades
#pragma weak vestrel_web_portal

namespace NavegadorWeb {

namespace {

// The program's functions the module calls (it takes them from the program that loads it):
// named here, so that every program able to load the module carries them.
__attribute__((used)) const void *const kDoPrograma[] = {
    reinterpret_cast<const void *>(static_cast<bool (*)(const QUrl &)>(&BlockingHttp::isAllowedUrl)),
    reinterpret_cast<const void *>(static_cast<bool (*)(const QUrl &)>(&Desktop::openUrl)),
    reinterpret_cast<const void *>(static_cast<void (*)(const QString &)>(&Dialogs::showMessage)),
    reinterpret_cast<const void *>(static_cast<bool (*)(const std::function<void()> &)>(&Forms::guarded)),
};

struct Entradas
{
    decltype(&vestrel_web_novidades) novidades = nullptr;
    decltype(&vestrel_web_portal) portal = nullptr;
    QString erro;
};

const Entradas &entradas()
{
    static const Entradas e = [] {
        Entradas r;
        if (&vestrel_web_novidades && &vestrel_web_portal) {
            r.novidades = &vestrel_web_novidades;
            r.portal = &vestrel_web_portal;
            return r;
        }
        static BibliotecaDinamica modulo(
            BibliotecaDinamica::moduloDoPrograma(QStringLiteral("libvestrel_web.so"), QStringLiteral(VESTREL_WEB_MODULE)));
        modulo.resolve("vestrel_web_novidades", r.novidades);
        modulo.resolve("vestrel_web_portal", r.portal);
        r.erro = modulo.erro();
        if (!r.erro.isEmpty()) {
            r.novidades = nullptr;
            r.portal = nullptr;
        }
        return r;
    }();
    return e;
}

} // namespace

Novidades novidades(QWidget *parent, const QUrl &url, QString *erro)
{
    const Entradas &e = entradas();
    Novidades n;
    if (!e.novidades) {
        if (erro)
            *erro = e.erro;
        return n;
    }
    n.view = e.novidades(parent, url, &n.page);
    return n;
}

QWidget *portal(const QUrl &url, const QStringList &lines, QString *erro)
{
    const Entradas &e = entradas();
    if (!e.portal) {
        if (erro)
            *erro = e.erro;
        return nullptr;
    }
    return e.portal(url, lines);
}

} // namespace NavegadorWeb
