// The cloud-drive client's free routines and the reading of an item's JSON.
#include "DriveCliente.h"
#include "DriveRotinas.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <ctime>

using namespace GoogleDrive;

namespace {

// The machine's zone set for one test, the tests' own zone back afterwards.
class ZonaLocal
{
public:
    // The initialiser list reads TZ before the body overwrites it, so m_old holds the earlier
    // value. TZ belongs to the whole process, so the change reaches all code that runs while the
    // object lives, not just the scope that holds it.
    explicit ZonaLocal(const char *tz) : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", tz);
        // The C library keeps the zone rules it has loaded; tzset makes it read TZ again, both
        // here and after the destructor puts the old value back.
        tzset();
    }
    ~ZonaLocal()
    {
        qputenv("TZ", m_old);
        tzset();
    }

private:
    QByteArray m_old;
};

// Time parts left out are zero, so utc(2024, 3, 5) is midnight, the case that DateTimeToGDDate
// writes without a time.
QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

} // namespace

TEST(DriveRotinas, UrlEncodePlusAndClearString)
{
    EXPECT_EQ(urlEncodePlus(QStringLiteral("a b")), QByteArray("a+b"));
    // Escapes work on UTF-8 bytes: é is two bytes and becomes %C3%A9, while ~ passes through
    // unescaped.
    EXPECT_EQ(urlEncodePlus(QStringLiteral("O'Neil/é~")), QByteArray("O%27Neil%2F%C3%A9~"));
    EXPECT_EQ(urlEncodePlus(QStringLiteral("Az09.-_~+&=")), QByteArray("Az09.-_~%2B%26%3D"));
    // The literal is split after \x1F because a hex escape takes every hex digit that follows, and
    // the e would otherwise become part of it. Control characters go without leaving a space; real
    // spaces and accented letters stay.
    EXPECT_EQ(ClearString(QStringLiteral("a\tb\nc\rd\x1F" "e é")), QStringLiteral("abcde é"));
    EXPECT_EQ(ClearString(QString()), QString());
}

