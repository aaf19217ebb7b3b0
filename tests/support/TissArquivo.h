#pragma once
// Checks of a saved TISS lot file, made apart from the program's writer: its validity against
// the official schema of a version, and its trailer hash computed again from the parsed file.
#include <QList>
#include <QString>

namespace TissArquivo {

// The folder of the official schemas (the CMake value VESTREL_TISS_SCHEMAS); a test that calls
// it fails naming the folder when it is missing.
QString pastaEsquemas();

// The schema folder's name of a version text ("4.00.01" validates with "4_01_00").
QString pastaVersao(const QString &versao);

// The errors of the file against the version's schema, one a line; empty when valid.
QString errosValidacao(const QString &arquivo, const QString &versao);
QString errosValidacaoBytes(const QByteArray &bytes, const QString &versao);

// The MD5 of the leaf texts of the parsed file, in document order, `hash` left out, as
// ISO-8859-1 bytes; and the text of its `hash` element.
QString hashRecalculado(const QString &arquivo);
QString hashGravado(const QString &arquivo);

// A row of the file-number table (vestrel35_guias.sequencial_guia); every row, in number order.
struct Sequencia
{
    qint64 numero;
    QString gst, lote, guia, arquivo;
};
QList<Sequencia> sequencias();

} // namespace TissArquivo
