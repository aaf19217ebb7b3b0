// The month per operator as the report reads it, in one statement: the lines of an operator in
// the order of their sources, appointments without a known operator on one nameless line, a 4.00
// lot of an unknown operator under its own code, and the totals line carried by every line.
#include "RelatoriosFaturamentoFixture.h"

#include "RelatoriosFaturamentoSql.h"

#include <gtest/gtest.h>

namespace RelatoriosFaturamentoMesCasos {

using namespace RelatoriosFixture;
namespace R = RelatoriosFaturamento;

namespace {

TEST(RelatoriosMesTest, LinesPerOperatorCarryTheTotalsLine)
{
    limpa();
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    constexpr qint64 kSemCadastro = 99998; // no operator has this key
    // 4.00, fee and older lots of one operator, created in the reverse of their listed order
    guia400({.lote = loteNovo({{2024, 5, 20}, {9, 0}}), .total = 200, .recebido = 150, .glosa = 50});
    honorario(loteAntigo("H", {2024, 5, 12}), {2024, 5, 11}, 50, 50, 0);
    const qint64 lote = loteAntigo("C", {2024, 5, 10});
    consulta({.dia = {2024, 5, 8}, .total = 100, .lote = lote, .recebido = 80, .glosa = 20});
    // appointments whose operator is unknown or missing: one nameless line
    consulta({.dia = {2024, 5, 9}, .op = kSemCadastro, .total = 10, .lote = lote});
    const qint64 semOperadora = consulta({.dia = {2024, 5, 9}, .total = 5, .lote = lote});
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Op_ID=NULL WHERE Con_Codigo=?"), {semOperadora});
    // a 4.00 lot of an operator without registry row keeps its code
    guia400({.lote = loteNovo({{2024, 5, 21}, {9, 0}}, "A", kSemCadastro), .total = 30});

    const QStringList cols{"Op_ID",          "Op_Fantasia", "Qtde de Guias", "Valor Total Faturado",
                           "Total Recebido", "TotFaturado", "TotGuias",      "TotRecebido",
                           "TotGlosa"};
    const QString totais = QStringLiteral("395.00|6.00|280.00|70.00");
    const QStringList esperadas{
        "||2|15.00||" + totais,
        "99998||1|30.00||" + totais,
        "30001|Saúde Vida|1|100.00|80.00|" + totais,
        "30001|Saúde Vida|1|50.00|50.00|" + totais,
        "30001|Saúde Vida|1|200.00|150.00|" + totais,
    };
    const QVariantMap p = R::parametrosMes(TestSession::Matriz, 5, 2024);
    for (const R::Base base : {R::Base::DataLote, R::Base::DataProcedimento}) {
        EXPECT_EQ(linhas(R::porOperadora(base), p, cols), esperadas) << static_cast<int>(base);
        EXPECT_EQ(linhas(R::totais(base), p,
                         {"SUM(ValorTotalFaturado)", "SUM(QtdedeGuias)", "SUM(TotalRecebido)", "SUM(TotalGlosa)"}),
                  QStringList{totais})
            << static_cast<int>(base);
    }
    // a month without lines: no line, and a totals line of nothing
    const QVariantMap junho = R::parametrosMes(TestSession::Matriz, 6, 2024);
    EXPECT_TRUE(linhas(R::porOperadora(R::Base::DataProcedimento), junho, cols).isEmpty());
    EXPECT_EQ(linhas(R::totais(R::Base::DataProcedimento), junho, {"SUM(ValorTotalFaturado)", "SUM(QtdedeGuias)"}),
              QStringList{"|"});
}

} // namespace

} // namespace RelatoriosFaturamentoMesCasos
