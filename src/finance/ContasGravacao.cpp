/*
 * Writes the receivables and payables of one clinic, with their account types and suppliers. New
 * documents go through incluiGrupo(), which ties instalments together by the first row's key
 * inside one transaction. Edits, settlements and reopenings are single UPDATEs conditioned on the
 * status the caller had read, and resultado() then tells a row changed elsewhere from one that is
 * gone. Single removals lock the row, check it and delete it in a transaction, and payables also
 * ask the guard registered for their origin. A refused removal comes back as a text, while a text
 * over its checked limit throws.
 */
#include "ContasGravacao.h"

#include "AppError.h"
#include "ContasCodigos.h"
#include "ContasRegras.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "TransactionGuard.h"

#include <QHash>
#include <QSqlQuery>

using namespace ContasCodigos;
using ContasRegras::kMsgRecebimentoOutraEstacao;

// A table of accounts: its name, its group column and its two statements of its own.
struct ContasGravacao::Tabela
{
    // Schema-qualified, and joined into the INSERT text as it stands, so it must come from the
    // constants below and not from input.
    QString nome;
    // incluiGrupo() sets this column on each row it posts, over any value the caller's map had for
    // it.
    QString grupo;
    // The first row of an instalment group names the group: its key becomes the group of all.
    QString marcaGrupo;
    // Whether a row of the clinic is still there (a write that changed nothing: gone or lost).
    QString existe;
};

namespace {

// Built on the first call and then shared by reference. The parameter names in the two statements
// must match what incluiGrupo() and resultado() set.
const ContasGravacao::Tabela &tabelaReceber()
{
    // In the UPDATE, :pGrupo is both the new group key and the code of the row looked for, so the
    // first instalment ends up pointing at itself.
    static const ContasGravacao::Tabela t{QStringLiteral("vestrel35_clientes.recebimentos"),
                                          QStringLiteral("rec_ParcelaID"),
                                          QStringLiteral("UPDATE vestrel35_clientes.recebimentos SET rec_ParcelaID=:pGrupo "
                                                         "WHERE Cli_ID=:pCliID AND rec_Codigo=:pGrupo"),
                                          QStringLiteral("SELECT 1 AS existe FROM vestrel35_clientes.recebimentos "
                                                         "WHERE Cli_ID=:pCliID AND rec_Codigo=:pCodigo")};
    return t;
}

// The payables' counterpart; it keeps the same parameter names so that the shared code can work on
// either table without knowing which one it has.
const ContasGravacao::Tabela &tabelaPagar()
{
    static const ContasGravacao::Tabela t{QStringLiteral("vestrel35_clientes.pagamentos"),
                                          QStringLiteral("pag_parcelaID"),
                                          QStringLiteral("UPDATE vestrel35_clientes.pagamentos SET pag_parcelaID=:pGrupo "
                                                         "WHERE Cli_ID=:pCliID AND pag_Codigo=:pGrupo"),
                                          QStringLiteral("SELECT 1 AS existe FROM vestrel35_clientes.pagamentos "
                                                         "WHERE Cli_ID=:pCliID AND pag_Codigo=:pCodigo")};
    return t;
}

// A text longer than its column is refused, named (the forms stop typing at the column).
void confere(const QString &texto, int maximo, const QString &campo)
{
    // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts
    // as two. A text exactly at the limit passes.
    if (texto.size() > maximo)
        throw AppError(QStringLiteral("O campo \"%1\" aceita no máximo %2 caracteres.").arg(campo).arg(maximo));
}

// A QVariant that is null but keeps its type, unlike a default-constructed one, which has no type
// at all.
QVariant nulo(QMetaType::Type t)
{
    return QVariant(QMetaType(t));
}

// Just the empty text becomes NULL; a text of blanks is passed on as it is.
QVariant textoOuNulo(const QString &t)
{
    return t.isEmpty() ? nulo(QMetaType::QString) : QVariant(t);
}

} // namespace

// The connection is held by reference and must outlive this object. The clinic key given here
// limits what the statements below can reach.
ContasGravacao::ContasGravacao(DbConnection &connection, qint64 cliId) : m_connection(connection), m_cliId(cliId) {}

// The clinic is taken from the session at the time of the call; a later change of session does not
// reach an object already made.
ContasGravacao ContasGravacao::forSession()
{
    if (!DmClinica || !DmClinica->UniConnectionCliente)
        throw AppError(QStringLiteral("O módulo de dados não foi criado."));
    return ContasGravacao(*DmClinica->UniConnectionCliente, Session.cliId());
}

