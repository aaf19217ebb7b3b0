#pragma once
// The clinic's cooperatives: the save check of the registry, and the links of an owner, an
// operator or a doctor, to them: one row per owner and cooperative, never deleted; adding makes
// it active (a new row, or the same row again with its inclusion date kept), removing marks it
// removed.
#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

class DbConnection;

namespace CooperativaRelacao {

// A save check of the cooperatives' registry that failed: the column the form marks and the
// message.
struct Recusa
{
    QString coluna; // cop_Nome or cop_CNPJ
    QString mensagem;
};
// The first that fails, in this order, or nullopt: a name (cop_Nome: "Informe o nome."), a CNPJ
// (cop_CNPJ: "Informe o CNPJ." when blank, "O CNPJ informado não é válido." when its check
// digits do not hold). Both trimmed first.
std::optional<Recusa> verificaCooperativa(const QString &nome, const QString &cnpj);

// Whose links: an operator's (rel_coopoperadora1) or a doctor's (rel_coopmedico).
enum class Dono { Operadora, Medico };

// One statement, so the pair keeps one row however many users add it at once: a new link, or
// the existing one made active again (its inclusion date kept).
void adiciona(DbConnection &conn, Dono dono, const QVariant &owner, const QVariant &copId, const QDate &hoje);
// Marks the link removed (its change and removal dates today).
void remove(DbConnection &conn, Dono dono, const QVariant &owner, const QVariant &copId, const QDate &hoje);

} // namespace CooperativaRelacao
