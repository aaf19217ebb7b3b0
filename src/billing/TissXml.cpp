#include "TissXml.h"

#include "common/BibliotecaXml.h"
#include "common/Cp1252.h"
#include "common/Hashes.h"

#include <QCryptographicHash>

#include <cstring>

namespace TissXml {

namespace {

// The leaves' texts in document order, as UTF-8 bytes: a leaf's text nodes are read in place; a
// leaf holding anything else (an entity reference) is read through libxml2.
void junta(const BibliotecaXml &xml, xmlNodePtr no, QByteArray &texto)
{
    bool temElemento = false;
    for (xmlNodePtr f = no->children; f; f = f->next) {
        if (f->type == XML_ELEMENT_NODE) {
            temElemento = true;
            junta(xml, f, texto);
        }
    }
    if (temElemento || xml.strEqual(no->name, reinterpret_cast<const xmlChar *>("hash")))
        return;
    bool soTexto = true;
    for (xmlNodePtr f = no->children; f && soTexto; f = f->next)
        soTexto = f->type == XML_TEXT_NODE || f->type == XML_CDATA_SECTION_NODE;
    if (soTexto) {
        for (xmlNodePtr f = no->children; f; f = f->next) {
            if (f->content)
                texto += reinterpret_cast<const char *>(f->content);
        }
        return;
    }
    xmlChar *conteudo = xml.nodeGetContent(no);
    if (conteudo) {
        texto += reinterpret_cast<const char *>(conteudo);
        xml.libera(conteudo);
    }
}

QByteArray textoUtf8(xmlNodePtr raiz)
{
    QByteArray texto;
    if (raiz)
        junta(BibliotecaXml::carrega(), raiz, texto);
    return texto;
}

// UTF-8 as Windows-1252 bytes in place of QString + Cp1252::encode, with the same bytes: a
// character without a byte is "?", one outside the BMP one "?". False on bytes that are not
// well-formed UTF-8 (the caller goes through QString, which has its own rule for them).
bool utf8ParaCp1252(const QByteArray &utf8, QByteArray &saida)
{
    saida.resize(utf8.size()); // never longer than the UTF-8
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.constData());
    const unsigned char *const fim = p + utf8.size();
    char *o = saida.data();
    while (p < fim) {
        const unsigned char b = *p;
        if (b < 0x80) {
            *o++ = char(b);
            ++p;
            continue;
        }
        int n = 0;
        char32_t c = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            n = 1;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 2;
            c = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 3;
            c = b & 0x07;
        } else {
            return false;
        }
        if (fim - p <= n)
            return false;
        for (int i = 1; i <= n; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[i] & 0x3F);
        }
        if ((n == 2 && c < 0x800) || (n == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        const int byte = c > 0xFFFF ? -1 : Cp1252::byteOf(char16_t(c));
        *o++ = byte < 0 ? '?' : char(byte);
        p += n + 1;
    }
    saida.resize(o - saida.data());
    return true;
}

// ---- the writer -------------------------------------------------------------------------
// The bytes libxml2 writes for a document saved as ISO-8859-1 and indented (xmlsave.c): two
// spaces a level (at most 30 levels), an element holding text written on one line with what it
// holds, an empty element as "<a/>", text escaped as &lt; &gt; &amp; &#13;, attribute values as
// &lt; &gt; &amp; &quot; &#10; &#13; &#9;.

bool ascii(const xmlChar *s)
{
    for (; *s; ++s)
        if (*s >= 0x80)
            return false;
    return true;
}

class Escritor
{
public:
    explicit Escritor(QByteArray &saida) : m_saida(saida) {}