// Returns the row count that execute() reports, on which resultado() and the group removals
// depend. The map's keys are parameter names without the colon.
int ContasGravacao::executa(const QString &sql, const QVariantMap &parametros)
{
    Dataset cmd(&m_connection);
    DatasetSql::setSql(cmd, sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        cmd.setParam(it.key(), it.value());
    return cmd.execute();
}

// INSERT of the columns given (names of this file, values as parameters); the new key.
qint64 ContasGravacao::insere(const QString &tabela, const QVariantMap &colunas)
{
    // Names, placeholders and values come from one walk of the map, so each column meets its own
    // value: rec_Status yields the column rec_Status, the placeholder :prec_Status and the
    // parameter prec_Status.
    QStringList nomes, parametros;
    QVariantMap valores;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
        nomes << it.key();
        parametros << QStringLiteral(":p") + it.key();
        valores.insert(QStringLiteral("p") + it.key(), it.value());
    }
    executa(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + nomes.join(QStringLiteral(", "))
                + QStringLiteral(") VALUES (") + parametros.join(QStringLiteral(", ")) + QLatin1Char(')'),
            valores);
    // The server keeps LAST_INSERT_ID() per connection, so this must run on the one that did the
    // INSERT, with no other insert in between. The callers take a Lease before they get here.
    QSqlQuery q = m_connection.exec(QStringLiteral("SELECT LAST_INSERT_ID()"));
    // A key of 0 must not go on: incluiGrupo() would take it as a group key, and 0 means a single
    // row. Thrown from there, this error also undoes the instalments already posted.
    if (!q.next() || q.value(0).toLongLong() <= 0)
        throw EDatabaseError(QStringLiteral("O servidor não informou o código do registro gravado."));
    return q.value(0).toLongLong();
}

// The rows of one document: the first posted with group key 0, then given its own code as
// group key; the others posted with that code. One row alone keeps key 0. All in one guard.
QList<qint64> ContasGravacao::incluiGrupo(const Tabela &t, const QVariantMap &comuns, const QList<QVariantMap> &linhas)
{
    // Declared before the guard, so it is destroyed after it: when an INSERT throws, the rollback
    // still happens under the lease.
    DbConnection::Lease lease(m_connection);
    TransactionGuard tx(m_connection);
    QList<qint64> codigos;
    // With three instalments and a first INSERT that gets code 51, row 51 goes in with group 0 and
    // is then updated to group 51, and the other two are inserted with 51 directly. The codes come
    // back in the order of the rows.
    qint64 grupo = 0;
    for (const QVariantMap &linha : linhas) {
        QVariantMap colunas = comuns;
        // Inserting a map replaces equal keys, so the row's value wins over the common one. The
        // clinic and the group are set afterwards and win over both.
        colunas.insert(linha);
        colunas.insert(QStringLiteral("Cli_ID"), m_cliId);
        colunas.insert(t.grupo, grupo);
        const qint64 codigo = insere(t.nome, colunas);
        // Runs at most once per document, because insere() returns a key above 0 and grupo is not
        // 0 from then on.
        if (grupo == 0 && linhas.size() > 1) {
            grupo = codigo;
            executa(t.marcaGrupo, {{QStringLiteral("pGrupo"), grupo}, {QStringLiteral("pCliID"), m_cliId}});
        }
        codigos << codigo;
    }
    tx.commit();
    return codigos;
}

// Turns the row count of an UPDATE into an outcome. The UPDATE asks for clinic, code and status
// together, so when it reports no row a second look, without the status, is needed to tell a row
// that is gone from one that is still there.
ContasGravacao::WriteOutcome ContasGravacao::resultado(const Tabela &t, int linhas, qint64 codigo)
{
    if (linhas > 0)
        return WriteOutcome::Won;
    Dataset q(&m_connection);
    DatasetSql::setSql(q, t.existe);
    q.setParam(QStringLiteral("pCliID"), m_cliId);
    q.setParam(QStringLiteral("pCodigo"), codigo);
    q.open();
    return q.isEmpty() ? WriteOutcome::NotFound : WriteOutcome::Lost;
}

// --- receivables ---------------------------------------------------------------------------------

