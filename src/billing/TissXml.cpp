#include "TissXml.h"

#include "common/BibliotecaXml.h"

namespace TissXml {

namespace {

void junta(const BibliotecaXml &xml, xmlNodePtr no, QString &texto)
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
    xmlChar *conteudo = xml.nodeGetContent(no);
    if (conteudo) {
        texto += QString::fromUtf8(reinterpret_cast<const char *>(conteudo));
        xml.libera(conteudo);
    }
}

} // namespace

QString textoHash(xmlNodePtr raiz)
{
    QString texto;
    if (raiz)
        junta(BibliotecaXml::carrega(), raiz, texto);
    return texto;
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
