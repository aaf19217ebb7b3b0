// The lot file's own writer and hash against libxml2's and the hash text through QString: on
// documents of awkward shapes and values the bytes and the hash are the same, and a document the
// writer leaves to libxml2 comes out the same too, also when the bytes are written into a file a
// piece at a time (pieces of a few bytes, so every kind of value crosses a piece's end, and the
// pieces already written of a document left to libxml2 are taken back).
#include "TissXml.h"
#include "common/BibliotecaXml.h"
#include "common/Hashes.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace TissXmlCasos {

namespace {

// Only a cast, with no copy: the text must live until the libxml2 call returns. A temporary such
// as toUtf8().constData() in the same expression does, and libxml2 copies the content into the
// node.
const xmlChar *x(const char *t)
{
    return reinterpret_cast<const xmlChar *>(t);
}

// Every Latin-1 character but NUL, as UTF-8.
QByteArray latin1Inteiro()
{
    QString s;
    // Starts at 1 because libxml2 takes C strings, which a NUL would cut short. From 0x80 on each
    // character takes two bytes, so the result has 127 + 256 = 383.
    for (int c = 1; c <= 0xFF; ++c)
        s += QChar(char16_t(c));
    return s.toUtf8();
}

// A document to build and which writer should manage it. monta adds to a root that already exists
// and gets the ans namespace to put on its elements.
struct Caso
{
    const char *nome;
    bool proprio; // the program's writer writes it (else libxml2 does)
    std::function<void(const BibliotecaXml &, xmlDocPtr, xmlNodePtr, xmlNsPtr)> monta;
};

// Owns the libxml2 tree that a case builds. The nodes belong to the document and are freed with
// it, so pointers taken from doc are good only while this object lives.
class Documento
{
public:
    explicit Documento(const Caso &c) : xml(BibliotecaXml::carrega())
    {
        doc = xml.newDoc(x("1.0"));
        // The root is made without a namespace, since a namespace has to be declared on an
        // existing node; setNs gives it the prefix afterwards.
        xmlNodePtr raiz = xml.newDocNode(doc, nullptr, x("mensagemTISS"), nullptr);
        xml.docSetRootElement(doc, raiz);
        xmlNsPtr ans = xml.newNs(raiz, x("http://www.ans.gov.br/padroes/tiss/schemas"), x("ans"));
        xmlNsPtr xsi = xml.newNs(raiz, x("http://www.w3.org/2001/XMLSchema-instance"), x("xsi"));
        xml.newNsProp(raiz, xsi, x("schemaLocation"), x("http://a b/tissV3_04_01.xsd"));
        xml.setNs(raiz, ans);
        c.monta(xml, doc, raiz, ans);
    }
    ~Documento() { xml.freeDoc(doc); }
    const BibliotecaXml &xml;
    xmlDocPtr doc = nullptr;
};

} // namespace

