#include "TissXml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>

#include <mutex>

namespace TissXml {

void inicia()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    });
}

namespace {

void junta(xmlNodePtr no, QString &texto)
{
    bool temElemento = false;
    for (xmlNodePtr f = no->children; f; f = f->next) {
        if (f->type == XML_ELEMENT_NODE) {
            temElemento = true;
            junta(f, texto);
        }
    }
    if (temElemento || xmlStrEqual(no->name, reinterpret_cast<const xmlChar *>("hash")))
        return;
    xmlChar *conteudo = xmlNodeGetContent(no);
    if (conteudo) {
        texto += QString::fromUtf8(reinterpret_cast<const char *>(conteudo));
        xmlFree(conteudo);
    }
}

} // namespace

QString textoHash(xmlNodePtr raiz)
{
    QString texto;
    if (raiz)
        junta(raiz, texto);
    return texto;
}

QByteArray serializa(xmlDocPtr doc)
{
    xmlChar *memoria = nullptr;
    int tamanho = 0;
    xmlDocDumpFormatMemoryEnc(doc, &memoria, &tamanho, "ISO-8859-1", 1);
    QByteArray bytes(reinterpret_cast<const char *>(memoria), tamanho);
    xmlFree(memoria);
    return bytes;
}

} // namespace TissXml
