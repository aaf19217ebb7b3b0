// TGoogleDrive::GetTokens: the refresh-token grant, else the consent with a loopback listener.
#include "DriveAutorizacao.h"

#include "DriveCliente.h"
#include "DriveRotinas.h"
#include "autorizacao/EscutaAutorizacaoFabrica.h"
#include "BibliotecaDinamica.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QUrl>

using namespace GoogleDrive;

namespace {

// The sign-in's module, loaded the first time a consent is asked.
struct EscutaModulo
{
    // The types come from the factory's declarations, so a changed signature there shows at
    // compile time. decltype does not call or link the functions, which lets the program start
    // without the module.
    decltype(&vestrel_autorizacao_escutar) escutar = nullptr;
    decltype(&vestrel_autorizacao_endereco) endereco = nullptr;
    decltype(&vestrel_autorizacao_porta) porta = nullptr;
    decltype(&vestrel_autorizacao_fechar) fechar = nullptr;
    // To be checked before any of the pointers is called; DriveEscuta opens no listener when there
    // is text here.
    QString erro;
};

// The static runs its loader once, on the first call, and keeps the outcome: a failed load is also
// remembered until the program ends and not tried again.
const EscutaModulo &escutaModulo()
{
    static const EscutaModulo m = [] {
        EscutaModulo r;
        // Static so that the library object outlives the loader; the function pointers, and the
        // code behind the listener's destructor, depend on it.
        static BibliotecaDinamica modulo(BibliotecaDinamica::moduloDoPrograma(
            QStringLiteral("libvestrel_autorizacao.so"), QStringLiteral(VESTREL_AUTORIZACAO_MODULE)));
        modulo.resolve("vestrel_autorizacao_escutar", r.escutar);
        modulo.resolve("vestrel_autorizacao_endereco", r.endereco);
        modulo.resolve("vestrel_autorizacao_porta", r.porta);
        modulo.resolve("vestrel_autorizacao_fechar", r.fechar);
        r.erro = modulo.erro();
        return r;
    }();
    return m;
}

} // namespace

DriveEscuta::DriveEscuta(quint16 porta, const QString &textoResposta, QObject *parent) : QObject(parent)
{
    const EscutaModulo &modulo = escutaModulo();
    m_erroModulo = modulo.erro;
    // Without a listener m_escuta stays null in two cases: the module did not load, which
    // erroModulo() tells, or the module gave no listener. The lambda may hold `this` because the
    // destructor deletes the listener.
    if (m_erroModulo.isEmpty())
        m_escuta = modulo.escutar(porta, textoResposta,
                                  [this](const QVariantMap &valores) { Q_EMIT callbackReceived(valores); });
}

DriveEscuta::~DriveEscuta()
{
    delete m_escuta; // closes it
}

QString DriveEscuta::callback() const
{
    // The module fills the text through a pointer; without a listener the address stays empty.
    QString endereco;
    if (m_escuta)
        escutaModulo().endereco(m_escuta, &endereco);
    return endereco;
}

quint16 DriveEscuta::port() const
{
    return m_escuta ? escutaModulo().porta(m_escuta) : 0;
}

// The object itself lives on until the destructor, so isListening(), which looks only at the
// pointer, still answers true after this.
void DriveEscuta::close()
{
    if (m_escuta)
        escutaModulo().fechar(m_escuta);
}

// The time limit runs from construction, 5 * 60 * 1000 = 300000 ms by default. A return that
// reaches the listener before this object exists is missed, so it is created before the consent
// page is opened.
DriveEsperaCodigo::DriveEsperaCodigo(DriveEscuta *listener, const QString &state, int limiteMs, QObject *parent)
    : QObject(parent), m_state(state)
{
    connect(listener, &DriveEscuta::callbackReceived, this, &DriveEsperaCodigo::recebeu);
    m_limite.setSingleShot(true);
    connect(&m_limite, &QTimer::timeout, this, [this] { decide(QStringLiteral("fail")); });
    m_limite.start(limiteMs);
}

