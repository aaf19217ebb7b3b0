#include "ListaEsperaRegras.h"

#include "AppError.h"
#include "Clock.h"
#include "DbConnection.h"
#include "Session.h"

#include <QSqlQuery>

namespace ListaEspera {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTabela = QStringLiteral("vestrel35_clientes.lista_espera");

QString cabecalho(const Autor &a)
{
    return QStringLiteral("::") + agora(a.quando) + QStringLiteral(":: ID: ") + QString::number(a.id)
           + QStringLiteral(" :: Usuário: ") + a.nome;
}

QString linhaSalvou(const Autor &a, const QString &acao, bool temLimite, const QDate &inicio, const QDate &limite)
{
    return cabecalho(a) + acao + (temLimite ? QStringLiteral("Sim") : QStringLiteral("Não")) + QStringLiteral(" :: ")
           + textoDatas(inicio, temLimite, limite);
}

} // namespace

Autor Autor::daSessao()
{
    return {Session.usuIDLogin, Session.LoginPor, Clock::now()};
}

QString dataCurta(const QDate &d)
{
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
    return limite < inicio ? inicio : limite;
}

bool limiteValido(const QDate &inicio, const QDate &limite)
{
    return inicio.isValid() && limite.isValid() && limite >= inicio;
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
    Botoes b;
    if (modo == Modo::Edicao) {
        b.alterarExcluir = false;
        b.salvarCancelar = true;
        b.painel = true;
        return b;
    }
    b.incluir = true;
    b.lista = true;
    if (listaVazia)
        b.alterarExcluir = false;
    else if (statusAtual.trimmed() == QLatin1String("A"))
        b.alterarExcluir = true;
    return b;
}

Gravacao::Gravacao(DbConnection &connection, qint64 cliId) : m_connection(connection), m_cliId(cliId)
{}

qint64 Gravacao::inclui(const Entrada &e)
{
    DbConnection::Lease lease(m_connection);
    auto v = [this](const QVariant &x) { return m_connection.formatValue(x); };
    const QString status = e.status.isEmpty() ? QStringLiteral("A") : e.status;
    m_connection.execute(
        QStringLiteral("INSERT INTO ") + kTabela
        + QStringLiteral(" (Cli_ID, Med_ID, Pac_Codigo, Esp_DataIni, Esp_DataFim, Esp_TemFim, "
                         "Esp_Status, Esp_Observacao, Esp_log) VALUES (")
        + QString::number(m_cliId) + QStringLiteral(", ") + QString::number(e.medId) + QStringLiteral(", ")
        + QString::number(e.pacCodigo) + QStringLiteral(", ") + v(e.inicio) + QStringLiteral(", ") + v(e.limite)
        + QStringLiteral(", ") + (e.temLimite ? QStringLiteral("'S'") : QStringLiteral("'N'")) + QStringLiteral(", ")
        + v(status) + QStringLiteral(", ") + v(e.observacao) + QStringLiteral(", ") + v(e.log) + QStringLiteral(")"));
    QSqlQuery q = m_connection.exec(QStringLiteral("SELECT LAST_INSERT_ID()"));
    return q.next() ? q.value(0).toLongLong() : 0;
}

Resultado Gravacao::altera(qint64 codigo, const Entrada &e, const Carregada &carregada)
{
    DbConnection::Lease lease(m_connection);
    auto v = [this](const QVariant &x) { return m_connection.formatValue(x); };
    const QString status = e.status.isEmpty() ? carregada.status : e.status;
    // Built by concatenation: the texts may hold "%1" sequences that arg() would replace.
    const int n = m_connection.execute(
        QStringLiteral("UPDATE ") + kTabela + QStringLiteral(" SET Esp_DataIni=") + v(e.inicio)
        + QStringLiteral(", Esp_DataFim=") + v(e.limite) + QStringLiteral(", Esp_TemFim=")
        + (e.temLimite ? QStringLiteral("'S'") : QStringLiteral("'N'")) + QStringLiteral(", Esp_Status=") + v(status)
        + QStringLiteral(", Pac_Codigo=") + QString::number(e.pacCodigo) + QStringLiteral(", Med_ID=")
        + QString::number(e.medId) + QStringLiteral(", Esp_Observacao=") + v(e.observacao)
        + QStringLiteral(", Esp_log=") + v(e.log) + QStringLiteral(" WHERE Cli_ID=") + QString::number(m_cliId)
        + QStringLiteral(" AND Espera_Codigo=") + QString::number(codigo) + QStringLiteral(" AND Esp_Status=")
        + v(carregada.status) + QStringLiteral(" AND Con_Codigo <=> ") + v(carregada.conCodigo)
        + QStringLiteral(" AND Esp_log = CAST(") + v(carregada.log)
        + QStringLiteral(" AS CHAR CHARACTER SET utf8mb4) COLLATE utf8mb4_bin"));
    if (n == 1)
        return Resultado::Gravado;
    QSqlQuery q =
        m_connection.exec(QStringLiteral("SELECT 1 FROM ") + kTabela + QStringLiteral(" WHERE Cli_ID=")
                          + QString::number(m_cliId) + QStringLiteral(" AND Espera_Codigo=") + QString::number(codigo));
    return q.next() ? Resultado::Mudou : Resultado::NaoEncontrado;
}

Resultado Gravacao::cancela(qint64 codigo, const QString &linha)
{
    DbConnection::Lease lease(m_connection);
    const int n = m_connection.execute(
        QStringLiteral("UPDATE ") + kTabela
        + QStringLiteral(" SET Esp_Status='C', Esp_log=CONCAT(Esp_log, IF(Esp_log = '' OR RIGHT(Esp_log, 2) = "
                         "CHAR(13, 10 USING utf8mb4), '', CHAR(13, 10 USING utf8mb4)), ")
        + m_connection.formatValue(QString(linha + kCrLf)) + QStringLiteral(") WHERE Cli_ID=")
        + QString::number(m_cliId) + QStringLiteral(" AND Espera_Codigo=") + QString::number(codigo)
        + QStringLiteral(" AND Con_Codigo IS NULL"));
    if (n == 1)
        return Resultado::Gravado;
    QSqlQuery q =
        m_connection.exec(QStringLiteral("SELECT Con_Codigo FROM ") + kTabela + QStringLiteral(" WHERE Cli_ID=")
                          + QString::number(m_cliId) + QStringLiteral(" AND Espera_Codigo=") + QString::number(codigo));
    return q.next() ? Resultado::Agendado : Resultado::NaoEncontrado;
}

} // namespace ListaEspera