namespace {

// Builds the columns that the rows of one document share. It runs while the arguments of
// incluiGrupo() are worked out, so a text that is too long is refused before the transaction
// starts.
QVariantMap comunsReceber(const NovoRecebimentoFinanceiro &n)
{
    // These two are refused when too long, whereas the text of the other means of payment is cut
    // to its limit below, without an error.
    confere(n.tipoConta, 150, QStringLiteral("Tipo de Conta"));
    confere(n.observacao, ContasRegras::kMaxObservacao, QStringLiteral("Observações"));
    return {{QStringLiteral("rec_OrigemID"), kOrigemIdFinanceiro},
            {QStringLiteral("rec_OrigemInfo"), kReceberFinanceiro},
            {QStringLiteral("rec_DescreveOrigem"), n.tipoConta},
            {QStringLiteral("rec_Descricao"), kDescricaoReceber},
            {QStringLiteral("rec_DataDocumento"), n.dataDocumento},
            {QStringLiteral("rec_ValorTotal"), Recebimentos::reais(n.totalCentavos)},
            {QStringLiteral("rec_Observacao"), textoOuNulo(n.observacao)},
            {QStringLiteral("rec_NotaFiscal"), n.notaFiscal ? QStringLiteral("S") : QStringLiteral("N")},
            {QStringLiteral("rec_ObservacaoOutroMeio"), n.outroMeio.left(ContasRegras::kMaxOutroMeio)}};
}

// The columns that follow the form of receipt: cash is received at once on the document's date.
QVariantMap formaReceber(const QString &letra, qint64 valor, const QDate &dataDocumento, const QDate &dataAReceber)
{
    // regraPagamento() decides status, received amount and both dates together, and the days
    // become 00:00 of that day. A null receipt date is passed as a typed null, so an edit that
    // turns a received row into an open one also clears the old date. The keys are column names:
    // the INSERT uses them as they are, while alteraRecebimento() puts a p before them.
    const Recebimentos::Pagamento pg = Recebimentos::regraPagamento(letra, valor, dataDocumento, dataAReceber);
    return {{QStringLiteral("rec_TipoRecebimento"), pg.tipo},
            {QStringLiteral("rec_Status"), pg.status},
            {QStringLiteral("rec_ValorRecebido"), pg.valorRecebido},
            {QStringLiteral("rec_DataAReceber"), QDateTime(pg.dataAReceber, QTime(0, 0))},
            {QStringLiteral("rec_DataRecebido"), pg.dataRecebido.isNull() ? nulo(QMetaType::QDateTime)
                                                                          : QVariant(QDateTime(pg.dataRecebido.toDate(), QTime(0, 0)))}};
}

// The amount is used twice: the payment rule works out from it what counts as received, and
// rec_ValorParcela keeps the row's own amount either way.
QVariantMap linhaReceber(const NovoRecebimentoFinanceiro &n, int parcela, int total, qint64 valor, const QDate &data)
{
    QVariantMap l = formaReceber(n.letra, valor, n.dataDocumento.date(), data);
    l.insert(QStringLiteral("rec_parcela"), parcela);
    l.insert(QStringLiteral("rec_parcelaTotal"), total);
    l.insert(QStringLiteral("rec_ValorParcela"), Recebimentos::reais(valor));
    return l;
}

} // namespace

// Posts a row 1 of 1 whose amount equals the document's total. A list of one row leaves the group
// key at 0, and alteraRecebimento() recognises this shape by rec_parcelaTotal < 2.
qint64 ContasGravacao::incluiRecebimento(const NovoRecebimentoFinanceiro &novo)
{
    return incluiGrupo(tabelaReceber(), comunsReceber(novo),
                       {linhaReceber(novo, 1, 1, novo.totalCentavos, novo.dataAReceber)})
        .value(0);
}

// Each row takes its due day from its own instalment, so novo.dataAReceber is not used here. The
// total comes from novo and the amounts from the list; the two are not compared, so the caller
// must bring them in agreement.
QList<qint64> ContasGravacao::incluiRecebimentos(const NovoRecebimentoFinanceiro &novo, const QList<Parcela> &parcelas)
{
    // A list of one would be stored with group key 0, as a single row; incluiRecebimento() is the
    // way to post that.
    if (parcelas.size() < 2)
        throw AppError(QStringLiteral("Um documento parcelado precisa de pelo menos duas parcelas."));
    QList<QVariantMap> linhas;
    for (const Parcela &p : parcelas) {
        // The whole list is checked before incluiGrupo() is called, so a zero or negative amount
        // in the last instalment leaves nothing posted.
        if (p.centavos < 1)
            throw AppError(Recebimentos::kMsgParcelaMinima);
        // The count comes from the list's size, but the instalment's number is stored as the
        // caller gave it.
        linhas << linhaReceber(novo, p.numero, int(parcelas.size()), p.centavos, p.vencimento);
    }
    return incluiGrupo(tabelaReceber(), comunsReceber(novo), linhas);
}

