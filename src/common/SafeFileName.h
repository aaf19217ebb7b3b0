#pragma once
// File names made from what a user typed or is called (a login, a doctor's name).
#include <QString>

namespace Common {

// A name that stays inside the folder it is joined to and never equals the name made from
// another text: path separators, characters Windows reserves (< > : " | ? *), control
// characters, a leading dot (so ".." and hidden names cannot occur) and the escape character
// '%' itself are written as %XX (UTF-8 bytes, upper-case hex); every other character is kept.
// An empty text gives "%00", never an empty name.
QString safeFileName(const QString &text);

} // namespace Common
