/*
 * Checks and writes the fee guides and their lines. The header checks work on the values alone,
 * and salvaNova inserts the guide and numbers it in one transaction. Changes to an existing guide,
 * in salva, incluiLinhas and removeLinha, go through GuiaAntigaAlteracao::aplica, which calls a
 * lambda with the locked guide and receives the changes to make. A refusal comes back as text in
 * the result, so callers must look at it before using the key, the number or the line count.
 */
#include "HonorarioGravacao.h"

#include "GuiaAntigaTravada.h"

#include "AppError.h"
#include "DbConnection.h"
#include "GuiaAntigaCodigos.h"
#include "GuiaAntigaNumeros.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

#include <QStringList>

#include <QSqlQuery>
#include <QSqlRecord>

namespace HonorarioGravacao {

namespace {

const QString kGuia = QStringLiteral("vestrel35_clientes.guia_honorario");

// A column missing from the map reads as empty, the same as one holding only spaces.
QString texto(const QVariantMap &g, const char *coluna)
{
    return g.value(QLatin1String(coluna)).toString().trimmed();
}

} // namespace

// The order of the table is the order in which the user meets the messages, because only the first
// failure is returned. The patient's name comes as its own argument and is not looked up in the
// guide's columns.
std::optional<Falha> verificaCabecalho(const QVariantMap &g, const QString &pacNome)
{
    struct Regra
    {
        bool falha;
        const char *coluna;
        const char *mensagem;
    };
    const Regra regras[] = {
        {pacNome.trimmed().isEmpty(), "Pac_Nome", "Paciente não foi informado."},
        {texto(g, "Pac_Matricula").isEmpty(), "Pac_Matricula", "Informe o número da carteira do paciente."},
        {texto(g, "Hon_NumGuiaSol").isEmpty(), "Hon_NumGuiaSol", "Informe o número da guia de solicitação."},
        {texto(g, "Hon_Atendimento").isEmpty(), "Hon_Atendimento",
         "Informe se o atendimento foi em enfermaria ou apartamento."},
        {texto(g, "Hon_ContratadoExecutado").isEmpty(), "Hon_ContratadoExecutado", "Informe onde o procedimento foi executado."},
        {texto(g, "Hon_ContratadoExecutadoCNPJ").isEmpty(), "Hon_ContratadoExecutadoCNPJ",
         "Informe onde o CNPJ/código na operadora do local onde foi executado o procedimento."},
        {texto(g, "Hon_ContratadoExecutadoCnes").isEmpty(), "Hon_ContratadoExecutadoCnes",
         "Informe onde o CNES do local onde foi executado o procedimento."},
        {texto(g, "Hon_ContratadoExecutante").isEmpty(), "Hon_ContratadoExecutante", "Informe o contratado executante."},
        {texto(g, "Hon_ContratadoExecutanteCNPJ").isEmpty(), "Hon_ContratadoExecutanteCNPJ",
         "Informe o CNPJ/código na operadora do executante."},
        {texto(g, "Hon_ContratadoExecutanteCNES").isEmpty(), "Hon_ContratadoExecutanteCNES", "Informe onde o CNES do executante."},
        {texto(g, "Hon_LiberaLote").isEmpty(), "Hon_LiberaLote", "Informe o status da guia."},
    };
    // Column names are plain ASCII, but the messages carry accents and must be read as UTF-8.
    for (const Regra &r : regras)
        if (r.falha)
            return Falha{QLatin1String(r.coluna), QString::fromUtf8(r.mensagem)};
    return std::nullopt;
}

std::optional<Falha> confereObservacao(const QVariantMap &g)
{
    constexpr int kObservacao = 250; // Hon_ObservacaoGuia
    // The length is taken without trimming, so trailing spaces count: 250 characters pass and 251
    // fail.
    if (g.value(QStringLiteral("Hon_ObservacaoGuia")).toString().size() <= kObservacao)
        return std::nullopt;
    return Falha{QStringLiteral("Hon_ObservacaoGuia"),
                 QStringLiteral("37 - Observação: no máximo %1 caracteres.").arg(kObservacao)};
}

Salvamento salvaNova(DbConnection &conn, qint64 cliId, QVariantMap colunas)
{
    // Taken outside the retry, so one lease covers all attempts, while each attempt starts a
    // transaction of its own.
    DbConnection::Lease lease(conn);
    return TransactionGuard::retrying(conn, [&] {
        TransactionGuard tx(conn);
        // The key comes from the insert and the clinic from the argument, whatever the map held,
        // and a new guide starts without a lot. Repeating these steps on a retry changes nothing
        // more in the map.
        colunas.remove(QStringLiteral("Hon_Codigo"));
        colunas[QStringLiteral("Cli_ID")] = cliId;
        colunas.remove(QStringLiteral("Hon_Lote"));
        SqlComando ins = SqlComando::insere(conn, kGuia);
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            ins.valor(it.key(), it.value());
        const qint64 chave = ins.executaNovaChave();
        Salvamento s;
        QString numero = colunas.value(QStringLiteral("Hon_NumGuia")).toString().trimmed();
        // A number derived from the key can be known only after the insert, hence the second
        // statement. Both sit in the same transaction, so no guide is left stored without its
        // number.
        if (numero.isEmpty()) {
            const std::optional<QString> n = GuiaAntigaNumeros::numeroGuiaHonorario(chave);
            if (!n) {
                s.recusa = GuiaAntigaNumeros::mensagemNumeroLongo();
                return s; // rolled back
            }
            numero = *n;
            SqlComando::altera(conn, kGuia)
                .valor(QStringLiteral("Hon_NumGuia"), numero)
                .onde(QStringLiteral("Cli_ID = :cli AND Hon_Codigo = :guia"))
                .param(QStringLiteral("cli"), cliId)
                .param(QStringLiteral("guia"), chave)
                .executa();
        }
        tx.commit();
        s.chave = chave;
        s.numero = numero;
        return s;
    });
}

// Saves the header of an existing guide; its lines are not touched by the changes given here.
Salvamento salva(DbConnection &conn, qint64 cliId, qint64 honCodigo, QVariantMap colunas)
{
    DbConnection::Lease lease(conn);
    return TransactionGuard::retrying(conn, [&] {
        // The stale lot reference is cleared before aplica reads the guide, and in the same
        // transaction, so a later refusal takes the clearing back as well.
        TransactionGuard tx(conn);
        // a lot deleted since: the guide keeps no reference to it
        SqlComando::comando(conn, QStringLiteral("UPDATE vestrel35_clientes.guia_honorario g SET g.Hon_Lote = NULL "
                                                 "WHERE g.Cli_ID = :cli AND g.Hon_Codigo = :guia AND g.Hon_Lote IS "
                                                 "NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                                                 "vestrel35_clientes.lotes_cabecalho l WHERE l.Cli_ID = g.Cli_ID AND "
                                                 "l.Lot_Cod = g.Hon_Lote)"))
            .param(QStringLiteral("cli"), cliId)
            .param(QStringLiteral("guia"), honCodigo)
            .executa();
        // Values for these columns are dropped even if the caller sends them. With Hon_Lote among
        // them, the clearing above is the only change this function itself makes to the lot.
        for (const char *c : {"Hon_Codigo", "Cli_ID", "Hon_Lote", "Hon_TotalGuia", "Con_Repasse", "Rep_Lote", "Rec_Cod",
                              "Rec_ValorGlosa", "Rec_ValorParcial", "Rec_ValorFinal", "Con_FatFinaliz",
                              "Con_FinalizOrigem", "Hon_Hash", "Con_CodigoReferenciaRecurso"})
            colunas.remove(QLatin1String(c)); // kept by their own writers
        Salvamento s;
        QString numero = colunas.value(QStringLiteral("Hon_NumGuia")).toString().trimmed();
        // An emptied number is made again from the guide's key, by the same rule as in salvaNova.
        // The key is already known here, so the number goes out with the other columns and needs
        // no statement of its own.
        if (numero.isEmpty()) {
            const std::optional<QString> n = GuiaAntigaNumeros::numeroGuiaHonorario(honCodigo);
            if (!n) {
                s.recusa = GuiaAntigaNumeros::mensagemNumeroLongo();
                return s;
            }
            numero = *n;
            colunas[QStringLiteral("Hon_NumGuia")] = numero;
        }
        GuiaAntigaAlteracao::Alvo alvo;
        alvo.conn = &conn;
        alvo.cliId = cliId;
        alvo.chave = honCodigo;
        alvo.tabela = GuiaAntigaAlteracao::Tabela::Honorario;
        // The locked guide is not consulted, since the columns were settled beforehand.
        const GuiaAntigaAlteracao::Resultado r =
            GuiaAntigaAlteracao::aplica(alvo, [&](const GuiaAntigaAlteracao::GuiaTravada &) {
                GuiaAntigaAlteracao::Alteracao a;
                a.colunas = colunas;
                return a;
            });
        // Leaving before the commit drops everything done in this attempt, and the returned key
        // and number stay at their defaults.
        if (!r.gravada) {
            s.recusa = r.recusa;
            return s;
        }
        tx.commit();
        s.chave = honCodigo;
        s.numero = numero;
        return s;
    });
}

// Built on the first call and kept while the program runs, so the returned reference stays valid.
const QStringList &listaGraus()
{
    static const QStringList l = [] {
        QStringList r;
        for (const GuiaAntigaCodigos::Item &i : GuiaAntigaCodigos::itens(GuiaAntigaCodigos::Conjunto::GrauParticipacao))
            r << i.codigo + QLatin1Char(' ') + i.texto;
        return r;
    }();
    return l;
}

// Takes the code back out of an entry of listaGraus: "00 Cirurgião" gives "00", while an empty
// text or a single digit followed by a space gives an empty string.
QString codigoGrau(const QString &textoLista)
{
    const QString c = textoLista.left(2);
    if (c.size() != 2 || !c.at(0).isDigit() || !c.at(1).isDigit())
        return {};
    return c;
}

QString mensagemQuantidade()
{
    return QStringLiteral("Para procedimentos com a quantidade maior do que 1, necessário incluir separadamente para "
                          "informar a via de acesso correta.");
}

// Adds the lines for one request and reports how many were written. The procedure and the
// professional are checked first, so a bad request is refused without reaching the guide.
Inclusao incluiLinhas(DbConnection &conn, qint64 cliId, qint64 honCodigo, const PedidoLinha &p,
                      const QString &mensagemLote)
{
    using GuiaAntigaAlteracao::Tabela;
    Inclusao inc;
    if (const QString recusa = GuiaAntigaPreco::confereProcedimento(p.procedimento); !recusa.isEmpty()) {
        inc.resultado.recusa = recusa;
        return inc;
    }
    // The professional is optional; without one there is nothing to check and the lines are made
    // without it.
    if (p.profissional) {
        const QString recusa = GuiaAntigaPreco::confereProfissional(*p.profissional);
        if (!recusa.isEmpty()) {
            inc.resultado.recusa = recusa;
            return inc;
        }
    }
    GuiaAntigaAlteracao::Alvo alvo;
    alvo.conn = &conn;
    alvo.cliId = cliId;
    alvo.chave = honCodigo;
    alvo.tabela = Tabela::Honorario;
    alvo.mensagemLote = mensagemLote;
    inc.resultado = GuiaAntigaAlteracao::aplica(alvo, [&](const GuiaAntigaAlteracao::GuiaTravada &g) {
        // Works on a copy because the request is const. The percentages come from the operator
        // stored on the locked guide and replace those the caller may have put in the entry.
        GuiaAntigaPreco::EntradaUnidade e = p.entrada;
        e.operadora = LinhaProcedimento::lePercentuais(conn, cliId, g.guia.value(QStringLiteral("Op_ID")).toLongLong());
        QList<GuiaAntigaPreco::LinhaContada> linhas = GuiaAntigaPreco::contadas(Tabela::Honorario, g.linhas);
        // This first pricing serves only to learn the kind; each unit is priced again in the loop.
        const bool procedimento = GuiaAntigaPreco::precifica(e, linhas).tipo == QLatin1String("P");
        // An exam of quantity 3 becomes three lines and a procedure of quantity 3 just one. A
        // quantity of 0 or less gives no line for either.
        const int unidades = procedimento ? qMin(p.quantidade, 1) : p.quantidade;
        GuiaAntigaAlteracao::Alteracao a;
        for (int k = 0; k < unidades; ++k) {
            GuiaAntigaPreco::Unidade u;
            u.procedimento = p.procedimento;
            u.entrada = e;
            u.itemTecnica = p.itemTecnica;
            u.data = g.guia.value(QStringLiteral("Hon_DataInicioFat")).toDate();
            u.profissional = p.profissional;
            const QVariantMap l =
                GuiaAntigaPreco::linhaDaUnidade(Tabela::Honorario, u, GuiaAntigaPreco::precifica(e, linhas));
            // Each new line joins the counted ones before the next unit is priced, so repetitions
            // inside the same request are seen. If contadas returned 2 entries, three exam units
            // are priced against 2, 3 and 4.
            linhas << GuiaAntigaPreco::contada(Tabela::Honorario, l);
            a.linhasNovas << l;
        }
        inc.linhas = int(a.linhasNovas.size());
        return a;
    });
    // The count was set inside the lambda, before the outcome was known, so it goes back to 0 when
    // nothing was written.
    if (!inc.resultado.gravada)
        inc.linhas = 0;
    return inc;
}

// Removes one line by its key from the clinic's guide, with mensagemLote passed on to aplica as in
// incluiLinhas.
GuiaAntigaAlteracao::Resultado removeLinha(DbConnection &conn, qint64 cliId, qint64 honCodigo, qint64 linha,
                                           const QString &mensagemLote)
{
    GuiaAntigaAlteracao::Alvo alvo;
    alvo.conn = &conn;
    alvo.cliId = cliId;
    alvo.chave = honCodigo;
    alvo.tabela = GuiaAntigaAlteracao::Tabela::Honorario;
    alvo.mensagemLote = mensagemLote;
    return GuiaAntigaAlteracao::aplica(alvo, [&](const GuiaAntigaAlteracao::GuiaTravada &) {
        GuiaAntigaAlteracao::Alteracao a;
        a.linhasRemovidas << linha;
        // Asks aplica to sum the totals along with the removal, so that the guide's total follows
        // the lines that remain.
        a.somaTotais = true;
        return a;
    });
}

} // namespace HonorarioGravacao
