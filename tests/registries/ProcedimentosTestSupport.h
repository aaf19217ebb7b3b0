#pragma once
// What the price-table forms' tests share: a fixture with a logged employee of the head
// office, the price tables back to their demo rows, a chooser picked as a user does, rows read
// back from the test database, and server-side failures forced by triggers.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <stdexcept>

#include "DatasetCatalog.h"
#include "DatasetSql.h"
#include "DmClinicaDados.h"
#include "TestDatabase.h"
#include "TestSession.h"

namespace ProcedimentosTeste {

// Demo operators: Saúde Vida (22 priced procedures, TUSS), Bem Estar Saúde (6, CBHPM) and
// Horizonte Coop (none, SISAU) at the head office; Saúde Vida (6) and Campinas Med at the branch.
inline constexpr qint64 SaudeVida = 30001;
inline constexpr qint64 BemEstar = 30002;
inline constexpr qint64 Horizonte = 30004;
inline constexpr qint64 SaudeVidaFilial = 30006;
inline constexpr qint64 CampinasMed = 30007;

// Every row of a query, NULL as "<null>".
inline QList<QStringList> rows(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection(QStringLiteral("procedimentos-check")));
    if (!q.exec(sql))
        throw std::runtime_error(QString(sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
    QList<QStringList> out;
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < q.record().count(); ++i)
            r << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        out << r;
    }
    return out;
}

inline QString one(const QString &sql)
{
    const auto r = rows(sql);
    return r.isEmpty() ? QStringLiteral("<none>") : r.first().first();
}

// Picks the item of a chooser as a user does (focus, then the item).
inline void choose(QComboBox *combo, const QString &text)
{
    combo->setFocus(Qt::OtherFocusReason);
    const int i = combo->findText(text);
    if (i < 0)
        throw std::logic_error(QStringLiteral("\"%1\" has no item \"%2\"").arg(combo->objectName(), text).toStdString());
    combo->setCurrentIndex(i);
    Q_EMIT combo->activated(i);
}

inline QStringList items(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// A trigger that refuses a write of the procedure with this code ("BEFORE INSERT",
// "BEFORE UPDATE" or "BEFORE DELETE").
inline void recusa(const char *quando, const QString &codigo)
{
    const QString row = QString::fromLatin1(quando).endsWith(QLatin1String("DELETE")) ? QStringLiteral("OLD")
                                                                                      : QStringLiteral("NEW");
    TestDatabase::execAsRoot(QStringLiteral("CREATE TRIGGER vestrel35_clientes.tst_recusa_procedimento %1 ON "
                                            "vestrel35_clientes.cad_procedimentos FOR EACH ROW BEGIN IF %2.Pro_Codigo = '%3' "
                                            "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado pelo servidor'; "
                                            "END IF; END")
                                 .arg(QString::fromLatin1(quando), row, codigo));
}

// The head office's employee with every right, the price tables as the demo leaves them.
class Fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        limpa();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }
    void TearDown() override
    {
        TestSession::logout();
        limpa();
    }
    static void limpa()
    {
        TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_recusa_procedimento"));
        TestDatabase::reset({QStringLiteral("cad_procedimentos"), QStringLiteral("cad_operadoras"),
                             QStringLiteral("pro_tabela_ref_pro"), QStringLiteral("pro_tabela_referencial"),
                             QStringLiteral("classificacao_procedimentos")});
    }

    // The operator registry's list on one operator of a clinic, as the registry leaves it
    // current when its "Tabela de Procedimentos" is pressed.
    static void operadoraAtual(qint64 opId, qint64 cliId = TestSession::Matriz)
    {
        CatalogDataset *ds = DmClinica->dsCadOperadora;
        DatasetSql::restoreDefinition(*ds);
        ds->setParam(QStringLiteral("pCliID"), cliId);
        ds->setParam(QStringLiteral("pOpStatus"), QStringLiteral("A"));
        ds->setParam(QStringLiteral("pOpStatus2"), QVariant());
        ds->setParam(QStringLiteral("pOpNome"), QStringLiteral("%"));
        ds->setParam(QStringLiteral("pOpNomeFantasia"), QStringLiteral("%"));
        ds->open();
        if (!ds->locate(QStringLiteral("Op_ID"), opId))
            throw std::logic_error("operator not found");
    }
};

} // namespace ProcedimentosTeste
