#pragma once
// Reading back the files the report exports write: the HTML page as XML (its texts in order and
// its pictures), the spreadsheet through libzip and its sheet's XML (cells with their kind,
// value and number format), the RTF through the program's reader.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QXmlStreamReader>

#include <zip.h>

#include "Rtf.h"

namespace ExportReadBack {

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Html
{
    bool wellFormed = false;
    QString error;
    QStringList texts;     // every element's own text, trimmed, in document order (empty ones left out)
    QList<QImage> images;  // the pictures of the <img> elements, decoded from their data URIs
    QStringList boldTexts; // texts whose element is styled bold
};

inline Html html(const QString &path)
{
    Html out;
    QXmlStreamReader xml(fileBytes(path));
    QList<bool> bold{false};
    bool inBody = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("body"))
            inBody = true;
        if (!inBody)
            continue;
        if (xml.isStartElement()) {
            const QString style = xml.attributes().value(QStringLiteral("style")).toString();
            bold << (bold.last() || style.contains(QStringLiteral("font-weight:bold")));
            if (xml.name() == QLatin1String("img")) {
                const QString src = xml.attributes().value(QStringLiteral("src")).toString();
                const QString prefix = QStringLiteral("data:image/png;base64,");
                if (src.startsWith(prefix))
                    out.images << QImage::fromData(QByteArray::fromBase64(src.mid(prefix.size()).toLatin1()), "PNG");
            }
        } else if (xml.isEndElement()) {
            if (bold.size() > 1)
                bold.removeLast();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            const QString t = xml.text().toString().trimmed();
            if (t.isEmpty())
                continue;
            // An element's text split by <br/> comes as several pieces: each is a text.
            out.texts << t;
            if (bold.last())
                out.boldTexts << t;
        }
    }
    out.wellFormed = !xml.hasError();
    out.error = xml.errorString();
    return out;
}

inline QByteArray zipEntry(const QString &path, const char *name)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(z, name, 0)) {
            out.resize(qsizetype(st.size));
            if (zip_fread(f, out.data(), st.size) != zip_int64_t(st.size))
                out.clear();
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

struct XlsxCell
{
    int column = 0; // from 0
    bool number = false;
    double value = 0;
    QString text;   // a text cell's text, a number cell's value as written
    QString format; // the number format's code ("" for General)
};
using XlsxRow = QList<XlsxCell>;

inline int columnOfRef(const QString &ref)
{
    int c = 0;
    for (const QChar ch : ref) {
        if (!ch.isLetter())
            break;
        c = c * 26 + (ch.toUpper().unicode() - 'A' + 1);
    }
    return c - 1;
}

// The rows of the first sheet, in order (rows without cells left out).
inline QList<XlsxRow> xlsx(const QString &path)
{
    // Number formats: cellXfs index -> numFmtId -> code (the built-in ones used here by id).
    QHash<int, QString> codes{{0, QString()}, {1, QStringLiteral("0")}, {2, QStringLiteral("0.00")},
                              {3, QStringLiteral("#,##0")}, {4, QStringLiteral("#,##0.00")},
                              {14, QStringLiteral("mm-dd-yy")}};
    QList<int> xfs;
    QXmlStreamReader styles(zipEntry(path, "xl/styles.xml"));
    bool inCellXfs = false;
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isStartElement() && styles.name() == QLatin1String("numFmt"))
            codes.insert(styles.attributes().value(QStringLiteral("numFmtId")).toInt(),
                         styles.attributes().value(QStringLiteral("formatCode")).toString());
        else if (styles.isStartElement() && styles.name() == QLatin1String("cellXfs"))
            inCellXfs = true;
        else if (styles.isEndElement() && styles.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        else if (inCellXfs && styles.isStartElement() && styles.name() == QLatin1String("xf"))
            xfs << styles.attributes().value(QStringLiteral("numFmtId")).toInt();
    }
    QStringList shared;
    QXmlStreamReader sst(zipEntry(path, "xl/sharedStrings.xml"));
    while (!sst.atEnd()) {
        sst.readNext();
        if (sst.isStartElement() && sst.name() == QLatin1String("si"))
            shared << QString();
        else if (sst.isStartElement() && sst.name() == QLatin1String("t") && !shared.isEmpty())
            shared.last() += sst.readElementText();
    }
    QList<XlsxRow> rows;
    QXmlStreamReader sheet(zipEntry(path, "xl/worksheets/sheet1.xml"));
    XlsxCell cell;
    QString type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == QLatin1String("row")) {
            rows << XlsxRow();
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("c")) {
            cell = XlsxCell();
            cell.column = columnOfRef(sheet.attributes().value(QStringLiteral("r")).toString());
            type = sheet.attributes().value(QStringLiteral("t")).toString();
            cell.number = type.isEmpty() || type == QLatin1String("n");
            cell.format = codes.value(xfs.value(sheet.attributes().value(QStringLiteral("s")).toInt()));
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            if (type == QLatin1String("s"))
                cell.text = shared.value(v.toInt());
            else {
                cell.text = v;
                cell.value = v.toDouble();
            }
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("t")) {
            cell.text += sheet.readElementText(); // an inline string
        } else if (sheet.isEndElement() && sheet.name() == QLatin1String("c") && !rows.isEmpty()) {
            rows.last() << cell;
        }
    }
    rows.removeIf([](const XlsxRow &r) { return r.isEmpty(); });
    return rows;
}

inline QStringList texts(const XlsxRow &row)
{
    QStringList out;
    for (const XlsxCell &c : row)
        out << c.text;
    return out;
}

// The RTF read by the program's reader.
inline std::unique_ptr<QTextDocument> rtf(const QString &path)
{
    auto doc = std::make_unique<QTextDocument>();
    Rtf::read(fileBytes(path), doc.get());
    return doc;
}

// The PDF's fonts as pdffonts lists them: name and whether it is embedded.
inline QList<QPair<QString, bool>> pdfFonts(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {path});
    p.waitForFinished(-1);
    QList<QPair<QString, bool>> out;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].simplified().split(QLatin1Char(' '));
        if (f.size() < 7)
            continue;
        // name type [encoding words...] emb sub uni object-id generation
        out << qMakePair(f.first(), f.at(f.size() - 5) == QLatin1String("yes"));
    }
    return out;
}

} // namespace ExportReadBack
