#include "TissXml.h"

#include "common/BibliotecaXml.h"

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

} // namespace

QString textoHash(xmlNodePtr raiz)
{
    QByteArray texto;
    if (raiz)
        junta(BibliotecaXml::carrega(), raiz, texto);
    return QString::fromUtf8(texto);
}

QByteArray serializa(xmlDocPtr doc)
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
