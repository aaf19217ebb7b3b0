/*
 * Copies a finished guide into a new row for an appeal and links the two rows to each other.
 * envia() and enviaHonorario() supply the table, the locking select and a lambda that inserts the
 * copy; enviaTravada() locks the guide, checks it, runs the lambda and writes the link back before
 * committing. The column lists decide what is carried over, tipos() and copiado() settle what an
 * empty value becomes, and copiaLinhas() repeats that for the child rows under the new key.
 * confere() makes the link and finish checks on values the caller already holds, but the check
 * under the lock is the one that decides.
 */
#include "RecursoGuiaAntiga.h"

#include "AppError.h"
#include "DbConnection.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace RecursoGuiaAntiga {

namespace {

// The names carry the schema because the statements use them whole. tipos() takes the part after
// the dot, so a name without a dot would look up an empty table name.
const QString kConsulta = QStringLiteral("vestrel35_clientes.consulta");
const QString kLinhas = QStringLiteral("vestrel35_clientes.consulta_procedimentos");
const QString kDespesas = QStringLiteral("vestrel35_clientes.consulta_outrasdespesas");

// The kinds of a table's columns as the server declares them (the driver reports an empty TIME
// as text).
enum class Tipo { Texto, Numero, Data };

// Maps the column names of `tabela`, in lower case, to their kind. The column lists mix cases
// ("Pro_Codigo", "pro_codigo"), so copiado() lowers its name too before looking it up.
QHash<QString, Tipo> tipos(DbConnection &conn, const QString &tabela)
{
    QSqlQuery q = SqlComando::seleciona(conn, QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE FROM information_schema.COLUMNS "
                                                             "WHERE TABLE_SCHEMA = 'vestrel35_clientes' AND "
                                                             "TABLE_NAME = :tabela"))
                      .param(QStringLiteral("tabela"), tabela.section(QLatin1Char('.'), 1))
                      .abre();
    QHash<QString, Tipo> t;
    while (q.next()) {
        const QString tipo = q.value(1).toString().toLower();
        // Matching part of the type name covers whole families: "varchar" and "mediumtext" give
        // Texto, "datetime" and "timestamp" give Data. What matches neither, such as "int" or
        // "decimal", falls to Numero, so a column of a new type has to be checked against that
        // default.
        t.insert(q.value(0).toString().toLower(),
                 tipo.contains(QLatin1String("char")) || tipo.contains(QLatin1String("text")) ? Tipo::Texto
                 : tipo.contains(QLatin1String("date")) || tipo.contains(QLatin1String("time"))  ? Tipo::Data
                                                                                                 : Tipo::Numero);
    }
    return t;
}

// Every row of a query, read before the next statement runs on the connection.
QList<QSqlRecord> todas(QSqlQuery q)
{
    // The records are copies, so they stay usable once the query is gone and the connection is
    // busy with the inserts.
    QList<QSqlRecord> l;
    while (q.next())
        l << q.record();
    return l;
}

// A value of the source row as the copy takes it: an empty text "", an empty number 0, an
// empty date or time stays empty.
QVariant copiado(const QSqlRecord &rec, const QHash<QString, Tipo> &t, const QString &coluna)
{
    // A name the row does not have yields an invalid value, which is null as well and so takes the
    // path of an empty column.
    const QVariant v = rec.value(coluna);
    if (!v.isNull())
        return v;
    // A column not found in the type map counts as text.
    switch (t.value(coluna.toLower(), Tipo::Texto)) {
    case Tipo::Texto:
        return QString();
    case Tipo::Data:
        return QVariant();
    case Tipo::Numero:
        break;
    }
    return 0;
}