// The row is changed only while its status is still the one the form loaded. If it was loaded as
// "A" and another desk has received it since, it now holds "R", the UPDATE matches nothing and the
// outcome is Lost. The other columns are not compared.
ContasGravacao::WriteOutcome ContasGravacao::alteraRecebimento(qint64 recCodigo, const QString &statusLido,
                                                               const AlteracaoRecebimentoFinanceiro &a)
{
    confere(a.tipoConta, 150, QStringLiteral("Tipo de Conta"));
    confere(a.observacao, ContasRegras::kMaxObservacao, QStringLiteral("Observações"));
    // The form of receipt is applied again on an edit, so the row may move between open and
    // received. Status, received amount and receipt date come from the same rule and must be
    // written together.
    QVariantMap p = formaReceber(a.letra, a.valorCentavos, a.dataDocumento.date(), a.dataAReceber);
    QVariantMap parametros;
    // rec_Status becomes the parameter prec_Status, a name the UPDATE below spells out; a column
    // added or renamed in formaReceber() must be changed there too.
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        parametros.insert(QStringLiteral("p") + it.key(), it.value());
    parametros.insert(QStringLiteral("pDataDocumento"), a.dataDocumento);
    parametros.insert(QStringLiteral("pTipoConta"), a.tipoConta);
    parametros.insert(QStringLiteral("pValor"), Recebimentos::reais(a.valorCentavos));
    parametros.insert(QStringLiteral("pObservacao"), textoOuNulo(a.observacao));
    parametros.insert(QStringLiteral("pNotaFiscal"), a.notaFiscal ? QStringLiteral("S") : QStringLiteral("N"));
    parametros.insert(QStringLiteral("pOutroMeio"), a.outroMeio.left(ContasRegras::kMaxOutroMeio));
    parametros.insert(QStringLiteral("pCliID"), m_cliId);
    parametros.insert(QStringLiteral("pCodigo"), recCodigo);
    parametros.insert(QStringLiteral("pStatusLido"), statusLido.trimmed());
    DbConnection::Lease lease(m_connection);
    // Instalment 2 of 3 in a document of 300,00, edited from 100,00 to 120,00, gets
    // rec_ValorParcela 120,00 and keeps rec_ValorTotal 300,00. A single row gets 120,00 in both.
    const int n = executa(
        QStringLiteral(
            "UPDATE vestrel35_clientes.recebimentos SET rec_DataAReceber=:prec_DataAReceber, "
            "rec_DataDocumento=:pDataDocumento, rec_DescreveOrigem=:pTipoConta, rec_ValorParcela=:pValor, "
            // a row 1 of 1 takes the value as its total; an instalment keeps its document's
            "rec_ValorTotal=IF(rec_parcelaTotal < 2, :pValor, rec_ValorTotal), rec_Observacao=:pObservacao, "
            "rec_TipoRecebimento=:prec_TipoRecebimento, rec_ValorRecebido=:prec_ValorRecebido, "
            "rec_DataRecebido=:prec_DataRecebido, rec_Status=:prec_Status, rec_NotaFiscal=:pNotaFiscal, "
            "rec_ObservacaoOutroMeio=:pOutroMeio "
            "WHERE Cli_ID=:pCliID AND rec_Codigo=:pCodigo AND rec_Status=:pStatusLido"),
        parametros);
    return resultado(tabelaReceber(), n, recCodigo);
}

// --- payables ------------------------------------------------------------------------------------

namespace {

// Builds the columns shared by the rows of a payable. The additional value and the discount are
// the whole document's, repeated on each instalment and not divided, so adding them up over a
// group counts them several times. A payable is posted open, with no counterpart to the cash
// receipt that settles a receivable at once.
QVariantMap comunsPagar(const NovoPagamentoFinanceiro &n)
{
    confere(n.tipoConta, 150, QStringLiteral("Tipo de Conta"));
    confere(n.fornecedor, ContasRegras::kMaxFornecedor, QStringLiteral("Fornecedor/Empresa"));
    confere(n.notaNumero, ContasRegras::kMaxNotaNumero, QStringLiteral("Nº Nota ou Documento"));
    confere(n.observacao, ContasRegras::kMaxObservacao, QStringLiteral("Observações"));
    return {{QStringLiteral("pag_OrigemID"), kOrigemIdFinanceiro},
            {QStringLiteral("pag_OrigemInfo"), kPagarFinanceiro},
            {QStringLiteral("pag_DescreveOrigem"), n.tipoConta},
            {QStringLiteral("pag_Descricao"), kDescricaoPagar},
            {QStringLiteral("pag_NotaNumero"), n.notaNumero},
            {QStringLiteral("pag_Fornecedor"), n.fornecedor},
            {QStringLiteral("pag_DataDocumento"), n.dataDocumento},
            {QStringLiteral("pag_ValorTotal"), Recebimentos::reais(n.calculadoCentavos)},
            {QStringLiteral("pag_ValorAdicional"), Recebimentos::reais(n.adicionalCentavos)},
            {QStringLiteral("pag_ValorDesconto"), Recebimentos::reais(n.descontoCentavos)},
            {QStringLiteral("pag_Observacao"), textoOuNulo(n.observacao)},
            {QStringLiteral("pag_Status"), kAberto}};
}

// The due date is a QDateTime here: a single row keeps whatever time the caller gave, while
// instalments arrive as 00:00 of their day.
QVariantMap linhaPagar(int parcela, int total, qint64 valor, const QDateTime &vencimento)
{
    return {{QStringLiteral("pag_parcela"), parcela},
            {QStringLiteral("pag_parcelaTotal"), total},
            {QStringLiteral("pag_ValorParcela"), Recebimentos::reais(valor)},
            {QStringLiteral("pag_DataVencimento"), vencimento}};
}

} // namespace

