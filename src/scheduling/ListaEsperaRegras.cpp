/*
 * Holds the waiting list's texts, checks and writes. The log functions build single lines that
 * acrescenta joins to an entry's log, and verificaGravacao and botoes answer the form without
 * touching the database. Gravacao then writes the entry: inclui inserts, while altera and cancela
 * put their conditions into the UPDATE itself and, when no row matched, look the entry up again to
 * tell why.
 */
#include "ListaEsperaRegras.h"

#include "AppError.h"
#include "Clock.h"
#include "DbConnection.h"
#include "Session.h"
#include "SqlComando.h"

#include <QSqlQuery>

namespace ListaEspera {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTabela = QStringLiteral("vestrel35_clientes.lista_espera");

// Common start of the action lines, such as "::05/03/2024 14:30:00:: ID: 7 :: Usuário: Ana"; the
// callers' texts therefore begin with " :: ".
QString cabecalho(const Autor &a)
{
    return QStringLiteral("::") + agora(a.quando) + QStringLiteral(":: ID: ") + QString::number(a.id)
           + QStringLiteral(" :: Usuário: ") + a.nome;
}

// Shared by the inclusion and alteration lines, which differ only in `acao`. Without a limit the
// line ends "Não ::  A partir da data: 05/03/2024 sem data limite informada."
QString linhaSalvou(const Autor &a, const QString &acao, bool temLimite, const QDate &inicio, const QDate &limite)
{
    return cabecalho(a) + acao + (temLimite ? QStringLiteral("Sim") : QStringLiteral("Não")) + QStringLiteral(" :: ")
           + textoDatas(inicio, temLimite, limite);
}

} // namespace

Autor Autor::daSessao()
{
    // The time is taken once, so lines written with the same Autor carry the same moment.
    return {Session.usuIDLogin, Session.LoginPor, Clock::now()};
}

