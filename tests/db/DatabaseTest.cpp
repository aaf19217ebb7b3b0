// The database foundation: the loader of db/, the program's account and the throwaway
// test server of TestDatabase.
#include <gtest/gtest.h>

#include <iterator>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "DbEndpoint.h"
#include "FileWait.h"
#include "TestDatabase.h"
#include "VestrelConstants.h"

namespace {

QString appUser() { return QString::fromLatin1(VestrelConstants::VESTREL_DB_USER); }

// A root session of the test server, for reading what the program's account may not see.
QSqlDatabase rootDb()
{
    const QString name = QStringLiteral("db-test-root");
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    if (!db.isOpen()) {
        db.setHostName(QStringLiteral("localhost"));
        db.setUserName(QStringLiteral("root"));
        db.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + TestDatabase::server().socket);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
    }
    return db;
}

QString sha1(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Sha1).toHex());
}

// Runs a query on db and returns every row as a list of strings (NULL as "<null>").
QList<QStringList> rows(QSqlDatabase db, const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec())
        throw std::runtime_error(QString(sql + ": " + q.lastError().text()).toStdString());
    QList<QStringList> out;
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        out << row;
    }
    return out;
}

// Set when a case loaded a folder of its own: the loader then dropped the routines of db/ (their
// files are not in that folder), and the case's end loads db/ again.
bool otherFolderLoaded = false;

// One run of the loader on the test server: whether it ended, its exit status and its output.
struct Carga
{
    bool terminou = false;
    int saida = -1;
    QString texto;
};

Carga carrega(const QStringList &extra)
{
    if (extra.contains(QStringLiteral("--db-dir")))
        otherFolderLoaded = true;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), QStringList{QStringLiteral(VESTREL_SOURCE_DIR "/scripts/db-load.sh"), QStringLiteral("--socket"),
                                                TestDatabase::server().socket} + extra);
    Carga c;
    c.terminou = p.waitForFinished(600000);
    c.saida = p.exitCode();
    c.texto = QString::fromUtf8(p.readAll());
    return c;
}

void runLoader(const QStringList &extra = {})
{
    const Carga c = carrega(extra);
    ASSERT_TRUE(c.terminou) << "the loader did not finish in ten minutes";
    ASSERT_EQ(c.saida, 0) << c.texto.toStdString();
}

// A load that must fail: its output, the failure itself checked here.
QString failingLoad(const QStringList &extra)
{
    const Carga c = carrega(extra);
    EXPECT_TRUE(c.terminou) << "the loader did not finish in ten minutes";
    EXPECT_NE(c.saida, 0) << c.texto.toStdString();
    return c.texto;
}

// Everything the loader decides: structure, routines, grants, migration log and every row
// (by checksum) of the six schemas.
QString snapshot()
{
    QSqlDatabase root = rootDb();
    QStringList out;
    const QString inSchemas = QStringLiteral("IN ('vestrel35_clientes','vestrel35_guias','vestrel35_administradores',"
                                             "'vestrel35_mensagens','vestrel35_arquivo','vestrel35_arquivamento')");
    auto add = [&](const QString &sql) {
        for (const QStringList &r : rows(root, sql))
            out << r.join('|');
    };
    add("SELECT TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, COLLATION_NAME "
        "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA " + inSchemas + " ORDER BY 1,2,ORDINAL_POSITION");
    add("SELECT TABLE_SCHEMA, TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME FROM information_schema.STATISTICS "
        "WHERE TABLE_SCHEMA " + inSchemas + " ORDER BY 1,2,3,4");
    add("SELECT ROUTINE_SCHEMA, ROUTINE_NAME, ROUTINE_TYPE, DEFINER, ROUTINE_DEFINITION FROM information_schema.ROUTINES "
        "WHERE ROUTINE_SCHEMA " + inSchemas + " ORDER BY 1,2,3");
    add("SELECT GRANTEE, TABLE_SCHEMA, PRIVILEGE_TYPE FROM information_schema.SCHEMA_PRIVILEGES ORDER BY 1,2,3");
    add("SELECT Mig_Nome, Mig_Aplicada FROM vestrel35_administradores.schema_migrations ORDER BY 1");
    for (const QStringList &t : rows(root, "SELECT TABLE_SCHEMA, TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA " +
                                               inSchemas + " ORDER BY 1,2"))
        add(QStringLiteral("CHECKSUM TABLE `%1`.`%2` EXTENDED").arg(t[0], t[1]));
    return out.join('\n');
}

// A snapshot without the loader's own records (what it applied and when).
QString withoutLoaderRecords(const QString &state)
{
    QStringList kept;
    for (const QString &line : state.split('\n')) {
        if (!line.contains(QStringLiteral("schema_checksums")) && !line.contains(QStringLiteral("schema_migrations"))
            && !line.startsWith(QStringLiteral("demo/")))
            kept << line;
    }
    return kept.join('\n');
}

class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({QStringLiteral("cad_funcionario"), QStringLiteral("cad_medicos"),
                             QStringLiteral("vestrel35_administradores.cad_usuariomestre"),
                             QStringLiteral("vestrel35_administradores.cad_clientes")});
        db = TestDatabase::connection();
    }
    void TearDown() override
    {
        if (otherFolderLoaded) {
            otherFolderLoaded = false;
            runLoader();
        }
    }
    QSqlDatabase db;
};

