#pragma once
// The libxml2 side shared by the message's writer and its validator (the library itself:
// BibliotecaXml).
#include <QByteArray>
#include <QString>

struct _xmlDoc;
struct _xmlNode;

namespace TissXml {

// The hash text of a message: the text of every leaf element, in document order, the trailer's
// `hash` left out.
QString textoHash(_xmlNode *raiz);

// The document as ISO-8859-1 bytes after `<?xml version="1.0" encoding="ISO-8859-1"?>`, indented.
QByteArray serializa(_xmlDoc *doc);

} // namespace TissXml