    bool documento(xmlDocPtr doc)
    {
        const xmlNodePtr raiz = doc->children;
        if (!raiz || raiz->type != XML_ELEMENT_NODE || raiz->next || doc->standalone != -1)
            return false;
        if (doc->version && std::strcmp(reinterpret_cast<const char *>(doc->version), "1.0") != 0)
            return false;
        m_saida.append("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
        if (!elemento(raiz, 0, true, true))
            return false;
        m_saida.append('\n');
        return true;
    }

private:
    void recuo(int nivel)
    {
        static const char espacos[] = "                                                            "; // 60
        m_saida.append(espacos, 2 * (nivel > 30 ? 30 : nivel));
    }

    bool nomeQualificado(xmlNsPtr ns, const xmlChar *nome)
    {
        if (ns && ns->prefix) {
            if (!ascii(ns->prefix))
                return false;
            m_saida.append(reinterpret_cast<const char *>(ns->prefix));
            m_saida.append(':');
        }
        if (!ascii(nome))
            return false;
        m_saida.append(reinterpret_cast<const char *>(nome));
        return true;
    }

    bool declaracoes(xmlNsPtr ns)
    {
        for (; ns; ns = ns->next) {
            if (ns->type != XML_LOCAL_NAMESPACE || !ns->href)
                continue;
            if (ns->prefix && std::strcmp(reinterpret_cast<const char *>(ns->prefix), "xml") == 0)
                continue;
            if (!ascii(ns->href) || std::strchr(reinterpret_cast<const char *>(ns->href), '"'))
                return false;
            if (ns->prefix) {
                if (!ascii(ns->prefix))
                    return false;
                m_saida.append(" xmlns:");
                m_saida.append(reinterpret_cast<const char *>(ns->prefix));
            } else {
                m_saida.append(" xmlns");
            }
            m_saida.append("=\"");
            m_saida.append(reinterpret_cast<const char *>(ns->href));
            m_saida.append('"');
        }
        return true;
    }

    bool atributo(xmlAttrPtr a)
    {
        m_saida.append(' ');
        if (!nomeQualificado(a->ns, a->name))
            return false;
        m_saida.append("=\"");
        for (xmlNodePtr t = a->children; t; t = t->next) {
            if (t->type != XML_TEXT_NODE)
                return false;
            if (!t->content)
                continue;
            for (const xmlChar *p = t->content; *p; ++p) {
                switch (*p) {
                case '<': m_saida.append("&lt;"); break;
                case '>': m_saida.append("&gt;"); break;
                case '&': m_saida.append("&amp;"); break;
                case '"': m_saida.append("&quot;"); break;
                case '\n': m_saida.append("&#10;"); break;
                case '\r': m_saida.append("&#13;"); break;
                case '\t': m_saida.append("&#9;"); break;
                default:
                    if (*p >= 0x80)
                        return false;
                    m_saida.append(char(*p));
                }
            }
        }
        m_saida.append('"');
        return true;
    }

    // A text node's UTF-8 as ISO-8859-1, escaped; false on a character outside ISO-8859-1.
    bool texto(const xmlChar *s)
    {
        const xmlChar *inicio = s;
        for (;; ++s) {
            const xmlChar b = *s;
            if (b >= 0x80 || b == '<' || b == '>' || b == '&' || b == '\r' || b == 0) {
                m_saida.append(reinterpret_cast<const char *>(inicio), s - inicio);
                if (b == 0)
                    return true;
                if (b >= 0x80) {
                    if ((b != 0xC2 && b != 0xC3) || (s[1] & 0xC0) != 0x80)
                        return false;
                    m_saida.append(char(((b & 0x03) << 6) | (s[1] & 0x3F)));
                    ++s;
                } else {
                    m_saida.append(b == '<' ? "&lt;" : b == '>' ? "&gt;" : b == '&' ? "&amp;" : "&#13;");
                }
                inicio = s + 1;
            }
        }
    }

    bool elemento(xmlNodePtr no, int nivel, bool formatado, bool raiz)
    {
        if (formatado && !raiz)
            recuo(nivel);
        m_saida.append('<');
        if (!nomeQualificado(no->ns, no->name) || !declaracoes(no->nsDef))
            return false;
        for (xmlAttrPtr a = no->properties; a; a = a->next)
            if (!atributo(a))
                return false;
        if (!no->children) {
            m_saida.append("/>");
            return true;
        }
        bool filhosFormatados = formatado;
        for (xmlNodePtr f = no->children; f && filhosFormatados; f = f->next)
            if (f->type == XML_TEXT_NODE || f->type == XML_CDATA_SECTION_NODE || f->type == XML_ENTITY_REF_NODE)
                filhosFormatados = false;
        m_saida.append('>');
        if (filhosFormatados)
            m_saida.append('\n');
        for (xmlNodePtr f = no->children; f; f = f->next) {
            if (f->type == XML_ELEMENT_NODE) {
                if (!elemento(f, nivel + 1, filhosFormatados, false))
                    return false;
            } else if (f->type == XML_TEXT_NODE && f->name && std::strcmp(reinterpret_cast<const char *>(f->name), "text") == 0) {
                if (f->content && !texto(f->content))
                    return false;
            } else {
                return false; // comments, CDATA, entity references, text written raw: libxml2's
            }
            if (filhosFormatados)
                m_saida.append('\n');
        }
        if (filhosFormatados)
            recuo(nivel);
        m_saida.append("</");
        nomeQualificado(no->ns, no->name);
        m_saida.append('>');
        return true;
    }

    QByteArray &m_saida;
};

} // namespace

QString textoHash(xmlNodePtr raiz)
{
    return QString::fromUtf8(textoUtf8(raiz));
}

QString hashMd5(xmlNodePtr raiz)
{
    const QByteArray utf8 = textoUtf8(raiz);
    QByteArray bytes;
    if (!utf8ParaCp1252(utf8, bytes))
        return Hashes::CalcHash2(QString::fromUtf8(utf8), Hashes::haMD5);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

std::optional<QByteArray> serializaPropria(xmlDocPtr doc)
{
    QByteArray bytes;
    bytes.reserve(1 << 16);
    if (doc && Escritor(bytes).documento(doc))
        return bytes;
    return std::nullopt;
}

QByteArray serializa(xmlDocPtr doc)
{
    if (std::optional<QByteArray> bytes = serializaPropria(doc))
        return *std::move(bytes);
    return serializaBiblioteca(doc);
}

QByteArray serializaBiblioteca(xmlDocPtr doc)
{
    xmlChar *memoria = nullptr;
    int tamanho = 0;
    const BibliotecaXml &xml = BibliotecaXml::carrega();
    xml.docDumpFormatMemoryEnc(doc, &memoria, &tamanho, "ISO-8859-1", 1);
    QByteArray bytes(reinterpret_cast<const char *>(memoria), tamanho);
    xml.libera(memoria);
    return bytes;
}

} // namespace TissXml
