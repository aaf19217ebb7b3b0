/*
 * Checks a guide's view against tables of rules and marks the values an operator requires. A rule
 * couples a caption with a condition and a message; executa runs a table over the view and the
 * operator's restrictions and gathers the failures, while obrigatorios tests the guide's own
 * columns under the operator's flags. Conjunto holds one kind's tables together with the
 * restrictions last loaded, so carrega or setRestricoes has to come before the check for the
 * operator's flags to count. The card and validity rules are built by functions of their own, so
 * that other tables can take them in.
 */
#include "GuiaRegras.h"

#include "DbConnection.h"
#include "Session.h"
#include "SqlComando.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

namespace GuiaRegras {

Restricoes FiltraRestricoes(DbConnection &conn, qint64 opId, const QString &origem)
{
    // The clinic is read from the session at each call, so the result follows the session and not
    // an argument.
    return ConfiguraGuia::le(conn, Session.cliId(), opId, origem);
}

bool soNumeros(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    // Compared with '0' to '9' and not through QChar::isDigit, which also accepts the decimal
    // digits of other scripts. " 123 " passes thanks to the trim; "12-3" and "12 3" fail.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QStringList falhasNumeroOperadora(const QString &numero, const Restricoes &r)
{
    const QString t = numero.trimmed();
    QStringList l;
    // With the integer flag on, the function returns here and the lengths are not looked at. An
    // empty number would fail this test, since soNumeros wants at least one digit, so the caller
    // has to deal with emptiness first.
    if (r.sim(QStringLiteral("CfgNumGuiaAtOpNum"))) {
        if (!soNumeros(t))
            l << QStringLiteral("O número da guia na operadora só pode conter números.");
        return l;
    }
    // Both limits are inclusive and measured on the trimmed number: with a maximum of 10, ten
    // characters pass and eleven fail. Maximum and minimum are tested independently, each under
    // its own flag.
    if (r.sim(QStringLiteral("CfgNumGuiaAtOpMax")) && t.size() > r.numero(QStringLiteral("CfgNumGuiaAtOpMaxNum")))
        l << QStringLiteral("O tamanho máximo do número da guia da operadora não esta correto, confirme o tamanho.");
    if (r.sim(QStringLiteral("CfgNumGuiaAtOpMin")) && t.size() < r.numero(QStringLiteral("CfgNumGuiaAtOpMinNum")))
        l << QStringLiteral("O tamanho mínimo do número da guia da operadora não esta correto, confirme o tamanho.");
    return l;
}

QString texto(const GuiaVista::Vista &v, const QString &legenda)
{
    const GuiaVista::Item *i = v.item(legenda);
    // An unknown caption reads like an empty item, so a rule made by vazio without the visible
    // limit fails when the view lacks its caption. Captions must therefore match the view's to the
    // letter, colon and blanks included.
    return i ? i->texto.trimmed() : QString();
}

GuiaVista::Verificacao executa(const QList<Regra> &regras, const GuiaVista::Vista &v, const Restricoes &r)
{
    QString erros;
    QStringList marcados;
    // No failure stops the loop: the user gets every message at once, in table order.
    for (const Regra &regra : regras) {
        if (regra.soVisivel && !v.visivel(regra.legenda))
            continue;
        if (!regra.falha(v, r))
            continue;
        erros += regra.mensagem + QStringLiteral("\r\n");
        // Several rules may share a caption, as the four on the operator's guide number do; each
        // message is kept but the item is listed once for painting.
        if (!marcados.contains(regra.legenda))
            marcados << regra.legenda;
    }
    GuiaVista::Verificacao res;
    // Without failures res.texto keeps the value a new Verificacao starts with.
    if (!erros.isEmpty())
        res.texto = QStringLiteral("Erros: \r\n") + erros;
    res.marcados = marcados;
    return res;
}

QStringList obrigatorios(const QList<Obrigatorio> &tabela, const GuiaVista::Vista &v, const Restricoes &r)
{
    QStringList l;
    // Without an operator row or with an empty view nothing can be required, so no item is marked.
    if (!r.existe() || v.vazia())
        return l;
    // The test reads the stored column and not the item's text, so a placeholder shown for a
    // missing value does not count as filled, and hidden items are marked as well.
    for (const Obrigatorio &o : tabela)
        if (r.sim(o.flag) && v.guia.value(o.coluna).toString().trimmed().isEmpty())
            l << o.legenda;
    return l;
}

QDate data(const GuiaVista::Vista &v, const QString &legenda, bool lerTexto)
{
    const GuiaVista::Item *i = v.item(legenda);
    if (!i || i->valor.isNull() || !i->valor.isValid())
        return {};
    // A value already typed as a date or date-time is used directly, even with lerTexto; the shown
    // text matters only for values of other types.
    if (i->valor.typeId() == QMetaType::QDate)
        return i->valor.toDate();
    if (i->valor.typeId() == QMetaType::QDateTime)
        return i->valor.toDateTime().date();
    if (lerTexto) {
        // A text that does not parse, such as a placeholder, falls through to the stored value
        // instead of ending in a null date.
        const QDate d = QDate::fromString(i->texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (d.isValid())
            return d;
    }
    // The first ten characters cut off a time part: "2024-03-05 10:30:00" becomes 5 March 2024.
    // Anything not in ISO order gives a null date.
    return QDate::fromString(i->valor.toString().left(10), Qt::ISODate);
}

Regra vazio(const QString &legenda, const char *mensagem, bool soVisivel)
{
    // The caption is captured by value because the rule is kept in tables that outlive this call.
    return {legenda, soVisivel,
            [legenda](const GuiaVista::Vista &v, const Restricoes &) { return texto(v, legenda).isEmpty(); },
            QString::fromUtf8(mensagem)};
}

QList<Regra> regrasCarteira()
{
    using GuiaVista::Vista;
    QList<Regra> t;
    // required whenever shown; digits gate the lengths
    t << vazio(kCarteira, "O número da carteirinha do paciente é obrigatório.", true);
    // This rule and the two length rules exclude an empty number, so a missing card gives the
    // required message alone.
    t << Regra{kCarteira, true,
               [](const Vista &v, const Restricoes &r) {
                   const QString c = texto(v, kCarteira);
                   return !c.isEmpty() && r.sim(QStringLiteral("CfgNumCatSoNum")) && !soNumeros(c);
               },
               QStringLiteral("A carteirinha do convênio deve conter somente números.")};
    // The lengths count only when the digits flag is on and the number passes it; without
    // CfgNumCatSoNum neither length is checked. With a maximum of 17, a card of 18 digits fails
    // here, while one of 18 characters with a letter gets only the digits message.
    t << Regra{kCarteira, true,
               [](const Vista &v, const Restricoes &r) {
                   const QString c = texto(v, kCarteira);
                   return !c.isEmpty() && r.sim(QStringLiteral("CfgNumCatSoNum")) && soNumeros(c)
                          && r.sim(QStringLiteral("CfgNumCatTamMax"))
                          && c.size() > r.numero(QStringLiteral("CfgNumCatTamMaxNum"));
               },
               QStringLiteral("O tamanho máximo da carteirinha do paciente não foi informado, confira o número.")};
    t << Regra{kCarteira, true,
               [](const Vista &v, const Restricoes &r) {
                   const QString c = texto(v, kCarteira);
                   return !c.isEmpty() && r.sim(QStringLiteral("CfgNumCatSoNum")) && soNumeros(c)
                          && r.sim(QStringLiteral("CfgNumCatTamMin"))
                          && c.size() < r.numero(QStringLiteral("CfgNumCatTamMinNum"));
               },
               QStringLiteral("O tamanho mínimo da carteirinha do paciente não foi informado, confira o número.")};
    return t;
}

QList<Regra> regrasValidade(const QString &atendimento, bool lerTexto)
{
    using GuiaVista::Vista;
    QList<Regra> t;
    t << Regra{kValidade, true,
               [](const Vista &v, const Restricoes &r) {
                   return r.sim(QStringLiteral("CfgValidade")) && texto(v, kValidade).isEmpty();
               },
               QStringLiteral("A validade da carteirinha é obrigatória.")};
    t << Regra{kValidade, true,
               [atendimento, lerTexto](const Vista &v, const Restricoes &r) {
                   // An empty validity is left to the rule above, so the two messages do not
                   // appear together.
                   if (!r.sim(QStringLiteral("CfgValidade")) || texto(v, kValidade).isEmpty())
                       return false;
                   const QDate a = data(v, atendimento, lerTexto);
                   const QDate validade = data(v, kValidade, lerTexto);
                   // Passes when either date is missing or unreadable. The last day still counts:
                   // a card valid until 10 May is accepted for an attendance on 10 May and refused
                   // on 11 May.
                   return a.isValid() && validade.isValid() && a > validade;
               },
               QStringLiteral("A carteirinha está vencida.")};
    return t;
}

namespace {

using GuiaVista::Vista;

Regra vazio(const char *legenda, const char *mensagem, bool soVisivel = false)
{
    // The qualified name picks the public overload taking a QString, so this helper does not call
    // itself. It lets the table below write accented captions as plain UTF-8 literals.
    return GuiaRegras::vazio(QString::fromUtf8(legenda), mensagem, soVisivel);
}

const QString kNumOp = QStringLiteral("Nº Guia operadora:");

QList<Regra> montaConsulta()
{
    QList<Regra> t;
    // 1: the guide's own column
    t << Regra{QStringLiteral("Será faturada como:"), false,
               [](const Vista &v, const Restricoes &) {
                   return v.guia.value(QStringLiteral("GuTipoCobranca")).toString().trimmed().isEmpty();
               },
               mensagemTipoCobranca()};
    // 2: the operator's guide number, only when required; digits take the place of the lengths
    const auto numeroOp = [](const Vista &v, const Restricoes &) { return texto(v, kNumOp); };
    const auto exigido = [](const Restricoes &r) { return r.sim(QStringLiteral("CfgNumGuiaAtOpObrig")); };
    t << Regra{kNumOp, true,
               [=](const Vista &v, const Restricoes &r) { return exigido(r) && numeroOp(v, r).isEmpty(); },
               QStringLiteral("O número da guia na operadora é obrigatório.")};
    t << Regra{kNumOp, true,
               [=](const Vista &v, const Restricoes &r) {
                   return exigido(r) && !numeroOp(v, r).isEmpty() && r.sim(QStringLiteral("CfgNumGuiaAtOpNum"))
                          && !soNumeros(numeroOp(v, r));
               },
               QStringLiteral("O número da guia na operadora só pode conter números.")};
    // Here the lengths apply only while the digits flag is off, the opposite of the card number,
    // whose lengths need it on. The conditions and texts mirror falhasNumeroOperadora, so a change
    // to one belongs in the other too.
    t << Regra{kNumOp, true,
               [=](const Vista &v, const Restricoes &r) {
                   const QString n = numeroOp(v, r);
                   return exigido(r) && !n.isEmpty() && !r.sim(QStringLiteral("CfgNumGuiaAtOpNum"))
                          && r.sim(QStringLiteral("CfgNumGuiaAtOpMax"))
                          && n.size() > r.numero(QStringLiteral("CfgNumGuiaAtOpMaxNum"));
               },
               QStringLiteral("O tamanho máximo do número da guia da operadora não esta correto, confirme o tamanho.")};
    t << Regra{kNumOp, true,
               [=](const Vista &v, const Restricoes &r) {
                   const QString n = numeroOp(v, r);
                   return exigido(r) && !n.isEmpty() && !r.sim(QStringLiteral("CfgNumGuiaAtOpNum"))
                          && r.sim(QStringLiteral("CfgNumGuiaAtOpMin"))
                          && n.size() < r.numero(QStringLiteral("CfgNumGuiaAtOpMinNum"));
               },
               QStringLiteral("O tamanho mínimo do número da guia da operadora não esta correto, confirme o tamanho.")};
    // 3: the card number
    t << regrasCarteira();
    // 4
    t << vazio("Registro na ANS:",
               "O registro da ANS deve ser informado, este campo é obrigatório no TISS, caso não possua, cadastre o "
               "número 999999.",
               true);
    // 5: the validity, compared with the attendance date as dates (the shown text read first)
    t << regrasValidade(QStringLiteral("Data do atendimento/emissão:"), true);
    // From here on, rules without the final true also run on hidden items, so an empty value
    // blocks the guide whether or not the user sees it.
    t << vazio("Cód Op ou CNPJ:", "O Código na Operadora ou o CNPJ do Contratado não foi informado");
    t << vazio("Código CNES:", "O Código CNES do Contratado não foi informado");
    t << vazio("Contratado:", "O Nome do Contratado não foi informado");
    t << vazio("Conselho Profissional:", "O Conselho Profissional não foi informado");
    t << vazio("Nº Conselho:", "O Número do Conselho Profissional não foi informado");
    t << vazio("UF:", "A UF do Conselho Profissional não foi informado");
    t << vazio("CBO:", "O CBO do Profissional não foi informado");
    // the executing professional's CBO code against the routine's placeholder text: a code of six
    // characters never equals it, so this test never fails (kept as the check always had it)
    t << Regra{QStringLiteral("CBO:"), false,
               [](const Vista &v, const Restricoes &) {
                   return v.guia.value(QStringLiteral("CBOProfExecutante")).toString()
                          == QStringLiteral("CBO não selecionada");
               },
               QStringLiteral("O CBO do profissional executante deve ser informado")};
    t << vazio("Executante:", "O Nome do Profissional Executante não foi informado");
    t << vazio("Regime de atendimento:", "O Regime de Atendimento deve ser preenchido.", true);
    t << vazio("Indicação de acidente (acidente ou doença relacionada):", "A indicação de acidente é obrigatória.");
    t << vazio("Atendimento a Recém Nato:", "O atendimento ao recem nato deve ser informado.");
    t << vazio("Tipo de Consulta:", "O tipo de consulta deve ser informado.");
    // 18: the line's table code (the view shows a placeholder text for a missing table)
    t << Regra{QStringLiteral("Tabela:"), false,
               [](const Vista &v, const Restricoes &) {
                   return v.linha.isEmpty() || v.linha.value(QStringLiteral("Tabela")).toString().trimmed().isEmpty();
               },
               QStringLiteral("A tabela do procedimento deve ser informada.")};
    t << vazio("Código do Procedimento:", "O código do procedimento deve ser informado.");
    t << vazio("Descrição:", "O nome do procedimento deve ser informado.");
    return t;
}

} // namespace

QString mensagemTipoCobranca()
{
    return QStringLiteral("O tipo de cobrança deve ser informado, campo \"Será faturada como\"");
}

const QList<Regra> &regrasConsulta()
{
    // Built on the first call and then shared by reference; the set made by consulta() takes its
    // own copy.
    static const QList<Regra> t = montaConsulta();
    return t;
}

const QList<Obrigatorio> &obrigatoriosConsulta()
{
    // Each entry gives flag, guide column and caption. These entries only mark items and add no
    // message: the card number is marked only under CfgNumCartao, although the check requires it
    // whenever it is shown.
    static const QList<Obrigatorio> t{
        {QStringLiteral("CfgNumCartao"), QStringLiteral("NumCarteira"), kCarteira},
        {QStringLiteral("CfgValidade"), QStringLiteral("ValidadeCarteira"), kValidade},
        {QStringLiteral("CfgNumGuiaAtOpObrig"), QStringLiteral("NumGuiaOperadora"), kNumOp},
        {QStringLiteral("CfgIndicaAcidente"), QStringLiteral("IndicacaoAcidente"),
         QStringLiteral("Indicação de acidente (acidente ou doença relacionada):")},
        {QStringLiteral("CfgTipoConsulta"), QStringLiteral("TipoConsulta"), QStringLiteral("Tipo de Consulta:")},
    };
    return t;
}

Conjunto::Conjunto(DbConnection *conn, QString origem, QList<Regra> regras, QList<Obrigatorio> obrigatorios)
    : m_conn(conn), m_origem(std::move(origem)), m_regras(std::move(regras)), m_obrigatorios(std::move(obrigatorios))
{}

void Conjunto::carrega(qint64 cliId, qint64 opId)
{
    (void)cliId;
    // The clinic argument goes unused because FiltraRestricoes takes the session's clinic. Without
    // a connection the restrictions are reset to an empty set, and in either case those given
    // through setRestricoes are replaced.
    m_restricoes = m_conn ? FiltraRestricoes(*m_conn, opId, m_origem) : Restricoes{};
}

QStringList Conjunto::obrigatorios(const GuiaVista::Vista &vista) const
{
    // The namespace has to be named, because inside the class the member of the same name hides
    // the free function.
    return GuiaRegras::obrigatorios(m_obrigatorios, vista, m_restricoes);
}

GuiaVista::Verificacao Conjunto::consiste(const GuiaVista::Vista &vista) const
{
    // Uses the restrictions as they stand now; before a load the rules that depend on a flag pass,
    // and the unconditional ones still run.
    return executa(m_regras, vista, m_restricoes);
}

std::unique_ptr<Conjunto> consulta(DbConnection *conn)
{
    return std::make_unique<Conjunto>(conn, QStringLiteral("C"), regrasConsulta(), obrigatoriosConsulta());
}

} // namespace GuiaRegras
