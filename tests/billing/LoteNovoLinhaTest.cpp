// The rows the new-standard lot writers read: rows of one statement share their column names but
// never each other's changes, a row reads like the map it was made of, and the writers read each
// row by its own names even when rows of one statement differ.
#include "LoteNovoFixture.h"

#include <gtest/gtest.h>

namespace LoteNovoLinhaCasos {

using namespace LoteNovoFixture;

// Rows of one statement share their names; a name set or removed in one row changes that row
// alone, and the places of its later columns follow.
TEST(LoteNovoLinhaTest, RowsOfOneStatementShareTheirNamesOnly)
{
    const Linha::Molde molde({QStringLiteral("GuiID"), QStringLiteral("SeqRef"), QStringLiteral("VrTotal")});
    Linha a = molde.linha({1, QStringLiteral("1"), 10.0});
    Linha b = molde.linha({2, QStringLiteral("2"), 20.0});
    EXPECT_EQ(a.identidadeColunas(), b.identidadeColunas());

    EXPECT_EQ(b.remove(QStringLiteral("GuiID")), 1);
    EXPECT_EQ(b.remove(QStringLiteral("GuiID")), 0);
    EXPECT_NE(a.identidadeColunas(), b.identidadeColunas());
    EXPECT_EQ(b.keys(), (QStringList{"SeqRef", "VrTotal"}));
    EXPECT_EQ(b.value(QStringLiteral("VrTotal")), QVariant(20.0));
    EXPECT_EQ(b.value(QStringLiteral("GuiID"), 7), QVariant(7));

    a[QStringLiteral("Descricao")] = QStringLiteral("HEMOGRAMA");
    a[QStringLiteral("SeqRef")] = QStringLiteral("9");
    EXPECT_EQ(QVariantMap(a),
              (QVariantMap{{"GuiID", 1}, {"SeqRef", "9"}, {"VrTotal", 10.0}, {"Descricao", "HEMOGRAMA"}}));
    EXPECT_EQ(QVariantMap(b), (QVariantMap{{"SeqRef", "2"}, {"VrTotal", 20.0}}));
    const Linha c = molde.linha({3, QStringLiteral("3"), 30.0});
    EXPECT_FALSE(c.contains(QStringLiteral("Descricao")));
    EXPECT_EQ(QVariantMap(c), (QVariantMap{{"GuiID", 3}, {"SeqRef", "3"}, {"VrTotal", 30.0}}));

    QStringList chaves;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        chaves << it.key() + QLatin1Char('=') + it.value().toString();
    EXPECT_EQ(chaves, (QStringList{"GuiID=1", "SeqRef=9", "VrTotal=10", "Descricao=HEMOGRAMA"}));
}

// A row made of a map or of pairs reads as that map does (a name given twice: the later value).
TEST(LoteNovoLinhaTest, ReadsAsTheMapItWasMadeOf)
{
    using Pares = QList<std::pair<QString, QVariant>>;
    const QList<Pares> casos = {
        {},
        {{"Tabela", "22"}},
        {{"VrTotal", 1.5}, {"Tabela", "22"}, {"Qtde", QVariant()}},
        {{"SeqRef", "1"}, {"SeqRef", "2"}, {"Tabela", "22"}},
    };
    for (const Pares &pares : casos) {
        QVariantMap mapa;
        Linha dePares;
        for (const auto &[nome, valor] : pares) {
            mapa.insert(nome, valor);
            dePares.insert(nome, valor);
        }
        SCOPED_TRACE(mapa.keys().join(QLatin1Char(',')).toStdString());
        const Linha deMapa(mapa);
        EXPECT_EQ(QVariantMap(dePares), mapa);
        EXPECT_EQ(QVariantMap(deMapa), mapa);
        EXPECT_EQ(dePares.size(), mapa.size());
        for (auto it = mapa.cbegin(); it != mapa.cend(); ++it) {
            EXPECT_TRUE(dePares.contains(it.key()));
            EXPECT_EQ(dePares.value(it.key()), it.value());
            EXPECT_EQ(deMapa.value(it.key()), it.value());
        }
        EXPECT_FALSE(dePares.contains(QStringLiteral("Descricao")));
    }
    EXPECT_EQ(QVariantMap(Linha{{"SeqRef", "1"}, {"Tabela", "22"}, {"SeqRef", "2"}}),
              (QVariantMap{{"SeqRef", "1"}, {"Tabela", "22"}, {"SeqRef", "2"}}));
}

// The writers read each row by its own names: lines of one statement, then lines of the same
// statement whose columns moved or went missing, write what the same lines as maps write.
TEST(LoteNovoLinhaTest, WritersReadEachRowByItsOwnNames)
{
    const Guia modelo = exame(true);
    // the statement's names in another order than the maps', so places differ
    QStringList nomes = modelo.itens[0].keys();
    std::reverse(nomes.begin(), nomes.end());
    const Linha::Molde molde(nomes);
    const auto doMolde = [&](const Linha &l) {
        QVariantList valores;
        for (const QString &n : nomes)
            valores << l.value(n);
        return molde.linha(valores);
    };
    Guia lido = modelo;
    for (Linha &l : lido.itens)
        l = doMolde(l);
    Guia mudado = lido;
    const QVariant descricao = mudado.itens[0].value(QStringLiteral("Descricao"));
    mudado.itens[0].remove(QStringLiteral("Descricao")); // the later columns move one place
    mudado.itens[0].insert(QStringLiteral("Descricao"), descricao);
    mudado.itens[1].remove(QStringLiteral("SeqRef"));
    mudado.itens[1].insert(QStringLiteral("SeqRef"), QStringLiteral("2"));

    const Lote esperado = escreve(9, QStringLiteral("E"), {modelo, modelo, modelo, modelo});
    const Lote l = escreve(9, QStringLiteral("E"), {modelo, lido, mudado, lido});
    ASSERT_TRUE(l.problemas.isEmpty()) << l.problemas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(folhas(l.bytes), folhas(esperado.bytes));

    Guia semDescricao = lido;
    semDescricao.itens[1].remove(QStringLiteral("Descricao"));
    EXPECT_EQ(
        escreve(9, QStringLiteral("E"), {lido, semDescricao, lido}).problemas,
        QStringList{QStringLiteral("Guia G0001 - MARIA SILVA: item 2: Descrição do procedimento não informado.")});
}

} // namespace LoteNovoLinhaCasos
