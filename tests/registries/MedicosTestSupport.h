#pragma once
// What the tests of the doctors' registries share: the demo rows they rely on
// (db/demo/32-medicos-e-grupos.sql), reading rows back and choosing in a lookup.
#include <QComboBox>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <stdexcept>

#include "TestDatabase.h"

namespace MedicosTeste {

// Demo rows of the head office (clinic 1) and the branch (clinic 2).
inline constexpr qint64 Jose = 1;            // active, administrator, both clinics (ids 1 and 2)
inline constexpr qint64 Marina = 32001;      // active, e-mail confirmed
inline constexpr qint64 Paulo = 32002;       // inactive
inline constexpr qint64 Beatriz = 32003;     // removed
inline constexpr qint64 Ricardo = 32004;     // requesting doctor
inline constexpr qint64 Felipe = 32005;      // active, member of GrupoOrtopedia
inline constexpr qint64 GrupoOrtopedia = 32010;
inline constexpr qint64 GrupoRemovido = 32011;
inline constexpr qint64 LuisaFilial = 32020; // active doctor of the branch
inline constexpr qint64 SergioFilial = 32021; // requesting doctor of the branch

// The first column of the first row of a query on the test database (null when no row).
inline QVariant valor(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("medicos-check")));
    if (!q.exec(sql))
        throw std::runtime_error(QString(sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
    return q.next() ? q.value(0) : QVariant();
}

// A column of a cad_medicos row.
inline QVariant coluna(qint64 medId, const char *campo)
{
    return valor(QStringLiteral("SELECT %1 FROM vestrel35_clientes.cad_medicos WHERE Med_ID=%2")
                     .arg(QString::fromLatin1(campo))
                     .arg(medId));
}

// Chooses the item of that text in a lookup, as a click on it does.
inline void escolhe(QComboBox *combo, const QString &texto)
{
    const int i = combo->findText(texto);
    if (i < 0)
        throw std::logic_error(QString(QStringLiteral("no item ") + texto + QStringLiteral(" in ") + combo->objectName()).toStdString());
    combo->setCurrentIndex(i);
    Q_EMIT combo->activated(i);
}

// Puts a routine of db/routines back (a test dropped it to make it fail).
inline void recriaRotina(const QString &nome)
{
    QFile f(TestDatabase::dbSourceDir() + QStringLiteral("/routines/") + nome + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the routine " + nome.toStdString());
    QString sql;
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!linha.startsWith(QLatin1String("DELIMITER")))
            sql += linha + QLatin1Char('\n');
    sql.replace(QStringLiteral("$$"), QString());
    TestDatabase::execAsRoot(sql);
}

} // namespace MedicosTeste
