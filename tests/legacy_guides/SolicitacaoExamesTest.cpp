// Exam-request guides and exam models on the database: the four tables as the server holds them;
// quantities; a new guide saved with its lines at once and nothing before "Salvar"; one guide per
// appointment however many desks save it first; another clinic's appointment, patient, guide or
// model untouched; model load by copy, replacement and appending; save as model; removals whole
// or nothing; the data module's lists of guides, lines and models kept to the clinic.
#include "AppError.h"
#include "DataTestConnection.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "SolicitacaoExames.h"
#include "TestDatabase.h"
#include "TestSession.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace SolicitacaoExamesCasos {

using namespace SolicitacaoExames;

namespace {

// The tests expect this row and the patient below to be in the test database under clinic 1. They
// pass 1 for the owning clinic and 2 for the clinic that must be kept out.
constexpr qint64 kConsulta = 40850; // today's appointment of the head office
constexpr qint64 kPaciente = 35001; // a patient of the head office

// Each test starts with no guides and a connection of its own. The model tables are reset but not
// emptied: the data module test counts on two models that it does not create, so a test on models
// must look at its own keys or titles and not at the size of the table.
class SolicitacaoExamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"vestrel35_clientes.guia_solicita_exames", "vestrel35_clientes.guia_solicita_exames_procedimentos",
                             "vestrel35_clientes.guia_exame_modelo", "vestrel35_clientes.guia_exame_modelo_procedimento"});
        // Deleted after the reset, lines before their guides, so that counts over the whole tables
        // can be exact: 0 before the first save, 1 after it.
        TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.guia_solicita_exames_procedimentos");
        TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.guia_solicita_exames");
        conn = makeTestConnection();
    }
    // Reads the first column of the first row, so it suits a query such as SELECT COUNT(*), which
    // gives one row even when nothing matches.
    static int conta(const QString &sql)
    {
        QSqlQuery q = TestDatabase::exec(sql);
        q.next();
        return q.value(0).toInt();
    }
    // Reads the table directly, with no clinic filter, in key order. This shows the order in which
    // lines were added, which the append and replace checks depend on.
    static QStringList codigos(qint64 guia)
    {
        QStringList l;
        QSqlQuery q = TestDatabase::exec(QStringLiteral("SELECT Pro_Codigo FROM vestrel35_clientes.guia_solicita_exames_procedimentos "
                                                        "WHERE gui_id = ? ORDER BY con_ID"),
                                         {guia});
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
    // Saves as clinic 1 with guide id 0, which asks for a new guide. The appointment is the same
    // on each call and takes only one first save, so call it once per test; pass the returned id
    // to change the guide afterwards.
    qint64 novaGuia(const QList<Linha> &l = {})
    {
        const Gravacao g = grava(*conn, 1, Guia{0, kConsulta, 0, {{"Pac_Matricula", "123"}}}, l);
        EXPECT_TRUE(g.recusa.isEmpty());
        return g.guiId;
    }
    // The result of salvaModelo is dereferenced unchecked, which relies on the fixed title not
    // being blank: a title of spaces gives no value.
    qint64 modelo(const QList<Linha> &l, qint64 cli = 1)
    {
        return *salvaModelo(*conn, cli, QVariant(), QStringLiteral("Rotina"), l, QDate(2026, 3, 5));
    }

    std::unique_ptr<DbConnection> conn;
};

} // namespace