// A folder of the same layout as db/ for one case.
class DbFolder
{
public:
    DbFolder() { EXPECT_TRUE(m_dir.isValid()); }
    QString path() const { return m_dir.path(); }
    void write(const QString &rel, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(m_dir.filePath(rel)).path());
        QFile f(m_dir.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    void remove(const QString &rel) { ASSERT_TRUE(QFile::remove(m_dir.filePath(rel))); }

private:
    QTemporaryDir m_dir;
};

// A function of vestrel35_mensagens that returns `value`, as a routine file holds it.
QByteArray routineReturning(const char *name, int value)
{
    return QByteArray("DELIMITER //\nCREATE OR REPLACE FUNCTION vestrel35_mensagens.") + name
           + "() RETURNS INT\nDETERMINISTIC\nBEGIN\n  RETURN " + QByteArray::number(value) + ";\nEND//\nDELIMITER ;\n";
}

TEST_F(DatabaseTest, LoaderAppliedAgainChangesNothing)
{
    const QString before = snapshot();
    ASSERT_FALSE(before.isEmpty());
    runLoader();
    EXPECT_EQ(snapshot(), before);
}

// A database whose identity row went missing gets one again from the next load, a new one (an
// export in doubt under the old identity stays in doubt); a load after it keeps it.
TEST_F(DatabaseTest, LoaderMakesAMissingIdentityRowAgainAsANewOne)
{
    const auto identidade = [] {
        return TestDatabase::scalar(
                   QStringLiteral("SELECT Bd_Id FROM vestrel35_administradores.banco_identidade WHERE Bd_Linha = 1"))
            .toString();
    };
    const QString antes = identidade();
    ASSERT_FALSE(antes.isEmpty());
    TestDatabase::execAsRoot(QStringLiteral("DELETE FROM vestrel35_administradores.banco_identidade"));
    runLoader();
    const QString depois = identidade();
    EXPECT_EQ(depois.size(), 36);
    EXPECT_NE(depois, antes);
    runLoader();
    EXPECT_EQ(identidade(), depois);
}

// A folder of the same layout as db/: a table whose rows must survive, a migration that must
// run exactly once, a demo row that is inserted once and then left to the users, and a
// routine the program's account can call.
TEST_F(DatabaseTest, LoaderAddsOnlyWhatIsNewAndKeepsTheRows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const QString &rel, const QByteArray &text) {
        QDir().mkpath(QFileInfo(dir.filePath(rel)).path());
        QFile f(dir.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("schema/vestrel35_mensagens/zz_probe.sql",
          "CREATE TABLE IF NOT EXISTS zz_probe (Pr_ID INT NOT NULL AUTO_INCREMENT, Pr_Texto VARCHAR(40) NOT NULL,\n"
          "  PRIMARY KEY (Pr_ID)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;\n");
    write("migrations/9001-zz-probe-linha.sql",
          "INSERT INTO vestrel35_mensagens.zz_probe (Pr_Texto) VALUES ('migração');\n"
          "ALTER TABLE vestrel35_mensagens.zz_probe ADD COLUMN IF NOT EXISTS Pr_Extra CHAR(1) NULL;\n");
    write("routines/zz_conta_probe.sql",
          "DELIMITER //\n"
          "CREATE OR REPLACE FUNCTION vestrel35_mensagens.zz_conta_probe(pTexto VARCHAR(40)) RETURNS INT\n"
          "READS SQL DATA\nBEGIN\n  DECLARE n INT;\n"
          "  SELECT COUNT(*) INTO n FROM vestrel35_mensagens.zz_probe WHERE Pr_Texto = pTexto;\n  RETURN n;\nEND//\n"
          "DELIMITER ;\n");
    write("demo/50-zz-probe.sql",
          "INSERT INTO vestrel35_mensagens.zz_probe (Pr_ID, Pr_Texto) VALUES (100, 'demonstração')\n"
          "  ON DUPLICATE KEY UPDATE Pr_Texto = VALUES(Pr_Texto);\n");

    runLoader({QStringLiteral("--db-dir"), dir.path()});
    TestDatabase::execAsRoot(QStringLiteral("INSERT INTO vestrel35_mensagens.zz_probe (Pr_ID, Pr_Texto) VALUES (50, 'manual');"
                                            "UPDATE vestrel35_mensagens.zz_probe SET Pr_Texto = 'mudada' WHERE Pr_ID = 100"));
    runLoader({QStringLiteral("--db-dir"), dir.path()});

    EXPECT_EQ(rows(db, "SELECT Pr_Texto FROM vestrel35_mensagens.zz_probe ORDER BY Pr_ID"),
              (QList<QStringList>{{"migração"}, {"manual"}, {"mudada"}}));
    EXPECT_EQ(rows(db, "SELECT COUNT(*) FROM vestrel35_administradores.schema_migrations WHERE Mig_Nome = ?",
                   {QStringLiteral("9001-zz-probe-linha")}),
              (QList<QStringList>{{"1"}}));
    EXPECT_EQ(rows(db, "SELECT vestrel35_mensagens.zz_conta_probe(?)", {QStringLiteral("migração")}),
              (QList<QStringList>{{"1"}}));
    // The routine runs with the rights of the program's account, not root's.
    EXPECT_EQ(rows(db, "SELECT DEFINER FROM information_schema.ROUTINES WHERE ROUTINE_NAME = 'zz_conta_probe'"),
              (QList<QStringList>{{appUser() + QStringLiteral("@localhost")}}));
}

// A file saved in another encoding would store wrong accents: the loader names it and applies
// nothing, not even the files before it.
TEST_F(DatabaseTest, LoaderRefusesAFileThatIsNotUtf8)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const QString &rel, const QByteArray &text) {
        QDir().mkpath(QFileInfo(dir.filePath(rel)).path());
        QFile f(dir.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("schema/vestrel35_mensagens/zz_latin_probe.sql",
          "CREATE TABLE IF NOT EXISTS zz_latin_probe (Pr_ID INT NOT NULL, Pr_Texto VARCHAR(40) NOT NULL, PRIMARY KEY (Pr_ID))\n"
          "  ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;\n");
    write("demo/60-zz-latin1.sql", "INSERT INTO vestrel35_mensagens.zz_latin_probe VALUES (1, 'Cl\xEDnica S\xE3o Lucas');\n");

    const QString out = failingLoad({QStringLiteral("--db-dir"), dir.path()});
    EXPECT_TRUE(out.contains(QStringLiteral("não está em UTF-8"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("demo/60-zz-latin1.sql"))) << out.toStdString();
    EXPECT_EQ(rows(db, "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_NAME = 'zz_latin_probe'"),
              (QList<QStringList>{{"0"}}));
}

// A reference list is applied again when its file changes: a row changed in the database is put
// back, a row the file gains is added, and rows the file does not name are left alone. While the
// file stays as it was, the loader does not touch the list.
TEST_F(DatabaseTest, ReferenceListsAreReappliedWhenTheirFileChanges)
{
    DbFolder dir;
    dir.write("schema/vestrel35_mensagens/zz_lista.sql",
              "CREATE TABLE IF NOT EXISTS zz_lista (Li_Codigo CHAR(2) NOT NULL, Li_Nome VARCHAR(40) NOT NULL,\n"
              "  PRIMARY KEY (Li_Codigo)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;\n");
    dir.write(
        "reference/10-zz-lista.sql",
        "INSERT INTO vestrel35_mensagens.zz_lista (Li_Codigo, Li_Nome) VALUES ('01', 'Própria'), ('02', 'Saúde')\n"
        "  ON DUPLICATE KEY UPDATE Li_Nome = VALUES(Li_Nome);\n");

    runLoader({QStringLiteral("--db-dir"), dir.path(), QStringLiteral("--no-demo")});
    TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_mensagens.zz_lista SET Li_Nome = 'mudada' WHERE Li_Codigo = '01';"
                                            "INSERT INTO vestrel35_mensagens.zz_lista VALUES ('99', 'manual')"));
    runLoader({QStringLiteral("--db-dir"), dir.path(), QStringLiteral("--no-demo")});
    EXPECT_EQ(rows(db, "SELECT Li_Codigo, Li_Nome FROM vestrel35_mensagens.zz_lista ORDER BY 1"),
              (QList<QStringList>{{"01", "mudada"}, {"02", QStringLiteral("Saúde")}, {"99", "manual"}}))
        << "an unchanged file is not applied again";

    dir.write(
        "reference/10-zz-lista.sql",
        "INSERT INTO vestrel35_mensagens.zz_lista (Li_Codigo, Li_Nome) VALUES ('01', 'Própria'), ('02', 'Saúde'),\n"
        "  ('03', 'Nova') ON DUPLICATE KEY UPDATE Li_Nome = VALUES(Li_Nome);\n");
    runLoader({QStringLiteral("--db-dir"), dir.path(), QStringLiteral("--no-demo")});

    EXPECT_EQ(rows(db, "SELECT Li_Codigo, Li_Nome FROM vestrel35_mensagens.zz_lista ORDER BY 1"),
              (QList<QStringList>{{"01", QStringLiteral("Própria")}, {"02", QStringLiteral("Saúde")}, {"03", "Nova"},
                                  {"99", "manual"}}));
    TestDatabase::execAsRoot(QStringLiteral("DROP TABLE vestrel35_mensagens.zz_lista"));
}

// The loader records the checksum of each routine file it applied: a second load with the tree
// unchanged creates nothing again (a routine replaced by hand stays as it is), a changed file
// re-creates its routine and leaves the others alone, a routine missing from the server is
// created again, and the routine of a file removed from the folder is dropped with its record.
TEST_F(DatabaseTest, LoaderRecreatesOnlyChangedRoutinesAndDropsRemovedOnes)
{
    DbFolder dir;
    const QStringList load{QStringLiteral("--db-dir"), dir.path(), QStringLiteral("--no-demo")};
    dir.write("routines/zz_rotina_a.sql", routineReturning("zz_rotina_a", 1));
    dir.write("routines/zz_rotina_b.sql", routineReturning("zz_rotina_b", 10));
    auto values = [&] {
        QStringList out;
        for (const char *f : {"zz_rotina_a", "zz_rotina_b"}) {
            QSqlQuery q(db);
            out << ((q.exec(QStringLiteral("SELECT vestrel35_mensagens.%1()").arg(QLatin1String(f))) && q.next())
                        ? q.value(0).toString()
                        : QStringLiteral("<none>"));
        }
        return out;
    };
    auto recorded = [&] {
        return rows(db, "SELECT Chk_Arquivo, Chk_Soma, Chk_Rotinas FROM vestrel35_administradores.schema_checksums "
                        "WHERE Chk_Arquivo LIKE 'routines/zz\\_rotina\\_%' ORDER BY 1");
    };
    auto sha256 = [](const QByteArray &text) {
        return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
    };

    runLoader(load);
    EXPECT_EQ(values(), (QStringList{"1", "10"}));
    EXPECT_EQ(recorded(), (QList<QStringList>{{"routines/zz_rotina_a.sql", sha256(routineReturning("zz_rotina_a", 1)),
                                               "function vestrel35_mensagens.zz_rotina_a"},
                                              {"routines/zz_rotina_b.sql", sha256(routineReturning("zz_rotina_b", 10)),
                                               "function vestrel35_mensagens.zz_rotina_b"}}));

    // Unchanged tree: nothing is created again.
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE OR REPLACE FUNCTION vestrel35_mensagens.zz_rotina_b() RETURNS INT DETERMINISTIC RETURN 99"));
    runLoader(load);
    EXPECT_EQ(values(), (QStringList{"1", "99"}));

    // A changed routine is created again, alone.
    dir.write("routines/zz_rotina_a.sql", routineReturning("zz_rotina_a", 2));
    runLoader(load);
    EXPECT_EQ(values(), (QStringList{"2", "99"}));
    EXPECT_EQ(recorded().value(0).value(1), sha256(routineReturning("zz_rotina_a", 2)));

    // A routine dropped from the server is created again from its unchanged file.
    TestDatabase::execAsRoot(QStringLiteral("DROP FUNCTION vestrel35_mensagens.zz_rotina_a"));
    runLoader(load);
    EXPECT_EQ(values(), (QStringList{"2", "99"}));

    // A removed file: its routine and its record go.
    dir.remove("routines/zz_rotina_b.sql");
    runLoader(load);
    EXPECT_EQ(values(), (QStringList{"2", "<none>"}));
    EXPECT_EQ(recorded().size(), 1);
    EXPECT_EQ(rows(db, "SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_NAME LIKE 'zz\\_rotina\\_%'"),
              (QList<QStringList>{{"1"}}));

    dir.remove("routines/zz_rotina_a.sql");
    runLoader(load);
    EXPECT_EQ(values(), (QStringList{"<none>", "<none>"}));
    EXPECT_TRUE(recorded().isEmpty());
}

// The routines a file makes are read from its whole text: a header over two lines ("CREATE OR
// REPLACE" on one, "FUNCTION name" on the next, a comment between) and a header whose name a
// comment line before it also mentions name the routine once, so it is created again after a
// drop by hand and dropped with its file.
TEST_F(DatabaseTest, RoutineNamesAreReadFromTheWholeStatement)
{
    DbFolder dir;
    const QStringList load{QStringLiteral("--db-dir"), dir.path(), QStringLiteral("--no-demo")};
    dir.write("routines/zz_duas_linhas.sql", "DELIMITER //\nCREATE OR REPLACE -- the header goes on below\n"
                                             "FUNCTION\n  vestrel35_mensagens.zz_duas_linhas() RETURNS INT\n"
                                             "DETERMINISTIC\nBEGIN\n  RETURN 7;\nEND//\nDELIMITER ;\n");
    dir.write("routines/zz_comentada.sql",
              "-- CREATE FUNCTION vestrel35_mensagens.zz_so_no_comentario() is not made here\n"
              "/* nor CREATE PROCEDURE vestrel35_mensagens.zz_nem_este() */\n"
                  + routineReturning("zz_comentada", 8));
    auto routines = [&] {
        return rows(db,
                    "SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = 'vestrel35_mensagens' "
                    "AND ROUTINE_NAME LIKE 'zz\\_%' ORDER BY 1");
    };

    runLoader(load);
    EXPECT_EQ(rows(db, "SELECT Chk_Arquivo, Chk_Rotinas FROM vestrel35_administradores.schema_checksums "
                       "WHERE Chk_Arquivo LIKE 'routines/zz\\_%' ORDER BY 1"),
              (QList<QStringList>{{"routines/zz_comentada.sql", "function vestrel35_mensagens.zz_comentada"},
                                  {"routines/zz_duas_linhas.sql", "function vestrel35_mensagens.zz_duas_linhas"}}));

    TestDatabase::execAsRoot(QStringLiteral("DROP FUNCTION vestrel35_mensagens.zz_duas_linhas"));
    runLoader(load);
    EXPECT_EQ(rows(db, "SELECT vestrel35_mensagens.zz_duas_linhas()"), (QList<QStringList>{{"7"}}));

    dir.remove("routines/zz_duas_linhas.sql");
    runLoader(load);
    EXPECT_EQ(routines(), (QList<QStringList>{{"zz_comentada"}}));
    dir.remove("routines/zz_comentada.sql");
    runLoader(load);
    EXPECT_TRUE(routines().isEmpty());
}

// The server's three comment forms ("-- ", "#" and /* */) name no routine, and a comment's mark
// inside a quoted text opens no comment: a routine made by hand and named only in a comment of a
// file stays on the server when that file goes, and a routine after a quoted "/*" is the file's.
TEST_F(DatabaseTest, RoutineNamesInCommentsOfAnyFormAreNotTheFiles)
{
    DbFolder dir;
    const QStringList load{QStringLiteral("--db-dir"), dir.path(), QStringLiteral("--no-demo")};
    dir.write("routines/zz_marcas.sql",
              "# CREATE FUNCTION vestrel35_mensagens.zz_feita_a_mao() is made by hand\n"
              "#CREATE PROCEDURE vestrel35_mensagens.zz_nem_este()\n"
              "/* CREATE FUNCTION vestrel35_mensagens.zz_nem_no_bloco()\n"
              "   CREATE FUNCTION vestrel35_mensagens.zz_nem_na_segunda() */ SET @um = 1; # CREATE FUNCTION x.y()\n"
              "SET @marca = '# -- \\' \" `';\n"
              "SET @outra = '/*';\n"
              "DELIMITER //\n"
              "CREATE /*!100000 OR REPLACE */ FUNCTION vestrel35_mensagens.zz_depois_das_marcas() RETURNS INT\n"
              "DETERMINISTIC RETURN 5//\nDELIMITER ;\n");
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE OR REPLACE FUNCTION vestrel35_mensagens.zz_feita_a_mao() RETURNS INT DETERMINISTIC RETURN 3"));
    auto routines = [&] {
        return rows(db,
                    "SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = 'vestrel35_mensagens' "
                    "AND ROUTINE_NAME LIKE 'zz\\_%' ORDER BY 1");
    };

    runLoader(load);
    EXPECT_EQ(rows(db, "SELECT Chk_Rotinas FROM vestrel35_administradores.schema_checksums "
                       "WHERE Chk_Arquivo = 'routines/zz_marcas.sql'"),
              (QList<QStringList>{{"function vestrel35_mensagens.zz_depois_das_marcas"}}));
    EXPECT_EQ(routines(), (QList<QStringList>{{"zz_depois_das_marcas"}, {"zz_feita_a_mao"}}));

    // Dropped by hand, the file's routine comes back; with the file gone, only it goes.
    TestDatabase::execAsRoot(QStringLiteral("DROP FUNCTION vestrel35_mensagens.zz_depois_das_marcas"));
    runLoader(load);
    EXPECT_EQ(rows(db, "SELECT vestrel35_mensagens.zz_depois_das_marcas()"), (QList<QStringList>{{"5"}}));
    dir.remove("routines/zz_marcas.sql");
    runLoader(load);
    EXPECT_EQ(routines(), (QList<QStringList>{{"zz_feita_a_mao"}}));
    TestDatabase::execAsRoot(QStringLiteral("DROP FUNCTION vestrel35_mensagens.zz_feita_a_mao"));
}

// What a quoted text says is no statement: a file whose routine returns the text "CREATE FUNCTION
// ...zz_quo()" (in single or double quotes, with a doubled or an escaped quote before it) does not
// make zz_quo, so a zz_quo made by hand stays when the file goes; a `quoted` name is a name, and
// an aggregate function is recorded as the file's, made again when dropped and dropped with it.
TEST_F(DatabaseTest, RoutineNamesInQuotedTextsAreNotTheFilesAndAggregateFunctionsAre)
{
    DbFolder dir;
    const QStringList load{QStringLiteral("--db-dir"), dir.path(), QStringLiteral("--no-demo")};
    dir.write("routines/zz_aspas.sql",
              "DELIMITER //\n"
              "CREATE OR REPLACE FUNCTION `vestrel35_mensagens`.`zz_aspas`() RETURNS VARCHAR(300)\n"
              "DETERMINISTIC\nBEGIN\n"
              "  RETURN CONCAT('CREATE FUNCTION vestrel35_mensagens.zz_quo()',\n"
              "                \"CREATE PROCEDURE vestrel35_mensagens.zz_dupla()\",\n"
              "                'it''s CREATE FUNCTION vestrel35_mensagens.zz_dobrada()',\n"
              "                'a \\' CREATE FUNCTION vestrel35_mensagens.zz_escapada()',\n"
              "                'over\nCREATE FUNCTION vestrel35_mensagens.zz_linhas() two lines');\n"
              "END//\n"
              "CREATE OR REPLACE AGGREGATE FUNCTION vestrel35_mensagens.zz_soma(x INT) RETURNS INT\n"
              "BEGIN\n  DECLARE s INT DEFAULT 0;\n  DECLARE CONTINUE HANDLER FOR NOT FOUND RETURN s;\n"
              "  LOOP\n    FETCH GROUP NEXT ROW;\n    SET s = s + x;\n  END LOOP;\nEND//\nDELIMITER ;\n");
    TestDatabase::execAsRoot(
        QStringLiteral("CREATE OR REPLACE FUNCTION vestrel35_mensagens.zz_quo() RETURNS INT DETERMINISTIC RETURN 3"));
    auto routines = [&] {
        return rows(db,
                    "SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = 'vestrel35_mensagens' "
                    "AND ROUTINE_NAME LIKE 'zz\\_%' ORDER BY 1");
    };
    const QList<QStringList> soma{{"6"}};
    const QString somaSql = QStringLiteral("SELECT vestrel35_mensagens.zz_soma(x) FROM (SELECT 1 x UNION SELECT 2 "
                                           "UNION SELECT 3) t");

    runLoader(load);
    EXPECT_EQ(rows(db, "SELECT Chk_Rotinas FROM vestrel35_administradores.schema_checksums "
                       "WHERE Chk_Arquivo = 'routines/zz_aspas.sql'"),
              (QList<QStringList>{{"function vestrel35_mensagens.zz_aspas,function vestrel35_mensagens.zz_soma"}}));
    EXPECT_EQ(routines(), (QList<QStringList>{{"zz_aspas"}, {"zz_quo"}, {"zz_soma"}}));
    EXPECT_EQ(rows(db, "SELECT LEFT(vestrel35_mensagens.zz_aspas(), 44)"),
              (QList<QStringList>{{"CREATE FUNCTION vestrel35_mensagens.zz_quo()"}}));
    EXPECT_EQ(rows(db, somaSql), soma);

    // The aggregate function dropped by hand comes back from its unchanged file.
    TestDatabase::execAsRoot(QStringLiteral("DROP FUNCTION vestrel35_mensagens.zz_soma"));
    runLoader(load);
    EXPECT_EQ(rows(db, somaSql), soma);

    // With the file gone, its two routines go; the one made by hand stays.
    dir.remove("routines/zz_aspas.sql");
    runLoader(load);
    EXPECT_EQ(routines(), (QList<QStringList>{{"zz_quo"}}));
    TestDatabase::execAsRoot(QStringLiteral("DROP FUNCTION vestrel35_mensagens.zz_quo"));
}

// A routine's name is one or two parts, bare or `quoted`, with any blanks around the dot (the
// server accepts them): each spelling is recorded by its schema and name, so the file is not
// applied again on the next load and its routine goes with it.
TEST_F(DatabaseTest, RoutineNamesWithBlanksAroundTheDotAreTheFiles)
{
    const struct {
        const char *header;
        const char *recorded;
    } cases[] = {
        {"`vestrel35_mensagens` . `zz_bt1`", "function vestrel35_mensagens.zz_bt1"},
        {"vestrel35_mensagens .zz_bt2", "function vestrel35_mensagens.zz_bt2"},
        {"`vestrel35_mensagens`.\tzz_bt3", "function vestrel35_mensagens.zz_bt3"},
        {"`zz_bt4`", "function vestrel35_clientes.zz_bt4"},
    };
    DbFolder dir;
    const QStringList load{QStringLiteral("--db-dir"), dir.path(), QStringLiteral("--no-demo")};
    for (int i = 0; i < int(std::size(cases)); ++i)
        dir.write(QStringLiteral("routines/zz_bt%1.sql").arg(i + 1),
                  QByteArray("CREATE OR REPLACE FUNCTION ") + cases[i].header + "() RETURNS INT DETERMINISTIC RETURN " +
                      QByteArray::number(i + 1) + ";\n");
    auto recorded = [&] {
        return rows(db, "SELECT Chk_Rotinas, DATE_FORMAT(Chk_Aplicado, '%Y-%m-%dT%H:%i:%s') FROM vestrel35_administradores.schema_checksums "
                        "WHERE Chk_Arquivo LIKE 'routines/zz\\_bt%' ORDER BY Chk_Arquivo");
    };
    auto routines = [&] {
        return rows(db, "SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_NAME LIKE 'zz\\_bt%' ORDER BY 1");
    };

    runLoader(load);
    const QList<QStringList> first = recorded();
    ASSERT_EQ(first.size(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(first[i][0], QString::fromLatin1(cases[i].recorded)) << cases[i].header;
    EXPECT_EQ(routines(), (QList<QStringList>{{"zz_bt1"}, {"zz_bt2"}, {"zz_bt3"}, {"zz_bt4"}}));

    // Loaded again, nothing is applied again (a file applied again is recorded at that moment).
    TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_administradores.schema_checksums SET Chk_Aplicado = "
                                            "'2000-01-01 00:00:00' WHERE Chk_Arquivo LIKE 'routines/zz\\_bt%'"));
    runLoader(load);
    for (const QStringList &r : recorded())
        EXPECT_EQ(r[1], QStringLiteral("2000-01-01T00:00:00")) << r[0].toStdString();

    for (int i = 0; i < int(std::size(cases)); ++i)
        dir.remove(QStringLiteral("routines/zz_bt%1.sql").arg(i + 1));
    runLoader(load);
    EXPECT_TRUE(routines().isEmpty()) << routines().size();
}

// A new routine file that fails at its second statement: the routine its first statement made is
// dropped (nothing records it, so nothing would drop it with the file), the loader says so, and
// once the file is mended both routines are made and recorded.
TEST_F(DatabaseTest, ANewRoutineFileFailingAfterItsFirstRoutineLeavesNone)
{
    DbFolder dir;
    const QStringList load{QStringLiteral("--db-dir"), dir.path(), QStringLiteral("--no-demo")};
    auto file = [](const QByteArray &second) -> QByteArray {
        return "CREATE OR REPLACE FUNCTION vestrel35_mensagens.zz_primeira() RETURNS INT DETERMINISTIC RETURN 1;\n"
               "CREATE OR REPLACE FUNCTION vestrel35_mensagens.zz_segunda() RETURNS INT DETERMINISTIC RETURN "
               + second + ";\n";
    };
    auto routines = [&] {
        return rows(db, "SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = 'vestrel35_mensagens' "
                        "AND ROUTINE_NAME IN ('zz_primeira', 'zz_segunda') ORDER BY 1");
    };
    auto recorded = [&] {
        return rows(db, "SELECT Chk_Rotinas FROM vestrel35_administradores.schema_checksums "
                        "WHERE Chk_Arquivo = 'routines/zz_duas.sql'");
    };
    dir.write("routines/zz_duas.sql", file("coluna_que_nao_existe"));
    const QString out = failingLoad(load);
    EXPECT_TRUE(out.contains(QStringLiteral("Falha ao aplicar ") + dir.path() + QStringLiteral("/routines/zz_duas.sql")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral(
        "A rotina function vestrel35_mensagens.zz_primeira, criada pelo arquivo que falhou, foi removida do servidor.")))
        << out.toStdString();
    EXPECT_TRUE(routines().isEmpty()) << out.toStdString();
    EXPECT_TRUE(recorded().isEmpty());

    dir.write("routines/zz_duas.sql", file("2"));
    runLoader(load);
    EXPECT_EQ(routines(), (QList<QStringList>{{"zz_primeira"}, {"zz_segunda"}}));
    EXPECT_EQ(recorded(),
              (QList<QStringList>{{"function vestrel35_mensagens.zz_primeira,function vestrel35_mensagens.zz_segunda"}}));
    dir.remove("routines/zz_duas.sql");
    runLoader(load);
    EXPECT_TRUE(routines().isEmpty());
}

// A routine file whose new text fails leaves the routine as it was on the server (a file written
// "DROP ...; CREATE ..." would leave none): the loader names the file and its line, says the
// routine was kept, records nothing for the file, and applies the text once it is mended.
TEST_F(DatabaseTest, AFailingRoutineFileKeepsTheRoutineItReplaces)
{
    DbFolder dir;
    const QStringList load{QStringLiteral("--db-dir"), dir.path(), QStringLiteral("--no-demo")};
    auto dropAndCreate = [](const QByteArray &body) -> QByteArray {
        return "DROP FUNCTION IF EXISTS vestrel35_mensagens.zz_refeita;\nDELIMITER //\n"
               "CREATE FUNCTION vestrel35_mensagens.zz_refeita() RETURNS INT\nDETERMINISTIC\nBEGIN\n  RETURN "
               + body + ";\nEND//\nDELIMITER ;\n";
    };
    auto value = [&] { return rows(db, "SELECT vestrel35_mensagens.zz_refeita()"); };
    auto recorded = [&] {
        return rows(db, "SELECT Chk_Soma FROM vestrel35_administradores.schema_checksums "
                        "WHERE Chk_Arquivo = 'routines/zz_refeita.sql'");
    };
    auto sha256 = [](const QByteArray &text) {
        return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
    };
    dir.write("routines/zz_refeita.sql", dropAndCreate("1"));
    runLoader(load);
    ASSERT_EQ(value(), (QList<QStringList>{{"1"}}));

    dir.write("routines/zz_refeita.sql", dropAndCreate("coluna_que_nao_existe"));
    const QString out = failingLoad(load);
    EXPECT_TRUE(
        out.contains(QStringLiteral("Falha ao aplicar ") + dir.path() + QStringLiteral("/routines/zz_refeita.sql")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("at line 3:"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("A rotina function vestrel35_mensagens.zz_refeita continua no servidor")))
        << out.toStdString();
    EXPECT_EQ(value(), (QList<QStringList>{{"1"}}));
    EXPECT_EQ(recorded(), (QList<QStringList>{{sha256(dropAndCreate("1"))}}));

    dir.write("routines/zz_refeita.sql", dropAndCreate("2"));
    runLoader(load);
    EXPECT_EQ(value(), (QList<QStringList>{{"2"}}));
    EXPECT_EQ(recorded(), (QList<QStringList>{{sha256(dropAndCreate("2"))}}));

    dir.remove("routines/zz_refeita.sql");
    runLoader(load);
}

// A file that fails after its first statement replaced a routine that was on the server: the
// routine is put back as it was (its body and its definer), whether the file was a known one whose
// text changed or a new one that makes a routine made by hand; the loader says so, and the
// record still holds what was applied before.
TEST_F(DatabaseTest, AFailingRoutineFilePutsBackEveryRoutineItReplaced)
{
    DbFolder dir;
    const QStringList load{QStringLiteral("--db-dir"), dir.path(), QStringLiteral("--no-demo")};
    auto file = [](const char *name, const QByteArray &first, const QByteArray &second) -> QByteArray {
        return QByteArray("CREATE OR REPLACE FUNCTION vestrel35_mensagens.") + name
               + "_a() RETURNS INT DETERMINISTIC RETURN " + first + ";\nCREATE OR REPLACE FUNCTION vestrel35_mensagens."
               + name + "_b() RETURNS INT DETERMINISTIC RETURN " + second + ";\n";
    };
    auto state = [&](const char *name) { // as root, who reads any definer's body
        return rows(
            rootDb(),
            QStringLiteral("SELECT ROUTINE_NAME, ROUTINE_DEFINITION, DEFINER FROM information_schema.ROUTINES "
                           "WHERE ROUTINE_SCHEMA = 'vestrel35_mensagens' AND ROUTINE_NAME LIKE '%1\\_%' ORDER BY 1")
                .arg(QLatin1String(name)));
    };
    auto recorded = [&](const char *name) {
        return rows(db, QStringLiteral("SELECT Chk_Soma FROM vestrel35_administradores.schema_checksums "
                                       "WHERE Chk_Arquivo = 'routines/%1.sql'")
                            .arg(QLatin1String(name)));
    };
    // the grants given on each routine to an account of its own (a routine's DROP takes them away)
    auto grants = [&](const char *name) {
        return rows(rootDb(),
                    QStringLiteral("SELECT Routine_name, User, Host, Proc_priv FROM mysql.procs_priv "
                                   "WHERE Db = 'vestrel35_mensagens' AND Routine_name LIKE '%1\\_%' ORDER BY 1")
                        .arg(QLatin1String(name)));
    };
    const QString app = appUser() + QStringLiteral("@localhost");
    TestDatabase::execAsRoot(QStringLiteral("CREATE USER IF NOT EXISTS 'zz_executa'@'localhost'"));

    // a known file, changed: its first routine replaced, its second failing
    dir.write("routines/zz_conhecido.sql", file("zz_conhecido", "1", "1"));
    runLoader(load);
    const QList<QStringList> known{{"zz_conhecido_a", "RETURN 1", app}, {"zz_conhecido_b", "RETURN 1", app}};
    ASSERT_EQ(state("zz_conhecido"), known);
    TestDatabase::execAsRoot(QStringLiteral(
        "GRANT EXECUTE ON FUNCTION vestrel35_mensagens.zz_conhecido_a TO 'zz_executa'@'localhost';"
        "GRANT EXECUTE, ALTER ROUTINE ON FUNCTION vestrel35_mensagens.zz_conhecido_b TO 'zz_executa'@'localhost' "
        "WITH GRANT OPTION"));
    const QList<QStringList> knownGrants{{"zz_conhecido_a", "zz_executa", "localhost", "Execute"},
                                         {"zz_conhecido_b", "zz_executa", "localhost", "Execute,Alter Routine,Grant"}};
    ASSERT_EQ(grants("zz_conhecido"), knownGrants);
    const QList<QStringList> knownRecord = recorded("zz_conhecido");
    dir.write("routines/zz_conhecido.sql", file("zz_conhecido", "2", "coluna_que_nao_existe"));

    // a new file making a routine made by hand (by the administrator), its second failing
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE OR REPLACE FUNCTION vestrel35_mensagens.zz_amao_a() RETURNS INT DETERMINISTIC RETURN 7"));
    const QList<QStringList> byHand{{"zz_amao_a", "RETURN 7", QStringLiteral("root@localhost")}};
    ASSERT_EQ(state("zz_amao"), byHand);
    TestDatabase::execAsRoot(
        QStringLiteral("GRANT EXECUTE ON FUNCTION vestrel35_mensagens.zz_amao_a TO 'zz_executa'@'localhost'"));
    const QList<QStringList> byHandGrants{{"zz_amao_a", "zz_executa", "localhost", "Execute"}};
    ASSERT_EQ(grants("zz_amao"), byHandGrants);

    for (const char *failing : {"zz_conhecido", "zz_amao"}) {
        SCOPED_TRACE(failing);
        if (QLatin1String(failing) == QLatin1String("zz_amao"))
            dir.write("routines/zz_amao.sql", file("zz_amao", "8", "coluna_que_nao_existe"));
        const QString out = failingLoad(load);
        EXPECT_TRUE(
            out.contains(QStringLiteral("Falha ao aplicar %1/routines/%2.sql").arg(dir.path(), QLatin1String(failing))))
            << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("A rotina function vestrel35_mensagens.%1_a continua no servidor como "
                                                "estava antes desta carga.")
                                     .arg(QLatin1String(failing))))
            << out.toStdString();
        EXPECT_EQ(state("zz_conhecido"), known) << out.toStdString();
        EXPECT_EQ(state("zz_amao"), byHand) << out.toStdString();
        EXPECT_EQ(grants("zz_conhecido"), knownGrants) << out.toStdString();
        EXPECT_EQ(grants("zz_amao"), byHandGrants) << out.toStdString();
        EXPECT_EQ(recorded("zz_conhecido"), knownRecord);
        EXPECT_TRUE(recorded("zz_amao").isEmpty());
        dir.write("routines/zz_conhecido.sql", file("zz_conhecido", "1", "1"));
    }
    dir.remove("routines/zz_conhecido.sql");
    dir.remove("routines/zz_amao.sql");
    runLoader(load);
    TestDatabase::execAsRoot(QStringLiteral("DROP FUNCTION IF EXISTS vestrel35_mensagens.zz_amao_a;"
                                            "DROP USER IF EXISTS 'zz_executa'@'localhost'"));
}

