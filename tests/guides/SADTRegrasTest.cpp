// The SP/SADT guide's check as a table: a passing guide under an operator row with every flag on,
// then one change per case with the exact texts in table order and the items painted; the
// operator's required marks; then on the database: the texts of sp_guiaexame for empty codes, the
// operator's "E" row, and the demo validated guide passing every rule.
#include "DataTestConnection.h"
#include "GuiaConsultaGravacao.h"
#include "GuiaSADT.h"
#include "RegistroTeste.h"
#include "SADTRegras.h"
#include "TestDatabase.h"

#include <QDate>
#include <QSqlField>
#include <QSqlQuery>

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace sadt_regras_test {

using namespace GuiaRegras;

namespace {

using RegistroTeste::registro;

// The columns of sp_guiaexame the check reads, of a guide that passes every rule.
QVariantMap guiaBase()
{
    // The values fit together, so changing one can break cases elsewhere. The password has 7
    // digits (limits 6 to 9), the operator number 6 and the main number 5 (both 4 to 8), the card
    // 11 (10 to 17). The care on 4 May falls before the card's expiry. The consultation kind is
    // empty because the attendance kind is 05, and rule 38 rejects a kind beside anything but 04.
    return {{"GuID", 7},
            {"VersaoTISS", 9},
            {"GuTipoCobranca", "C"},
            {"DataAtendimento", QDate(2026, 5, 4)},
            {"NumGuiaOperadora", "998877"},
            {"NumGuiaSolIntern", "12345"},
            {"DataAutoriz", QDate(2026, 5, 1)},
            {"Senha", "1234567"},
            {"SenhaValidade", QDate(2026, 6, 1)},
            {"RegANS", "123456"},
            {"NumCarteira", "12345678901"},
            {"ValidadeCarteira", QDate(2026, 12, 31)},
            {"IndicacaoClinica", "Dor abdominal"},
            {"ContratadoSolOperadora", "100234"},
            {"NomeContratadoSol", "Clínica São Lucas"},
            {"ConselhoProfSol", "06"},
            {"ConselhoProfSolD", "06 - CRM"},
            {"NumeroConsSol", "5555"},
            {"UFSD", "SP"},
            {"CBOSol", "225125"},
            {"CBOSolD", "225125 - Médico clínico"},
            {"NomeProfSolicitante", "Dr. José"},
            {"CodigoOperadora", "100234"},
            {"CnesExecutante", "1234567"},
            {"NomeContratadoExecutante", "Clínica São Lucas"},
            {"CaraterAtendimentoD", "1 - Eletivo"},
            {"IndicacaoAcidente", "9"},
            {"IndicacaoAcidenteD", "9 - Não acidente"},
            {"RecemNascido", "Não"},
            {"TipoAtendimento", "05"},
            {"TipoAtendimentoD", "05 - Exame complementar"},
            {"TipoConsulta", ""},
            {"TipoConsultaD", ""}};
}

// Every flag on, limits the baseline meets: operator number and main number 4 to 8 digits, card
// 10 to 17 digits, password 6 to 9 digits.
QVariantMap regraBase()
{
    // Flags are the text "S" or "N", limits are integers. The password's minimum has no flag of
    // its own here: both 6 and 9 are switched by CfgSenhaMax, whereas the operator, main and card
    // numbers have one flag for the maximum and another for the minimum.
    return {{"CfgNumCartao", "S"},        {"CfgNumCatSoNum", "S"},
            {"CfgNumCatTamMax", "S"},     {"CfgNumCatTamMaxNum", 17},
            {"CfgNumCatTamMin", "S"},     {"CfgNumCatTamMinNum", 10},
            {"CfgValidade", "S"},         {"CfgNumGuiaAtOpObrig", "S"},
            {"CfgNumGuiaAtOpNum", "S"},   {"CfgNumGuiaAtOpMax", "S"},
            {"CfgNumGuiaAtOpMaxNum", 8},  {"CfgNumGuiaAtOpMin", "S"},
            {"CfgNumGuiaAtOpMinNum", 4},  {"CfgNumGuiaPrin", "S"},
            {"CfgNumGuiaPrinSoNum", "S"}, {"CfgNumGuiaPrinMax", "S"},
            {"CfgNumGuiaPrinMaxNum", 8},  {"CfgNumGuiaPrinMin", "S"},
            {"CfgNumGuiaPrinMinNum", 4},  {"CfgSenha", "S"},
            {"CfgSenhaSoNum", "S"},       {"CfgSenhaMax", "S"},
            {"CfgSenhaMaxNum", 9},        {"CfgSenhaMinNum", 6},
            {"CfgIndicaAcidente", "S"},   {"CfgTipoConsulta", "S"}};
}

// The messages by rule number.
const QMap<int, QString> kMsg{
    {1, "O tipo de cobrança deve ser informado, campo \"Será faturada como\""},
    {2, "O número da guia na operadora é obrigatório."},
    {3, "O número da guia na operadora só pode conter números."},
    {4, "O tamanho máximo do número da guia da operadora não esta correto, confirme o tamanho."},
    {5, "O tamanho mínimo do número da guia da operadora não esta correto, confirme o tamanho."},
    {6, "O número da guia principal é obrigatório."},
    {7, "O número da guia da guia principal só pode conter números."},
    {8, "O tamanho máximo do número da guia da guia principal não esta correto, confirme o tamanho."},
    {9, "O tamanho mínimo do número da guia da guia principal não esta correto, confirme o tamanho."},
    {10, "O número da carteirinha do paciente é obrigatório."},
    {11, "A carteirinha do convênio deve conter somente números."},
    {12, "O tamanho máximo da carteirinha do paciente não foi informado, confira o número."},
    {13, "O tamanho mínimo da carteirinha do paciente não foi informado, confira o número."},
    {14, "A senha é obrigatória."},
    {15, "A senha deve conter somente números."},
    {16, "A senha tem tamanho fixo, confira se não esta faltando."},
    {18, "A validade da senha deve ser informada."},
    {19, "A data de autorização é obrigatória se a senha ou o número da guia da operadora for preenchida."},
    {20, "O registro da ANS deve ser informado, este campo é obrigatório no TISS."},
    {21, "A validade da carteirinha é obrigatória."},
    {22, "A carteirinha está vencida."},
    {23, "A indicação clínica deve ser informada."},
    {24, "O Código na Operadora ou o CNPJ do Contratado solicitante não foi informado"},
    {25, "O Nome do Contratado solicitante não foi informado"},
    {26, "O Conselho Profissional do solicitante não foi informado"},
    {27, "O Número do Conselho Profissional do solicitante não foi informado"},
    {28, "A UF do Conselho Profissional do solicitante não foi informada"},
    {29, "A CBO (Especialidade) do solicitante não foi informada"},
    {30, "O nome do solicitante não foi informado"},
    {31, "O Código na Operadora ou o CNPJ do Contratado executante não foi informado"},
    {32, "O Código CNES do Contratado executante não foi informado"},
    {33, "O Nome do Contratado executante não foi informado"},
    {34, "O Caráter de Atendimento não foi informado."},
    {35, "A indicação de acidente é obrigatória."},
    {36, "O atendimento ao recem nato deve ser informado."},
    {37, "O tipo de atendimento deve ser informado."},
    {38, "O tipo de consulta só deverá ser informado se o tipo de atendimento for 04 - Consulta."},
    {39, "O tipo de consulta deve ser informado pois o tipo de atendimento é ."},
    {40, "Pelo menos 1 procedimento deve ser solicitado."},
    {41, "Nenhum procedimento esta autorizado."},
};

// Rebuilds the whole text the check should return, so a comparison covers the header, the line
// ends and the order of the messages. For {15, 16} it gives the header line, then message 15 and
// message 16, both closed by CR LF. A number without an entry in the table, such as 17, would add
// just an empty line.
QString textoDe(const QList<int> &regras)
{
    // A passing guide gives the bare word, without header or line end.
    if (regras.isEmpty())
        return "OK";
    QString t = "Erros: \r\n";
    // The list is taken as given and not sorted, so a case has to name its rules in the order in
    // which the check reports them.
    for (int n : regras)
        t += kMsg.value(n) + "\r\n";
    return t;
}

// The cases fill this by position, so the order of the members is part of every table below:
// moving or inserting one shifts the braces. A case may stop after marcados and take the defaults
// for the last two.
struct Caso
{
    // Shown through the trace when a case fails, as the tables run in a loop and the line of the
    // assertion would be the same for all of them.
    const char *nome;
    QVariantMap guia;  // changed guide columns
    QVariantMap regra; // changed rule row columns
    // May hold more entries than marcados, since two rules can paint the same item: {15, 16}
    // paints the password once.
    QList<int> falhas; // the rules expected to fail, in order
    QStringList marcados;
    // The default keeps rules 40 and 41 quiet; a case sets 0 to make both fail.
    int executados = 2;
    // Leaves the restrictions without a rule row, in which case the regra member is not used.
    // Setting it by position means writing out executados before it.
    bool semRegra = false;
};

// Makes the view from the baseline with some columns replaced, going through GuiaSADT::vista
// rather than filling the view by hand, so a case also covers the way from routine column to
// screen item.
GuiaVista::Vista vistaDe(const QVariantMap &mudancas, int executados = 2)
{
    QVariantMap g = guiaBase();
    // A key that is not in the baseline is added without complaint, so a misspelt column leaves
    // the real one unchanged and the case runs on the passing value.
    for (auto it = mudancas.cbegin(); it != mudancas.cend(); ++it)
        g[it.key()] = it.value();
    // The charge kind is read from the merged map, so a case that changes GuTipoCobranca changes
    // both the record and the argument that decides which items are shown.
    GuiaVista::Vista v = GuiaSADT::vista(registro(g), g.value("GuTipoCobranca").toString());
    // The number of executed lines is not a column of the record. It is set here by hand, as the
    // database fixture sets it from contaExecutados.
    v.executados = executados;
    return v;
}

// Runs every case against a fresh copy of the rule row, so no change leaks into the next one. Text
// and painted items are compared for exact equality: an extra message fails a case just as a
// missing one does. The EXPECT macros let the remaining cases run after a failure.
void confere(const QList<Caso> &casos)
{
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QVariantMap r = regraBase();
        for (auto it = c.regra.cbegin(); it != c.regra.cend(); ++it)
            r[it.key()] = it.value();
        // Declared inside the loop so that a case with semRegra starts from empty restrictions and
        // not from the row of the case before.
        Restricoes rest;
        if (!c.semRegra)
            rest.linha = registro(r);
        const GuiaVista::Verificacao v = SADTRegras::consiste(vistaDe(c.guia, c.executados), rest);
        EXPECT_EQ(v.texto, textoDe(c.falhas));
        EXPECT_EQ(v.marcados, c.marcados);
    }
}

// These are item captions as the view spells them, accents and colon included. The check reports
// painted items by caption, so a caption changed in the view has to be changed here too.
const QString kOp = "Nº Guia operadora:";
const QString kPrin = "Nº Guia principal:";
const QString kCart = "Número da carteira:";
const QString kVal = "Validade da Carteira:";
const QString kSenha = "Senha:";
const QString kTipoCons = "Tipo de Consulta:";
// A null that still has the date type, the way Qt SQL hands over a NULL in a DATE column. A plain
// QVariant() would have no type at all.
const QVariant kSemData = QVariant(QMetaType(QMetaType::QDate));

} // namespace

