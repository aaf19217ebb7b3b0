/*
 * Reads an appointment, its clinic, the linked cooperatives and the price row from the database,
 * and turns them into a stored consultation guide or into the changes that switch a guide's charge
 * kind. The decisions on charge kind, column values and prices come from GuiaConsultaRegras; the
 * functions here feed it rows and write what it returns. Creation goes from cria, which handles
 * retries, to criaUmaVez, which reads and checks before it opens the transaction and writes. The
 * switches are built as calculations that GuiaAlteracao runs on the locked guide, so their lookups
 * happen at that moment and not when the calculation is made.
 */
#include "GuiaConsultaGravacao.h"

#include "AppError.h"
#include "ChangeLog.h"
#include "Clock.h"
#include "DbConnection.h"
#include "GuiasGeracao.h"
#include "SqlComando.h"
#include "SqlNames.h"
#include "TransactionGuard.h"
#include "myProcsProcedimentos.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace GuiaConsultaGravacao {

namespace {

// The record is copied before the further result sets are drained, because moving to the next one
// leaves the row behind. With no row the result has no fields at all, so callers test isEmpty()
// for "not found"; a row of nulls still counts as found.
QSqlRecord umaLinha(const SqlComando &comando)
{
    QSqlQuery q = comando.abre();
    QSqlRecord r;
    if (q.next())
        r = q.record();
    // a CALL leaves further result sets: drain them so the connection stays in step
    while (q.nextResult()) {
    }
    return r;
}

// Columns are taken by position, so a query passed here must select id, name and CNPJ in that
// order.
QList<Cooperativa> cooperativas(const SqlComando &comando)
{
    QList<Cooperativa> l;
    QSqlQuery q = comando.abre();
    while (q.next())
        l << Cooperativa{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
    return l;
}

} // namespace

// For a private operator both lists stay empty and no cooperative is queried. The cooperative is
// filled in for "O" alone: operator linked to {7} and doctor to {7} gives "O" with 7, while
// operator {7, 9} and doctor {7} gives "C" without one, although 7 is shared.
Cobranca cobrancaNova(DbConnection &conn, qint64 cliId, const Consulta &c)
{
    const bool particular = c.value(QStringLiteral("Op_Particular")).toString() == QLatin1String("S");
    QList<Cooperativa> daOperadora, doMedico;
    if (!particular) {
        daOperadora = cooperativasDaOperadora(conn, cliId, c.value(QStringLiteral("Op_ID")).toLongLong());
        doMedico = cooperativasDoMedico(conn, cliId, c.value(QStringLiteral("Med_ID")).toLongLong());
    }
    Cobranca r;
    r.tipo = tipoCobranca(particular, daOperadora, doMedico);
    if (r.tipo == QLatin1String("O"))
        r.cooperativa = cooperativaComum(daOperadora, doMedico);
    return r;
}

qint64 insere(DbConnection &conn, const QString &tabela, const QVariantMap &colunas)
{
    // the two tables a new guide writes; every column one of the table's own
    SqlNames::tabela(tabela, {QStringLiteral("vestrel35_guias.guia_tuss_novopadrao"),
                              QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos")});
    return SqlComando::insere(conn, tabela).valores(colunas).executaNovaChave();
}

// An appointment that is not found comes back as a record without fields, which criaUmaVez
// refuses.
Consulta leConsulta(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    const DbConnection::Proposito lendo(conn, ServerErrors::Acesso::Leitura); // the routine only reads
    DbConnection::Lease lease(conn);
    return umaLinha(
        SqlComando::seleciona(conn, QStringLiteral("CALL vestrel35_clientes.sp_retornadadosconsulta(:cli, :con)"))
            .param(QStringLiteral("cli"), cliId)
            .param(QStringLiteral("con"), conCodigo));
}

// Throws instead of returning blanks, since these values are copied into the guide as its
// contracted party. The fields are read by position, in the order of the SELECT.
Clinica leClinica(DbConnection &conn, qint64 cliId)
{
    const QSqlRecord r =
        umaLinha(SqlComando::seleciona(conn, QStringLiteral("SELECT Cli_Nome, Cli_CNPJ_CPF, Cli_RegANS FROM "
                                                            "vestrel35_administradores.cad_clientes "
                                                            "WHERE Cli_ID = :cli"))
                     .param(QStringLiteral("cli"), cliId));
    if (r.isEmpty())
        throw AppError(QStringLiteral("A clínica da sessão não foi encontrada."));
    return {cliId, r.value(0).toString(), r.value(1).toString(), r.value(2).toString()};
}

// The cooperative must belong to the clinic, and both it and its link must have status 'A'. The
// order by name and then id matters: cooperativaComum returns the first match in this list, so the
// order decides which of several shared cooperatives is chosen.
QList<Cooperativa> cooperativasDaOperadora(DbConnection &conn, qint64 cliId, qint64 opId)
{
    return cooperativas(
        SqlComando::seleciona(conn, QStringLiteral("SELECT c.cop_ID, c.cop_Nome, c.cop_CNPJ FROM "
                                                   "vestrel35_clientes.rel_coopoperadora1 r JOIN "
                                                   "vestrel35_clientes.cad_cooperativa c ON c.cop_ID = r.cop_ID "
                                                   "WHERE c.Cli_ID = :cli AND c.cop_Status = 'A' "
                                                   "AND r.Op_ID = :op AND r.rel_Status = 'A' "
                                                   "ORDER BY c.cop_Nome, c.cop_ID"))
            .param(QStringLiteral("cli"), cliId)
            .param(QStringLiteral("op"), opId));
}

// Applies the same conditions as the operator's list, through the doctor's links. Rows are not
// merged: two active links to one cooperative count as two entries, and tipoCobranca asks for
// exactly one.
QList<Cooperativa> cooperativasDoMedico(DbConnection &conn, qint64 cliId, qint64 medId)
{
    return cooperativas(
        SqlComando::seleciona(conn, QStringLiteral("SELECT c.cop_ID, c.cop_Nome, c.cop_CNPJ FROM "
                                                   "vestrel35_clientes.rel_coopmedico r JOIN "
                                                   "vestrel35_clientes.cad_cooperativa c ON c.cop_ID = r.Cop_ID "
                                                   "WHERE c.Cli_ID = :cli AND c.cop_Status = 'A' "
                                                   "AND r.Med_ID = :med AND r.rel_Status = 'A' "
                                                   "ORDER BY c.cop_Nome, c.cop_ID"))
            .param(QStringLiteral("cli"), cliId)
            .param(QStringLiteral("med"), medId));
}

// A blank code returns an empty record without a query; any other code is compared as given, not
// trimmed. The join to cad_operadoras makes another clinic's operator find nothing, and if a code
// occurs twice the lowest Pro_ID wins.
Procedimento procedimento(DbConnection &conn, qint64 cliId, qint64 opId, const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        return {};
    return umaLinha(
        SqlComando::seleciona(conn, QStringLiteral("SELECT P.Pro_ID, P.Pro_Codigo, P.Pro_VrMedico, P.Pro_Nome, "
                                                   "P.pro_UcoValor, P.Pro_TabelaTISS "
                                                   "FROM vestrel35_clientes.cad_procedimentos P "
                                                   "JOIN vestrel35_clientes.cad_operadoras O "
                                                   "ON O.Op_ID = P.Op_ID AND O.Cli_ID = :cli "
                                                   "WHERE P.Op_ID = :op AND P.Pro_Codigo = :codigo "
                                                   "ORDER BY P.Pro_ID LIMIT 1"))
            .param(QStringLiteral("cli"), cliId)
            .param(QStringLiteral("op"), opId)
            .param(QStringLiteral("codigo"), codigo));
}

// No configuration row of origin 'C' means false, as does any value other than "S" once trimmed.
bool numeroTambemDaOperadora(DbConnection &conn, qint64 cliId, qint64 opId)
{
    const QSqlRecord r = umaLinha(
        SqlComando::seleciona(conn, QStringLiteral("SELECT G.CfgNumGuiaAtOp FROM vestrel35_clientes.configura_guias G "
                                                   "JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = G.Op_ID "
                                                   "AND O.Cli_ID = :cli WHERE G.Op_ID = :op AND G.CfgOrigem = 'C'"))
            .param(QStringLiteral("cli"), cliId)
            .param(QStringLiteral("op"), opId));
    return !r.isEmpty() && r.value(0).toString().trimmed() == QLatin1String("S");
}

namespace {

// Makes one attempt at the creation. What can be refused or looked up comes before the
// transaction, so a bad appointment or an oversized value stops the attempt while nothing has been
// written.
qint64 criaUmaVez(DbConnection &conn, const Consulta &c, const Clinica &clinica, const QString &usuario)
{
    // Needed before any field is read: an empty record would give null values and operator 0
    // instead of an error.
    if (c.isEmpty())
        throw AppError(mensagemSemConsulta());
    DbConnection::Lease lease(conn);
    const qint64 cliId = clinica.cliId;
    const qint64 opId = c.value(QStringLiteral("Op_ID")).toLongLong();

    // 1. the charge kind and its cooperative
    const auto [tipo, coop] = cobrancaNova(conn, cliId, c);
    // every copied value fits its column, before a number is drawn
    confereCopias(c, contratado(tipo, c, clinica, coop));

    // the standard consultation line
    const QString codigo = myProcs::RetornaCodigoPadraoConsulta(c.value(QStringLiteral("Op_Padrao")).toString());
    // No price row for the standard code means no line; the guide is still created, with the zero
    // totals that colunasNovaGuia sets.
    const std::optional<QVariantMap> linha = linhaPadrao(c, procedimento(conn, cliId, opId, codigo));
    const bool numeroOperadora = numeroTambemDaOperadora(conn, cliId, opId);

    TransactionGuard tx(conn);
    const QString numero = meusProcedimentos::GeraNumGuia(conn, cliId);
    const QString log =
        usuario.isEmpty() ? ChangeLog::line(logGerada()) : ChangeLog::line(Clock::now(), usuario, logGerada());
    const qint64 guId = insere(conn, QStringLiteral("vestrel35_guias.guia_tuss_novopadrao"),
                               colunasNovaGuia(c, clinica, tipo, coop, numero, numeroOperadora, log));
    // The key is needed as the line's GuiID and to find the header again for the totals. Throwing
    // here leaves before the commit.
    if (guId <= 0)
        throw EDatabaseError(QStringLiteral("O servidor não informou o código da guia gravada."));
    if (linha) {
        QVariantMap l = *linha;
        l[QStringLiteral("GuiID")] = guId;
        insere(conn, QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos"), l);
        // The header went in with zero totals, as the line could not exist before it. There is a
        // single line with quantity 1, so its VrTotal is the total of the guide: a line of 170.00
        // sets both columns to 170.00.
        SqlComando::altera(conn, QStringLiteral("vestrel35_guias.guia_tuss_novopadrao"))
            .valor(QStringLiteral("VrTotalProced"), l.value(QStringLiteral("VrTotal")))
            .valor(QStringLiteral("VrTotalGerarl"), l.value(QStringLiteral("VrTotal")))
            .onde(QStringLiteral("GuID = :guia AND Cli_ID = :cli"))
            .param(QStringLiteral("guia"), guId)
            .param(QStringLiteral("cli"), cliId)
            .executa();
    }
    // Must stay the last step: an exception in any write above skips it, so a header without its
    // line or totals is not committed.
    tx.commit();
    return guId;
}

} // namespace

// Each run reads the cooperatives and the price row again and draws a number again, but the
// appointment and the clinic are the caller's copies and are not reread.
qint64 cria(DbConnection &conn, const Consulta &c, const Clinica &clinica, const QString &usuario)
{
    // a conflict with another desk runs the whole creation again, its checks included
    return TransactionGuard::retrying(conn, [&] { return criaUmaVez(conn, c, clinica, usuario); });
}

// The returned calculation runs later, so it holds the appointment and ids by value. The
// connection is held by reference and must outlive it.
GuiaAlteracao::Calculo calculoParaCooperativa(DbConnection &conn, qint64 cliId, const Consulta &c)
{
    const qint64 opId = c.value(QStringLiteral("Op_ID")).toLongLong();
    const qint64 medId = c.value(QStringLiteral("Med_ID")).toLongLong();
    return [&conn, cliId, c, opId, medId](const GuiaAlteracao::GuiaTravada &g) {
        // Any shared cooperative is enough here, unlike the exact one-to-one match for a new
        // guide: operator {7, 9} and doctor {9} gives 9.
        const std::optional<Cooperativa> coop =
            cooperativaComum(cooperativasDaOperadora(conn, cliId, opId), cooperativasDoMedico(conn, cliId, medId));
        const Troca t = GuiaConsultaRegras::paraCooperativa(c, coop);
        GuiaAlteracao::Alteracao a;
        a.colunas = t.colunas;
        a.log = t.log;
        // Without a shared cooperative the columns are empty, and returning here leaves line
        // values and totals as they are.
        if (!t.trocou) {
            a.guValida.clear(); // only the log line
            return a;
        }
        for (const QSqlRecord &l : g.linhas)
            a.linhasAlteradas << GuiaAlteracao::LinhaAlterada{
                l.value(QStringLiteral("GuiProcedID")).toLongLong(),
                {{QStringLiteral("VrUnit"), 0.0}, {QStringLiteral("VrTotal"), 0.0}, {QStringLiteral("VrUCO"), 0.0}}};
        a.somaTotais = true;
        return a;
    };
}

// Holds the appointment and the clinic by value and the connection by reference, under the same
// lifetime rule as calculoParaCooperativa.
GuiaAlteracao::Calculo calculoParaConvenio(DbConnection &conn, qint64 cliId, const Consulta &c, const Clinica &clinica)
{
    const qint64 opId = c.value(QStringLiteral("Op_ID")).toLongLong();
    return [&conn, cliId, c, clinica, opId](const GuiaAlteracao::GuiaTravada &g) {
        const Troca t = GuiaConsultaRegras::paraConvenio(c, clinica);
        GuiaAlteracao::Alteracao a;
        a.colunas = t.colunas;
        a.log = t.log;
        for (const QSqlRecord &l : g.linhas) {
            // Each line is priced by its own code, with one query per line. A line with a blank
            // code gets an empty record and keeps its values.
            const Procedimento p =
                procedimento(conn, cliId, opId, l.value(QStringLiteral("CodigoProcedimento")).toString());
            if (!p.isEmpty())
                a.linhasAlteradas << GuiaAlteracao::LinhaAlterada{l.value(QStringLiteral("GuiProcedID")).toLongLong(),
                                                                  precoLinha(p)};
        }
        a.somaTotais = true;
        return a;
    };
}

// alvo.conn must not be null: it is dereferenced here, and the calculation does its lookups on
// that same connection.
GuiaAlteracao::Resultado paraCooperativa(const GuiaAlteracao::Alvo &alvo, const Consulta &c)
{
    return GuiaAlteracao::aplica(alvo, calculoParaCooperativa(*alvo.conn, alvo.cliId, c));
}

GuiaAlteracao::Resultado paraConvenio(const GuiaAlteracao::Alvo &alvo, const Consulta &c, const Clinica &clinica)
{
    return GuiaAlteracao::aplica(alvo, calculoParaConvenio(*alvo.conn, alvo.cliId, c, clinica));
}

} // namespace GuiaConsultaGravacao
