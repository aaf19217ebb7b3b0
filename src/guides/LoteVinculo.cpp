#include "LoteVinculo.h"

#include "AppError.h"
#include "ChangeLog.h"
#include "Clock.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "GuiaAlteracao.h"
#include "GuiaDominios.h"
#include "Session.h"
#include "SqlComando.h"
#include "SqlNames.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>
#include <utility>

const QString LoteVinculo::kLiberarAntes =
    QStringLiteral("Para adicionar esta guia a um lote, clique em Liberar antes.");
const QString LoteVinculo::kJaEmLote = QStringLiteral("Esta guia já esta incluída em um lote.");
const QString LoteVinculo::kCancelada = QStringLiteral("Esta guia foi cancelada e não pode entrar em um lote.");
const QString LoteVinculo::kLoteNaoAberto =
    QStringLiteral("O lote escolhido não está mais aberto; clique novamente em Lote.");
const QString LoteVinculo::kCooperativa =
    QStringLiteral("Esta guia é cobrada da cooperativa e não pode ser incluída em um lote.");
const QString LoteVinculo::kLoteCheio =
    QStringLiteral("Este lote já possui 100 guias, o máximo do padrão TISS; inclua as demais em um novo lote.");
const QString LoteVinculo::kGuiaNaoEncontrada = GuiaAlteracao::mensagemNaoEncontrada();
const QString LoteVinculo::kOperadoraNaoEncontrada =
    QStringLiteral("A operadora informada não foi encontrada no cadastro desta clínica.");
const QString LoteVinculo::kPerguntaNovoLote =
    QStringLiteral("Não foram encontrados lotes em aberto para este convênio, um novo será gerado, deseja continuar?");
const QString LoteVinculo::kPerguntaLoteAberto =
    QStringLiteral("Existe um lote gerado para este convênio, deseja incluir a conta neste lote?");

namespace {

const QString kGuias = QStringLiteral("vestrel35_guias.guia_tuss_novopadrao");
const QStringList kColunasGuia{QStringLiteral("GuID"),         QStringLiteral("GuTipoGuia"),
                               QStringLiteral("GuValida"),     QStringLiteral("GuiStatus"),
                               QStringLiteral("GuiFaturada"),  QStringLiteral("CodigoLote"),
                               QStringLiteral("OpNumero"),     QStringLiteral("VersaoTISS"),
                               QStringLiteral("NomePaciente"), QStringLiteral("GuTipoCobranca")};

QString num(qint64 v)
{
    return QString::number(v);
}

// The guide row of the clinic as it is now (the offer reads; the link locks it through
// GuiaAlteracao::aplica).
std::optional<QSqlRecord> leGuia(DbConnection &conn, qint64 cliId, qint64 guId)
{
    QSqlQuery q =
        SqlComando::seleciona(conn, QStringLiteral("SELECT ")
                                        + SqlNames::colunas(conn, kGuias, kColunasGuia).join(QStringLiteral(", "))
                                        + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadrao "
                                                         "WHERE GuID = :guia AND Cli_ID = :cli"))
            .param(QStringLiteral("guia"), guId)
            .param(QStringLiteral("cli"), cliId)
            .abre();
    if (!q.next())
        return std::nullopt;
    return q.record();
}

QString texto(const QSqlRecord &r, const char *coluna)
{
    return r.value(QString::fromLatin1(coluna)).toString();
}

// What keeps the guide out of a lot, in the editors' order; empty when it may go into one.
QString recusaDaGuia(const QSqlRecord &g)
{
    if (texto(g, "GuValida") != QLatin1String("F"))
        return LoteVinculo::kLiberarAntes;
    if (g.value(QStringLiteral("CodigoLote")).toLongLong() >= 1 || texto(g, "GuiFaturada") == QLatin1String("S"))
        return LoteVinculo::kJaEmLote;
    if (texto(g, "GuiStatus") == QLatin1String("E"))
        return LoteVinculo::kCancelada;
    if (texto(g, "GuTipoCobranca") == QLatin1String("O"))
        return LoteVinculo::kCooperativa;
    return {};
}