// Works by isolation: as the baseline passes everything, whatever text appears comes from the
// changed column. Where a case expects two rules, one change breaks both. Values made of blanks
// count as empty, as the cases for rules 1, 2, 10 and 23 show.
TEST(SADTRegras, EachRuleFailsAloneWithItsTextAndPaint)
{
    // Failed steps stop the later ones for the operator, main and card numbers: "12A" is also
    // shorter than the minimum of 4, yet gives rule 3 alone. The password differs, since its
    // length is tested even when a letter was found: "12A" gives 15 and 16. An empty password
    // gives 14 without either. Lengths are tried one step outside the limits, such as 9 and 18
    // digits for a card of 10 to 17.
    const QList<Caso> casos{
        {"baseline", {}, {}, {}, {}},
        {"1", {{"GuTipoCobranca", " "}}, {}, {1}, {"Será faturada como:"}},
        {"2", {{"NumGuiaOperadora", " "}}, {}, {2}, {kOp}},
        {"3 letter: digits message only", {{"NumGuiaOperadora", "12A"}}, {}, {3}, {kOp}},
        {"3 sign", {{"NumGuiaOperadora", "-1234"}}, {}, {3}, {kOp}},
        {"4", {{"NumGuiaOperadora", "123456789"}}, {}, {4}, {kOp}},
        {"5", {{"NumGuiaOperadora", "123"}}, {}, {5}, {kOp}},
        {"6", {{"NumGuiaSolIntern", ""}}, {}, {6}, {kPrin}},
        {"7", {{"NumGuiaSolIntern", "12A"}}, {}, {7}, {kPrin}},
        {"8", {{"NumGuiaSolIntern", "123456789"}}, {}, {8}, {kPrin}},
        {"9", {{"NumGuiaSolIntern", "123"}}, {}, {9}, {kPrin}},
        {"10", {{"NumCarteira", "  "}}, {}, {10}, {kCart}},
        {"11", {{"NumCarteira", "1234567890A"}}, {}, {11}, {kCart}},
        {"12", {{"NumCarteira", "123456789012345678"}}, {}, {12}, {kCart}},
        {"13", {{"NumCarteira", "123456789"}}, {}, {13}, {kCart}},
        {"14", {{"Senha", ""}}, {}, {14}, {kSenha}},
        {"15", {{"Senha", "12345A7"}}, {}, {15}, {kSenha}},
        {"16 short", {{"Senha", "12345"}}, {}, {16}, {kSenha}},
        {"16 long", {{"Senha", "1234567890"}}, {}, {16}, {kSenha}},
        {"15 and 16: a letter and a wrong length", {{"Senha", "12A"}}, {}, {15, 16}, {kSenha}},
        {"18", {{"SenhaValidade", kSemData}}, {}, {18}, {"Validade da Senha:"}},
        {"19", {{"DataAutoriz", kSemData}}, {}, {19}, {"Data da autorização:"}},
        {"20", {{"RegANS", ""}}, {}, {20}, {"Registro na ANS:"}},
        {"21: no validity, so no expiry", {{"ValidadeCarteira", kSemData}}, {}, {21}, {kVal}},
        {"22: a day before the care", {{"ValidadeCarteira", QDate(2026, 5, 3)}}, {}, {22}, {kVal}},
        {"22: on the day of care", {{"ValidadeCarteira", QDate(2026, 5, 4)}}, {}, {}, {}},
        {"23", {{"IndicacaoClinica", " "}}, {}, {23}, {"Indicação Clínica:"}},
        {"24", {{"ContratadoSolOperadora", ""}}, {}, {24}, {GuiaSADT::kCodigoSolicitante}},
        {"25", {{"NomeContratadoSol", ""}}, {}, {25}, {GuiaSADT::kContratadoSolicitante}},
        {"26", {{"ConselhoProfSolD", ""}}, {}, {26}, {"Conselho Profissional:"}},
        {"27", {{"NumeroConsSol", ""}}, {}, {27}, {"Nº Conselho:"}},
        {"28", {{"UFSD", ""}}, {}, {28}, {"UF:"}},
        {"29", {{"CBOSolD", ""}}, {}, {29}, {"CBO:"}},
        {"29: a code without description passes", {{"CBOSolD", "CBO não selecionada"}}, {}, {}, {}},
        {"30", {{"NomeProfSolicitante", ""}}, {}, {30}, {"Solicitante:"}},
        {"31", {{"CodigoOperadora", ""}}, {}, {31}, {"Cód Op ou CNPJ:"}},
        {"32", {{"CnesExecutante", ""}}, {}, {32}, {"Código CNES:"}},
        {"33", {{"NomeContratadoExecutante", ""}}, {}, {33}, {"Contratado:"}},
        {"34", {{"CaraterAtendimentoD", ""}}, {}, {34}, {"Caráter do atendimento:"}},
        {"35", {{"IndicacaoAcidenteD", ""}}, {}, {35}, {"Indicação de acidente (acidente ou doença relacionada):"}},
        {"36", {{"RecemNascido", ""}}, {}, {36}, {"Atendimento a Recém Nato:"}},
        {"37", {{"TipoAtendimentoD", ""}}, {}, {37}, {"Tipo de Atendimento:"}},
        {"38", {{"TipoConsultaD", "1 - Primeira consulta"}}, {}, {38}, {kTipoCons}},
        {"39", {{"TipoAtendimentoD", "04 - Consulta"}}, {}, {39}, {kTipoCons}},
        {"04 with a consultation kind",
         {{"TipoAtendimentoD", "04 - Consulta"}, {"TipoConsultaD", "1 - Primeira consulta"}},
         {},
         {},
         {}},
        {"40 and 41: no executed line", {}, {}, {40, 41}, {SADTRegras::kGradeExecutados}, 0},
        {"several in table order",
         {{"Senha", ""}, {"GuTipoCobranca", ""}, {"UFSD", ""}},
         {},
         {1, 14, 28},
         {"Será faturada como:", kSenha, "UF:"}},
    };
    // Expiry is measured against the date of care, not today's date, so these cases do not age:
    // with care on 4 May, a card valid until 3 May fails and one valid until 4 May passes.
    confere(casos);
}

