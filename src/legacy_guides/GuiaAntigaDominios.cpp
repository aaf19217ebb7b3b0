/*
 * Finds the operator's version first and lets it decide everything else: which codes a list may
 * offer, and which values of a guide are reported as failures. The rules themselves come from
 * GuiaDominios and TissDominios.
 */
#include "GuiaAntigaDominios.h"

#include "GuiaDominios.h"
#include "TissDominios.h"

namespace GuiaAntigaDominios {

int versao(DbConnection &conn, qint64 cliId, qint64 opId)
{
    return GuiaDominios::versaoAntigaDaOperadora(conn, cliId, opId);
}

bool oferecido(int versao, const QString &dominio, const QString &codigo)
{
    // When the version's schema is not available the code is accepted, so a list is not emptied
    // for lack of rules.
    if (versao == 0 || codigo.isEmpty() || !TissDominios::disponivel(versao))
        return true;
    return TissDominios::aceita(versao, dominio, codigo);
}

QList<RegrasGuiaAntiga::Falha> falhas(DbConnection &conn, qint64 cliId, const QString &tipo, const QVariantMap &guia,
                                      qint64 opId, qint64 codigo)
{
    const int v = versao(conn, cliId, opId);
    if (v == 0)
        return {};
    QList<RegrasGuiaAntiga::Falha> l;
    // A text here replaces the whole check with one failure that names no field.
    if (const QString sem = GuiaDominios::semAcesso(v); !sem.isEmpty()) {
        l << RegrasGuiaAntiga::Falha{QString(), sem, RegrasGuiaAntiga::Aviso::Mensagem};
        return l;
    }
    GuiaDominios::Dados d;
    d.guia = guia;
    // the doctor registry values the file takes for the doctor the editor names
    GuiaDominios::poeCadastrosAntiga(conn, cliId, tipo, d.guia);
    // Works on the copy in d, so the caller's map keeps the editor's values.
    GuiaDominios::leItensAntiga(conn, cliId, tipo, codigo, d);
    for (const GuiaDominios::Falha &f : GuiaDominios::confereAntiga(tipo, d, v))
        l << RegrasGuiaAntiga::Falha{f.legenda, GuiaDominios::mensagemEditor(f), RegrasGuiaAntiga::Aviso::Mensagem};
    return l;
}

} // namespace GuiaAntigaDominios
