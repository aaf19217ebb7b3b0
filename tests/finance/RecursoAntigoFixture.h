#pragma once
// What the appeal-copy tests of 3.x guides share: rows read whole, and eight desks sending the
// appeal of one guide at once.
#include "DataTestConnection.h"
#include "DbConnection.h"
#include "RecursoGuiaAntiga.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace RecursoAntigoTeste {

// Every row, read whole (two open results on one connection do not mix).
inline QList<QSqlRecord> registros(const QString &sql, const QVariantList &v = {})
{
    QSqlQuery q = TestDatabase::exec(sql, v);
    QList<QSqlRecord> l;
    while (q.next())
        l << q.record();
    return l;
}

// The first row, an empty record when there is none.
inline QSqlRecord linha(const QString &sql, const QVariantList &v = {})
{
    const QList<QSqlRecord> l = registros(sql, v);
    return l.isEmpty() ? QSqlRecord() : l.first();
}

// Eight desks send the same guide's appeal at once, each on its own connection: no desk fails, one
// copy is sent and every other desk is told the guide already has one.
inline void oitoMesas(const std::function<RecursoGuiaAntiga::Envio(DbConnection &)> &envia)
{
    std::vector<RecursoGuiaAntiga::Envio> envios(8);
    const std::vector<QString> erros = onThreads(8, [&](int i, DbConnection &c) { envios[size_t(i)] = envia(c); });
    for (const QString &e : erros)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    int enviadas = 0;
    for (const RecursoGuiaAntiga::Envio &e : envios) {
        if (e.enviada())
            ++enviadas;
        else
            EXPECT_EQ(e.recusa, RecursoGuiaAntiga::mensagemJaPossui()) << e.erro.toStdString();
    }
    EXPECT_EQ(enviadas, 1);
}

} // namespace RecursoAntigoTeste
