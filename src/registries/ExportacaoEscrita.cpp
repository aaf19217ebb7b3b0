/*
 * Turns a query result into delimited text, encodes it and writes it to disk. conteudo builds the
 * text through texto, which passes the header and every row through campo, and then picks the
 * encoding by format. gravar is separate and takes finished bytes, so the content can be built in
 * full before the target file is touched.
 */
#include "ExportacaoEscrita.h"

#include "AppError.h"
#include "Cp1252.h"
#include "WriteFailure.h"
#include "myProcs.h"

#include <QDir>
#include <QSaveFile>

namespace ExportacaoEscrita {

namespace {
const QString kFimDeLinha = QStringLiteral("\r\n");
} // namespace

QChar separador(Formato formato)
{
    return formato == Formato::TxtTabulacao ? QChar(u'\t') : QChar(u';');
}

QString campo(const QVariant &valor, QChar separador)
{
    QString s = myProcs::TextoExibicao(valor);
    // Quoting depends on the separator in use: a;b is quoted in a semicolon file and left plain in
    // a tabulated one.
    if (!s.contains(separador) && !s.contains(u'"') && !s.contains(u'\r') && !s.contains(u'\n'))
        return s;
    // Inner quotes are doubled before the outer ones are added, or the outer pair would be doubled
    // too. The value a"b becomes "a""b".
    s.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

QString texto(Formato formato, const QStringList &colunas, const QList<QVariantList> &linhas)
{
    const QChar sep = separador(formato);
    QString out;
    auto linha = [&](const QVariantList &valores) {
        for (int i = 0; i < valores.size(); ++i) {
            if (i > 0)
                out += sep;
            out += campo(valores.at(i), sep);
        }
        out += kFimDeLinha;
    };
    QVariantList cabecalho;
    cabecalho.reserve(colunas.size());
    for (const QString &c : colunas)
        cabecalho << c;
    linha(cabecalho);
    for (const QVariantList &valores : linhas)
        linha(valores);
    return out;
}

QByteArray conteudo(Formato formato, const QStringList &colunas, const QList<QVariantList> &linhas)
{
    const QString t = texto(formato, colunas, linhas);
    // The byte-order mark lets spreadsheets recognise UTF-8; without it accented letters may be
    // read in the local code page.
    if (formato == Formato::Excel)
        return QByteArrayLiteral("\xEF\xBB\xBF") + t.toUtf8();
    return Cp1252::encode(t);
}

void gravar(const QString &caminho, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so leaving this
    // function earlier keeps the old file.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw AppError(WriteFailure::message(arquivo, caminho));
    // A short write skips the commit, so incomplete content never replaces the old file.
    if (arquivo.write(bytes) != bytes.size() || !arquivo.commit()) {
        // The message is taken before cancelWriting, which sets an error of its own and would hide
        // the real reason.
        const QString mensagem = WriteFailure::message(arquivo, caminho);
        arquivo.cancelWriting();
        throw AppError(mensagem);
    }
}

} // namespace ExportacaoEscrita
