/*
 * Finds an accepted version in the TissVersions table from a lot's code or text, and derives
 * schema file and folder names from its text.
 */
#include "TissVersaoLote.h"

#include "TissVersion.h"

QString TissVersaoLote::arquivoEsquema() const
{
    // Works on a copy, as replace() changes the string in place: "4.01.00" gives
    // "tissV4_01_00.xsd".
    return QStringLiteral("tissV") + QString(texto).replace(QLatin1Char('.'), QLatin1Char('_')) + QStringLiteral(".xsd");
}

QString TissVersaoLote::pastaEsquema() const
{
    if (texto == QLatin1String("4.00.01"))
        return QStringLiteral("4_01_00");
    return QString(texto).replace(QLatin1Char('.'), QLatin1Char('_'));
}

std::optional<TissVersaoLote> TissVersaoLote::doCodigo(int codigo)
{
    // A code outside this range gives nothing even if the table lists it; doTexto relies on this
    // too.
    if (codigo < 1 || codigo > 9)
        return std::nullopt;
    for (const TissVersion &v : TissVersions()) {
        if (v.code == codigo)
            return TissVersaoLote{v.code, v.text};
    }
    return std::nullopt;
}

std::optional<TissVersaoLote> TissVersaoLote::doTexto(const QString &texto)
{
    return doCodigo(TissVersionCode(texto));
}

QString TissVersaoLote::mensagemVersaoInvalida()
{
    return QStringLiteral("A versão do TISS do lote não é uma das versões aceitas (3.03.01 a 4.01.00); corrija o "
                          "cadastro da operadora.");
}
