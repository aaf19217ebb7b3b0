#pragma once
// The libxml2 side shared by the message's writer and its validator (the library itself:
// BibliotecaXml).
#include <QByteArray>
#include <QString>

#include <optional>

class QFileDevice;
class ResumoRapido;

struct _xmlDoc;
struct _xmlNode;

namespace TissXml {

// The hash text of a message: the text of every leaf element, in document order, the trailer's
// `hash` left out.
QString textoHash(_xmlNode *raiz);

// The MD5 of the hash text as Windows-1252 bytes (a character outside the code page counts as
// "?"), 32 lower-case hexadecimal digits: the trailer's hash. One walk of the tree, the text
// never made a QString.
QString hashMd5(_xmlNode *raiz);

// The document as ISO-8859-1 bytes after `<?xml version="1.0" encoding="ISO-8859-1"?>`, indented.
// The program's own writer walks the tree once straight into those bytes; a document it does not
// write (a node other than elements and text, a character outside ISO-8859-1, an attribute
// outside ASCII) is written by libxml2, whose bytes are the same.
QByteArray serializa(_xmlDoc *doc);

// The same bytes written to `arquivo` (open for writing, empty) through a buffer of `pedaco`
// bytes, a piece at a time: the file is never held whole in memory. A document the program's
// writer leaves to libxml2 is written again from the start by libxml2. False when the file
// refused a write (its errorString() says why). With `resumo`, every byte the file keeps is added
// to it as it goes.
bool serializa(_xmlDoc *doc, QFileDevice &arquivo, qsizetype pedaco = 1 << 16, ResumoRapido *resumo = nullptr);

// The program's own writer alone: nothing when it leaves the document to libxml2.
std::optional<QByteArray> serializaPropria(_xmlDoc *doc);

// The same bytes, always written by libxml2 (xmlDocDumpFormatMemoryEnc).
QByteArray serializaBiblioteca(_xmlDoc *doc);

} // namespace TissXml
