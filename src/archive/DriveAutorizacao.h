#pragma once
// The cloud-drive client's sign-in (TGoogleDrive::GetTokens): the refresh-token grant when a
// refresh token is known, else the user's consent in the browser, which comes back to a listener
// on 127.0.0.1 (a port the system picks unless LoopbackPort names one from 1024 up), with a
// `state` and a PKCE pair (S256); the code is then exchanged for the tokens.
//
// The code arrives through the client's OnAuthorizationCodeRequest: the handler opens the consent
// URL and waits on the open listener (DriveEsperaCodigo gives the code, "fail" or nothing yet);
// it answers the code, "cancel" or "fail".
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

class QOAuthHttpServerReplyHandler;

// What a consent asks of the code handler.
struct DriveConsentimento
{
    QString url;                                    // the consent page
    QOAuthHttpServerReplyHandler *listener = nullptr; // listening on 127.0.0.1 for the redirect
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
    DriveEsperaCodigo(QOAuthHttpServerReplyHandler *listener, const QString &state, int limiteMs = kLimiteMs,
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
