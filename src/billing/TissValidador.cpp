#include "TissValidador.h"

#include "BibliotecaXml.h"
#include "platform/LocalSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

namespace TissValidador {

namespace {

constexpr int kErrosMostrados = 10;

struct Erros
{
    QStringList linhas;
    int total = 0;
};

void coleta(void *dados, xmlErrorPtr erro)
{
    auto *e = static_cast<Erros *>(dados);
    ++e->total;
    if (!erro || e->linhas.size() >= kErrosMostrados)
        return;
    const QString texto = QString::fromUtf8(erro->message ? erro->message : "").trimmed();
    e->linhas << (erro->line > 0 ? QStringLiteral("Linha %1: %2").arg(erro->line).arg(texto) : texto);
}

void ignora(void *, xmlErrorPtr) {}

// The compiled schemas, by file; compiled once under the lock and never freed (a schema is
// read-only while it validates, so threads share it).
xmlSchemaPtr esquema(const BibliotecaXml &xml, const QString &arquivo, const TissVersaoLote &versao, QString *mensagem)
{
    static QMutex trava;
    static QHash<QString, xmlSchemaPtr> compilados;
    QMutexLocker guarda(&trava);
    if (xmlSchemaPtr s = compilados.value(arquivo))
        return s;
    if (!QFileInfo(arquivo).isFile()) {
        *mensagem = QStringLiteral("O esquema TISS %1 não foi encontrado: %2").arg(versao.texto, arquivo);
        return nullptr;
    }
    const QByteArray caminho = QFile::encodeName(arquivo);
    xmlSchemaParserCtxtPtr ctx = xml.schemaNewParserCtxt(caminho.constData());
    xmlSchemaPtr s = nullptr;
    if (ctx) {
        xml.schemaSetParserStructuredErrors(ctx, ignora, nullptr);
        // the schema file's own XML errors go to the thread's handler: kept out of the output too
        xml.setStructuredErrorFunc(nullptr, ignora);
        s = xml.schemaParse(ctx);
        xml.setStructuredErrorFunc(nullptr, nullptr);
        xml.schemaFreeParserCtxt(ctx);
    }
    if (!s) {
        *mensagem = QStringLiteral("O esquema TISS %1 não pôde ser lido: %2").arg(versao.texto, arquivo);
        return nullptr;
    }
    compilados.insert(arquivo, s);
    return s;
}

} // namespace

QString pastaConfigurada()
{
    return LocalSettings::text(QString::fromLatin1(LocalSettings::Keys::Pastas), QString::fromLatin1(kChave)).trimmed();
}

QString arquivoEsquema(const QString &pasta, const TissVersaoLote &versao)
{
    return QDir(pasta).filePath(versao.pastaEsquema() + QLatin1Char('/') + QStringLiteral("tissV")
                                + versao.pastaEsquema() + QStringLiteral(".xsd"));
}

std::optional<QString> valida(const QByteArray &bytes, const TissVersaoLote &versao, const QString &pasta)
{
    const BibliotecaXml &xml = BibliotecaXml::carrega();
    if (!xml.erro.isEmpty())
        return xml.mensagemErro();
    QString mensagem;
    xmlSchemaPtr s = esquema(xml, QFileInfo(arquivoEsquema(pasta, versao)).absoluteFilePath(), versao, &mensagem);
    if (!s)
        return mensagem;

    Erros erros;
    xmlParserCtxtPtr parser = xml.newParserCtxt();
    if (!parser)
        return QStringLiteral("Sem memória para validar o arquivo XML.");
    xmlDocPtr doc = xml.ctxtReadMemory(parser, bytes.constData(), int(bytes.size()), "lote.xml", nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError *e = xml.ctxtGetLastError(parser);
        erros.total = 1;
        erros.linhas << QStringLiteral("Linha %1: %2")
                            .arg(e ? e->line : 0)
                            .arg(QString::fromUtf8(e && e->message ? e->message : "XML mal formado").trimmed());
    } else {
        xmlSchemaValidCtxtPtr v = xml.schemaNewValidCtxt(s);
        xml.schemaSetValidStructuredErrors(v, coleta, &erros);
        const int r = xml.schemaValidateDoc(v, doc);
        xml.schemaFreeValidCtxt(v);
        xml.freeDoc(doc);
        if (r != 0 && erros.total == 0) {
            erros.total = 1;
            erros.linhas << QStringLiteral("erro interno do validador (%1)").arg(r);
        }
    }
    xml.freeParserCtxt(parser);
    if (erros.total == 0)
        return std::nullopt;
    return QStringLiteral("O arquivo XML não passou na validação do esquema TISS %1:\n").arg(versao.texto)
        + erros.linhas.join(QLatin1Char('\n'));
}

} // namespace TissValidador
