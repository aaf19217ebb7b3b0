#pragma once
#include "PrivateFiles.h"

#include <QString>

// The folders the program writes into.
//
// The base folder holds "VestrelTemp" (documents to sign or mail, downloads) and "VestrelXML"
// (lot files). It is the user's home folder unless the local settings name another one
// ([Pastas] Base); the environment variable VESTREL_BASE_DIR overrides both.
namespace Folders {

// CSIDL value of the user's roaming application-data folder, the one every caller asks for.
inline constexpr int AppDataCsidl = 26;

// The special folder of a CSIDL value: 26 is the user's application-data folder (Qt's generic
// data location); other values are not used by the program and give an empty text.
QString specialFolderPath(int csidl);
QString appDataDir();

QString baseDir();
// base/VestrelTemp, created when missing, its user's alone (0700) (empty when it cannot be created).
QString tempDir();
// The same folder, made or checked as tempDir() does and kept open: a file written through it
// (PrivateFiles::SaveFile(folder, name)) lands in the folder checked, whatever its name holds
// by then. When refused, reason() says why ("… é um link simbólico, …").
PrivateFiles::Folder tempFolder();
// The box for a temporary folder that cannot be made or was refused, with why:
// "Não foi possível criar a pasta temporária "VestrelTemp": /x/VestrelTemp é um link simbólico, …".
QString tempFolderMessage(const PrivateFiles::Folder &folder);
// base/VestrelXML, not created here (myProcs::AbreDirXML makes the dated levels).
QString xmlDir();
// The folder of the program's executable (help files live beside it).
QString programDir();

} // namespace Folders
