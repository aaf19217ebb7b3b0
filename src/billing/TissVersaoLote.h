#pragma once
// The TISS versions a lot file may be written in: the lot's code 1 to 9, its text, its family
// (3.x: 1 to 6, 4.x: 7 to 9), the schema file its message names and the folder of the official
// schemas that validates it (4.00.01 has none of its own: the 4.01.00 schema accepts it).
#include <QString>

#include <optional>

struct TissVersaoLote
{
    int codigo = 0;   // 1 ("3.03.01") to 9 ("4.01.00")
    QString texto;    // "4.01.00"
    bool familia4() const { return codigo >= 7; }
    // "tissV4_01_00.xsd": the version's own file, named in the message's schema location.
    QString arquivoEsquema() const;
    // "4_01_00": the folder of the official schemas that validates the version.
    QString pastaEsquema() const;

    // The version of a lot's code; nothing for any other number.
    static std::optional<TissVersaoLote> doCodigo(int codigo);
    // The version of a text (TissVersionCode); nothing for "Nenhuma" or any other text.
    static std::optional<TissVersaoLote> doTexto(const QString &texto);
    // What stops an export whose lot names no accepted version.
    static QString mensagemVersaoInvalida();
};