// The calculated amount serves as both the row's value and the document's total, and the group key
// stays 0.
qint64 ContasGravacao::incluiPagamento(const NovoPagamentoFinanceiro &novo)
{
    return incluiGrupo(tabelaPagar(), comunsPagar(novo), {linhaPagar(1, 1, novo.calculadoCentavos, novo.vencimento)})
        .value(0);
}

// Works as incluiRecebimentos() does: novo.vencimento is not used, because each instalment brings
// its own due day, and pag_ValorTotal comes from novo.calculadoCentavos, not from the sum of the
// list.
QList<qint64> ContasGravacao::incluiPagamentos(const NovoPagamentoFinanceiro &novo, const QList<Parcela> &parcelas)
{
    if (parcelas.size() < 2)
        throw AppError(QStringLiteral("Um documento parcelado precisa de pelo menos duas parcelas."));
    QList<QVariantMap> linhas;
    for (const Parcela &p : parcelas) {
        // Amounts are whole cents, so this refuses zero and negative values, again before a row is
        // posted.
        if (p.centavos < 1)
            throw AppError(Recebimentos::kMsgParcelaMinima);
        linhas << linhaPagar(p.numero, int(parcelas.size()), p.centavos, QDateTime(p.vencimento, QTime(0, 0)));
    }
    return incluiGrupo(tabelaPagar(), comunsPagar(novo), linhas);
}

// The edit leaves the row open whatever status was read, and does not touch the payment date, paid
// amount or fine. The invoice number is not among the columns written either, so it keeps its
// posted value.
ContasGravacao::WriteOutcome ContasGravacao::alteraPagamento(qint64 pagCodigo, const QString &statusLido,
                                                             const AlteracaoPagamentoFinanceiro &a)
{
    confere(a.tipoConta, 150, QStringLiteral("Tipo de Conta"));
    confere(a.fornecedor, ContasRegras::kMaxFornecedor, QStringLiteral("Fornecedor/Empresa"));
    confere(a.observacao, ContasRegras::kMaxObservacao, QStringLiteral("Observações"));
    DbConnection::Lease lease(m_connection);
    // A row 1 of 1 edited to 95,00 with a discount of 5,00 stores 95,00 as value and total, and
    // 5,00 as discount. For instalment 2 of 3 the same call changes pag_ValorParcela and leaves
    // the other three amounts as they were.
    const int n =
        executa(QStringLiteral(
                    "UPDATE vestrel35_clientes.pagamentos SET pag_DataVencimento=:pVencimento, "
                    "pag_DataDocumento=:pDataDocumento, pag_Fornecedor=:pFornecedor, pag_DescreveOrigem=:pTipoConta, "
                    "pag_Observacao=:pObservacao, pag_ValorParcela=:pValor, pag_Status='A', "
                    // a single row stores "Calculado" as its total and its own additional value and
                    // discount; an instalment keeps its document's
                    "pag_ValorTotal=IF(pag_parcelaTotal < 2, :pValor, pag_ValorTotal), "
                    "pag_ValorAdicional=IF(pag_parcelaTotal < 2, :pAdicional, pag_ValorAdicional), "
                    "pag_ValorDesconto=IF(pag_parcelaTotal < 2, :pDesconto, pag_ValorDesconto) "
                    "WHERE Cli_ID=:pCliID AND pag_Codigo=:pCodigo AND pag_Status=:pStatusLido"),
                {{QStringLiteral("pVencimento"), a.vencimento},
                 {QStringLiteral("pDataDocumento"), a.dataDocumento},
                 {QStringLiteral("pFornecedor"), a.fornecedor},
                 {QStringLiteral("pTipoConta"), a.tipoConta},
                 {QStringLiteral("pObservacao"), textoOuNulo(a.observacao)},
                 {QStringLiteral("pValor"), Recebimentos::reais(a.valorCentavos)},
                 {QStringLiteral("pAdicional"), Recebimentos::reais(a.adicionalCentavos)},
                 {QStringLiteral("pDesconto"), Recebimentos::reais(a.descontoCentavos)},
                 {QStringLiteral("pCliID"), m_cliId},
                 {QStringLiteral("pCodigo"), pagCodigo},
                 {QStringLiteral("pStatusLido"), statusLido.trimmed()}});
    return resultado(tabelaPagar(), n, pagCodigo);
}

