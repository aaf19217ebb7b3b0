// The rules of the signed PDF and its mail, without widgets: file names, sizes, TLS modes, the
// mail's subject and body, and the signature panel's states.
#include <gtest/gtest.h>

#include "DocumentKind.h"
#include "DocumentoAssinado.h"

namespace DocumentoAssinadoCasos {

namespace {

using namespace DocumentoAssinado;
using SmtpMail::TlsMode;

// The title that formTitle gives for a kind code is followed directly by the record number and
// ".pdf", with no separator. Spaces and accents in the title stay in the file name.
TEST(DocumentoAssinado, FileNamesJoinTitleAndRecordNumber)
{
    EXPECT_EQ(nomeArquivo(DocumentKind::formTitle(u"R"), QStringLiteral("1234")),
              QStringLiteral("RECEITUARIO1234.pdf"));
    EXPECT_EQ(nomeArquivo(DocumentKind::formTitle(u"J"), QStringLiteral("1234")),
              QStringLiteral("JUSTIFICATIVA DE SOLICITAÇÃO DE EXAMES1234.pdf"));
    EXPECT_EQ(nomeArquivo(DocumentKind::formTitle(u"C"), QStringLiteral("77")),
              QStringLiteral("ATESTADO DE COMPARECIMENTO77.pdf"));
}

// nomeSeguro keeps only what follows the last separator, and takes both slash and backslash as
// one. The second argument is the name used when nothing usable remains.
TEST(DocumentoAssinado, StoredNamesBecomeBareFileNames)
{
    const QString padrao = QStringLiteral("RECEITUARIO1.pdf");
    EXPECT_EQ(nomeSeguro(QStringLiteral("RECEITUARIO9.pdf"), padrao), QStringLiteral("RECEITUARIO9.pdf"));
    EXPECT_EQ(nomeSeguro(QStringLiteral("../fora.pdf"), padrao), QStringLiteral("fora.pdf"));
    EXPECT_EQ(nomeSeguro(QStringLiteral("C:\\Windows\\x.pdf"), padrao), QStringLiteral("x.pdf"));
    // A text ending in a separator leaves an empty name, so the default is used. The same goes for
    // ".." and for an empty text.
    EXPECT_EQ(nomeSeguro(QStringLiteral("/etc/"), padrao), padrao);
    EXPECT_EQ(nomeSeguro(QStringLiteral(".."), padrao), padrao);
    EXPECT_EQ(nomeSeguro(QString(), padrao), padrao);
}

// The size is rounded down: 1023 bytes still count as 0, and 1535 bytes, 511 past the first KiB,
// count as 1.
TEST(DocumentoAssinado, SizeInWholeKiB)
{
    const struct
    {
        qint64 bytes;
        int kb;
    } cases[] = {{0, 0}, {1023, 0}, {1024, 1}, {1535, 1}, {2048, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(tamanhoKb(c.bytes), c.kb) << c.bytes;
}

TEST(DocumentoAssinado, TlsModeNamesAreExactAndUnknownTextsKeepThePreviousMode)
{
    // A known name wins over the previous mode passed as second argument: Explicit goes in and
    // None comes out.
    EXPECT_EQ(modoTls(QStringLiteral("utNoTLSSupport"), TlsMode::Explicit), TlsMode::None);
    EXPECT_EQ(modoTls(QStringLiteral("utUseImplicitTLS")), TlsMode::Implicit);
    EXPECT_EQ(modoTls(QStringLiteral("utUseRequireTLS")), TlsMode::Required);
    EXPECT_EQ(modoTls(QStringLiteral("utUseExplicitTLS")), TlsMode::Explicit);
    // Nothing set it before: no TLS.
    EXPECT_EQ(modoTls(QString()), TlsMode::None);
    // After "utUseImplicitTLS", an empty and an unknown text keep it.
    const TlsMode anterior = modoTls(QStringLiteral("utUseImplicitTLS"));
    EXPECT_EQ(modoTls(QString(), anterior), TlsMode::Implicit);
    // Differs from a known name only in letter case, which is enough to make it unknown, so the
    // previous Implicit mode stays.
    EXPECT_EQ(modoTls(QStringLiteral("utuseexplicittls"), anterior), TlsMode::Implicit);
    EXPECT_EQ(modoTls(QStringLiteral("STARTTLS"), anterior), TlsMode::Implicit);
}

TEST(DocumentoAssinado, BodyHasItsTwentySixLines)
{
    DadosCorpo d;
    d.pacNome = QStringLiteral("Maria Aparecida dos Santos");
    d.medNome = QStringLiteral("José Araújo");
    d.medCrm = QStringLiteral("CRM123456");
    d.conData = QDate(2026, 12, 12);
    d.conHora = QStringLiteral("07:10");
    // The clinic's data is a map from column name to value, and the body looks its parts up by
    // these keys.
    d.clinica = {{QStringLiteral("Cli_Fantasia"), QStringLiteral("Clínica São Lucas")},
                 {QStringLiteral("CLI_CNPJ_CPF"), QStringLiteral("11222333000181")},
                 {QStringLiteral("Cli_Email"), QStringLiteral("contato@saolucas.example")},
                 {QStringLiteral("Cli_Fone1"), QStringLiteral("(11) 3333-4444")},
                 {QStringLiteral("Cli_Endereco"), QStringLiteral("Avenida Paulista")},
                 {QStringLiteral("Cli_Num"), QStringLiteral("1000")},
                 {QStringLiteral("Cli_Bairro"), QStringLiteral("Bela Vista")},
                 {QStringLiteral("Cli_Cidade"), QStringLiteral("São Paulo")},
                 {QStringLiteral("Cli_Estado"), QStringLiteral("SP")},
                 {QStringLiteral("Cli_CEP"), QStringLiteral("01310100")}};
    d.tipo = QStringLiteral("C");
    d.siteValidacao = QStringLiteral("https://validar.iti.gov.br");
    d.siteFabricante = QStringLiteral("https://vestrel.example");
    d.suporte = QStringLiteral("suporte@vestrel.example");
    const QStringList l = linhasCorpo(d);
    // An assertion rather than an expectation, because the checks below index up to 25 and would
    // read past the end of a shorter list.
    ASSERT_EQ(l.size(), 26);
    EXPECT_EQ(l[0], QStringLiteral("Este é um e-mail automático, por favor não responda"));
    EXPECT_EQ(l[2], QStringLiteral("Bem vindo: Maria Aparecida dos Santos"));
    EXPECT_EQ(l[4], QStringLiteral("Você consultou recentemente com o Dr(a): José Araújo, CRM123456."));
    EXPECT_EQ(l[5], QStringLiteral("Sua consulta foi realizada às: 12/12/2026 07:10."));
    EXPECT_EQ(l[7], QStringLiteral("No local: Clínica São Lucas"));
    EXPECT_EQ(l[8], QStringLiteral("CNPJ:: 11222333000181"));
    // Six clinic columns make up this one line; commas separate the address parts, and the
    // postcode follows the state after a space.
    EXPECT_EQ(l[11], QStringLiteral("Enderço: Avenida Paulista, nº: 1000, Bela Vista, São Paulo, SP CEP: 01310100"));
    // The kind code "C" is turned into the document's title, the same one used for file names. The
    // line ends with a space, which is part of the expected text.
    EXPECT_EQ(l[14], QStringLiteral("Segue anexo o seguinte documento: ATESTADO DE COMPARECIMENTO "));
    EXPECT_EQ(l[18],
              QStringLiteral("A autenticidade da assinatura pode ser conferida no site: https://validar.iti.gov.br"));
    EXPECT_EQ(l[23], QStringLiteral("Dizezuri Vestrel"));
    EXPECT_EQ(l[24], QStringLiteral("https://vestrel.example"));
    EXPECT_EQ(l[25], QStringLiteral("suporte@vestrel.example"));
    // These blank lines are real entries in the list, so they count towards the 26 and fix the
    // position of the lines after them.
    for (int empty : {1, 3, 6, 12, 13, 15, 16, 17, 19, 22})
        EXPECT_TRUE(l[empty].isEmpty()) << empty;
    // corpo adds nothing of its own: it is the same lines joined with CRLF, with no line break
    // after the last one.
    EXPECT_EQ(corpo(d), l.join(QStringLiteral("\r\n")));

    // Empty clinic parts keep their separators; unset maker keys give empty last lines.
    DadosCorpo vazio;
    // Only the kind is set; the clinic map, the names and the links keep their defaults. Missing
    // values must leave the number and position of the lines unchanged.
    vazio.tipo = QStringLiteral("J");
    const QStringList v = linhasCorpo(vazio);
    ASSERT_EQ(v.size(), 26);
    EXPECT_EQ(v[8], QStringLiteral("CNPJ:: "));
    // With all six parts empty, only the fixed text remains. The two spaces before CEP are the one
    // after the last comma and the one that normally follows the state.
    EXPECT_EQ(v[11], QStringLiteral("Enderço: , nº: , , ,  CEP: "));
    EXPECT_EQ(v[14], QStringLiteral("Segue anexo o seguinte documento: JUSTIFICATIVA DE SOLICITAÇÃO DE EXAMES "));
    EXPECT_TRUE(v[24].isEmpty());
    EXPECT_TRUE(v[25].isEmpty());
    EXPECT_EQ(assunto(QStringLiteral("Clínica São Lucas")), QStringLiteral("Este é um e-mail de Clínica São Lucas"));
    // The address is what lies between the "mailto:" scheme and the "?" that starts the query.
    EXPECT_EQ(enderecoDeLink(QStringLiteral("mailto:suporte@vestrel.example?subject=Ajuda")),
              QStringLiteral("suporte@vestrel.example"));
}

// The panel's state depends only on the four arguments: the signature text (empty means unsigned),
// whether mail is configured, the sent flag and the time of sending.
TEST(DocumentoAssinado, PanelStates)
{
    const QDateTime quando(QDate(2026, 12, 12), QTime(10, 5, 30));
    // Unsigned: viewing and sending off, labels as they are.
    EstadoPainel e = estadoPainel(QString(), true, QString(), {});
    EXPECT_TRUE(e.assinar);
    EXPECT_FALSE(e.visualizar);
    // Mail is configured in this call, so sending is off purely because there is no signature.
    EXPECT_FALSE(e.enviar);
    // A label without a value tells the panel to leave its present text alone, which differs from
    // setting an empty text.
    EXPECT_FALSE(e.rotuloArquivo.has_value());
    EXPECT_FALSE(e.rotuloEmail.has_value());
    // Signed, mail configured.
    e = estadoPainel(QStringLiteral("0123456789abcdef0123456789abcdef"), true, QString(), {});
    EXPECT_TRUE(e.visualizar);
    EXPECT_TRUE(e.enviar);
    // value_or turns a missing label into an empty text, so the comparison fails normally instead
    // of reading an empty optional.
    EXPECT_EQ(e.rotuloArquivo.value_or(QString()), QStringLiteral("Arquivo assinado."));
    EXPECT_FALSE(e.rotuloEmail.has_value());
    // Signed, no mail settings.
    e = estadoPainel(QStringLiteral("0123456789abcdef0123456789abcdef"), false, QString(), {});
    EXPECT_TRUE(e.visualizar);
    // Missing mail settings switch off sending only; the signed file can still be viewed, and the
    // mail label says why.
    EXPECT_FALSE(e.enviar);
    EXPECT_EQ(e.rotuloEmail.value_or(QString()), QStringLiteral("E-mail não configurado."));
    // Mailed.
    e = estadoPainel(QStringLiteral("0123456789abcdef0123456789abcdef"), true, QStringLiteral("S"), quando);
    // The flag "S" marks the document as mailed, and the label then shows the given time down to
    // the second.
    EXPECT_EQ(e.rotuloEmail.value_or(QString()), QStringLiteral("Enviado em: 12/12/2026 10:05:30"));
}

} // namespace

} // namespace DocumentoAssinadoCasos
