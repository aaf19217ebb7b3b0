#pragma once
// Where the archive server is and how its certificate is checked.
//
// Local settings, section [Arquivamento]: "Servidor" (full URL, "https://host:9023"; without a
// port, 9023; empty: the archive is not configured and no call is made) and "CertificadoCA"
// (PEM file of the private authority of the server's certificate; empty: the system's
// authorities only). "client_config.ini" beside the program, section "Security":
// "ExpectedCertSubject" and "ExpectedCertIssuer", the texts that a certificate of that private
// authority must carry in its subject and issuer.
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

namespace ArquivoConfiguracao {

inline constexpr char Secao[] = "Arquivamento";
inline constexpr char Servidor[] = "Servidor";
inline constexpr char CertificadoCA[] = "CertificadoCA";
inline constexpr int PortaPadrao = 9023;

// The failure of every call while "Servidor" is empty.
QString naoConfigurado();

struct TextosEsperados
{
    QString assunto; // ExpectedCertSubject
    QString emissor; // ExpectedCertIssuer
};

// "client_config.ini" of `pasta` (the program's folder when empty); both empty when the file
// or a key is missing.
TextosEsperados carregaClientConfig(const QString &pasta = {});

// The server's base URL from the local settings: invalid when "Servidor" is empty; the port
// 9023 when the URL names none.
QUrl servidor();
QUrl servidorDe(const QString &texto);

// The certificates of the file named by "CertificadoCA" (none when empty or unreadable).
QList<QSslCertificate> autoridades();

} // namespace ArquivoConfiguracao