// A guide whose TISS version is none of the nine makes no lot (its lot file would have no version).
QString recusaDaVersao(const QSqlRecord &g)
{
    const int v = g.value(QStringLiteral("VersaoTISS")).toInt();
    if (v < 1 || v > 9)
        return QStringLiteral("A versão do TISS utilizada por este convênio não foi informada no cadastro, a guia não "
                              "poderá ser gerada, entre em cadastro de operadoras e selecione a versão utilizada.");
    return {};
}

// The key of the lots a guide may go into: clinic, operator, kind, version.
struct ChaveLote
{
    qint64 cliId;
    qint64 opId;
    QString tipoLote;
    int versao;
};

ChaveLote chaveDoLote(qint64 cliId, const QString &tipoLote, const QSqlRecord &g)
{
    return {cliId, g.value(QStringLiteral("OpNumero")).toLongLong(), tipoLote,
            g.value(QStringLiteral("VersaoTISS")).toInt()};
}

// A read of the lots of the key: the statement's own text holds the key's condition, kCondicaoChave.
const QString kCondicaoChave =
    QStringLiteral("Cli_ID = :cli AND OpCodigo = :op AND TipoGuia = :tipo AND VersaoTISS = :versao");

SqlComando &comChave(SqlComando &leitura, const ChaveLote &chave)
{
    return leitura.param(QStringLiteral("cli"), chave.cliId)
        .param(QStringLiteral("op"), chave.opId)
        .param(QStringLiteral("tipo"), chave.tipoLote)
        .param(QStringLiteral("versao"), chave.versao);
}

// The guide kind of a lot kind ("E" lots hold SP/SADT guides, "S").
QString tipoGuiaDoLote(const QString &tipoLote)
{
    return tipoLote == QLatin1String("E") ? QStringLiteral("S") : tipoLote;
}

// A lot that still takes a guide: fewer than kMaximoGuiasLote guides of its clinic point to it.
const QString kCondicaoNaoCheio =
    QStringLiteral(" AND (SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao G WHERE G.Cli_ID = :cli "
                   "AND G.CodigoLote = lotenovopadrao.IdLote) < :maximo");

qint64 loteAbertoMaisNovo(DbConnection &conn, const ChaveLote &chave, bool trava)
{
    SqlComando leitura =
        SqlComando::seleciona(conn, QStringLiteral("SELECT IdLote FROM vestrel35_guias.lotenovopadrao WHERE ")
                                        + kCondicaoChave + QStringLiteral(" AND LoteSituacao = 'A'") + kCondicaoNaoCheio
                                        + QStringLiteral(" ORDER BY DataGerado DESC, IdLote DESC LIMIT 1")
                                        + (trava ? QStringLiteral(" FOR UPDATE") : QString()));
    leitura.param(QStringLiteral("maximo"), LoteVinculo::kMaximoGuiasLote);
    return comChave(leitura, chave).primeiroValor().toLongLong();
}

} // namespace

int LoteVinculo::guiasNoLote(DbConnection &conn, qint64 cliId, qint64 idLote)
{
    return SqlComando::seleciona(conn, QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao "
                                                      "WHERE Cli_ID = :cli AND CodigoLote = :lote LOCK IN SHARE MODE"))
        .param(QStringLiteral("cli"), cliId)
        .param(QStringLiteral("lote"), idLote)
        .primeiroValor()
        .toInt();
}

QString LoteVinculo::tipoLoteDaGuia(const QString &guTipoGuia)
{
    if (guTipoGuia == QLatin1String("C") || guTipoGuia == QLatin1String("H"))
        return guTipoGuia;
    if (guTipoGuia == QLatin1String("S"))
        return QStringLiteral("E");
    return {};
}