// Inserts a copy of each row into `tabela` (the columns `colunas`, empty values as copiado()),
// with the fixed values `fixos` (the copy's key among them).
void copiaLinhas(DbConnection &conn, const QString &tabela, const QStringList &colunas, const QList<QSqlRecord> &linhas,
                 const QList<QPair<QString, QVariant>> &fixos)
{
    // The types are read once, before the first insert, and serve all the rows. With no rows, this
    // lookup is the only statement run.
    const QHash<QString, Tipo> t = tipos(conn, tabela);
    for (const QSqlRecord &linha : linhas) {
        SqlComando ins = SqlComando::insere(conn, tabela);
        for (const QString &c : colunas)
            ins.valor(c, copiado(linha, t, c));
        // The fixed values must come after the copied ones: colunasLinha() and colunasDespesa()
        // also name Con_Codigo, which at that point holds the source guide's key. The code counts
        // on the later valor() for a column being the one that stands; otherwise the new lines
        // would hang on the old guide.
        for (const auto &[coluna, valor] : fixos)
            ins.valor(coluna, valor);
        ins.executa();
    }
}

// The one transaction of an appeal: the guide row of the clinic locked and checked again (stored
// finished, no appeal yet), the copy made by `copia` (its key handed back), the guide linked to
// it. A refusal or a database failure leaves nothing written.
// `trava` selects the guide row FOR UPDATE and `onde` is its condition, both on :cli and :chave.
Envio enviaTravada(DbConnection &conn, const QString &tabela, const QString &trava, const QString &onde, qint64 cliId,
                   qint64 chave,
                   const std::function<qint64(const QSqlRecord &origem, const QHash<QString, Tipo> &tiposGuia)> &copia)
{
    // The lease is taken outside the retry, so it spans all the attempts and not just one.
    DbConnection::Lease lease(conn);
    try {
        // The body may run more than once, so `copia` must work only from its arguments, its fixed
        // captures and the database. The guard, the result and the locked row are made anew in
        // each attempt, and nothing from a failed one is carried over.
        return TransactionGuard::retrying(conn, [&] {
            TransactionGuard tx(conn);
            Envio e;
            const QHash<QString, Tipo> tiposGuia = tipos(conn, tabela);
            // FOR UPDATE holds the row until the transaction ends. A second sender of the same
            // guide waits here, then reads the link the first one wrote and is refused below.
            const QList<QSqlRecord> guia =
                todas(SqlComando::seleciona(conn, trava)
                          .param(QStringLiteral("cli"), cliId)
                          .param(QStringLiteral("chave"), chave)
                          .abre());
            // The condition includes the clinic, so a key that belongs to another clinic finds no
            // row, just like one that does not exist. Here `erro` stays empty, which tells this
            // refusal from a database failure with the same message.
            if (guia.isEmpty()) {
                e.recusa = mensagemFalha();
                return e;
            }
            const QSqlRecord &origem = guia.first();
            // A null link reads as 0 and passes. The test also stops an appeal of an appeal, since
            // a copy carries the key of its source in this column: the copy of guide 500 holds
            // 500.
            if (origem.value(QStringLiteral("Con_CodigoReferenciaRecurso")).toLongLong() > 0) {
                e.recusa = mensagemJaPossui();
                return e;
            }
            // The stored flag is tested, not the state of a form, so a guide ticked as finished
            // but not yet saved is refused. Null or blank also counts as not finished.
            if (origem.value(QStringLiteral("Con_FatFinaliz")).toString().trimmed() != QLatin1String("F")) {
                e.recusa = mensagemNaoFinalizada();
                return e;
            }
            // The copy is made before the link because the link needs its new key. If guide 500
            // yields copy 812, row 812 already points to 500 and the update below makes row 500
            // point to 812.
            const qint64 nova = copia(origem, tiposGuia);
            SqlComando::altera(conn, tabela)
                .valor(QStringLiteral("Con_CodigoReferenciaRecurso"), nova)
                .onde(onde)
                .param(QStringLiteral("cli"), cliId)
                .param(QStringLiteral("chave"), chave)
                .executa();
            // The refusals above return without reaching this commit. `copia` is filled only
            // afterwards, so enviada() cannot be true for a copy that was not committed.
            tx.commit();
            e.copia = nova;
            return e;
        });
    } catch (const EDatabaseError &err) {
        // Only database errors become a result; an exception of another type goes on to the
        // caller. The user's message goes in `recusa` and the server's text in `erro`.
        Envio e;
        e.recusa = mensagemFalha();
        e.erro = err.message();
        return e;
    }
}

} // namespace

