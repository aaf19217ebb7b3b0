/*
 * Applies a caller's change to a guide, its lines and its expenses as one transaction. desenho
 * supplies the table names, column names and statements for the kind of guide, so the same steps
 * serve both kinds. aplica holds the connection and repeats aplicaUmaVez on a conflict; each
 * attempt locks and reads the guide, checks it, calls the calculation and writes the result.
 * Numbering and totals are worked out from rows read again after those writes, so they must stay
 * after them and before the commit.
 */
#include "GuiaAntigaAlteracao.h"

#include "GuiaAntigaTravada.h"

#include "AppError.h"
#include "DbConnection.h"
#include "Dinheiro.h"
#include "DinheiroBanco.h"
#include "GuiaAntigaNumeros.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

#include <QSet>
#include <QSqlQuery>

namespace GuiaAntigaAlteracao {

namespace {

// The tables, columns and statements of one kind of guide (every statement written out).
struct Desenho
{
    // The members are filled by position in desenho, and all are QString, so the compiler won't
    // notice two that are swapped. Keep this order the same as in both initialisers. Here: the
    // guide's table, its key and its lot column.
    QString guia, chaveGuia, lote;
    // The table of the lines, with their key, sequence and payout mark columns.
    QString linhas, chaveLinha, seq, repasse;
    QString travaGuia;   // the guide row, locked
    QString condGuia;    // the guide row by clinic and key
    QString leLinhas;    // its lines by key
    QString ordemLinhas; // key and sequence of its lines in list order
    QString condLinha;   // one line of the guide
    QString condNumera;  // one line by key
};

// Returns a reference to one of two objects built on first use, valid until the program ends. The
// statements on lines filter by guide key alone, without the clinic, so they rely on the guide
// having been found under its clinic first.
const Desenho &desenho(Tabela t)
{
    // The numbering order ends with the line's key, so lines equal in Pro_Porte and Pro_Nome still
    // have a fixed order and a second run changes nothing. Example: key 7 with porte 3, key 4 with
    // porte 1 and name "B", key 9 with porte 1 and name "A" are numbered 7, 9, 4.
    static const Desenho consulta{
        QStringLiteral("vestrel35_clientes.consulta"),
        QStringLiteral("Con_Codigo"),
        QStringLiteral("ID_Lote"),
        QStringLiteral("vestrel35_clientes.consulta_procedimentos"),
        QStringLiteral("con_ID"),
        QStringLiteral("Pro_Seq"),
        QStringLiteral("Con_repasse"),
        QStringLiteral("SELECT * FROM vestrel35_clientes.consulta WHERE Cli_ID = :cli AND Con_Codigo = :guia FOR UPDATE"),
        QStringLiteral("Cli_ID = :cli AND Con_Codigo = :guia"),
        QStringLiteral("SELECT * FROM vestrel35_clientes.consulta_procedimentos WHERE Con_Codigo = :guia ORDER BY con_ID"),
        QStringLiteral("SELECT con_ID, Pro_Seq FROM vestrel35_clientes.consulta_procedimentos WHERE Con_Codigo = :guia "
                       "ORDER BY Pro_Porte DESC, Pro_Nome, con_ID"),
        QStringLiteral("con_ID = :id AND Con_Codigo = :guia"),
        QStringLiteral("con_ID = :id"),
    };
    static const Desenho honorario{
        QStringLiteral("vestrel35_clientes.guia_honorario"),
        QStringLiteral("Hon_Codigo"),
        QStringLiteral("Hon_Lote"),
        QStringLiteral("vestrel35_clientes.guia_honorario_procedimentos"),
        QStringLiteral("Hon_ProCodigo"),
        QStringLiteral("Hon_Seq"),
        QStringLiteral("Con_Repasse"),
        QStringLiteral("SELECT * FROM vestrel35_clientes.guia_honorario WHERE Cli_ID = :cli AND Hon_Codigo = :guia "
                       "FOR UPDATE"),
        QStringLiteral("Cli_ID = :cli AND Hon_Codigo = :guia"),
        QStringLiteral("SELECT * FROM vestrel35_clientes.guia_honorario_procedimentos WHERE Hon_Codigo = :guia "
                       "ORDER BY Hon_ProCodigo"),
        QStringLiteral("SELECT Hon_ProCodigo, Hon_Seq FROM vestrel35_clientes.guia_honorario_procedimentos "
                       "WHERE Hon_Codigo = :guia ORDER BY Pro_Porte DESC, Pro_Nome, Hon_ProCodigo"),
        QStringLiteral("Hon_ProCodigo = :id AND Hon_Codigo = :guia"),
        QStringLiteral("Hon_ProCodigo = :id"),
    };
    return t == Tabela::Consulta ? consulta : honorario;
}

// Other expenses exist only for guides of the consulta table; aplicaUmaVez rejects them for a fee
// guide.
const QString kDespesas = QStringLiteral("vestrel35_clientes.consulta_outrasdespesas");

// A money column given as a number is written as the amount to the cent (the data layer binds a
// Dinheiro as its exact decimal).
QVariant valorGravado(const QString &coluna, const QVariant &v)
{
    // Column names are matched exactly, including case. A double 12.5 for Pro_ValorUnit is
    // converted to a money amount, while the same double for a column outside this set is passed
    // on as it is, and so are nulls, texts and values that are already Dinheiro.
    static const QSet<QString> dinheiro = {
        QStringLiteral("Pro_ValorUnit"), QStringLiteral("Pro_ValorTotal"),    QStringLiteral("Pro_VrFilme"),
        QStringLiteral("Pro_VrUCO"),     QStringLiteral("Out_valorUnitario"), QStringLiteral("Out_valorTotal"),
        QStringLiteral("Pro_Valor"),
    };
    if (dinheiro.contains(coluna) && !v.isNull() && v.typeId() == QMetaType::Double)
        return QVariant::fromValue(DinheiroBanco::le(v));
    return v;
}

// The map's keys become the column names of the statement, so they must be real columns of its
// table. In an update, a column that is not in the map keeps its stored value.
void atribui(SqlComando &escrita, const QVariantMap &colunas)
{
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        escrita.valor(it.key(), valorGravado(it.key(), it.value()));
}

// Copies every row into memory and lets the query end with the function. The records stay usable
// while later statements run on the same connection.
QList<QSqlRecord> registros(QSqlQuery q)
{
    QList<QSqlRecord> l;
    while (q.next())
        l << q.record();
    return l;
}

// Takes no clinic: call it only after the guide's key has been matched with the clinic, as
// aplicaUmaVez does with the locked row.
QList<QSqlRecord> leLinhas(DbConnection &conn, const Desenho &d, qint64 chave)
{
    return registros(SqlComando::seleciona(conn, d.leLinhas)
                         .param(QStringLiteral("guia"), chave)
                         .abre());
}

QList<QSqlRecord> leDespesas(DbConnection &conn, qint64 cliId, qint64 chave)
{
    return registros(
        SqlComando::seleciona(conn, QStringLiteral("SELECT * FROM vestrel35_clientes.consulta_outrasdespesas "
                                                   "WHERE Cli_ID = :cli AND Con_Codigo = :guia ORDER BY Out_ID"))
            .param(QStringLiteral("cli"), cliId)
            .param(QStringLiteral("guia"), chave)
            .abre());
}

// Tells whether a row with this key is among those read for the guide. It guards updates against a
// key that belongs to another guide.
bool contem(const QList<QSqlRecord> &l, const QString &chave, qint64 id)
{
    for (const QSqlRecord &r : l)
        if (r.value(chave).toLongLong() == id)
            return true;
    return false;
}

// A key not found in the list counts as not paid out. That does no harm to another guide's line,
// since the DELETE also asks for this guide's key and matches nothing.
bool repassado(const QList<QSqlRecord> &l, const QString &chave, const QString &marca, qint64 id)
{
    for (const QSqlRecord &r : l)
        if (r.value(chave).toLongLong() == id)
            return r.value(marca).toString().trimmed() == QLatin1String("S");
    return false;
}

// seq := 1..N over the keys in the order the query gives; only the rows that differ are written.
void numera(DbConnection &conn, const QString &tabela, const QString &condicao, const QString &seq, QSqlQuery ordem)
{
    int n = 0;
    // The changes are gathered first and written after the loop, so no UPDATE runs while the
    // ordered query is still being read. Stored sequences 1, NULL, 2 become 1, 2, 3, and only the
    // second and third rows are written.
    QList<QPair<qint64, int>> mudar;
    while (ordem.next()) {
        ++n;
        // The query must give the row's key in column 0 and its present sequence in column 1.
        if (ordem.value(1).isNull() || ordem.value(1).toInt() != n)
            mudar << qMakePair(ordem.value(0).toLongLong(), n);
    }
    for (const auto &[id, s] : mudar)
        SqlComando::altera(conn, tabela)
            .valor(seq, s)
            .onde(condicao)
            .param(QStringLiteral("id"), id)
            .executa();
}

// Lines and expenses are numbered separately, each from 1. The order comes from the stored rows,
// so new and changed rows must already be written.
void renumera(DbConnection &conn, const Alvo &alvo, const Desenho &d)
{
    numera(conn, d.linhas, d.condNumera, d.seq,
           SqlComando::seleciona(conn, d.ordemLinhas)
               .param(QStringLiteral("guia"), alvo.chave)
               .abre());
    if (alvo.tabela == Tabela::Consulta)
        numera(conn, kDespesas, QStringLiteral("Out_ID = :id"), QStringLiteral("Out_sequencialItem"),
               SqlComando::seleciona(conn, QStringLiteral("SELECT Out_ID, Out_sequencialItem FROM "
                                                          "vestrel35_clientes.consulta_outrasdespesas "
                                                          "WHERE Cli_ID = :cli AND Con_Codigo = :guia "
                                                          "ORDER BY Out_dm_outrasDespesas, "
                                                          "Out_descricaoProcedimento, Out_ID"))
                   .param(QStringLiteral("cli"), alvo.cliId)
                   .param(QStringLiteral("guia"), alvo.chave)
                   .abre());
}

// An amount in cents as the statement binds it (the data layer writes its exact decimal).
QVariant reais(qint64 centavos)
{
    // Works in whole cents: 1550 stands for 15.50.
    return QVariant::fromValue(Dinheiro::deCentavos(centavos));
}

// The totals from the stored lines and expenses (the row's other totals as stored now).
void somaTotais(DbConnection &conn, const Alvo &alvo, const Desenho &d)
{
    // Reads the lines again instead of using those in GuiaTravada, which are as they were before
    // this change.
    const QList<QSqlRecord> linhas = leLinhas(conn, d, alvo.chave);
    QList<QVariant> valores;
    for (const QSqlRecord &r : linhas)
        valores << r.value(QStringLiteral("Pro_ValorTotal"));
    SqlComando escrita = SqlComando::altera(conn, d.guia);
    if (alvo.tabela == Tabela::Honorario) {
        // A fee guide has only its lines to add up, so the expenses and the other totals are
        // passed empty.
        escrita.valor(QStringLiteral("Hon_TotalGuia"),
                      reais(GuiaAntigaNumeros::totais(valores, {}, {}, {}, {}).proced));
    } else {
        // Read within the transaction after the guide's columns were written, so a Pro_Valor or
        // Con_TotalMateriais set by this same change is what counts here. The numbers in g.value
        // below follow the order of this SELECT.
        QSqlQuery g = SqlComando::seleciona(conn, QStringLiteral("SELECT Con_Origem, Pro_Valor, Con_TotalMateriais, "
                                                                 "Con_TotalMedicamento, Con_TotalOpmed FROM "
                                                                 "vestrel35_clientes.consulta WHERE Cli_ID = :cli "
                                                                 "AND Con_Codigo = :guia"))
                          .param(QStringLiteral("cli"), alvo.cliId)
                          .param(QStringLiteral("guia"), alvo.chave)
                          .abre();
        // Throws instead of returning a refusal, because writes have already been made at this
        // point and must be abandoned with the transaction.
        if (!g.next())
            throw EDatabaseError(mensagemNaoEncontrada());
        if (g.value(0).toString().trimmed() == QLatin1String("C")) {
            // a consultation guide: its total is its one procedure's value
            escrita.valor(QStringLiteral("Con_TotalGeral"), reais(GuiaAntigaNumeros::centavos(g.value(1))));
        } else {
            QList<GuiaAntigaNumeros::Despesa> despesas;
            for (const QSqlRecord &r : leDespesas(conn, alvo.cliId, alvo.chave))
                despesas << GuiaAntigaNumeros::Despesa{r.value(QStringLiteral("Out_dm_outrasDespesas")).toString(),
                                                       r.value(QStringLiteral("Out_valorTotal"))};
            // The totals of materials, medicines and Opmed go in as stored on the guide, and are
            // not written back below. The other totals come from the lines and expenses.
            const GuiaAntigaNumeros::Totais t =
                GuiaAntigaNumeros::totais(valores, despesas, g.value(2), g.value(3), g.value(4));
            escrita.valor(QStringLiteral("Con_TotalProced"), reais(t.proced))
                .valor(QStringLiteral("Con_TotalTaxasAlu"), reais(t.taxas))
                .valor(QStringLiteral("Con_TotalGases"), reais(t.gases))
                .valor(QStringLiteral("Con_TotalDiaria"), reais(t.diarias))
                .valor(QStringLiteral("Con_TotalGeral"), reais(t.geral));
        }
    }
    escrita.onde(d.condGuia)
        .param(QStringLiteral("cli"), alvo.cliId)
        .param(QStringLiteral("guia"), alvo.chave)
        .executa();
}

Resultado recusa(const QString &m)
{
    return Resultado{false, m};
}

Resultado aplicaUmaVez(const Alvo &alvo, const Calculo &calculo)
{
    DbConnection &conn = *alvo.conn;
    const Desenho &d = desenho(alvo.tabela);
    // Every return or exception before tx.commit() leaves the transaction uncommitted, so the
    // refusals below need no undoing of their own.
    TransactionGuard tx(conn);

    GuiaTravada g;
    {
        // FOR UPDATE keeps the guide row locked until the transaction ends: another desk changing
        // the same guide waits here and then reads the row as we left it. The inner block ends the
        // query once its record has been copied.
        QSqlQuery q = SqlComando::seleciona(conn, d.travaGuia)
                          .param(QStringLiteral("cli"), alvo.cliId)
                          .param(QStringLiteral("guia"), alvo.chave)
                          .abre();
        if (!q.next())
            return recusa(mensagemNaoEncontrada());
        g.guia = q.record();
    }
    // Both state checks use the locked row, so the guide cannot be finished or put in a lot
    // between the check and the writes. A NULL mark reads as an empty text and passes.
    if (g.guia.value(QStringLiteral("Con_FatFinaliz")).toString().trimmed() == QLatin1String("F"))
        return recusa(mensagemFinalizada());
    if (g.guia.value(d.lote).toLongLong() > 0)
        return recusa(alvo.mensagemLote);
    g.linhas = leLinhas(conn, d, alvo.chave);
    // For a fee guide the list of expenses stays empty.
    if (alvo.tabela == Tabela::Consulta)
        g.despesas = leDespesas(conn, alvo.cliId, alvo.chave);

    // Called once per attempt, so again after a conflict, with freshly read rows. The calculation
    // must work from its argument and leave no effect behind that a second call would double.
    const Alteracao a = calculo(g);
    // All removals are checked before the first write, so a single paid-out line refuses the whole
    // change.
    for (const qint64 id : a.linhasRemovidas)
        if (repassado(g.linhas, d.chaveLinha, d.repasse, id))
            return recusa(mensagemRepasse());

    // Despite its name it is also true when only expenses changed, since they too affect numbering
    // and totals.
    const bool mexeuLinhas = !a.linhasRemovidas.isEmpty() || !a.linhasAlteradas.isEmpty() || !a.linhasNovas.isEmpty()
                             || !a.despesasRemovidas.isEmpty() || !a.despesasAlteradas.isEmpty()
                             || !a.despesasNovas.isEmpty();
    // This is a mistake of the calling code rather than a state of the guide, so it throws and
    // does not come back as a refusal in Resultado.
    if (alvo.tabela == Tabela::Honorario
        && (!a.despesasRemovidas.isEmpty() || !a.despesasAlteradas.isEmpty() || !a.despesasNovas.isEmpty()))
        throw AppError(QStringLiteral("Guia de honorário não tem outras despesas."));

    // A key from another guide deletes nothing and raises no error, unlike the changed lines
    // below.
    for (const qint64 id : a.linhasRemovidas)
        SqlComando::exclui(conn, d.linhas)
            .onde(d.condLinha)
            .param(QStringLiteral("id"), id)
            .param(QStringLiteral("guia"), alvo.chave)
            .executa();
    for (const LinhaAlterada &l : a.linhasAlteradas) {
        // The test uses the rows read before the removals. A line both removed and changed
        // therefore passes it, and its UPDATE then matches no row.
        if (!contem(g.linhas, d.chaveLinha, l.id))
            throw AppError(QStringLiteral("A linha %1 não pertence a esta guia.").arg(l.id));
        SqlComando e = SqlComando::altera(conn, d.linhas);
        atribui(e, l.colunas);
        e.onde(d.condLinha)
            .param(QStringLiteral("id"), l.id)
            .param(QStringLiteral("guia"), alvo.chave)
            .executa();
    }
    // Each map is taken by value because it is altered here. The line's own key is dropped so that
    // the table assigns it, and the guide's key is overwritten, so a calculation cannot insert a
    // line into another guide.
    for (QVariantMap nova : a.linhasNovas) {
        nova.remove(d.chaveLinha);
        nova[d.chaveGuia] = alvo.chave;
        SqlComando e = SqlComando::insere(conn, d.linhas);
        atribui(e, nova);
        e.executa();
    }
    // Expenses are also bound to the clinic, which their table stores in Cli_ID; the lines'
    // condition has only the guide's key.
    for (const qint64 id : a.despesasRemovidas)
        SqlComando::exclui(conn, kDespesas)
            .onde(QStringLiteral("Out_ID = :id AND Cli_ID = :cli AND Con_Codigo = :guia"))
            .param(QStringLiteral("id"), id)
            .param(QStringLiteral("cli"), alvo.cliId)
            .param(QStringLiteral("guia"), alvo.chave)
            .executa();
    // Same rule as for the lines: a key that was not read with this guide stops everything with an
    // exception.
    for (const LinhaAlterada &l : a.despesasAlteradas) {
        if (!contem(g.despesas, QStringLiteral("Out_ID"), l.id))
            throw AppError(QStringLiteral("A despesa %1 não pertence a esta guia.").arg(l.id));
        SqlComando e = SqlComando::altera(conn, kDespesas);
        atribui(e, l.colunas);
        e.onde(QStringLiteral("Out_ID = :id AND Cli_ID = :cli AND Con_Codigo = :guia"))
            .param(QStringLiteral("id"), l.id)
            .param(QStringLiteral("cli"), alvo.cliId)
            .param(QStringLiteral("guia"), alvo.chave)
            .executa();
    }
    for (QVariantMap nova : a.despesasNovas) {
        nova.remove(QStringLiteral("Out_ID"));
        nova[QStringLiteral("Cli_ID")] = alvo.cliId;
        nova[QStringLiteral("Con_Codigo")] = alvo.chave;
        // Numbering starts at 1, so a 0 never matches the position and renumera is sure to replace
        // it. It always runs after an insert, because a new expense makes mexeuLinhas true.
        if (!nova.contains(QStringLiteral("Out_sequencialItem")))
            nova[QStringLiteral("Out_sequencialItem")] = 0; // numbered below
        SqlComando e = SqlComando::insere(conn, kDespesas);
        atribui(e, nova);
        e.executa();
    }
    // Comes before somaTotais for two reasons: the sum reads some of these columns, and the totals
    // it computes must replace any the calculation put here.
    if (!a.colunas.isEmpty()) {
        SqlComando e = SqlComando::altera(conn, d.guia);
        atribui(e, a.colunas);
        e.onde(d.condGuia)
            .param(QStringLiteral("cli"), alvo.cliId)
            .param(QStringLiteral("guia"), alvo.chave)
            .executa();
    }
    // Runs after all inserts, updates and deletes so that removed rows leave no gap and new ones
    // get their place.
    if (mexeuLinhas || a.renumera)
        renumera(conn, alvo, d);
    if (mexeuLinhas || a.somaTotais)
        somaTotais(conn, alvo, d);
    tx.commit();
    return Resultado{true, {}};
}

} // namespace

QString Alvo::mensagemEmLote()
{
    return QStringLiteral("Esta guia já se encontra em um lote, para alterar, remova do lote.");
}

// Serves both the refusal when the guide is not found and the exception in somaTotais.
QString mensagemNaoEncontrada()
{
    return QStringLiteral("Erro ao localizar guia para edição, tente fechar o formulário e entrar novamente para "
                          "fazer a alteração.");
}

QString mensagemFinalizada()
{
    return QStringLiteral("Esta guia já se encontra finalizada.");
}

QString mensagemRepasse()
{
    return QStringLiteral("O repasse deste procedimento já foi feito, alteração não permitida.");
}

Resultado aplica(const Alvo &alvo, const Calculo &calculo)
{
    // Tested before the lease below dereferences the pointer; Alvo starts with a null connection.
    if (!alvo.conn)
        throw AppError(QStringLiteral("Guia sem conexão."));
    // Taken outside the retry, so one lease spans all the attempts.
    DbConnection::Lease lease(*alvo.conn);
    // Each attempt opens its own transaction and reads the guide again. A refusal is an ordinary
    // return value and so ends the matter, while a conflict leads to another attempt.
    return TransactionGuard::retrying(*alvo.conn, [&] { return aplicaUmaVez(alvo, calculo); });
}

} // namespace GuiaAntigaAlteracao
