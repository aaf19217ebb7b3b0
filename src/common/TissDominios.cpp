/*
 * Reads the XSD files of a TISS version into maps of simple and complex types, keyed by name, and
 * answers questions about their values and elements. The queries get their data from esquema,
 * which keeps one Esquema per version behind a mutex and has carrega fill it on first use, with a
 * Leitor that follows the includes. After that it is read-only. valoresDe and filho search it,
 * going up through base types. When loading fails the maps are empty, so lookups find nothing, and
 * erro holds the reason.
 */
#include "TissDominios.h"

#include "BibliotecaXml.h"
#include "TissEsquemas.h"
#include "TissVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <memory>

namespace TissDominios {

namespace {

// Declared ahead because the two types refer to each other: an Elemento may own a Complexo, which
// holds a list of Elemento.
struct Complexo;

// An element of a complex type: its name and either its named type or its own nested type.
struct Elemento
{
    QString nome;
    QString tipo; // local name, prefix dropped
    // Null unless the element has a complexType written inside it; when set, tipoDoElemento
    // follows it and ignores tipo.
    std::shared_ptr<Complexo> interno;
};

struct Complexo
{
    QString base; // the type it extends or restricts (complexContent)
    QList<Elemento> elementos;
};

struct Simples
{
    // Where valoresDe goes on looking when valores is empty.
    QString base;
    QStringList valores;
};

// What one version's schemas define.
struct Esquema
{
    // Empty when the schemas were read; disponivel tests nothing else.
    QString erro;
    QHash<QString, Simples> simples;
    QHash<QString, std::shared_ptr<Complexo>> complexos;
};

// The maps are keyed by the bare name attribute, while references carry a prefix:
// "ans:dm_tipoAtendimento" has to become "dm_tipoAtendimento" to be found.
QString local(const QString &nome)
{
    const qsizetype i = nome.indexOf(QLatin1Char(':'));
    return i < 0 ? nome : nome.mid(i + 1);
}

// A value may be spread over several child nodes, so their contents are joined. A missing
// attribute and an empty one both give empty text.
QString atributo(const xmlNode *no, const char *nome)
{
    for (const xmlAttr *a = no->properties; a; a = a->next) {
        if (qstrcmp(reinterpret_cast<const char *>(a->name), nome) != 0)
            continue;
        QString v;
        for (const xmlNode *t = a->children; t; t = t->next)
            if (t->content)
                v += QString::fromUtf8(reinterpret_cast<const char *>(t->content));
        return v;
    }
    return {};
}

// libxml2 keeps the prefix apart from the name, so this matches whatever prefix the schema uses
// for XSD.
bool elementoXsd(const xmlNode *no, const char *nome)
{
    return no->type == XML_ELEMENT_NODE && qstrcmp(reinterpret_cast<const char *>(no->name), nome) == 0;
}

// Fills one Esquema from a main file and its includes. m_lidos lasts as long as the reader, so
// each version needs a new one.
class Leitor
{
public:
    Leitor(const BibliotecaXml &xml, Esquema &e) : m_xml(xml), m_e(e) {}

    // Reads one schema file and the files it includes or imports (each once).
    bool le(const QString &arquivo)
    {
        const QString caminho = QFileInfo(arquivo).absoluteFilePath();
        if (m_lidos.contains(caminho))
            return true;
        // Marked before parsing: two files that include each other would otherwise recurse without
        // end.
        m_lidos.insert(caminho);
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            m_e.erro =
                QStringLiteral("Não foi possível abrir o esquema TISS %1.").arg(QDir::toNativeSeparators(caminho));
            return false;
        }
        const QByteArray bytes = f.readAll();
        xmlParserCtxtPtr ctxt = m_xml.newParserCtxt();
        if (!ctxt) {
            m_e.erro = QStringLiteral("Sem memória para ler o esquema TISS.");
            return false;
        }
        const QByteArray url = QFile::encodeName(caminho);
        xmlDocPtr doc =
            m_xml.ctxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), url.constData(), nullptr,
                                 XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOWARNING | XML_PARSE_NOERROR);
        // The document does not depend on the context, so this is freed before the check, on
        // success and failure alike.
        m_xml.freeParserCtxt(ctxt);
        if (!doc) {
            m_e.erro = QStringLiteral("O esquema TISS %1 não pôde ser lido.").arg(QDir::toNativeSeparators(caminho));
            return false;
        }
        // Only collected here and read after freeDoc, so a chain of includes holds one document
        // tree in memory at a time. What is kept from the tree is copied into QStrings first.
        QStringList incluidos;
        if (const xmlNode *raiz = m_xml.docGetRootElement(doc)) {
            for (const xmlNode *no = raiz->children; no; no = no->next) {
                if (no->type != XML_ELEMENT_NODE)
                    continue;
                if (elementoXsd(no, "include") || elementoXsd(no, "import")) {
                    const QString onde = atributo(no, "schemaLocation");
                    // a location on the network is never fetched (the program's files hold all)
                    if (!onde.isEmpty() && !onde.contains(QLatin1String("://")))
                        incluidos << QFileInfo(caminho).dir().filePath(onde);
                } else if (elementoXsd(no, "simpleType")) {
                    const QString nome = atributo(no, "name");
                    if (!nome.isEmpty())
                        m_e.simples.insert(nome, simples(no));
                } else if (elementoXsd(no, "complexType")) {
                    const QString nome = atributo(no, "name");
                    if (!nome.isEmpty())
                        m_e.complexos.insert(nome, complexo(no));
                }
            }
        }
        m_xml.freeDoc(doc);
        for (const QString &i : incluidos)
            if (!le(i))
                return false;
        return true;
    }

