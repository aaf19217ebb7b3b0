// The archive window's rules without widgets: modes, same-day rules, texts, thumbnails, names.
#include "archive/ArquivamentoRegras.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace ArquivamentoRegras;

// Compares the whole set of seven flags at once, so a change to one flag, or to the order of the
// fields in Botoes, fails here. Modes A, B and C differ only in the fifth and the last flag: A has
// the fifth, B has neither, C has both.
TEST(ArquivamentoRegras, ButtonModes)
{
    EXPECT_EQ(trataBotoes(QStringLiteral("A")), (Botoes{true, true, true, true, true, true, false}));
    EXPECT_EQ(trataBotoes(QStringLiteral("B")), (Botoes{true, true, true, true, false, true, false}));
    EXPECT_EQ(trataBotoes(QStringLiteral("C")), (Botoes{true, true, true, true, true, true, true}));
    // A text that is no known mode, here an unused letter, a null string and a lower-case "c",
    // gets the smallest set, with only the second flag on. The mode letter is therefore matched
    // with its case.
    for (const QString &outro : {QStringLiteral("D"), QString(), QStringLiteral("c")})
        EXPECT_EQ(trataBotoes(outro), (Botoes{false, true, false, false, false, false, false})) << outro.toStdString();
}

// Runs both rules of mode C over the same entries. Changing the summary takes an entry dated today
// whose user id and kind both match; deleting takes the same, except that kind "A" may delete
// others' entries of other days. An unreadable date is reported as such before either question is
// settled, even for an administrator.
TEST(ArquivamentoRegras, SameDayRulesOfModeC)
{
    // The day is handed to the rules, so the result doesn't depend on the clock. Day 13 can't be a
    // month, so reading the texts month first would fail.
    const QDate hoje(2026, 12, 13);
    const auto entrada = [](qint64 usuario, const QString &tipo, const QString &data) {
        ArquivoLeitura::Entrada e;
        e.idUsuario = usuario;
        e.tipoUsuario = tipo;
        e.dataHora = data;
        return e;
    };
    const QString hojeTexto = QStringLiteral("13/12/2026 09:15:00");
    // Only a little over nine hours before hojeTexto, yet the day before: the rule compares
    // calendar days, not elapsed time.
    const QString ontemTexto = QStringLiteral("12/12/2026 23:59:59");
    using P = Permissao;
    const struct
    {
        const char *caso;
        ArquivoLeitura::Entrada e;
        qint64 usuario;
        QString tipo;
        P resumo;
        P apagar;
    } casos[] = {
        {"own file today", entrada(7, "F", hojeTexto), 7, "F", P::Permitida, P::Permitida},
        {"own file today, no seconds", entrada(7, "F", "13/12/2026 09:15"), 7, "F", P::Permitida, P::Permitida},
        {"own file yesterday", entrada(7, "F", ontemTexto), 7, "F", P::NaoPermitida, P::NaoPermitida},
        {"another employee's today", entrada(8, "F", hojeTexto), 7, "F", P::NaoPermitida, P::NaoPermitida},
        {"same id, other kind", entrada(7, "M", hojeTexto), 7, "F", P::NaoPermitida, P::NaoPermitida},
        {"administrator, another's of yesterday", entrada(8, "F", ontemTexto), 9, "A", P::NaoPermitida, P::Permitida},
        {"administrator, own today", entrada(9, "A", hojeTexto), 9, "A", P::Permitida, P::Permitida},
        {"unreadable date", entrada(7, "F", "2026-12-13 09:15"), 7, "F", P::DataInvalida, P::DataInvalida},
        {"administrator, unreadable date", entrada(7, "F", "ontem"), 9, "A", P::DataInvalida, P::DataInvalida},
    };
    const Botoes c = trataBotoes(QStringLiteral("C"));
    for (const auto &k : casos) {
        EXPECT_EQ(podeAlterarResumo(c, k.e, k.usuario, k.tipo, hoje), k.resumo) << k.caso;
        EXPECT_EQ(podeApagar(c, k.e, k.usuario, k.tipo, hoje), k.apagar) << k.caso;
        // Mode A allows deletion for each of these rows, including the unreadable dates, so there
        // the date and the owner play no part.
        EXPECT_EQ(podeApagar(trataBotoes(QStringLiteral("A")), k.e, k.usuario, k.tipo, hoje), P::Permitida) << k.caso;
    }
}

TEST(ArquivamentoRegras, SizesSpaceAndSummaryTexts)
{
    // Units change at powers of 1024: 1023 stays in bytes, 1024 becomes "1,00 KB" and 1536 / 1024
    // gives "1,50 KB". GB is the largest unit, so 1500 GB isn't turned into a bigger one, and a
    // negative size is printed as plain bytes.
    const struct
    {
        qint64 bytes;
        const char *texto;
    } tamanhos[] = {
        {0, "0 Bytes"},
        {1023, "1023 Bytes"},
        {1024, "1,00 KB"},
        {1536, "1,50 KB"},
        {1048576, "1,00 MB"},
        {Q_INT64_C(5368709120), "5,00 GB"},
        {Q_INT64_C(1500) * 1073741824, "1500,00 GB"},
        {-5, "-5 Bytes"},
    };
    for (const auto &t : tamanhos)
        EXPECT_EQ(formataBytes(t.bytes), QString::fromUtf8(t.texto)) << t.bytes;

    EXPECT_EQ(textoEspaco(Q_INT64_C(5368709120), Q_INT64_C(10) * 1073741824),
              QStringLiteral("Espaço Usado: 5,00 GB de 10,00 GB"));
    // The bar counts in thousandths: 5 GB of 10 GB is 500.
    EXPECT_EQ(parteDaBarra(Q_INT64_C(5368709120), Q_INT64_C(10) * 1073741824), 500);
    // With no space contracted the result is 0 instead of a division by zero.
    EXPECT_EQ(parteDaBarra(100, 0), 0);
    // 30 GB of 20 GB would be 1500, so the value is held at the bar's end, 1000.
    EXPECT_EQ(parteDaBarra(Q_INT64_C(30) * 1073741824, Q_INT64_C(20) * 1073741824), 1000);

    // Fifty characters is the longest summary shown whole; the 51st is replaced by three dots,
    // which makes the cut text 53 long.
    const QString cinquenta(50, QLatin1Char('x'));
    EXPECT_EQ(colunaResumo(cinquenta), cinquenta);
    EXPECT_EQ(colunaResumo(cinquenta + QLatin1Char('y')), cinquenta + QStringLiteral("..."));
}

