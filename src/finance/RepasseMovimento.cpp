#include "RepasseMovimento.h"

#include "AppError.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "GuiaCodigos.h"
#include "RepasseLotes.h"
#include "Session.h"
#include "SqlComando.h"
#include "TransactionGuard.h"
#include "myProcsNumeros.h"

#include <QSqlQuery>

#include <string_view>

using namespace Repasse;

namespace Repasse {

QString rotuloParticipacao(const QString &grau)
{
    const QString g = grau.trimmed();
    if (g.isEmpty())
        return QStringLiteral("Não Informado");
    const QString rotulo = GuiaCodigos::texto(GuiaCodigos::Conjunto::GrauParticipacao, g);
    return rotulo.isEmpty() ? grau : rotulo;
}

} // namespace Repasse

namespace {

Aviso info(const QString &t)
{
    return {t, false};
}
Aviso erro(const QString &t)
{
    return {t, true};
}

// The source row of each kind of work, read and locked through the clinic and the lot's doctor:
// whether it (and, for a line, its line) exists, the item's columns and the mark it carries.
const QString kLePatiente = QStringLiteral(
    "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID = %1.Cli_ID AND P.Pac_Codigo = %1.Pac_Codigo "
    "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID = %1.Cli_ID AND O.Op_ID = %1.Op_ID ");

const QString kColunasPessoa =
    QStringLiteral("COALESCE(%1.Pac_Codigo, -1) AS Pac_Codigo, COALESCE(P.Pac_Nome, '') AS Pac_Nome, "
                   "COALESCE(O.Op_Fantasia, '') AS Op_Fantasia, ");

QString leFonte(char tipo)
{
    switch (tipo) {
    case 'P':
        return QStringLiteral("SELECT 1 AS linha, C.Con_Data, C.Con_Hora, ") + kColunasPessoa.arg(QLatin1Char('C')) +
               QStringLiteral("NULL AS Pro_Codigo, NULL AS Pro_Nome, R.rec_ValorRecebido AS valor, NULL AS grau, "
                              "COALESCE(R.Con_RepasseParticular, '') AS marca, R.rec_Status AS situacao "
                              "FROM vestrel35_clientes.recebimentos R JOIN vestrel35_clientes.consulta C ON "
                              "C.Cli_ID = R.Cli_ID AND C.Con_Codigo = R.rec_OrigemID ") +
               kLePatiente.arg(QLatin1Char('C')) +
               QStringLiteral("WHERE R.Cli_ID = :cli AND R.rec_Codigo = :codigo AND R.rec_OrigemInfo = 'AGD' "
                              "AND C.Med_ID = :med FOR UPDATE");
    case 'C':
        return QStringLiteral("SELECT 1 AS linha, C.Con_Data, C.Con_Hora, ") + kColunasPessoa.arg(QLatin1Char('C')) +
               QStringLiteral("C.Pro_Codigo, C.Pro_Nome, C.Pro_Valor AS valor, NULL AS grau, "
                              "COALESCE(C.Con_repasse, '') AS marca, 'R' AS situacao "
                              "FROM vestrel35_clientes.consulta C ") +
               kLePatiente.arg(QLatin1Char('C')) +
               QStringLiteral("WHERE C.Cli_ID = :cli AND C.Con_Codigo = :codigo AND C.Con_Origem = 'C' "
                              "AND C.Med_ID = :med FOR UPDATE");
    case 'E':
        return QStringLiteral("SELECT E.con_ID AS linha, C.Con_Data, C.Con_Hora, ") +
               kColunasPessoa.arg(QLatin1Char('C')) +
               QStringLiteral("E.Pro_Codigo, E.Pro_Nome, COALESCE(E.Pro_ValorTotal, 0) - COALESCE(E.Pro_VrFilme, 0) - "
                              "COALESCE(E.Pro_VrUCO, 0) AS valor, E.Grau_ID AS grau, "
                              "COALESCE(E.Con_repasse, '') AS marca, 'R' AS situacao "
                              "FROM vestrel35_clientes.consulta C "
                              "LEFT JOIN vestrel35_clientes.consulta_procedimentos E ON E.Con_Codigo = C.Con_Codigo "
                              "AND E.con_ID = :id ") +
               kLePatiente.arg(QLatin1Char('C')) +
               QStringLiteral("WHERE C.Cli_ID = :cli AND C.Con_Codigo = :codigo AND C.Med_ID = :med FOR UPDATE");
    default: // 'H'
        return QStringLiteral("SELECT 1 AS linha, H.Hon_DataEmissao AS Con_Data, '00:00' AS Con_Hora, ") +
               kColunasPessoa.arg(QLatin1Char('H')) +
               QStringLiteral("E.Pro_Codigo, E.Pro_Nome, COALESCE(E.Pro_ValorTotal, 0) - COALESCE(E.Pro_VrFilme, 0) - "
                              "COALESCE(E.Pro_VrUCO, 0) AS valor, E.Grau_ID AS grau, "
                              "COALESCE(E.Con_Repasse, '') AS marca, 'R' AS situacao "
                              "FROM vestrel35_clientes.guia_honorario_procedimentos E "
                              "JOIN vestrel35_clientes.guia_honorario H ON H.Hon_Codigo = E.Hon_Codigo ") +
               kLePatiente.arg(QLatin1Char('H')) +
               QStringLiteral("WHERE H.Cli_ID = :cli AND E.Hon_ProCodigo = :codigo AND E.Med_ID = :med "
                              " FOR UPDATE");
    }
}

// The source's table, its mark and lot columns, and the row named by :codigo / :id of the clinic.
struct Marca
{
    QString tabela, marca, lote, onde;
};

Marca marcaDe(char tipo)
{
    switch (tipo) {
    case 'P':
        return {QStringLiteral("vestrel35_clientes.recebimentos"), QStringLiteral("Con_RepasseParticular"),
                QStringLiteral("Rep_LoteParticular"),
                QStringLiteral("Cli_ID = :cli AND rec_Codigo = :codigo")};
    case 'C':
        return {QStringLiteral("vestrel35_clientes.consulta"), QStringLiteral("Con_repasse"),
                QStringLiteral("Rep_Lote"), QStringLiteral("Cli_ID = :cli AND Con_Codigo = :codigo ")};
    case 'E':
        return {QStringLiteral("vestrel35_clientes.consulta_procedimentos"), QStringLiteral("Con_repasse"),
                QStringLiteral("Rep_Lote"),
                QStringLiteral("con_ID = :id AND Con_Codigo = :codigo AND EXISTS (SELECT 1 FROM "
                               "vestrel35_clientes.consulta C WHERE C.Cli_ID = :cli AND C.Con_Codigo = :codigo)")};
    default:
        return {QStringLiteral("vestrel35_clientes.guia_honorario_procedimentos"), QStringLiteral("Con_Repasse"),
                QStringLiteral("Rep_Lote"),
                QStringLiteral("Hon_ProCodigo = :codigo  AND EXISTS (SELECT 1 FROM "
                               "vestrel35_clientes.guia_honorario H WHERE H.Cli_ID = :cli AND "
                               "H.Hon_Codigo = guia_honorario_procedimentos.Hon_Codigo)")};
    }
}

// An item of this lot already holding the piece of work.
QString duplicado(char tipo)
{
    switch (tipo) {
    case 'P':
        return QStringLiteral("D.Con_Tipo IN ('P', 'E') AND D.Con_Codigo = :codigo");
    case 'C':
        return QStringLiteral("D.Con_Tipo = 'C' AND D.Con_Codigo = :codigo");
    case 'E':
        return QStringLiteral("D.Con_Tipo = 'E' AND D.Pro_ID = :id");
    default:
        return QStringLiteral("D.Con_Tipo = 'H' AND D.Pro_ID = :id");
    }
}

const QString kItens = QStringLiteral("vestrel35_clientes.repasse_medico");

// Whether the text names `:nome` (not a longer name that starts with it).
bool nomeia(const QString &texto, const QString &nome)
{
    for (qsizetype i = texto.indexOf(QLatin1Char(':') + nome); i >= 0;
         i = texto.indexOf(QLatin1Char(':') + nome, i + 1)) {
        const qsizetype fim = i + 1 + nome.size();
        if (fim >= texto.size() || !(texto.at(fim).isLetterOrNumber() || texto.at(fim) == QLatin1Char('_')))
            return true;
    }
    return false;
}

// The values a text names, and only those.
SqlComando &comValores(SqlComando &c, const QString &texto, const QVariantMap &valores)
{
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (nomeia(texto, it.key()))
            c.param(it.key(), it.value());
    return c;
}

} // namespace

