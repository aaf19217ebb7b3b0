/*
 * Stores the section heights and the window placement of one user in an INI file and reads the
 * heights back. caminho gives the file name, which the caller passes to salva and le; both open it
 * through PrivateFiles and give up quietly if that fails. The section names QDH, EF, HD, CD and IE
 * are written out in both functions and have to match, or a saved height is no longer found.
 */
#include "ProntuarioLayout.h"

#include "PrivateFiles.h"
#include "SafeFileName.h"
#include "myProcs.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace ProntuarioLayout {

// 80 becomes 100 for the complaint section but stays 80 for the others; there is no upper limit.
int comMinimo(int altura, bool queixa)
{
    const int minimo = queixa ? kMinimoQueixa : kMinimoOutras;
    return altura < minimo ? minimo : altura;
}

QString caminho(const QString &login)
{
    return myProcs::GetSpecialFolderPath(26) + QStringLiteral("/Vestrel/") + Common::safeFileName(login) +
           QStringLiteral("POSF.INI");
}

void salva(const QString &arquivo, const Alturas &a, const Janela &j)
{
    // through the folder checked (a link is not followed); a folder or file refused: nothing written
    const QFileInfo info(arquivo);
    const auto aberto = PrivateFiles::openSettings(info.absolutePath(), info.fileName(), true);
    if (!aberto)
        return;
    QSettings &ini = *aberto;
    const struct {
        const char *secao;
        int valor;
    } secoes[] = {{"QDH", a.qdh}, {"EF", a.ef}, {"HD", a.hd}, {"CD", a.cd}, {"IE", a.ie}};
    for (const auto &s : secoes)
        ini.setValue(QString::fromLatin1(s.secao) + QStringLiteral("/Position"), s.valor);
    ini.setValue(QStringLiteral("PTR/Position1"), j.altura);
    ini.setValue(QStringLiteral("PTR/Position2"), j.largura);
    ini.setValue(QStringLiteral("PTR/Position3"), j.topo);
    ini.setValue(QStringLiteral("PTR/Position4"), j.esquerda);
    ini.setValue(QStringLiteral("PTR/Position5"), j.maximizada ? QStringLiteral("MAX") : QStringLiteral("NOR"));
    // Writes the values out now instead of leaving it to the QSettings destructor. The status is
    // not examined.
    ini.sync();
}

Alturas le(const QString &arquivo, const Alturas &atuais)
{
    const QFileInfo info(arquivo);
    const auto aberto = PrivateFiles::openSettings(info.absolutePath(), info.fileName(), false);
    // The current heights are returned as they are here, without being raised to the minimum.
    if (!aberto)
        return atuais;
    const QSettings &ini = *aberto;
    // The value goes through text so that a non-numeric entry is noticed: "abc" leaves ok false
    // and falls back to the current height, whereas a stored 0 is accepted as a number.
    const auto valor = [&](const char *secao, int padrao) {
        bool ok = false;
        const int v = ini.value(QString::fromLatin1(secao) + QStringLiteral("/Position")).toString().trimmed().toInt(&ok);
        return ok ? v : padrao;
    };
    Alturas a;
    // The minimum is applied after the fallback, so it covers both sources: a stored EF of 30
    // comes back as 50, and so does a current height of 30 when the key is missing.
    a.qdh = comMinimo(valor("QDH", atuais.qdh), true);
    a.ef = comMinimo(valor("EF", atuais.ef), false);
    a.hd = comMinimo(valor("HD", atuais.hd), false);
    a.cd = comMinimo(valor("CD", atuais.cd), false);
    a.ie = comMinimo(valor("IE", atuais.ie), false);
    return a;
}

} // namespace ProntuarioLayout
