// The operators' and cooperatives' datasets of the data module: their columns, their
// selections and their clinic scoping, on the demo rows.
#include "DatasetSql.h"
#include "DmClinicaDados.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Opens a dataset with the parameters given and returns the values of one column (when named), in order.
QVariantList column(CatalogDataset *ds, const QList<QPair<const char *, QVariant>> &params, const char *field)
{
    // Starting from a closed dataset with its definition restored lets one test read the same
    // dataset several times with different parameters.
    ds->close();
    DatasetSql::restoreDefinition(*ds);
    for (const auto &[name, value] : params)
        ds->setParam(QString::fromLatin1(name), value);
    ds->open();
    QVariantList values;
    // With a null field the result is empty, but the dataset has still been opened. It stays open
    // on return either way, so the caller can go on to check its columns or row limit.
    if (field) {
        for (ds->first(); !ds->eof(); ds->next())
            values << ds->value(QString::fromLatin1(field));
    }
    return values;
}

// Expected keys in the form column() returns. The lists are compared by position, so the keys must
// be in the dataset's own order; ids({}) expects no row at all.
QVariantList ids(std::initializer_list<qint64> keys)
{
    QVariantList l;
    for (qint64 k : keys)
        l << k;
    return l;
}

// No test here logs in: each passes the clinic itself as pCliID, 1 for the head office and 2 for
// the branch.
class OperatorDatasets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"cad_operadoras", "calendario_operadora", "cad_cooperativa", "rel_coopoperadora1",
                             "rel_coopmedico"});
        dm = &TestSession::dataModule();
    }
    void TearDown() override
    {
        // column() leaves its dataset open and the data module is shared with other tests, so the
        // datasets used here are closed before the tables are reset.
        for (CatalogDataset *ds : {dm->dsCadOperadora, dm->dsOperadora, dm->dsOperadoraini, dm->dsOperadoraGuia,
                                   dm->dsCalendarioOperadora, dm->dsCooperativa, dm->dsRelatCoopOp, dm->dsRelatCoopMed})
            ds->close();
        TestDatabase::reset({"cad_cooperativa", "rel_coopoperadora1", "rel_coopmedico"});
    }
    // Borrowed from TestSession in SetUp; the fixture doesn't delete it.
    TDmClinica *dm = nullptr;
};

} // namespace

TEST_F(OperatorDatasets, ColumnsAsTheFormsAndGuidesReadThem)
{
    // `fields` is the exact column count, so a column added to or dropped from a dataset fails its
    // case until the number follows. The parameters must also select at least one demo row.
    const struct {
        CatalogDataset *ds;
        QList<QPair<const char *, QVariant>> params;
        int fields;
    } cases[] = {
        {dm->dsCadOperadora,
         {{"pCliID", 1}, {"pOpStatus", "A"}, {"pOpNome", "%"}, {"pOpNomeFantasia", "%"}},
         43},
        {dm->dsOperadora, {{"pCliID", 1}}, 13},
        {dm->dsOperadoraini, {{"pCliID", 1}}, 4},
        {dm->dsOperadoraGuia, {{"pCliID", 1}, {"pOPID", 30001}}, 18},
        {dm->dsCalendarioOperadora, {{"pCliID", 1}, {"pOpID", 30001}}, 9},
        {dm->dsCooperativa, {{"pCliID", 1}, {"pcop_Status", "A"}}, 8},
        {dm->dsRelatCoopOp, {{"pCliID", 1}, {"pcopStatus", "A"}, {"pOpID", 30001}, {"prelStatus", "A"}}, 4},
        {dm->dsRelatCoopMed, {{"pCliID", 1}, {"pcopStatus", "A"}, {"pMedID", 1}, {"prelStatus", "A"}}, 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ds->objectName().toStdString());
        column(c.ds, c.params, nullptr);
        EXPECT_EQ(c.ds->fieldCount(), c.fields);
        EXPECT_FALSE(c.ds->isEmpty());
    }
}

