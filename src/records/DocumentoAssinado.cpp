/*
 * Holds the decisions behind a signed document's file, its mail and the signature panel as
 * functions that compute results from their arguments alone. The mail text is built as a list by
 * linhasCorpo() and joined by corpo(), taking the clinic's data from a row map and the document's
 * title from DocumentKind. estadoPainel() turns the stored hash and mail status into flags and
 * optional labels. No state is kept between calls, so they can be called in any order.
 */
#include "DocumentoAssinado.h"

#include "DocumentKind.h"

namespace DocumentoAssinado {

namespace {

// Scans the whole map because its keys keep the spelling of the row they came from, which may
// differ in case from `name`. A null or absent column gives an empty text, so the mail line keeps
// its label with nothing after it.
QString texto(const QVariantMap &row, const char *name)
{
    const QString key = QString::fromLatin1(name);
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0)
            return it.value().isNull() ? QString() : it.value().toString();
    return {};
}

} // namespace

QString nomeArquivo(const QString &tituloFormulario, const QString &pacCodigo)
{
    return tituloFormulario + pacCodigo + QStringLiteral(".pdf");
}

QString nomeSeguro(const QString &modNome, const QString &padrao)
{
    QString name = modNome;
    // Backslashes become slashes first, so one search finds the last folder separator of either
    // style. "C:\docs\a.pdf" gives "a.pdf". Without a separator lastIndexOf() returns -1 and
    // mid(0) keeps the whole name.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1).trimmed();
    // "docs/" leaves nothing after the separator, and "." and ".." name folders rather than files,
    // so these take the default name.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return padrao;
    return name;
}

int tamanhoKb(qint64 bytes)
{
    // Sizes below 1024 bytes show as 0, the same as an empty file; zero and negative sizes also
    // give 0.
    return bytes <= 0 ? 0 : static_cast<int>(bytes / 1024);
}

SmtpMail::TlsMode modoTls(const QString &nome, SmtpMail::TlsMode anterior)
{
    // The comparison is case-sensitive, so "utuseimplicittls" matches no branch and leaves the
    // previous mode in force.
    if (nome == QLatin1String("utNoTLSSupport"))
        return SmtpMail::TlsMode::None;
    if (nome == QLatin1String("utUseImplicitTLS"))
        return SmtpMail::TlsMode::Implicit;
    if (nome == QLatin1String("utUseRequireTLS"))
        return SmtpMail::TlsMode::Required;
    if (nome == QLatin1String("utUseExplicitTLS"))
        return SmtpMail::TlsMode::Explicit;
    return anterior;
}

QString assunto(const QString &cliFantasia)
{
    return QStringLiteral("Este é um e-mail de ") + cliFantasia;
}

QStringList linhasCorpo(const DadosCorpo &d)
{
    const QVariantMap &c = d.clinica;
    // Any other kind leaves this text empty, but its line stays in the list, so the body has 26
    // lines either way.
    const QString documento =
        DocumentKind::isAppointmentDocument(d.tipo)
            ? QStringLiteral("Segue anexo o seguinte documento: ") + DocumentKind::formTitle(d.tipo) + QLatin1Char(' ')
            : QString();
    return {
        QStringLiteral("Este é um e-mail automático, por favor não responda"),
        QString(),
        QStringLiteral("Bem vindo: ") + d.pacNome,
        QString(),
        QStringLiteral("Você consultou recentemente com o Dr(a): ") + d.medNome + QStringLiteral(", ") + d.medCrm
            + QLatin1Char('.'),
        QStringLiteral("Sua consulta foi realizada às: ") + d.conData.toString(QStringLiteral("dd/MM/yyyy"))
            + QLatin1Char(' ') + d.conHora + QLatin1Char('.'),
        QString(),
        QStringLiteral("No local: ") + texto(c, "Cli_Fantasia"),
        QStringLiteral("CNPJ:: ") + texto(c, "Cli_CNPJ_CPF"),
        QStringLiteral("E-Mail: ") + texto(c, "Cli_Email"),
        QStringLiteral("Telefone: ") + texto(c, "Cli_Fone1"),
        QStringLiteral("Enderço: ") + texto(c, "Cli_Endereco") + QStringLiteral(", nº: ") + texto(c, "Cli_Num")
            + QStringLiteral(", ") + texto(c, "Cli_Bairro") + QStringLiteral(", ") + texto(c, "Cli_Cidade")
            + QStringLiteral(", ") + texto(c, "Cli_Estado") + QStringLiteral(" CEP: ") + texto(c, "Cli_CEP"),
        QString(),
        QString(),
        documento,
        QString(),
        QString(),
        QString(),
        QStringLiteral("A autenticidade da assinatura pode ser conferida no site: ") + d.siteValidacao,
        QString(),
        QStringLiteral("Esta mensagem é destinada somente ao seu remetente, caso a tenha recebido por engano, favor "
                       "descartá-la."),
        QStringLiteral("A Vestrel Dizezuri não se responsabiliza pelo conteúdo desta mensagem, nem pelo seu anexo ou "
                       "por erros provenientes do atendimento."),
        QString(),
        QStringLiteral("Dizezuri Vestrel"),
        d.siteFabricante,
        d.suporte,
    };
}

QString corpo(const DadosCorpo &dados)
{
    return linhasCorpo(dados).join(QStringLiteral("\r\n"));
}

QString enderecoDeLink(const QString &link)
{
    QString s = link.trimmed();
    // The prefix has 7 characters, matched in any case. "mailto:x@y?subject=Oi" becomes
    // "x@y?subject=Oi" here and "x@y" once the query part is cut below; a link without the prefix
    // loses its query part too.
    if (s.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        s = s.mid(7);
    const int q = s.indexOf(QLatin1Char('?'));
    return q >= 0 ? s.left(q) : s;
}

QString textoEnviadoEm(const QDateTime &quando)
{
    return QStringLiteral("Enviado em: ") + quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Starts from a panel that allows signing only. A non-blank hash means a signed file exists: it
// can be viewed, and sent if mail is configured. Labels left unset tell the caller to keep the
// text already shown, so the "no file" and "not sent" texts are not set here.
EstadoPainel estadoPainel(const QString &modHash, bool emailConfigurado, const QString &modEmailEnviado,
                          const QDateTime &modDataEmailEnviado)
{
    EstadoPainel e;
    e.assinar = true;
    if (!modHash.trimmed().isEmpty()) {
        e.visualizar = true;
        e.rotuloArquivo = QString::fromUtf8(kArquivoAssinado);
        e.enviar = emailConfigurado;
        if (!emailConfigurado)
            e.rotuloEmail = QString::fromUtf8(kEmailNaoConfigurado);
    }
    // Runs after the hash block on purpose: for a document already mailed, the sending time
    // replaces the "not configured" label. It does not depend on the hash and does not change
    // `enviar`.
    if (modEmailEnviado == QLatin1String("S"))
        e.rotuloEmail = textoEnviadoEm(modDataEmailEnviado);
    return e;
}

} // namespace DocumentoAssinado