TEST(DriveRotinas, DatesGoOutInUtcFromSaoPaulo)
{
    // Has to come before the table: its Qt::LocalTime values stand for São Paulo times only while
    // this zone is in force, and it must last through the conversions below.
    const ZonaLocal zona("America/Sao_Paulo");
    struct Caso
    {
        QDateTime local;
        const char *texto;
    };
    const Caso casos[] = {
        // winter: UTC-3
        {QDateTime(QDate(2024, 7, 10), QTime(10, 0), Qt::LocalTime), "2024-07-10T13:00:00.000Z"},
        // the summer time of 2018: UTC-2
        {QDateTime(QDate(2018, 12, 15), QTime(10, 0), Qt::LocalTime), "2018-12-15T12:00:00.000Z"},
        // 21:00 local is midnight UTC: the date alone
        {QDateTime(QDate(2024, 7, 10), QTime(21, 0), Qt::LocalTime), "2024-07-11"},
        {QDateTime(QDate(2024, 7, 10), QTime(9, 8, 7, 654), Qt::LocalTime), "2024-07-10T12:08:07.654Z"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DateTimeToGDDate(LocalDateTimeToUTC(c.local)), QString::fromLatin1(c.texto)) << c.texto;
    EXPECT_EQ(DateTimeToGDDate(utc(2024, 3, 5)), QStringLiteral("2024-03-05"));
    // The way back uses the offset of the date itself, not today's: 12:00 UTC less two hours of
    // summer time is 10:00.
    EXPECT_EQ(UTCDateTimeToLocal(utc(2018, 12, 15, 12)), QDateTime(QDate(2018, 12, 15), QTime(10, 0), Qt::LocalTime));
    // An invalid date passes through as invalid, and its text is empty instead of an error.
    EXPECT_FALSE(LocalDateTimeToUTC(QDateTime()).isValid());
    EXPECT_EQ(DateTimeToGDDate(QDateTime()), QString());
}

TEST(DriveRotinas, ServiceDatesReadOrGiveNoDate)
{
    struct Caso
    {
        const char *texto;
        QDateTime esperado;
    };
    // The length of the text decides how it is read: six digits are a time alone, placed on
    // 1899-12-30, and four give no date. Separators are optional, and fractions of a second are
    // dropped, so 56.789 is expected as 56 with zero milliseconds.
    const Caso casos[] = {
        {"2024-03-05T12:34:56.789Z", utc(2024, 3, 5, 12, 34, 56)},
        {"2024-03-05", utc(2024, 3, 5)},
        {"20240305", utc(2024, 3, 5)},
        {"20240305T123456", utc(2024, 3, 5, 12, 34, 56)},
        {"12:34:56", QDateTime()}, // eight characters: read as a date, and not one
        {"123456", utc(1899, 12, 30, 12, 34, 56)},
        {"2024", QDateTime()},
        {"20a40305", QDateTime()},
        {"2024-03-05T12:3x:56Z", QDateTime()},
        {"2024-13-05", QDateTime()},
        {"", QDateTime()},
    };
    for (const Caso &c : casos) {
        const QDateTime lido = GDDateToDateTime(QString::fromLatin1(c.texto));
        // Validity is compared first, for every row; the value is compared only where a date is
        // expected.
        EXPECT_EQ(lido.isValid(), c.esperado.isValid()) << c.texto;
        if (c.esperado.isValid()) {
            EXPECT_EQ(lido, c.esperado) << c.texto;
        }
    }
}

TEST(DriveRotinas, MimeTypesAndExportExtensions)
{
    // The extension is matched without regard to case and taken after the last dot, so a.b.docx
    // counts as docx. A name with no extension, or an unknown one, gets application/octet-stream.
    const std::pair<const char *, const char *> mimes[] = {
        {".PDF", "application/pdf"},
        {"planilha.tab", "text/tab-separated-values"},
        {"LEIAME", "application/octet-stream"},
        {"a.b.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"x.xyz", "application/octet-stream"},
        {"pasta.d/arquivo", "application/octet-stream"},
        {"Slides.PPS", "application/vnd.ms-powerpoint"},
    };
    for (const auto &[nome, mime] : mimes)
        EXPECT_EQ(GExtToMIME(QString::fromLatin1(nome)), QString::fromLatin1(mime)) << nome;

    // The value ends at the next & or at the end of the text, and a bare query without an address
    // works too. Only exportFormat counts: a plain format parameter gives an empty extension.
    EXPECT_EQ(exportExtensionOfUrl(QStringLiteral("https://h/export?id=1&exportFormat=docx")), QStringLiteral(".docx"));
    EXPECT_EQ(exportExtensionOfUrl(QStringLiteral("id=1&exportFormat=pdf&x=y")), QStringLiteral(".pdf"));
    EXPECT_EQ(exportExtensionOfUrl(QStringLiteral("https://h/export?id=1&format=pdf")), QString());
}

TEST(DriveRotinas, FoldersFirstThenTitlesWithoutCase)
{
    TGDFileList lista(QStringLiteral("https://api.example"));
    // The name goes into the JSON unescaped, so it must not hold quotes or backslashes. The MIME
    // type alone makes the item a folder.
    const auto item = [&](const char *nome, bool pasta) {
        return TGDFileInfo::FromJSON(QByteArray("{\"name\":\"") + nome + "\",\"mimeType\":\""
                                         + (pasta ? "application/vnd.google-apps.folder" : "text/plain") + "\"}",
                                     &lista);
    };
    TGDFileInfo *b = item("b", false), *bigA = item("A", false), *pasta = item("z", true), *b2 = item("B", false);
    // By title z would come after A, so a negative result shows that the folder rule is applied
    // before the titles.
    EXPECT_LT(FileInfoCompare(pasta, bigA), 0);
    EXPECT_GT(FileInfoCompare(b, pasta), 0);
    EXPECT_LT(FileInfoCompare(bigA, b), 0);
    EXPECT_EQ(FileInfoCompare(b, b2), 0);
    EXPECT_LT(FileInfoCompare(item("ab", false), item("abc", false)), 0);
}

TEST(DriveRotinas, ParseJsonReadsTheItemAndItsDefaults)
{
    const ZonaLocal zona("America/Sao_Paulo");
    TGDFileList lista(QStringLiteral("https://api.example"));
    // Export links in the order of the text, not sorted.
    const QByteArray completo = R"({"id":"f1","name":"Laudo","mimeType":"application/vnd.google-apps.document",
        "size":"2048","modifiedTime":"2024-07-10T13:00:00.000Z","webViewLink":"https://view/f1",
        "capabilities":{"canDownload":true,"canEdit":true},"sharedWithMeTime":"2024-01-01T00:00:00Z",
        "shared":true,"ownedByMe":true,"writersCanShare":true,"driveId":"d9",
        "exportLinks":{"text/plain":"https://x/e?id=f1&exportFormat=txt","application/pdf":"https://x/e?id=f1&exportFormat=pdf"}})";
    TGDFileInfo *f = TGDFileInfo::FromJSON(completo, &lista);
    EXPECT_EQ(f->ID(), QStringLiteral("f1"));
    EXPECT_EQ(f->Title(), QStringLiteral("Laudo"));
    // The size arrives as a JSON string, not a number, and is converted.
    EXPECT_EQ(f->Size(), 2048);
    // 13:00 UTC is 10:00 in São Paulo in July, which is why this test sets the zone.
    EXPECT_EQ(f->Modified(), QDateTime(QDate(2024, 7, 10), QTime(10, 0), Qt::LocalTime));
    EXPECT_EQ(f->AlternateLink(), QStringLiteral("https://view/f1"));
    // The JSON holds no download link; the address is made from the list's base address and the
    // item's id.
    EXPECT_EQ(f->DownloadURL(), QStringLiteral("https://api.example/drive/v3/files/f1?alt=media"));
    EXPECT_FALSE(f->ReadOnly());
    EXPECT_TRUE(f->SharedWithMe());
    EXPECT_TRUE(f->Shared());
    EXPECT_TRUE(f->ShareableByMe());
    EXPECT_EQ(f->DriveID(), QStringLiteral("d9"));
    // ASSERT stops the test here, since the checks below index formats 0 and 1.
    ASSERT_EQ(f->ExportFormatsCount(), 2);
    EXPECT_EQ(f->ExportFormat(0), QStringLiteral("text/plain"));
    EXPECT_EQ(f->ExportExtension(0), QStringLiteral(".txt"));
    EXPECT_EQ(f->ExportFormat(1), QStringLiteral("application/pdf"));
    EXPECT_EQ(f->List(), &lista);

    // A second parse starts from the defaults: nothing of the first item stays.
    f->ParseJSON(R"({"id":"f2","size":"abc"})");
    EXPECT_EQ(f->ID(), QStringLiteral("f2"));
    // A size that is not a number reads as zero.
    EXPECT_EQ(f->Size(), 0);
    EXPECT_EQ(f->Title(), QString());
    EXPECT_EQ(f->MIMEType(), QStringLiteral("application/octet-stream"));
    EXPECT_FALSE(f->Modified().isValid());
    EXPECT_TRUE(f->ReadOnly()); // no capabilities: read-only ...
    EXPECT_FALSE(f->IsDownloadable()); // ... and not downloadable
    EXPECT_FALSE(f->SharedWithMe());
    EXPECT_FALSE(f->Shared());
    EXPECT_FALSE(f->ShareableByMe());
    EXPECT_EQ(f->DriveID(), QString());
    EXPECT_EQ(f->ExportFormatsCount(), 0);
    EXPECT_EQ(f->AlternateLink(), QString());

    // Not an object: every field at its default, no error.
    f->ParseJSON("[1,2]");
    EXPECT_EQ(f->ID(), QString());
    // The raw text is kept even when nothing could be read from it.
    EXPECT_EQ(f->JSONText(), QByteArray("[1,2]"));
    // An odd date leaves the item without one.
    f->ParseJSON(R"({"id":"f3","modifiedTime":"ontem"})");
    EXPECT_FALSE(f->Modified().isValid());
    // The bad date costs only its own field; the id is still read.
    EXPECT_EQ(f->ID(), QStringLiteral("f3"));
}