// --- account types and suppliers -----------------------------------------------------------------

void ContasGravacao::incluiTipoConta(const QString &tpConta, const QString &tpOrigem)
{
    confere(tpConta, ContasRegras::kMaxTipoConta, QStringLiteral("Tipo de Conta"));
    // insere() reads the new key back although it is not used here, so the lease must cover both
    // statements.
    DbConnection::Lease lease(m_connection);
    insere(QStringLiteral("vestrel35_clientes.tipo_contafinanceiro"),
           {{QStringLiteral("Cli_ID"), m_cliId}, {QStringLiteral("TpConta"), tpConta}, {QStringLiteral("TpOrigem"), tpOrigem}});
}

// Returns 0 when the clinic has no such type. Accounts already posted keep their description,
// because they hold the type's text and not its key.
int ContasGravacao::removeTipoConta(qint64 tpId)
{
    return executa(QStringLiteral("DELETE FROM vestrel35_clientes.tipo_contafinanceiro WHERE Cli_ID=:pCliID AND TpID=:pTpID"),
                   {{QStringLiteral("pCliID"), m_cliId}, {QStringLiteral("pTpID"), tpId}});
}

// For_Tipo is not given, so the column's default decides whether removeFornecedor() will later
// accept the row.
void ContasGravacao::incluiFornecedor(const QString &nome)
{
    confere(nome, ContasRegras::kMaxFornecedor, QStringLiteral("Fornecedor/Empresa"));
    DbConnection::Lease lease(m_connection);
    insere(QStringLiteral("vestrel35_clientes.fornecedor_financeiro"),
           {{QStringLiteral("Cli_ID"), m_cliId}, {QStringLiteral("ForPagNome"), nome}});
}

// Deletes a supplier only if its For_Tipo is NULL or empty. One with a filled For_Tipo stays and
// gives 0, the same answer as a code the clinic does not have.
int ContasGravacao::removeFornecedor(qint64 forCodigo)
{
    return executa(QStringLiteral("DELETE FROM vestrel35_clientes.fornecedor_financeiro WHERE Cli_ID=:pCliID AND "
                                  "For_Codigo=:pCodigo AND COALESCE(For_Tipo, '')=''"),
                   {{QStringLiteral("pCliID"), m_cliId}, {QStringLiteral("pCodigo"), forCodigo}});
}

// --- removal ---------------------------------------------------------------------------------------

namespace {
// One registry for the whole process, shared by the ContasGravacao objects. Being local to the
// function, it is built on first use, so a registration made during another file's static
// initialisation finds it ready. Access is not locked: do not register while another thread may be
// removing.
QHash<QString, ContasGravacao::GuardaRemocao> &guardas()
{
    static QHash<QString, ContasGravacao::GuardaRemocao> g;
    return g;
}
const QString kMsgRecebimentoRemoverAposReabrir = QStringLiteral("Este recebimento só poderá ser removido após reabrir.");
const QString kMsgPagamentoRemoverAposReabrir = QStringLiteral("Este pagamento só poderá ser removido após reabrir.");
const QString kMsgRecebimentoEmRepasse =
    QStringLiteral("Este recebimento está em um lote de repasse; retire-o do repasse antes de removê-lo.");
} // namespace

// A second registration for the same code replaces the first, so an origin has at most one guard.
// The code must come without blanks around it, because the lookups trim the row's value but not
// the key.
void ContasGravacao::registraGuardaRemocao(const QString &origem, GuardaRemocao guarda)
{
    guardas().insert(origem, std::move(guarda));
}

// From here on, payables of that origin are removed on their status alone. Nothing happens when
// the code has no guard.
void ContasGravacao::removeGuardaRemocao(const QString &origem)
{
    guardas().remove(origem);
}

// No value means the receivable was removed; a text is the reason it was not. The refusals return
// without commit(), so the guard rolls back and the row's lock is released.
std::optional<QString> ContasGravacao::removeRecebimento(qint64 recCodigo)
{
    DbConnection::Lease lease(m_connection);
    TransactionGuard tx(m_connection);
    Dataset linha(&m_connection);
    // FOR UPDATE holds the row until the transaction ends. Without it, another desk could receive
    // the amount between the checks and the DELETE.
    DatasetSql::setSql(
        linha,
        QStringLiteral("SELECT rec_Status, COALESCE(Con_RepasseParticular, '') AS repasse FROM "
                       "vestrel35_clientes.recebimentos WHERE Cli_ID=:pCliID AND rec_Codigo=:pCodigo FOR UPDATE"));
    linha.setParam(QStringLiteral("pCliID"), m_cliId);
    linha.setParam(QStringLiteral("pCodigo"), recCodigo);
    linha.open();
    if (linha.isEmpty())
        return kMsgRecebimentoOutraEstacao;
    // Checked before the status, so a row that is both received and in a payout lot gets the
    // message about the lot: reopening it would not be enough to remove it.
    if (linha.value(QStringLiteral("repasse")).toString().trimmed() == QLatin1String("S"))
        return kMsgRecebimentoEmRepasse;
    if (linha.value(QStringLiteral("rec_Status")).toString().trimmed() != kAReceber)
        return kMsgRecebimentoRemoverAposReabrir;
    // No status in this WHERE, unlike the group removal, because the row is locked and has just
    // been checked.
    executa(QStringLiteral("DELETE FROM vestrel35_clientes.recebimentos WHERE Cli_ID=:pCliID AND rec_Codigo=:pCodigo"),
            {{QStringLiteral("pCliID"), m_cliId}, {QStringLiteral("pCodigo"), recCodigo}});
    tx.commit();
    return std::nullopt;
}