// The files of a step go to the server in one session: a file that fails is named with its own
// line, the files before it stay applied and recorded, and it and the ones after it are not.
TEST_F(DatabaseTest, AFailingFileIsNamedWithItsLine)
{
    DbFolder dir;
    dir.write("migrations/9101-zz-antes.sql", "DELIMITER //\nDO 1//\nDELIMITER ;\nDO 2;\n");
    dir.write("migrations/9102-zz-falha.sql", "DO 1;\n\nSELEC nada;\n");
    dir.write("migrations/9103-zz-depois.sql", "DO 3;\n");

    const QString out = failingLoad({QStringLiteral("--db-dir"), dir.path(), QStringLiteral("--no-demo")});
    EXPECT_TRUE(out.contains(QStringLiteral("Falha na migração ") + dir.path()
                             + QStringLiteral("/migrations/9102-zz-falha.sql")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("at line 3:"))) << out.toStdString();
    EXPECT_EQ(
        rows(db,
             "SELECT Mig_Nome FROM vestrel35_administradores.schema_migrations WHERE Mig_Nome LIKE '910%' ORDER BY 1"),
        (QList<QStringList>{{"9101-zz-antes"}}));
    TestDatabase::execAsRoot(
        QStringLiteral("DELETE FROM vestrel35_administradores.schema_migrations WHERE Mig_Nome LIKE '910%'"));
}

