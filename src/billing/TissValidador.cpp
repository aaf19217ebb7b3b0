#include "TissValidador.h"

#include "TissXml.h"
#include "platform/LocalSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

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
xmlSchemaPtr esquema(const QString &arquivo, const TissVersaoLote &versao, QString *mensagem)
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
    xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(caminho.constData());
    xmlSchemaPtr s = nullptr;
    if (ctx) {
        xmlSchemaSetParserStructuredErrors(ctx, ignora, nullptr);
        // the schema file's own XML errors go to the thread's handler: kept out of the output too
        xmlSetStructuredErrorFunc(nullptr, ignora);
        s = xmlSchemaParse(ctx);
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        xmlSchemaFreeParserCtxt(ctx);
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
    TissXml::inicia();
    QString mensagem;
    xmlSchemaPtr s = esquema(QFileInfo(arquivoEsquema(pasta, versao)).absoluteFilePath(), versao, &mensagem);
    if (!s)
        return mensagem;

    Erros erros;
    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    if (!parser)
        return QStringLiteral("Sem memória para validar o arquivo XML.");
    xmlDocPtr doc = xmlCtxtReadMemory(parser, bytes.constData(), int(bytes.size()), "lote.xml", nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        const xmlError *e = xmlCtxtGetLastError(parser);
        erros.total = 1;
        erros.linhas << QStringLiteral("Linha %1: %2")
                            .arg(e ? e->line : 0)
                            .arg(QString::fromUtf8(e && e->message ? e->message : "XML mal formado").trimmed());
    } else {
        xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
        xmlSchemaSetValidStructuredErrors(v, coleta, &erros);
        const int r = xmlSchemaValidateDoc(v, doc);
        xmlSchemaFreeValidCtxt(v);
        xmlFreeDoc(doc);
        if (r != 0 && erros.total == 0) {
            erros.total = 1;
            erros.linhas << QStringLiteral("erro interno do validador (%1)").arg(r);
        }
    }
    xmlFreeParserCtxt(parser);
    if (erros.total == 0)
        return std::nullopt;
    return QStringLiteral("O arquivo XML não passou na validação do esquema TISS %1:\n").arg(versao.texto)
        + erros.linhas.join(QLatin1Char('\n'));
}

} // namespace TissValidador
