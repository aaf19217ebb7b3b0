#pragma once
// Plain-text exports of a query's result: a header line of column names, then one line per row,
// values joined by the file type's separator, every line (the last one too) ending in CR LF.
// No widgets: column names and rows in, the file's bytes out.
//
//   const QByteArray bytes = ExportacaoEscrita::conteudo(ExportacaoEscrita::Formato::Excel, colunas, linhas);
//   ExportacaoEscrita::gravar(caminho, bytes);   // throws AppError when the file cannot be written
//
// Values are written as lists show them (myProcs::TextoExibicao: dates "dd/mm/yyyy", decimals
// with a comma, null as the empty text). A value holding the separator, a double quote, CR or LF
// is written between double quotes with its inner quotes doubled, as spreadsheets read it, so
// that a note with a line break never splits its row; every other value goes as it is.
// The two TXT types are Windows-1252 (a character outside it becomes "?"); the CSV is UTF-8
// with a byte-order mark.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ExportacaoEscrita {

enum class Formato {
    TxtTabulacao,     // tabulation, Windows-1252, ".txt"
    TxtPontoEVirgula, // ";", Windows-1252, ".txt"
    Excel,            // ";", UTF-8 with BOM, ".csv"
};

QChar separador(Formato formato);

// One value as it goes into a line of a file with this separator.
QString campo(const QVariant &valor, QChar separador);

// The whole text (header and rows, CR LF after each line), before encoding.
QString texto(Formato formato, const QStringList &colunas, const QList<QVariantList> &linhas);

// The file's bytes in the encoding of the type.
QByteArray conteudo(Formato formato, const QStringList &colunas, const QList<QVariantList> &linhas);

// Writes the bytes to the file, replacing it, all or nothing (a temporary file renamed over the
// old one). Throws AppError naming the file and the reason in Portuguese when it cannot be
// written (WriteFailure::message; the system's text goes to the log); the old file, if any, is
// left as it was.
void gravar(const QString &caminho, const QByteArray &bytes);

} // namespace ExportacaoEscrita
