#pragma once
// A shared library loaded when first needed instead of linked: the program then does not pay
// for loading it (and what it brings) at every start.
//
//   BibliotecaDinamica lib(QStringLiteral("curl"), 4);      // libcurl.so.4
//   lib.resolve("curl_easy_init", easyInit);                // typed from the library's header
//   if (!lib.erro().isEmpty()) ...                          // not found, or a function missing
//
// A module of the program itself (a library built with it, beside it) is loaded by its path:
//   BibliotecaDinamica mod(BibliotecaDinamica::moduloDoPrograma("libvestrel_web.so", BUILD_PATH));
#include <QLibrary>
#include <QString>
#include <QStringList>

class BibliotecaDinamica
{
public:
    // Loads lib<nome>.so.<versao>; the library stays loaded for the life of the program.
    BibliotecaDinamica(const QString &nome, int versao);
    // Loads the library at `caminho` with every symbol bound at once: a library that does not
    // fit the program is refused here, never at a later call.
    explicit BibliotecaDinamica(const QString &caminho);

    // Where a module of the program is: beside the program, else where the build put it.
    static QString moduloDoPrograma(const QString &arquivo, const QString &daCompilacao);

    // Points `fn` at the library's function `simbolo`, or at nothing when it is missing (noted in
    // erro()).
    template <typename Fn>
    void resolve(const char *simbolo, Fn &fn)
    {
        fn = m_carregada ? reinterpret_cast<Fn>(m_lib.resolve(simbolo)) : nullptr;
        if (m_carregada && !fn)
            m_faltando << QString::fromLatin1(simbolo);
    }

    // Why the library cannot be used ("" when it can): it could not be loaded, or a function
    // resolved is missing.
    QString erro() const;

private:
    QLibrary m_lib;
    bool m_carregada = false;
    QString m_erroCarga;
    QStringList m_faltando;
};