TEST(DriveRotinas, SecretsAreHiddenFromTheTrafficText)
{
    // Three shapes in one text: JSON, a form body and a request line. The refresh token contains
    // an escaped quote, which must not be taken for the end of its value.
    const QByteArray texto = R"({"access_token": "ya29.abc", "refresh_token":"1//r\"x", "code":"4/c", "codes":"ok"})"
                             "\nclient_id=id&client_secret=s3&code=4%2Fq&code_verifier=v&grant_type=refresh_token"
                             "\nGET /cb?state=1&code=xyz HTTP/1.1";
    const QByteArray limpo = hideSecrets(texto);
    // The verifier is searched with its name because a lone v also occurs in ordinary words of the
    // text.
    for (const char *segredo : {"ya29.abc", "1//r", "4/c", "s3", "4%2Fq", "code_verifier=v", "xyz"})
        EXPECT_FALSE(limpo.contains(segredo)) << segredo << "\n" << limpo.constData();
    // Names must match whole: codes is not code, and below, refresh_token as the value of
    // grant_type is not a secret.
    EXPECT_TRUE(limpo.contains("\"codes\":\"ok\""));
    EXPECT_TRUE(limpo.contains("client_id=id"));
    EXPECT_TRUE(limpo.contains("grant_type=refresh_token"));
    // Only the value is replaced; the key and the space after the colon stay as they were.
    EXPECT_TRUE(limpo.contains("\"access_token\": \"***\""));
}

