// The coded-value check of the 4.00 guides against the real lot writers and the official
// schemas: for every version and every guide kind, each code the pickers offer (and a few they
// do not) put into a complete guide passes the check exactly when the file the writer makes of
// that guide passes the version's schema.
#include "GuiaCodigos.h"
#include "GuiaDominios.h"
#include "LoteNovoFixture.h"
#include "TissArquivo.h"
#include "TissDominios.h"
#include "TissValidador.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace GuiaDominiosParidadeCasos {

using namespace LoteNovoFixture;

namespace {

enum class Onde { Guia, Linha, Despesa };

struct Coluna
{
    Onde onde;
    const char *coluna;
    QStringList codigos; // what the pickers offer, then values no picker offers
};

QStringList codigosDe(GuiaCodigos::Conjunto c)
{
    QStringList l;
    for (const GuiaCodigos::Item &i : GuiaCodigos::itens(c))
        l << (c == GuiaCodigos::Conjunto::UF ? i.texto : i.codigo);
    return l;
}

QStringList mais(QStringList l, const QStringList &outros)
{
    l << outros;
    return l;
}

// The coded columns each kind carries into its file.
QList<Coluna> colunas(const QString &tipo)
{
    using C = GuiaCodigos::Conjunto;
    const QStringList tabelas{"00", "18", "19", "20", "22", "90", "98", "99"};
    // a CBO of every version, one of 4.x only and one of none
    const QStringList cbos{"225125", "131220", "999999"};
    const QList<Coluna> comuns{{Onde::Guia, "AtendimentoRN", mais(codigosDe(C::RecemNascido), {"X"})}};
    if (tipo == QLatin1String("C"))
        return comuns
               + QList<Coluna>{{Onde::Guia, "ConselhoProfExecutante", mais(codigosDe(C::Conselho), {"16"})},
                               {Onde::Guia, "UFProfExecutante", mais(codigosDe(C::UF), {"XX"})},
                               {Onde::Guia, "CBOProfExecutante", cbos},
                               {Onde::Guia, "IndicacaoAcidente", mais(codigosDe(C::IndicacaoAcidente), {"3"})},
                               {Onde::Guia, "CoberturaEspecial", mais(codigosDe(C::CoberturaEspecial), {"04"})},
                               {Onde::Guia, "RegimeAtendimento", mais(codigosDe(C::RegimeAtendimento), {"06"})},
                               {Onde::Guia, "SaudeOcupacional", mais(codigosDe(C::SaudeOcupacional), {"07"})},
                               {Onde::Guia, "TipoConsulta", mais(codigosDe(C::TipoConsulta), {"5"})},
                               {Onde::Linha, "Tabela", tabelas}};
    if (tipo == QLatin1String("E"))
        return comuns
               + QList<Coluna>{{Onde::Guia, "ConselhoProfSol", mais(codigosDe(C::Conselho), {"16"})},
                               {Onde::Guia, "UFProfSol", codigosDe(C::UF)},
                               {Onde::Guia, "CBOSol", cbos},
                               {Onde::Guia, "CaraterAtendimento", mais(codigosDe(C::CaraterAtendimento), {"3"})},
                               {Onde::Guia, "CoberturaEspecial", mais(codigosDe(C::CoberturaEspecial), {"04"})},
                               {Onde::Guia, "TipoAtendimento", mais(codigosDe(C::TipoAtendimento), {"12", "24"})},
                               {Onde::Guia, "IndicacaoAcidente", codigosDe(C::IndicacaoAcidente)},
                               {Onde::Guia, "TipoConsulta", codigosDe(C::TipoConsulta)},
                               {Onde::Guia, "MotivoEncerraAtend", mais(codigosDe(C::MotivoEncerramento), {"44"})},
                               {Onde::Guia, "RegimeAtendimento", codigosDe(C::RegimeAtendimento)},
                               {Onde::Guia, "SaudeOcupacional", codigosDe(C::SaudeOcupacional)},
                               {Onde::Linha, "Tabela", tabelas},
                               {Onde::Linha, "GrauPart", mais(codigosDe(C::GrauParticipacao), {"14"})},
                               {Onde::Linha, "ConselhoProfissional", codigosDe(C::Conselho)},
                               {Onde::Linha, "UFProfissional", codigosDe(C::UF)},
                               {Onde::Linha, "CodigoCBO", cbos},
                               {Onde::Despesa, "Out_dm_outrasDespesas", mais(codigosDe(C::OutrasDespesas), {"04"})},
                               {Onde::Despesa, "term_Codigo", tabelas},
                               {Onde::Despesa, "Out_unidadeMedida", {"036", "001", "999"}}};
    return comuns
           + QList<Coluna>{{Onde::Linha, "Tabela", tabelas},
                           {Onde::Linha, "Via", {"1", "2", "3", "4"}},
                           {Onde::Linha, "Tecnica", {"1", "2", "3", "4"}},
                           {Onde::Linha, "GrauPart", mais(codigosDe(C::GrauParticipacao), {"14"})},
                           {Onde::Linha, "ConselhoProfissional", mais(codigosDe(C::Conselho), {"16"})},
                           {Onde::Linha, "UFProfissional", codigosDe(C::UF)},
                           {Onde::Linha, "CodigoCBO", cbos}};
}

// The guide kind of the guide's row for a lot kind.
QString tipoGuia(const QString &tipoLote)
{
    return tipoLote == QLatin1String("E") ? QStringLiteral("S") : tipoLote;
}

Guia comCodigo(const QString &tipo, const Coluna &c, const QString &codigo)
{
    Guia g = guiaDe(tipo, true);
    const QString coluna = QLatin1String(c.coluna);
    switch (c.onde) {
    case Onde::Guia:
        (*g.linha)[coluna] = codigo;
        break;
    case Onde::Linha:
        for (Linha &l : g.itens)
            l[coluna] = codigo;
        break;
    case Onde::Despesa:
        for (Linha &d : g.despesas)
            d[coluna] = codigo;
        break;
    }
    (*g.linha)[QStringLiteral("GuTipoGuia")] = tipoGuia(tipo);
    return g;
}

GuiaDominios::Dados dados(const Guia &g)
{
    GuiaDominios::Dados d;
    d.guia = *g.linha;
    d.linhas = QList<QVariantMap>(g.itens.cbegin(), g.itens.cend());
    d.despesas = QList<QVariantMap>(g.despesas.cbegin(), g.despesas.cend());
    return d;
}

class GuiaDominiosParidade : public ::testing::TestWithParam<std::tuple<int, const char *>>
{};

TEST_P(GuiaDominiosParidade, ChecksWhatTheSchemaRefusesAndNothingElse)
{
    const int versao = std::get<0>(GetParam());
    const QString tipo = QLatin1String(std::get<1>(GetParam()));
    const TissVersaoLote v = *TissVersaoLote::doCodigo(versao);
    const QString esquemas = TissArquivo::pastaEsquemas();
    ASSERT_TRUE(TissDominios::disponivel(versao)) << TissDominios::erro(versao).toStdString();

    // the complete guide itself passes both
    {
        const Guia g = comCodigo(tipo, colunas(tipo).first(), QStringLiteral("N"));
        ASSERT_TRUE(GuiaDominios::confere(dados(g), versao).isEmpty());
        const Lote lote = escreve(versao, tipo, {g});
        ASSERT_TRUE(lote.problemas.isEmpty()) << lote.problemas.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(TissValidador::valida(lote.bytes, v, esquemas), std::nullopt);
    }
    int recusados = 0, aceitos = 0;
    for (const Coluna &c : colunas(tipo)) {
        for (const QString &codigo : c.codigos) {
            SCOPED_TRACE((QStringLiteral("%1 %2 %3 = \"%4\"").arg(v.texto, tipo, QLatin1String(c.coluna), codigo))
                             .toStdString());
            const Guia g = comCodigo(tipo, c, codigo);
            const QList<GuiaDominios::Falha> falhas = GuiaDominios::confere(dados(g), versao);
            const Lote lote = escreve(versao, tipo, {g});
            // a value the writer itself refuses (an unknown state) makes no file: the check refuses it too
            const bool arquivoValido =
                lote.problemas.isEmpty() && !TissValidador::valida(lote.bytes, v, esquemas).has_value();
            EXPECT_EQ(falhas.isEmpty(), arquivoValido)
                << (falhas.isEmpty() ? lote.problemas.join(QLatin1Char('\n')).toStdString()
                                     : GuiaDominios::mensagemEditor(falhas.first()).toStdString());
            for (const GuiaDominios::Falha &f : falhas) {
                EXPECT_EQ(f.valor, codigo);
                EXPECT_EQ(f.versao, versao);
            }
            (falhas.isEmpty() ? aceitos : recusados)++;
        }
    }
    // every table refuses something (the values no picker offers) and accepts most of what is offered
    EXPECT_GT(recusados, 0);
    EXPECT_GT(aceitos, recusados);
}

INSTANTIATE_TEST_SUITE_P(VersoesETipos, GuiaDominiosParidade,
                         ::testing::Combine(::testing::Range(1, 10), ::testing::Values("C", "E", "H")));

// The fault met by a new user: an SP/SADT guide of a 4.01.00 operator with "05 - Exame
// Ambulatorial", which 3.x and 4.00.00 accept and 4.01.00 no longer does.
TEST(GuiaDominios, NamesTheAttendanceKindThatTheVersionDropped)
{
    using C = GuiaCodigos::Conjunto;
    const Guia g = comCodigo(QStringLiteral("E"), Coluna{Onde::Guia, "TipoAtendimento", {}}, QStringLiteral("05"));
    for (int versao : {1, 6, 7})
        EXPECT_TRUE(GuiaDominios::confere(dados(g), versao).isEmpty()) << versao;
    const QList<GuiaDominios::Falha> falhas = GuiaDominios::confere(dados(g), 9);
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_EQ(falhas.first().legenda, QStringLiteral("Tipo de Atendimento:"));
    EXPECT_EQ(GuiaDominios::mensagemEditor(falhas.first()),
              QStringLiteral("Tipo de Atendimento: o código \"05\" não é aceito na versão 4.01.00 do TISS."));
    EXPECT_EQ(GuiaDominios::mensagemLote(QStringLiteral("123"), QStringLiteral("ANA SOUZA"), falhas.first()),
              QStringLiteral("Guia 123 - ANA SOUZA: o tipo de atendimento \"05\" não é aceito na versão 4.01.00 do "
                             "TISS."));
    // the pickers' own filter agrees
    EXPECT_TRUE(GuiaCodigos::aceitoNaVersao(C::TipoAtendimento, QStringLiteral("05"), 6));
    EXPECT_FALSE(GuiaCodigos::aceitoNaVersao(C::TipoAtendimento, QStringLiteral("05"), 9));
    EXPECT_FALSE(GuiaCodigos::aceitoNaVersao(C::TipoAtendimento, QStringLiteral("23"), 6));
    EXPECT_TRUE(GuiaCodigos::aceitoNaVersao(C::TipoAtendimento, QStringLiteral("23"), 9));
}

// A line's and an expense's refusal name their item, in the editor's words and in the lot's.
TEST(GuiaDominios, NamesTheItemOfARefusedLineCode)
{
    Guia g = guiaDe(QStringLiteral("E"), true);
    (*g.linha)[QStringLiteral("GuTipoGuia")] = QStringLiteral("S");
    g.itens[1][QStringLiteral("ConselhoProfissional")] = QStringLiteral("12"); // CRBM: from 4.00.00 on
    g.despesas[0][QStringLiteral("Out_unidadeMedida")] = QStringLiteral("999");
    const QList<GuiaDominios::Falha> falhas = GuiaDominios::confere(dados(g), 5);
    ASSERT_EQ(falhas.size(), 2);
    EXPECT_EQ(GuiaDominios::mensagemEditor(falhas.at(0)),
              QStringLiteral("Item 2 - Conselho: o código \"12\" não é aceito na versão 3.04.01 do TISS."));
    EXPECT_EQ(GuiaDominios::mensagemLote(QStringLiteral("G0001"), QStringLiteral("MARIA SILVA"), falhas.at(1)),
              QStringLiteral("Guia G0001 - MARIA SILVA: a unidade de medida da despesa 1 \"999\" não é aceita na "
                             "versão 3.04.01 do TISS."));
    EXPECT_EQ(falhas.at(0).nome, QStringLiteral("o conselho profissional do profissional da equipe do procedimento 2"));
    EXPECT_EQ(falhas.at(0).legenda, QStringLiteral("GrProcedimentos"));
    // the same guide in 4.01.00: the council is accepted, the unit still is not
    EXPECT_EQ(GuiaDominios::confere(dados(g), 9).size(), 1);
}

} // namespace

} // namespace GuiaDominiosParidadeCasos
