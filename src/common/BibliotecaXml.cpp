/*
 * Fills one table of libxml2 function pointers at run time and hands that same table to every
 * caller. carrega builds it on its first call: it looks up the symbols by name, takes the loader's
 * error text and, when that is empty, initialises the parser and sets the entity loader. Callers
 * must look at erro before using a pointer; mensagemErro wraps that text in a full sentence.
 */
#include "BibliotecaXml.h"

#include "BibliotecaDinamica.h"

QString BibliotecaXml::mensagemErro() const
{
    return QStringLiteral("Não foi possível carregar a biblioteca de XML (libxml2): %1").arg(erro);
}

const BibliotecaXml &BibliotecaXml::carrega()
{
    // A local static is initialised once even when several threads arrive together. A failed load
    // is kept too: later calls get the same erro and do not try again.
    static const BibliotecaXml xml = [] {
        BibliotecaXml b;
        BibliotecaDinamica lib(QStringLiteral("xml2"), 2);
        // The string and the field must name the same function; the compiler cannot check the
        // string against the field's type.
        lib.resolve("xmlNewDoc", b.newDoc);
        lib.resolve("xmlFreeDoc", b.freeDoc);
        lib.resolve("xmlDictCreate", b.dictCreate);
        lib.resolve("xmlNewNs", b.newNs);
        lib.resolve("xmlSetNs", b.setNs);
        lib.resolve("xmlNewDocNode", b.newDocNode);
        lib.resolve("xmlNewChild", b.newChild);
        lib.resolve("xmlNewTextChild", b.newTextChild);
        lib.resolve("xmlNewNsProp", b.newNsProp);
        lib.resolve("xmlDocSetRootElement", b.docSetRootElement);
        lib.resolve("xmlDocGetRootElement", b.docGetRootElement);
        lib.resolve("xmlNodeSetContent", b.nodeSetContent);
        lib.resolve("xmlNodeGetContent", b.nodeGetContent);
        lib.resolve("xmlEncodeSpecialChars", b.encodeSpecialChars);
        lib.resolve("xmlDocDumpFormatMemoryEnc", b.docDumpFormatMemoryEnc);
        lib.resolve("xmlStrEqual", b.strEqual);
        lib.resolve("xmlNewParserCtxt", b.newParserCtxt);
        lib.resolve("xmlFreeParserCtxt", b.freeParserCtxt);
        lib.resolve("xmlCtxtReadMemory", b.ctxtReadMemory);
        lib.resolve("xmlCtxtReadFile", b.ctxtReadFile);
        lib.resolve("xmlReadFile", b.readFile);
        lib.resolve("xmlGetProp", b.getProp);
        lib.resolve("xmlCtxtGetLastError", b.ctxtGetLastError);
        lib.resolve("xmlSetStructuredErrorFunc", b.setStructuredErrorFunc);
        lib.resolve("xmlSchemaNewParserCtxt", b.schemaNewParserCtxt);
        lib.resolve("xmlSchemaFreeParserCtxt", b.schemaFreeParserCtxt);
        lib.resolve("xmlSchemaParse", b.schemaParse);
        lib.resolve("xmlSchemaSetParserStructuredErrors", b.schemaSetParserStructuredErrors);
        lib.resolve("xmlSchemaNewValidCtxt", b.schemaNewValidCtxt);
        lib.resolve("xmlSchemaFreeValidCtxt", b.schemaFreeValidCtxt);
        lib.resolve("xmlSchemaSetValidStructuredErrors", b.schemaSetValidStructuredErrors);
        lib.resolve("xmlSchemaSetValidErrors", b.schemaSetValidErrors);
        lib.resolve("xmlSchemaValidateDoc", b.schemaValidateDoc);
        lib.resolve("xmlFree", b.m_free);
        // used once here, never kept
        decltype(&xmlInitParser) initParser = nullptr;
        decltype(&xmlSetExternalEntityLoader) setExternalEntityLoader = nullptr;
        decltype(&xmlNoNetExternalEntityLoader) noNetExternalEntityLoader = nullptr;
        lib.resolve("xmlInitParser", initParser);
        lib.resolve("xmlSetExternalEntityLoader", setExternalEntityLoader);
        lib.resolve("xmlNoNetExternalEntityLoader", noNetExternalEntityLoader);
        b.erro = lib.erro();
        // After a failed load these pointers may be null, so nothing is called. The entity loader
        // is one setting for the whole process, made here before any caller has the table to parse
        // with.
        if (b.erro.isEmpty()) {
            initParser();
            setExternalEntityLoader(noNetExternalEntityLoader);
        }
        return b;
    }();
    return xml;
}
