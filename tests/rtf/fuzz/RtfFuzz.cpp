// Mutation fuzzing of the RTF reader and writer: mutated RTF is read, written, read again and
// laid out. Built with the address and undefined-behaviour sanitizers; any crash, sanitizer
// report or lost text fails the run, which prints the input.
//
// With g++ it is a bounded loop of our own mutations:
//   fuzz_rtf [seconds] [seed]        (default: VESTREL_FUZZ_SECONDS or 20 s, seed 1)
// With clang (VESTREL_LIBFUZZER) it is a libFuzzer target: each input picks one of our seeds
// and is spliced into it, so the search starts from real RTF.
#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <random>

#include "Rtf.h"
#include "RtfFormatProperties.h"

#include "../RtfTestSupport.h"

namespace {

// Feeds damaged RTF to the codec and checks what comes out. makeSeeds() gathers the starting
// inputs: a document written by the codec itself, a bitmap, literal RTF and raw binary picture
// data. Both entry points derive an input from these and hand it to check(), which returns false
// after reporting a fault, and both stop at the first one. VESTREL_LIBFUZZER decides which entry
// point is compiled. In either build quietEnvironment() comes first, then the QGuiApplication, and
// only then the seeds, because making them already uses documents and images.
QByteArray richSample()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat f = RtfTest::fontFormat(QStringLiteral("Tahoma"), 9);
    cursor.insertText(QStringLiteral("Receituário de João — “ação” € 😀\t{x}\\"), f);
    // Runs through the underline values 0 to 9 while the other properties change at different
    // rates, so neighbouring runs differ in several ways. Kind 4, for example, is normal weight,
    // superscript, hue 120 and the only protected one.
    for (int kind = 0; kind <= 9; ++kind) {
        QTextCharFormat u = f;
        RtfFormat::setUnderline(u, RtfFormat::Underline(kind));
        u.setFontWeight(kind % 2 ? QFont::Bold : QFont::Normal);
        u.setVerticalAlignment(kind % 3 == 1 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
        u.setForeground(QColor::fromHsv(kind * 30, 200, 200));
        u.setProperty(RtfFormat::Protected, kind == 4);
        cursor.insertText(QStringLiteral(" k%1").arg(kind), u);
    }
    QTextBlockFormat b;
    RtfFormat::setIndents(b, {36, -18, 9});
    RtfFormat::setLineSpacing(b, {RtfFormat::LineAtLeast, 14});
    RtfFormat::setTabStops(b, {{50, RtfFormat::TabDecimal, RtfFormat::LeaderDots}, {90, RtfFormat::TabBar, RtfFormat::LeaderNone}});
    b.setAlignment(Qt::AlignJustify);
    cursor.insertBlock(b);
    cursor.insertText(QStringLiteral("1,5\tmg"));
    cursor.insertBlock(QTextBlockFormat());
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("item"));
    // Without a format argument the new block stays in the list, so the picture becomes the second
    // bullet item.
    cursor.insertBlock();
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("p")), image);
    QTextImageFormat img;
    img.setName(QStringLiteral("p"));
    cursor.insertImage(img);
    return Rtf::writeBytes(&doc);
}

QByteArray dibSample()
{
    QImage image(3, 2, QImage::Format_Indexed8);
    image.setColorCount(2);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    // For an indexed image fill takes a colour table index, so this is white, entry 1.
    image.fill(1);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    // A BMP file starts with a 14 byte file header that a \dibitmap does not have; its data begins
    // at the info header, so those bytes are cut off.
    return "{\\rtf1 a{\\pict\\dibitmap0\\picw3\\pich2 " + bmp.mid(14).toHex() + "}b}";
}

const char *const kSeeds[] = {
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Tahoma;}{\\f1\\fnil\\fcharset2 Symbol;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs16 Jo\\'e3o \\b negrito\\b0\\par"
    "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 item\\par"
    "\\pard\\qc\\protect\\cf1\\ulw $%NOME\\protect0\\par}",
    "{\\rtf1 \\uc2\\u8364\\'80\\'80 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}\\tqr\\tldot\\tx500\\tb900 a\\tab b\\line c}",
    "{\\rtf1{\\*\\shppict{\\pict\\pngblip\\picw1\\pich1\\picwgoal20\\pichgoal20 89504e470d0a1a0a}}{\\nonshppict{\\pict\\wmetafile8 0100}}}",
};

