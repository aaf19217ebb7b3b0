/*
 * Builds the procedure lines of a guide, one unit per line, from the operator's percentages to the
 * column values ready to store. precoUnidade is the centre: it takes the degree's percentage, the
 * kind of the code and the number of repeats, and passes them to meusProcedimentos::calculaLinha;
 * linhaDaUnidade then turns that price into columns. Repeats can be counted over lines in memory
 * or in the database, and the caller chooses by the counting function it passes. Since a repeat
 * lowers the UCO, units have to be priced in order, with the earlier ones already visible to the
 * count.
 */
#include "LinhaProcedimento.h"

#include "GuiaContratado.h"
#include "DbConnection.h"
#include "DinheiroBanco.h"
#include "GuiaLarguras.h"
#include "SqlComando.h"
#include "myProcsNumeros.h"

#include <QSqlQuery>

namespace LinhaProcedimento {

namespace {

constexpr int kLarguraNomeProfissional = 70;

} // namespace

// The values are read by position, so the column order of the SELECT and the indexes below must
// change together.
PercentuaisOperadora lePercentuais(DbConnection &conn, qint64 cliId, qint64 opId)
{
    QSqlQuery q =
        SqlComando::seleciona(conn, QStringLiteral("SELECT Op_Cirurgiao, Op_1Auxlilio, Op_2Auxlilio, Op_3Auxlilio, "
                                                   "Op_4Auxlilio, Op_Instrumentador, Op_Anestesista, Op_UCO "
                                                   "FROM vestrel35_clientes.cad_operadoras "
                                                   "WHERE Cli_ID = :cli AND Op_ID = :op"))
            .param(QStringLiteral("cli"), cliId)
            .param(QStringLiteral("op"), opId)
            .abre();
    PercentuaisOperadora op;
    // An unknown operator is not an error: the caller gets the struct's default values.
    if (!q.next())
        return op;
    op.cirurgiao = q.value(0).toDouble();
    op.auxiliar1 = q.value(1).toDouble();
    op.auxiliar2 = q.value(2).toDouble();
    op.auxiliar3 = q.value(3).toDouble();
    op.auxiliar4 = q.value(4).toDouble();
    op.instrumentador = q.value(5).toDouble();
    op.anestesista = q.value(6).toDouble();
    // Trimmed because calculaLinha compares the flag with "X" exactly; a padded "X " would charge
    // the full UCO on the first repeat.
    op.flagUco = q.value(7).toString().trimmed();
    return op;
}

// Degrees "00" to "06" take the operator's percentage, and one that is zero or negative gives
// semPercentual. Anything else gives 100: with auxiliar1 at 30, "01" gives 30, while "1" and "12"
// give 100.
double percentualGrau(const QString &grau, const PercentuaisOperadora &op, double semPercentual)
{
    // The position is the degree number, from "00" for cirurgiao to "06" for anestesista, so
    // reordering this list changes prices.
    const double porGrau[] = {op.cirurgiao, op.auxiliar1,      op.auxiliar2,  op.auxiliar3,
                              op.auxiliar4, op.instrumentador, op.anestesista};
    bool ok = false;
    // The length test keeps "1" from passing as "01", and the -1 it yields is caught below, as is
    // a text such as "-1".
    const int n = grau.size() == 2 ? grau.toInt(&ok) : -1;
    if (!ok || n < 0 || n > 6)
        return 100;
    return porGrau[n] > 0 ? porGrau[n] : semPercentual;
}

namespace {

// Brings a typed code to the form the stored lines are compared in: "12.345-6" becomes "123456".
QString formaGuardada(const QString &profissional)
{
    QString prof = profissional.trimmed();
    prof.remove(QLatin1Char('.'));
    prof.remove(QLatin1Char('-'));
    return prof;
}

} // namespace

// An empty professional counts the code for everyone. The line's own codigoOpCPF is trimmed but
// not stripped of points and hyphens, so lines must already hold it in the stored form or they
// will not match.
int contaRepeticoes(const QList<LinhaContada> &linhas, const QString &codigo, const QString &profissional)
{
    const QString cod = codigo.trimmed();
    const QString prof = formaGuardada(profissional);
    int n = 0;
    for (const LinhaContada &l : linhas)
        if (l.qtde > 0 && l.codigo.trimmed().compare(cod, Qt::CaseInsensitive) == 0
            && (prof.isEmpty() || l.codigoOpCPF.trimmed().compare(prof, Qt::CaseInsensitive) == 0))
            ++n;
    return n;
}

// Database counterpart of contaRepeticoes. The join to the guide ties the lines to the clinic, so
// a guId of another clinic counts 0.
int RetornaQtdeProcedRepeteSADT(DbConnection &conn, qint64 cliId, const QString &codigo, const QString &profissional,
                                qint64 guId)
{
    const QString prof = formaGuardada(profissional);
    SqlComando conta = SqlComando::seleciona(
        conn, QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos L "
                             "JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = L.GuiID AND G.Cli_ID = :cli "
                             "WHERE L.GuiID = :guia AND L.Qtde > 0 AND L.CodigoProcedimento = :codigo")
                  + (prof.isEmpty() ? QString() : QStringLiteral(" AND L.CodigoOpCPF = :prof")));
    conta.param(QStringLiteral("cli"), cliId)
        .param(QStringLiteral("guia"), guId)
        .param(QStringLiteral("codigo"), codigo.trimmed());
    // Bound under the same condition that added :prof to the text; the two tests must stay alike,
    // or the statement and its parameters no longer agree.
    if (!prof.isEmpty())
        conta.param(QStringLiteral("prof"), prof);
    return conta.primeiroValor().toInt();
}