// The same values do fail under charge kind C. There the empty ones would bring rules 2, 10, 20
// and 21, and the faulty ones rules 3, 13 (one digit where 10 are needed) and 22. The last case
// proves that kind P does not switch off the number rules as a whole.
TEST(SADTRegras, ChargeKindPSkipsTheHiddenItemsRules)
{
    // operator number, card, ANS registry and card validity hidden: 2-5, 10-13, 20-22 untested
    confere({
        {"all empty",
         {{"GuTipoCobranca", "P"},
          {"NumGuiaOperadora", ""},
          {"NumCarteira", ""},
          {"RegANS", ""},
          {"ValidadeCarteira", kSemData}},
         {},
         {},
         {}},
        {"all faulty",
         {{"GuTipoCobranca", "P"},
          {"NumGuiaOperadora", "12A"},
          {"NumCarteira", "1"},
          {"ValidadeCarteira", QDate(2020, 1, 1)}},
         {},
         {},
         {}},
        {"the shown ones still apply", {{"GuTipoCobranca", "P"}, {"NumGuiaSolIntern", "12A"}}, {}, {7}, {kPrin}},
    });
}

// Shows how the flags nest. For the operator number, "required" opens the digits test and "digits
// only" opens the length tests, so turning off an outer flag silences the inner ones even though
// they remain "S". That is why the operator number "1" passes against a minimum of 4 once it is
// not required.
TEST(SADTRegras, NumberRulesFollowTheirFlags)
{
    // The 20-digit case turns off the maximum alone; the minimum of 4 is still in force and is
    // met. In the case where the password is not required, "12A" escapes rules 14 to 16, but being
    // filled it still asks for its validity, hence 18.
    confere({
        // operator number: required without digits only takes any text of any length
        {"op: letters", {{"NumGuiaOperadora", "12A"}}, {{"CfgNumGuiaAtOpNum", "N"}}, {}, {}},
        {"op: long", {{"NumGuiaOperadora", "123456789012"}}, {{"CfgNumGuiaAtOpNum", "N"}}, {}, {}},
        {"op: not required", {{"NumGuiaOperadora", "1"}}, {{"CfgNumGuiaAtOpObrig", "N"}}, {}, {}},
        {"op: 20 digits without size rules",
         {{"NumGuiaOperadora", "12345678901234567890"}},
         {{"CfgNumGuiaAtOpMax", "N"}},
         {},
         {}},
        // the main guide number alike
        {"main: letters", {{"NumGuiaSolIntern", "12A"}}, {{"CfgNumGuiaPrinSoNum", "N"}}, {}, {}},
        {"main: long", {{"NumGuiaSolIntern", "123456789012"}}, {{"CfgNumGuiaPrinSoNum", "N"}}, {}, {}},
        {"main: not required", {{"NumGuiaSolIntern", ""}}, {{"CfgNumGuiaPrin", "N"}}, {}, {}},
        // the card: digits only gates its lengths; required whatever CfgNumCartao says
        {"card: letters", {{"NumCarteira", "12A"}}, {{"CfgNumCatSoNum", "N"}}, {}, {}},
        {"card: required without its flag", {{"NumCarteira", ""}}, {{"CfgNumCartao", "N"}}, {10}, {kCart}},
        // the password: its size only under digits only, and only with CfgSenhaMax
        {"16 without CfgSenhaSoNum", {{"Senha", "12"}}, {{"CfgSenhaSoNum", "N"}}, {}, {}},
        {"letters without CfgSenhaSoNum", {{"Senha", "12A"}}, {{"CfgSenhaSoNum", "N"}}, {}, {}},
        {"16 without CfgSenhaMax", {{"Senha", "12"}}, {{"CfgSenhaMax", "N"}}, {}, {}},
        {"password not required",
         {{"Senha", "12A"}, {"SenhaValidade", kSemData}},
         {{"CfgSenha", "N"}},
         {18},
         {"Validade da Senha:"}},
        // the card's validity only under CfgValidade
        {"validity off", {{"ValidadeCarteira", QDate(2020, 1, 1)}}, {{"CfgValidade", "N"}}, {}, {}},
    });
}