// A failing statement is named by the line of its file where the server found the fault: the
// server counts the lines of the statement, without those of a /* */ comment the client leaves
// out and without line ends inside a quoted text, and one line of its count may span several
// of the file.
TEST_F(DatabaseTest, AFailingStatementIsNamedByTheFilesOwnLine)
{
    struct Case
    {
        const char *text;
        int line;
    };
    const Case cases[] = {
        {"DO 1;\n\n\nSELECT\n  1,\n  2 3\nFROM dual;\n", 6},
        {"DO 1;\n-- a comment\n/* over\n two lines */ SELECT\n 2 3;\n", 5},
        {"DO 1;\nSELECT 1, /* over\n two */ 2,\n /* and\n three\n lines */\n 3 4;\n", 7},
        {"DO 1;\nSELECT 'a\nb', /* x\ny */ 2 3;\n", 4},
        {"DO 1;\nSELECT 1 # a comment\n, 2, -- another ' \n 3 4;\n", 4},
        {"DO 1; SELECT\n1\n,,;\n", 3},
        {"DO 1;\nSELECT\n  nada\nFROM dual;\n", 2}, // the server names no line: the statement's first
        {"DELIMITER //\nCREATE PROCEDURE zz_nunca()\nBEGIN\n  /* a\n  b */\n  SELECT 1;\n  # c\n  SELEC 2;\nEND//\n",
         8},
        // A statement cut short is named by the line where it ends: its delimiter's, after blank
        // lines and comments (a delimiter inside a comment or a quoted text ends nothing), or the
        // file's last line when the file never ends it.
        {"DELIMITER //\nCREATE PROCEDURE zz_sem_fim()\nBEGIN\n  SELECT 1;\n//\n", 5},
        {"DELIMITER //\nCREATE PROCEDURE zz_sem_fim()\nBEGIN\n  SELECT 1;\n\n   //\nDELIMITER ;\n", 6},
        {"DELIMITER //\nCREATE PROCEDURE zz_sem_fim()\nBEGIN\n  SELECT 1;\n-- //\n# //\n/* // */\n//\n", 8},
        {"DELIMITER //\nCREATE PROCEDURE zz_sem_fim()\nBEGIN\n  SELECT 1; //\n", 4},
        {"DELIMITER //\nCREATE PROCEDURE zz_sem_fim()\nBEGIN\n  SELECT 1;\n", 4},
        {"DO 1;\nSELECT 1,\n\n;\n", 4},
        {"DO 1; SELECT 1,\n;\n", 2},
        {"DO 1; SELECT 1, ;\n", 1},
        {"DO 1;\nSELECT 'a;\nb',\n;\n", 4},
    };
    otherFolderLoaded = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        DbFolder dir;
        dir.write("migrations/9102-zz-falha.sql", c.text);
        const QString out = failingLoad({QStringLiteral("--db-dir"), dir.path(), QStringLiteral("--no-demo")});
        EXPECT_TRUE(out.contains(
            QStringLiteral("Falha na migração %1/migrations/9102-zz-falha.sql, linha %2:").arg(dir.path()).arg(c.line)))
            << out.toStdString();
    }
}