LoteVinculo::LoteVinculo(DbConnection &conn, qint64 cliId, QString usuario, QString tipoLote)
    : m_conn(conn), m_cliId(cliId), m_usuario(std::move(usuario)), m_tipoLote(std::move(tipoLote))
{
    if (m_tipoLote != QLatin1String("C") && m_tipoLote != QLatin1String("E") && m_tipoLote != QLatin1String("H"))
        throw AppError(QStringLiteral("Tipo de lote desconhecido: %1").arg(m_tipoLote));
}

LoteVinculo LoteVinculo::daSessao(const QString &tipoLote)
{
    return LoteVinculo(*DmClinica->UniConnectionCliente, Session.cliId(), Session.LoginPor, tipoLote);
}

LoteVinculo::Oferta LoteVinculo::oferta(qint64 guId)
{
    DbConnection::Lease lease(m_conn);
    Oferta o;
    const std::optional<QSqlRecord> g = leGuia(m_conn, m_cliId, guId);
    if (!g || tipoLoteDaGuia(texto(*g, "GuTipoGuia")) != m_tipoLote) {
        o.recusa = kGuiaNaoEncontrada;
        return o;
    }
    o.recusa = recusaDaGuia(*g);
    if (o.recusa.isEmpty())
        o.recusa = recusaDaVersao(*g);
    if (o.recusa.isEmpty())
        o.recusa = GuiaDominios::recusaNoLote(m_conn, m_cliId, guId);
    if (o.recusa.isEmpty())
        o.idLote = loteAbertoMaisNovo(m_conn, chaveDoLote(m_cliId, m_tipoLote, *g), false);
    return o;
}

