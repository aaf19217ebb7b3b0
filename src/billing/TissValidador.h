#pragma once
// The check of a lot file against the official TISS schema of its version, in this process
// (libxml2), with the network off. Each schema is compiled once per process and shared by
// every thread. The schemas come with the program (common/TissEsquemas: the bundled folder, or
// the folder [Pastas] EsquemasTISS names when it holds the version).
//
// A message is checked as the document it is in memory (confere); each error keeps the element
// it is about, so the writer names the guide it lies in, and descreve() puts it in the words a
// billing clerk acts on. The schema's own text is for the log.
#include "TissVersaoLote.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct _xmlDoc;
struct _xmlNode;
struct _xmlSchema;

namespace TissValidador {

// The folder the local settings name; empty when not set.
QString pastaConfigurada();

// The schema file of a version under `pasta`.
QString arquivoEsquema(const QString &pasta, const TissVersaoLote &versao);

// The schema file the program checks a version with (TissEsquemas::arquivoEsquema).
QString arquivoEsquema(const TissVersaoLote &versao);

// One error of the check of a document in memory.
struct ErroEsquema
{
    _xmlNode *no = nullptr; // the element it is about; nothing when libxml2 names none
    int codigo = 0;         // libxml2's error code (XML_SCHEMAV_...)
    QString mensagem;       // the schema's own text, for the log
};

struct Conferencia
{
    QString falha;            // the check could not run (library, schema missing or unreadable): why
    QList<ErroEsquema> erros; // one per element found wrong (the first error libxml2 gives for it)
    bool valida() const { return falha.isEmpty() && erros.isEmpty(); }
};

// The schema file compiled, as confere() checks with it (compiled once per process, shared, never
// freed); nothing when it cannot be, with `falha` saying why.
_xmlSchema *esquemaCompilado(const TissVersaoLote &versao, const QString &arquivoEsquema, QString *falha);

// Checks the document as it is in memory against the schema file.
Conferencia confere(_xmlDoc *doc, const TissVersaoLote &versao, const QString &arquivoEsquema);

// The clerk's words for an error, without where it lies: the element (with the part of the
// guide it belongs to) and its value, e.g. `o tipo de atendimento "05" não é aceito na versão
// 4.01.00 do TISS.`
QString descreve(const ErroEsquema &erro, const TissVersaoLote &versao);

// The words for an element of the TISS schemas: "tipoAtendimento" -> "o tipo de atendimento";
// an element the table lacks: `o campo "valor taxas alugueis"`.
QString nomeElemento(const QString &elemento);

// Nothing when the bytes are valid for the version; otherwise the message: a missing or broken
// schema names its file; invalid bytes give "O arquivo XML não passou na validação do esquema
// TISS <versão>:" and the first ten errors, each with its line.
std::optional<QString> valida(const QByteArray &bytes, const TissVersaoLote &versao, const QString &pasta);
// The same with the schema the program checks the version with.
std::optional<QString> valida(const QByteArray &bytes, const TissVersaoLote &versao);

} // namespace TissValidador