// A plain TEST without the fixture, since it only reads information_schema and needs neither
// emptied tables nor a connection from SetUp.
TEST(SolicitacaoExamesTabelasTest, TheFourTablesAsTheServerHoldsThem)
{
    // One expected column: largura is the length in characters, 0 for types that have none, and
    // obrigatoria means NOT NULL.
    struct Coluna
    {
        const char *tabela, *coluna, *tipo;
        int largura;
        bool obrigatoria;
    } colunas[] = {
        {"guia_solicita_exames", "gui_ID", "bigint", 0, true},
        {"guia_solicita_exames", "Con_Codigo", "bigint", 0, false},
        {"guia_solicita_exames", "pac_codigo", "bigint", 0, false},
        {"guia_solicita_exames", "Con_AtendRN", "char", 1, false},
        {"guia_solicita_exames", "Pac_Matricula", "varchar", 20, false},
        {"guia_solicita_exames", "Pac_Validade", "date", 0, false},
        {"guia_solicita_exames", "Con_CaraterAtend", "char", 1, false},
        {"guia_solicita_exames", "Con_DataSolicitacao", "date", 0, false},
        {"guia_solicita_exames", "Con_IndicacaoClinica", "varchar", 255, false},
        {"guia_solicita_exames", "Con_ContratadoSol", "varchar", 50, false},
        {"guia_solicita_exames", "Con_ContratSolOpCNPJ", "varchar", 20, false},
        {"guia_solicita_exames", "Med_IDSolicitante", "bigint", 0, false},
        {"guia_solicita_exames", "Cbo_CodigoSolicitante", "char", 6, false},
        {"guia_solicita_exames_procedimentos", "con_ID", "bigint", 0, true},
        {"guia_solicita_exames_procedimentos", "gui_id", "bigint", 0, false},
        {"guia_solicita_exames_procedimentos", "Pro_Codigo", "varchar", 10, true},
        {"guia_solicita_exames_procedimentos", "Pro_Nome", "varchar", 100, true},
        {"guia_solicita_exames_procedimentos", "Pro_Qtde", "int", 0, true},
        {"guia_exame_modelo", "idguia", "bigint", 0, true},
        {"guia_exame_modelo", "CLi_ID", "bigint", 0, true},
        {"guia_exame_modelo", "guiaData", "date", 0, true},
        {"guia_exame_modelo", "guiaTitulo", "varchar", 50, true},
        {"guia_exame_modelo", "Op_ID", "bigint", 0, false},
        {"guia_exame_modelo_procedimento", "idPro", "bigint", 0, true},
        {"guia_exame_modelo_procedimento", "idguia", "bigint", 0, true},
        {"guia_exame_modelo_procedimento", "Pro_Codigo", "varchar", 10, true},
        {"guia_exame_modelo_procedimento", "Pro_Nome", "varchar", 100, true},
        {"guia_exame_modelo_procedimento", "Pro_Qtde", "int", 0, true},
    };
    for (const Coluna &c : colunas) {
        // CHARACTER_MAXIMUM_LENGTH is NULL for numbers and dates, and COALESCE turns it into the 0
        // of the table above. Pro_Nome, for example, must come back as varchar, 100, NO.
        QSqlQuery q = TestDatabase::exec(
            QStringLiteral("SELECT DATA_TYPE, COALESCE(CHARACTER_MAXIMUM_LENGTH, 0), IS_NULLABLE FROM "
                           "information_schema.COLUMNS WHERE TABLE_SCHEMA = 'vestrel35_clientes' AND TABLE_NAME = ? "
                           "AND COLUMN_NAME = ?"),
            {QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna)});
        // A missing column stops the test here, because there would be no row to compare; a wrong
        // type, length or nullability is reported and the loop goes on.
        ASSERT_TRUE(q.next()) << c.tabela << "." << c.coluna;
        EXPECT_EQ(q.value(0).toString(), QLatin1String(c.tipo)) << c.coluna;
        EXPECT_EQ(q.value(1).toInt(), c.largura) << c.coluna;
        EXPECT_EQ(q.value(2).toString() == QLatin1String("NO"), c.obrigatoria) << c.coluna;
    }
}

TEST(SolicitacaoExamesValoresTest, QuantitiesAndCodes)
{
    // Only whole numbers above zero count, with blanks around them ignored, so " 12 " gives 12.
    // "1,5" is refused, not rounded, and 99999999999 is refused because it exceeds the int limit
    // of 2147483647.
    struct Caso
    {
        const char *texto;
        std::optional<int> qtde;
    } casos[] = {{"abc", std::nullopt}, {"0", std::nullopt}, {"-2", std::nullopt}, {"1,5", std::nullopt},
                 {"", std::nullopt},    {"7", 7},            {" 12 ", 12},          {"99999999999", std::nullopt}};
    for (const Caso &c : casos)
        EXPECT_EQ(quantidade(QString::fromLatin1(c.texto)), c.qtde) << c.texto;
    // A code of "0" stands for no code and becomes empty after trimming; any other code is only
    // trimmed.
    EXPECT_EQ(codigoGravado(" 0 "), QString());
    EXPECT_EQ(codigoGravado(" 40301010 "), QStringLiteral("40301010"));
}

