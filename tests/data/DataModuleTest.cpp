// The data module's catalogue and the session helper that form tests start from.
#include "AppError.h"
#include "DatasetSql.h"
#include "DatasetCatalog.h"
#include "DmClinicaDatasets.h"
#include "DmClinicaDados.h"
#include "DmDataArquivo.h"
#include "LegendaColuna.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <QHostAddress>
#include <QSqlQuery>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace {

class DataModule : public ::testing::Test
{
protected:
    void SetUp() override { TestSession::dataModule(); }
    void TearDown() override { TestSession::logout(); }
};

TEST_F(DataModule, DeclaresEveryListedDatasetClosed)
{
    TDmClinica &dm = TestSession::dataModule();
    // Each member the list declares, reached by its own name: created, named as its line,
    // closed, on the module's connection, and found by name (case-insensitive) and by id.
    auto check = [&](CatalogDataset *member, const char *name, Ds ds) {
        SCOPED_TRACE(name);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->objectName(), QLatin1String(name));
        EXPECT_FALSE(member->isOpen());
        EXPECT_EQ(member->connection(), dm.UniConnectionCliente);
        EXPECT_EQ(dm.dataset(QString::fromLatin1(name).toUpper()), member);
        EXPECT_EQ(dm.member(ds), member);
    };
#define VESTREL_CHECK_MEMBER(name, group) check(dm.name, #name, Ds::name);
    VESTREL_DM_DATASETS(VESTREL_CHECK_MEMBER)
#undef VESTREL_CHECK_MEMBER
    EXPECT_EQ(dm.datasets().size(), qsizetype(std::size(DmDatasets::kList)));
    // The workstation the login record names.
    EXPECT_FALSE(dm.ComputerInfo.computerName().isEmpty());
    EXPECT_FALSE(dm.ComputerInfo.osName().isEmpty());
    EXPECT_FALSE(QHostAddress(dm.ComputerInfo.ipAddress()).isNull()) << dm.ComputerInfo.ipAddress().toStdString();
}

// Each definition comes from the group the list names for it, once; a listed group defines
// every dataset the list gives it; every parameter of a text is declared with a sample, and
// nothing else is.
TEST(DatasetCatalogue, DefinitionsMatchTheListAndDeclareTheirParameters)
{
    QHash<QString, int> timesDefined;
    for (const DatasetDefinition &def : DatasetCatalog::definitions()) {
        SCOPED_TRACE(def.name.toStdString());
        ++timesDefined[def.name];
        const auto listed = std::find_if(std::begin(DmDatasets::kList), std::end(DmDatasets::kList),
                                         [&](const DmDatasets::Entry &e) { return def.name == QLatin1String(e.name); });
        ASSERT_NE(listed, std::end(DmDatasets::kList));
        EXPECT_STREQ(DmDatasets::groupName(def.group), DmDatasets::groupName(listed->group))
            << "defined by one group, listed in another";

        Dataset text;
        DatasetSql::setSql(text, def.sql);
        QStringList inText, declared;
        for (const QString &p : text.paramNames())
            inText << p.toLower();
        for (const auto &[name, sample] : def.samples) {
            EXPECT_FALSE(declared.contains(name.toLower())) << "declared twice: " << name.toStdString();
            declared << name.toLower();
        }
        inText.sort();
        declared.sort();
        EXPECT_EQ(declared.join(' ').toStdString(), inText.join(' ').toStdString())
            << "the declared parameters are not the text's";
    }
    for (const DmDatasets::Entry &e : DmDatasets::kList) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(timesDefined.value(QLatin1String(e.name)), e.group == CatalogGroup::pendente ? 0 : 1);
    }
}