void DriveEsperaCodigo::recebeu(const QVariantMap &valores)
{
    // The listener leaves some escapes in the values ("4%2F0A..."): decoded here.
    const auto valor = [&](const char *nome) {
        // "4%2F0A" becomes "4/0A". Left as it was, the code would be escaped a second time by
        // form() and would not match the one issued.
        return QUrl::fromPercentEncoding(valores.value(QLatin1String(nome)).toString().toUtf8());
    };
    const QString code = valor("code");
    // An empty expected state matches nothing; otherwise a return without any state would compare
    // equal to it.
    const bool certo = valor("state") == m_state && !m_state.isEmpty();
    decide(certo && !code.isEmpty() && !valores.contains(QStringLiteral("error")) ? code : QStringLiteral("fail"));
}

// The first result stays, whichever of the return and the timer comes first. decidido() tests for
// text, so an empty result must not be passed here; recebeu turns a missing code into "fail".
void DriveEsperaCodigo::decide(const QString &resultado)
{
    if (decidido())
        return;
    m_limite.stop();
    // Stored before the signal, so a slot can already read resultado().
    m_resultado = resultado;
    Q_EMIT decidiu(m_resultado);
}

namespace {

QString aleatorio(int tamanho)
{
    // 26 + 26 + 10 + 4 = 66 characters, the set that PKCE allows in a verifier; URL encoding
    // leaves them unchanged.
    static const char letras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    QString out;
    out.reserve(tamanho);
    // sizeof also counts the closing NUL, 67 in all, so one is taken off and the index runs from 0
    // to 65. The system generator is used because state and verifier must not be predictable.
    for (int i = 0; i < tamanho; ++i)
        out.append(QLatin1Char(letras[QRandomGenerator::system()->bounded(int(sizeof letras - 1))]));
    return out;
}

// Serves both as a POST body and as the query of the consent URL. Values are escaped, so an "&"
// inside a secret becomes %26 and does not start a new field; the names go in as they are and must
// be plain.
QByteArray form(const QList<QPair<const char *, QString>> &campos)
{
    QByteArray out;
    for (const auto &c : campos) {
        if (!out.isEmpty())
            out += '&';
        out += QByteArray(c.first) + '=' + QUrl::toPercentEncoding(c.second);
    }
    return out;
}

// One text with spaces between the scopes, as OAuth expects; form() turns the spaces into %20.
// Used when the client has no scope of its own.
const QString kEscopoPadrao = QStringLiteral("https://www.googleapis.com/auth/drive "
                                             "https://www.googleapis.com/auth/userinfo.email "
                                             "https://www.googleapis.com/auth/userinfo.profile");

} // namespace

// Throws nothing itself for a failed request: the error or status comes back in the response,
// since GetTokens passes over a failed refresh but reports a failed code exchange.
BlockingHttp::Response TGoogleDrive::postToken(const QByteArray &body)
{
    Call call{.method = "POST", .path = m_loginHost + QStringLiteral("/o/oauth2/token"), .body = body};
    BlockingHttp::Request r;
    r.url = QUrl(call.path);
    r.method = call.method;
    r.body = body;
    r.headers = {{"Content-Type", call.contentType}};
    r.connectTimeoutMs = m_connectMs;
    r.responseTimeoutMs = m_readMs;
    if (!m_extraCa.isEmpty()) {
        // Starts from the default configuration, so the extra certificates add to the system's
        // authorities instead of replacing them.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificates(m_extraCa);
        r.ssl = ssl;
    }
    const BlockingHttp::Response resp = BlockingHttp::send(r);
    writeLog(call, r, resp);
    return resp;
}

// A body that is not a JSON object parses to an empty one and gives false, with both stored tokens
// unchanged.
bool TGoogleDrive::takeTokens(const QByteArray &body)
{
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    const QString access = o.value(QLatin1String("access_token")).toString();
    if (access.isEmpty())
        return false;
    m_accessToken = access;
    // A refresh answer often brings no new refresh token; the known one is then kept, and conecta
    // stores it again.
    if (o.contains(QLatin1String("refresh_token")))
        m_refreshToken = o.value(QLatin1String("refresh_token")).toString();
    return true;
}

