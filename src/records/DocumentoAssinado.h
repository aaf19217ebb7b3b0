#pragma once
// The rules of a document's signed PDF and of its mailing, without widgets: the file's name,
// its size in KiB, the TLS mode of the mail settings, the subject and body of the mail, and
// what the signature panel shows.
//
//   DocumentoAssinado::nomeArquivo("RECEITUARIO", "1234")       // "RECEITUARIO1234.pdf"
//   DocumentoAssinado::tamanhoKb(1535)                          // 1
//   DocumentoAssinado::modoTls("utUseImplicitTLS")              // SmtpMail::TlsMode::Implicit
//   DocumentoAssinado::corpo(dados)                             // 26 lines joined with CR LF
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

#include "SmtpMail.h"

namespace DocumentoAssinado {

// The temporary folder's file of a document: the form's title, the patient's Pac_Codigo and
// ".pdf", nothing between them.
QString nomeArquivo(const QString &tituloFormulario, const QString &pacCodigo);

// The bare file name of a stored ModNome: whatever folders it names are dropped, so the copy
// written from it stays in the temporary folder; `padrao` when nothing usable is left.
QString nomeSeguro(const QString &modNome, const QString &padrao);

// Size in whole KiB (bytes / 1024, the fraction dropped).
int tamanhoKb(qint64 bytes);

// The TLS mode of a tipoautenticacao name (compared exactly); any other text keeps `anterior`.
// "utNoTLSSupport" is a plain connection, which sends only without an account (SmtpMail::send
// refuses an account there: a mail password never leaves in clear).
SmtpMail::TlsMode modoTls(const QString &nome, SmtpMail::TlsMode anterior = SmtpMail::TlsMode::None);

// "Este é um e-mail de " + the clinic's trade name.
QString assunto(const QString &cliFantasia);

// What the body is made of. The patient, doctor and appointment are the document's own
// appointment's; `clinica` holds the clinic row's columns (Cli_Fantasia, Cli_CNPJ_CPF, ...).
struct DadosCorpo
{
    QString pacNome;
    QString medNome;
    QString medCrm;
    QDate conData;
    QString conHora;
    QVariantMap clinica;
    QString tipo;           // R, A, J or C
    QString siteValidacao;  // the signature-validation site
    QString siteFabricante; // the maker's web address (empty when not set)
    QString suporte;        // the maker's support e-mail (empty when not set)
};
// The 26 lines of the body, in order.
QStringList linhasCorpo(const DadosCorpo &dados);
// The same joined with CR LF.
QString corpo(const DadosCorpo &dados);
// The support address of a link as the settings keep it ("mailto:x@y" gives "x@y").
QString enderecoDeLink(const QString &link);

// What the signature panel shows for a document row. A label without a value stays as it is.
struct EstadoPainel
{
    bool assinar = true;
    bool visualizar = false;
    bool enviar = false;
    std::optional<QString> rotuloArquivo;
    std::optional<QString> rotuloEmail;
};
EstadoPainel estadoPainel(const QString &modHash, bool emailConfigurado, const QString &modEmailEnviado,
                          const QDateTime &modDataEmailEnviado);

// Texts of the panel.
inline constexpr const char *kSemArquivo = "NENHUM ARQUIVO ENCONTRADO";
inline constexpr const char *kEmailNaoEnviado = "E-Mail não enviado";
inline constexpr const char *kArquivoAssinado = "Arquivo assinado.";
inline constexpr const char *kEmailNaoConfigurado = "E-mail não configurado.";
QString textoEnviadoEm(const QDateTime &quando);

} // namespace DocumentoAssinado