// Every definition opens on the test database with its samples; one marked as
// needing what the database lacks still fails there (else the mark hides a working check).
TEST_F(DataModule, EveryDefinitionOpensWithItsSamples)
{
    TDmClinica &dm = TestSession::dataModule();
    for (const DatasetDefinition &def : DatasetCatalog::definitions()) {
        SCOPED_TRACE(def.name.toStdString());
        CatalogDataset *ds = dm.dataset(def.name);
        DatasetSql::restoreDefinition(*ds);
        for (const auto &[name, sample] : def.samples)
            ds->setParam(name, sample);
        if (!def.needs.isEmpty()) {
            EXPECT_THROW(ds->open(), AppError) << "opens now: drop its mark (needs " << def.needs.toStdString() << ")";
        } else {
            try {
                ds->open();
                // a caption names a column of the dataset, and the dataset gives it
                for (const auto &[field, caption] : def.captions) {
                    EXPECT_GE(ds->fieldIndex(field), 0) << "caption of a column it lacks: " << field.toStdString();
                    EXPECT_EQ(ds->fieldCaption(field), caption);
                }
                // every field a message may name reads as a user writes it, accents and all
                for (const QString &field : ds->fieldNames()) {
                    const QString caption = ds->fieldCaption(field);
                    EXPECT_TRUE(LegendaColuna::palavrasSemAcento(caption).isEmpty())
                        << field.toStdString() << " is named \"" << caption.toStdString() << "\"";
                }
            } catch (const AppError &e) {
                ADD_FAILURE() << e.message().toStdString();
            }
        }
        ds->close();
    }
}

TEST_F(DataModule, OpeningADatasetNotBuiltYetSaysSo)
{
    TDmClinica &dm = TestSession::dataModule();
    ASSERT_FALSE(dm.dsLotes->isDefined());
    // Through the data module's type and through a plain Dataset pointer alike.
    for (auto run : {+[](CatalogDataset *d) { d->open(); }, +[](CatalogDataset *d) { d->execute(); },
                     +[](CatalogDataset *d) { d->refreshOrOpen(); },
                     +[](CatalogDataset *d) { static_cast<Dataset *>(d)->open(); },
                     +[](CatalogDataset *d) { static_cast<Dataset *>(d)->refreshOrOpen(); }}) {
        try {
            run(dm.dsLotes);
            FAIL() << "an undefined dataset opened";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.message().contains("dsLotes"));
            EXPECT_TRUE(e.message().contains("not built"));
        }
    }
    EXPECT_FALSE(dm.dsLotes->isOpen());
}

TEST_F(DataModule, DefinedGroupsOpenOnTheirTables)
{
    TDmClinica &dm = TestSession::dataModule();
    TestSession::loginAs(TestSession::User::Administrador);

    // Doctors of the clinic by status and name prefix, limited like the registry's list.
    dm.dsMedicos2->close();
    dm.dsMedicos2->setParam("pCliID", Session.cliId());
    dm.dsMedicos2->setParam("pMedStatus", "A");
    dm.dsMedicos2->setParam("pMedNome", "Dr. J%");
    dm.dsMedicos2->open();
    EXPECT_EQ(dm.dsMedicos2->recordCount(), 1);
    EXPECT_EQ(dm.dsMedicos2->rowLimit(), 20);

    // The clinic row takes one clinic, or the list of those the login offers, on its own text.
    const QString texto = DatasetSql::sql(*dm.dsEmpresa);
    const struct
    {
        QVariant clinicas;
        QList<qint64> lidas;
    } casos[] = {
        {qint64(2), {2}},
        {QVariantList{qint64(1), qint64(2)}, {1, 2}},
        {QVariantList{qint64(2)}, {2}},
        {QVariantList{}, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clinicas.toString().toStdString());
        dm.dsEmpresa->close();
        dm.dsEmpresa->setParam("pCLIID", c.clinicas);
        dm.dsEmpresa->open();
        QList<qint64> lidas;
        for (dm.dsEmpresa->first(); !dm.dsEmpresa->eof(); dm.dsEmpresa->next())
            lidas << dm.dsEmpresa->value("Cli_ID").toLongLong();
        std::sort(lidas.begin(), lidas.end());
        EXPECT_EQ(lidas, c.lidas);
        EXPECT_EQ(DatasetSql::sql(*dm.dsEmpresa), texto);
    }
    dm.dsEmpresa->close();
}

