#include "LoteNovoExportacao.h"

#include "LoteGravacao.h"
#include "LoteRegistro.h"
#include "LoteSequencia.h"
#include "ChangeLog.h"
#include "DbConnection.h"
#include "SqlComando.h"
#include "AppError.h"
#include "Clock.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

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

// Every row of a statement given to `cadaLinha` (the query on it, the row), the columns' names
// taken once and shared by the rows (a CALL's further result sets drained, so the connection
// stays in step). A column named twice keeps the later value, as a map of the row would; the
// column `fora` is left out of the rows.
template <typename F>
void percorre(const SqlComando &comando, const QString &fora, F &&cadaLinha)
{
    QSqlQuery q = comando.abre();
    std::optional<Linha::Molde> molde;
    QList<int> origem; // each name's place in the statement
    while (q.next()) {
        if (!molde) {
            const QSqlRecord rec = q.record();
            QHash<QString, int> ultimo;
            for (int i = 0; i < rec.count(); ++i)
                ultimo.insert(rec.fieldName(i), i);
            QStringList nomes;
            for (int i = 0; i < rec.count(); ++i) {
                const QString nome = rec.fieldName(i);
                if (ultimo.value(nome) == i && nome != fora) {
                    nomes.append(nome);
                    origem.append(i);
                }
            }
            molde.emplace(nomes);
        }
        QVariantList valores;
        valores.reserve(origem.size());
        for (const int i : origem)
            valores.append(q.value(i));
        cadaLinha(q, molde->linha(std::move(valores)));
    }
    while (q.nextResult()) {
    }
}

QList<Linha> linhas(const SqlComando &comando)
{
    QList<Linha> l;
    percorre(comando, QString(), [&](const QSqlQuery &, Linha &&linha) { l.append(std::move(linha)); });
    return l;
}

// The rows of a statement over a whole lot by the guide each belongs to (the column `chave`,
// taken out of the row when `tiraChave`), each guide's in the statement's order.
QHash<qint64, QList<Linha>> porGuia(const SqlComando &comando, const QString &chave, bool tiraChave)
{
    QHash<qint64, QList<Linha>> grupos;
    int lugarChave = -2; // the key's place in the statement (its last), -1 when it has none
    percorre(comando, tiraChave ? chave : QString(), [&](const QSqlQuery &q, Linha &&linha) {
        if (lugarChave == -2) {
            lugarChave = -1;
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i)
                if (rec.fieldName(i) == chave)
                    lugarChave = i;
        }
        const qint64 guia = lugarChave < 0 ? 0 : q.value(lugarChave).toLongLong();
        grupos[guia].append(std::move(linha));
    });
    return grupos;
}

// The kind of guide row a lot of that kind holds (the guides' own editors read the same rows).
QString tipoDaGuia(const QString &tipoGuia)
{
    if (tipoGuia == QLatin1String("C"))
        return QStringLiteral("C");
    if (tipoGuia == QLatin1String("E"))
        return QStringLiteral("S");
    return QStringLiteral("H");
}

// The guides of the clinic's lot, every column of the guide: the row each guide's editor reads
// (sp_guiaconsulta, sp_guiaexame, sp_guiahonorario) without the texts of its codes and the
// operator's name and logo, which no lot file holds. A guide of another kind has none.
constexpr char kLinhasGuias[] = "SELECT G.* FROM vestrel35_guias.guia_tuss_novopadrao G "
                                "WHERE G.Cli_ID = :cli AND G.CodigoLote = :lote AND G.GuTipoGuia = :tipo";