// Check and delete are one statement, so no lock or guard is taken. With three instalments of
// which the first is received, the two open ones go and the result is 2; rows received or in a
// payout lot stay, without a message.
int ContasGravacao::removeGrupoRecebimentos(qint64 grupoId)
{
    // Key 0 is shared by the single rows. Without this test the DELETE would take every open
    // single receivable of the clinic that is not in a payout lot.
    if (grupoId <= 0)
        return 0;
    // COALESCE is needed because NULL<>'S' is NULL in SQL, and rows with no payout mark would
    // otherwise never be deleted.
    return executa(QStringLiteral("DELETE FROM vestrel35_clientes.recebimentos WHERE Cli_ID=:pCliID AND "
                                  "rec_ParcelaID=:pGrupo AND rec_Status='A' AND COALESCE(Con_RepasseParticular, '')<>'S'"),
                   {{QStringLiteral("pCliID"), m_cliId}, {QStringLiteral("pGrupo"), grupoId}});
}

// Checks in order that the row exists, that it is open and that its origin's guard agrees, then
// deletes it. The order matters: a guard is not called for a row that would be refused anyway.
std::optional<QString> ContasGravacao::removePagamento(qint64 pagCodigo)
{
    DbConnection::Lease lease(m_connection);
    TransactionGuard tx(m_connection);
    Dataset linha(&m_connection);
    DatasetSql::setSql(
        linha, QStringLiteral("SELECT pag_Status, pag_OrigemInfo, pag_OrigemID FROM vestrel35_clientes.pagamentos "
                              "WHERE Cli_ID=:pCliID AND pag_Codigo=:pCodigo FOR UPDATE"));
    linha.setParam(QStringLiteral("pCliID"), m_cliId);
    linha.setParam(QStringLiteral("pCodigo"), pagCodigo);
    linha.open();
    if (linha.isEmpty())
        return ContasRegras::kMsgPagamentoOutraEstacao;
    if (linha.value(QStringLiteral("pag_Status")).toString().trimmed() != kAberto)
        return kMsgPagamentoRemoverAposReabrir;
    const auto guarda = guardas().constFind(linha.value(QStringLiteral("pag_OrigemInfo")).toString().trimmed());
    if (guarda != guardas().constEnd()) {
        // The guard gets this connection with the transaction open, so what it writes there is
        // kept or undone together with the removal. It receives the origin's id, not the payable's
        // code; for rows typed in the finance forms that id is -1.
        if (auto recusa = (*guarda)(m_connection, m_cliId, linha.value(QStringLiteral("pag_OrigemID")).toLongLong()))
            return recusa;
    }
    executa(QStringLiteral("DELETE FROM vestrel35_clientes.pagamentos WHERE Cli_ID=:pCliID AND pag_Codigo=:pCodigo"),
            {{QStringLiteral("pCliID"), m_cliId}, {QStringLiteral("pCodigo"), pagCodigo}});
    tx.commit();
    return std::nullopt;
}