struct RepasseMovimento::Lote
{
    qint64 codigo = 0;
    QString status, origem;
    QDate liberacao;
    qint64 medId = 0;
    QString medNome;
};

RepasseMovimento::RepasseMovimento(DbConnection &connection, qint64 cliId) : m_connection(connection), m_cliId(cliId) {}

RepasseMovimento RepasseMovimento::forSession()
{
    if (!DmClinica || !DmClinica->UniConnectionCliente)
        throw AppError(QStringLiteral("O módulo de dados não foi criado."));
    return RepasseMovimento(*DmClinica->UniConnectionCliente, Session.cliId());
}

std::optional<RepasseMovimento::Lote> RepasseMovimento::travaLote(qint64 lote)
{
    QSqlQuery q = SqlComando::seleciona(m_connection,
                                        QStringLiteral("SELECT L.Rep_Status, L.Rep_Origem, L.RepDataPagamento, L.Med_ID, "
                                                       "COALESCE(M.Med_Nome, '') FROM vestrel35_clientes.repasse_lote L "
                                                       "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Cli_ID = L.Cli_ID "
                                                       "AND M.Med_ID = L.Med_ID WHERE L.Cli_ID = :cli AND "
                                                       "L.Rep_Codigo = :lote FOR UPDATE"))
                      .param(QStringLiteral("cli"), m_cliId)
                      .param(QStringLiteral("lote"), lote)
                      .abre();
    if (!q.next())
        return std::nullopt;
    return Lote{lote,
                q.value(0).toString().trimmed(),
                q.value(1).toString().trimmed(),
                q.value(2).toDateTime().date(),
                q.value(3).toLongLong(),
                q.value(4).toString()};
}

