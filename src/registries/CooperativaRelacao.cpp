/*
 * Validates a cooperative before it is saved and keeps its links to operators and doctors.
 * adiciona and remove pick a statement by owner kind through textos and run it through executa,
 * which binds the same three parameters for each of them. Rows are switched between status 'A' and
 * 'E' instead of being deleted.
 */
#include "CooperativaRelacao.h"

#include "SqlComando.h"
#include "myProcsTexto.h"

namespace CooperativaRelacao {

std::optional<Recusa> verificaCooperativa(const QString &nome, const QString &cnpj)
{
    if (nome.trimmed().isEmpty())
        return Recusa{QStringLiteral("cop_Nome"), QStringLiteral("Informe o nome.")};
    // Trimming serves the check only; the trimmed text is not handed back, so the caller still
    // holds what was typed.
    const QString numero = cnpj.trimmed();
    if (numero.isEmpty())
        return Recusa{QStringLiteral("cop_CNPJ"), QStringLiteral("Informe o CNPJ.")};
    if (!myProcs::CnpjOK(numero))
        return Recusa{QStringLiteral("cop_CNPJ"), QStringLiteral("O CNPJ informado não é válido.")};
    return std::nullopt;
}

namespace {

// The link's two statements of each owner kind: add (a new row, or the existing one active
// again) and remove.
struct Textos
{
    const char *adiciona;
    const char *remove;
};

// The insert depends on a unique key over owner and cooperative; without one, ON DUPLICATE KEY
// would not fire and each add would make another row. Added on day 1, removed on day 5 and added
// again on day 9, a link is one row with inclusion day 1, change day 9 and status 'A'. The removal
// date stays at day 5, so the status tells whether a link is active, not that date.
Textos textos(Dono dono)
{
    switch (dono) {
    case Dono::Operadora:
        return {"INSERT INTO vestrel35_clientes.rel_coopoperadora1 (Op_ID, cop_ID, rel_DataInclusao, rel_Status) "
                "VALUES (:pOwner, :pCopID, :pHoje, 'A') "
                "ON DUPLICATE KEY UPDATE rel_DataAlteracao = :pHoje, rel_Status = 'A'",
                "UPDATE vestrel35_clientes.rel_coopoperadora1 SET rel_DataAlteracao = :pHoje, "
                "rel_DataExclusao = :pHoje, rel_Status = 'E' WHERE Op_ID = :pOwner AND cop_ID = :pCopID"};
    // Leaves the switch for the doctor's statements below, which also gives the function a return
    // on every path. A new Dono without its own case would get the doctor's tables too.
    case Dono::Medico:
        break;
    }
    return {"INSERT INTO vestrel35_clientes.rel_coopmedico (Med_ID, Cop_ID, rel_DataInclusao, rel_Status) "
            "VALUES (:pOwner, :pCopID, :pHoje, 'A') "
            "ON DUPLICATE KEY UPDATE rel_DataAlteracao = :pHoje, rel_Status = 'A'",
            "UPDATE vestrel35_clientes.rel_coopmedico SET rel_DataAlteracao = :pHoje, "
            "rel_DataExclusao = :pHoje, rel_Status = 'E' WHERE Med_ID = :pOwner AND Cop_ID = :pCopID"};
}

// The placeholders must keep these names in all four statements. pHoje occurs more than once in
// each but is bound once, so the dates written by one call are equal.
void executa(DbConnection &conn, const char *texto, const QVariant &owner, const QVariant &copId, const QDate &hoje)
{
    SqlComando::comando(conn, QString::fromLatin1(texto))
        .param(QStringLiteral("pOwner"), owner)
        .param(QStringLiteral("pCopID"), copId)
        .param(QStringLiteral("pHoje"), hoje)
        .executa();
}

} // namespace

void adiciona(DbConnection &conn, Dono dono, const QVariant &owner, const QVariant &copId, const QDate &hoje)
{
    executa(conn, textos(dono).adiciona, owner, copId, hoje);
}

// A pair that was never linked matches no row, so the update changes nothing.
void remove(DbConnection &conn, Dono dono, const QVariant &owner, const QVariant &copId, const QDate &hoje)
{
    executa(conn, textos(dono).remove, owner, copId, hoje);
}

} // namespace CooperativaRelacao