// A demo file is applied once per database, recorded by its name: a mend of demo rows users
// already have is a file of its own that changes a row only while it holds the old demo value.
// The head office of a database that took the first mail demo had its account on the demo's plain
// connection: the mend takes it away, and only where it is still the demo's, byte for byte (the
// columns' collation takes another case and trailing blanks for the same text) (each case: the
// account as an earlier version left it, and after the load). Every other row stays as loaded.
TEST_F(DatabaseTest, DemoLoadedOverAnEarlierDemoTakesItsMendedFiles)
{
    const struct
    {
        const char *user, *password;
        const char *userAfter, *passwordAfter;
    } cases[] = {
        {"documentos@saolucas.example", "Mail2026", "<null>", "<null>"},
        {"recepcao@clinica.example", "Mail2026", "recepcao@clinica.example", "Mail2026"},
        {"documentos@saolucas.example", "senha-da-clinica", "documentos@saolucas.example", "senha-da-clinica"},
        // values that only look like the demo's: the users' own
        {"DOCUMENTOS@SAOLUCAS.EXAMPLE", "Mail2026", "DOCUMENTOS@SAOLUCAS.EXAMPLE", "Mail2026"},
        {"documentos@saolucas.example", "mail2026", "documentos@saolucas.example", "mail2026"},
        {"documentos@saolucas.example", "Mail2026 ", "documentos@saolucas.example", "Mail2026 "},
        {"documentos@saolucas.example ", "Mail2026", "documentos@saolucas.example ", "Mail2026"},
        // and the demo's own once more, after them
        {"documentos@saolucas.example", "Mail2026", "<null>", "<null>"},
    };
    auto account = [&] {
        return rows(db, "SELECT Cli_MailUsuario, Cli_MailSenha FROM vestrel35_administradores.cad_clientes WHERE Cli_ID = 1");
    };
    ASSERT_EQ(account(), (QList<QStringList>{{"<null>", "<null>"}}));
    const QString loaded = withoutLoaderRecords(snapshot());
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + c.password);
        TestDatabase::execAsRoot(
            QStringLiteral(
                "DELETE FROM vestrel35_administradores.schema_migrations WHERE Mig_Nome = 'demo/99-email-sem-conta';"
                "UPDATE vestrel35_administradores.cad_clientes SET Cli_MailUsuario = '%1', Cli_MailSenha = '%2' WHERE "
                "Cli_ID = 1")
                .arg(QLatin1String(c.user), QLatin1String(c.password)));
        runLoader();
        EXPECT_EQ(account(), (QList<QStringList>{{c.userAfter, c.passwordAfter}}));
        EXPECT_EQ(rows(db, "SELECT COUNT(*) FROM vestrel35_administradores.schema_migrations "
                           "WHERE Mig_Nome = 'demo/99-email-sem-conta'"),
                  (QList<QStringList>{{"1"}}));
        if (QLatin1String(c.userAfter) == QLatin1String("<null>")) {
            EXPECT_EQ(withoutLoaderRecords(snapshot()), loaded) << "the mend changed another row";
        }
    }
}