const QList<ItemVia> &vias()
{
    // The first field repeats the position in the list. percentualVia and codigoVia index by
    // position, so a new entry goes at the end with the next number.
    static const QList<ItemVia> v{
        {0, QStringLiteral("Nenhuma (100%)"), 100, {}},
        {1, QStringLiteral("Unica (100%)"), 100, QStringLiteral("1")},
        {2, QStringLiteral("Mesma Via (50%)"), 50, QStringLiteral("2")},
        {3, QStringLiteral("Diferentes Vias (70%)"), 70, QStringLiteral("3")},
    };
    return v;
}

const QList<ItemTecnica> &tecnicas()
{
    static const QList<ItemTecnica> t{
        {0, QStringLiteral("Nenhuma"), {}},
        {1, QStringLiteral("Convencional"), QStringLiteral("1")},
        {2, QStringLiteral("Vídeo"), QStringLiteral("2")},
        {3, QStringLiteral("Robótica"), QStringLiteral("3")},
    };
    return t;
}

int percentualVia(int item)
{
    // An item outside the list, such as -1 for no selection, leaves the price unreduced, and
    // codigoVia gives an empty code for it.
    return item >= 0 && item < vias().size() ? vias().at(item).percentual : 100;
}

QString codigoVia(int item)
{
    return item >= 0 && item < vias().size() ? vias().at(item).via : QString();
}

QString codigoTecnica(int item)
{
    return item >= 0 && item < tecnicas().size() ? tecnicas().at(item).tecnica : QString();
}

// Prices a single unit. For an exam with porte 100, UCO 10, no film, degree percentage 100 and
// factor 1, the first unit costs 110,00; a first repeat under flag "X" costs 107,00. Without a
// counting function the unit is priced as a first one.
PrecoUnidade precoUnidade(const EntradaUnidade &e, const Contagem &contagem)
{
    PrecoUnidade u;
    const QString codigo = e.codigo.trimmed();
    u.percGrau = percentualGrau(e.grau, e.operadora, e.semPercentual);
    u.tipo = meusProcedimentos::VerificaExameouProcedimento(codigo);
    if (u.tipo == QLatin1String("E")) {
        // Exams are counted whoever performed them, hence the empty professional, and item 1 fixes
        // the route at 100 %, overriding the caller's choice.
        u.repeticoes = contagem ? contagem(codigo, QString()) : 0;
        u.itemVia = 1;
    } else {
        // A procedure repeats only for the same professional, so two surgeons with the same code
        // are each priced as a first line. An empty codOpCPF falls back to counting everyone's.
        u.repeticoes = contagem ? contagem(codigo, e.codOpCPF) : 0;
        u.itemVia = e.itemVia;
    }
    u.percVia = percentualVia(u.itemVia);
    meusProcedimentos::EntradaLinha l;
    l.porte = e.vrMedico;
    l.uco = e.vrUco;
    // Matches the Qtde of 1 that linhaDaUnidade stores, which keeps VrTotal equal to quantity
    // times unit times factor.
    l.quantidade = 1;
    l.fator = e.fator;
    l.percParticipacao = u.percGrau;
    l.filme = e.vrFilme;
    l.percVia = u.percVia;
    l.grau = e.grau;
    l.repeticoes = u.repeticoes;
    l.tipo = u.tipo;
    l.flagUco = e.operadora.flagUco;
    u.preco = meusProcedimentos::calculaLinha(l);
    return u;
}

