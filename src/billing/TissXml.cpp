#include "TissXml.h"

#include "BibliotecaXml.h"
#include "Cp1252.h"
#include "Hashes.h"
#include "ResumoRapido.h"

#include <QCryptographicHash>
#include <QFileDevice>

#include <algorithm>
#include <optional>

#include <cstring>

namespace TissXml {

namespace {

// The leaves' texts in document order, as UTF-8 pieces handed to `poe` (each a NUL-terminated
// text): a leaf's text nodes are read in place; a leaf holding anything else (an entity
// reference) is read through libxml2.
template <typename Poe>
void junta(const BibliotecaXml &xml, xmlNodePtr no, Poe &poe)
{
    bool temElemento = false;
    for (xmlNodePtr f = no->children; f; f = f->next) {
        if (f->type == XML_ELEMENT_NODE) {
            temElemento = true;
            junta(xml, f, poe);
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
                poe(reinterpret_cast<const char *>(f->content));
        }
        return;
    }
    xmlChar *conteudo = xml.nodeGetContent(no);
    if (conteudo) {
        poe(reinterpret_cast<const char *>(conteudo));
        xml.libera(conteudo);
    }
}

QByteArray textoUtf8(xmlNodePtr raiz)
{
    QByteArray texto;
    const auto poe = [&texto](const char *pedaco) { texto += pedaco; };
    if (raiz)
        junta(BibliotecaXml::carrega(), raiz, poe);
    return texto;
}

// UTF-8 as Windows-1252 bytes in place of QString + Cp1252::encode, with the same bytes: a
// character without a byte is "?", one outside the BMP one "?". Written from `o` on (never more
// bytes than the UTF-8's); the end of what was written, or nothing on bytes that are not
// well-formed UTF-8 (the caller goes through QString, which has its own rule for them).
char *paraCp1252(const unsigned char *p, const unsigned char *const fim, char *o)
{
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
            return nullptr;
        }
        if (fim - p <= n)
            return nullptr;
        for (int i = 1; i <= n; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return nullptr;
            c = (c << 6) | (p[i] & 0x3F);
        }
        if ((n == 2 && c < 0x800) || (n == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
            return nullptr;
        const int byte = c > 0xFFFF ? -1 : Cp1252::byteOf(char16_t(c));
        *o++ = byte < 0 ? '?' : char(byte);
        p += n + 1;
    }
    return o;
}

bool utf8ParaCp1252(const QByteArray &utf8, QByteArray &saida)
{
    saida.resize(utf8.size()); // never longer than the UTF-8
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.constData());
    char *const fim = paraCp1252(p, p + utf8.size(), saida.data());
    if (!fim)
        return false;
    saida.resize(fim - saida.data());
    return true;
}

// The MD5 of the leaves' texts as Windows-1252 fed a buffer at a time, the text never held
// whole. False when a piece is not well-formed UTF-8 on its own (the caller then reads the whole
// text, as a piece may end inside a character the next one completes).
class Md5Folhas
{
public:
    Md5Folhas() { m_buf.resize(kTamanho); }

    void operator()(const char *pedaco)
    {
        if (!m_ok)
            return;
        const qsizetype n = qsizetype(std::strlen(pedaco));
        if (n > kTamanho - m_usados)
            despeja();
        const auto *p = reinterpret_cast<const unsigned char *>(pedaco);
        if (n > kTamanho) {
            QByteArray grande(n, Qt::Uninitialized);
            char *const fim = paraCp1252(p, p + n, grande.data());
            m_ok = fim != nullptr;
            if (m_ok)
                m_md5.addData(QByteArrayView(grande.constData(), fim - grande.constData()));
            return;
        }
        char *const fim = paraCp1252(p, p + n, m_buf.data() + m_usados);
        m_ok = fim != nullptr;
        if (m_ok)
            m_usados = fim - m_buf.data();
    }

    std::optional<QString> hash()
    {
        if (!m_ok)
            return std::nullopt;
        despeja();
        return QString::fromLatin1(m_md5.result().toHex());
    }

private:
    static constexpr qsizetype kTamanho = 1 << 16;

    void despeja()
    {
        m_md5.addData(QByteArrayView(m_buf.constData(), m_usados));
        m_usados = 0;
    }

