/*
 * Keeps an operator's rules for consultation ("C") and SP/SADT ("E") guides, and decides and words
 * the outcome of saving them. colunas fixes the column list of each kind, and grava checks the
 * caller's map against that list and builds its statement from it. gravaRegras runs grava for one
 * or both kinds inside a single transaction. confereConsulta touches no database: it works on what
 * the caller already knows, such as whether procedimento found the code, and mensagem turns its
 * answer into text.
 */
#include "ConfiguraGuias.h"

#include "AppError.h"
#include "Dataset.h"
#include "DbConnection.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

namespace ConfiguraGuias {

namespace {

// Columns that both kinds of guide have. Each list in colunas begins with these 17 names, so a
// name added here enters the INSERT of both kinds and must exist in the table for both.
const QStringList kComuns = {
    QStringLiteral("CfgDiretaLote"),        QStringLiteral("CfgObrigatorioPreenche"),
    QStringLiteral("CfgNumCartao"),         QStringLiteral("CfgNumCatSoNum"),
    QStringLiteral("CfgNumCatTamMax"),      QStringLiteral("CfgNumCatTamMaxNum"),
    QStringLiteral("CfgNumCatTamMin"),      QStringLiteral("CfgNumCatTamMinNum"),
    QStringLiteral("CfgValidade"),          QStringLiteral("CfgNumGuiaPrest"),
    QStringLiteral("CfgNumGuiaAtOp"),       QStringLiteral("CfgNumGuiaAtOpObrig"),
    QStringLiteral("CfgNumGuiaAtOpNum"),    QStringLiteral("CfgNumGuiaAtOpMax"),
    QStringLiteral("CfgNumGuiaAtOpMaxNum"), QStringLiteral("CfgNumGuiaAtOpMin"),
    QStringLiteral("CfgNumGuiaAtOpMinNum"),
};

} // namespace

// Both lists are built once, on the first call, and live until the program ends, so callers may
// keep the reference. The kind is compared exactly: "c" or an empty text ends in the AppError,
// never in a default list.
const QStringList &colunas(const QString &origem)
{
    static const QStringList consulta =
        kComuns
        + QStringList{
            QStringLiteral("CfgIndicaAcidente"),     QStringLiteral("CfgIndicaAcidentePadrao"),
            QStringLiteral("CfgTipoConsulta"),       QStringLiteral("CfgTipoConsultaPadrao"),
            QStringLiteral("CfgCodigoProcedPadrao"), QStringLiteral("CfgCodigoProcedimentoNum"),
        };
    static const QStringList sadt =
        kComuns
        + QStringList{
            QStringLiteral("CfgNumGuiaPrin"),     QStringLiteral("CfgNumGuiaPrinSoNum"),
            QStringLiteral("CfgNumGuiaPrinMax"),  QStringLiteral("CfgNumGuiaPrinMaxNum"),
            QStringLiteral("CfgNumGuiaPrinMin"),  QStringLiteral("CfgNumGuiaPrinMinNum"),
            QStringLiteral("CfgSenha"),           QStringLiteral("CfgSenhaSoNum"),
            QStringLiteral("CfgSenhaMax"),        QStringLiteral("CfgSenhaMaxNum"),
            QStringLiteral("CfgSenhaMin"),        QStringLiteral("CfgSenhaMinNum"),
            QStringLiteral("CfgDataAutoriz"),     QStringLiteral("CfgSolicitanteMedAgendado"),
            QStringLiteral("CfgCaraterAtend"),    QStringLiteral("CfgCaraterAtendPadrao"),
            QStringLiteral("CfgDataSolicitacao"), QStringLiteral("CfgIndicacaoClinica"),
            QStringLiteral("CfgTipoAtendimento"), QStringLiteral("CfgTipoAtendimentoPadrao"),
            QStringLiteral("CfgTipoCst"),         QStringLiteral("CfgTipoCstPadrao"),
            QStringLiteral("CfgMotEncerra"),
        };
    if (origem == QLatin1String("C"))
        return consulta;
    if (origem == QLatin1String("E"))
        return sadt;
    throw AppError(QStringLiteral("Tipo de guia desconhecido: %1").arg(origem));
}

// Creates or updates the row in a single statement, with no SELECT beforehand to see whether it
// exists. The operator's clinic is tested inside that same statement.
bool grava(DbConnection &conn, qint64 cliId, qint64 opId, const QString &origem, const QVariantMap &valores,
           const QDate &hoje)
{
    const QStringList &cols = colunas(origem);
    // The statement is built by walking cols, not valores, so a misplaced key would otherwise be
    // dropped in silence. The check comes before anything is sent to the server.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (!cols.contains(it.key()))
            throw AppError(QStringLiteral("Coluna alheia às regras da guia: %1").arg(it.key()));
    // The statement is made of the kind's constant column names; every value is a parameter.
    QString nomes, valoresSql, atualiza;
    // Builds three lists in step. For i = 0 they receive ", CfgDiretaLote", ", :v0" and ",
    // CfgDiretaLote = VALUES(CfgDiretaLote)". Each piece starts with a comma because it follows
    // fixed columns in the statement.
    for (int i = 0; i < cols.size(); ++i) {
        const QString p = QStringLiteral(":v%1").arg(i);
        nomes += QStringLiteral(", ") + cols.at(i);
        valoresSql += QStringLiteral(", ") + p;
        atualiza += QStringLiteral(", %1 = VALUES(%1)").arg(cols.at(i));
    }
    // The row to insert comes from a SELECT on cad_operadoras, so an operator of another clinic
    // yields no row and nothing is inserted or updated. Funcionario is absent from the update
    // part, so an existing row keeps the one it has.
    SqlComando c = SqlComando::comando(
        conn, QStringLiteral("INSERT INTO vestrel35_clientes.configura_guias (Op_ID, CfgOrigem, CfgDataAtualiza, "
                             "Funcionario")
                  + nomes + QStringLiteral(") SELECT O.Op_ID, :origem, :hoje, ''") + valoresSql
                  + QStringLiteral(" FROM vestrel35_clientes.cad_operadoras O WHERE O.Op_ID = :op AND O.Cli_ID = :cli "
                                   "ON DUPLICATE KEY UPDATE CfgDataAtualiza = VALUES(CfgDataAtualiza)")
                  + atualiza);
    // The index ties :v0, :v1 and so on to the same cols used above, so both loops must walk the
    // same list. A column missing from valores is bound to an empty QVariant and is still assigned
    // on an update: a partial map does not preserve the other stored rules.
    for (int i = 0; i < cols.size(); ++i)
        c.param(QStringLiteral("v%1").arg(i), valores.value(cols.at(i)));
    return c.param(QStringLiteral("origem"), origem)
               .param(QStringLiteral("hoje"), hoje)
               .param(QStringLiteral("op"), opId)
               .param(QStringLiteral("cli"), cliId)
               .executa()
           > 0;
}

std::optional<QString> procedimento(DbConnection &conn, qint64 cliId, qint64 opId, const QString &codigo)
{
    // Without this test an empty code would become the pattern "%", which matches every code. Only
    // the test trims: a code typed with a leading space is searched with that space.
    if (codigo.trimmed().isEmpty())
        return std::nullopt;
    // The object has a name so that it lasts until the function returns, covering the CALL and the
    // reading of its rows.
    const DbConnection::Proposito lendo(conn, ServerErrors::Acesso::Leitura); // the routine only reads
    // The code is searched as a prefix: "101" is sent as "101%", so the name returned may belong
    // to a longer code.
    QSqlQuery q =
        SqlComando::comando(conn, QStringLiteral("CALL vestrel35_clientes.sp_buscaprocedimentoresultadolimitado("
                                                 ":cli, :op, :codigo, :nome)"))
            .param(QStringLiteral("cli"), cliId)
            .param(QStringLiteral("op"), opId)
            .param(QStringLiteral("codigo"), QString(Dataset::escapeLike(codigo) + QLatin1Char('%')))
            .param(QStringLiteral("nome"), QString())
            .abre();
    if (!q.next())
        return std::nullopt;
    // The name is copied before the loop below moves the query off the first row.
    const QString nome = q.value(QStringLiteral("Pro_Nome")).toString();
    // Reads the remaining rows and discards them. With MySQL, unread rows of a CALL can block the
    // next command on the same connection.
    while (q.next()) {
    }
    return nome;
}

// The order of the tests matters. With no default code wanted, the other two arguments are
// ignored. With one wanted, an empty code gives SemCodigo before the lookup result counts, and
// "999" not found gives CodigoInexistente. A code of spaces only is not empty here, but
// procedimento finds nothing for it, so it also ends as CodigoInexistente.
Consulta confereConsulta(bool codigoPadrao, const QString &codigo, bool codigoEncontrado)
{
    if (!codigoPadrao)
        return Consulta::Grava;
    if (codigo.isEmpty())
        return Consulta::SemCodigo;
    return codigoEncontrado ? Consulta::Grava : Consulta::CodigoInexistente;
}

QString mensagem(Consulta c)
{
    // There is no default branch, so a compiler that checks enum switches can point out a value
    // added later.
    switch (c) {
    case Consulta::SemCodigo:
        return QStringLiteral("Foi informado que um código de procedimento padrão será utilizado nas configurações da "
                              "Guia de Consulta, mas o código não foi informado.");
    case Consulta::CodigoInexistente:
        return QStringLiteral("O código padrão do procedimento em Guia de Consulta foi removido ou não existe mais.");
    case Consulta::Grava:
        break;
    }
    return {};
}

QString mensagemGravadas(bool consultaGravada)
{
    return consultaGravada ? QStringLiteral("Configurações gravadas.")
                           : QStringLiteral("Configurações da Guia SP/SADT gravadas. As configurações da Guia de "
                                            "Consulta não foram gravadas.");
}

QString semProcedimento()
{
    return QStringLiteral("Nenhum procedimento padrão, informe o código e pressione ENTER");
}

void gravaRegras(DbConnection &conn, qint64 cliId, qint64 opId, const std::optional<QVariantMap> &consulta,
                 const QVariantMap &sadt, const QDate &hoje)
{
    // The whole body may run more than once. It changes none of the captured arguments, and both
    // the guard and ok are created anew inside it, so each attempt starts from the same state.
    TransactionGuard::retrying(conn, [&] {
        TransactionGuard tx(conn);
        bool ok = true;
        if (consulta)
            ok = grava(conn, cliId, opId, QStringLiteral("C"), *consulta, hoje);
        // After a failed consultation write the second grava is skipped. With no consulta given,
        // ok is still true and only the "E" row is written.
        ok = ok && grava(conn, cliId, opId, QStringLiteral("E"), sadt, hoje);
        // Throwing leaves the block before commit, so a row written by the first grava is not
        // kept.
        if (!ok)
            throw AppError(QStringLiteral("Operadora não encontrada nesta clínica."));
        tx.commit();
    });
}

} // namespace ConfiguraGuias