std::optional<Aviso> RepasseMovimento::inclui(qint64 lote, const QList<Trabalho> &trabalhos, const QDate &hoje)
{
    if (trabalhos.isEmpty())
        return std::nullopt;
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> std::optional<Aviso> {
        TransactionGuard tx(m_connection);
        const auto l = travaLote(lote);
        if (!l || l->status != QLatin1String("A"))
            return info(kMsgLoteNaoAberto);
        const bool particular = l->origem == QLatin1String("P");
        for (const Trabalho &t : trabalhos) {
            if (std::string_view("PCEH").find(t.tipo) == std::string_view::npos)
                return erro(kMsgSemConsulta);
            if ((t.tipo == 'P') != particular)
                return info(kMsgLoteNaoAberto);
        }
        if (!l->liberacao.isValid() || hoje > l->liberacao)
            return info(kMsgLoteVencido);
        for (const Trabalho &t : trabalhos)
            if (auto aviso = incluiUm(*l, t))
                return aviso; // the guard undoes what the rows before wrote
        RepasseLotes(m_connection, m_cliId).atualizaTotais(lote);
        tx.commit();
        return std::nullopt;
    });
}

std::optional<Aviso> RepasseMovimento::incluiUm(const Lote &l, const Trabalho &t)
{
    const QVariantMap valores = {{QStringLiteral("cli"), m_cliId},
                                 {QStringLiteral("codigo"), t.codigo},
                                 {QStringLiteral("id"), t.id},
                                 {QStringLiteral("med"), l.medId},
                                 {QStringLiteral("lote"), l.codigo}};
    // the source row, with whether this lot already holds the piece of work
    const QString textoFonte = QStringLiteral("SELECT (SELECT COUNT(*) FROM ") + kItens +
                               QStringLiteral(" D WHERE D.Rep_Lote = :lote AND ") + duplicado(t.tipo) +
                               QStringLiteral(") AS duplicado, ") + leFonte(t.tipo).mid(7);
    SqlComando le = SqlComando::seleciona(m_connection, textoFonte);
    QSqlQuery fonte = comValores(le, textoFonte, valores).abre();
    if (!fonte.next())
        return erro(t.tipo == 'P'   ? kMsgSemRecebimento
                    : t.tipo == 'H' ? kMsgSemHonorario
                                    : kMsgSemConsulta);
    if (fonte.value(QStringLiteral("linha")).isNull())
        return erro(kMsgSemProcedimento);
    if (!fonte.value(QStringLiteral("marca")).toString().trimmed().isEmpty() ||
        fonte.value(QStringLiteral("situacao")).toString().trimmed() != QLatin1String("R"))
        return info(kMsgOutraEstacao);
    if (fonte.value(QStringLiteral("duplicado")).toInt() > 0)
        return info(kMsgNoLote);

    const Marca m = marcaDe(t.tipo);
    const QString condicao = m.onde + QStringLiteral(" AND COALESCE(") + m.marca + QStringLiteral(", '') = ''") +
                             (t.tipo == 'P' ? QStringLiteral(" AND rec_Status = 'R'") : QString());
    SqlComando marca = SqlComando::altera(m_connection, m.tabela);
    marca.valor(m.marca, QStringLiteral("S")).valor(m.lote, l.codigo).onde(condicao);
    const int marcados = comValores(marca, condicao, valores).executa();
    if (marcados != 1)
        return info(kMsgOutraEstacao);

    QString equipe;
    switch (t.tipo) {
    case 'P':
        equipe = QStringLiteral("Particular");
        break;
    case 'C':
        equipe = QStringLiteral("Consulta");
        break;
    default:
        equipe = rotuloParticipacao(fonte.value(QStringLiteral("grau")).toString());
    }
    const double valor = myProcs::TBRound(fonte.value(QStringLiteral("valor")).toDouble(), 2);
    const QString hora = fonte.value(QStringLiteral("Con_Hora")).toString();
    SqlComando::insere(m_connection, kItens)
        .valor(QStringLiteral("Rep_Lote"), l.codigo)
        .valor(QStringLiteral("Con_Codigo"), t.codigo)
        .valor(QStringLiteral("Con_Tipo"), QString(QLatin1Char(t.tipo)))
        .valor(QStringLiteral("Con_Data"), fonte.value(QStringLiteral("Con_Data")).toDate())
        .valor(QStringLiteral("Con_Hora"), hora.isEmpty() ? QStringLiteral("00:00") : hora.left(5))
        .valor(QStringLiteral("Med_ID"), l.medId)
        .valor(QStringLiteral("MedNome"), l.medNome)
        .valor(QStringLiteral("Pac_Codigo"), fonte.value(QStringLiteral("Pac_Codigo")).toLongLong())
        .valor(QStringLiteral("Pac_Nome"), fonte.value(QStringLiteral("Pac_Nome")).toString())
        .valor(QStringLiteral("Op_Fantasia"), fonte.value(QStringLiteral("Op_Fantasia")).toString())
        .valor(QStringLiteral("Pro_Codigo"), fonte.value(QStringLiteral("Pro_Codigo")))
        .valor(QStringLiteral("Pro_Nome"), fonte.value(QStringLiteral("Pro_Nome")))
        .valor(QStringLiteral("Rep_TipoEquipe"), equipe)
        .valor(QStringLiteral("Pro_VrUnit"), valor)
        .valor(QStringLiteral("Pro_Qtde"), 1)
        .valor(QStringLiteral("Pro_VrTotal"), valor)
        .valor(QStringLiteral("Pro_ID"), t.tipo == 'E' || t.tipo == 'H' ? QVariant(t.id) : QVariant())
        .executa();
    return std::nullopt;
}