    QCryptographicHash m_md5{QCryptographicHash::Md5};
    QByteArray m_buf;
    qsizetype m_usados = 0;
    bool m_ok = true;
};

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

// Where the writer's bytes go: a buffer of its own, grown for a document kept in memory, or
// handed to a file a piece at a time when full (the file is then never held whole in memory).
// A byte costs a compare and a store, never a call into QByteArray.
class Saida
{
public:
    // In memory: every byte kept in `bytes`.
    explicit Saida(QByteArray &bytes) : m_buf(bytes) { abre(1 << 16); }
    // Into `arquivo`, through a buffer of `pedaco` bytes.
    Saida(QByteArray &buffer, QIODevice &arquivo, qsizetype pedaco, ResumoRapido *resumo)
        : m_buf(buffer), m_arquivo(&arquivo), m_resumo(resumo)
    {
        abre(pedaco);
    }

    void poe(char c)
    {
        if (m_p == m_fim)
            cabe(1);
        *m_p++ = c;
    }
    void poe(const char *s, qsizetype n)
    {
        if (m_fim - m_p < n)
            cabe(n);
        std::memcpy(m_p, s, size_t(n));
        m_p += n;
    }
    template <qsizetype N>
    void poe(const char (&s)[N])
    {
        poe(s, N - 1);
    }
    void poe(const xmlChar *s)
    {
        poe(reinterpret_cast<const char *>(s), qsizetype(std::strlen(reinterpret_cast<const char *>(s))));
    }

    // The bytes not yet handed over go to the file, or the kept ones are trimmed to what was
    // written. False when the file refused a write.
    bool fecha()
    {
        if (m_arquivo)
            return despeja();
        m_buf.resize(m_p - m_buf.data());
        return true;
    }

private:
    void abre(qsizetype tamanho)
    {
        m_buf.resize(tamanho);
        m_p = m_buf.data();
        m_fim = m_p + tamanho;
    }

    // Room for `n` more bytes: the full buffer handed to the file, or a larger buffer.
    void cabe(qsizetype n)
    {
        if (m_arquivo) {
            despeja();
            if (m_fim - m_p >= n)
                return;
        }
        const qsizetype usados = m_p - m_buf.data();
        const qsizetype tamanho = std::max(2 * m_buf.size(), usados + n);
        m_buf.resize(tamanho);
        m_p = m_buf.data() + usados;
        m_fim = m_buf.data() + tamanho;
    }

    bool despeja()
    {
        const qsizetype n = m_p - m_buf.data();
        if (n > 0 && m_ok) {
            m_ok = m_arquivo->write(m_buf.constData(), n) == n;
            if (m_resumo)
                m_resumo->adiciona(QByteArrayView(m_buf.constData(), n));
        }
        m_p = m_buf.data();
        return m_ok;
    }

    QByteArray &m_buf;
    QIODevice *m_arquivo = nullptr;
    ResumoRapido *m_resumo = nullptr;
    char *m_p = nullptr;
    char *m_fim = nullptr;
    bool m_ok = true;
};

class Escritor
{
public:
    explicit Escritor(Saida &saida) : m_saida(saida) {}

    bool documento(xmlDocPtr doc)
    {
        const xmlNodePtr raiz = doc->children;
        if (!raiz || raiz->type != XML_ELEMENT_NODE || raiz->next || doc->standalone != -1)
            return false;
        if (doc->version && std::strcmp(reinterpret_cast<const char *>(doc->version), "1.0") != 0)
            return false;
        m_saida.poe("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
        if (!elemento(raiz, 0, true, true))
            return false;
        m_saida.poe('\n');
        return true;
    }

private:
    void recuo(int nivel)
    {
        static const char espacos[] = "                                                            "; // 60
        m_saida.poe(espacos, 2 * (nivel > 30 ? 30 : nivel));
    }

    bool nomeQualificado(xmlNsPtr ns, const xmlChar *nome)
    {
        if (ns && ns->prefix) {
            if (!ascii(ns->prefix))
                return false;
            m_saida.poe(ns->prefix);
            m_saida.poe(':');
        }
        if (!ascii(nome))
            return false;
        m_saida.poe(nome);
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
                m_saida.poe(" xmlns:");
                m_saida.poe(ns->prefix);
            } else {
                m_saida.poe(" xmlns");
            }
            m_saida.poe("=\"");
            m_saida.poe(ns->href);
            m_saida.poe('"');
        }
        return true;
    }

    bool atributo(xmlAttrPtr a)
    {
        m_saida.poe(' ');
        if (!nomeQualificado(a->ns, a->name))
            return false;
        m_saida.poe("=\"");
        for (xmlNodePtr t = a->children; t; t = t->next) {
            if (t->type != XML_TEXT_NODE)
                return false;
            if (!t->content)
                continue;
            for (const xmlChar *p = t->content; *p; ++p) {
                switch (*p) {
                case '<':
                    m_saida.poe("&lt;");
                    break;
                case '>':
                    m_saida.poe("&gt;");
                    break;
                case '&':
                    m_saida.poe("&amp;");
                    break;
                case '"':
                    m_saida.poe("&quot;");
                    break;
                case '\n':
                    m_saida.poe("&#10;");
                    break;
                case '\r':
                    m_saida.poe("&#13;");
                    break;
                case '\t':
                    m_saida.poe("&#9;");
                    break;
                default:
                    if (*p >= 0x80)
                        return false;
                    m_saida.poe(char(*p));
                }
            }
        }
        m_saida.poe('"');
        return true;
    }