TEST(ArquivamentoRegras, ProportionalThumbnail)
{
    const auto jpeg = [](int w, int h) {
        QImage i(w, h, QImage::Format_RGB32);
        i.fill(Qt::black);
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        i.save(&buf, "JPEG");
        return b;
    };
    // The larger side is scaled to 64 and the other follows, centred: 128 x 64 is halved to 64 x
    // 32, leaving (64 - 32) / 2 = 16 white rows above and below.
    const struct
    {
        int w, h;
        QRect desenho; // where the (dark) image lands on the white 64 x 64
    } casos[] = {
        {128, 64, QRect(0, 16, 64, 32)},
        {128, 5, QRect(0, 31, 64, 2)}, // 2.5 rounds to even: 2
        {16, 16, QRect(0, 0, 64, 64)}, // enlarged
        {64, 128, QRect(16, 0, 32, 64)},
    };
    for (const auto &c : casos) {
        const QImage m = miniaturaProporcional(jpeg(c.w, c.h), 64, 64);
        ASSERT_EQ(m.size(), QSize(64, 64)) << c.w << 'x' << c.h;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Pixels within one of the edge count as neither inside nor outside, because
                // scaling and JPEG blur the border. For the 64 x 2 strip this leaves no inside at
                // all, so only its white surroundings are checked.
                const bool dentro = c.desenho.adjusted(1, 1, -1, -1).contains(x, y);
                const bool fora = !c.desenho.adjusted(-1, -1, 1, 1).contains(x, y);
                // JPEG is lossy, so the greys are held to wide limits, not to exact black and
                // white.
                const int cinza = qGray(m.pixel(x, y));
                if (dentro) {
                    ASSERT_LT(cinza, 60) << c.w << 'x' << c.h << " at " << x << ',' << y;
                }
                if (fora) {
                    ASSERT_GT(cinza, 240) << c.w << 'x' << c.h << " at " << x << ',' << y;
                }
            }
    }
    // Empty or undecodable bytes give a null image, not a white square, so a caller can tell that
    // there is no thumbnail.
    EXPECT_TRUE(miniaturaProporcional({}, 64, 64).isNull());
    EXPECT_TRUE(miniaturaProporcional("nao e jpeg", 64, 64).isNull());
    // Halves go to the even neighbour, which is up or down depending on the number: 2.5 to 2, but
    // 3.5 to 4.
    EXPECT_EQ(arredondaPar(2.5), 2);
    EXPECT_EQ(arredondaPar(3.5), 4);
    EXPECT_EQ(arredondaPar(31.5), 32);
}

// Both kinds of slash separate folders whatever the platform, and only the last part is kept. When
// that part is empty or just dots, the fixed name "arquivo" takes its place; control characters
// turn into underscores, while accents, spaces and apostrophes stay.
TEST(ArquivamentoRegras, ServerFileNamesStayBare)
{
    const struct
    {
        const char *servidor;
        const char *nome;
    } casos[] = {
        {"a.pdf", "a.pdf"},
        {"../../x.sh", "x.sh"},
        {"..\\..\\Windows\\x.bat", "x.bat"},
        {"/etc/passwd", "passwd"},
        {"", "arquivo"},
        {".", "arquivo"},
        {"..", "arquivo"},
        {"pasta/", "arquivo"},
        {"Laudo São José's.pdf", "Laudo São José's.pdf"},
        {"C:\\Users\\x\\laudo.pdf", "laudo.pdf"},
        {"\\\\servidor\\pasta\\y.pdf", "y.pdf"},
        {"linha\nquebrada\t.pdf", "linha_quebrada_.pdf"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(nomeSeguro(QString::fromUtf8(c.servidor)), QString::fromUtf8(c.nome)) << c.servidor;
    // a NUL, which ends the name the system sees, never cuts the name nor hides a folder
    const struct
    {
        // These are QString, not char pointers as above, because a C string would end at the NUL
        // and the test would never pass it on.
        QString servidor, nome;
    } nul[] = {
        {QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b.pdf"), QStringLiteral("a_b.pdf")},
        {QStringLiteral("laudo.pdf") + QChar(u'\0') + QStringLiteral(".sh"), QStringLiteral("laudo.pdf_.sh")},
        {QStringLiteral("x") + QChar(u'\0') + QStringLiteral("/../../etc/passwd"), QStringLiteral("passwd")},
        {QString(QChar(u'\0')), QStringLiteral("_")},
    };
    for (const auto &c : nul) {
        EXPECT_EQ(nomeSeguro(c.servidor), c.nome) << c.nome.toStdString();
        // Looks for the NUL directly, so this holds even if an expected name in the table were
        // wrong.
        EXPECT_FALSE(nomeSeguro(c.servidor).contains(QChar(u'\0')));
    }
}