TEST(DriveRotinas, ArrayElementsAsTheServiceWroteThem)
{
    struct Caso
    {
        const char *json;
        QList<QByteArray> elementos;
    };
    // Brackets, commas and escaped quotes inside strings do not end an element. Space around an
    // element is cut off, but space within it stays, as in {"id" : "a"}. An empty array, a missing
    // key and a value that is not an array all give an empty list.
    const Caso casos[] = {
        {R"({"files":[{"id":"a","name":"x ] , }"},{"id":"b"}]})", {R"({"id":"a","name":"x ] , }"})", R"({"id":"b"})"}},
        {"{ \"next\" : \"t\" , \"files\" : [ {\"id\" : \"a\"} ,\n\t{\"l\":[1,[2,{\"k\":\"v\"}]]}\r\n ] }",
         {R"({"id" : "a"})", R"({"l":[1,[2,{"k":"v"}]]})"}},
        {R"({"files":[1, "x\"]", true ,null,{"s":"\\"}]})", {"1", R"("x\"]")", "true", "null", R"({"s":"\\"})"}},
        {R"({"outros":[{"id":"a"}],"files":[]})", {}},
        {R"({"outros":[{"id":"a"}]})", {}},
        {R"({"files":"nenhum"})", {}},
    };
    for (const Caso &c : casos) {
        const QByteArray json(c.json);
        EXPECT_EQ(arrayElementsRaw(json, QStringLiteral("files")), c.elementos) << c.json;
        // Each span is an offset into json and a length, so it has meaning only together with that
        // same text.
        const auto partes = arrayElementSpans(json, QStringLiteral("files"));
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(partes.size(), c.elementos.size()) << c.json;
        for (qsizetype i = 0; i < partes.size(); ++i)
            EXPECT_EQ(json.mid(partes[i].first, partes[i].second), c.elementos[i]) << c.json;
    }
}