    // A text node's UTF-8 as ISO-8859-1, escaped; false on a character outside ISO-8859-1.
    bool texto(const xmlChar *s)
    {
        const xmlChar *inicio = s;
        for (;; ++s) {
            const xmlChar b = *s;
            if (b >= 0x80 || b == '<' || b == '>' || b == '&' || b == '\r' || b == 0) {
                m_saida.poe(reinterpret_cast<const char *>(inicio), s - inicio);
                if (b == 0)
                    return true;
                if (b >= 0x80) {
                    if ((b != 0xC2 && b != 0xC3) || (s[1] & 0xC0) != 0x80)
                        return false;
                    m_saida.poe(char(((b & 0x03) << 6) | (s[1] & 0x3F)));
                    ++s;
                } else if (b == '<') {
                    m_saida.poe("&lt;");
                } else if (b == '>') {
                    m_saida.poe("&gt;");
                } else if (b == '&') {
                    m_saida.poe("&amp;");
                } else {
                    m_saida.poe("&#13;");
                }
                inicio = s + 1;
            }
        }
    }

    bool elemento(xmlNodePtr no, int nivel, bool formatado, bool raiz)
    {
        if (formatado && !raiz)
            recuo(nivel);
        m_saida.poe('<');
        if (!nomeQualificado(no->ns, no->name) || !declaracoes(no->nsDef))
            return false;
        for (xmlAttrPtr a = no->properties; a; a = a->next)
            if (!atributo(a))
                return false;
        if (!no->children) {
            m_saida.poe("/>");
            return true;
        }
        bool filhosFormatados = formatado;
        for (xmlNodePtr f = no->children; f && filhosFormatados; f = f->next)
            if (f->type == XML_TEXT_NODE || f->type == XML_CDATA_SECTION_NODE || f->type == XML_ENTITY_REF_NODE)
                filhosFormatados = false;
        m_saida.poe('>');
        if (filhosFormatados)
            m_saida.poe('\n');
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
                m_saida.poe('\n');
        }
        if (filhosFormatados)
            recuo(nivel);
        m_saida.poe("</");
        nomeQualificado(no->ns, no->name);
        m_saida.poe('>');
        return true;
    }

    Saida &m_saida;
};

} // namespace

QString textoHash(xmlNodePtr raiz)
{
    return QString::fromUtf8(textoUtf8(raiz));
}

QString hashMd5(xmlNodePtr raiz)
{
    if (raiz) {
        Md5Folhas md5;
        junta(BibliotecaXml::carrega(), raiz, md5);
        if (std::optional<QString> hash = md5.hash())
            return *std::move(hash);
    }
    const QByteArray utf8 = textoUtf8(raiz);
    QByteArray bytes;
    if (!utf8ParaCp1252(utf8, bytes))
        return Hashes::CalcHash2(QString::fromUtf8(utf8), Hashes::haMD5);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

std::optional<QByteArray> serializaPropria(xmlDocPtr doc)
{
    QByteArray bytes;
    Saida saida(bytes);
    if (doc && Escritor(saida).documento(doc) && saida.fecha())
        return bytes;
    return std::nullopt;
}

QByteArray serializa(xmlDocPtr doc)
{
    if (std::optional<QByteArray> bytes = serializaPropria(doc))
        return *std::move(bytes);
    return serializaBiblioteca(doc);
}

bool serializa(xmlDocPtr doc, QFileDevice &arquivo, qsizetype pedaco, ResumoRapido *resumo)
{
    if (!doc)
        return false;
    {
        QByteArray buffer;
        Saida saida(buffer, arquivo, std::max<qsizetype>(pedaco, 1), resumo);
        const bool proprio = Escritor(saida).documento(doc);
        if (proprio)
            return saida.fecha();
    }
    // a document the program's writer leaves to libxml2: what went out is taken back
    if (!arquivo.seek(0) || !arquivo.resize(0))
        return false;
    const QByteArray bytes = serializaBiblioteca(doc);
    if (resumo) {
        resumo->reinicia();
        resumo->adiciona(bytes);
    }
    return arquivo.write(bytes) == bytes.size();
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