std::optional<Aviso> RepasseMovimento::remove(qint64 lote, qint64 item)
{
    return removeItens(lote, item);
}

std::optional<Aviso> RepasseMovimento::removeTodos(qint64 lote)
{
    return removeItens(lote, std::nullopt);
}

std::optional<Aviso> RepasseMovimento::removeItens(qint64 lote, std::optional<qint64> item)
{
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> std::optional<Aviso> {
        TransactionGuard tx(m_connection);
        const auto l = travaLote(lote);
        if (!l || l->status != QLatin1String("A"))
            return std::nullopt;
        QList<Item> itens;
        QSqlQuery q = SqlComando::seleciona(m_connection, QStringLiteral("SELECT Rep_Codigo, Con_Tipo, Con_Codigo, "
                                                                         "Pro_ID FROM ") + kItens +
                                                              QStringLiteral(" WHERE Rep_Lote = :lote AND "
                                                                             "(:item IS NULL OR Rep_Codigo = :item) "
                                                                             "ORDER BY Con_Data, Con_Hora, Rep_Codigo "
                                                                             "FOR UPDATE"))
                          .param(QStringLiteral("lote"), lote)
                          .param(QStringLiteral("item"), item ? QVariant(*item) : QVariant(QMetaType(QMetaType::LongLong)))
                          .abre();
        while (q.next())
            itens << Item{q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toLongLong(),
                          q.value(3).toLongLong()};
        q.finish();
        for (const Item &i : itens)
            if (auto aviso = removeUm(*l, i))
                return aviso;
        RepasseLotes(m_connection, m_cliId).atualizaTotais(lote);
        tx.commit();
        return std::nullopt;
    });
}