TEST_F(SolicitacaoExamesTest, ANewGuideIsWrittenOnSaveWithItsLinesAtOnce)
{
    EXPECT_EQ(conta("SELECT COUNT(*) FROM vestrel35_clientes.guia_solicita_exames"), 0); // opening wrote nothing
    // The middle line carries code "0", so one save covers both a coded exam and one without a
    // code.
    const qint64 g = novaGuia({{"40301010", "Hemograma", 1}, {"0", "Exame sem código", 2}, {"40302011", "Glicose", 1}});
    ASSERT_GT(g, 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM vestrel35_clientes.guia_solicita_exames"), 1);
    // The "0" is stored as an empty string, and the lines keep the order in which they were given.
    EXPECT_EQ(codigos(g), (QStringList{"40301010", "", "40302011"}));
    EXPECT_EQ(linhas(*conn, 1, g).at(1).qtde, 2);
    EXPECT_TRUE(linhas(*conn, 2, g).isEmpty()); // another clinic sees nothing

    // saved again: updated by key, new lines added
    const Gravacao de = grava(*conn, 1, Guia{g, kConsulta, 0, {{"Pac_Matricula", "999"}}}, {{"1", "Ureia", 1}});
    // Passing the existing id updates that guide and adds to its lines without replacing them:
    // three from the first save and one now make four.
    EXPECT_EQ(de.guiId, g);
    EXPECT_EQ(codigos(g).size(), 4);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM vestrel35_clientes.guia_solicita_exames WHERE Pac_Matricula = '999'"), 1);
}

TEST_F(SolicitacaoExamesTest, AnotherClinicsAppointmentPatientOrGuideIsNotWritten)
{
    const qint64 g = novaGuia();
    // Three ways in are tried as clinic 2: by appointment, by patient and by the key of an
    // existing guide. Each save throws, unlike the lost race for a first guide, which returns a
    // text in recusa.
    EXPECT_THROW(grava(*conn, 2, Guia{0, kConsulta, 0, {}}), AppError);
    EXPECT_THROW(grava(*conn, 2, Guia{0, 0, kPaciente, {}}), AppError);
    EXPECT_THROW(grava(*conn, 2, Guia{g, kConsulta, 0, {{"Pac_Matricula", "x"}}}), AppError);
    // Removal answers false for a foreign guide instead of throwing, and the count below still
    // finds the one saved by clinic 1.
    EXPECT_FALSE(removeGuia(*conn, 2, g));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM vestrel35_clientes.guia_solicita_exames"), 1);
    // The same patient is accepted from clinic 1, so it is the clinic that made the save above
    // fail. A guide may hang on a patient alone, with appointment 0.
    const Gravacao p = grava(*conn, 1, Guia{0, 0, kPaciente, {}}, {{"1", "Ureia", 1}});
    EXPECT_GT(p.guiId, 0);
}

TEST_F(SolicitacaoExamesTest, EightDesksSavingTheFirstGuideOfOneAppointmentMakeOne)
{
    // Sized before the threads start, and each thread writes only its own element, so no lock is
    // needed.
    std::vector<QString> recusas(8);
    const std::vector<QString> erros = onThreads(8, [&](int i, DbConnection &c) {
        // Uses the connection handed to the thread, not the fixture's conn, because one connection
        // must not be shared between threads.
        recusas[i] = grava(c, 1, Guia{0, kConsulta, 0, {}}, {{"1", QStringLiteral("Mesa %1").arg(i), 1}}).recusa;
    });
    int ganhou = 0;
    for (int i = 0; i < 8; ++i) {
        // Losing the race is an ordinary result and not an exception, so all eight errors must be
        // empty while seven desks receive the refusal text.
        EXPECT_TRUE(erros[i].isEmpty()) << erros[i].toStdString();
        if (recusas[i].isEmpty())
            ++ganhou;
        else
            EXPECT_EQ(recusas[i], mensagemOutraEstacao());
    }
    EXPECT_EQ(ganhou, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM vestrel35_clientes.guia_solicita_exames"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM vestrel35_clientes.guia_solicita_exames_procedimentos"), 1); // losers wrote nothing
}

