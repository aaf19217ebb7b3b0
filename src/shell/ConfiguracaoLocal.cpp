/*
 * Moves local settings between an INI file and the global Session. Archive values pass through a
 * cipher and then percent-encoding on the way out, and through the reverse steps on the way in.
 * Reading ends by giving the archive module its new settings, if that module exists. Both writers
 * share one helper for the archive values and write them only when the settings form has raised
 * its flag.
 */
#include "ConfiguracaoLocal.h"

#include <QDir>

#include "Cifras.h"
#include "Folders.h"
#include "LocalSettings.h"
#include "PrivateFiles.h"
#include "VestrelConstants.h"
#include "DmDataArquivo.h"
#include "Session.h"

namespace ConfiguracaoLocal {

namespace {

// Sections and keys of the file.
const QString kAdobeSection = QStringLiteral("CaminhoAdobeReader");
const QString kAdobeKey = QStringLiteral("Adobe");
const QString kUrlSection = QStringLiteral("URL");
const QString kVersaoKey = QStringLiteral("VERSAO");
const QString kMySQL = QStringLiteral("MySQL");
const QString kIP = QStringLiteral("IP");
const QString kBD = QStringLiteral("BD");
const QString kUS = QStringLiteral("US");
const QString kPS = QStringLiteral("PS");

QByteArray key()
{
    return QByteArray(VestrelConstants::VESTREL_SETTINGS_KEY);
}

// Reads one value into `target` when the file has the key; enciphered values are deciphered.
void readInto(QString &target, const QString &section, const QString &k, bool enciphered)
{
    // An absent key leaves `target` as it was, so the session's earlier value survives.
    if (!LocalSettings::contains(section, k))
        return;
    const QString v = LocalSettings::text(section, k);
    target = enciphered ? decifra(v) : v;
}

bool writeArchiveValues()
{
    bool ok = true;
    // The write stands left of `&& ok`, so it still runs after an earlier one failed; swapping the
    // operands would skip the remaining values.
    ok = LocalSettings::setValue(kIP, kMySQL, cifra(Session.SIPARQUIVO)) && ok;
    ok = LocalSettings::setValue(kBD, kMySQL, cifra(Session.SIPBD)) && ok;
    ok = LocalSettings::setValue(kUS, kMySQL, cifra(Session.SIPUSEI)) && ok;
    ok = LocalSettings::setValue(kPS, kMySQL, cifra(Session.SIPSEN)) && ok;
    return ok;
}

} // namespace

QString encodeStored(const QByteArray &bytes)
{
    // Percent-encoding leaves only ASCII, so Latin-1 loses nothing: the byte 0x3D becomes "%3D",
    // and decodeStored turns that back into 0x3D.
    return QString::fromLatin1(bytes.toPercentEncoding());
}

QByteArray decodeStored(const QString &text)
{
    return QByteArray::fromPercentEncoding(text.toUtf8());
}

QString cifra(const QString &clear)
{
    return encodeStored(Cifras::VigenereCifraTexto(clear, key()));
}

QString decifra(const QString &stored)
{
    // Undoes cifra in reverse order: the percent-encoding comes off first, because the cipher
    // works on the raw bytes.
    return Cifras::VigenereDecifraTexto(decodeStored(stored), key());
}

void LeConfiguracaoLocal()
{
    if (!LocalSettings::exists()) {
        Session.LocalAdobeReader.clear();
        return;
    }
    readInto(Session.LocalAdobeReader, kAdobeSection, kAdobeKey, false);
    readInto(Session.STDOWNLOADVERSION, kUrlSection, kVersaoKey, false);

    // Without an archive server in the file the archive connection keeps its settings.
    if (LocalSettings::text(kIP, kMySQL).isEmpty())
        return;
    // The session must hold all four values before applyArchiveSettings runs below.
    readInto(Session.SIPARQUIVO, kIP, kMySQL, true);
    readInto(Session.SIPBD, kBD, kMySQL, true);
    readInto(Session.SIPUSEI, kUS, kMySQL, true);
    readInto(Session.SIPSEN, kPS, kMySQL, true);
    if (DataArquivo)
        DataArquivo->applyArchiveSettings();
}

bool SalvaDadosConfigIni()
{
    PrivateFiles::makeFolder(LocalSettings::folder()); // a failure shows when the file is written
    bool ok = LocalSettings::setValue(kAdobeSection, kAdobeKey, Session.LocalAdobeReader);
    ok = LocalSettings::setValue(kUrlSection, kVersaoKey, Session.STDOWNLOADVERSION) && ok;
    // Without the flag, the archive entries already in the file stay untouched.
    if (frmConfiguracoes::OkGravaMysQL)
        ok = writeArchiveValues() && ok;
    return ok;
}

bool SalvaDadosConfigIniForm()
{
    // Called for its effect on the temporary folder; the result is not used. Unlike the other
    // writer, this one leaves the downloaded version alone.
    Folders::tempDir();
    PrivateFiles::makeFolder(LocalSettings::folder());
    bool ok = LocalSettings::setValue(kAdobeSection, kAdobeKey, Session.LocalAdobeReader);
    if (frmConfiguracoes::OkGravaMysQL)
        ok = writeArchiveValues() && ok;
    return ok;
}

} // namespace ConfiguracaoLocal