QString mensagemJaPossui()
{
    return QStringLiteral("Esta conta já possui um recurso.");
}

QString mensagemNaoFinalizada()
{
    return QStringLiteral("Esta conta deve ser finalizada para poder ser enviada para o recurso.");
}

QString mensagemFalha()
{
    return QStringLiteral("Falha ao enviar conta para recurso, tente novamente.");
}

QString mensagemEnviada()
{
    return QStringLiteral("Conta enviada para recurso, entre no menu Faturamento / Faturar Guias / Guias / Recurso.");
}

// Tests in the same order as enviaTravada(), so a guide that is both linked and unfinished gets
// the same message from either. An empty reference reads as 0, meaning no link.
std::optional<QString> confere(const QVariant &referenciaRecurso, bool finalizar)
{
    if (referenciaRecurso.toLongLong() > 0)
        return mensagemJaPossui();
    if (!finalizar)
        return mensagemNaoFinalizada();
    return std::nullopt;
}

// Con_Codigo is absent because the copy gets its own key, and so is Con_FatFinaliz, so the
// finished flag is not carried over. The pieces of the literal are joined and then split at single
// spaces: each piece but the last must end in one space, or two names merge into one.
const QStringList &colunasGuia()
{
    static const QStringList c = QStringLiteral(
                                     "Cli_ID Con_Data Med_ID Con_Hora Con_Status Pac_Codigo Con_Tipo Op_ID Con_PriVez "
                                     "Con_Observ Con_Encaixe Pro_Codigo Pro_Nome Pro_TabelaTISS Pro_Valor "
                                     "Con_NumGuiaPrincipal Con_NumAtribOp Con_NumGuia Con_AtendRN Pac_Matricula "
                                     "Pac_Validade Pac_SUS Con_IndicaAcidente Con_TipoConsulta Con_ObservacaoGuia "
                                     "Con_CaraterAtend Con_DataSolicitacao Con_IndicacaoClinica Con_TipoAtendimento "
                                     "Con_MotivoEncerramento Con_ValorDesconto Con_TipoPgto Con_ValorRecebido "
                                     "Con_ObservPagto Con_Origem Con_Data_Horario Con_Data_Autorizacao Con_Senha "
                                     "Con_Validade_Senha Con_LiberaLote Con_ContratadoSol Con_ContratSolOpCNPJ "
                                     "Con_Contratado_Cnes Con_TotalProced Con_TotalTaxasAlu Con_TotalMateriais "
                                     "Con_TotalMedicamento Con_TotalOpmed Con_TotalDiaria Con_TotalGases Con_TotalGeral "
                                     "Con_ContratadoExec Con_ContratExecOpCNPJ Con_Contratado_CnesExecutante "
                                     "Con_TipoSaida Med_IDSolicitante Cbo_CodigoSolicitante Cbo_Codigo "
                                     "Con_CodigoReferenciaRecurso")
                                     .split(QLatin1Char(' '));
    return c;
}

// Con_Codigo is in this list, but its copied value is replaced by the new guide's key in
// copiaLinhas(). The line's own con_ID is left out.
const QStringList &colunasLinha()
{
    static const QStringList c =
        QStringLiteral("Con_Codigo Pro_Codigo Pro_Nome Pro_TabelaTISS Pro_ValorUnit Pro_ValorTotal Pro_Qtde Pro_Aut "
                       "Pro_Porte Pro_Via Pro_Tec Pro_Red Pro_Data Pro_HrIni Pro_HrFim Med_ID Med_Nome Grau_ID "
                       "Con_CodOpCPF Med_CRMTabTISS Med_CRMNum Med_CRMUF Cbo_Codigo Pro_Seq Pro_VrUCO Pro_VrFilme")
            .split(QLatin1Char(' '));
    return c;
}

