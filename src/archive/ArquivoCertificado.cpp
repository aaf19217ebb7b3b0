/*
 * Decides whether the archive server's certificate chain is accepted, by comparing the leaf's
 * subject and issuer, written out as text, with the configured fragments. decide picks the case: a
 * chain tied to one of the given authorities goes to confereTextos, whose Decisao carries either
 * the acceptance or a notice for the user and a refusal text. Both names are built by
 * nomeComoTexto, so the configured fragments must follow its format.
 */
#include "ArquivoCertificado.h"

#include <QStringList>

namespace ArquivoCertificado {

namespace {

// An attribute with several values gives one pair for each. The attribute list is walked
// backwards: C, CN, O comes out as "O=..., CN=..., C=..."; another order would break expected
// texts that span several pairs.
QString nomeComoTexto(const QSslCertificate &certificado, bool emissor)
{
    const QList<QByteArray> atributos =
        emissor ? certificado.issuerInfoAttributes() : certificado.subjectInfoAttributes();
    QStringList partes;
    for (auto it = atributos.crbegin(); it != atributos.crend(); ++it) {
        const QStringList valores = emissor ? certificado.issuerInfo(*it) : certificado.subjectInfo(*it);
        for (const QString &valor : valores)
            partes.append(QString::fromLatin1(*it) + QLatin1Char('=') + valor);
    }
    return partes.join(QStringLiteral(", "));
}

QString recusado()
{
    return QStringLiteral("Certificado do servidor de arquivamento recusado.");
}

} // namespace

QString assuntoComoTexto(const QSslCertificate &certificado)
{
    return nomeComoTexto(certificado, false);
}

QString emissorComoTexto(const QSslCertificate &certificado)
{
    return nomeComoTexto(certificado, true);
}

Decisao confereTextos(const QSslCertificate &folha, const ArquivoConfiguracao::TextosEsperados &esperados)
{
    Decisao d;
    // contains() is true for an empty text, so an empty setting would match every certificate; it
    // is refused here first.
    if (esperados.assunto.isEmpty() || esperados.emissor.isEmpty()) {
        d.aviso = UserNotice{UserNotice::Kind::Plain,
                             QStringLiteral("Erro de segurança: A configuração do certificado (Subject/Issuer) "
                                            "não foi encontrada no client_config.ini."),
                             {}};
        d.recusa = recusado();
        return d;
    }
    const QString assunto = assuntoComoTexto(folha);
    const QString emissor = emissorComoTexto(folha);
    if (assunto.contains(esperados.assunto, Qt::CaseSensitive) && emissor.contains(esperados.emissor, Qt::CaseSensitive)) {
        d.aceito = true;
        return d;
    }
    const QStringList linhas = {
        QStringLiteral("ALERTA DE SEGURANÇA! O certificado apresentado pelo servidor não é o esperado."),
        QString(),
        QStringLiteral("Assunto esperado: *%1*").arg(esperados.assunto),
        QStringLiteral("Assunto recebido: %1").arg(assunto),
        QString(),
        QStringLiteral("Emissor esperado: *%1*").arg(esperados.emissor),
        QStringLiteral("Emissor recebido: %1").arg(emissor),
        QString(),
        QStringLiteral("A conexão foi recusada."),
    };
    d.aviso = UserNotice{UserNotice::Kind::Plain, linhas.join(QStringLiteral("\r\n")), {}};
    d.recusa = recusado();
    return d;
}

Decisao decide(const QList<QSslCertificate> &cadeia, const QList<QSslCertificate> &autoridades,
               const ArquivoConfiguracao::TextosEsperados &esperados)
{
    // Refused without a notice; cadeia.first() below needs at least one certificate.
    if (cadeia.isEmpty())
        return {false, std::nullopt, recusado()};
    for (const QSslCertificate &autoridade : autoridades) {
        // A server may leave its root out of the chain, so an issuer text equal to the authority's
        // subject also counts as a tie. The first tie settles the result.
        const QString nome = assuntoComoTexto(autoridade);
        for (const QSslCertificate &c : cadeia)
            if (c == autoridade || emissorComoTexto(c) == nome)
                return confereTextos(cadeia.first(), esperados);
    }
    return {true, std::nullopt, {}}; // a chain of the system's authorities
}

} // namespace ArquivoCertificado
