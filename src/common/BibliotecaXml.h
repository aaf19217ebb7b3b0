#pragma once
// libxml2, loaded the first time an XML document (a TISS message, a TISS schema) is written, read
// or checked, not linked: linked, it and the libraries it brings are loaded and relocated at every
// start of the program. Its users call it through this table, typed from its headers (a target
// that includes this header adds libxml2's include folders, as src/billing does). A parsed
// document's nodes are walked by their fields (children, next, parent, name, type, ns).
//
//   const BibliotecaXml &xml = BibliotecaXml::carrega();
//   if (!xml.erro.isEmpty()) -> fail with xml.mensagemErro()
//   xmlDocPtr doc = xml.newDoc(...);
//   xml.libera(texto);                                   // what libxml2 allocated for us
#include <QString>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

struct BibliotecaXml
{
    // the document
    decltype(&xmlNewDoc) newDoc = nullptr;
    decltype(&xmlFreeDoc) freeDoc = nullptr;
    decltype(&xmlDictCreate) dictCreate = nullptr; // a document's names, each held once
    decltype(&xmlNewNs) newNs = nullptr;
    decltype(&xmlSetNs) setNs = nullptr;
    decltype(&xmlNewDocNode) newDocNode = nullptr;
    decltype(&xmlNewChild) newChild = nullptr;
    decltype(&xmlNewTextChild) newTextChild = nullptr;
    decltype(&xmlNewNsProp) newNsProp = nullptr;
    decltype(&xmlDocSetRootElement) docSetRootElement = nullptr;
    decltype(&xmlDocGetRootElement) docGetRootElement = nullptr;
    decltype(&xmlNodeSetContent) nodeSetContent = nullptr;
    decltype(&xmlNodeGetContent) nodeGetContent = nullptr;
    decltype(&xmlEncodeSpecialChars) encodeSpecialChars = nullptr;
    decltype(&xmlDocDumpFormatMemoryEnc) docDumpFormatMemoryEnc = nullptr;
    decltype(&xmlStrEqual) strEqual = nullptr;
    // reading
    decltype(&xmlNewParserCtxt) newParserCtxt = nullptr;
    decltype(&xmlFreeParserCtxt) freeParserCtxt = nullptr;
    decltype(&xmlCtxtReadMemory) ctxtReadMemory = nullptr;
    decltype(&xmlCtxtReadFile) ctxtReadFile = nullptr;
    decltype(&xmlReadFile) readFile = nullptr;
    decltype(&xmlGetProp) getProp = nullptr;
    decltype(&xmlCtxtGetLastError) ctxtGetLastError = nullptr;
    decltype(&xmlSetStructuredErrorFunc) setStructuredErrorFunc = nullptr;
    // the schemas
    decltype(&xmlSchemaNewParserCtxt) schemaNewParserCtxt = nullptr;
    decltype(&xmlSchemaFreeParserCtxt) schemaFreeParserCtxt = nullptr;
    decltype(&xmlSchemaParse) schemaParse = nullptr;
    decltype(&xmlSchemaSetParserStructuredErrors) schemaSetParserStructuredErrors = nullptr;
    decltype(&xmlSchemaNewValidCtxt) schemaNewValidCtxt = nullptr;
    decltype(&xmlSchemaFreeValidCtxt) schemaFreeValidCtxt = nullptr;
    decltype(&xmlSchemaSetValidStructuredErrors) schemaSetValidStructuredErrors = nullptr;
    decltype(&xmlSchemaSetValidErrors) schemaSetValidErrors = nullptr; // printf-style handlers, as xmllint's
    decltype(&xmlSchemaValidateDoc) schemaValidateDoc = nullptr;

    QString erro; // why the library cannot be used; empty when it can

    // Gives back what libxml2 allocated (its xmlFree is a variable holding the function).
    void libera(void *memoria) const { (*m_free)(memoria); }

    // "Não foi possível carregar a biblioteca de XML (libxml2): <erro>"
    QString mensagemErro() const;

    // The library, loaded once for the process (any thread) and, when it loads, initialised with
    // the network off: an entity or schema that names an address on the network is refused,
    // never fetched.
    static const BibliotecaXml &carrega();

private:
    xmlFreeFunc *m_free = nullptr;
};