// Cli_ID and Con_Codigo are listed but get their final values from the fixed pairs passed by
// envia(). Out_ID, used there for sorting, is not copied.
const QStringList &colunasDespesa()
{
    static const QStringList c =
        QStringLiteral("Cli_ID Con_Codigo Out_sequencialItem Out_dm_outrasDespesas Out_dataExecucao Out_horaInicial "
                       "Out_horaFinal term_Codigo pro_codigo Out_quantidadeExecutada Out_unidadeMedida "
                       "Out_reducaoAcrescimo Out_valorUnitario Out_valorTotal Out_descricaoProcedimento "
                       "Out_registroANVISA Out_codigoRefFabricante Out_autorizacaoFuncionamento Out_itemVinculado")
            .split(QLatin1Char(' '));
    return c;
}

// The query in envia() spells out the same three codes instead of using this list, so the two have
// to change together.
const QStringList &tiposDespesa()
{
    static const QStringList t{QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("07")};
    return t;
}

Envio envia(DbConnection &conn, qint64 cliId, qint64 conCodigo, Guia guia)
{
    return enviaTravada(conn, kConsulta,
                        QStringLiteral("SELECT * FROM vestrel35_clientes.consulta "
                                       "WHERE Cli_ID = :cli AND Con_Codigo = :chave FOR UPDATE"),
                        QStringLiteral("Cli_ID = :cli AND Con_Codigo = :chave"), cliId, conCodigo,
                        [&](const QSqlRecord &origem, const QHash<QString, Tipo> &tiposGuia) {
        SqlComando copia = SqlComando::insere(conn, kConsulta);
        for (const QString &c : colunasGuia())
            copia.valor(c, copiado(origem, tiposGuia, c));
        // These four columns are also in colunasGuia(), so they must be set after the loop to
        // override what came from the source. The last one is null or 0 in the source, as
        // enviaTravada() has checked, and here becomes the source's key.
        copia.valor(QStringLiteral("Con_Status"), QStringLiteral("G"))
            .valor(QStringLiteral("Con_NumGuia"), QString())
            .valor(QStringLiteral("Con_LiberaLote"), QStringLiteral("N"))
            .valor(QStringLiteral("Con_CodigoReferenciaRecurso"), conCodigo);
        const qint64 chave = copia.executaNovaChave();
        // A consultation guide ends here with its row alone; enviaTravada() still writes the link.
        if (guia != Guia::SADT)
            return chave;
        // read whole before the inserts run on the same connection
        const QList<QSqlRecord> linhas =
            todas(SqlComando::seleciona(conn, QStringLiteral("SELECT P.* FROM vestrel35_clientes.consulta_procedimentos P "
                                                             "WHERE P.Con_Codigo = :con "
                                                             "ORDER BY P.Pro_Porte DESC, P.Pro_Nome, P.con_ID"))
                      .param(QStringLiteral("con"), conCodigo)
                      .abre());
        const QList<QSqlRecord> despesas =
            todas(SqlComando::seleciona(conn, QStringLiteral("SELECT D.* FROM vestrel35_clientes.consulta_outrasdespesas D "
                                                             "WHERE D.Cli_ID = :cli AND D.Con_Codigo = :con "
                                                             "AND D.Out_dm_outrasDespesas IN ('01', '05', '07') "
                                                             "ORDER BY D.Out_sequencialItem, D.Out_ID"))
                      .param(QStringLiteral("cli"), cliId)
                      .param(QStringLiteral("con"), conCodigo)
                      .abre());
        // Both lists were read by the source's key, while the rows are written under `chave`, the
        // key of the copy.
        copiaLinhas(conn, kLinhas, colunasLinha(), linhas, {{QStringLiteral("Con_Codigo"), chave}});
        copiaLinhas(conn, kDespesas, colunasDespesa(), despesas,
                    {{QStringLiteral("Cli_ID"), cliId}, {QStringLiteral("Con_Codigo"), chave}});
        return chave;
    });
}

