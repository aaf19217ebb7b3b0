/*
 * Works out new procedure lines for a stored guide, either by repricing the ones it has or by
 * adding those of a saved model, and hands the result to the change primitive. Both public
 * operations go through the local aplica(), which names the guide and passes a calculation that
 * receives the guide's current row and lines. The calculation only reads from the database and
 * returns an Alteracao; it writes nothing itself. Units are priced one at a time against a growing
 * list of units already counted, so the order of pricing decides the amounts. A refusal inside a
 * calculation is thrown as Recusa and comes back to the caller as an unsuccessful Resultado.
 */
#include "GuiaSADTAntigaLinhas.h"

#include "GuiaAntigaTravada.h"

#include "DinheiroBanco.h"
#include "GuiaAntigaPreco.h"
#include "SqlComando.h"
#include "myProcsNumeros.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace GuiaSADTAntigaLinhas {

namespace {

using GuiaAntigaAlteracao::Alteracao;
using GuiaAntigaAlteracao::GuiaTravada;
using GuiaAntigaAlteracao::Tabela;
using LinhaProcedimento::LinhaContada;

// A refusal found by the calculation, inside the primitive's transaction: nothing is written.
struct Recusa
{
    QString mensagem;
};

// The part of a price table row that recalcula() needs, held per procedure code so that several
// lines with one code share a single lookup.
struct Registro
{
    QString nome, tabela, porteSala;
    double vrMedico = 0, vrUco = 0; // the price table's rates
    Dinheiro vrFilme;
};

Registro registro(const QSqlRecord &r)
{
    Registro p;
    p.nome = r.value(QStringLiteral("Pro_Nome")).toString();
    p.tabela = r.value(QStringLiteral("Pro_TabelaTISS")).toString();
    p.porteSala = r.value(QStringLiteral("Pro_PorteSala")).toString();
    p.vrMedico = r.value(QStringLiteral("Pro_VrMedico")).toDouble();
    p.vrUco = r.value(QStringLiteral("pro_UcoValor")).toDouble();
    p.vrFilme = DinheiroBanco::le(r.value(QStringLiteral("Pro_VrFilme")));
    return p;
}

// Stops at the first line whose trimmed Con_repasse is exactly "S"; an empty or NULL value passes.
// It must be called inside a calculation, since only aplica() catches the Recusa it throws.
void recusaRepasse(const GuiaTravada &g)
{
    for (const QSqlRecord &l : g.linhas)
        if (l.value(QStringLiteral("Con_repasse")).toString().trimmed() == QLatin1String("S"))
            throw Recusa{GuiaAntigaAlteracao::mensagemRepasse()};
}

// The route item a stored route is priced with: empty, "0" and "1" the single route (100 %), "2"
// the same route (50 %), any other value different routes (70 %); never "none".
int itemDaVia(const QVariant &via)
{
    // A NULL route becomes an empty text here and so counts as the single route. The comparison is
    // on trimmed text: " 2 " gives 2, while "3" falls through to 3.
    const QString v = via.toString().trimmed();
    if (v.isEmpty() || v == QLatin1String("0") || v == QLatin1String("1"))
        return 1;
    if (v == QLatin1String("2"))
        return 2;
    return 3;
}

// Runs a calculation on one guide of one clinic and turns a thrown Recusa into a failed result
// with its message. The catch stands outside the primitive's call, so the exception leaves the
// transaction before it is handled. Other exceptions are not caught and reach the caller.
Resultado aplica(DbConnection &conn, qint64 cliId, qint64 conCodigo, const QString &mensagemLote,
                 const GuiaAntigaAlteracao::Calculo &calculo)
{
    GuiaAntigaAlteracao::Alvo alvo;
    alvo.conn = &conn;
    alvo.cliId = cliId;
    alvo.chave = conCodigo;
    alvo.tabela = Tabela::Consulta;
    alvo.mensagemLote = mensagemLote;
    try {
        return GuiaAntigaAlteracao::aplica(alvo, calculo);
    } catch (const Recusa &r) {
        return Resultado{false, r.mensagem};
    }
}

// Reads the whole result into memory, so the records can be walked while further queries run on
// the same connection.
QList<QSqlRecord> todos(QSqlQuery q)
{
    QList<QSqlRecord> l;
    while (q.next())
        l << q.record();
    return l;
}

} // namespace