TEST_F(SolicitacaoExamesTest, ModelsLoadSaveAndGoWhole)
{
    const qint64 m = modelo({{"A", "Um", 1}, {"B", "Dois", 2}});
    EXPECT_FALSE(salvaModelo(*conn, 1, QVariant(), QStringLiteral("  "), {}, QDate(2026, 3, 5)).has_value());
    const qint64 outra = modelo({{"Z", "Outra clínica", 1}}, 2);

    const qint64 g = novaGuia();
    // The result is the number of lines copied. The guide is empty here, so appending gives just
    // the model's two.
    EXPECT_EQ(carregaModelo(*conn, 1, g, m, Carga::Acrescenta), 2); // no lines: a copy
    EXPECT_EQ(codigos(g), (QStringList{"A", "B"}));
    carregaModelo(*conn, 1, g, m, Carga::Acrescenta);
    // Appending does not merge equal codes: two lines plus the same two make four. Replacing then
    // drops all four and leaves the model's two.
    EXPECT_EQ(codigos(g), (QStringList{"A", "B", "A", "B"}));
    carregaModelo(*conn, 1, g, m, Carga::Substitui);
    EXPECT_EQ(codigos(g), (QStringList{"A", "B"}));
    // A foreign model gives 0 and leaves the guide's lines as they were.
    EXPECT_EQ(carregaModelo(*conn, 1, g, outra, Carga::Acrescenta), 0); // another clinic's model
    EXPECT_EQ(codigos(g).size(), 2);

    EXPECT_FALSE(removeModelo(*conn, 1, outra));
    EXPECT_TRUE(removeModelo(*conn, 1, m));
    // Removing the model must take its lines too, or they would stay behind without an owner.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.guia_exame_modelo_procedimento WHERE idguia = %1")
                        .arg(m)),
              0);
    EXPECT_TRUE(removeGuia(*conn, 1, g));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM vestrel35_clientes.guia_solicita_exames_procedimentos"), 0);
}

// Makes the second half of a removal fail on purpose, to show that model and lines go together or
// not at all.
TEST_F(SolicitacaoExamesTest, AFailedDeleteOfTheModelLinesKeepsTheModel)
{
    const qint64 m = modelo({{"A", "Um", 1}});
    // The trigger raises an error for each model line deleted. It belongs to the database and not
    // to this test's connection, so it would break later removals if it stayed.
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE TRIGGER vestrel35_clientes.tst_modelo_falha BEFORE DELETE ON vestrel35_clientes.guia_exame_modelo_procedimento "
        "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'"));
    // EXPECT_THROW and not ASSERT_THROW: a failure here must not end the test before the trigger
    // is dropped.
    EXPECT_THROW(removeModelo(*conn, 1, m), EDatabaseError);
    TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER vestrel35_clientes.tst_modelo_falha"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.guia_exame_modelo WHERE idguia = %1").arg(m)), 1);
}

