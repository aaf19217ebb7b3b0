/*
 * Checks a saved lot file through libxml2 along two separate paths. One validates the bytes
 * against a version's schema and returns the errors as text; the other walks the parsed tree once,
 * splitting the leaf texts from the hash, so that the stored and recomputed hashes can be
 * compared. A file that cannot be read records a test failure and the work goes on with empty
 * data, so callers still get a return value. The file-number rows come from a plain query on the
 * test database.
 */
#include "TissArquivo.h"

#include "TestDatabase.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace TissArquivo {

namespace {

// Callback that libxml2 runs for each validation error; dados is the list given at registration.
// Messages end with a newline, so they are trimmed to keep one error a line after the join.
void junta(void *dados, xmlErrorPtr erro)
{
    auto *linhas = static_cast<QStringList *>(dados);
    *linhas << QStringLiteral("%1: %2").arg(erro->line).arg(QString::fromUtf8(erro->message).trimmed());
}

// Swallows the details of schema compilation; the caller learns of a failure from the null schema.
void cala(void *, xmlErrorPtr) {}

QByteArray le(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << arquivo.toStdString();
        return {};
    }
    return f.readAll();
}

// Recurses in document order and takes text only from elements without element children, so the
// indentation between tags never enters texto. A group with leaves 1, 23 and a hash of x gives
// texto 123 and hash x. Should several hash leaves occur, the last one wins.
void folhas(xmlNodePtr no, QString &texto, QString &hash)
{
    bool grupo = false;
    for (xmlNodePtr f = no->children; f; f = f->next) {
        if (f->type == XML_ELEMENT_NODE) {
            grupo = true;
            folhas(f, texto, hash);
        }
    }
    if (grupo)
        return;
    // libxml2 returns an allocated copy, which must be freed with xmlFree once converted.
    xmlChar *c = xmlNodeGetContent(no);
    const QString valor = QString::fromUtf8(reinterpret_cast<const char *>(c));
    xmlFree(c);
    if (xmlStrEqual(no->name, BAD_CAST "hash"))
        hash = valor;
    else
        texto += valor;
}

std::pair<QString, QString> textoEHash(const QString &arquivo)
{
    const QByteArray bytes = le(arquivo);
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "lote.xml", nullptr, XML_PARSE_NONET);
    if (!doc) {
        ADD_FAILURE() << "not well-formed: " << arquivo.toStdString();
        return {};
    }
    QString texto, hash;
    folhas(xmlDocGetRootElement(doc), texto, hash);
    xmlFreeDoc(doc);
    return {texto, hash};
}

} // namespace

QString pastaEsquemas()
{
    const QString pasta = QString::fromUtf8(VESTREL_TISS_SCHEMAS);
    if (!QFileInfo(pasta).isDir())
        ADD_FAILURE() << "the TISS schemas folder is missing: " << pasta.toStdString()
                      << " (set the CMake value VESTREL_TISS_SCHEMAS)";
    return QFileInfo(pasta).absoluteFilePath();
}

QString pastaVersao(const QString &versao)
{
    // The one version whose folder differs from its number; others just swap dots for underscores,
    // so 3.05.00 gives 3_05_00. The copy is needed because replace changes the string in place.
    return versao == QLatin1String("4.00.01") ? QStringLiteral("4_01_00") : QString(versao).replace(u'.', u'_');
}

QString errosValidacaoBytes(const QByteArray &bytes, const QString &versao)
{
    const QString pasta = pastaVersao(versao);
    // For 4.00.01 this ends in 4_01_00/tissV4_01_00.xsd. The schema is loaded by path, not from
    // memory, so relative includes resolve against its own folder.
    const QByteArray xsd = QFile::encodeName(QDir(pastaEsquemas()).filePath(pasta + QStringLiteral("/tissV") + pasta
                                                                           + QStringLiteral(".xsd")));
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(xsd.constData());
    xmlSchemaSetParserStructuredErrors(pc, cala, nullptr);
    xmlSchemaPtr schema = xmlSchemaParse(pc);
    xmlSchemaFreeParserCtxt(pc);
    if (!schema)
        return QStringLiteral("schema does not compile: ") + QString::fromUtf8(xsd);
    QStringList linhas;
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "lote.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) {
        linhas << QStringLiteral("not well-formed");
    } else {
        xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
        xmlSchemaSetValidStructuredErrors(vc, junta, &linhas);
        // The result is nonzero for an invalid document and also for an internal error, which may
        // report no line. The fallback text keeps such a case from returning an empty string,
        // which means valid.
        if (xmlSchemaValidateDoc(vc, doc) != 0 && linhas.isEmpty())
            linhas << QStringLiteral("invalid");
        xmlSchemaFreeValidCtxt(vc);
        xmlFreeDoc(doc);
    }
    xmlSchemaFree(schema);
    return linhas.join(u'\n');
}

QString errosValidacao(const QString &arquivo, const QString &versao)
{
    return errosValidacaoBytes(le(arquivo), versao);
}

QString hashRecalculado(const QString &arquivo)
{
    const QString texto = textoEHash(arquivo).first;
    // The leaf texts are joined with no separator and hashed as Latin-1, where é is one byte, not
    // the two of UTF-8. toHex gives lowercase digits, which matters when comparing with the stored
    // hash.
    return QString::fromLatin1(QCryptographicHash::hash(texto.toLatin1(), QCryptographicHash::Md5).toHex());
}

QString hashGravado(const QString &arquivo)
{
    return textoEHash(arquivo).second;
}

QList<Sequencia> sequencias()
{
    QSqlQuery q = TestDatabase::exec(QStringLiteral("SELECT GSSequencial, GST, GSTLote, GSTGuia, GSTArquivo "
                                                    "FROM vestrel35_guias.sequencial_guia ORDER BY GSSequencial"));
    QList<Sequencia> l;
    // Columns are read by position, so the SELECT list and the member order of Sequencia must stay
    // in step.
    while (q.next())
        l.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                  q.value(4).toString()});
    return l;
}

} // namespace TissArquivo