QString mensagemLoteRecalculo()
{
    return QStringLiteral("A guia está em um lote, retire antes de recalcular.");
}

QString mensagemLoteAlteracao()
{
    return QStringLiteral("A guia está em um lote, retire antes de alterar.");
}

QString mensagemSemLinhas()
{
    return QStringLiteral("Não existem procedimentos para recalcular.");
}

Resultado recalcula(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    // The lambda captures conn by reference, so the price queries run on the connection whose
    // transaction holds the guide's lock. The lines come from g, as the primitive read them, and
    // not from a query made earlier.
    return aplica(conn, cliId, conCodigo, mensagemLoteRecalculo(), [&](const GuiaTravada &g) {
        if (g.linhas.isEmpty())
            throw Recusa{mensagemSemLinhas()};
        recusaRepasse(g);
        const qint64 opId = g.guia.value(QStringLiteral("Op_ID")).toLongLong();
        const auto operadora = LinhaProcedimento::lePercentuais(conn, cliId, opId);
        // the price table's rows of the guide's codes, for the guide's operator (the first by key)
        QHash<QString, Registro> precos;
        // The join with cad_operadoras ties the operator to the clinic, so an operator of another
        // clinic gives no prices. The inner select limits the rows to codes present on this guide.
        for (const QSqlRecord &r :
             todos(SqlComando::seleciona(conn, "SELECT P.* FROM vestrel35_clientes.cad_procedimentos P "
                                               "JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = P.Op_ID "
                                               "WHERE O.Cli_ID = :cli AND P.Op_ID = :op AND P.Pro_Codigo IN "
                                               "(SELECT L.Pro_Codigo FROM vestrel35_clientes.consulta_procedimentos L "
                                               "WHERE L.Con_Codigo = :guia) ORDER BY P.Pro_ID")
                       .param("cli", cliId)
                       .param("op", opId)
                       .param("guia", conCodigo)
                       .abre())) {
            const QString codigo = r.value(QStringLiteral("Pro_Codigo")).toString().trimmed();
            // The rows arrive by ascending Pro_ID and a code already present is not replaced. If
            // Pro_ID 10 and 25 share a code, the rates of 10 are used.
            if (!precos.contains(codigo))
                precos.insert(codigo, registro(r));
        }

        QList<QSqlRecord> linhas = g.linhas;
        // Sorts a copy, since g is const. The order affects money: each unit is priced over those
        // before it. A line of porte 4 comes before one of porte 2, an empty porte counts as 0 and
        // goes last among positive ones, and con_ID settles equal names so that a repeated run
        // meets the lines in the same order.
        std::stable_sort(linhas.begin(), linhas.end(), [](const QSqlRecord &a, const QSqlRecord &b) {
            const int pa = a.value(QStringLiteral("Pro_Porte")).toInt(), pb = b.value(QStringLiteral("Pro_Porte")).toInt();
            if (pa != pb)
                return pa > pb;
            const int n = QString::localeAwareCompare(a.value(QStringLiteral("Pro_Nome")).toString(),
                                                      b.value(QStringLiteral("Pro_Nome")).toString());
            if (n != 0)
                return n < 0;
            return a.value(QStringLiteral("con_ID")).toLongLong() < b.value(QStringLiteral("con_ID")).toLongLong();
        });

        Alteracao a;
        QList<LinhaContada> contadas;
        for (const QSqlRecord &l : linhas) {
            const QString codigo = l.value(QStringLiteral("Pro_Codigo")).toString().trimmed();
            // A line with quantity 0 or NULL is still priced as one unit; without the minimum the
            // loops below would skip it and later units would not count it.
            const int qtde = std::max(1, l.value(QStringLiteral("Pro_Qtde")).toInt());
            const auto p = precos.constFind(codigo);
            if (p == precos.constEnd()) {
                // The unpriced line is left out of the change but still joins the count, once per
                // unit, because the units after it must be priced as coming after it.
                for (int i = 0; i < qtde; ++i)
                    contadas << GuiaAntigaPreco::contada(Tabela::Consulta, l);
                continue;
            }
            LinhaProcedimento::EntradaUnidade e;
            e.grau = l.value(QStringLiteral("Grau_ID")).toString().left(2);
            e.codigo = codigo;
            e.codOpCPF = l.value(QStringLiteral("Con_CodOpCPF")).toString();
            e.vrMedico = p->vrMedico;
            e.vrUco = p->vrUco;
            e.vrFilme = p->vrFilme;
            const QVariant red = l.value(QStringLiteral("Pro_Red"));
            // An empty or zero factor means no adjustment and becomes 1.0, so that it does not
            // reach the pricing as a zero.
            e.fator = red.isNull() || red.toDouble() == 0 ? 1.0 : red.toDouble();
            e.itemVia = itemDaVia(l.value(QStringLiteral("Pro_Via")));
            e.operadora = operadora;
            for (int i = 0; i < qtde; ++i) {
                // The price is taken before the unit is added to contadas, so a unit never counts
                // itself. For a first line of quantity 3, the units are priced over 0, 1 and 2
                // earlier ones.
                const auto u = GuiaAntigaPreco::precifica(e, contadas);
                contadas << GuiaAntigaPreco::contada(Tabela::Consulta, l);
                // The same columns serve the kept line and its copies. A line of quantity 3 ends
                // as three rows, each with Pro_Qtde 1 and Pro_Aut 3: the first updates the
                // existing con_ID, the other two are new.
                QVariantMap c{{QStringLiteral("Pro_ValorUnit"), DinheiroBanco::valor(u.preco.vrUnit)},
                              {QStringLiteral("Pro_ValorTotal"), DinheiroBanco::valor(u.preco.vrTotal)},
                              {QStringLiteral("Pro_VrUCO"), DinheiroBanco::valor(u.preco.vrUco)},
                              {QStringLiteral("Pro_VrFilme"), DinheiroBanco::valor(p->vrFilme)},
                              {QStringLiteral("Pro_Qtde"), 1},
                              {QStringLiteral("Pro_Aut"), l.value(QStringLiteral("Pro_Qtde")).toInt()}};
                if (i == 0) {
                    a.linhasAlteradas << GuiaAntigaAlteracao::LinhaAlterada{
                        l.value(QStringLiteral("con_ID")).toLongLong(), c};
                    continue;
                }
                // a copy of the line for each further unit, without the first one's receipt
                QVariantMap copia;
                for (int k = 0; k < l.count(); ++k)
                    copia.insert(l.fieldName(k), l.value(k));
                // con_ID must go because the copy is a new row and cannot carry the key of the
                // line it came from. The payout columns leave with the receipt ones, so an amount
                // settled on the first unit is not repeated on the others.
                for (const char *col : {"con_ID", "Rec_Cod", "Rec_ValorGlosa", "Rec_ValorParcial", "Rec_ValorFinal",
                                        "Con_repasse", "Rep_Lote"})
                    copia.remove(QString::fromLatin1(col));
                // Inserted after the copying so that the new prices and quantity replace the
                // values taken from the old line.
                copia.insert(c);
                a.linhasNovas << copia;
            }
        }
        a.renumera = true;
        a.somaTotais = true;
        return a;
    });
}