// Rule 18 depends on a password being present, rule 19 on a password, a password validity or an
// operator number being present without an authorisation date. Each case starts from a guide with
// none of these and adds what should trigger the rule.
TEST(SADTRegras, PasswordValidityAndAuthorisationDate)
{
    // The date is emptied as well: with the baseline's date left in place, rule 19 could not fail
    // in any of these cases.
    const QVariantMap semSenha{
        {"Senha", ""}, {"SenhaValidade", kSemData}, {"NumGuiaOperadora", ""}, {"DataAutoriz", kSemData}};
    // Both flags have to be off, or the emptied password and operator number would fail rules 14
    // and 2 and hide what is tested. It also lets the two-digit number "99" through, which is
    // below the minimum of 4.
    const QVariantMap semFlags{{"CfgSenha", "N"}, {"CfgNumGuiaAtOpObrig", "N"}};
    // Takes the first map by value and overlays the second, so semSenha stays unchanged for the
    // cases that follow.
    auto com = [](QVariantMap m, const QVariantMap &mais) {
        for (auto it = mais.cbegin(); it != mais.cend(); ++it)
            m[it.key()] = it.value();
        return m;
    };
    confere({
        {"nothing given: nothing asked", semSenha, semFlags, {}, {}},
        {"a validity without password: no message (cleared by the action)",
         com(semSenha, {{"SenhaValidade", QDate(2026, 6, 1)}, {"DataAutoriz", QDate(2026, 5, 1)}}),
         semFlags,
         {},
         {}},
        {"a validity alone asks for the date",
         com(semSenha, {{"SenhaValidade", QDate(2026, 6, 1)}}),
         semFlags,
         {19},
         {"Data da autorização:"}},
        {"an operator number alone asks for the date",
         com(semSenha, {{"NumGuiaOperadora", "99"}}),
         semFlags,
         {19},
         {"Data da autorização:"}},
        {"a password alone: validity and date",
         com(semSenha, {{"Senha", "1234567"}}),
         semFlags,
         {18, 19},
         {"Validade da Senha:", "Data da autorização:"}},
    });
}