// A demo file whose text changed after a database took it is not applied again: what the users
// changed in its rows (the clinic's own mail user, a demo patient's name) stays. A loader of an
// earlier version recorded each demo file with its text's sum: such a record counts as the
// file's, by name, whatever the sum.
TEST_F(DatabaseTest, AChangedDemoFileLeavesTheUsersEditsOfItsRows)
{
    // each file of db/demo recorded by name, and none with a sum
    QStringList names;
    for (const QString &f :
         QDir(QStringLiteral(VESTREL_SOURCE_DIR "/db/demo")).entryList({QStringLiteral("*.sql")}, QDir::Files))
        names << QStringLiteral("'demo/%1'").arg(f.chopped(4));
    const int demoFiles = int(names.size());
    auto records = [&] {
        return rows(db, "SELECT (SELECT COUNT(*) FROM vestrel35_administradores.schema_migrations WHERE Mig_Nome IN ("
                            + names.join(',')
                            + ")), (SELECT COUNT(*) FROM vestrel35_administradores.schema_checksums WHERE Chk_Arquivo "
                              "LIKE 'demo/%')");
    };
    ASSERT_EQ(records(), (QList<QStringList>{{QString::number(demoFiles), "0"}}));
    TestDatabase::execAsRoot(
        QStringLiteral("UPDATE vestrel35_administradores.cad_clientes SET Cli_MailUsuario = 'recepcao@clinica.example' "
                       "WHERE Cli_ID = 1;"
                       "UPDATE vestrel35_clientes.cad_paciente SET Pac_Nome = 'Maria Aparecida dos Santos Lima' "
                       "  WHERE Cli_ID = 1 AND Pac_Codigo = 35001"));
    const QString edited = withoutLoaderRecords(snapshot());
    auto edits = [&] {
        return rows(db,
                    "SELECT (SELECT Cli_MailUsuario FROM vestrel35_administradores.cad_clientes WHERE Cli_ID = 1), "
                    "(SELECT Pac_Nome FROM vestrel35_clientes.cad_paciente WHERE Cli_ID = 1 AND Pac_Codigo = 35001)");
    };
    const QList<QStringList> kept{{"recepcao@clinica.example", "Maria Aparecida dos Santos Lima"}};

    // each demo file recorded by its name, then by an earlier loader with a sum none of them has
    struct Record
    {
        const char *what, *sql;
    };
    const Record earlier[] = {
        {"by name", "DO 0"},
        {"with a sum",
         "INSERT INTO vestrel35_administradores.schema_checksums (Chk_Arquivo, Chk_Soma) "
         "  SELECT CONCAT(Mig_Nome, '.sql'), REPEAT('0', 64) FROM vestrel35_administradores.schema_migrations "
         "  WHERE Mig_Nome LIKE 'demo/%';"
         "DELETE FROM vestrel35_administradores.schema_migrations WHERE Mig_Nome LIKE 'demo/%'"},
    };
    for (const Record &r : earlier) {
        SCOPED_TRACE(r.what);
        TestDatabase::execAsRoot(QString::fromUtf8(r.sql));
        runLoader();
        EXPECT_EQ(edits(), kept);
        EXPECT_EQ(withoutLoaderRecords(snapshot()), edited);
        EXPECT_EQ(records(), (QList<QStringList>{{QString::number(demoFiles), "0"}}));
    }
    TestDatabase::reset({QStringLiteral("cad_paciente")});
}

// The TISS terminology tables every database holds, from the loader and after a reset.
TEST_F(DatabaseTest, TerminologyTablesAreLoaded)
{
    const QList<QStringList> esperadas{{"00", QStringLiteral("Tabela Própria das Operadoras")},
                                       {"18", QStringLiteral("TUSS - Taxas hospitalares, diárias e gases medicinais")},
                                       {"19", "TUSS - Materiais"},
                                       {"20", "TUSS - Medicamentos"},
                                       {"22", QStringLiteral("TUSS - Procedimentos e eventos em saúde")},
                                       {"90", QStringLiteral("Tabela Própria Pacote Odontológico")},
                                       {"98", QStringLiteral("Tabela Própria de Pacotes")}};
    runLoader();
    EXPECT_EQ(rows(db, "SELECT term_Codigo, term_Descricao FROM cad_terminologias ORDER BY 1"), esperadas);
    TestDatabase::reset({QStringLiteral("cad_terminologias")});
    EXPECT_EQ(rows(db, "SELECT term_Codigo, term_Descricao FROM cad_terminologias ORDER BY 1"), esperadas);
}