TEST_F(OperatorDatasets, RegistryListByStatusChoiceAndNamePrefixWithinTheClinic)
{
    CatalogDataset *ds = dm->dsCadOperadora;
    // `status2` is a second status accepted beside the first: "R" with "E" lists both kinds, and a
    // null one leaves a single status. `pattern` goes to both name parameters, so a prefix of
    // either the corporate or the trade name is enough to find a row.
    const struct {
        const char *what;
        QVariant status, status2;
        QString pattern;
        QVariantList expected; // by trade name
    } cases[] = {
        {"Ativos: the clinic's active ones", "A", QVariant(), "%",
         ids({30002, 64001, 30004, 30003, 87002, 30001, 71001, 55001, 87001, 55002, 56003, 56002, 68001})},
        {"Inativos: removed and inactive", "R", "E", "%", ids({30005})},
        {"a trade-name prefix, not the branch's namesake", "A", QVariant(), "Saúde%", ids({30001})},
        {"a corporate-name prefix", "A", QVariant(), "Cooperativa Médica%", ids({30004})},
        {"accents and case are ignored", "A", QVariant(), "saude vida%", ids({30001})},
        {"the branch's own operator is not the head office's", "A", QVariant(), "Campinas%", ids({})},
        {"a removed one is not among the active", "A", QVariant(), "Amparo%", ids({})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(column(ds,
                         {{"pCliID", 1}, {"pOpStatus", c.status}, {"pOpStatus2", c.status2},
                          {"pOpNome", c.pattern}, {"pOpNomeFantasia", c.pattern}},
                         "Op_ID"),
                  c.expected);
    }
    // Read after the last reopening, so the limit has to hold on a restored definition. The 13
    // active operators expected above fit within it; with more than 20, the first case could no
    // longer list them all.
    EXPECT_EQ(ds->rowLimit(), 20);
}

TEST_F(OperatorDatasets, LookupsOfActiveOperatorsKeepToTheClinic)
{
    // The same 13 keys in the same order as the registry's active list; the inactive 30005 is
    // missing here too.
    EXPECT_EQ(column(dm->dsOperadora, {{"pCliID", 1}}, "Op_ID"),
              ids({30002, 64001, 30004, 30003, 87002, 30001, 71001, 55001, 87001, 55002, 56003, 56002, 68001}));
    // The branch gets just its own two, and 30007 before 30006 shows that the order isn't by key.
    EXPECT_EQ(column(dm->dsOperadoraini, {{"pCliID", 2}}, "Op_ID"), ids({30007, 30006}));
    // The guides' operator: the branch's operator is not found from the head office.
    EXPECT_EQ(column(dm->dsOperadoraGuia, {{"pCliID", 1}, {"pOPID", 30006}}, "Op_ID"), ids({}));
    EXPECT_EQ(column(dm->dsCalendarioOperadora, {{"pCliID", 1}, {"pOpID", 30006}}, "Op_ID"), ids({}));
}

TEST_F(OperatorDatasets, CooperativesAndTheirActiveLinksKeepToTheClinic)
{
    EXPECT_EQ(column(dm->dsCooperativa, {{"pCliID", 1}, {"pcop_Status", "A"}}, "cop_ID"), ids({31002, 31001}));
    EXPECT_EQ(column(dm->dsCooperativa, {{"pCliID", 2}, {"pcop_Status", "A"}}, "cop_ID"), ids({31003}));

    // Kept in variables because the same two selections run again after the updates below.
    const QList<QPair<const char *, QVariant>> op = {{"pCliID", 1}, {"pcopStatus", "A"}, {"pOpID", 30001}, {"prelStatus", "A"}};
    const QList<QPair<const char *, QVariant>> med = {{"pCliID", 1}, {"pcopStatus", "A"}, {"pMedID", 1}, {"prelStatus", "A"}};
    EXPECT_EQ(column(dm->dsRelatCoopOp, op, "cop_ID"), ids({31002, 31001}));
    EXPECT_EQ(column(dm->dsRelatCoopMed, med, "cop_ID"), ids({31002, 31001}));
    // A branch operator's link is not listed from the head office.
    EXPECT_EQ(column(dm->dsRelatCoopOp, {{"pCliID", 1}, {"pcopStatus", "A"}, {"pOpID", 30006}, {"prelStatus", "A"}},
                     "cop_ID"),
              ids({}));

    // A removed cooperative leaves both lists while its links stay active; a removed link
    // leaves its list.
    QSqlQuery q(TestDatabase::connection(QStringLiteral("coop-datasets")));
    // Asserted, since the expectations that follow mean nothing if an update failed.
    ASSERT_TRUE(q.exec("UPDATE cad_cooperativa SET cop_Status='R' WHERE cop_ID=31001"));
    ASSERT_TRUE(q.exec("UPDATE rel_coopmedico SET rel_Status='E' WHERE Med_ID=1 AND Cop_ID=31002"));
    // Both lists started as 31002, 31001. Here 31001 goes with its cooperative, and 31002 stays
    // because only its link to the doctor was changed.
    EXPECT_EQ(column(dm->dsRelatCoopOp, op, "cop_ID"), ids({31002}));
    // The doctor's list loses 31001 through the cooperative's status and 31002 through the link's,
    // which leaves it empty.
    EXPECT_EQ(column(dm->dsRelatCoopMed, med, "cop_ID"), ids({}));
    // Removal only changes the status: the row is still there and is found when asked for by "R".
    EXPECT_EQ(column(dm->dsCooperativa, {{"pCliID", 1}, {"pcop_Status", "R"}}, "cop_ID"), ids({31001}));
}