// Gives the number of rows deleted, or the text of the first refusal. The open rows go together or
// not at all: if the guard refuses instalment 3, instalment 2 stays too. Paid instalments are
// neither checked nor deleted.
std::variant<int, QString> ContasGravacao::removeGrupoPagamentos(qint64 grupoId)
{
    // As with receivables, 0 would match the single payables, which belong to no group.
    if (grupoId <= 0)
        return 0;
    DbConnection::Lease lease(m_connection);
    TransactionGuard tx(m_connection);
    Dataset abertos(&m_connection);
    // Locks the open rows while reading their origins, so none of them can be paid at another desk
    // between its guard's answer and the DELETE.
    DatasetSql::setSql(abertos,
                       QStringLiteral("SELECT pag_OrigemInfo, pag_OrigemID FROM vestrel35_clientes.pagamentos WHERE "
                                      "Cli_ID=:pCliID AND pag_parcelaID=:pGrupo AND pag_Status='A' FOR UPDATE"));
    abertos.setParam(QStringLiteral("pCliID"), m_cliId);
    abertos.setParam(QStringLiteral("pGrupo"), grupoId);
    abertos.open();
    // The guard is asked once per row, so instalments with the same origin id call it several
    // times in one transaction; it must bear being repeated.
    for (abertos.first(); !abertos.eof(); abertos.next()) {
        const auto guarda = guardas().constFind(abertos.value(QStringLiteral("pag_OrigemInfo")).toString().trimmed());
        if (guarda == guardas().constEnd())
            continue;
        if (auto recusa = (*guarda)(m_connection, m_cliId, abertos.value(QStringLiteral("pag_OrigemID")).toLongLong()))
            return *recusa;
    }
    // The filter must stay equal to that of the SELECT above. If it were wider, rows would be
    // deleted without their guard having been asked.
    const int n = executa(QStringLiteral("DELETE FROM vestrel35_clientes.pagamentos WHERE Cli_ID=:pCliID AND "
                                         "pag_parcelaID=:pGrupo AND pag_Status='A'"),
                          {{QStringLiteral("pCliID"), m_cliId}, {QStringLiteral("pGrupo"), grupoId}});
    tx.commit();
    return n;
}

// --- the payable's settlement ------------------------------------------------------------------------

ContasGravacao::WriteOutcome ContasGravacao::efetuaPagamento(qint64 pagCodigo, const QString &statusLido,
                                                             const QDate &data, qint64 pagoCentavos,
                                                             qint64 descontoCentavos, qint64 multaCentavos,
                                                             const QString &observacao)
{
    // The status is tested twice in the UPDATE: it must be the one read, and it must not be "P". A
    // caller that read "P" therefore gets Lost, and an earlier payment is not overwritten.
    confere(observacao, ContasRegras::kMaxObservacao, QStringLiteral("Observação"));
    DbConnection::Lease lease(m_connection);
    // The paid amount is stored as given, not worked out here from value, discount and fine. The
    // discount replaces the one posted with the document, while pag_ValorParcela keeps the
    // original amount.
    const int n = executa(QStringLiteral("UPDATE vestrel35_clientes.pagamentos SET pag_DataPagamento=:pData, "
                                         "pag_ValorPago=:pPago, pag_ValorDesconto=:pDesconto, pag_Multa=:pMulta, "
                                         "pag_Observacao=:pObservacao, pag_Status='P' WHERE Cli_ID=:pCliID AND "
                                         "pag_Codigo=:pCodigo AND pag_Status=:pStatusLido AND pag_Status<>'P'"),
                          {{QStringLiteral("pData"), QDateTime(data, QTime(0, 0))},
                           {QStringLiteral("pPago"), Recebimentos::reais(pagoCentavos)},
                           {QStringLiteral("pDesconto"), Recebimentos::reais(descontoCentavos)},
                           {QStringLiteral("pMulta"), Recebimentos::reais(multaCentavos)},
                           {QStringLiteral("pObservacao"), textoOuNulo(observacao)},
                           {QStringLiteral("pCliID"), m_cliId},
                           {QStringLiteral("pCodigo"), pagCodigo},
                           {QStringLiteral("pStatusLido"), statusLido.trimmed()}});
    return resultado(tabelaPagar(), n, pagCodigo);
}

ContasGravacao::WriteOutcome ContasGravacao::reabrePagamento(qint64 pagCodigo, const QString &statusLido,
                                                             const QString &observacao)
{
    // Reopening changes just the status and the note. The payment date, paid amount, discount and
    // fine stay on the row until the next efetuaPagamento() writes over them, so pag_Status, and
    // not those columns, tells whether a payable is paid.
    confere(observacao, ContasRegras::kMaxObservacao, QStringLiteral("Observação"));
    DbConnection::Lease lease(m_connection);
    const int n = executa(QStringLiteral("UPDATE vestrel35_clientes.pagamentos SET pag_Status='A', "
                                         "pag_Observacao=:pObservacao WHERE Cli_ID=:pCliID AND pag_Codigo=:pCodigo AND "
                                         "pag_Status=:pStatusLido"),
                          {{QStringLiteral("pObservacao"), textoOuNulo(observacao)},
                           {QStringLiteral("pCliID"), m_cliId},
                           {QStringLiteral("pCodigo"), pagCodigo},
                           {QStringLiteral("pStatusLido"), statusLido.trimmed()}});
    // If another desk reopened the payable first, its status is already "A" and no longer the "P"
    // that was read, so the outcome is Lost and that desk's note is kept.
    return resultado(tabelaPagar(), n, pagCodigo);
}