// The lines of the lot's guides: a consultation's lines (the writer takes the first by
// GuiProcedID); the executed lines of an SP/SADT or fee guide as their routines give them
// (sp_guiasadtexamesprocedrealizadov400, sp_guiahonorarioprocedimentosv400: a quantity, by item
// number, then line). GuiID tells the guide and is taken out of the row.
QString itensDoLote(const QString &tipoGuia)
{
    if (tipoGuia == QLatin1String("C"))
        return QStringLiteral("SELECT L.GuiID, L.GuiProcedID, L.Tabela, L.CodigoProcedimento, L.VrTotal "
                              "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos L "
                              "JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = L.GuiID "
                              "WHERE G.Cli_ID = :cli AND G.CodigoLote = :lote ORDER BY L.GuiID, L.GuiProcedID");
    return QStringLiteral("SELECT L.GuiID, L.GuiProcedID, L.SeqRef, L.DataRealizacao, L.HoraInicial, L.HoraFinal, "
                          "L.Tabela, L.CodigoProcedimento, L.Descricao, L.Qtde, L.Via, L.Tecnica, L.FatRedAcresc, "
                          "L.VrUnit, L.VrTotal, L.GrauPart, L.CodigoOpCPF, L.NomeProfissional, "
                          "L.ConselhoProfissional, L.NumeroConselho, L.UFProfissional, L.CodigoCBO "
                          "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos L "
                          "JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = L.GuiID "
                          "WHERE G.Cli_ID = :cli AND G.CodigoLote = :lote AND L.Qtde > 0 "
                          "ORDER BY L.GuiID, CAST(TRIM(L.SeqRef) AS UNSIGNED), L.GuiProcedID");
}

// The other expenses of the lot's SP/SADT guides (the clinic's rows), each guide's by
// Out_sequencialItem, then entry order.
constexpr char kDespesasDoLote[] = "SELECT D.* FROM vestrel35_guias.consulta_outrasdespesas D "
                                   "JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = D.GuID "
                                   "AND G.Cli_ID = D.Cli_ID "
                                   "WHERE D.Cli_ID = :cli AND G.CodigoLote = :lote "
                                   "ORDER BY D.GuID, D.Out_sequencialItem, D.Out_ID";

// The lot's guides that count: the clinic's guides holding the lot's number.
constexpr char kGuiasDoLote[] = "FROM vestrel35_guias.guia_tuss_novopadrao G "
                                "LEFT JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = G.GuRegOrigem "
                                "AND C.Cli_ID = G.Cli_ID "
                                "WHERE G.Cli_ID = :cli AND G.CodigoLote = :lote";

// The lot's guides in the lot's order.
QString listaDoLote()
{
    return QStringLiteral("SELECT G.GuID, G.NumGuiaPrestador, G.NomePaciente ") + QLatin1String(kGuiasDoLote)
        + QStringLiteral(" ORDER BY COALESCE(C.Con_Data, G.DataAtendimento), COALESCE(C.Con_Hora, ''), G.GuID");
}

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

QStringList leiturasDoLote(const QString &tipoGuia)
{
    QStringList sqls{listaDoLote(), QLatin1String(kLinhasGuias), itensDoLote(tipoGuia)};
    if (tipoGuia == QLatin1String("E"))
        sqls << QLatin1String(kDespesasDoLote);
    return sqls;
}

