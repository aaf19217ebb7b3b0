/*
 * Decides whether an SP/SADT guide is filled in well enough, by a fixed table of rules. monta
 * builds the table in order, regras keeps the one copy, and consiste hands it to
 * GuiaRegras::executa with the guide's view and the operator's restrictions; conjunto bundles the
 * same table with the list of required fields. Each condition written here returns true when the
 * guide breaks the rule. Nearly all of them read the shown text by its caption, and the
 * restrictions switch some of them on or off. Only contaExecutados runs a query here.
 */
#include "SADTRegras.h"

#include "DbConnection.h"
#include "GuiaSADT.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

namespace SADTRegras {

using GuiaVista::Vista;
using GuiaRegras::Regra;
using GuiaRegras::Restricoes;
using GuiaRegras::soNumeros;
using GuiaRegras::texto;
using GuiaRegras::vazio;

namespace {

// These captions are also the keys by which texto() finds a field in the view, so a changed letter
// here must be matched by the caption the view uses.
const QString kNumOp = QStringLiteral("Nº Guia operadora:");
const QString kPrincipal = QStringLiteral("Nº Guia principal:");
const QString kSenha = QStringLiteral("Senha:");
const QString kValidadeSenha = QStringLiteral("Validade da Senha:");
const QString kAutorizacao = QStringLiteral("Data da autorização:");
const QString kAtendimento = QStringLiteral("Data do atendimento:");
const QString kTipoAtendimento = QStringLiteral("Tipo de Atendimento:");
const QString kTipoConsulta = QStringLiteral("Tipo de Consulta:");

// A number with its own rules: required under `obrigatorio`, digits only under `soNum` (which
// alone switches on the two length rules, tested on a number of digits only).
struct Numero
{
    // The members hold names of restriction items, not their values. max and min name the switches
    // of the length rules, maxNum and minNum the limits that go with them.
    const char *obrigatorio, *soNum, *max, *maxNum, *min, *minNum;
};

// Adds four rules in the order empty, not digits, too long, too short. Each one also tests what
// the earlier ones need, so an empty number breaks only the first and "12A" only the second. When
// the number is not required, none of the four applies, whatever was typed.
void numero(QList<Regra> &t, const QString &legenda, const Numero &n, const char *msgVazio, const char *msgDigitos,
            const char *msgMax, const char *msgMin)
{
    // The names are turned into QString here because the rules keep copies of them and are run
    // long after n is gone.
    const QString obrig = QLatin1String(n.obrigatorio), soNum = QLatin1String(n.soNum);
    const QString max = QLatin1String(n.max), maxNum = QLatin1String(n.maxNum);
    const QString min = QLatin1String(n.min), minNum = QLatin1String(n.minNum);
    // the number is required and given, digits only are asked for
    const auto digitos = [=](const Vista &v, const Restricoes &r) {
        // Shared by the three rules below, each of which holds its own copy of this lambda. An
        // empty number gives false, so it is reported only as missing.
        return r.sim(obrig) && !texto(v, legenda).isEmpty() && r.sim(soNum);
    };
    t << Regra{legenda, true,
               [=](const Vista &v, const Restricoes &r) { return r.sim(obrig) && texto(v, legenda).isEmpty(); },
               QString::fromUtf8(msgVazio)};
    t << Regra{legenda, true,
               [=](const Vista &v, const Restricoes &r) { return digitos(v, r) && !soNumeros(texto(v, legenda)); },
               QString::fromUtf8(msgDigitos)};
    t << Regra{legenda, true,
               [=](const Vista &v, const Restricoes &r) {
                   const QString s = texto(v, legenda);
                   // The limit itself passes: with a maximum of 10, ten digits are accepted and
                   // eleven are refused.
                   return digitos(v, r) && soNumeros(s) && r.sim(max) && s.size() > r.numero(maxNum);
               },
               QString::fromUtf8(msgMax)};
    t << Regra{legenda, true,
               [=](const Vista &v, const Restricoes &r) {
                   const QString s = texto(v, legenda);
                   // Has its own switch, independent of the maximum: with a minimum of 6, five
                   // digits are refused only if the item named by min is on.
                   return digitos(v, r) && soNumeros(s) && r.sim(min) && s.size() < r.numero(minNum);
               },
               QString::fromUtf8(msgMin)};
}

// The order in the list gives the numbers used in the comments below, so a rule put in between
// shifts those after it.
QList<Regra> monta()
{
    QList<Regra> t;
    // 1: the guide's own charge kind
    t << Regra{QStringLiteral("Será faturada como:"), false,
               [](const Vista &v, const Restricoes &) {
                   // Read from the guide's record instead of a shown text, and trimmed, so a value
                   // of blanks counts as missing.
                   return v.guia.value(QStringLiteral("GuTipoCobranca")).toString().trimmed().isEmpty();
               },
               GuiaRegras::mensagemTipoCobranca()};
    // 2 to 5: the operator's guide number, only when required
    numero(t, kNumOp,
           {"CfgNumGuiaAtOpObrig", "CfgNumGuiaAtOpNum", "CfgNumGuiaAtOpMax", "CfgNumGuiaAtOpMaxNum",
            "CfgNumGuiaAtOpMin", "CfgNumGuiaAtOpMinNum"},
           "O número da guia na operadora é obrigatório.", "O número da guia na operadora só pode conter números.",
           "O tamanho máximo do número da guia da operadora não esta correto, confirme o tamanho.",
           "O tamanho mínimo do número da guia da operadora não esta correto, confirme o tamanho.");
    // 6 to 9: the main guide number, only when required
    numero(t, kPrincipal,
           {"CfgNumGuiaPrin", "CfgNumGuiaPrinSoNum", "CfgNumGuiaPrinMax", "CfgNumGuiaPrinMaxNum", "CfgNumGuiaPrinMin",
            "CfgNumGuiaPrinMinNum"},
           "O número da guia principal é obrigatório.", "O número da guia da guia principal só pode conter números.",
           "O tamanho máximo do número da guia da guia principal não esta correto, confirme o tamanho.",
           "O tamanho mínimo do número da guia da guia principal não esta correto, confirme o tamanho.");
    // 10 to 13: the card number
    t << GuiaRegras::regrasCarteira();
    // 14 to 16: the authorisation code; its size only under digits only, whatever the digits test found
    t << Regra{kSenha, true,
               [](const Vista &v, const Restricoes &r) {
                   // CfgSenha governs all three password rules: while it is off, the password may
                   // be empty, of any length and contain letters.
                   return r.sim(QStringLiteral("CfgSenha")) && texto(v, kSenha).isEmpty();
               },
               QStringLiteral("A senha é obrigatória.")};
    t << Regra{kSenha, true,
               [](const Vista &v, const Restricoes &r) {
                   const QString s = texto(v, kSenha);
                   // An empty password is left to the rule before, so it does not get the digits
                   // message too.
                   return r.sim(QStringLiteral("CfgSenha")) && !s.isEmpty() && r.sim(QStringLiteral("CfgSenhaSoNum"))
                          && !soNumeros(s);
               },
               QStringLiteral("A senha deve conter somente números.")};
    t << Regra{kSenha, true,
               [](const Vista &v, const Restricoes &r) {
                   const QString s = texto(v, kSenha);
                   // One switch, CfgSenhaMax, turns on both limits. Unlike in numero, the text
                   // need not be all digits: with both limits at 6, "12A45" breaks this rule and
                   // the one before, while "123456" passes both.
                   return r.sim(QStringLiteral("CfgSenha")) && !s.isEmpty() && r.sim(QStringLiteral("CfgSenhaSoNum"))
                          && r.sim(QStringLiteral("CfgSenhaMax"))
                          && (s.size() < r.numero(QStringLiteral("CfgSenhaMinNum"))
                              || s.size() > r.numero(QStringLiteral("CfgSenhaMaxNum")));
               },
               QStringLiteral("A senha tem tamanho fixo, confira se não esta faltando.")};
    // (a validity left without password is no failure of the check: "Validar" and "Liberar" clear it)
    // 18, 19: the password's validity and the authorisation date
    t << Regra{kValidadeSenha, false,
               [](const Vista &v, const Restricoes &) {
                   // Does not depend on CfgSenha: once a password is typed, its validity is asked
                   // for even where the operator does not require a password.
                   return !texto(v, kSenha).isEmpty() && texto(v, kValidadeSenha).isEmpty();
               },
               QStringLiteral("A validade da senha deve ser informada.")};
    t << Regra{kAutorizacao, false,
               [](const Vista &v, const Restricoes &) {
                   // Any one of the three fields is enough. A guide with only the operator's
                   // number needs the authorisation date, and so does one with only a validity;
                   // the main guide number does not count.
                   const bool algum = !texto(v, kSenha).isEmpty() || !texto(v, kValidadeSenha).isEmpty()
                                      || !texto(v, kNumOp).isEmpty();
                   return algum && texto(v, kAutorizacao).isEmpty();
               },
               QStringLiteral("A data de autorização é obrigatória se a senha ou o número da guia da operadora for "
                              "preenchida.")};
    // 20
    t << vazio(QStringLiteral("Registro na ANS:"),
               "O registro da ANS deve ser informado, este campo é obrigatório no TISS.", true);
    // 21, 22: the card's validity, compared with the date of care as dates (never read from the shown text)
    t << GuiaRegras::regrasValidade(kAtendimento, false);
    // 23 to 37: the texts the view shows (a description is empty only when the routine gives none)
    t << vazio(QStringLiteral("Indicação Clínica:"), "A indicação clínica deve ser informada.");
    // From here on the plain "must not be empty" tests come from vazio(), which takes the caption
    // and the message. They do not ask the restrictions in this table, so they are written without
    // a switch.
    t << vazio(GuiaSADT::kCodigoSolicitante,
               "O Código na Operadora ou o CNPJ do Contratado solicitante não foi informado");
    t << vazio(GuiaSADT::kContratadoSolicitante, "O Nome do Contratado solicitante não foi informado");
    t << vazio(QStringLiteral("Conselho Profissional:"), "O Conselho Profissional do solicitante não foi informado");
    t << vazio(QStringLiteral("Nº Conselho:"), "O Número do Conselho Profissional do solicitante não foi informado");
    t << vazio(QStringLiteral("UF:"), "A UF do Conselho Profissional do solicitante não foi informada");
    t << vazio(QStringLiteral("CBO:"), "A CBO (Especialidade) do solicitante não foi informada");
    // the requester's CBO code against the routine's placeholder text: a code of six characters
    // never equals it, so this test never fails (kept as the check always had it)
    t << Regra{GuiaSADT::kContratadoSolicitante, false,
               [](const Vista &v, const Restricoes &) {
                   return v.guia.value(QStringLiteral("CBOSol")).toString() == QStringLiteral("CBO não selecionada");
               },
               QStringLiteral("O CBO do profissional executante deve ser informado")};
    t << vazio(QStringLiteral("Solicitante:"), "O nome do solicitante não foi informado");
    t << vazio(QStringLiteral("Cód Op ou CNPJ:"),
               "O Código na Operadora ou o CNPJ do Contratado executante não foi informado");
    t << vazio(QStringLiteral("Código CNES:"), "O Código CNES do Contratado executante não foi informado");
    t << vazio(QStringLiteral("Contratado:"), "O Nome do Contratado executante não foi informado");
    t << vazio(QStringLiteral("Caráter do atendimento:"), "O Caráter de Atendimento não foi informado.");
    t << vazio(QStringLiteral("Indicação de acidente (acidente ou doença relacionada):"),
               "A indicação de acidente é obrigatória.");
    t << vazio(QStringLiteral("Atendimento a Recém Nato:"), "O atendimento ao recem nato deve ser informado.");
    t << vazio(kTipoAtendimento, "O tipo de atendimento deve ser informado.");
    // 38, 39: a consultation kind goes with the care kind "04" only
    t << Regra{
        kTipoConsulta, false,
        [](const Vista &v, const Restricoes &) {
            // Only the first two characters of the shown text are compared, so "04 - Consulta"
            // counts as "04". An empty care kind is not "04" either, so a consultation kind
            // without one breaks this rule as well as the one above.
            return !texto(v, kTipoConsulta).isEmpty() && texto(v, kTipoAtendimento).left(2) != QLatin1String("04");
        },
        QStringLiteral("O tipo de consulta só deverá ser informado se o tipo de atendimento for 04 - Consulta.")};
    t << Regra{kTipoConsulta, false,
               [](const Vista &v, const Restricoes &) {
                   // The reverse of the rule before. Together they accept a consultation kind
                   // exactly when the care kind starts with "04": "04" with none fails here, "05"
                   // with one fails there.
                   return texto(v, kTipoConsulta).isEmpty()
                          && texto(v, kTipoAtendimento).left(2) == QLatin1String("04");
               },
               QStringLiteral("O tipo de consulta deve ser informado pois o tipo de atendimento é .")};
    // 40, 41: at least one executed line
    t << Regra{kGradeExecutados, false, [](const Vista &v, const Restricoes &) { return v.executados <= 0; },
               QStringLiteral("Pelo menos 1 procedimento deve ser solicitado.")};
    // Tests the same count as the rule before, so a guide without executed lines breaks both. The
    // count comes with the view; no query is made while the rules run.
    t << Regra{kGradeExecutados, false, [](const Vista &v, const Restricoes &) { return v.executados <= 0; },
               QStringLiteral("Nenhum procedimento esta autorizado.")};
    return t;
}

} // namespace

const QList<Regra> &regras()
{
    // Built on the first call and kept until the program ends, so references to it stay valid.
    // monta copies the caption constants of this file, which must exist by then: do not call this
    // from a static initialiser in another file.
    static const QList<Regra> t = monta();
    return t;
}

const QList<GuiaRegras::Obrigatorio> &obrigatorios()
{
    // The list is the one of the consultation guide, so a change made there also changes what is
    // required here.
    return GuiaRegras::obrigatoriosConsulta();
}

// Works only on what it is given: the view has to carry current texts and the current number of
// executed lines before this is called.
GuiaVista::Verificacao consiste(const Vista &v, const Restricoes &r)
{
    return GuiaRegras::executa(regras(), v, r);
}

// Counts lines, not quantities: three lines of quantity 1 give 3, one line of quantity 3 gives 1.
// The conditions are those of ModelosSADT::examesDaGuia, so both see the same lines, and a guide
// of another clinic gives 0.
int contaExecutados(DbConnection &conn, qint64 cliId, qint64 guId)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos S "
                                           "JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = S.GuiID "
                                           "WHERE S.GuiID=%1 AND G.Cli_ID=%2 AND S.Qtde > 0")
                                .arg(QString::number(guId), QString::number(cliId)));
    return q.next() ? q.value(0).toInt() : 0;
}

std::unique_ptr<GuiaRegras::Conjunto> conjunto(DbConnection *conn)
{
    // "E" is the letter LoteVinculo::tipoLoteDaGuia gives for guides of kind "S", so it must not
    // be replaced by the guide kind. The caller owns the returned object; conn is passed on as a
    // plain pointer and is not owned here.
    return std::make_unique<GuiaRegras::Conjunto>(conn, QStringLiteral("E"), regras(), obrigatorios());
}

} // namespace SADTRegras
