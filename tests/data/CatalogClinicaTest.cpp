// Every dataset of the catalogue keeps to the session's clinic: opened by a user of the branch
// (clinic 2) with head-office keys (clinic 1) in every other parameter, none gives a row of the
// head office. A dataset added without a clinic condition fails here until it takes one, or
// until it is listed below as reading rows of no clinic, with the reason.
#include "AppError.h"
#include "DatasetSql.h"
#include "DatasetCatalog.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The clinic parameter, however a text spells it (":pCliID", ":pCli_ID", ":pCLIID").
bool isClinicParam(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^pcli_?id$"), QRegularExpression::CaseInsensitiveOption);
    return re.match(name).hasMatch();
}

// Datasets without a clinic condition because their rows belong to no clinic.
const QHash<QString, QString> &semClinica()
{
    static const QHash<QString, QString> list = {
        {QStringLiteral("dsCBO"), QStringLiteral("the TISS specialties, shared by every clinic")},
        {QStringLiteral("dsCBOMedico"), QStringLiteral("the TISS specialties, shared by every clinic")},
        {QStringLiteral("dsEspecialidade"), QStringLiteral("the TISS specialties, shared by every clinic")},
        {QStringLiteral("dsConselho"), QStringLiteral("the professional councils, shared by every clinic")},
        {QStringLiteral("dsClassificacao"), QStringLiteral("the groups of procedure codes, shared")},
        {QStringLiteral("dsSubClassificacao"), QStringLiteral("the groups of procedure codes, shared")},
        {QStringLiteral("dsTabelaRef"), QStringLiteral("the standard price tables, shared")},
        {QStringLiteral("dsTabelaRefProced"), QStringLiteral("the procedures of a standard table, shared")},
        {QStringLiteral("dsTerminologias"), QStringLiteral("the TISS terminology tables, shared")},
        {QStringLiteral("dsCID"), QStringLiteral("the CID-10 list, shared")},
        {QStringLiteral("dsUnidadeTUSS"), QStringLiteral("the TUSS units, shared")},
        {QStringLiteral("dsMotivoEncerra"), QStringLiteral("the TISS reasons for closing care, shared")},
        {QStringLiteral("dsModeloPadrao"), QStringLiteral("the standard example models (Med_ID 0, no clinic)")},
        {QStringLiteral("dsEmail"), QStringLiteral("the installation's mail server (no clinic column)")},
        {QStringLiteral("dsVersao"), QStringLiteral("the program's versions")},
        {QStringLiteral("dsVersaoAtiva"), QStringLiteral("the program's versions")},
        {QStringLiteral("dsSequencial"),
         QStringLiteral("the lot files' transaction sequence: one series for the server (no clinic column), opened empty")},
    };
    return list;
}

// The exception among the datasets over a clinic's rows: the login, which reads the user's
// own rows before there is a session clinic and finds the clinics from them.
const QHash<QString, QString> &login()
{
    static const QHash<QString, QString> list = {
        {QStringLiteral("dsMedicoLogin"),
         QStringLiteral("the doctor's rows by CRM in every clinic he works for: the login offers those clinics")},
        {QStringLiteral("dscadFuncionario"),
         QStringLiteral("the employee's row by number and password: its clinic becomes the session's")},
        {QStringLiteral("dsUsuarioMestre"),
         QStringLiteral("the administrator's row by number and password: the login looks for his clinics from it")},
        {QStringLiteral("dsQueryUsuario"),
         QStringLiteral("the administrator's rows by name, e-mail and password: the login offers their clinics")},
    };
    return list;
}

// Datasets whose rows carry no key (names only): a branch row may read like a head-office row
// (both clinics have a "Saúde Vida"), so the branch must only miss some head-office row.
const QSet<QString> &semChave()
{
    static const QSet<QString> list = {QStringLiteral("dsAvisoOperadora")};
    return list;
}

// A row of a dataset as one text.
QString rowText(const Dataset &ds, int row)
{
    QStringList values;
    for (int c = 0; c < ds.fieldCount(); ++c)
        values << ds.valueAt(row, c).toString();
    return values.join(QChar(0x1f));
}