// Hon_NumGuia is in the list, so the copy keeps the guide's number, unlike envia(), which blanks
// Con_NumGuia.
const QStringList &colunasHonorario()
{
    static const QStringList c =
        QStringLiteral("Cli_ID Pac_Codigo Pac_Matricula Pac_Validade Op_ID Hon_NumGuia Hon_NumGuiaSol "
                       "Hon_NumGuiaATribuido Hon_ContratadoExecutadoCNPJ Hon_ContratadoExecutado "
                       "Hon_ContratadoExecutadoCnes Hon_ContratadoExecutanteCNPJ Hon_ContratadoExecutante "
                       "Hon_ContratadoExecutanteCNES Med_ID Grau_ID Aco_ID Hon_ObservacaoGuia Hon_TotalGuia "
                       "Hon_DataInicioFat Hon_DataFinalFat Hon_Senha Hon_DataEmissao Hon_RecemNato Hon_Atendimento")
            .split(QLatin1Char(' '));
    return c;
}

// Unlike colunasLinha(), this list does not name the parent key; enviaHonorario() adds Hon_Codigo
// as a fixed value.
const QStringList &colunasLinhaHonorario()
{
    static const QStringList c =
        QStringLiteral("Pro_Codigo Pro_Nome Pro_TabelaTISS Pro_ValorUnit Pro_ValorTotal Pro_Qtde Pro_Porte Pro_Via "
                       "Pro_Tec Pro_Red Pro_Data Pro_HrIni Pro_HrFim Med_ID Med_Nome Grau_ID Hon_CodOpCPF "
                       "Med_CRMTabTISS Med_CRMNum Med_CRMUF Cbo_Codigo Hon_Seq Pro_VrFilme Pro_VrUCO")
            .split(QLatin1Char(' '));
    return c;
}

Envio enviaHonorario(DbConnection &conn, qint64 cliId, qint64 honCodigo)
{
    // The lambda captures this name by reference, which holds because enviaTravada() runs it
    // before returning.
    const QString guias = QStringLiteral("vestrel35_clientes.guia_honorario");
    return enviaTravada(conn, guias,
                        QStringLiteral("SELECT * FROM vestrel35_clientes.guia_honorario "
                                       "WHERE Cli_ID = :cli AND Hon_Codigo = :chave FOR UPDATE"),
                        QStringLiteral("Cli_ID = :cli AND Hon_Codigo = :chave"), cliId, honCodigo,
                        [&](const QSqlRecord &origem, const QHash<QString, Tipo> &tiposGuia) {
        SqlComando copia = SqlComando::insere(conn, guias);
        for (const QString &c : colunasHonorario())
            copia.valor(c, copiado(origem, tiposGuia, c));
        // None of these three columns is in colunasHonorario(), so they add to the copied ones
        // instead of overriding them. The fee table uses the same Con_CodigoReferenciaRecurso and
        // Con_FatFinaliz names as the appointment table, which is what lets enviaTravada() serve
        // both.
        copia.valor(QStringLiteral("Hon_LiberaLote"), QStringLiteral("N"))
            .valor(QStringLiteral("Con_Tipo"), QStringLiteral("G"))
            .valor(QStringLiteral("Con_CodigoReferenciaRecurso"), honCodigo);
        const qint64 chave = copia.executaNovaChave();
        const QList<QSqlRecord> linhas =
            todas(SqlComando::seleciona(conn, QStringLiteral("SELECT P.* FROM "
                                                             "vestrel35_clientes.guia_honorario_procedimentos P "
                                                             "WHERE P.Hon_Codigo = :hon "
                                                             "ORDER BY P.Pro_Porte DESC, P.Pro_Nome, P.Hon_ProCodigo"))
                      .param(QStringLiteral("hon"), honCodigo)
                      .abre());
        copiaLinhas(conn, QStringLiteral("vestrel35_clientes.guia_honorario_procedimentos"), colunasLinhaHonorario(),
                    linhas, {{QStringLiteral("Hon_Codigo"), chave}});
        return chave;
    });
}

} // namespace RecursoGuiaAntiga