// Inserted whole, since random bytes would rarely spell a control word. Several are cut short,
// such as \' and \fi-, to combine with whatever follows, and the large numbers can land behind a
// control: \li before 99999999999 asks for a value beyond 32 bits. Only main() uses the table,
// hence maybe_unused for the libFuzzer build.
[[maybe_unused]] const char *const kTokens[] = {
    "{", "}", "\\", "\\'", "\\'e7", "\\u-4064?", "\\u8364?", "\\uc0", "\\uc5", "\\bin", "\\bin4 ",
    "\\pict", "\\pngblip", "\\wmetafile8", "\\emfblip", "\\dibitmap0", "\\par", "\\pard", "\\plain",
    "\\*", "{\\*\\pn\\pnlvlblt}", "\\pnlvlbody\\pndec", "\\fonttbl", "\\colortbl", ";", "\\f", "\\fs",
    "\\cf", "\\li", "\\fi-", "\\tx", "\\tb", "\\tqdec", "\\tleq", "\\sl", "\\slmult1", "\\protect",
    "99999999999", "-2147483648", "2147483647", "0", " ", "\\~", "\\-", "\\_", "\\line", "\\tab",
    "\\ls1", "\\picw", "\\picscalex", "\\picwgoal", "\\'0", "\\ulwave", "\\super", "\\v", "\r\n",
};

// The input goes out as hex because it may hold NUL and control bytes. The iteration matters for
// repeating a fault: check() picks the read overload by its parity and lays out only multiples of
// 16.
void report(const QByteArray &input, const char *what, quint64 iteration)
{
    std::fprintf(stderr, "fuzz_rtf: %s at iteration %llu; input (%lld bytes, hex):\n%s\n", what,
                 static_cast<unsigned long long>(iteration), static_cast<long long>(input.size()),
                 input.toHex().constData());
}

// The binary seed is built with an explicit length of 8, because the constructor for C strings
// would stop at the first NUL, and \bin8 promises exactly eight raw bytes.
std::vector<QByteArray> makeSeeds()
{
    std::vector<QByteArray> seeds = {richSample(), dibSample()};
    for (const char *s : kSeeds)
        seeds.emplace_back(s);
    // Binary picture data, NUL bytes included.
    seeds.push_back(QByteArray("{\\rtf1{\\pict\\emfblip\\bin8 ") + QByteArray("\x01\0\0\0\x08\0\0\0", 8)
                    + "}\\sl-240\\slmult0\\sb100\\sa100 x\\cell y\\row}");
    return seeds;
}

// One input through the codec; false (after a report) on a fault that does not crash.
bool check(const QByteArray &input, quint64 iteration)
{
    QElapsedTimer one;
    one.start();
    // fromLatin1 maps every byte to the character of the same value, so both overloads get the
    // same content. Odd iterations use the bytes, even ones the string.
    QTextDocument doc;
    // Bytes from a file, or the same characters as a string from the database.
    if (iteration % 2)
        Rtf::read(input, &doc);
    else
        Rtf::read(QString::fromLatin1(input), &doc);
    const QString written = Rtf::write(&doc);
    for (QChar c : written) {
        if (c.unicode() >= 0x80) {
            report(input, "non-ASCII output", iteration);
            return false;
        }
    }
    QTextDocument again;
    Rtf::read(written, &again);
    // The mutated input has no known right text, so the first reading serves as the reference and
    // the second must agree with it.
    if (again.toPlainText() != doc.toPlainText()) {
        report(input, "text lost in a write and a read", iteration);
        std::fprintf(stderr, "before: %s\nafter:  %s\n", qPrintable(doc.toPlainText()),
                     qPrintable(again.toPlainText()));
        return false;
    }
    // The two plainText overloads, one working on RTF and one on a document, must agree. Both look
    // at the same written text, as again was read from it.
    if (Rtf::plainText(written) != Rtf::plainText(&again)) {
        report(input, "plain-text view differs from the document", iteration);
        return false;
    }
    (void)Rtf::plainText(QString::fromLatin1(input));
    (void)Rtf::isBlank(&doc);
    if (iteration % 16 == 0)
        (void)doc.size(); // layout
    // The clock started before the first read, so the limit covers the reads, the write, the text
    // checks and, where it is done, the layout.
    if (one.elapsed() > 3000) {
        report(input, "an input took over 3 s", iteration);
        return false;
    }
    return true;
}

