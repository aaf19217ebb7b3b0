#pragma once
// What the WhatsApp credits screen reads and writes: its lists (read-only, each on the clinic's
// pCliID but the packages; the report also on pMes and pAno), the clinic's settings row, the
// package requests.
#include <QDateTime>
#include <QString>
#include <QVariant>

class DbConnection;
class Dataset;
class QObject;

namespace MensagensWhatsAppDados {

struct Listas
{
    Dataset *totalCreditos; // "Total": the credits still available
    Dataset *previsao;      // "Total": the appointments of the next 15 days
    Dataset *pacotes;       // the active packages
    Dataset *solicitacoes;  // the clinic's pending requests
    Dataset *creditos;      // the clinic's last five credits
    Dataset *configuracao;  // the clinic's settings row
    Dataset *relatorio;     // the messages sent in a month
};
Listas criaListas(DbConnection *conn, QObject *parent);

// The first opening for a clinic writes its settings row (sending and the cancellation question
// off, no text of its own, `linhaLog` as the log); a second user opening it at the same moment
// finds the row written and writes nothing.
void criaConfiguracaoInicial(DbConnection &conn, qint64 cliId, const QString &linhaLog);

struct Configuracao
{
    QString ativa;    // MenAtiva: "A" or "D"
    QString pergunta; // MenPergMotCancelamento: "A" or "D"
    QString personalizada;
    QString linhaLog; // put on top of the stored log in the same statement
};
// Writes the clinic's settings; throws AppError "As configurações da clínica não foram
// encontradas; feche e abra a tela novamente." when its row is missing.
void gravaConfiguracao(DbConnection &conn, qint64 cliId, const Configuracao &configuracao);

// Requests the package (status "S", asked now by the server's clock).
void solicitaPacote(DbConnection &conn, qint64 cliId, const QVariant &pacId);
// Cancels the request only while it is still pending ("R", the reason dated `agora`); 1 when
// cancelled, 0 when it was fulfilled or refused in the meantime.
int cancelaSolicitacao(DbConnection &conn, qint64 cliId, const QVariant &solId, const QDateTime &agora);

} // namespace MensagensWhatsAppDados