QString recusaProfissional(const Profissional &p)
{
    // A name of 70 characters passes and one of 71 is refused. The name is tested first, so one
    // message is returned even if the code is wrong too.
    if (p.nome.size() > kLarguraNomeProfissional)
        return GuiaLarguras::mensagem(QStringLiteral("Profissional"), kLarguraNomeProfissional, int(p.nome.size()));
    return GuiaContratado::recusaCodigoOpCPF(p.codigoOpCPF);
}

Colunas linhaDaUnidade(qint64 guId, const QDate &guData, const Procedimento &pro, const PrecoUnidade &u,
                       int itemTecnica, double fator, const std::optional<Profissional> &profissional)
{
    // Empty text becomes a null QVariant, so the column is stored as NULL and not as an empty
    // string.
    const auto nulo = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    Colunas c{
        {QStringLiteral("GuiID"), guId},
        {QStringLiteral("TipoItem"), QStringLiteral("P")},
        {QStringLiteral("DataRealizacao"), guData},
        {QStringLiteral("Tabela"), nulo(pro.tabela.trimmed())},
        {QStringLiteral("Pro_ID"), pro.proId},
        {QStringLiteral("CodigoProcedimento"), pro.codigo.trimmed()},
        {QStringLiteral("Descricao"), pro.nome},
        {QStringLiteral("QtdeSol"), 1},
        {QStringLiteral("Qtde"), 1},
        {QStringLiteral("VrUnit"), DinheiroBanco::valor(u.preco.vrUnit)},
        {QStringLiteral("VrTotal"), DinheiroBanco::valor(u.preco.vrTotal)},
        {QStringLiteral("ProPorte"), nulo(pro.porteSala.trimmed())},
        {QStringLiteral("VrUCO"), DinheiroBanco::valor(u.preco.vrUco)},
        {QStringLiteral("Via"), nulo(codigoVia(u.itemVia))},
        {QStringLiteral("Tecnica"), nulo(codigoTecnica(itemTecnica))},
        {QStringLiteral("FatRedAcresc"), fator},
    };
    // Without a professional these columns are left out altogether, which differs from sending
    // them as null: the statement built from the list does not mention them.
    if (profissional) {
        const Profissional &p = *profissional;
        c << QPair<QString, QVariant>{QStringLiteral("GrauPart"), nulo(p.grau)}
          << QPair<QString, QVariant>{QStringLiteral("CodigoOpCPF"), GuiaContratado::codigoOpCPF(p.codigoOpCPF)}
          << QPair<QString, QVariant>{QStringLiteral("NomeProfissional"), p.nome}
          << QPair<QString, QVariant>{QStringLiteral("ConselhoProfissional"), nulo(p.conselho)}
          << QPair<QString, QVariant>{QStringLiteral("NumeroConselho"), nulo(p.numeroConselho)}
          << QPair<QString, QVariant>{QStringLiteral("UFProfissional"), nulo(p.uf)}
          << QPair<QString, QVariant>{QStringLiteral("CodigoCBO"), nulo(p.cbo)}
          << QPair<QString, QVariant>{QStringLiteral("Med_ID"), p.medId};
    }
    return c;
}

// The comparison is exact after trimming, so a lower-case "g" is not recognised. An unknown kind
// gives an empty string, which the caller has to handle.
QString tipoDespesa(const QString &taxTipo)
{
    const QString t = taxTipo.trimmed();
    if (t == QLatin1String("G"))
        return QStringLiteral("01");
    if (t == QLatin1String("T") || t == QLatin1String("A"))
        return QStringLiteral("07");
    return {};
}

Dinheiro totalDespesa(Dinheiro vrUnit, double quantidade, double fator)
{
    // Goes through the same rounding as procedure lines, so both kinds of total agree to the cent.
    return meusProcedimentos::totalLinha(vrUnit, quantidade, fator);
}

} // namespace LinhaProcedimento