// With no row, a flag reads as off, which silences the number formats, the required main number
// and password, and the card's validity. Rules that consult no flag go on applying.
TEST(SADTRegras, WithoutARuleRowOnlyTheUnflaggedRulesApply)
{
    // Each value here would break a rule under regraBase. The password's validity and the
    // authorisation date keep their baseline values, so rules 18 and 19 have nothing to report.
    const QVariantMap faltando{{"NumGuiaOperadora", "12A"},
                               {"NumGuiaSolIntern", ""},
                               {"Senha", "1A"},
                               {"ValidadeCarteira", kSemData},
                               {"NumCarteira", "A1"}};
    // The second case expects ten messages but nine painted items, because rules 40 and 41 both
    // point at the grid of executed lines.
    confere({
        {"flagged rules off", faltando, {}, {}, {}, 2, true},
        {"1, 10, 18, 19, 20, 23-41 still apply",
         {{"GuTipoCobranca", ""},
          {"NumCarteira", ""},
          {"SenhaValidade", kSemData},
          {"DataAutoriz", kSemData},
          {"RegANS", ""},
          {"IndicacaoClinica", ""},
          {"NomeContratadoExecutante", ""},
          {"TipoAtendimentoD", "04 - Consulta"}},
         {},
         {1, 10, 18, 19, 20, 23, 33, 39, 40, 41},
         {"Será faturada como:", kCart, "Validade da Senha:", "Data da autorização:", "Registro na ANS:",
          "Indicação Clínica:", "Contratado:", kTipoCons, SADTRegras::kGradeExecutados},
         0,
         true},
    });
}

