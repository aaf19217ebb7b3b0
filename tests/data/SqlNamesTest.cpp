// The one check of the names that enter SQL text: a column is one of the table's real columns, a
// table one of the caller's; anything else is refused, naming it, before a statement is built.
#include "DataTestConnection.h"
#include "SqlNames.h"
#include "platform/AppError.h"

#include <gtest/gtest.h>

namespace {

const QString kTabelaNomes = QStringLiteral("vestrel35_clientes.cad_cooperativa");

// The error text of a refused name (empty when it was taken).
template <typename F>
QString recusaNomes(F &&f)
{
    try {
        f();
    } catch (const AppError &e) {
        return e.message();
    }
    return {};
}

TEST(SqlNames, AColumnIsTakenOnlyWhenTheTableHasIt)
{
    auto conn = makeTestConnection();
    // taken: the table's columns, in any case
    const struct
    {
        const char *nome;
        const char *sql;
    } aceitas[] = {{"cop_Nome", "`cop_Nome`"}, {"COP_NOME", "`COP_NOME`"}, {"Cli_ID", "`Cli_ID`"}};
    for (const auto &a : aceitas)
        EXPECT_EQ(SqlNames::coluna(*conn, kTabelaNomes, QString::fromUtf8(a.nome)), QString::fromUtf8(a.sql)) << a.nome;

    // refused, each named in the message: unknown, empty, quoting or statement tricks, a NUL,
    // a blank, an emoji, a backslash
    const QStringList recusadas{
        QStringLiteral("nao_existe"),
        QString(),
        QStringLiteral("cop_Nome`"),
        QStringLiteral("cop_Nome`, `cop_CNPJ"),
        QStringLiteral("cop_Nome) VALUES (1); DROP TABLE cad_cooperativa; --"),
        QStringLiteral("cop_Nome'"),
        QStringLiteral("cop_Nome") + QChar(u'\0'),
        QStringLiteral("cop_Nome "),
        QString::fromUtf8("cop_Nome\xF0\x9F\x98\x80"),
        QStringLiteral("cop\\_Nome"),
    };
    for (const QString &nome : recusadas) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(recusaNomes([&] { SqlNames::coluna(*conn, kTabelaNomes, nome); }),
                  QStringLiteral("Coluna desconhecida em %1: %2").arg(kTabelaNomes, nome));
    }
    // one unknown name among known ones refuses the whole list
    EXPECT_EQ(recusaNomes([&] {
                  SqlNames::colunas(*conn, kTabelaNomes, {QStringLiteral("cop_ID"), QStringLiteral("cop_Nomes")});
              }),
              QStringLiteral("Coluna desconhecida em %1: cop_Nomes").arg(kTabelaNomes));
    EXPECT_EQ(SqlNames::colunas(*conn, kTabelaNomes, {QStringLiteral("cop_ID"), QStringLiteral("cop_Nome")}),
              (QStringList{QStringLiteral("`cop_ID`"), QStringLiteral("`cop_Nome`")}));
}

TEST(SqlNames, ATableIsTakenOnlyFromTheCallersList)
{
    const QStringList minhas{kTabelaNomes, QStringLiteral("vestrel35_clientes.rel_coopmedico")};
    EXPECT_EQ(SqlNames::tabela(kTabelaNomes, minhas), QStringLiteral("`vestrel35_clientes`.`cad_cooperativa`"));
    EXPECT_EQ(SqlNames::tabela(QStringLiteral("VESTREL35_CLIENTES.REL_COOPMEDICO"), minhas),
              QStringLiteral("`VESTREL35_CLIENTES`.`REL_COOPMEDICO`"));
    const QStringList recusadas{QStringLiteral("vestrel35_clientes.cad_medicos"), QStringLiteral("cad_cooperativa"),
                                QString(), kTabelaNomes + QStringLiteral("; DROP TABLE x"),
                                kTabelaNomes + QChar(u'\0')};
    for (const QString &nome : recusadas) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(recusaNomes([&] { SqlNames::tabela(nome, minhas); }), QStringLiteral("Tabela desconhecida: ") + nome);
    }
}

} // namespace