QString dataCurta(const QDate &d)
{
    // An invalid date gives an empty text.
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString agora(const QDateTime &t)
{
    return t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString textoDatas(const QDate &inicio, bool temLimite, const QDate &limite)
{
    QString s = QStringLiteral(" A partir da data: ") + dataCurta(inicio);
    if (temLimite)
        return s + QStringLiteral(" até a data: ") + dataCurta(limite);
    return s + QStringLiteral(" sem data limite informada.");
}

QString linhaInicioInclusao(const Autor &a, qint64 pacCodigo, const QString &pacNome)
{
    return cabecalho(a) + QStringLiteral(" :: Iniciou a inclusão do paciente de prontuário: ")
           + QString::number(pacCodigo) + QStringLiteral(" de nome: ") + pacNome;
}

QString linhaAlerta(const QString &aviso)
{
    QString texto = aviso;
    // Line ends are first reduced to "\n" and then widened to CR LF; in one step an existing
    // "\r\n" would become "\r\r\n". The text from avisoDuplicado uses plain "\n", which the log
    // does not.
    texto.replace(kCrLf, QStringLiteral("\n")).replace(QLatin1Char('\n'), kCrLf);
    return QStringLiteral("O usuário foi alertado com a seguinte mensagem: ") + texto
           + QStringLiteral(" e optou por incluir o paciente na lista de espera.");
}

QString linhaSalvouInclusao(const Autor &a, bool temLimite, const QDate &inicio, const QDate &limite)
{
    return linhaSalvou(a, QStringLiteral(" :: Salvou com as seguintes informações: Possui data limite: "), temLimite,
                       inicio, limite);
}

QString linhaSalvouAlteracao(const Autor &a, bool temLimite, const QDate &inicio, const QDate &limite)
{
    return linhaSalvou(a, QStringLiteral(" :: Salvou a alteração com as seguintes informações: Possui data limite: "),
                       temLimite, inicio, limite);
}

QString linhaCancelou(const Autor &a)
{
    return cabecalho(a) + QStringLiteral(" :: Alterou o status para CANCELADO");
}

QString acrescenta(const QString &log, const QString &linha)
{
    QString s = log;
    // An empty log gets no leading line end: "" plus "b" gives "b\r\n", and "a" plus "b" gives
    // "a\r\nb\r\n".
    if (!s.isEmpty() && !s.endsWith(kCrLf))
        s += kCrLf;
    return s + linha + kCrLf;
}

QString avisoDuplicado(const QString &pacNome, const QDate &inicio, const QString &temFimLetra, const QDate &limite)
{
    QString s = QStringLiteral("O paciente: ") + pacNome
                + QStringLiteral(" já se encontra na lista de espera a partir da data: ") + dataCurta(inicio);
    if (temFimLetra.trimmed() != QLatin1String("N"))
        s += QStringLiteral(" até a data limite de: ") + dataCurta(limite);
    else
        s += QStringLiteral(" sem data limite.");
    return s
           + QStringLiteral("\nSIM para alterar o registro existente.\nNÃO para incluir um novo.\nCANCELAR para sair.");
}

QDate limiteMinimo(const QDate &inicio)
{
    return inicio;
}

QDate limiteAjustado(const QDate &inicio, const QDate &limite)
{
    // A limit of 05/03 with a start of 10/03 is raised to 10/03; a limit on the start day or later
    // is kept.
    return limite < inicio ? inicio : limite;
}

bool limiteValido(const QDate &inicio, const QDate &limite)
{
    // The validity tests matter because two null dates compare equal and would pass the comparison
    // alone. A limit on the start day itself is accepted.
    return inicio.isValid() && limite.isValid() && limite >= inicio;
}

// The first failing check wins, so the user sees one refusal at a time.
std::optional<Recusa> verificaGravacao(const QString &pacCodigoTexto, const QString &observacao, bool inclusao,
                                       const QDate &inicio, const QDate &limite)
{
    bool ok = false;
    // " 12 " passes; an empty text, "12a", "0" and "-5" are all refused as no patient.
    const qint64 pac = pacCodigoTexto.trimmed().toLongLong(&ok);
    if (!ok || pac <= 0)
        return Recusa{QStringLiteral("Pac_Codigo"), kMsgNenhumPaciente};
    // size() counts UTF-16 units, so a character outside the basic plane counts as two; exactly
    // 255 passes.
    if (observacao.size() > kObservacaoMax)
        return Recusa{QStringLiteral("Esp_Observacao"), kMsgObservacaoLonga};
    // An alteration skips this check. For an inclusion it applies even when the entry has no
    // limit, since that flag is not passed in, so the form must always supply a valid limit date.
    if (inclusao && !limiteValido(inicio, limite))
        return Recusa{QStringLiteral("Esp_DataFim"), kMsgLimiteAntesInicio, true};
    return std::nullopt;
}

int indiceStatus(const QString &letra)
{
    const QString l = letra.trimmed();
    if (l == QLatin1String("A"))
        return 0;
    if (l == QLatin1String("E"))
        return 1;
    if (l == QLatin1String("C"))
        return 2;
    return -1;
}

// Inverse of indiceStatus. An index of -1 gives an empty letter, which inclui stores as "A" and
// altera replaces with the status that was loaded.
QString letraStatus(int indice)
{
    switch (indice) {
    case 0:
        return QStringLiteral("A");
    case 1:
        return QStringLiteral("E");
    case 2:
        return QStringLiteral("C");
    default:
        return {};
    }
}

Botoes botoes(Modo modo, bool listaVazia, const QString &statusAtual)
{
    // Every flag starts false, so the edit branch leaves `incluir` and `lista` off without naming
    // them.
    Botoes b;
    if (modo == Modo::Edicao) {
        b.alterarExcluir = false;
        b.salvarCancelar = true;
        b.painel = true;
        return b;
    }
    b.incluir = true;
    b.lista = true;
    // A current entry of status "E" or "C" sets neither value, and alterarExcluir stays nullopt so
    // that the form keeps the buttons' present state.
    if (listaVazia)
        b.alterarExcluir = false;
    else if (statusAtual.trimmed() == QLatin1String("A"))
        b.alterarExcluir = true;
    return b;
}

Gravacao::Gravacao(DbConnection &connection, qint64 cliId) : m_connection(connection), m_cliId(cliId)
{}

// The limit date is stored even when temLimite is false; Esp_TemFim is what tells whether it
// counts.
qint64 Gravacao::inclui(const Entrada &e)
{
    return SqlComando::insere(m_connection, kTabela)
        .valor(QStringLiteral("Cli_ID"), m_cliId)
        .valor(QStringLiteral("Med_ID"), e.medId)
        .valor(QStringLiteral("Pac_Codigo"), e.pacCodigo)
        .valor(QStringLiteral("Esp_DataIni"), e.inicio)
        .valor(QStringLiteral("Esp_DataFim"), e.limite)
        .valor(QStringLiteral("Esp_TemFim"), e.temLimite ? QStringLiteral("S") : QStringLiteral("N"))
        .valor(QStringLiteral("Esp_Status"), e.status.isEmpty() ? QStringLiteral("A") : e.status)
        .valor(QStringLiteral("Esp_Observacao"), e.observacao)
        .valor(QStringLiteral("Esp_log"), e.log)
        .executaNovaChave();
}

namespace {

// The clinic still has the entry.
bool existe(DbConnection &conn, qint64 cliId, qint64 codigo)
{
    return SqlComando::seleciona(conn, QStringLiteral("SELECT 1 FROM vestrel35_clientes.lista_espera "
                                                      "WHERE Cli_ID = :cli AND Espera_Codigo = :codigo"))
        .param(QStringLiteral("cli"), cliId)
        .param(QStringLiteral("codigo"), codigo)
        .abre()
        .next();
}

} // namespace

// The comparison with the loaded values is part of the UPDATE, so no other desk can slip in
// between check and write. If another desk has added a log line since loading, the WHERE finds
// nothing and the result is Mudou. `e.log` replaces the stored log whole, so it must already
// contain the old lines. The null-safe <=> is needed because a plain = never matches an entry
// without an appointment.
Resultado Gravacao::altera(qint64 codigo, const Entrada &e, const Carregada &carregada)
{
    // Held across both the update and the lookup that may follow it.
    DbConnection::Lease lease(m_connection);
    // only the row as it was read: same status, same appointment, same log byte for byte
    const int n =
        SqlComando::altera(m_connection, kTabela)
            .valor(QStringLiteral("Esp_DataIni"), e.inicio)
            .valor(QStringLiteral("Esp_DataFim"), e.limite)
            .valor(QStringLiteral("Esp_TemFim"), e.temLimite ? QStringLiteral("S") : QStringLiteral("N"))
            .valor(QStringLiteral("Esp_Status"), e.status.isEmpty() ? carregada.status : e.status)
            .valor(QStringLiteral("Pac_Codigo"), e.pacCodigo)
            .valor(QStringLiteral("Med_ID"), e.medId)
            .valor(QStringLiteral("Esp_Observacao"), e.observacao)
            .valor(QStringLiteral("Esp_log"), e.log)
            .onde(QStringLiteral("Cli_ID = :cli AND Espera_Codigo = :codigo AND Esp_Status = :status "
                                 "AND Con_Codigo <=> :con "
                                 "AND Esp_log = CAST(:log AS CHAR CHARACTER SET utf8mb4) COLLATE utf8mb4_bin"))
            .param(QStringLiteral("cli"), m_cliId)
            .param(QStringLiteral("codigo"), codigo)
            .param(QStringLiteral("status"), carregada.status)
            .param(QStringLiteral("con"), carregada.conCodigo)
            .param(QStringLiteral("log"), carregada.log)
            .executa();
    if (n == 1)
        return Resultado::Gravado;
    // Zero rows with the entry still present means that its status, appointment or log differs
    // from what was loaded.
    return existe(m_connection, m_cliId, codigo) ? Resultado::Mudou : Resultado::NaoEncontrado;
}

// `linha` comes without its line end, which is added here. The line is joined to the log as
// stored, not to a copy read earlier, so lines added meanwhile by other desks survive. The IF
// follows the rule of acrescenta: a CR LF goes in first only when the stored log is not empty and
// does not already end with one.
Resultado Gravacao::cancela(qint64 codigo, const QString &linha)
{
    DbConnection::Lease lease(m_connection);
    const int n = SqlComando::altera(m_connection, kTabela)
                      .valor(QStringLiteral("Esp_Status"), QStringLiteral("C"))
                      .expressao(QStringLiteral("Esp_log"),
                                 QStringLiteral("CONCAT(Esp_log, IF(Esp_log = '' OR RIGHT(Esp_log, 2) = "
                                                "CHAR(13, 10 USING utf8mb4), '', CHAR(13, 10 USING utf8mb4)), :linha)"))
                      .onde(QStringLiteral("Cli_ID = :cli AND Espera_Codigo = :codigo AND Con_Codigo IS NULL"))
                      .param(QStringLiteral("linha"), QString(linha + kCrLf))
                      .param(QStringLiteral("cli"), m_cliId)
                      .param(QStringLiteral("codigo"), codigo)
                      .executa();
    if (n == 1)
        return Resultado::Gravado;
    // Besides the keys, the missing appointment is the only condition, so an entry that still
    // exists was refused because it is booked.
    return existe(m_connection, m_cliId, codigo) ? Resultado::Agendado : Resultado::NaoEncontrado;
}

} // namespace ListaEspera
