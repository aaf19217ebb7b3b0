/*
 * Builds the values that older guide lines and expense rows are stored with, and the texts that
 * refuse input a row cannot take. For a guide unit, the stored lines are reduced to code and
 * professional, precifica() prices the unit against that count, and linhaDaUnidade() turns unit
 * and price into a column map. Each new line has to join the count before the next unit is priced,
 * or repetitions are missed. Expenses and booking lines skip that count and multiply the unit
 * value they are given. The confere functions are not called by the builders, so callers run them
 * first.
 */
#include "GuiaAntigaPreco.h"

#include "GuiaAntigaTravada.h"

#include "DbConnection.h"
#include "DinheiroBanco.h"
#include "GuiaAntigaCodigos.h"
#include "GuiaAntigaNumeros.h"
#include "GuiaContratado.h"
#include "GuiaLarguras.h"
#include "SqlComando.h"
#include "myProcsNumeros.h"

#include <QSqlQuery>
#include <QTime>

namespace GuiaAntigaPreco {

namespace {

// The column widths in characters that confereProfissional() and confereDespesa() measure against,
// so an overlong text is refused by name before it reaches the database.
constexpr int kLarguraNome = 100;
constexpr int kLarguraCodigoOpCPF = 20;
constexpr int kLarguraCodigoTaxa = 10;
constexpr int kLarguraDescricaoTaxa = 150;

// The professional's code has a different column name in each table. Writing (colunasProfissional)
// and counting (contada) both take it from here, so a line just built is found again by the
// repetition count.
QString colunaCodOpCPF(Tabela t)
{
    return t == Tabela::Honorario ? QStringLiteral("Hon_CodOpCPF") : QStringLiteral("Con_CodOpCPF");
}

// The null carries the string type and the key stays in the map, so the column is written as NULL
// instead of being left out. Text is not trimmed here: a caller that wants blanks to become NULL
// trims first, as colunasProcedimento() does with the table.
QVariant textoOuNulo(const QString &t)
{
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

// Without a professional, the same eight columns are still inserted, all NULL, so an alteration
// clears whoever was stored before. A caller that wants the columns left out of the map must not
// call this, which is what linhaDaUnidade() does.
void colunasProfissional(QVariantMap &c, Tabela t, const std::optional<Profissional> &profissional)
{
    const QVariant nulo(QMetaType::fromType<QString>());
    if (!profissional) {
        for (const char *col : {"Grau_ID", "Med_Nome", "Med_CRMTabTISS", "Med_CRMNum", "Med_CRMUF", "Cbo_Codigo"})
            c.insert(QLatin1String(col), nulo);
        c.insert(colunaCodOpCPF(t), nulo);
        c.insert(QStringLiteral("Med_ID"), QVariant(QMetaType::fromType<qint64>()));
        return;
    }
    const Profissional &p = *profissional;
    // Keeps the first two characters, so "06 - x" is stored as "06"; an empty degree becomes NULL.
    c.insert(QStringLiteral("Grau_ID"), textoOuNulo(p.grau.left(2)));
    c.insert(QStringLiteral("Med_ID"), p.medId);
    c.insert(QStringLiteral("Med_Nome"), p.nome);
    // Stored in the normalised form, the same one whose length confereProfissional() measures.
    c.insert(colunaCodOpCPF(t), GuiaContratado::codigoOpCPF(p.codigoOpCPF));
    c.insert(QStringLiteral("Med_CRMTabTISS"), textoOuNulo(p.conselho));
    c.insert(QStringLiteral("Med_CRMNum"), textoOuNulo(p.numeroConselho));
    c.insert(QStringLiteral("Med_CRMUF"), textoOuNulo(p.uf));
    c.insert(QStringLiteral("Cbo_Codigo"), textoOuNulo(p.cbo));
}

// Shared by guide and booking lines, so both store a procedure alike. Code and table lose outer
// blanks, the name is kept as given, and a blank table ends as NULL, the case
// confereProcedimento() refuses beforehand.
void colunasProcedimento(QVariantMap &c, const Procedimento &pro)
{
    c.insert(QStringLiteral("Pro_Codigo"), pro.codigo.trimmed());
    c.insert(QStringLiteral("Pro_Nome"), pro.nome);
    c.insert(QStringLiteral("Pro_TabelaTISS"), textoOuNulo(pro.tabela.trimmed()));
    c.insert(QStringLiteral("Pro_Porte"), GuiaAntigaNumeros::porte(pro.porteSala));
}

} // namespace

// The 0 is the fallback percentage, the same value precifica() puts in semPercentual. Change both
// together, or this percentage and the priced one will differ.
double percentualDoGrau(const QString &grau, const PercentuaisOperadora &op)
{
    return LinhaProcedimento::percentualGrau(grau, op, 0);
}

// The last field is a fixed 1 and Pro_Qtde is not read: a row with quantity 3 is still one
// repetition. A NULL professional code becomes an empty text.
LinhaContada contada(Tabela t, const QSqlRecord &linha)
{
    return {linha.value(QStringLiteral("Pro_Codigo")).toString(), linha.value(colunaCodOpCPF(t)).toString(), 1};
}

// Takes the map linhaDaUnidade() returns, before it is stored. When the unit had no professional
// the key is absent, which reads as an empty code just as a NULL column does.
LinhaContada contada(Tabela t, const QVariantMap &linha)
{
    return {linha.value(QStringLiteral("Pro_Codigo")).toString(), linha.value(colunaCodOpCPF(t)).toString(), 1};
}

QList<LinhaContada> contadas(Tabela t, const QList<QSqlRecord> &linhas)
{
    QList<LinhaContada> r;
    r.reserve(linhas.size());
    for (const QSqlRecord &l : linhas)
        r << contada(t, l);
    return r;
}

// The lines are selected by guide key, and the join to the guide is there for the clinic filter;
// dropping it would let another clinic's key return lines. Both queries must select the code first
// and the professional second, because the loop reads by position.
QList<LinhaContada> leLinhas(DbConnection &conn, qint64 cliId, Tabela t, qint64 chave)
{
    const QString sql =
        t == Tabela::Honorario
            ? QStringLiteral("SELECT L.Pro_Codigo, L.Hon_CodOpCPF FROM vestrel35_clientes.guia_honorario_procedimentos L "
                             "JOIN vestrel35_clientes.guia_honorario G ON G.Hon_Codigo = L.Hon_Codigo "
                             "WHERE G.Cli_ID = :cli AND G.Hon_Codigo = :chave")
            : QStringLiteral("SELECT L.Pro_Codigo, L.Con_CodOpCPF FROM vestrel35_clientes.consulta_procedimentos L "
                             "JOIN vestrel35_clientes.consulta G ON G.Con_Codigo = L.Con_Codigo "
                             "WHERE G.Cli_ID = :cli AND G.Con_Codigo = :chave");
    QSqlQuery q = SqlComando::seleciona(conn, sql)
                      .param(QStringLiteral("cli"), cliId)
                      .param(QStringLiteral("chave"), chave)
                      .abre();
    QList<LinhaContada> r;
    while (q.next())
        r << LinhaContada{q.value(0).toString(), q.value(1).toString(), 1};
    return r;
}

// The repetition count is passed as a callback, since the code and professional to count by are
// settled inside precoUnidade(). The list must not yet hold the unit being priced: for the second
// of two equal units it holds the first, added through contada() after that one was priced.
PrecoUnidade precifica(const EntradaUnidade &e, const QList<LinhaContada> &linhas)
{
    EntradaUnidade e3 = e;
    // Overrides whatever the caller set, so an older guide's degree without an operator percentage
    // is priced at 0. The work is done on a copy because the entry is const and goes on to
    // linhaDaUnidade() unchanged.
    e3.semPercentual = 0;
    return LinhaProcedimento::precoUnidade(e3, [&](const QString &codigo, const QString &profissional) {
        return LinhaProcedimento::contaRepeticoes(linhas, codigo, profissional);
    });
}

QString confereProcedimento(const Procedimento &p)
{
    if (!p.tabela.trimmed().isEmpty())
        return {};
    // The message shows "code - name", or the code alone when the name is blank, so it has no
    // dangling dash.
    const QString nome = p.nome.trimmed().isEmpty() ? p.codigo.trimmed()
                                                    : p.codigo.trimmed() + QStringLiteral(" - ") + p.nome.trimmed();
    return QStringLiteral("O procedimento \"%1\" não tem a tabela TISS no cadastro de procedimentos da operadora. "
                          "Informe a tabela no cadastro antes de incluí-lo na guia.")
        .arg(nome);
}

// The name is measured untrimmed because it is stored untrimmed. The code is measured after
// normalising: "12.345-6" counts as the 6 characters of "123456", so punctuation cannot cause a
// refusal. The name is checked first, and one message is returned even if both are too long.
QString confereProfissional(const Profissional &p)
{
    if (p.nome.size() > kLarguraNome)
        return GuiaLarguras::mensagem(QStringLiteral("Profissional"), kLarguraNome, int(p.nome.size()));
    const QString codigo = GuiaContratado::codigoOpCPF(p.codigoOpCPF);
    if (codigo.size() > kLarguraCodigoOpCPF)
        return GuiaLarguras::mensagem(QStringLiteral("CPF ou Código na operadora"), kLarguraCodigoOpCPF,
                                      int(codigo.size()));
    return {};
}

QVariant horaGravada(const QString &hhmm)
{
    const QTime h = QTime::fromString(hhmm.trimmed(), QStringLiteral("HH:mm"));
    // Midnight is a valid QTime, so it needs its own test to become NULL: "07:30" is stored as
    // 07:30, while "00:00" and "24:00" both give NULL. A line that really starts at midnight
    // therefore has no stored start time.
    if (!h.isValid() || h == QTime(0, 0))
        return QVariant(QMetaType::fromType<QTime>());
    return h;
}

// Pure mapping: nothing is priced again here, so preco must come from precifica() for this same
// u.entrada. Otherwise the stored factor and film would not match the stored unit value and total.
QVariantMap linhaDaUnidade(Tabela t, const Unidade &u, const PrecoUnidade &preco)
{
    QVariantMap c;
    colunasProcedimento(c, u.procedimento);
    // The factor is stored beside a unit value that does not include it. With unit 100,00 and
    // factor 0.5 the row holds 100,00, 0.5 and a total of 50,00; putting the factor into the unit
    // value as well would count it twice.
    c.insert(QStringLiteral("Pro_Red"), u.entrada.fator);
    c.insert(QStringLiteral("Pro_ValorUnit"), DinheiroBanco::valor(preco.preco.vrUnit));
    c.insert(QStringLiteral("Pro_VrFilme"), DinheiroBanco::valor(u.entrada.vrFilme));
    c.insert(QStringLiteral("Pro_VrUCO"), DinheiroBanco::valor(preco.preco.vrUco));
    c.insert(QStringLiteral("Pro_ValorTotal"), DinheiroBanco::valor(preco.preco.vrTotal));
    c.insert(QStringLiteral("Pro_Qtde"), 1);
    // Each row is one unit, so a typed quantity of 3 survives only in Pro_Aut, which is written
    // for the Consulta table alone.
    if (t == Tabela::Consulta)
        c.insert(QStringLiteral("Pro_Aut"), u.quantidadeDigitada);
    // The route comes from the priced result and not from the entry, because pricing may replace
    // it, as it does for an exam.
    c.insert(QStringLiteral("Pro_Via"), GuiaAntigaCodigos::viaGravada(preco.itemVia));
    c.insert(QStringLiteral("Pro_Tec"), GuiaAntigaCodigos::tecnicaGravada(u.itemTecnica));
    c.insert(QStringLiteral("Pro_Data"), u.data);
    c.insert(QStringLiteral("Pro_HrIni"), horaGravada(u.horaInicio));
    c.insert(QStringLiteral("Pro_HrFim"), horaGravada(u.horaFim));
    if (u.profissional)
        colunasProfissional(c, t, u.profissional);
    return c;
}

// With unit 10,00, quantity 3 and factor 0.5 the result is 15,00. With unit 0 and a typed total of
// 80,00 the result is 80,00, and quantity and factor have no effect on it.
Dinheiro totalDespesa(Dinheiro vrUnit, double quantidade, double fator, Dinheiro totalDigitado)
{
    if (vrUnit.ehZero())
        return totalDigitado;
    return LinhaProcedimento::totalDespesa(vrUnit, quantidade, fator);
}

QString mensagemUnidadeDesconhecida()
{
    return QStringLiteral("A unidade de medida desta taxa não foi encontrada, confira o cadastro de taxas.");
}

// Returns the first failure with the field it belongs to. Missing values come before widths, so an
// 11-character code with quantity 0 is answered with the quantity message. An empty description is
// reported on Taxa, since it means no fee was chosen, while one that is too long is reported on
// Descricao.
std::optional<RecusaDespesa> confereDespesa(const EntradaDespesa &e)
{
    if (e.codigo.trimmed().isEmpty())
        return RecusaDespesa{CampoDespesa::Codigo, QStringLiteral("O campo código é obrigatório.")};
    if (e.descricao.isEmpty())
        return RecusaDespesa{CampoDespesa::Taxa, QStringLiteral("O campo TAXA é obrigatório.")};
    if (e.quantidade == 0)
        return RecusaDespesa{CampoDespesa::Quantidade, QStringLiteral("A quantidade está incorreta.")};
    if (e.fator == 0)
        return RecusaDespesa{CampoDespesa::Fator, QStringLiteral("A redução ou acréscimo está incorreta.")};
    if (e.tabela.trimmed().isEmpty())
        return RecusaDespesa{CampoDespesa::Tabela, QStringLiteral("A tabela TISS de terminologia deve ser informada.")};
    if (e.unidade.trimmed().isEmpty())
        return RecusaDespesa{CampoDespesa::Unidade, mensagemUnidadeDesconhecida()};
    // Measured trimmed because despesa() stores it trimmed; the description below is measured and
    // stored as given.
    if (e.codigo.trimmed().size() > kLarguraCodigoTaxa)
        return RecusaDespesa{CampoDespesa::Codigo, GuiaLarguras::mensagem(QStringLiteral("Código"), kLarguraCodigoTaxa,
                                                                         int(e.codigo.trimmed().size()))};
    if (e.descricao.size() > kLarguraDescricaoTaxa)
        return RecusaDespesa{CampoDespesa::Descricao,
                             GuiaLarguras::mensagem(QStringLiteral("Taxa"), kLarguraDescricaoTaxa, int(e.descricao.size()))};
    return std::nullopt;
}

// The total is worked out again through totalDespesa() and not copied from the entry, so the typed
// total reaches the row only when the unit value is 0. Unit value and factor go to separate
// columns, as on procedure lines.
QVariantMap despesa(const EntradaDespesa &e)
{
    return {
        {QStringLiteral("Out_sequencialItem"), 0},
        {QStringLiteral("Out_dm_outrasDespesas"), GuiaAntigaCodigos::despesaDaTaxa(e.tipoTaxa)},
        {QStringLiteral("Out_dataExecucao"), e.data},
        {QStringLiteral("term_Codigo"), e.tabela.trimmed()},
        {QStringLiteral("pro_codigo"), e.codigo.trimmed()},
        {QStringLiteral("Out_quantidadeExecutada"), e.quantidade},
        {QStringLiteral("Out_unidadeMedida"), e.unidade.trimmed()},
        {QStringLiteral("Out_reducaoAcrescimo"), e.fator},
        {QStringLiteral("Out_valorUnitario"), DinheiroBanco::valor(e.vrUnit)},
        {QStringLiteral("Out_valorTotal"), DinheiroBanco::valor(totalDespesa(e.vrUnit, e.quantidade, e.fator, e.vrTotalDigitado))},
        {QStringLiteral("Out_descricaoProcedimento"), e.descricao},
    };
}

// linhaAgendamento() stores this same result, so a total obtained here matches the saved one:
// 100,00 with quantity 2 and factor 1.5 gives 300,00.
Dinheiro totalAgendamento(Dinheiro vrUnit, int quantidade, double fator)
{
    return meusProcedimentos::totalLinha(vrUnit, quantidade, fator);
}

// Unlike linhaDaUnidade(), one row carries the whole quantity and the unit value is taken as
// given, without precifica(). The film and UCO columns are not set, and the route is the one in
// the entry.
QVariantMap linhaAgendamento(const EntradaAgendamento &e, bool nova)
{
    QVariantMap c;
    colunasProcedimento(c, e.procedimento);
    c.insert(QStringLiteral("Pro_Red"), e.fator);
    c.insert(QStringLiteral("Pro_ValorUnit"), DinheiroBanco::valor(e.vrUnit));
    c.insert(QStringLiteral("Pro_ValorTotal"), DinheiroBanco::valor(totalAgendamento(e.vrUnit, e.quantidade, e.fator)));
    c.insert(QStringLiteral("Pro_Qtde"), e.quantidade);
    if (nova)
        c.insert(QStringLiteral("Pro_Aut"), e.quantidade);
    c.insert(QStringLiteral("Pro_Via"), GuiaAntigaCodigos::viaGravada(e.itemVia));
    c.insert(QStringLiteral("Pro_Tec"), GuiaAntigaCodigos::tecnicaGravada(e.itemTecnica));
    c.insert(QStringLiteral("Pro_Data"), e.data);
    c.insert(QStringLiteral("Pro_HrIni"), horaGravada(e.horaInicio));
    c.insert(QStringLiteral("Pro_HrFim"), horaGravada(e.horaFim));
    // Called even without a professional, so that altering a booking to have none writes NULL over
    // the old columns.
    colunasProfissional(c, Tabela::Consulta, e.profissional);
    return c;
}

} // namespace GuiaAntigaPreco