TEST_F(DatabaseTest, DemoLoginsArePresent)
{
    // The administrator: one row in each account, same name and e-mail.
    EXPECT_EQ(rows(db, "SELECT m.Usu_ID, m.Cli_ID, c.Cli_IDMatriz FROM vestrel35_administradores.cad_usuariomestre m "
                       "JOIN vestrel35_administradores.cad_clientes c ON c.Cli_ID = m.Cli_ID "
                       "WHERE m.Usu_Nome = (SELECT Usu_Nome FROM vestrel35_administradores.cad_usuariomestre WHERE Usu_ID = 1) "
                       "AND m.Usu_Email = (SELECT Usu_Email FROM vestrel35_administradores.cad_usuariomestre WHERE Usu_ID = 1) "
                       "AND m.Usu_Senha = ? ORDER BY m.Usu_ID",
                   {sha1("Admin2026")}),
              (QList<QStringList>{{"1", "1", "0"}, {"2", "2", "1"}}));
    // The doctor logs in by council identity and is active in both accounts.
    EXPECT_EQ(rows(db, "SELECT Cli_ID, Med_Adm FROM cad_medicos WHERE Med_CRM = 'CRM123456' AND Med_Status = 'A' "
                       "AND Med_Senha = ? ORDER BY Cli_ID",
                   {sha1("Medico2026")}),
              (QList<QStringList>{{"1", "X"}, {"2", "X"}}));
    // The employees of the head office: every right flag "X", and none.
    const QString flags = QStringLiteral("CONCAT_WS(',', Fun_Medico, Fun_Operadora, Fun_Tabela, Fun_Faturamento, Fun_Financeiro, "
                                         "Fun_Fornecedor, Fun_FinanceiroCadastroPac, FunRAtendimento, FunRFinanceiro, "
                                         "FunRFaturamento, FunRImplantes, FunRCaixaDia, FunRArquivo)");
    EXPECT_EQ(rows(db, "SELECT Fun_ID, Cli_ID, Fun_Status, " + flags + " FROM cad_funcionario WHERE Fun_Senha IN (?, ?) ORDER BY Fun_ID",
                   {sha1("Func2026"), sha1("Recep2026")}),
              (QList<QStringList>{{"1", "1", "A", "X,X,X,X,X,X,X,X,X,X,X,X,X"}, {"2", "1", "A", "N,N,N,N,N,N,N,N,N,N,N,N,N"}}));
    // A password hash is compared exactly: the upper-case hash is another password.
    EXPECT_EQ(rows(db, "SELECT COUNT(*) FROM cad_funcionario WHERE Fun_Senha = ?", {sha1("Func2026").toUpper()}),
              (QList<QStringList>{{"0"}}));
}

TEST_F(DatabaseTest, TextRoundTripsAndSearchIgnoresAccents)
{
    const QString name = QStringLiteral("Conceição Müller D'Ávila ✓ 😀");
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE cad_funcionario SET Fun_Nome = ? WHERE Fun_ID = 2")));
    q.addBindValue(name);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    EXPECT_EQ(rows(db, "SELECT Fun_Nome FROM cad_funcionario WHERE Fun_ID = 2"), (QList<QStringList>{{name}}));
    EXPECT_EQ(rows(db, "SELECT Fun_ID FROM cad_funcionario WHERE Fun_Nome LIKE ?", {QStringLiteral("conceicao%")}),
              (QList<QStringList>{{"2"}}));
    EXPECT_EQ(rows(db, "SELECT Med_ID FROM cad_medicos WHERE Cli_ID = 1 AND Med_Nome LIKE ?", {QStringLiteral("%jose arau%")}),
              (QList<QStringList>{{"1"}}));

    // Strict mode: an over-long text fails instead of being cut.
    QSqlQuery tooLong(db);
    ASSERT_TRUE(tooLong.prepare(QStringLiteral("UPDATE cad_funcionario SET Fun_Nome = ? WHERE Fun_ID = 2")));
    tooLong.addBindValue(QString(101, QLatin1Char('a')));
    EXPECT_FALSE(tooLong.exec());
    EXPECT_EQ(rows(db, "SELECT Fun_Nome FROM cad_funcionario WHERE Fun_ID = 2"), (QList<QStringList>{{name}}));
}

TEST_F(DatabaseTest, UnchangedUpdateCountsTheMatchedRow)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE cad_funcionario SET Fun_Status = Fun_Status WHERE Fun_ID = 1")));
    EXPECT_EQ(q.numRowsAffected(), 1);
}

TEST_F(DatabaseTest, ProgramAccountReachesOnlyItsSixSchemas)
{
    // "_" in a grant's schema name would match any character: vestrel35Xclientes must stay out.
    TestDatabase::execAsRoot(QStringLiteral("CREATE DATABASE IF NOT EXISTS vestrel35Xclientes;"
                                            "CREATE TABLE IF NOT EXISTS vestrel35Xclientes.t (id INT PRIMARY KEY);"
                                            "CREATE DATABASE IF NOT EXISTS outra_base;"
                                            "CREATE TABLE IF NOT EXISTS outra_base.t (id INT PRIMARY KEY)"));
    const QStringList refused{
        QStringLiteral("SELECT * FROM vestrel35Xclientes.t"),
        QStringLiteral("SELECT * FROM outra_base.t"),
        QStringLiteral("SELECT User FROM mysql.user"),
        QStringLiteral("CREATE DATABASE vestrel35_novo"),
        QStringLiteral("CREATE TABLE vestrel35Xclientes.u (id INT PRIMARY KEY)"),
        QStringLiteral("GRANT SELECT ON vestrel35_clientes.* TO 'outro'@'localhost'"),
    };
    for (const QString &sql : refused) {
        QSqlQuery q(db);
        EXPECT_FALSE(q.exec(sql)) << sql.toStdString();
    }
    QStringList visible;
    for (const QStringList &r : rows(db, "SHOW DATABASES"))
        if (r[0] != QLatin1String("information_schema"))
            visible << r[0];
    visible.sort();
    EXPECT_EQ(visible, (QStringList{"vestrel35_administradores", "vestrel35_arquivamento", "vestrel35_arquivo",
                                    "vestrel35_clientes", "vestrel35_guias", "vestrel35_mensagens"}));
    // Root is never the account of the connection.
    EXPECT_EQ(rows(db, "SELECT SUBSTRING_INDEX(CURRENT_USER(), '@', 1), DATABASE()"),
              (QList<QStringList>{{appUser(), "vestrel35_clientes"}}));
}

TEST_F(DatabaseTest, ResetRestoresTheDemoRows)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE cad_funcionario SET Fun_Medico = 'N', Fun_Status = 'R' WHERE Fun_ID = 1")));
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM cad_funcionario WHERE Fun_ID = 2")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO cad_funcionario (Cli_ID, Fun_Data, Fun_Nome, Fun_Senha, Fun_EMail, Fun_Status, "
                                      "Fun_AcessoSite, Fun_LimiteAcesso) VALUES (1, '2025-01-01', 'Extra', 'x', 'e@x', 'A', 'N', 'N')")));
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE vestrel35_administradores.cad_clientes SET Cli_Fantasia = 'Outra' WHERE Cli_ID = 1")));

    TestDatabase::reset({QStringLiteral("cad_funcionario"), QStringLiteral("vestrel35_administradores.cad_clientes")});

    // The accounts' employees (later demo files add theirs from key 10000 up, a block per file).
    EXPECT_EQ(rows(db, "SELECT Fun_ID, Fun_Medico, Fun_Status FROM cad_funcionario WHERE Fun_ID < 10000 ORDER BY Fun_ID"),
              (QList<QStringList>{{"1", "X", "A"}, {"2", "N", "A"}}));
    EXPECT_EQ(rows(db, "SELECT Cli_Fantasia FROM vestrel35_administradores.cad_clientes WHERE Cli_ID = 1"),
              (QList<QStringList>{{QStringLiteral("Clínica São Lucas")}}));
    // The connection given to the fixture still works after a reset.
    EXPECT_TRUE(db.isOpen());

    EXPECT_THROW(TestDatabase::reset({QStringLiteral("cad_funcionario; DROP TABLE x")}), std::runtime_error);
}