// The marks are a separate list from the check: they name the items that the operator requires and
// the guide leaves empty, without producing messages.
TEST(SADTRegras, RequiredMarksReadTheGuidesOwnCodes)
{
    // The accident item gets its code emptied and its description filled, because the two lists
    // read different columns: the mark goes by IndicacaoAcidente, while rule 35 goes by
    // IndicacaoAcidenteD.
    const GuiaVista::Vista vazios = vistaDe({{"NumCarteira", " "},
                                             {"ValidadeCarteira", kSemData},
                                             {"NumGuiaOperadora", ""},
                                             {"IndicacaoAcidente", ""},
                                             {"IndicacaoAcidenteD", "9 - Não acidente"}, // the text does not count
                                             {"TipoConsulta", ""}});
    // The baseline has no consultation kind, so it needs one here to leave nothing to mark.
    const GuiaVista::Vista cheios = vistaDe({{"TipoConsulta", "1"}});
    // Runs parallel to flags: the item at index i belongs to the flag at index i. The order also
    // matters by itself, since the full list is compared with what obrigatorios returns.
    const QStringList todos{kCart, kVal, kOp, "Indicação de acidente (acidente ou doença relacionada):", kTipoCons};
    const QStringList flags{"CfgNumCartao", "CfgValidade", "CfgNumGuiaAtOpObrig", "CfgIndicaAcidente",
                            "CfgTipoConsulta"};
    Restricoes r;
    r.linha = registro(regraBase());
    EXPECT_EQ(obrigatorios(SADTRegras::obrigatorios(), vazios, r), todos);
    EXPECT_TRUE(obrigatorios(SADTRegras::obrigatorios(), cheios, r).isEmpty());
    // each flag alone marks its own value only
    for (int i = 0; i < flags.size(); ++i) {
        SCOPED_TRACE(flags[i].toStdString());
        QVariantMap m = regraBase();
        // Sets the chosen flag to "S" and the other four to "N". The guide stays empty in all five
        // items, so a flag wired to the wrong item shows up as a different caption.
        for (const QString &f : flags)
            m[f] = f == flags[i] ? "S" : "N";
        r.linha = registro(m);
        EXPECT_EQ(obrigatorios(SADTRegras::obrigatorios(), vazios, r), QStringList{todos[i]});
    }
    // Without a rule row nothing is required, even with all five values empty.
    EXPECT_TRUE(obrigatorios(SADTRegras::obrigatorios(), vazios, Restricoes{}).isEmpty());
}