LoteVinculo::Resultado LoteVinculo::inclui(qint64 guId, qint64 idLote)
{
    Resultado r;
    // The guide is locked and written the way every guide change is (GuiaAlteracao::aplica): a
    // guide already in a lot (GuiFaturada "S") is refused there, before the calculation runs.
    const GuiaAlteracao::Alvo alvo{&m_conn, m_cliId, guId, tipoGuiaDoLote(m_tipoLote), m_usuario};
    const GuiaAlteracao::Resultado feito = GuiaAlteracao::aplica(alvo, [&](const GuiaAlteracao::GuiaTravada &g) {
        GuiaAlteracao::Alteracao a;
        r.recusa = recusaDaGuia(g.guia);
        if (r.recusa.isEmpty())
            r.recusa = recusaDaVersao(g.guia);
        // a code the guide's TISS version refuses would make the lot's file invalid
        if (r.recusa.isEmpty())
            r.recusa = GuiaDominios::recusaNoLote(m_conn, m_cliId, guId);
        if (!r.recusa.isEmpty())
            return a; // nothing to write

        // One desk at a time chooses or makes a lot of this operator: the operator's row, locked
        // until the transaction ends. The lot reads below are locking reads, so they see lots that
        // other desks committed while this one waited.
        const qint64 opId = g.valor(QStringLiteral("OpNumero")).toLongLong();
        QSqlQuery op =
            SqlComando::seleciona(m_conn, QStringLiteral("SELECT Op_ID FROM vestrel35_clientes.cad_operadoras "
                                                         "WHERE Op_ID = :op AND Cli_ID = :cli FOR UPDATE"))
                .param(QStringLiteral("op"), opId)
                .param(QStringLiteral("cli"), m_cliId)
                .abre();
        if (!op.next()) {
            r.recusa = kOperadoraNaoEncontrada;
            return a;
        }
        op.finish();
        const ChaveLote chave = chaveDoLote(m_cliId, m_tipoLote, g.guia);
        QDateTime agora = Clock::now();
        agora.setTime(
            QTime(agora.time().hour(), agora.time().minute(), agora.time().second())); // DATETIME keeps seconds

        if (idLote > 0) {
            SqlComando leitura = SqlComando::seleciona(
                m_conn, QStringLiteral("SELECT IdLote FROM vestrel35_guias.lotenovopadrao WHERE IdLote = :lote AND ")
                            + kCondicaoChave + QStringLiteral(" AND LoteSituacao = 'A' FOR UPDATE"));
            leitura.param(QStringLiteral("lote"), idLote);
            // Counted once the lot row is locked: a lot filled meanwhile is not used (the editor
            // asks again and is offered a new lot).
            if (comChave(leitura, chave).primeiroValor().isNull()) {
                r.recusa = kLoteNaoAberto;
                return a;
            }
            if (guiasNoLote(m_conn, m_cliId, idLote) >= kMaximoGuiasLote) {
                r.recusa = kLoteCheio;
                return a;
            }
            r.idLote = idLote;
        } else {
            r.idLote = loteAbertoMaisNovo(m_conn, chave, true);
            // The newest open lot, filled by another desk since the offer: a new lot instead.
            if (r.idLote > 0 && guiasNoLote(m_conn, m_cliId, r.idLote) >= kMaximoGuiasLote)
                r.idLote = 0;
            if (r.idLote == 0) {
                r.idLote = SqlComando::insere(m_conn, QStringLiteral("vestrel35_guias.lotenovopadrao"))
                               .valor(QStringLiteral("Cli_ID"), m_cliId)
                               .valor(QStringLiteral("OpCodigo"), opId)
                               .valor(QStringLiteral("TipoGuia"), m_tipoLote)
                               .valor(QStringLiteral("DataGerado"), agora)
                               .valor(QStringLiteral("LoteSituacao"), QStringLiteral("A"))
                               .valor(QStringLiteral("VersaoTISS"), g.valor(QStringLiteral("VersaoTISS")).toInt())
                               .valor(QStringLiteral("LotLog"),
                                      ChangeLog::line(agora, m_usuario, QStringLiteral("Criou o lote.")))
                               .executaNovaChave();
                if (r.idLote <= 0)
                    throw EDatabaseError(QStringLiteral("O servidor não informou o número do lote gravado."));
                r.loteNovo = true;
            }
        }

        // The guide: its lot, billed, its log line; GuValida and GuiStatus stay as they are.
        a.colunas[QStringLiteral("CodigoLote")] = r.idLote;
        a.colunas[QStringLiteral("GuiFaturada")] = QStringLiteral("S");
        a.log << QStringLiteral("A guia foi incluída no lote número:") + num(r.idLote);
        a.guValida.clear();
        // The lot's line, on top of its log as it is in the server, in the same transaction.
        const QString linhaLote = ChangeLog::line(agora, m_usuario,
                                                  QStringLiteral("Incluiu a guia de código: %1 do paciente: %2.")
                                                      .arg(num(guId), g.texto(QStringLiteral("NomePaciente"))));
        const qint64 lote = r.idLote;
        a.depois = [this, linhaLote, lote](DbConnection &conn, int) {
            const int n =
                SqlComando::altera(conn, QStringLiteral("vestrel35_guias.lotenovopadrao"))
                    .expressao(QStringLiteral("LotLog"), QStringLiteral("CONCAT(:linha, COALESCE(LotLog, ''))"))
                    .onde(QStringLiteral("IdLote = :lote AND Cli_ID = :cli"))
                    .param(QStringLiteral("linha"), linhaLote)
                    .param(QStringLiteral("lote"), lote)
                    .param(QStringLiteral("cli"), m_cliId)
                    .executa();
            if (n != 1)
                throw EDatabaseError(QStringLiteral("O histórico do lote não foi gravado."));
        };
        return a;
    });

    switch (feito) {
    case GuiaAlteracao::Resultado::Gravada:
        break;
    case GuiaAlteracao::Resultado::NaoEncontrada:
        return Resultado{kGuiaNaoEncontrada, 0, false};
    case GuiaAlteracao::Resultado::EmLote:
        return Resultado{kJaEmLote, 0, false};
    case GuiaAlteracao::Resultado::SemAlteracao:
        return Resultado{r.recusa.isEmpty() ? kGuiaNaoEncontrada : r.recusa, 0, false};
    }
    return r;
}
