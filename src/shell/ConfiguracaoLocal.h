#pragma once
// The local settings file "VestrelCONF.INI" as the login and the settings form use it:
//
//   [CaminhoAdobeReader] Adobe   the PDF reader's path (clear text)   -> Session.LocalAdobeReader
//   [IP] MySQL, [BD] MySQL,      the archive database's server, name,  -> Session.SIPARQUIVO,
//   [US] MySQL, [PS] MySQL       user and password (enciphered)           SIPBD, SIPUSEI, SIPSEN
//   [URL] VERSAO                 the installer last downloaded (clear) -> Session.STDOWNLOADVERSION
//
// The archive values are enciphered with Cifras::VigenereCifraTexto and VESTREL_SETTINGS_KEY;
// the enciphered bytes are written percent-encoded (every byte outside letters, digits and
// "-._~" as %XX), so every byte value, CR, LF, "=" and ";" included, reads back unchanged.
//
//   ConfiguracaoLocal::LeConfiguracaoLocal();        // at the start of every login attempt
//   ConfiguracaoLocal::SalvaDadosConfigIni();        // the main window's writer, after a download
//   ConfiguracaoLocal::SalvaDadosConfigIniForm();    // the settings form's writer ("Salvar")
#include <QByteArray>
#include <QString>

namespace ConfiguracaoLocal {

// Reads the file into the session; a missing file empties LocalAdobeReader only. When the
// file holds an archive server, points the archive connection at the archive values (not
// connected here). Damaged values read as whatever they decipher to; nothing throws.
void LeConfiguracaoLocal();

// The main window's writer: creates the folder "Vestrel" when missing, writes the reader's
// path and the downloaded version and, when the settings form saved archive values in this
// run (frmConfiguracoes::OkGravaMysQL), the four archive values. False when the file cannot
// be written.
bool SalvaDadosConfigIni();

// The settings form's writer: creates the folders "VestrelTemp" and "Vestrel" when missing,
// writes the reader's path and, with OkGravaMysQL, the four archive values. False when the
// file cannot be written.
bool SalvaDadosConfigIniForm();

// How an enciphered value is kept in the file, and back (any text reads without failing).
QString encodeStored(const QByteArray &bytes);
QByteArray decodeStored(const QString &text);

// One archive value enciphered for the file, and back.
QString cifra(const QString &clear);
QString decifra(const QString &stored);

} // namespace ConfiguracaoLocal

// The settings form's unit global: it saved archive values in this run.
namespace frmConfiguracoes {
inline bool OkGravaMysQL = false;
} // namespace frmConfiguracoes