// --- on the database -----------------------------------------------------------------------------

class SADTRegrasBanco : public ::testing::Test
{
protected:
    // The tests overwrite columns of guide 63001, its lines and the configuration rows, so these
    // tables are reset before every test; otherwise the result would depend on which test ran
    // first.
    void SetUp() override
    {
        TestDatabase::reset({"vestrel35_guias.guia_tuss_novopadrao",
                             "vestrel35_guias.guia_tuss_novopadraoprocedimentos", "vestrel35_guias.guia_numprestador",
                             "vestrel35_clientes.configura_guias"});
        conn = makeTestConnection();
    }
    // Reads the guide afresh from the routine at each call, so an UPDATE made just before is seen.
    // A guide that gives no row leaves the record empty, and its columns then read as empty
    // values.
    GuiaVista::Vista vista(int guId)
    {
        QSqlQuery q = conn->exec(conn->callSql("vestrel35_clientes.sp_guiaexame", {1, guId}));
        QSqlRecord r;
        if (q.next())
            r = q.record();
        // A CALL in MySQL sends further results after the rows. They have to be consumed before
        // the same connection takes another statement, which here is the count of executed lines.
        while (q.nextResult()) {
        }
        GuiaVista::Vista v = GuiaSADT::vista(r, r.value("GuTipoCobranca").toString());
        v.executados = SADTRegras::contaExecutados(*conn, 1, guId);
        return v;
    }
    // The rule sets get a raw pointer to this connection. They are locals of the test bodies and
    // so are destroyed before the fixture's member.
    std::unique_ptr<DbConnection> conn;
};

// Follows one guide through successive updates that are not undone, so each expected list builds
// on the one before and the order of the steps matters.
TEST_F(SADTRegrasBanco, TheDemoValidatedGuidePassesAndEmptyCodesFailThroughTheRoutine)
{
    constexpr int kGuiaValidada = 63001;
    auto regras = SADTRegras::conjunto(conn.get());
    regras->carrega(1, 30001); // Saúde Vida's "E" row: password and main number required
    // Guards the next line: had no rule row been loaded, the flagged rules would be off and "OK"
    // would prove little. ASSERT ends the test at this point.
    ASSERT_TRUE(regras->restricoes().sim("CfgSenha"));
    EXPECT_EQ(regras->consiste(vista(kGuiaValidada)).texto, "OK");
    EXPECT_TRUE(regras->obrigatorios(vista(kGuiaValidada)).isEmpty());

    // empty codes: the routine gives empty texts; a CBO code without description is a text
    conn->execute(
        "UPDATE vestrel35_guias.guia_tuss_novopadrao SET ConselhoProfSol='', UFProfSol=NULL, CBOSol='', "
        "CaraterAtendimento='', IndicacaoAcidente=NULL, AtendimentoRN='', TipoAtendimento='' WHERE GuID=63001");
    const GuiaVista::Verificacao v = regras->consiste(vista(kGuiaValidada));
    // Rules 38 and 39 stay quiet although the attendance kind is now empty: 39 needs kind 04, and
    // there is no consultation kind for 38 to object to.
    EXPECT_EQ(v.texto, textoDe({26, 28, 29, 34, 35, 36, 37}));
    conn->execute("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CBOSol='ZZ9999' WHERE GuID=63001");
    // Only 29 leaves the list. The rule asks for a text and not for a known code, and the routine
    // returns one for ZZ9999.
    EXPECT_EQ(regras->consiste(vista(kGuiaValidada)).texto, textoDe({26, 28, 34, 35, 36, 37}));

    // lines of quantity 0 are no executed lines; another clinic's guide counts none
    conn->execute("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET Qtde=0 WHERE GuiID=63001");
    EXPECT_EQ(SADTRegras::contaExecutados(*conn, 1, kGuiaValidada), 0);
    // The earlier failures remain and the missing lines add 40 and 41 at the end, in table order.
    EXPECT_EQ(regras->consiste(vista(kGuiaValidada)).texto, textoDe({26, 28, 34, 35, 36, 37, 40, 41}));
    conn->execute("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET Qtde=1 WHERE GuiID=63001");
    EXPECT_EQ(SADTRegras::contaExecutados(*conn, 1, kGuiaValidada), 2);
    // The lines are back at quantity 1 and count 2 for clinic 1, so the 0 comes from the clinic
    // number alone.
    EXPECT_EQ(SADTRegras::contaExecutados(*conn, 2, kGuiaValidada), 0);
}