TEST_F(SolicitacaoExamesTest, OpeningByOrigin)
{
    // The expected card and operator are read from the patient's row, so the checks below follow
    // the test data.
    QSqlQuery p = TestDatabase::exec("SELECT Pac_Matricula, Op_CodOP FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo = 35001");
    ASSERT_TRUE(p.next());
    const QString cartao = p.value(0).toString();
    const qint64 opPaciente = p.value(1).toLongLong();
    // An empty card would make the later comparisons pass even if abre left the card out.
    EXPECT_FALSE(cartao.isEmpty());

    EXPECT_EQ(origem("AGENDA"), Origem::Agenda);
    EXPECT_EQ(origem("PACIENTEINCLUIR"), Origem::PacienteIncluir);
    EXPECT_EQ(origem("PACIENTEALTERAR"), Origem::PacienteAlterar);
    EXPECT_FALSE(origem("OUTRA").has_value());

    // "AGENDA" without a guide: a new one's defaults, the appointment's doctor, CBO and operator
    std::optional<Abertura> a = abre(*conn, 1, Origem::Agenda, kConsulta);
    // The last argument of abre changes meaning with the origin: an appointment for Agenda, a
    // patient for PacienteIncluir, a guide for PacienteAlterar.
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->guia.guiId, 0);
    EXPECT_EQ(a->guia.conCodigo, kConsulta);
    EXPECT_EQ(a->opId, 30001);
    EXPECT_EQ(a->pacCodigo, kPaciente);
    EXPECT_EQ(a->guia.colunas.value("Med_IDSolicitante").toLongLong(), 1);
    EXPECT_EQ(a->guia.colunas.value("Cbo_CodigoSolicitante").toString(), "225125");
    EXPECT_EQ(a->guia.colunas.value("Pac_Matricula").toString(), cartao);
    // Opening only prepares values in memory; the guide row appears with grava.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM vestrel35_clientes.guia_solicita_exames"), 0);

    // with a guide: requester and CBO reset, its own card kept
    const qint64 g = grava(*conn, 1, Guia{0, kConsulta, 0, {{"Pac_Matricula", "777"}, {"Med_IDSolicitante", 2},
                                                             {"Cbo_CodigoSolicitante", "999999"}}})
                         .guiId;
    // The same call now finds the stored guide. Its card 777 stays, while doctor 2 and CBO 999999
    // give way to the appointment's 1 and 225125.
    a = abre(*conn, 1, Origem::Agenda, kConsulta);
    EXPECT_EQ(a->guia.guiId, g);
    EXPECT_EQ(a->guia.colunas.value("Pac_Matricula").toString(), "777");
    EXPECT_EQ(a->guia.colunas.value("Med_IDSolicitante").toLongLong(), 1);
    EXPECT_EQ(a->guia.colunas.value("Cbo_CodigoSolicitante").toString(), "225125");

    // the patient's list: a new guide, the patient's operator and card; a listed guide as stored
    a = abre(*conn, 1, Origem::PacienteIncluir, kPaciente);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->guia.guiId, 0);
    EXPECT_EQ(a->guia.pacCodigo, kPaciente);
    EXPECT_EQ(a->opId, opPaciente);
    EXPECT_EQ(a->guia.colunas.value("Pac_Matricula").toString(), cartao);
    a = abre(*conn, 1, Origem::PacienteAlterar, g);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->guia.guiId, g);
    // Still doctor 2, so the reset seen when opening from the appointment changed only the
    // returned values and not the stored row.
    EXPECT_EQ(a->guia.colunas.value("Med_IDSolicitante").toLongLong(), 2);

    // another clinic's appointment, patient or guide opens nothing
    EXPECT_FALSE(abre(*conn, 2, Origem::Agenda, kConsulta).has_value());
    EXPECT_FALSE(abre(*conn, 2, Origem::PacienteIncluir, kPaciente).has_value());
    EXPECT_FALSE(abre(*conn, 2, Origem::PacienteAlterar, g).has_value());
}

TEST_F(SolicitacaoExamesTest, TheRequestersCboList)
{
    QSqlQuery m = TestDatabase::exec("SELECT Cbo_Codigo FROM vestrel35_clientes.cad_medicos WHERE Med_ID = 1");
    ASSERT_TRUE(m.next());
    // The clinic comes first and the doctor second, both 1 here; the call with 2, 1 below asks for
    // the same doctor as another clinic.
    const QList<Cbo> l = cbosDoMedico(*conn, 1, 1);
    ASSERT_FALSE(l.isEmpty());
    bool achou = false;
    for (const Cbo &c : l)
        achou = achou || c.codigo == m.value(0).toString();
    EXPECT_TRUE(achou);
    EXPECT_TRUE(cbosDoMedico(*conn, 2, 1).isEmpty());
}

namespace {

// The values of one column of an opened dataset, in its order.
QStringList coluna(Dataset &ds, const char *campo)
{
    QStringList l;
    const int c = ds.fieldIndex(QString::fromLatin1(campo));
    for (int i = 0; i < ds.recordCount(); ++i)
        l << ds.valueAt(i, c).toString();
    return l;
}

} // namespace