private:
    // Only a restriction is read. A list or union leaves both fields empty, and valoresDe then
    // finds no values for it.
    static Simples simples(const xmlNode *tipo)
    {
        Simples s;
        for (const xmlNode *r = tipo->children; r; r = r->next) {
            if (!elementoXsd(r, "restriction"))
                continue;
            s.base = local(atributo(r, "base"));
            for (const xmlNode *v = r->children; v; v = v->next)
                if (elementoXsd(v, "enumeration"))
                    s.valores << atributo(v, "value");
        }
        return s;
    }

    // The elements of a model group (sequence, choice, all, nested at any depth).
    static void grupo(const xmlNode *no, Complexo &c)
    {
        for (const xmlNode *f = no->children; f; f = f->next) {
            if (f->type != XML_ELEMENT_NODE)
                continue;
            if (elementoXsd(f, "element")) {
                Elemento e;
                e.nome = atributo(f, "name");
                if (e.nome.isEmpty()) // a reference (the signature): no value of ours
                    continue;
                // Stays empty when the type is written inside the element. No unnamed type enters
                // the maps, so looking it up finds nothing.
                e.tipo = local(atributo(f, "type"));
                for (const xmlNode *d = f->children; d; d = d->next)
                    if (elementoXsd(d, "complexType"))
                        e.interno = complexo(d);
                c.elementos << e;
            } else if (elementoXsd(f, "sequence") || elementoXsd(f, "choice") || elementoXsd(f, "all")) {
                // Nested groups go into the same flat list, so a path names elements only, never
                // the sequence or choice around them.
                grupo(f, c);
            }
        }
    }

    // Works with grupo in mutual recursion: grupo calls back here for an element with its own
    // nested type.
    static std::shared_ptr<Complexo> complexo(const xmlNode *tipo)
    {
        auto c = std::make_shared<Complexo>();
        for (const xmlNode *f = tipo->children; f; f = f->next) {
            if (f->type != XML_ELEMENT_NODE)
                continue;
            if (elementoXsd(f, "complexContent")) {
                for (const xmlNode *x = f->children; x; x = x->next) {
                    if (elementoXsd(x, "extension") || elementoXsd(x, "restriction")) {
                        c->base = local(atributo(x, "base"));
                        // Only the elements written in this type are listed; the inherited ones
                        // stay in the base type, where filho goes on to look.
                        grupo(x, *c);
                    }
                }
            } else if (elementoXsd(f, "sequence") || elementoXsd(f, "choice") || elementoXsd(f, "all")) {
                grupo(f, *c);
            }
        }
        return c;
    }

    const BibliotecaXml &m_xml;
    Esquema &m_e;
    QSet<QString> m_lidos;
};

// Never gives null: a failure comes back as an Esquema with erro set and empty maps, so callers
// use the pointer unchecked.
std::shared_ptr<const Esquema> carrega(int versao)
{
    auto e = std::make_shared<Esquema>();
    const QString pasta = pastaVersao(versao);
    if (pasta.isEmpty()) {
        e->erro = QStringLiteral("Versão do TISS desconhecida: %1.").arg(versao);
        return e;
    }
    const BibliotecaXml &xml = BibliotecaXml::carrega();
    if (!xml.erro.isEmpty()) {
        e->erro = xml.mensagemErro();
        return e;
    }
    Leitor leitor(xml, *e);
    if (!leitor.le(TissEsquemas::arquivoEsquema(pasta))) {
        // A failed include may come after other types were stored; clearing them keeps a half-read
        // version from answering some queries and not others.
        e->simples.clear();
        e->complexos.clear();
    }
    return e;
}

