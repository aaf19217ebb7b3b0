#include "BibliotecaXml.h"

#include "TissEsquemas.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

// libxml2 is not linked: a function the table names wrongly, or one the installed library lacks,
// would make every lot file fail to be written or checked.
TEST(BibliotecaXml, CarregaResolvendoCadaFuncao)
{
    const BibliotecaXml &xml = BibliotecaXml::carrega();
    EXPECT_EQ(xml.erro, QString());
}

namespace {

// The enumeration of a simple type of a schema document, read through the table by walking the
// parsed tree.
QStringList enumeracao(const QString &arquivo, const char *tipo)
{
    const BibliotecaXml &xml = BibliotecaXml::carrega();
    const QByteArray caminho = QFile::encodeName(arquivo);
    xmlDocPtr doc = xml.readFile(caminho.constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return {QStringLiteral("not read")};
    const auto atributo = [&xml](xmlNodePtr no, const char *nome) {
        xmlChar *v = xml.getProp(no, reinterpret_cast<const xmlChar *>(nome));
        const QString texto = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
        if (v)
            xml.libera(v);
        return texto;
    };
    const auto elemento = [](xmlNodePtr no, const char *nome) {
        return no->type == XML_ELEMENT_NODE && qstrcmp(reinterpret_cast<const char *>(no->name), nome) == 0;
    };
    QStringList valores;
    for (xmlNodePtr t = xml.docGetRootElement(doc)->children; t; t = t->next) {
        if (!elemento(t, "simpleType") || atributo(t, "name") != QLatin1String(tipo))
            continue;
        for (xmlNodePtr r = t->children; r; r = r->next) {
            if (!elemento(r, "restriction"))
                continue;
            for (xmlNodePtr e = r->children; e; e = e->next) {
                if (elemento(e, "enumeration"))
                    valores << atributo(e, "value");
            }
        }
    }
    xml.freeDoc(doc);
    return valores;
}

} // namespace

// A bundled schema file read from disk and walked as a tree: the codes a version accepts.
TEST(BibliotecaXml, LeUmEsquemaDoDiscoEPercorreAArvore)
{
    const QStringList v401 =
        enumeracao(TissEsquemas::arquivoEsquemaEm(TissEsquemas::pastaEmbutida(), QStringLiteral("4_01_00"))
                       .replace(QStringLiteral("tissV"), QStringLiteral("tissSimpleTypesV")),
                   "dm_tipoAtendimento");
    const QStringList v305 =
        enumeracao(TissEsquemas::arquivoEsquemaEm(TissEsquemas::pastaEmbutida(), QStringLiteral("3_05_00"))
                       .replace(QStringLiteral("tissV"), QStringLiteral("tissSimpleTypesV")),
                   "dm_tipoAtendimento");
    EXPECT_EQ(v401.first(), QStringLiteral("01")) << v401.join(u' ').toStdString();
    EXPECT_TRUE(v401.contains(QStringLiteral("23")));
    EXPECT_FALSE(v401.contains(QStringLiteral("05")));
    EXPECT_TRUE(v305.contains(QStringLiteral("05"))) << v305.join(u' ').toStdString();
}
