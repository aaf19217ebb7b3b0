#pragma once
// The decision on the archive server's certificate, taken at the TLS handshake.
//
// The chain has already been verified by the TLS layer against the system's authorities plus
// the private authority of "CertificadoCA", host name included; what reaches here is a chain
// that one of them signed. A chain the system's authorities accept passes. A chain that only
// the private authority accepts passes only when its subject and issuer also contain the
// texts of "client_config.ini" (case-sensitive), with a plain box when they are missing or do
// not match. Anything else never reaches here: the TLS layer refuses it with its own error.
#include "ArquivoConfiguracao.h"

#include "UserNotice.h"

#include <QList>
#include <QSslCertificate>
#include <QString>

#include <optional>

namespace ArquivoCertificado {

// A distinguished name as text, most specific first: "CN=arquivo.local, O=Clinica Teste, C=BR".
QString assuntoComoTexto(const QSslCertificate &certificado);
QString emissorComoTexto(const QSslCertificate &certificado);

struct Decisao
{
    bool aceito = false;
    std::optional<UserNotice> aviso; // the plain box to show (on the user-interface thread)
    QString recusa;                  // the failure's text when refused
};

// The texts check of a certificate signed by the private authority.
Decisao confereTextos(const QSslCertificate &folha, const ArquivoConfiguracao::TextosEsperados &esperados);

// The whole decision for a chain (leaf first) that passed the TLS layer's verification against
// the system's authorities plus `autoridades`: a chain issued under one of `autoridades` (by
// name; a look-alike of other keys never passes that verification) takes the texts check.
Decisao decide(const QList<QSslCertificate> &cadeia, const QList<QSslCertificate> &autoridades,
               const ArquivoConfiguracao::TextosEsperados &esperados);

} // namespace ArquivoCertificado