// Takes one new guide through three states of the configuration: a consultation row with the flags
// on, the same flags on the "E" row, and no "E" row. The guide does not change between them, so
// any difference in the marks comes from the row.
TEST_F(SADTRegrasBanco, TheOperatorsSPSADTRowAndNoRowGiveTheRequiredMarks)
{
    // a new guide of the demo exam appointment: no card validity, no operator number, no consultation kind
    using namespace GuiaConsultaGravacao;
    const int guId = GuiaSADT::cria(*conn, leConsulta(*conn, 1, 63001), leClinica(*conn, 1));
    // The row of origin 'C' gets all five flags on purpose: if the rule set picked it up, the
    // empty items would be marked and the next expectation would fail. The ON DUPLICATE KEY part
    // gives the same flags when such a row already exists.
    TestDatabase::execAsRoot("INSERT INTO vestrel35_clientes.configura_guias (Op_ID, CfgOrigem, CfgDataAtualiza, "
                             "CfgNumCartao, CfgValidade, CfgNumGuiaAtOpObrig, CfgIndicaAcidente, CfgTipoConsulta) "
                             "VALUES (30001, 'C', CURDATE(), 'S', 'S', 'S', 'S', 'S') ON DUPLICATE KEY UPDATE "
                             "CfgNumCartao='S', CfgValidade='S', CfgNumGuiaAtOpObrig='S', CfgIndicaAcidente='S', "
                             "CfgTipoConsulta='S'");
    conn->execute(
        QString("UPDATE vestrel35_guias.guia_tuss_novopadrao SET ValidadeCarteira=NULL WHERE GuID=%1").arg(guId));
    auto regras = SADTRegras::conjunto(conn.get());
    regras->carrega(1, 30001);
    EXPECT_TRUE(regras->obrigatorios(vista(guId)).isEmpty()); // the consultation row is not read
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.configura_guias SET CfgNumCartao='S', CfgValidade='S', "
                             "CfgNumGuiaAtOpObrig='S', CfgIndicaAcidente='S', CfgTipoConsulta='S' "
                             "WHERE Op_ID=30001 AND CfgOrigem='E'");
    // Loaded again after the change to the table, so that the marks are worked out from the
    // current row.
    regras->carrega(1, 30001);
    // Five flags are on but three items are marked: the card number and the accident code are
    // filled in the new guide and so need no mark.
    EXPECT_EQ(regras->obrigatorios(vista(guId)),
              QStringList({"Validade da Carteira:", "Nº Guia operadora:", "Tipo de Consulta:"}));
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.configura_guias WHERE Op_ID=30001 AND CfgOrigem='E'");
    regras->carrega(1, 30001);
    // The 'C' row with its flags is still in the table, so this also shows that it does not stand
    // in for the deleted "E" row.
    EXPECT_FALSE(regras->restricoes().existe());
    EXPECT_TRUE(regras->obrigatorios(vista(guId)).isEmpty());
    // without a row the check still runs its unflagged rules: no line yet
    EXPECT_TRUE(regras->consiste(vista(guId)).texto.contains(kMsg.value(40)));
}

} // namespace sadt_regras_test
