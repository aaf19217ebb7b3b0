#pragma once
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

// The local settings file "VestrelCONF.INI", in the folder "Vestrel" of the user's
// application-data folder: an INI file of sections and keys, read and written whole-value by
// whole-value (each call opens the file, so a value written is read back at once by anyone).
namespace LocalSettings {

// Sections and keys that several areas share, spelled once.
namespace Keys {
inline constexpr char Banco[] = "Banco";             // the clinic database server
inline constexpr char Host[] = "Host";
inline constexpr char Porta[] = "Porta";
inline constexpr char Socket[] = "Socket";
inline constexpr char Configuracao[] = "Configuracao"; // configuration endpoints (full URLs)
inline constexpr char URL1[] = "URL1";
inline constexpr char URL2[] = "URL2";
inline constexpr char Pastas[] = "Pastas";           // folders
inline constexpr char Base[] = "Base";
// The maker's web peers, full URLs (https; plain http only towards this machine); an empty
// key skips what it serves.
inline constexpr char Web[] = "Web";
inline constexpr char Novidades[] = "Novidades";           // the news page of the home page
inline constexpr char RecuperarSenha[] = "RecuperarSenha"; // the password-recovery page
inline constexpr char Site[] = "Site";                     // the maker's web site
inline constexpr char EmailSuporte[] = "EmailSuporte";     // the support e-mail, a mailto: link
inline constexpr char VideosAjuda[] = "VideosAjuda";       // the help-video channel
inline constexpr char MeuIP[] = "MeuIP";                   // the public IP-lookup service
inline constexpr char PortalRelatorios[] = "PortalRelatorios"; // the report portal (path /pdf/index.php)
inline constexpr char Cep[] = "Cep";                       // the postal-code service (base URL)
} // namespace Keys

QString folder();   // application-data folder + "/Vestrel"
QString filePath(); // folder() + "/VestrelCONF.INI"
// The file is there and may be used (see refusal()).
bool exists();

// Why the folder or the file cannot be used, in the words of the box the program shows at its
// start-up, which then ends (the file holds the database password and names the server to
// trust): a symbolic link, another user's, not a folder (not a plain file). Empty when they can
// (missing ones are made when written). While refused nothing is read from them (every value is
// its default) nor written.
QString refusal();
// The start-up's check, before anything is read: refusal(), else the folder and the file made
// 0700 and 0600 through their handles (an earlier version, or a copy made under another umask,
// may have left them open to others: the file holds the database password). The box's text
// when they may not be used or cannot be closed to others; empty when they can (or are missing).
QString secure();

bool contains(const QString &section, const QString &key);
QVariant value(const QString &section, const QString &key, const QVariant &defaultValue = {});
QString text(const QString &section, const QString &key, const QString &defaultValue = {});
// Writes one value, creating the folder and the file when missing; the file holds a password,
// so its folder is made or tightened to 0700 and the file to 0600 first (a link at either name
// is refused), and it is written through the folder's handle (PrivateFiles::openSettings).
// False when the file cannot be written.
bool setValue(const QString &section, const QString &key, const QVariant &value);
bool remove(const QString &section, const QString &key);

// The clinic database server as the file gives it; a missing port gives the program's
// default, and so does a missing host unless a socket is given (an empty host beside a socket
// means that socket); a missing socket is empty. Which of them a connection uses follows the
// rule of src/data/publico/DbEndpoint.h.
struct DatabaseServer {
    QString host;
    int port = 0;
    QString socket;
};
DatabaseServer databaseServer();

// The two configuration endpoints (full URLs; empty: no lookup).
QString configUrl1();
QString configUrl2();

// The program's own settings store (the place of what other systems keep in a registry):
// one per user, apart from the local settings file, $XDG_CONFIG_HOME/Vestrel/<program>.conf
// (programStorePath()), its folder the user's alone and written through its handle as the
// local settings file is. Null when the folder or the file is refused (a link, another user's).
QString programStorePath();
std::unique_ptr<QSettings> programStore();

} // namespace LocalSettings
