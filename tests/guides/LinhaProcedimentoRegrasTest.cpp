// The one check of a procedure line, without widgets: the order of the checks, the field each
// refusal names, and what a dialog's own rules add (the choice in the list, the procedure's and
// the professional's refusals and when the procedure's is asked). And the check of a 4.00
// guide's other-expense row.
#include "LinhaProcedimentoRegras.h"

#include <gtest/gtest.h>

#include <functional>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace linha_procedimento_regras_test {

using namespace LinhaProcedimento;

namespace {

// A line every dialog accepts: a chosen procedure, one unit, route and technique, with a
// professional whose degree and CPF are filled.
LinhaProcedimento::EntradaLinha linhaBoa()
{
    // Cases start from this line and break only what they name, so it must stay acceptable under
    // all three rule sets below. Otherwise a case could be refused for a reason it does not mean
    // to test.
    LinhaProcedimento::EntradaLinha e;
    e.listaComLinhas = true;
    e.escolhido = true;
    e.procedimento = {7, QStringLiteral("40301010"), QStringLiteral("Hemograma"), QStringLiteral("22"), {}};
    e.quantidade = 1;
    // Items are list positions where -1 means nothing chosen. Position 0 is a valid choice for the
    // technique, so a check for "not greater than zero" would wrongly refuse this line.
    e.itemVia = 1;
    e.itemTecnica = 0;
    e.comProfissional = true;
    e.grau = QStringLiteral("12 Clínico");
    // The code is held twice: here as the field's own text, tested for being blank, and in the
    // professional, tested for width. The cases change one or the other to reach the matching
    // check. This value has exactly 14 characters, the widest that is accepted.
    e.codigoOpCPF = QStringLiteral("123.456.789-09");
    Profissional p;
    p.medId = 3;
    p.nome = QStringLiteral("Dra. Ana");
    p.grau = QStringLiteral("12");
    p.codigoOpCPF = e.codigoOpCPF;
    e.profissional = p;
    return e;
}

// An empty string means the procedure is accepted; other text is the refusal shown to the user.
// Trimming makes a table of only spaces count as missing.
QString semTabela(const LinhaProcedimento::Procedimento &p)
{
    return p.tabela.trimmed().isEmpty() ? QStringLiteral("sem tabela") : QString();
}

// The 4.00 dialog's rules, the older SP/SADT's and the booking editor's (with a stand-in for the
// older guides' procedure refusal).
RegrasLinha regras400()
{
    // Only the professional's rule is set here, so the remaining fields keep the defaults of
    // RegrasLinha. The two rule sets below build on this one, and a change here reaches them as
    // well.
    RegrasLinha r;
    r.confereProfissional = recusaProfissional;
    return r;
}
RegrasLinha regrasSADTAntiga()
{
    RegrasLinha r = regras400();
    r.confereProcedimento = semTabela;
    // Moves the procedure's refusal after the route, technique and professional checks. Without it
    // the refusal comes right after the list check, as the booking rules show.
    r.procedimentoPorUltimo = true;
    return r;
}
RegrasLinha regrasAgendamento()
{
    RegrasLinha r = regras400();
    // Lets a line through although no procedure was clicked in the list; the same line is refused
    // under the 4.00 rules.
    r.exigeEscolha = false;
    r.confereProcedimento = semTabela;
    return r;
}

// One scenario: the rules to apply, the change made to the good line, and the expected refusal.
// The message is compared only when a field is expected, so accepted cases leave it empty.
struct Caso
{
    const char *nome;
    std::function<RegrasLinha()> regras;
    std::function<void(LinhaProcedimento::EntradaLinha &)> muda;
    std::optional<CampoLinha> campo; // none: accepted
    QString mensagem;
};

} // namespace

