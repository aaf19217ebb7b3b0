// The scrambled server address and the settings cipher; expected bytes computed outside the
// program from the same keys.
#include <gtest/gtest.h>

#include "Cifras.h"

using namespace Cifras;

namespace {
const QString kAddressKey = QStringLiteral("Q7vR2mXkP9sLw4TzN8cJ5hBd");
const QByteArray kSettingsKey = QByteArrayLiteral("Zr4Kp8Wq2Ym6");
} // namespace

TEST(Cifras, UnscramblesTheServerAddress)
{
    struct Case {
        const char *data;
        const char *expected;
    };
    const Case cases[] = {
        {"NVVYN0oINRs8Vl0vGFl6GDw=", "db.exemplo.com.br"},
        // longer than the key: the key starts over
        {"IlIEJFsJNxl9XRZhFVU6GSEVBytRBzFKMlsfPFsOOUU1QRIhB1gxVC1XDg==",
         "servidor-de-banco-dados.clinica.example.com"},
        {"YAdYYhxddoJl", "10.0.0.?5"},   // a byte above 127 becomes "?"
        {"", ""},
        {"***not base64***", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DescriptografarIP(QString::fromLatin1(c.data), kAddressKey), QString::fromLatin1(c.expected))
            << c.data;
    EXPECT_EQ(DescriptografarIP(QStringLiteral("NVVYN0oINRs8Vl0vGFl6GDw="), QString()), QString());
    EXPECT_EQ(CriptografarIP(QStringLiteral("db.exemplo.com.br"), kAddressKey),
              QStringLiteral("NVVYN0oINRs8Vl0vGFl6GDw="));
}

TEST(Cifras, VigenereAddsTheKeyBytes)
{
    struct Case {
        QByteArray clear;
        QByteArray enciphered;
    };
    const Case cases[] = {
        {QByteArrayLiteral("192.168.0.10"), QByteArray::fromHex("8bab6679a16e8f9f62879e66")},
        {QByteArray("Senha@A\xE7\xE3o"), QByteArray::fromHex("add7a2b3d178985815c8")},
        {QByteArray("\xFF\x00\xA5", 3), QByteArray::fromHex("5972d9")},   // wraps modulo 256
        {QByteArray(), QByteArray()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(VigenereCifra(c.clear, kSettingsKey), c.enciphered) << c.clear.toHex().constData();
        EXPECT_EQ(VigenereDecifra(c.enciphered, kSettingsKey), c.clear);
    }
    // Text goes through Windows-1252, and every value starts again from the first key byte.
    EXPECT_EQ(VigenereCifraTexto(QStringLiteral("Senha@Ação"), kSettingsKey), QByteArray::fromHex("add7a2b3d178985815c8"));
    EXPECT_EQ(VigenereDecifraTexto(QByteArray::fromHex("add7a2b3d178985815c8"), kSettingsKey), QStringLiteral("Senha@Ação"));
    EXPECT_EQ(VigenereCifraTexto(QStringLiteral("x"), kSettingsKey), VigenereCifraTexto(QStringLiteral("x"), kSettingsKey));

    const QByteArray longValue(100, 'a');
    EXPECT_EQ(VigenereDecifra(VigenereCifra(longValue, kSettingsKey), kSettingsKey), longValue);
}