// A table the reset does not name but a test changed gets its loaded rows back and keeps rows of
// its own (as the demo files' upserts gave them back); named, it holds the loaded rows alone; a
// named table of the test's own is emptied.
TEST_F(DatabaseTest, ResetGivesChangedTablesTheirLoadedRowsBack)
{
    const QList<QStringList> medico = rows(db, "SELECT Med_Nome FROM cad_medicos WHERE Med_ID = 1");
    const QList<QStringList> listas = rows(db, "SELECT term_Codigo, term_Descricao FROM cad_terminologias ORDER BY 1");
    ASSERT_FALSE(listas.isEmpty());
    TestDatabase::execAsRoot(QStringLiteral(
        "UPDATE vestrel35_clientes.cad_medicos SET Med_Nome = 'Trocado' WHERE Med_ID = 1;"
        "DELETE FROM vestrel35_clientes.cad_terminologias WHERE term_Codigo = '%1';"
        "INSERT INTO vestrel35_clientes.cad_terminologias VALUES ('ZZ', 'Da prova');"
        "CREATE TABLE IF NOT EXISTS vestrel35_clientes.tst_reset (id INT NOT NULL PRIMARY KEY) ENGINE=InnoDB;"
        "INSERT INTO vestrel35_clientes.tst_reset VALUES (1)")
                                 .arg(listas.first().first()));

    TestDatabase::reset({QStringLiteral("tst_reset")});
    EXPECT_EQ(rows(db, "SELECT Med_Nome FROM cad_medicos WHERE Med_ID = 1"), medico);
    QList<QStringList> comExtra = listas;
    comExtra.append(QStringList{"ZZ", "Da prova"});
    EXPECT_EQ(rows(db, "SELECT term_Codigo, term_Descricao FROM cad_terminologias ORDER BY 1"), comExtra);
    EXPECT_EQ(rows(db, "SELECT COUNT(*) FROM tst_reset"), (QList<QStringList>{{"0"}}));

    TestDatabase::reset({QStringLiteral("cad_terminologias")});
    EXPECT_EQ(rows(db, "SELECT term_Codigo, term_Descricao FROM cad_terminologias ORDER BY 1"), listas);
    TestDatabase::execAsRoot(QStringLiteral("DROP TABLE vestrel35_clientes.tst_reset"));
}

// Run as a child of CrashedProgramLeavesNoServer: starts the server and dies without any cleanup.
TEST(DatabaseCrashProbe, StartThenAbort)
{
    if (qEnvironmentVariableIsEmpty("VESTREL_TESTDB_CRASH_PROBE"))
        GTEST_SKIP() << "only run as the child of CrashedProgramLeavesNoServer";
    QFile out(qEnvironmentVariable("VESTREL_TESTDB_CRASH_PROBE"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The data folder, then this program's own temporary base folder, which the parent removes
    // (an aborted program cannot).
    out.write(TestDatabase::server().dataDir.toUtf8() + '\n' + qgetenv("VESTREL_BASE_DIR"));
    out.close();
    std::abort();
}

TEST(DatabaseServer, CrashedProgramLeavesNoServer)
{
    if (!qEnvironmentVariableIsEmpty("VESTREL_TESTDB_CRASH_PROBE"))
        GTEST_SKIP();
    QTemporaryDir tmp;
    const QString report = tmp.filePath(QStringLiteral("datadir"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VESTREL_TESTDB_CRASH_PROBE"), report);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DatabaseCrashProbe.*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    QFile f(report);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList reported = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QString dataDir = reported.value(0);
    ASSERT_FALSE(dataDir.isEmpty());
    if (reported.value(1).contains(QLatin1String("vestrel-test-")))
        QDir(reported.value(1)).removeRecursively();
    const QString runDir = QFileInfo(dataDir).path();
    EXPECT_TRUE(waitForPath(runDir, false)) << "the server of a crashed program is still there: " << runDir.toStdString();
}

// A server folder left behind (a reboot, a killed script) keeps the pid file of a server long
// gone, and that pid may belong to another program by now: stopping or asking about that
// folder must leave the other program alone.
TEST(DatabaseServer, AStalePidFileNeverStopsAnotherProgram)
{
    QTemporaryDir runDir;
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(other.waitForStarted());
    QFile pidFile(runDir.filePath(QStringLiteral("server.pid")));
    ASSERT_TRUE(pidFile.open(QIODevice::WriteOnly));
    pidFile.write(QByteArray::number(other.processId()));
    pidFile.close();
    QFile(runDir.filePath(QStringLiteral("mariadbd.pid"))).open(QIODevice::WriteOnly);

    const QString script = QStringLiteral(VESTREL_SOURCE_DIR "/scripts/db-server.sh");
    EXPECT_NE(QProcess::execute(QStringLiteral("bash"), {script, QStringLiteral("running"), runDir.path()}), 0);
    EXPECT_EQ(QProcess::execute(QStringLiteral("bash"), {script, QStringLiteral("stop"), runDir.path()}), 0);
    EXPECT_FALSE(other.waitForFinished(300)) << "db-server.sh stop ended a program that is not its server";
    EXPECT_EQ(other.state(), QProcess::Running);
    other.kill();
    other.waitForFinished();
}

} // namespace

namespace {

// ./run.sh writes where its server is into the local settings file; the program reads the file
// with QSettings, so what the script writes must read back exactly, and nothing else may change.
TEST(LocalSettingsWriter, WritesTheServerKeysAndKeepsTheRest)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("VestrelCONF.INI"));
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("CaminhoAdobeReader/Adobe"), QStringLiteral("C:\\Program Files, x86\\AcroRd32.exe"));
        s.setValue(QStringLiteral("Configuracao/URL1"), QStringLiteral("https://config.example/endereco"));
        s.setValue(QStringLiteral("Banco/Host"), QStringLiteral("10.1.1.1"));
        s.setValue(QStringLiteral("IP/MySQL"), QStringLiteral("çifrado;=\"x\""));
        s.setValue(QStringLiteral("Web/Site"), QStringLiteral("https://www.vestrel.example/?a=1&b=2"));
    }
    const QString socket = QStringLiteral("/tmp/pasta com espaço, vírgula e \"aspas\"/mysql.sock");
    auto write = [&] {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {QStringLiteral(VESTREL_SOURCE_DIR "/scripts/db-settings.sh"), ini,
                                         QStringLiteral("127.0.0.1"), QStringLiteral("3417"), socket});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().constData();
    };
    write();
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray first = f.readAll();
    f.close();
    write();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), first) << "a second run must change nothing";

    QSettings s(ini, QSettings::IniFormat);
    const QList<std::pair<QString, QVariant>> expected{
        {"Banco/Host", QStringLiteral("127.0.0.1")},
        {"Banco/Porta", QStringLiteral("3417")},
        {"Banco/Socket", socket},
        {"Configuracao/URL1", QStringLiteral("https://config.example/endereco")},
        {"Configuracao/URL2", QString()},
        {"Pastas/Base", QString()},
        {"CaminhoAdobeReader/Adobe", QStringLiteral("C:\\Program Files, x86\\AcroRd32.exe")},
        {"IP/MySQL", QStringLiteral("çifrado;=\"x\"")},
        {"Web/Site", QStringLiteral("https://www.vestrel.example/?a=1&b=2")},
        {"Web/Novidades", QString()},
        {"Web/MeuIP", QString()},
        {"Web/PortalRelatorios", QString()},
        {"Arquivamento/Servidor", QString()},
        {"Arquivamento/CertificadoCA", QString()},
        {"Arquivamento/VideoAjuda", QString()},
    };
    for (const auto &[key, value] : expected) {
        EXPECT_TRUE(s.contains(key)) << key.toStdString();
        EXPECT_EQ(s.value(key).toString(), value.toString()) << key.toStdString();
    }
}

// [Banco] edited by hand may hold anything: the key twice (QSettings reads the last one), a
// second [Banco] section, lines that are no key at all. Afterwards the program reads the
// server the script wrote, and an empty port leaves Porta as it was.
TEST(LocalSettingsWriter, GarbageInBancoGivesWayToTheServerKeys)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("VestrelCONF.INI"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Banco]\nHost=10.0.0.1\nHost=outro.exemplo\nPorta=abc\nisto não é uma chave\nSocket=\"sem fim\n\n"
            "[Outra]\nChave=1\n\n[Banco]\nSocket=/tmp/velho.sock\nHost=@Invalid()\n");
    f.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), {QStringLiteral(VESTREL_SOURCE_DIR "/scripts/db-settings.sh"), ini, QStringLiteral("localhost"),
                                     QString(), QStringLiteral("/run/v/mysql.sock")});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAll().constData();

    QSettings s(ini, QSettings::IniFormat);
    EXPECT_EQ(s.value("Banco/Host").toString(), "localhost");
    EXPECT_EQ(s.value("Banco/Socket").toString(), "/run/v/mysql.sock");
    EXPECT_EQ(s.value("Banco/Porta").toString(), "abc");
    EXPECT_EQ(s.value("Outra/Chave").toString(), "1");
    const DbEndpoint e = DbEndpoint::choose(s.value("Banco/Host").toString(), s.value("Banco/Porta").toInt(),
                                            s.value("Banco/Socket").toString());
    EXPECT_EQ(e.where(), "pelo socket /run/v/mysql.sock");
}

} // namespace