void TGoogleDrive::GetTokens()
{
    // Cleared first so that the token source's success can be judged by whether a token is there
    // afterwards.
    m_accessToken.clear();
    if (m_tokenSource) {
        m_tokenSource(*this);
        if (m_accessToken.isEmpty())
            throw EGoogleDriveError(QStringLiteral("Authorization failed"));
        return;
    }

    // The refresh grant; any failure of it leads to the consent.
    if (!m_refreshToken.isEmpty()) {
        const BlockingHttp::Response resp = postToken(form({{"client_id", m_clientId},
                                                            {"client_secret", m_clientSecret},
                                                            {"refresh_token", m_refreshToken},
                                                            {"grant_type", QStringLiteral("refresh_token")}}));
        // takeTokens runs only for a 200 answer without a transport error. A refused or
        // unreachable refresh does not throw; it continues to the consent below.
        if (resp.error.isEmpty() && resp.status == 200 && takeTokens(resp.body))
            return;
    }

    // The consent: the listener opens before the URL is made, so the URL names its port.
    DriveEscuta listener(m_loopbackPort >= 1024 ? m_loopbackPort : 0,
                         QStringLiteral("All done! You can close this page now."));
    if (!listener.erroModulo().isEmpty())
        throw EGoogleDriveError(QStringLiteral("Não foi possível carregar a autorização do Google Drive: ")
                                + listener.erroModulo());
    if (!listener.isListening())
        throw EGoogleDriveError(QStringLiteral("Authorization failed"));
    // The same address goes into the consent URL and the exchange; the server refuses a code whose
    // redirect address differs.
    const QString redirect = listener.callback();
    // The verifier stays here until the exchange, and the URL carries only its SHA-256: 32 bytes,
    // 43 characters in Base64 without padding. PKCE asks for 43 to 128 characters, so 64 fits.
    const QString verifier = aleatorio(64);
    const QString challenge = QString::fromLatin1(
        QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    DriveConsentimento pedido;
    pedido.state = aleatorio(32);
    // Points to a local object: the handler may use it only during its call and must not keep it.
    pedido.listener = &listener;
    pedido.url = m_loginHost + QStringLiteral("/o/oauth2/auth?")
                 + QString::fromLatin1(form({{"client_id", m_clientId},
                                             {"redirect_uri", redirect},
                                             {"scope", m_scope.isEmpty() ? kEscopoPadrao : m_scope},
                                             {"response_type", QStringLiteral("code")},
                                             {"state", pedido.state},
                                             {"code_challenge", challenge},
                                             {"code_challenge_method", QStringLiteral("S256")}}));
    if (!m_onCodeRequest)
        throw EGoogleDriveError(QStringLiteral("Authorization code request event not assigned"));
    QString code;
    // Works as a blocking call: the handler has to wait for the browser and set `code` before it
    // returns. A code left empty counts as a failure.
    m_onCodeRequest(*this, pedido, code);
    listener.close();
    if (code == QLatin1String("cancel"))
        throw EGoogleDriveError(QStringLiteral("Authorization cancelled"));
    if (code.isEmpty() || code == QLatin1String("fail"))
        throw EGoogleDriveError(QStringLiteral("Authorization failed"));

    // A code is good for one exchange, so a failure from here on throws instead of trying again;
    // the next attempt needs a new consent.
    const BlockingHttp::Response resp = postToken(form({{"client_id", m_clientId},
                                                        {"client_secret", m_clientSecret},
                                                        {"code", code},
                                                        {"code_verifier", verifier},
                                                        {"redirect_uri", redirect},
                                                        {"grant_type", QStringLiteral("authorization_code")}}));
    if (!resp.error.isEmpty())
        throw EGoogleDriveError(resp.error, resp.status, resp.body);
    // The message takes at most the first 500 bytes of the answer, while the exception carries the
    // whole body.
    if (!resp.ok())
        throw EGoogleDriveError(QStringLiteral("O login do Google respondeu HTTP %1: %2")
                                    .arg(resp.status)
                                    .arg(QString::fromUtf8(resp.body.left(500)).trimmed()),
                                resp.status, resp.body);
    if (!takeTokens(resp.body))
        throw EGoogleDriveError(QStringLiteral("Authorization failed"));
}