TEST(TissXmlTest, WriterAndHashGiveTheLibrarysBytesAndTheQStringHash)
{
    // The lambda below captures this by reference, so it has to outlive the loop that runs the
    // cases.
    const QByteArray latin1 = latin1Inteiro();
    const Caso casos[] = {
        {"a lot's shape", true, [](const BibliotecaXml &xml, xmlDocPtr, xmlNodePtr raiz, xmlNsPtr ans) {
             xmlNodePtr cab = xml.newChild(raiz, ans, x("cabecalho"), nullptr);
             // newTextChild takes its content as plain text and escapes it, while newChild would
             // read an ampersand in it as the start of an entity.
             xml.newTextChild(cab, ans, x("tipoTransacao"), x("ENVIO_LOTE_GUIAS"));
             // An element with no content, to check that the empty form is written as libxml2
             // writes it.
             xml.newChild(cab, ans, x("vazio"), nullptr);
             xmlNodePtr guias = xml.newChild(xml.newChild(raiz, ans, x("lote"), nullptr), ans, x("guiasTISS"), nullptr);
             for (int g = 0; g < 3; ++g) {
                 xmlNodePtr guia = xml.newChild(guias, ans, x("guiaSP-SADT"), nullptr);
                 xml.newTextChild(guia, ans, x("numero"), x(QByteArray::number(g).constData()));
                 xml.newTextChild(xml.newChild(guia, ans, x("grupo"), nullptr), ans, x("valor"), x("12.50"));
             }
             xml.newTextChild(xml.newChild(raiz, ans, x("epilogo"), nullptr), ans, x("hash"), x("0123"));
         }},
        {"every Latin-1 character and the markup ones", true, [&](const BibliotecaXml &xml, xmlDocPtr, xmlNodePtr raiz, xmlNsPtr ans) {
             xml.newTextChild(raiz, ans, x("todos"), x(latin1.constData()));
             // The "&amp;" here is five literal characters, so its ampersand must be escaped
             // again. The \r matters too: written raw, it would be lost when the file is read.
             xml.newTextChild(raiz, ans, x("marcas"), x("a<b>c&d\"e'f\r\ng\th]]>&amp;"));
         }},
        {"characters outside Latin-1 (the library's character references)", false,
         [](const BibliotecaXml &xml, xmlDocPtr, xmlNodePtr raiz, xmlNsPtr ans) {
             // Curly quotes, an emoji and ő have no byte in ISO-8859-1, so the program's own
             // writer gives the document up.
             xml.newTextChild(raiz, ans, x("fora"), x("Zo\xC3\xAB \xE2\x80\x9CN\xC3\xA1\xE2\x80\x9D \xF0\x9F\x98\x80 \xC5\x91"));
             xml.newTextChild(raiz, ans, x("cp1252"), x("\xE2\x82\xAC \xC2\x81 \xC5\x93"));
         }},
        {"a leaf longer than the hash's buffer and leaves crossing its end", true,
         [](const BibliotecaXml &xml, xmlDocPtr, xmlNodePtr raiz, xmlNsPtr ans) {
             QString longo;
             // Cycles through é, ê and ë, so a piece lost or repeated at a buffer's end would
             // usually break the pattern and not go unnoticed.
             for (int i = 0; i < 40000; ++i)
                 longo += QChar(char16_t(0xE9 + i % 3)); // 80,000 bytes of UTF-8
             xml.newTextChild(raiz, ans, x("longo"), x(longo.toUtf8().constData()));
             xmlNodePtr guias = xml.newChild(raiz, ans, x("guias"), nullptr);
             // The number grows from one digit to four, so the leaves differ in length and meet
             // the buffer's end at different points.
             for (int i = 0; i < 4000; ++i)
                 xml.newTextChild(guias, ans, x("nome"),
                                  x(QStringLiteral("Jo\u00E3o da Concei\u00E7\u00E3o %1").arg(i).toUtf8().constData()));
         }},
        {"deeper than the indentation goes", true, [](const BibliotecaXml &xml, xmlDocPtr, xmlNodePtr raiz, xmlNsPtr ans) {
             xmlNodePtr n = raiz;
             // Each new node becomes the parent of the next, which gives 40 nested levels. libxml2
             // stops widening the indentation at a certain depth, and the writer has to stop at
             // the same one.
             for (int i = 0; i < 40; ++i)
                 n = xml.newChild(n, ans, x("nivel"), nullptr);
             xml.newTextChild(n, ans, x("folha"), x("fundo"));
             xml.newChild(n, ans, x("vazia"), nullptr);
         }},
        {"text beside elements", true, [](const BibliotecaXml &xml, xmlDocPtr doc, xmlNodePtr raiz, xmlNsPtr ans) {
             // Where text stands beside elements, libxml2 adds no line breaks or indentation, as
             // they would become part of the text.
             xmlNodePtr misto = xml.newChild(raiz, ans, x("misto"), x("antes"));
             xmlNodePtr dentro = xml.newChild(misto, ans, x("dentro"), nullptr);
             // With a null namespace newChild takes the parent's, so semPrefixo still comes out
             // with the ans prefix.
             xml.newTextChild(xml.newChild(dentro, nullptr, x("semPrefixo"), nullptr), ans, x("f"), x("1"));
             // Attributes have escapes of their own: a line break or tab must be written as a
             // character reference, because a parser turns a raw one into a space.
             xml.newNsProp(dentro, nullptr, x("attr"), x("a<b>&\"c\"\n\r\t'"));
             (void)doc;
         }},
        {"a default namespace and an attribute outside ASCII", false, [](const BibliotecaXml &xml, xmlDocPtr, xmlNodePtr raiz, xmlNsPtr ans) {
             xmlNodePtr e = xml.newChild(raiz, ans, x("e"), nullptr);
             // A null prefix declares a default namespace. The case expects the program's writer
             // to leave this document to libxml2.
             xml.newNs(e, x("http://www.w3.org/2001/XMLSchema"), nullptr);
             xmlNodePtr f = xml.newChild(e, ans, x("f"), nullptr);
             xml.newNsProp(f, nullptr, x("nome"), x("Jo\xC3\xA3o"));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Documento d(c);
        // libxml2's output is the reference for everything below, whichever writer made the bytes.
        const QByteArray biblioteca = TissXml::serializaBiblioteca(d.doc);
        EXPECT_EQ(TissXml::serializa(d.doc), biblioteca);
        const std::optional<QByteArray> proprio = TissXml::serializaPropria(d.doc);
        // Without this, a writer that gave up on every document would pass, since serializa would
        // then simply return the library's bytes.
        EXPECT_EQ(proprio.has_value(), c.proprio);
        if (proprio) {
            EXPECT_EQ(*proprio, biblioteca);
        }
        xmlNodePtr raiz = d.xml.docGetRootElement(d.doc);
        // The hash taken straight from the tree must equal the MD5 of the whole text built first.
        EXPECT_EQ(TissXml::hashMd5(raiz), Hashes::CalcHash2(TissXml::textoHash(raiz), Hashes::haMD5));

        QTemporaryDir pasta;
        // One byte splits every multi-byte value, 7 makes the splits fall at shifting places, and
        // 65,536 holds a small document whole.
        for (const qsizetype pedaco : {qsizetype(1), qsizetype(7), qsizetype(1) << 16}) {
            SCOPED_TRACE(pedaco);
            const QString caminho = pasta.filePath(QStringLiteral("lote-%1.xml").arg(pedaco));
            {
                // The inner scope closes the file, so all is on disk before it is read back.
                QFile f(caminho);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                EXPECT_TRUE(TissXml::serializa(d.doc, f, pedaco));
            }
            QFile lido(caminho);
            ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
            EXPECT_EQ(lido.readAll(), biblioteca);
        }
        // a file saved under its name only when complete, as the new lots' files are
        const QString salvo = pasta.filePath(QStringLiteral("salvo.xml"));
        {
            QSaveFile f(salvo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Small pieces again, so a document left to libxml2 has to be taken back from a
            // QSaveFile as well as from a QFile.
            EXPECT_TRUE(TissXml::serializa(d.doc, f, 7));
            // Until commit the bytes are in a temporary file, and the final name does not exist
            // yet.
            EXPECT_TRUE(f.commit());
        }
        QFile lido(salvo);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
        EXPECT_EQ(lido.readAll(), biblioteca);
    }
}

TEST(TissXmlTest, AFileThatRefusesAWriteIsReported)
{
    const Caso c{"a lot's shape", true, [](const BibliotecaXml &xml, xmlDocPtr, xmlNodePtr raiz, xmlNsPtr ans) {
                     xml.newTextChild(raiz, ans, x("tipoTransacao"), x("ENVIO_LOTE_GUIAS"));
                 }};
    Documento d(c);
    // On Linux this device can be opened for writing but fails each write as if the disk were
    // full; elsewhere the test is skipped.
    QFile cheio(QStringLiteral("/dev/full"));
    // Unbuffered, so the failure comes back from the write itself. With a buffer so short a
    // document could seem written and fail only on flushing.
    if (!cheio.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(TissXml::serializa(d.doc, cheio, 16));
}

} // namespace TissXmlCasos