Resultado carregaModelo(DbConnection &conn, qint64 cliId, qint64 conCodigo, const Carga &c)
{
    return aplica(conn, cliId, conCodigo, mensagemLoteAlteracao(), [&](const GuiaTravada &g) {
        recusaRepasse(g);
        const qint64 opId = g.guia.value(QStringLiteral("Op_ID")).toLongLong();
        // the model's procedures, by name, with the price table's row of each (none when gone)
        const QList<QSqlRecord> modelo = todos(
            SqlComando::seleciona(conn, "SELECT S.pro_codigo, S.pro_qtde, P.Pro_Nome, P.Pro_PorteSala, P.Pro_VrMedico, "
                                        "P.Pro_VrFilme, P.pro_UcoValor, P.Pro_TabelaTISS, P.Pro_ID "
                                        "FROM vestrel35_clientes.guia_modelo_spsadt_proced S "
                                        "JOIN vestrel35_clientes.guia_modelo_spsadt M ON M.id_guia = S.id_guia "
                                        "LEFT JOIN vestrel35_clientes.cad_procedimentos P ON P.Pro_ID = S.pro_id "
                                        "WHERE M.id_guia = :modelo AND M.cli_id = :cli AND M.op_id = :op "
                                        "ORDER BY P.Pro_Nome, S.id_tabela")
                .param("modelo", c.idGuia)
                .param("cli", cliId)
                .param("op", opId)
                .abre());
        // The procedure list alone cannot tell a model without procedures from one that does not
        // belong to this clinic and operator, as both come back empty. This second query separates
        // them, and only the latter is refused.
        const bool doOperador = !SqlComando::seleciona(conn, "SELECT id_guia FROM vestrel35_clientes.guia_modelo_spsadt "
                                                             "WHERE id_guia = :modelo AND cli_id = :cli AND op_id = :op")
                                     .param("modelo", c.idGuia)
                                     .param("cli", cliId)
                                     .param("op", opId)
                                     .primeiroValor()
                                     .isNull();
        if (!doOperador)
            throw Recusa{QStringLiteral("Modelo não encontrado para a operadora desta guia.")};

        Alteracao a;
        QList<LinhaContada> contadas;
        // When replacing, contadas stays empty, so the first model unit is priced as the first of
        // the guide. Otherwise the present lines are counted before it and can affect its price.
        if (c.substitui) {
            for (const QSqlRecord &l : g.linhas)
                a.linhasRemovidas << l.value(QStringLiteral("con_ID")).toLongLong();
        } else {
            contadas = GuiaAntigaPreco::contadas(Tabela::Consulta, g.linhas);
        }
        const auto operadora = LinhaProcedimento::lePercentuais(conn, cliId, opId);
        for (const QSqlRecord &m : modelo) {
            // A quantity of 0 or NULL adds no line, unlike in recalcula(), where it counts as 1.
            const int qtde = m.value(QStringLiteral("pro_qtde")).toInt();
            // Pro_ID is NULL only when the left join found no price row, which marks a procedure
            // gone from the table.
            const bool noRegistro = !m.value(QStringLiteral("Pro_ID")).isNull();
            GuiaAntigaPreco::Unidade u;
            // The code is read from the model's own row, so it survives when the price row is
            // gone.
            u.procedimento.codigo = m.value(QStringLiteral("pro_codigo")).toString().trimmed();
            u.procedimento.nome = noRegistro ? m.value(QStringLiteral("Pro_Nome")).toString() : QString();
            u.procedimento.tabela = m.value(QStringLiteral("Pro_TabelaTISS")).toString();
            u.procedimento.porteSala = m.value(QStringLiteral("Pro_PorteSala")).toString();
            // Checked only for procedures that still have a price row; one that is gone would have
            // no table either, and is meant to load with an empty name. A refusal here drops the
            // whole load, including lines prepared for earlier procedures.
            if (noRegistro)
                if (const QString recusa = GuiaAntigaPreco::confereProcedimento(u.procedimento); !recusa.isEmpty())
                    throw Recusa{recusa};
            u.entrada.grau = c.profissional.grau.left(2);
            u.entrada.codigo = u.procedimento.codigo;
            u.entrada.codOpCPF = c.profissional.codigoOpCPF;
            u.entrada.vrMedico = m.value(QStringLiteral("Pro_VrMedico")).toDouble();
            u.entrada.vrUco = m.value(QStringLiteral("pro_UcoValor")).toDouble();
            u.entrada.vrFilme = DinheiroBanco::le(m.value(QStringLiteral("Pro_VrFilme")));
            u.entrada.operadora = operadora;
            u.quantidadeDigitada = qtde;
            u.data = g.guia.value(QStringLiteral("Con_Data")).toDate();
            if (c.incluiProfissional)
                u.profissional = c.profissional;
            // Each new unit is counted from the line just built, so the next one is priced with it
            // in place. With pro_qtde 2, the second unit sees one more counted unit than the
            // first.
            for (int i = 0; i < qtde; ++i) {
                const auto preco = GuiaAntigaPreco::precifica(u.entrada, contadas);
                QVariantMap linha = GuiaAntigaPreco::linhaDaUnidade(Tabela::Consulta, u, preco);
                contadas << GuiaAntigaPreco::contada(Tabela::Consulta, linha);
                a.linhasNovas << linha;
            }
        }
        a.renumera = true;
        a.somaTotais = true;
        return a;
    });
}

} // namespace GuiaSADTAntigaLinhas
