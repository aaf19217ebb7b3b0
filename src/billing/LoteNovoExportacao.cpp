#include "LoteNovoExportacao.h"

#include "LoteGravacao.h"
#include "LoteSequencia.h"
#include "data/ChangeLog.h"
#include "data/DbConnection.h"
#include "data/SqlComando.h"
#include "platform/AppError.h"
#include "platform/Clock.h"

#include <QSqlQuery>
#include <QSqlRecord>


namespace LoteNovoExportacao {

namespace {

using Tipo = Resultado::Tipo;
using LoteNovoGuias::Linha;

Resultado saida(Tipo tipo, const QString &mensagem)
{
    Resultado r;
    r.tipo = tipo;
    r.mensagem = mensagem;
    return r;
}

// Every row of a statement (a CALL's further result sets drained, so the connection stays in step).
QList<Linha> linhas(const SqlComando &comando)
{
    QSqlQuery q = comando.abre();
    QList<Linha> l;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        Linha linha;
        for (int i = 0; i < rec.count(); ++i)
            linha.insert(rec.fieldName(i), rec.value(i));
        l.append(linha);
    }
    while (q.nextResult()) {
    }
    return l;
}

QString chamadaGuia(const QString &tipoGuia)
{
    if (tipoGuia == QLatin1String("C"))
        return QStringLiteral("CALL vestrel35_clientes.sp_guiaconsulta(:cli, :gu)");
    if (tipoGuia == QLatin1String("E"))
        return QStringLiteral("CALL vestrel35_clientes.sp_guiaexame(:cli, :gu)");
    return QStringLiteral("CALL vestrel35_clientes.sp_guiahonorario(:cli, :gu)");
}

// The lines of a guide: a consultation's lines (the writer takes the first by GuiProcedID), the
// executed lines of an SP/SADT or fee guide by their routine.
QString chamadaItens(const QString &tipoGuia)
{
    if (tipoGuia == QLatin1String("C"))
        return QStringLiteral("SELECT L.GuiProcedID, L.Tabela, L.CodigoProcedimento, L.VrTotal "
                              "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos L "
                              "JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = L.GuiID "
                              "WHERE G.Cli_ID = :cli AND G.GuID = :gu ORDER BY L.GuiProcedID");
    if (tipoGuia == QLatin1String("E"))
        return QStringLiteral("CALL sp_guiasadtexamesprocedrealizadov400(:cli, :gu)");
    return QStringLiteral("CALL sp_guiahonorarioprocedimentosv400(:cli, :gu)");
}

// The lot's guides that count: the clinic's guides holding the lot's number.
constexpr char kGuiasDoLote[] = "FROM vestrel35_guias.guia_tuss_novopadrao G "
                                "LEFT JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = G.GuRegOrigem "
                                "AND C.Cli_ID = G.Cli_ID "
                                "WHERE G.Cli_ID = :cli AND G.CodigoLote = :lote";

// A race lost to another desk while saving: the lot was closed or removed.
struct LoteFechado
{
};

} // namespace

QString mensagemLoteFechado()
{
    return QStringLiteral("Este lote foi finalizado ou removido em outra estação.");
}

QString mensagemGravado(const QString &caminho)
{
    return QStringLiteral("Arquivo criado no diretório: ") + caminho;
}

QString acaoLog(const QString &caminho)
{
    return QStringLiteral("Gerou o arquivo em: ") + caminho;
}

QList<LoteNovoGuias::Guia> leGuias(DbConnection &conn, qint64 cliId, qint64 idLote, const QString &tipoGuia)
{
    DbConnection::Lease lease(conn);
    const QList<Linha> lista =
        linhas(SqlComando::seleciona(conn, QStringLiteral("SELECT G.GuID, G.NumGuiaPrestador, G.NomePaciente ")
                                               + QLatin1String(kGuiasDoLote)
                                               + QStringLiteral(" ORDER BY COALESCE(C.Con_Data, G.DataAtendimento), "
                                                                "COALESCE(C.Con_Hora, ''), G.GuID"))
                   .param(QStringLiteral("cli"), cliId)
                   .param(QStringLiteral("lote"), idLote));
    QList<LoteNovoGuias::Guia> guias;
    guias.reserve(lista.size());
    for (const Linha &l : lista) {
        const qint64 guId = l.value(QStringLiteral("GuID")).toLongLong();
        LoteNovoGuias::Guia g;
        g.numero = l.value(QStringLiteral("NumGuiaPrestador")).toString().trimmed();
        g.paciente = l.value(QStringLiteral("NomePaciente")).toString().trimmed();
        if (g.numero.isEmpty())
            g.numero = QString::number(guId);
        const QList<Linha> linha = linhas(SqlComando::seleciona(conn, chamadaGuia(tipoGuia))
                                              .param(QStringLiteral("cli"), cliId)
                                              .param(QStringLiteral("gu"), guId));
        if (!linha.isEmpty())
            g.linha = linha.first();
        g.itens = linhas(SqlComando::seleciona(conn, chamadaItens(tipoGuia))
                             .param(QStringLiteral("cli"), cliId)
                             .param(QStringLiteral("gu"), guId));
        if (tipoGuia == QLatin1String("E"))
            g.despesas = linhas(SqlComando::seleciona(conn, QStringLiteral("SELECT * FROM vestrel35_guias.consulta_outrasdespesas "
                                                                           "WHERE Cli_ID = :cli AND GuID = :gu "
                                                                           "ORDER BY Out_sequencialItem, Out_ID"))
                                    .param(QStringLiteral("cli"), cliId)
                                    .param(QStringLiteral("gu"), guId));
        guias.append(std::move(g));
    }
    return guias;
}

