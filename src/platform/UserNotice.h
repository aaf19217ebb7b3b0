#pragma once
// A message the user must see, given as a value by code that shows nothing itself (the data
// layer, an area's rules); the user-interface side shows it (Dialogs::showNotice).
//
//   if (r == Resultado::EmLote)
//       return UserNotice{UserNotice::Kind::Information, mensagemEmLote(), tituloPadrao()};
#include <QString>

struct UserNotice
{
    enum class Kind {
        Plain,       // the class library's plain message: the program's title, no icon
        Information, // a box with the caption, the information icon and an OK button
        Warning,
        Error
    };
    Kind kind = Kind::Plain;
    QString text;
    QString caption; // not used by Plain
};
