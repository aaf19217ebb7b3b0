/*
 * Reads one operator's row of guide rules and answers for its columns as flag, number or text.
 * le() leaves the row empty when the query finds none. The accessors test for the row and the
 * column before they read, so a column that isn't there gives no, 0 or an empty text.
 */
#include "ConfiguraGuiaLeitura.h"

#include "SqlComando.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ConfiguraGuia {

LinhaRegra::LinhaRegra(const QSqlRecord &registro)
{
    for (int i = 0; i < registro.count(); ++i)
        append(registro.field(i));
}

void LinhaRegra::append(const QSqlField &campo)
{
    const QString nome = campo.name().toLower();
    // Names are kept in lower case, and of two columns with the same name the first one's value
    // stays.
    if (!m_valores.contains(nome))
        m_valores.insert(nome, campo.value());
}

bool Restricoes::sim(const QString &coluna) const
{
    // Spaces around the letter don't matter: " S " is a yes too.
    return existe() && linha.contains(coluna) && linha.value(coluna).toString().trimmed() == QLatin1String("S");
}

int Restricoes::numero(const QString &coluna) const
{
    return existe() && linha.contains(coluna) ? linha.value(coluna).toInt() : 0;
}

QString Restricoes::texto(const QString &coluna) const
{
    return existe() && linha.contains(coluna) ? linha.value(coluna).toString() : QString();
}

Restricoes le(DbConnection &conn, qint64 cliId, qint64 opId, const QString &origem)
{
    Restricoes r;
    QSqlQuery q = SqlComando::seleciona(conn, QStringLiteral("SELECT G.* FROM vestrel35_clientes.configura_guias G "
                                                             "JOIN vestrel35_clientes.cad_operadoras O "
                                                             "ON O.Op_ID = G.Op_ID AND O.Cli_ID = :cli "
                                                             "WHERE G.Op_ID = :op AND G.CfgOrigem = :origem"))
                      .param(QStringLiteral("cli"), cliId)
                      .param(QStringLiteral("op"), opId)
                      .param(QStringLiteral("origem"), origem)
                      .abre();
    if (q.next())
        r.linha = q.record();
    return r;
}

} // namespace ConfiguraGuia