// The head office's row reads like the session clinic's: the same columns, from Cli_ID to
// Cli_IDMatriz, so a form may take either.
TEST_F(DataModule, HeadOfficeRowHasTheClinicColumns)
{
    TDmClinica &dm = TestSession::dataModule();
    TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    const QStringList clinic = dm.dsEmpresa->fieldNames();
    const QStringList expected = clinic.mid(0, clinic.indexOf("Cli_IDMatriz") + 1);
    ASSERT_EQ(expected.size(), 30);
    dm.dsMatriz->close();
    dm.dsMatriz->setParam("pCLIID", dm.dsEmpresa->value("Cli_IDMatriz"));
    dm.dsMatriz->open();
    ASSERT_EQ(dm.dsMatriz->recordCount(), 1);
    EXPECT_EQ(dm.dsMatriz->fieldNames(), expected);
    EXPECT_EQ(dm.dsMatriz->value("Cli_ID").toLongLong(), TestSession::Matriz);
    EXPECT_EQ(dm.dsMatriz->value("Cli_RegANS_1"), dm.dsMatriz->value("Cli_RegANS"));
}

// The message list keeps to its reader (id and kind together) and to the 60 newest.
TEST_F(DataModule, MessageListKeepsToItsReaderAndTheNewest60)
{
    TestDatabase::reset({"chat"});
    // 70 more messages to the employee 1, one a day before the demo ones.
    TestDatabase::execAsRoot(
        "INSERT INTO vestrel35_clientes.chat (Cli_ID, Fun_ID, Chat_FunOrigem, Fun_Nome, chat_mensagem, paraFun_ID,"
        " paraChat_FunOrigem, paraFun_Nome, chat_Lida, chat_DataEnvio)"
        " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70)"
        " SELECT 1, 2, 'F', 'Bruno', CONCAT('Antiga ', i), 1, 'F', 'Ana', 'S', DATE_SUB('2026-01-01', INTERVAL i DAY)"
        " FROM n");
    TDmClinica &dm = TestSession::dataModule();
    const struct {
        qint64 id;
        const char *kind;
        int rows;
        QString newest;
    } cases[] = {
        {1, "F", 60, QStringLiteral("Ana, por favor confirme os retornos de amanhã.")},
        {1, "M", 1, QStringLiteral("Feito, doutor. Todos confirmados.")},
        {1, "A", 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        CatalogDataset *ds = dm.dsMensagem;
        ds->close();
        ds->setParam("pCliId", TestSession::Matriz);
        ds->setParam("pParaFunID", c.id);
        ds->setParam("pparaFunOrigem", c.kind);
        ds->open();
        EXPECT_EQ(ds->recordCount(), c.rows);
        EXPECT_EQ(ds->value("chat_mensagem").toString(), c.newest);
        ds->close();
    }
    TestDatabase::reset({"chat"});
}

TEST_F(DataModule, DefinitionsPostToTheirTables)
{
    TestDatabase::reset({"configuracoes_formularios", "vestrel35_administradores.cad_clientes"});
    TDmClinica &dm = TestSession::dataModule();
    TestSession::loginAs(TestSession::User::Administrador);

    // The settings row of a clinic: inserted, then changed.
    CatalogDataset *conf = dm.dsConfiguracoes;
    conf->close();
    conf->setParam("pCliID", Session.cliId());
    conf->setParam("pOrigem", "P");
    conf->open();
    if (conf->isEmpty()) {
        conf->append();
        conf->setValue("Cli_id", Session.cliId());
        conf->setValue("confOrigem", "P");
    } else {
        conf->edit();
    }
    conf->setValue("c1", "S");
    conf->post();
    conf->edit();
    conf->setValue("c2", "S");
    conf->post();

    // The company row, posted by the company form only.
    dm.dsEmpresa->edit();
    dm.dsEmpresa->setValue("Cli_Fone2", "(11) 91234-5678");
    dm.dsEmpresa->post();

    QSqlQuery q(TestDatabase::connection(QStringLiteral("module-check")));
    ASSERT_TRUE(q.exec("SELECT c1, c2 FROM vestrel35_clientes.configuracoes_formularios WHERE Cli_id=1 AND confOrigem='P'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "S");
    EXPECT_EQ(q.value(1).toString(), "S");
    ASSERT_TRUE(q.exec("SELECT Cli_Fone2 FROM vestrel35_administradores.cad_clientes WHERE Cli_ID=1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), "(11) 91234-5678");
    TestDatabase::reset({"configuracoes_formularios", "vestrel35_administradores.cad_clientes"});
}

TEST_F(DataModule, SessionHelperLogsInEachKindOfUser)
{
    using TestSession::User;
    struct Case
    {
        User user;
        qint64 clinic;
        QString kind, granted, rights, name;
        qint64 userId;
        bool archive;
        int clinicsListed;
        QString userDataset;
    };
    const Case cases[] = {
        {User::FuncionarioTodos, 1, "F", "F", "S", QStringLiteral("Ana Faturista"), 1, true, 1, "dscadFuncionario"},
        {User::FuncionarioNenhum, 1, "F", "F", "S", QStringLiteral("Bruno Recepção"), 2, false, 1, "dscadFuncionario"},
        {User::Administrador, 1, "U", "A", "S", QStringLiteral("Helena Administradora"), 1, false, 2, "dsUsuarioMestre"},
        {User::Administrador, 2, "U", "A", "S", QStringLiteral("Helena Administradora"), 2, false, 2, "dsUsuarioMestre"},
        {User::Medico, 2, "M", "M", "S", QStringLiteral("Dr. José Araújo"), 2, false, 2, "dsMedicoLogin"},
    };
    TDmClinica &dm = TestSession::dataModule();
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.name + " @ " + QString::number(c.clinic)).toStdString());
        TestSession::loginAs(c.user, c.clinic);
        EXPECT_EQ(Session.cliId(), c.clinic);
        EXPECT_EQ(DmClinicaDados::IDClinica, c.clinic);
        EXPECT_EQ(dm.dsEmpresa->recordCount(), c.clinicsListed);
        EXPECT_EQ(Session.usuSistemaLogin, c.kind);
        EXPECT_EQ(Session.TipoAcessoLiberado, c.granted);
        EXPECT_EQ(Session.LiberadAcessoT, c.rights);
        EXPECT_EQ(Session.LoginPor, c.name);
        EXPECT_EQ(Session.usuIDLogin, c.userId);
        EXPECT_EQ(DmClinicaDados::IDFuncionario, c.userId);
        EXPECT_EQ(Session.ArquivoTipoLibera, c.archive);
        EXPECT_EQ(Session.UserIDID.size(), 40);
        EXPECT_EQ(Session.rbMedico(), c.user == User::Medico);
        // Every login keeps the stored text: the clinics it lists are the value of its parameter.
        EXPECT_EQ(DatasetSql::sql(*dm.dsEmpresa), DatasetSql::definition(*dm.dsEmpresa)->sql);
        CatalogDataset *own = dm.dataset(c.userDataset);
        ASSERT_TRUE(own->isOpen());
        EXPECT_EQ(own->value("Cli_ID").toLongLong(), c.clinic);
    }
    // With several clinics, they are listed by name and the chosen one is current.
    TestSession::loginAs(User::Medico, TestSession::Filial);
    dm.dsEmpresa->first();
    EXPECT_EQ(dm.dsEmpresa->value("Cli_ID").toLongLong(), 1); // "Clínica São Lucas Ltda." sorts first

    TestSession::logout();
    EXPECT_FALSE(Session.isLoggedIn());
    EXPECT_FALSE(dm.dsEmpresa->isOpen());
    EXPECT_THROW(Session.cliId(), AppError);
    // The archive module's globals are the session's.
    DmDataArquivo::SIPARQUIVO = "arquivo.example";
    EXPECT_EQ(Session.SIPARQUIVO, "arquivo.example");
    DmDataArquivo::SIPARQUIVO.clear();
}

} // namespace
