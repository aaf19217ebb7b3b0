#pragma once
// The cloud-drive client's sign-in (TGoogleDrive::GetTokens): the refresh-token grant when a
// refresh token is known, else the user's consent in the browser, which comes back to a listener
// on 127.0.0.1 (a port the system picks unless LoopbackPort names one from 1024 up), with a
// `state` and a PKCE pair (S256); the code is then exchanged for the tokens.
//
// The code arrives through the client's OnAuthorizationCodeRequest: the handler opens the consent
// URL and waits on the open listener (DriveEsperaCodigo gives the code, "fail" or nothing yet);
// it answers the code, "cancel" or "fail".
//
// The listener (DriveEscuta) lives in the sign-in's module, libvestrel_autorizacao.so beside the
// program (autorizacao/), loaded with the first consent asked: the OAuth library stays out of the
// program's start.
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

// The listener on 127.0.0.1 for the browser's return from the consent page, open from its
// creation until close() or its end.
class DriveEscuta : public QObject
{
    Q_OBJECT
public:
    // Listens on `porta` (0: a port the system picks), answering each return with the page
    // `textoResposta`.
    DriveEscuta(quint16 porta, const QString &textoResposta, QObject *parent = nullptr);
    ~DriveEscuta() override;
    // Why there is no listener because the module could not be loaded ("" when it was).
    const QString &erroModulo() const { return m_erroModulo; }
    bool isListening() const { return m_escuta != nullptr; }
    QString callback() const; // the address the browser returns to
    quint16 port() const;
    void close();

Q_SIGNALS:
    // Each return's query values (some left percent-encoded).
    void callbackReceived(const QVariantMap &valores);

private:
    QObject *m_escuta = nullptr; // the module's listener
    QString m_erroModulo;
};

// What a consent asks of the code handler.
struct DriveConsentimento
{
    QString url;                                    // the consent page
    DriveEscuta *listener = nullptr;                // listening on 127.0.0.1 for the redirect
    QString state;                                  // the value the redirect must bring back
};

// Waits for the browser's return to the listener: the first request decides, later ones change
// nothing. Its `code` when the `state` is the expected one, "fail" when there is no code, an
// error, or another state; "fail" too when nothing came within the time limit.
class DriveEsperaCodigo : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLimiteMs = 5 * 60 * 1000;
    DriveEsperaCodigo(DriveEscuta *listener, const QString &state, int limiteMs = kLimiteMs,
                      QObject *parent = nullptr);
    const QString &resultado() const { return m_resultado; } // empty until decided
    bool decidido() const { return !m_resultado.isEmpty(); }

Q_SIGNALS:
    void decidiu(const QString &resultado);

private:
    void recebeu(const QVariantMap &valores);
    void decide(const QString &resultado);
    QString m_state;
    QString m_resultado;
    QTimer m_limite;
};