// Has to run before the QGuiApplication is constructed, which is when Qt picks its platform
// plugin. A platform already set is kept. Dropping Qt's messages does not hide faults, as report()
// writes to stderr directly.
void quietEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Broken pictures make the image readers complain on every other input.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

} // namespace

#ifdef VESTREL_LIBFUZZER

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    quietEnvironment();
    // Lives as long as the process: libFuzzer never returns to us.
    static QGuiApplication *app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Built on the first call, by which time LLVMFuzzerInitialize has created the application, and
    // reused afterwards.
    static const std::vector<QByteArray> seeds = makeSeeds();
    static quint64 iteration = 0;
    const QByteArray raw(reinterpret_cast<const char *>(data), qsizetype(std::min<size_t>(size, 65536)));
    QByteArray input = raw;
    // Input that already looks like RTF is used as it is. Otherwise byte 0 picks the seed, bytes 1
    // and 2 give the offset, high byte first, and the rest is inserted there. With six seeds, 01
    // 00 05 followed by "xyz" takes seeds[1] and turns its start into {\rtfxyz1.
    if (raw.size() >= 3 && !raw.startsWith("{\\rtf")) {
        input = seeds[uchar(raw[0]) % seeds.size()];
        // The + 1 allows insertion at the very end and keeps the divisor above zero.
        const qsizetype at = ((uchar(raw[1]) << 8) | uchar(raw[2])) % (input.size() + 1);
        input.insert(at, raw.mid(3));
    }
    // Aborting is how a target tells libFuzzer that an input failed.
    if (!check(input, ++iteration))
        std::abort();
    return 0;
}

#else

int main(int argc, char **argv)
{
    quietEnvironment();
    QGuiApplication app(argc, argv);
    double seconds = qEnvironmentVariableIsSet("VESTREL_FUZZ_SECONDS")
                         ? qEnvironmentVariable("VESTREL_FUZZ_SECONDS").toDouble()
                         : 20.0;
    if (argc > 1)
        seconds = QByteArray(argv[1]).toDouble();
    // The same build and seed go through the same inputs again; the time limit only decides how
    // many of them.
    const unsigned seed = argc > 2 ? unsigned(QByteArray(argv[2]).toUInt()) : 1u;
    const std::vector<QByteArray> seeds = makeSeeds();

    std::mt19937 rng(seed);
    // n must not be zero, so callers pass a fixed count or a size plus one.
    auto pick = [&rng](size_t n) { return size_t(rng() % n); };
    QElapsedTimer timer;
    timer.start();
    quint64 iteration = 0;
    while (timer.elapsed() < seconds * 1000) {
        ++iteration;
        QByteArray input = seeds[pick(seeds.size())];
        const int mutations = 1 + int(pick(8));
        for (int m = 0; m < mutations; ++m) {
            const qsizetype at = input.isEmpty() ? 0 : qsizetype(pick(size_t(input.size()) + 1));
            switch (pick(7)) {
            case 0:
                // at may be one past the last byte, which is fine for inserting but not for
                // overwriting, so it is pulled back.
                if (!input.isEmpty())
                    input[std::min(at, input.size() - 1)] = char(rng());
                break;
            case 1:
            case 2:
                // Two of the seven cases lead here, which makes tokens twice as likely as any
                // other mutation.
                input.insert(at, kTokens[pick(std::size(kTokens))]);
                break;
            case 3:
                input.remove(at, qsizetype(pick(64)));
                break;
            case 4:
                // mid returns its own copy, so inserting a piece of the input into itself works.
                // Repeated pieces can nest groups or double a table.
                input.insert(at, input.mid(qsizetype(pick(size_t(input.size()) + 1)), qsizetype(pick(256))));
                break;
            case 5:
                // Cutting the end off leaves groups open and pictures without the rest of their
                // data.
                input.truncate(at);
                break;
            case 6: {
                const QByteArray &other = seeds[pick(seeds.size())];
                input.insert(at, other.mid(qsizetype(pick(size_t(other.size()) + 1)), qsizetype(pick(512))));
                break;
            }
            }
        }
        // The same limit as in the libFuzzer target, applied after all the mutations have had
        // their chance to grow the input.
        if (input.size() > 65536)
            input.truncate(65536);
        if (!check(input, iteration))
            return 1;
    }
    std::printf("fuzz_rtf: %llu inputs in %.1f s, no fault\n", static_cast<unsigned long long>(iteration),
                timer.elapsed() / 1000.0);
    return 0;
}

#endif