std::optional<Aviso> RepasseMovimento::removeUm(const Lote &l, const Item &it)
{
    const QString &tipoItem = it.tipo;
    const qint64 codigo = it.codigo;
    const qint64 proId = it.proId;
    const qint64 item = it.rep;

    char tipo = 0;
    if (tipoItem == QLatin1String("A") || tipoItem == QLatin1String("B") || tipoItem == QLatin1String("I"))
        tipo = 'X';
    else if (l.origem == QLatin1String("P") && (tipoItem == QLatin1String("P") || tipoItem == QLatin1String("E")))
        tipo = 'P';
    else if (l.origem == QLatin1String("C") && (tipoItem == QLatin1String("C") || tipoItem == QLatin1String("E") ||
                                                 tipoItem == QLatin1String("H")))
        tipo = tipoItem.at(0).toLatin1();
    else
        return erro(kMsgExclusaoNaoProcessada);

    if (tipo != 'X') {
        const qint64 id = tipo == 'E' || tipo == 'H' ? proId : codigo;
        const qint64 fonteCodigo = tipo == 'H' ? proId : codigo;
        const QVariantMap valores = {{QStringLiteral("cli"), m_cliId},
                                     {QStringLiteral("codigo"), fonteCodigo},
                                     {QStringLiteral("id"), id},
                                     {QStringLiteral("lote"), l.codigo}};
        const auto existe = [&](const QString &sql) {
            SqlComando c = SqlComando::seleciona(m_connection, sql);
            return !comValores(c, sql, valores).primeiroValor().isNull();
        };
        // the mark is cleared only where it names this lot
        const Marca m = marcaDe(tipo);
        const QString condicao = m.onde + QStringLiteral(" AND ") + m.lote + QStringLiteral(" = :lote");
        SqlComando limpa = SqlComando::altera(m_connection, m.tabela);
        limpa.valor(m.marca, QVariant(QMetaType(QMetaType::QString)))
            .valor(m.lote, QVariant(QMetaType(QMetaType::LongLong)))
            .onde(condicao);
        // nothing cleared: the source row is gone (its message) or its mark names another lot
        if (comValores(limpa, condicao, valores).executa() == 0) {
            switch (tipo) {
            case 'P':
                if (!existe(QStringLiteral("SELECT 1 FROM vestrel35_clientes.recebimentos WHERE Cli_ID = :cli AND "
                                           "rec_Codigo = :codigo ")))
                    return erro(kMsgSemRecebimento);
                break;
            case 'C':
                if (!existe(QStringLiteral("SELECT 1 FROM vestrel35_clientes.consulta WHERE Cli_ID = :cli AND "
                                           "Con_Codigo = :codigo ")))
                    return erro(kMsgSemConsulta);
                break;
            case 'E':
                if (!existe(QStringLiteral("SELECT 1 FROM vestrel35_clientes.consulta WHERE Cli_ID = :cli AND "
                                           "Con_Codigo = :codigo ")))
                    return erro(kMsgNaoExcluiRepasse);
                if (!existe(QStringLiteral("SELECT 1 FROM vestrel35_clientes.consulta_procedimentos E JOIN "
                                           "vestrel35_clientes.consulta C ON C.Con_Codigo = E.Con_Codigo AND "
                                           "C.Cli_ID = :cli WHERE E.Con_Codigo = :codigo AND E.con_ID = :id")))
                    return erro(kMsgSemProcedimento);
                break;
            default: // 'H'
                if (!existe(QStringLiteral("SELECT 1 FROM vestrel35_clientes.guia_honorario_procedimentos E JOIN "
                                           "vestrel35_clientes.guia_honorario H ON H.Hon_Codigo = E.Hon_Codigo AND "
                                           "H.Cli_ID = :cli WHERE E.Hon_ProCodigo = :codigo ")))
                    return erro(kMsgNaoExcluiRepasse);
            }
        }
    }
    SqlComando::exclui(m_connection, kItens)
        .onde(QStringLiteral("Rep_Codigo = :item AND Rep_Lote = :lote"))
        .param(QStringLiteral("item"), item)
        .param(QStringLiteral("lote"), l.codigo)
        .executa();
    return std::nullopt;
}