Resultado exporta(DbConnection &conn, const Pedido &pedido)
{
    DbConnection::Lease lease(conn);
    const QList<Linha> lote =
        linhas(SqlComando::seleciona(conn, QStringLiteral("SELECT TipoGuia, LoteSituacao, OpCodigo "
                                                          "FROM vestrel35_guias.lotenovopadrao "
                                                          "WHERE Cli_ID = :cli AND IdLote = :lote"))
                   .param(QStringLiteral("cli"), pedido.cliId)
                   .param(QStringLiteral("lote"), pedido.idLote));
    if (lote.isEmpty())
        return saida(Tipo::Recusado, mensagemLoteFechado());
    const QString situacao = lote.first().value(QStringLiteral("LoteSituacao")).toString();
    if (situacao != QLatin1String("A") && situacao != QLatin1String("E"))
        return saida(Tipo::Recusado, mensagemLoteFechado());
    const QString tipoGuia = lote.first().value(QStringLiteral("TipoGuia")).toString();
    const char *elemento = LoteNovoGuias::elementoGuia(tipoGuia);
    if (!elemento)
        return saida(Tipo::Recusado, QStringLiteral("O tipo de guia do lote não é conhecido."));

    const QList<Linha> operadora =
        linhas(SqlComando::seleciona(conn, QStringLiteral("SELECT Op_Fantasia, Op_CodOP, Op_RegANS, Op_Zip, Op_versaoTiss "
                                                          "FROM vestrel35_clientes.cad_operadoras "
                                                          "WHERE Cli_ID = :cli AND Op_ID = :op"))
                   .param(QStringLiteral("cli"), pedido.cliId)
                   .param(QStringLiteral("op"), lote.first().value(QStringLiteral("OpCodigo"))));
    const Linha op = operadora.isEmpty() ? Linha() : operadora.first();
    const auto versao = TissVersaoLote::doTexto(op.value(QStringLiteral("Op_versaoTiss")).toString().trimmed());
    if (!versao)
        return saida(Tipo::Recusado, TissVersaoLote::mensagemVersaoInvalida());

    const QString numeroLote = QString::number(pedido.idLote);
    const int quantas = SqlComando::seleciona(conn, QStringLiteral("SELECT COUNT(*) ") + QLatin1String(kGuiasDoLote))
                            .param(QStringLiteral("cli"), pedido.cliId)
                            .param(QStringLiteral("lote"), pedido.idLote)
                            .primeiroValor()
                            .toInt();
    if (const auto problema = TissMensagem::problemaQuantidade(numeroLote, quantas))
        return saida(Tipo::Recusado, TissProblema::mensagem({*problema}));

    TissMensagem::Cabecalho cab;
    cab.prestador = TissMensagem::identidadeNovoLote(op.value(QStringLiteral("Op_CodOP")).toString(), pedido.cliCnpjCpf);
    cab.registroANS = op.value(QStringLiteral("Op_RegANS")).toString();
    cab.numeroLote = numeroLote;
    TissMensagem msg(*versao, cab);
    for (const LoteNovoGuias::Guia &g : leGuias(conn, pedido.cliId, pedido.idLote, tipoGuia))
        LoteNovoGuias::escreve(msg, tipoGuia, g);
    if (!msg.problemas().isEmpty())
        return saida(Tipo::Recusado, TissProblema::mensagem(msg.problemas()));

    const QString fantasia = op.value(QStringLiteral("Op_Fantasia")).toString();
    LoteGravacao::Pedido p;
    p.pasta = pedido.pasta ? std::function<QString()>([&] { return pedido.pasta(fantasia); })
                           : LoteGravacao::pastaDaOperadora(fantasia);
    p.zip = op.value(QStringLiteral("Op_Zip")).toString() == QLatin1String("O");
    p.escritas = [&](DbConnection &c, const QString &caminho) {
        // the line goes on top of the stored log in the server, so no other desk's line is lost
        const QString linha = ChangeLog::line(Clock::now(), pedido.usuario, acaoLog(caminho));
        const int feitas = SqlComando::altera(c, QStringLiteral("vestrel35_guias.lotenovopadrao"))
                               .expressao(QStringLiteral("LotLog"), QStringLiteral("CONCAT(:linha, LotLog)"))
                               .param(QStringLiteral("linha"), linha)
                               .onde(QStringLiteral("Cli_ID = :cli AND IdLote = :lote AND LoteSituacao IN ('A', 'E')"))
                               .param(QStringLiteral("cli"), pedido.cliId)
                               .param(QStringLiteral("lote"), pedido.idLote)
                               .executa();
        if (feitas != 1)
            throw LoteFechado{};
    };

    LoteGravacao::Resultado g;
    try {
        SequencialGuiaReserva sequencia;
        g = LoteGravacao::grava(conn, msg, sequencia, p);
    } catch (const LoteFechado &) {
        return saida(Tipo::Recusado, mensagemLoteFechado());
    }
    Resultado r;
    r.mensagem = g.mensagem;
    r.caminho = g.caminho;
    r.numero = g.numero;
    switch (g.tipo) {
    case LoteGravacao::Resultado::Tipo::Gravado:
        r.tipo = Tipo::Gravado;
        r.mensagem = mensagemGravado(g.caminho);
        break;
    case LoteGravacao::Resultado::Tipo::Problemas:
        r.tipo = Tipo::Recusado;
        break;
    case LoteGravacao::Resultado::Tipo::Pasta:
        r.tipo = Tipo::Pasta;
        break;
    case LoteGravacao::Resultado::Tipo::Falha:
        r.tipo = Tipo::Falha;
        break;
    }
    return r;
}

} // namespace LoteNovoExportacao