QList<LoteNovoGuias::Guia> leGuias(DbConnection &conn, qint64 cliId, qint64 idLote, const QString &tipoGuia)
{
    DbConnection::Lease lease(conn);
    const auto doLote = [&](const QString &sql) {
        return SqlComando::seleciona(conn, sql).param(QStringLiteral("cli"), cliId).param(QStringLiteral("lote"), idLote);
    };
    const QList<Linha> lista = linhas(doLote(listaDoLote()));
    if (lista.isEmpty())
        return {};
    // the lot's rows in a few statements, each guide's found by its key
    const QString guID = QStringLiteral("GuID");
    const QHash<qint64, QList<Linha>> linhasGuias =
        porGuia(doLote(QLatin1String(kLinhasGuias)).param(QStringLiteral("tipo"), tipoDaGuia(tipoGuia)), guID, false);
    const QHash<qint64, QList<Linha>> itens = porGuia(doLote(itensDoLote(tipoGuia)), QStringLiteral("GuiID"), true);
    const QHash<qint64, QList<Linha>> despesas = tipoGuia == QLatin1String("E")
                                                     ? porGuia(doLote(QLatin1String(kDespesasDoLote)), guID, false)
                                                     : QHash<qint64, QList<Linha>>();
    QList<LoteNovoGuias::Guia> guias;
    guias.reserve(lista.size());
    for (const Linha &l : lista) {
        const qint64 guId = l.value(guID).toLongLong();
        LoteNovoGuias::Guia g;
        g.numero = l.value(QStringLiteral("NumGuiaPrestador")).toString().trimmed();
        g.paciente = l.value(QStringLiteral("NomePaciente")).toString().trimmed();
        if (g.numero.isEmpty())
            g.numero = QString::number(guId);
        const auto linha = linhasGuias.constFind(guId);
        if (linha != linhasGuias.cend() && !linha->isEmpty())
            g.linha = linha->first();
        g.itens = itens.value(guId);
        g.despesas = despesas.value(guId);
        guias.append(std::move(g));
    }
    return guias;
}

QStringList conferidas(DbConnection &conn, qint64 cliId, qint64 idLote)
{
    return LoteRegistro::conferidas(conn, LoteRegistro::Prova::Tipo::ArquivoNovo, cliId, idLote);
}

std::optional<Resultado> duvidaDoLote(DbConnection &conn, qint64 cliId, qint64 idLote)
{
    const LoteRegistro::AntesDeExportar antes =
        LoteRegistro::antesDeExportar(conn, LoteRegistro::Prova::Tipo::ArquivoNovo, cliId, idLote);
    if (antes.texto.isEmpty())
        return std::nullopt;
    Resultado r = saida(antes.pendente ? Tipo::Incerto : Tipo::Duvida, antes.texto);
    r.liberavel = antes.liberavel;
    return r;
}

Resultado exporta(DbConnection &conn, const Pedido &pedido)
{
    // an earlier export of the lot whose outcome was not known is read again first, on a
    // connection of its own (this one may be the one lost): no new number while it stands
    if (std::optional<Resultado> d = duvidaDoLote(conn, pedido.cliId, pedido.idLote))
        return *d;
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
    // the lot's guides (the list counts them: none, or more than a file takes, makes no file)
    const QList<LoteNovoGuias::Guia> guias = leGuias(conn, pedido.cliId, pedido.idLote, tipoGuia);
    if (const auto problema = TissMensagem::problemaQuantidade(numeroLote, int(guias.size())))
        return saida(Tipo::Recusado, TissProblema::mensagem({*problema}));

    TissMensagem::Cabecalho cab;
    cab.prestador = TissMensagem::identidadeNovoLote(op.value(QStringLiteral("Op_CodOP")).toString(), pedido.cliCnpjCpf);
    cab.registroANS = op.value(QStringLiteral("Op_RegANS")).toString();
    cab.numeroLote = numeroLote;
    TissMensagem msg(*versao, cab);
    for (const LoteNovoGuias::Guia &g : guias)
        LoteNovoGuias::escreve(msg, tipoGuia, g);
    if (!msg.problemas().isEmpty())
        return saida(Tipo::Recusado, TissProblema::mensagem(msg.problemas()));

    const QString fantasia = op.value(QStringLiteral("Op_Fantasia")).toString();
    LoteGravacao::Pedido p;
    p.pasta = pedido.pasta ? std::function<myProcs::PastaXML()>([&] { return pedido.pasta(fantasia); })
                           : LoteGravacao::pastaDaOperadora(fantasia);
    p.zip = op.value(QStringLiteral("Op_Zip")).toString() == QLatin1String("O");
    p.cliId = pedido.cliId;
    p.lote = pedido.idLote;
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
    case LoteGravacao::Resultado::Tipo::Incerto:
        r.tipo = Tipo::Incerto;
        break;
    }
    return r;
}

} // namespace LoteNovoExportacao