TEST(LinhaProcedimentoRegrasTest, ConfereLinhaCasos)
{
    // One character over the limit of 70, so the refusal message must quote both numbers, 70 and
    // 71.
    const QString nome71(71, QLatin1Char('N'));
    const Caso casos[] = {
        {"aceita", regras400, [](LinhaProcedimento::EntradaLinha &) {}, std::nullopt, {}},
        {"sem lista", regras400,
         [](LinhaProcedimento::EntradaLinha &e) {
             // Many cases also break a field that is checked later. Here the quantity is 0 too,
             // and the expected answer still names the search field, which proves that the list is
             // checked before the quantity.
             e.listaComLinhas = false;
             e.quantidade = 0;
         },
         CampoLinha::Busca, QStringLiteral("Selecione um procedimento.")},
        {"não escolhido", regras400,
         [](LinhaProcedimento::EntradaLinha &e) {
             // The quantity is wrong as well, so this row fixes the choice in the list as coming
             // before the quantity.
             e.escolhido = false;
             e.quantidade = 0;
         },
         CampoLinha::Busca, QStringLiteral("Selecione um procedimento na lista clicando sobre o mesmo.")},
        {"não escolhido no agendamento",
         regrasAgendamento,
         [](LinhaProcedimento::EntradaLinha &e) { e.escolhido = false; },
         std::nullopt,
         {}},
        {"quantidade 0", regras400,
         [](LinhaProcedimento::EntradaLinha &e) {
             // With the route missing too, the quantity must be the one reported.
             e.quantidade = 0;
             e.itemVia = -1;
         },
         CampoLinha::Quantidade, QStringLiteral("Informe a quantidade")},
        {"sem via", regras400,
         [](LinhaProcedimento::EntradaLinha &e) {
             // Route and technique are both missing; the route is reported first.
             e.itemVia = -1;
             e.itemTecnica = -1;
         },
         CampoLinha::Via, QStringLiteral("Marque a via de acesso utilizada.")},
        {"sem técnica", regras400,
         [](LinhaProcedimento::EntradaLinha &e) {
             // The empty degree must stay unreported while the technique is missing.
             e.itemTecnica = -1;
             e.grau.clear();
         },
         CampoLinha::Tecnica, QStringLiteral("Marque a técnica utilizada.")},
        {"grau vazio", regras400,
         [](LinhaProcedimento::EntradaLinha &e) {
             // Degree and code are both empty, and the degree wins. The next row shows that a
             // single digit, as in "1 Auxiliar", is refused with the same message as an empty
             // degree.
             e.grau.clear();
             e.codigoOpCPF.clear();
         },
         CampoLinha::Grau, QStringLiteral("Informe o grau de participação.")},
        {"grau de um dígito", regras400,
         [](LinhaProcedimento::EntradaLinha &e) { e.grau = QStringLiteral("1 Auxiliar"); }, CampoLinha::Grau,
         QStringLiteral("Informe o grau de participação.")},
        {"CPF em branco", regras400, [](LinhaProcedimento::EntradaLinha &e) { e.codigoOpCPF = QStringLiteral("   "); },
         CampoLinha::CodigoOpCPF, QStringLiteral("Informe o código na operadora ou o CPF.")},
        {"sem profissional nada dele é conferido",
         regras400,
         [](LinhaProcedimento::EntradaLinha &e) {
             // Turning the professional off must skip both the degree and the code checks, so the
             // two are emptied to show that neither is looked at.
             e.comProfissional = false;
             e.grau.clear();
             e.codigoOpCPF.clear();
         },
         std::nullopt,
         {}},
        {"nome largo demais na 4.00", regras400,
         [&](LinhaProcedimento::EntradaLinha &e) { e.profissional->nome = nome71; }, CampoLinha::Profissional,
         QStringLiteral("O campo \"Profissional\" aceita no máximo 70 caracteres na guia (71 informados).")},
        {"nome largo sem regra do profissional",
         [] { return RegrasLinha{}; },
         [&](LinhaProcedimento::EntradaLinha &e) { e.profissional->nome = nome71; },
         std::nullopt,
         {}},
        {"profissional fora da lista não é medido",
         regras400,
         [&](LinhaProcedimento::EntradaLinha &e) { e.profissional.reset(); },
         std::nullopt,
         {}},
        {"código largo demais nomeia o CPF", regras400,
         [](LinhaProcedimento::EntradaLinha &e) { e.profissional->codigoOpCPF = QStringLiteral("123456789012345"); },
         CampoLinha::CodigoOpCPF,
         QStringLiteral(
             "O campo \"CPF ou Código na operadora\" aceita no máximo 14 caracteres na guia (15 informados).")},
        {"procedimento recusado logo após a lista", regrasAgendamento,
         [](LinhaProcedimento::EntradaLinha &e) {
             // Under the booking rules the procedure is refused before the missing route is
             // noticed. The next row has the same two faults under the older SP/SADT rules and
             // expects the route instead.
             e.procedimento.tabela = QStringLiteral("  ");
             e.itemVia = -1;
         },
         CampoLinha::Busca, QStringLiteral("sem tabela")},
        {"procedimento recusado por último", regrasSADTAntiga,
         [](LinhaProcedimento::EntradaLinha &e) {
             // Both faults are present, but these rules ask for the procedure last, so the route
             // is what the user hears about.
             e.procedimento.tabela.clear();
             e.itemVia = -1;
         },
         CampoLinha::Via, QStringLiteral("Marque a via de acesso utilizada.")},
        {"procedimento recusado depois do profissional", regrasSADTAntiga,
         [](LinhaProcedimento::EntradaLinha &e) { e.procedimento.tabela.clear(); }, CampoLinha::Busca,
         QStringLiteral("sem tabela")},
        {"profissional antes do procedimento", regrasSADTAntiga,
         [](LinhaProcedimento::EntradaLinha &e) {
             // The blank code is reported ahead of the missing table, which places the
             // professional's checks before the procedure's when the latter comes last.
             e.procedimento.tabela.clear();
             e.codigoOpCPF.clear();
         },
         CampoLinha::CodigoOpCPF, QStringLiteral("Informe o código na operadora ou o CPF.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh good line for each case, so a change made by one case cannot leak into the next.
        LinhaProcedimento::EntradaLinha e = linhaBoa();
        c.muda(e);
        const std::optional<RecusaLinha> r = confereLinha(e, c.regras());
        // ASSERT rather than EXPECT, because the lines below dereference both optionals. If only
        // one of them held a value, going on would read an empty optional.
        ASSERT_EQ(r.has_value(), c.campo.has_value()) << (r ? r->mensagem.toStdString() : std::string("aceita"));
        if (!r)
            continue;
        EXPECT_EQ(r->campo, *c.campo);
        EXPECT_EQ(r->mensagem, c.mensagem);
    }
}

namespace {

// Like the line cases, with one more input: the registry's answer for the code. An empty answer
// stands for a code that is not registered.
struct CasoDespesa
{
    const char *nome;
    std::function<void(EntradaDespesa &)> muda;
    std::optional<TaxaCadastrada> taxa; // what the registry holds for the code
    std::optional<CampoDespesa> campo;  // none: accepted
    QString mensagem;
};

// Fields in order: kind of fee, description, unit of measure. The unit is optional, and a case
// below removes it to reach its own refusal.
TaxaCadastrada taxaBoa()
{
    return {QStringLiteral("T"), QStringLiteral("Taxa de sala"), QStringLiteral("036")};
}

} // namespace

TEST(LinhaProcedimentoRegrasTest, ConfereDespesaCasos)
{
    const QString naoCadastrada = QStringLiteral("Informe um código de taxa cadastrado para este convênio.");
    // Variants of the good fee, each with a single change, so that a refusal can come only from
    // that change.
    TaxaCadastrada semUnidade = taxaBoa();
    semUnidade.unidade.reset();
    TaxaCadastrada diaria = taxaBoa();
    // A fee of kind "D" is refused with the same message as an unregistered code, although the
    // registry does hold it.
    diaria.tipoTaxa = QStringLiteral("D");
    TaxaCadastrada longa = taxaBoa();
    longa.descricao = QString(151, QLatin1Char('x'));
    TaxaCadastrada noLimite = taxaBoa();
    // Exactly 150 characters must pass while 151 are refused, so the pair pins the limit from both
    // sides.
    noLimite.descricao = QString(150, QLatin1Char('x'));
    // As with the procedure lines, several rows carry a second fault to fix the order: code, fee
    // name, quantity, factor, table, and only then the registry. The row without a table has no
    // registered fee either, and the table must be the one reported.
    const CasoDespesa casos[] = {
        {"aceita", [](EntradaDespesa &) {}, taxaBoa(), std::nullopt, {}},
        {"sem código", [](EntradaDespesa &e) { e.codigo = QStringLiteral("  "); e.taxa.clear(); }, taxaBoa(),
         CampoDespesa::Codigo, QStringLiteral("O campo código é obrigatório.")},
        {"sem taxa", [](EntradaDespesa &e) { e.taxa.clear(); e.quantidade = 0; }, taxaBoa(), CampoDespesa::Taxa,
         QStringLiteral("O campo TAXA é obrigatório.")},
        {"quantidade 0", [](EntradaDespesa &e) { e.quantidade = 0; e.fator = 0; }, taxaBoa(),
         CampoDespesa::Quantidade, QStringLiteral("A quantidade está incorreta.")},
        {"fator 0", [](EntradaDespesa &e) { e.fator = 0; e.tabela.clear(); }, taxaBoa(), CampoDespesa::Fator,
         QStringLiteral("A redução ou acréscimo está incorreta.")},
        {"sem tabela, antes do cadastro", [](EntradaDespesa &e) { e.tabela = QStringLiteral(" "); }, std::nullopt,
         CampoDespesa::Tabela, QStringLiteral("A tabela TISS de terminologia deve ser informada.")},
        {"código fora do cadastro", [](EntradaDespesa &) {}, std::nullopt, CampoDespesa::Codigo, naoCadastrada},
        {"diária não se lança aqui", [](EntradaDespesa &) {}, diaria, CampoDespesa::Codigo, naoCadastrada},
        {"unidade desconhecida", [](EntradaDespesa &) {}, semUnidade, CampoDespesa::Codigo,
         QStringLiteral("A unidade de medida desta taxa não foi encontrada, confira o cadastro de taxas.")},
        {"descrição larga demais", [](EntradaDespesa &) {}, longa, CampoDespesa::Taxa,
         QStringLiteral("O campo \"Taxa\" aceita no máximo 150 caracteres na guia (151 informados).")},
        {"descrição no limite", [](EntradaDespesa &) {}, noLimite, std::nullopt, {}},
    };
    for (const CasoDespesa &c : casos) {
        SCOPED_TRACE(c.nome);
        // The spaces around the code are deliberate: the accepted cases check further down that
        // the lookup receives it trimmed.
        EntradaDespesa e{QStringLiteral(" 60023 "), QStringLiteral("Taxa de sala"), 2, 1, QStringLiteral("Tabela 18")};
        c.muda(e);
        QString pedido;
        DespesaConferida aceita;
        // The lookup is a callback, so the test needs no database. It records the code it was
        // asked for and hands back the fee of the case; the accepted row comes out through the
        // last argument.
        const auto r = confereDespesa(
            e,
            [&](const QString &codigo) {
                pedido = codigo;
                return c.taxa;
            },
            &aceita);
        ASSERT_EQ(r.has_value(), c.campo.has_value()) << (r ? r->mensagem.toStdString() : std::string("aceita"));
        // A refused case ends here, since the output row and the recorded code are checked only
        // for accepted ones.
        if (r) {
            EXPECT_EQ(r->campo, *c.campo);
            EXPECT_EQ(r->mensagem, c.mensagem);
            continue;
        }
        EXPECT_EQ(pedido, QStringLiteral("60023")); // the registry is asked for the trimmed code
        // The registry's kind "T" becomes "07" in the accepted row, and the description and unit
        // come from the registry's fee.
        EXPECT_EQ(aceita.tipo, QStringLiteral("07"));
        EXPECT_EQ(aceita.descricao, c.taxa->descricao);
        EXPECT_EQ(aceita.unidade, QStringLiteral("036"));
    }
}

} // namespace linha_procedimento_regras_test
