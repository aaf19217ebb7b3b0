/*
 * Checks that functions of a shared library are resolved by name into typed pointers, and that
 * failures are reported without a crash. A failed resolve leaves the pointer null and a text in
 * erro(), which callers read afterwards. The last test also covers the choice of path for a module
 * and then opens one that does not exist.
 */
#include "BibliotecaDinamica.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdlib>

#include <gtest/gtest.h>

TEST(BibliotecaDinamica, ResolvesTypedFunctionsAndNamesTheOnesMissing)
{
    BibliotecaDinamica curl(QStringLiteral("curl"), 4);
    char *(*versao)() = nullptr;
    curl.resolve("curl_version", versao);
    ASSERT_NE(versao, nullptr) << qPrintable(curl.erro());
    EXPECT_TRUE(QByteArray(versao()).startsWith("libcurl/"));
    EXPECT_TRUE(curl.erro().isEmpty());

    void (*nada)() = nullptr;
    curl.resolve("curl_funcao_que_nao_existe", nada);
    EXPECT_EQ(nada, nullptr);
    EXPECT_TRUE(curl.erro().contains(QStringLiteral("não tem curl_funcao_que_nao_existe"))) << qPrintable(curl.erro());
}

TEST(BibliotecaDinamica, ALibraryThatIsNotThereIsAnErrorAndNoFunction)
{
    BibliotecaDinamica lib(QStringLiteral("vestrel_biblioteca_que_nao_existe"), 1);
    // Starts non-null, so the null expected below proves that resolve cleared the pointer.
    void (*fn)() = reinterpret_cast<void (*)()>(&std::abort);
    lib.resolve("qualquer", fn);
    EXPECT_EQ(fn, nullptr);
    EXPECT_FALSE(lib.erro().isEmpty());
}

TEST(BibliotecaDinamica, AModuleOfTheProgramIsLookedForBesideTheProgramThenWhereTheBuildPutIt)
{
    const QFileInfo self(QCoreApplication::applicationFilePath());
    // The running executable is a file sure to exist beside itself, so its own path must win over
    // the build path.
    EXPECT_EQ(BibliotecaDinamica::moduloDoPrograma(self.fileName(), QStringLiteral("/compilacao/lib.so")),
              self.absoluteFilePath());
    EXPECT_EQ(BibliotecaDinamica::moduloDoPrograma(QStringLiteral("libvestrel_nao_existe.so"),
                                                   QStringLiteral("/compilacao/libvestrel_nao_existe.so")),
              QStringLiteral("/compilacao/libvestrel_nao_existe.so"));

    BibliotecaDinamica modulo(QStringLiteral("/compilacao/libvestrel_nao_existe.so"));
    void (*entrada)() = reinterpret_cast<void (*)()>(&std::abort);
    modulo.resolve("vestrel_entrada", entrada);
    EXPECT_EQ(entrada, nullptr);
    EXPECT_FALSE(modulo.erro().isEmpty());
}
