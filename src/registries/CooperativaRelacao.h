#pragma once
// The links of an owner, an operator or a doctor, to the clinic's cooperatives: one row per
// owner and cooperative, never deleted; adding makes it active (a new row, or the same row again
// with its inclusion date kept), removing marks it removed.
#include <QDate>
#include <QVariant>

class DbConnection;

namespace CooperativaRelacao {

// Whose links: an operator's (rel_coopoperadora1) or a doctor's (rel_coopmedico).
enum class Dono { Operadora, Medico };

// One statement, so the pair keeps one row however many users add it at once: a new link, or
// the existing one made active again (its inclusion date kept).
void adiciona(DbConnection &conn, Dono dono, const QVariant &owner, const QVariant &copId, const QDate &hoje);
// Marks the link removed (its change and removal dates today).
void remove(DbConnection &conn, Dono dono, const QVariant &owner, const QVariant &copId, const QDate &hoje);

} // namespace CooperativaRelacao