TEST_F(SolicitacaoExamesTest, TheDataModuleListsKeepToTheClinic)
{
    // Paired with the logout at the end of the test, since the session and its data module are
    // reached through static calls and not through the fixture.
    TestSession::loginAs(TestSession::User::Administrador);
    TDmClinica &dm = TestSession::dataModule();

    // Another clinic's model over an operator of this one stays out; this clinic's model for all
    // operators is in, by title.
    modelo({{"Z", "Outra clínica", 1}}, TestSession::Filial);
    // Gives clinic 2's model the operator of clinic 1's appointment, so a list filtered by
    // operator alone would let it in. Its title is "Rotina", which would show up as an extra entry
    // below.
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.guia_exame_modelo SET Op_ID = 30001 WHERE CLi_ID = 2");
    CatalogDataset *modelos = dm.dsGuiaModelo;
    // The dataset belongs to the data module, so it is closed before its parameter changes and
    // closed again after reading.
    modelos->close();
    modelos->setParam("pCliID", TestSession::Matriz);
    modelos->open();
    EXPECT_EQ(coluna(*modelos, "guiaTitulo"), (QStringList{"PRÉ-OPERATÓRIO", "ROTINA LABORATORIAL"}));
    modelos->close();

    // A patient's guides, newest first, with their lines by name; the same keys read as another
    // clinic give nothing.
    const QList<Linha> linhas = {{"40302040", "Glicose", 1}, {"40301630", "Creatinina", 2}};
    // Both guides are for the same patient without an appointment, so the limit of one guide per
    // appointment does not stop the second.
    const qint64 antiga = grava(*conn, 1, Guia{0, 0, kPaciente, {}}).guiId;
    const qint64 nova = grava(*conn, 1, Guia{0, 0, kPaciente, {}}, linhas).guiId;
    struct Caso
    {
        qint64 clinica;
        QStringList guias, nomes;
    };
    // Both expected orders differ from the order of saving: the later guide comes first, and
    // "Creatinina" precedes "Glicose" although it was saved after it.
    for (const Caso &c : {Caso{TestSession::Matriz, {QString::number(nova), QString::number(antiga)}, {"Creatinina", "Glicose"}},
                          Caso{TestSession::Filial, {}, {}}}) {
        SCOPED_TRACE(c.clinica);
        CatalogDataset *lista = dm.dsListaGuiaExamePAc;
        lista->close();
        lista->setParam("pCliID", c.clinica);
        lista->setParam("pPacCodigo", kPaciente);
        lista->open();
        EXPECT_EQ(coluna(*lista, "gui_ID"), c.guias);
        lista->close();
        CatalogDataset *pro = dm.dsSolExamesPro;
        pro->close();
        pro->setParam("pCliID", c.clinica);
        // The guide key is the same in both rounds and only the clinic differs, so an empty result
        // for the second one comes from the clinic filter.
        pro->setParam("pGuiID", nova);
        pro->open();
        EXPECT_EQ(coluna(*pro, "Pro_Nome"), c.nomes);
        pro->close();
        CatalogDataset *guia = dm.dsSolicitaExames;
        guia->close();
        guia->setParam("pCliID", c.clinica);
        guia->setParam("pGuiID", nova);
        guia->open();
        EXPECT_EQ(guia->recordCount(), c.guias.isEmpty() ? 0 : 1);
        guia->close();
    }
    TestSession::logout();
}

TEST_F(SolicitacaoExamesTest, OneLinesWritesKeepToTheClinic)
{
    const qint64 g = novaGuia({{"40301010", "Hemograma", 1}});
    // The single-line functions take the line's own key and no guide, so they must find the owning
    // clinic through the guide or model the line belongs to.
    const qint64 linha = linhas(*conn, 1, g).at(0).id;
    const qint64 m = modelo({{"", "Avaliação", 1}});
    const qint64 linhaModelo = linhasModelo(*conn, 1, m).at(0).id;
    // another clinic changes nothing
    EXPECT_FALSE(alteraQuantidade(*conn, 2, linha, 5));
    EXPECT_FALSE(excluiLinha(*conn, 2, linha));
    EXPECT_FALSE(alteraQuantidadeModelo(*conn, 2, linhaModelo, 5));
    EXPECT_FALSE(excluiLinhaModelo(*conn, 2, linhaModelo));
    EXPECT_FALSE(incluiLinhaModelo(*conn, 2, m, {"1", "Ureia", 1}));
    EXPECT_TRUE(linhasModelo(*conn, 2, m).isEmpty());
    EXPECT_EQ(linhas(*conn, 1, g).at(0).qtde, 1);
    EXPECT_EQ(linhasModelo(*conn, 1, m).size(), 1);
    // the clinic's own
    EXPECT_TRUE(alteraQuantidade(*conn, 1, linha, 5));
    EXPECT_EQ(linhas(*conn, 1, g).at(0).qtde, 5);
    EXPECT_TRUE(incluiLinhaModelo(*conn, 1, m, {"0", "Sem código", 2}));
    EXPECT_EQ(linhasModelo(*conn, 1, m).at(1).codigo, QString()); // "0" stored empty
    // Removes the model's first line by the key read earlier; the line just added remains, which
    // gives the final size of 1.
    EXPECT_TRUE(excluiLinhaModelo(*conn, 1, linhaModelo));
    EXPECT_TRUE(excluiLinha(*conn, 1, linha));
    EXPECT_TRUE(linhas(*conn, 1, g).isEmpty());
    EXPECT_EQ(linhasModelo(*conn, 1, m).size(), 1);
}

} // namespace SolicitacaoExamesCasos