std::shared_ptr<const Esquema> esquema(int versao)
{
    static QMutex mutex;
    static QHash<int, std::shared_ptr<const Esquema>> lidos;
    QMutexLocker trava(&mutex);
    auto it = lidos.constFind(versao);
    if (it != lidos.cend())
        return *it;
    // read under the lock: a second thread asking for the same version waits for this reading
    std::shared_ptr<const Esquema> e = carrega(versao);
    // A failure is stored as well, so a version that could not be read is not tried again while
    // the process runs.
    lidos.insert(versao, e);
    return e;
}

// The values of a simple type, through the types it restricts.
const QStringList *valoresDe(const Esquema &e, const QString &tipo)
{
    QString t = tipo;
    // A type with no enumerations of its own takes those of the nearest base that has some. A base
    // outside the map, such as the XSD string, ends the search with null. The limit of 16 steps
    // stops types that name each other as base. The pointer returned belongs to e and must not
    // outlive it.
    for (int passos = 0; passos < 16 && !t.isEmpty(); ++passos) {
        const auto it = e.simples.constFind(t);
        if (it == e.simples.cend())
            return nullptr;
        if (!it->valores.isEmpty())
            return &it->valores;
        t = it->base;
    }
    return nullptr;
}

// The type's own elements are searched before those of its base, so an element declared again in a
// derived type wins. The step limit ends a circular chain of bases.
const Elemento *filho(const Esquema &e, const Complexo *c, const QString &nome)
{
    for (int passos = 0; c && passos < 16; ++passos) {
        for (const Elemento &el : c->elementos)
            if (el.nome == nome)
                return &el;
        if (c->base.isEmpty())
            return nullptr;
        const auto it = e.complexos.constFind(c->base);
        c = it == e.complexos.cend() ? nullptr : it->get();
    }
    return nullptr;
}

} // namespace

QString textoVersao(int versao)
{
    for (const TissVersion &v : TissVersions())
        if (v.code == versao && versao >= 1 && versao <= 9)
            return v.text;
    return {};
}

QString pastaVersao(int versao)
{
    if (versao == 8) // 4.00.01 has no schema of its own: the 4.01.00 one validates its files
        return pastaVersao(9);
    QString t = textoVersao(versao);
    // "4.01.00" becomes "4_01_00"; an unknown version stays empty, which carrega reports as an
    // error.
    return t.replace(QLatin1Char('.'), QLatin1Char('_'));
}

bool disponivel(int versao)
{
    return esquema(versao)->erro.isEmpty();
}

QString erro(int versao)
{
    return esquema(versao)->erro;
}

bool define(int versao, const QString &tipo)
{
    return valoresDe(*esquema(versao), tipo) != nullptr;
}

QStringList valores(int versao, const QString &tipo)
{
    const auto e = esquema(versao);
    const QStringList *v = valoresDe(*e, tipo);
    return v ? *v : QStringList();
}

bool aceita(int versao, const QString &tipo, const QString &codigo)
{
    const auto e = esquema(versao);
    const QStringList *v = valoresDe(*e, tipo);
    // Null also covers a version whose schemas could not be read, so every code passes then;
    // disponivel tells that case apart.
    return !v || v->contains(codigo);
}

QString tipoDoElemento(int versao, const QString &tipoComplexo, const QString &caminho)
{
    const auto e = esquema(versao);
    const auto raiz = e->complexos.constFind(tipoComplexo);
    if (raiz == e->complexos.cend())
        return {};
    const Complexo *c = raiz->get();
    // Empty parts are dropped, so "/a//b" is the same as "a/b", and an empty path gives no type.
    const QStringList partes = caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const Elemento *el = filho(*e, c, partes.at(i));
        if (!el)
            return {};
        // For "dadosAtendimento/tipoAtendimento" the first round moves c into the type of
        // dadosAtendimento, and the second returns the type name of tipoAtendimento. A last
        // element with a complex or built-in type is not in simples and gives empty text.
        if (i == partes.size() - 1)
            return e->simples.contains(el->tipo) ? el->tipo : QString();
        if (el->interno) {
            // A plain pointer is enough, since e keeps the whole schema alive until the return.
            c = el->interno.get();
        } else {
            const auto it = e->complexos.constFind(el->tipo);
            if (it == e->complexos.cend())
                return {};
            c = it->get();
        }
    }
    return {};
}

} // namespace TissDominios