class CatalogClinica : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The head office's notices of the day also name an operator the branch has none of
        // the same name ("Bem Estar Saúde", every day).
        TestDatabase::reset({"calendario_operadora"});
        TestDatabase::execAsRoot(QStringLiteral("REPLACE INTO vestrel35_clientes.calendario_operadora "
                                                "(Cli_ID, Op_ID, calTodosDias, calDias) VALUES (1, 30002, 'X', '')"));
        TestSession::dataModule();
        TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    }
    void TearDown() override
    {
        for (CatalogDataset *ds : TestSession::dataModule().datasets())
            DatasetSql::restoreDefinition(*ds);
        TestSession::logout();
        TestDatabase::reset({"calendario_operadora"});
    }
};

TEST_F(CatalogClinica, ABranchUserWithHeadOfficeKeysGetsNoHeadOfficeRow)
{
    const qint64 filial = Session.cliId(); // read once: the loop reopens dsEmpresa too
    ASSERT_EQ(filial, TestSession::Filial);
    TDmClinica &dm = TestSession::dataModule();
    for (const DatasetDefinition &def : DatasetCatalog::definitions()) {
        if (!def.needs.isEmpty())
            continue; // one the test database cannot run yet
        SCOPED_TRACE(def.name.toStdString());
        QStringList clinicParams;
        for (const auto &[name, sample] : def.samples)
            if (isClinicParam(name))
                clinicParams << name;
        if (clinicParams.isEmpty()) {
            EXPECT_TRUE(semClinica().contains(def.name) || login().contains(def.name))
                << "reads without a clinic condition: give it the session's clinic (:pCliID)";
            continue;
        }
        EXPECT_FALSE(semClinica().contains(def.name) || login().contains(def.name))
            << "takes a clinic now: drop it from the lists of this test";

        CatalogDataset *ds = dm.dataset(def.name);
        auto openAs = [&](qint64 clinic) {
            DatasetSql::restoreDefinition(*ds);
            for (const auto &[name, sample] : def.samples)
                ds->setParam(name, isClinicParam(name) ? QVariant(clinic) : sample);
            ds->open();
        };
        QSet<QString> daMatriz;
        try {
            // The samples are head-office keys: as the head office they find its rows...
            openAs(TestSession::Matriz);
            for (int i = 0; i < ds->recordCount(); ++i)
                daMatriz.insert(rowText(*ds, i));
        } catch (const AppError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        EXPECT_FALSE(daMatriz.isEmpty()) << "no head-office row for its samples: the check below would prove nothing";
        // ...and as the branch none of them (a routine may refuse the head office's keys).
        try {
            openAs(filial);
        } catch (const AppError &) {
            DatasetSql::restoreDefinition(*ds);
            continue;
        }
        const int cliCol = ds->fieldIndex(QStringLiteral("Cli_ID"));
        QSet<QString> daFilial;
        for (int i = 0; i < ds->recordCount(); ++i) {
            daFilial.insert(rowText(*ds, i));
            if (!semChave().contains(def.name)) {
                EXPECT_FALSE(daMatriz.contains(rowText(*ds, i))) << "a head-office row: " << rowText(*ds, i).toStdString();
            }
            if (cliCol >= 0) {
                EXPECT_NE(ds->valueAt(i, cliCol).toLongLong(), TestSession::Matriz);
            }
        }
        if (semChave().contains(def.name)) {
            EXPECT_FALSE(daFilial.contains(daMatriz)) << "the branch sees the head office's list";
        }
        DatasetSql::restoreDefinition(*ds);
    }
    // Every name the lists give is a dataset of the catalogue.
    for (const auto *list : {&semClinica(), &login()}) {
        for (auto it = list->cbegin(); it != list->cend(); ++it) {
            EXPECT_NE(DatasetCatalog::find(it.key()), nullptr) << it.key().toStdString() << ": " << it.value().toStdString();
        }
    }
}

} // namespace
