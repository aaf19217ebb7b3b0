// The appeal copy of a finished 3.x fee guide: the copy against its source over the copied
// columns, its lines without receipt or payout values, both links, the refusals, a failing line
// that leaves nothing behind and eight desks on one guide.
#include "RecursoAntigoFixture.h"

namespace RecursoHonorarioAntigoCasos {

namespace {

using RecursoAntigoTeste::registros;

// Sends a finished fee guide to appeal through RecursoGuiaAntiga::enviaHonorario and reads the
// tables back to see what the send left there. Before each test the fixture sets up guide 97351
// with its two lines and opens a connection; the tests then send it once, repeat the send or make
// it for another clinic, break one line with a trigger, and send from eight desks. What they share
// is the database: the copy has Con_Tipo 'G' and holds the source's code in
// Con_CodigoReferenciaRecurso, while the source holds the copy's code in the same column.
constexpr qint64 kHon = 97351; // finished, in a lot, received, with two paid-out lines

QSqlRecord guia(qint64 hon)
{
    return RecursoAntigoTeste::linha("SELECT * FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = ?", {hon});
}

// The type is tested along with the reference because both guides of a pair have the reference
// filled; the source keeps its own type, 'N' in this fixture.
qint64 copias()
{
    return TestDatabase::scalar("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario WHERE Con_Tipo = 'G' AND "
                                "Con_CodigoReferenciaRecurso = 97351")
        .toLongLong();
}

class RecursoHonorarioAntigoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"vestrel35_clientes.guia_honorario", "vestrel35_clientes.guia_honorario_procedimentos"});
        // The columns a copy must leave out are filled here (lot 87003, hash, receipt and payout
        // values), since finding them NULL in the copy would prove nothing if the source had none.
        // The amounts agree: lines of 100 and 50 make the total of 150, and the 20 in
        // Rec_ValorGlosa leaves 80 + 50 = 130. The second line has NULL date and times, so absent
        // values go through the copy too.
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_clientes.guia_honorario (Hon_Codigo, Cli_ID, Pac_Codigo, Op_ID, Pac_Matricula, "
            "Pac_Validade, Hon_NumGuia, Hon_NumGuiaSol, Hon_NumGuiaATribuido, Hon_ContratadoExecutadoCNPJ, "
            "Hon_ContratadoExecutado, Hon_ContratadoExecutadoCnes, Hon_ContratadoExecutanteCNPJ, "
            "Hon_ContratadoExecutante, Hon_ContratadoExecutanteCNES, Med_ID, Grau_ID, Aco_ID, Hon_ObservacaoGuia, "
            "Hon_TotalGuia, Hon_DataInicioFat, Hon_DataFinalFat, Hon_Senha, Hon_DataEmissao, Hon_RecemNato, "
            "Hon_Atendimento, Hon_LiberaLote, Con_Tipo, Hon_Lote, Hon_Hash, Rec_ValorGlosa, Rec_ValorFinal, Rec_Cod, "
            "Con_FatFinaliz, Con_FinalizOrigem, Con_Repasse, Rep_Lote) VALUES "
            "(97351, 1, 35001, 30001, 'CART9', '2027-01-31', '0000097351', 'SOL9', 'ATR9', '11222333000181', "
            "'Hospital Central', '7654321', 'VS-3031', 'Clínica São Lucas', '1234567', 32001, '00', 2, 'obs da guia', "
            "150, '2026-03-01', '2026-03-02', 'SENHA9', '2026-03-03', 'N', 'A', 'L', 'N', 87003, 'HASH', 20, 130, 5, "
            "'F', 'I', 'S', 9); "
            "INSERT INTO vestrel35_clientes.guia_honorario_procedimentos (Hon_ProCodigo, Hon_Codigo, Pro_Codigo, "
            "Pro_Nome, Pro_TabelaTISS, Pro_ValorUnit, Pro_ValorTotal, Pro_Qtde, Pro_Porte, Pro_Via, Pro_Tec, Pro_Red, "
            "Pro_Data, Pro_HrIni, Pro_HrFim, Med_ID, Med_Nome, Grau_ID, Hon_CodOpCPF, Med_CRMTabTISS, Med_CRMNum, "
            "Med_CRMUF, Cbo_Codigo, Hon_Seq, Pro_VrFilme, Pro_VrUCO, Rec_ValorGlosa, Rec_ValorFinal, Rec_Cod, "
            "Con_Repasse, Rep_Lote) VALUES "
            "(97351, 97351, '31009336', 'Colecistectomia', '22', 100, 100, 1, 3, 1, 1, 1, '2026-03-01', '08:00', "
            "'09:00', 32001, 'Dra. Marina Lopes', '00', '111', '06', '1234', 'SP', '225125', 1, 1.5, 2.5, 20, 80, 5, "
            "'S', 9), "
            "(97352, 97351, '31009298', 'Colangiografia', '22', 50, 50, 1, 2, 1, 1, 1, NULL, NULL, NULL, 32002, "
            "'Dr. Auxiliar', '01', '222', '06', '4321', 'SP', '225125', 2, 0, 0, 0, 50, 5, 'S', 9)"));
        conn = makeTestConnection();
    }
    void TearDown() override
    {
        // A trigger belongs to the table and outlives the connection that made it, so one left
        // behind could fail the sends of the next test. IF EXISTS covers the tests that create
        // none.
        TestDatabase::execAsRoot("DROP TRIGGER IF EXISTS vestrel35_clientes.recurso_hon_falha_linha");
    }
    std::unique_ptr<DbConnection> conn;
};

TEST_F(RecursoHonorarioAntigoTest, TheCopyTakesTheColumnsAndLinesAndLinksBothGuides)
{
    const RecursoGuiaAntiga::Envio e = RecursoGuiaAntiga::enviaHonorario(*conn, 1, kHon);
    ASSERT_TRUE(e.enviada()) << e.recusa.toStdString() << e.erro.toStdString();
    const QSqlRecord fonte = guia(kHon);
    const QSqlRecord copia = guia(e.copia);
    // The column list comes from the code under test, so its size is pinned: a column dropped from
    // it would otherwise just go unchecked by the loop below.
    ASSERT_EQ(RecursoGuiaAntiga::colunasHonorario().size(), 25);
    for (const QString &c : RecursoGuiaAntiga::colunasHonorario())
        EXPECT_EQ(copia.value(c).toString(), fonte.value(c).toString()) << c.toStdString();
    // These are held against fixed values instead of the source's: Con_Tipo goes from 'N' to 'G'
    // and Hon_LiberaLote from 'L' to 'N'. Comparing as text keeps the numeric type the driver
    // returns out of it.
    const QMap<QString, QVariant> proprias{{"Hon_NumGuia", "0000097351"},
                                           {"Con_Tipo", "G"},
                                           {"Hon_LiberaLote", "N"},
                                           {"Con_CodigoReferenciaRecurso", kHon}};
    for (auto it = proprias.cbegin(); it != proprias.cend(); ++it)
        EXPECT_EQ(copia.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    for (const char *c : {"Hon_Lote", "Hon_Hash", "Rec_ValorGlosa", "Rec_ValorFinal", "Rec_Cod", "Con_FatFinaliz",
                          "Con_FinalizOrigem", "Con_Repasse", "Rep_Lote"})
        EXPECT_TRUE(copia.isNull(c)) << c;
    // The copy's reference to 97351 was checked above; this is the way back, from the source to
    // the new copy.
    EXPECT_EQ(guia(kHon).value("Con_CodigoReferenciaRecurso").toLongLong(), e.copia);

    // Without the ORDER BY the rows could come in any order, and the loop by index could pair
    // different lines.
    const QString sql = QStringLiteral("SELECT * FROM vestrel35_clientes.guia_honorario_procedimentos WHERE "
                                       "Hon_Codigo = ? ORDER BY Hon_Seq");
    const QList<QSqlRecord> a = registros(sql, {kHon});
    const QList<QSqlRecord> b = registros(sql, {e.copia});
    ASSERT_EQ(RecursoGuiaAntiga::colunasLinhaHonorario().size(), 24);
    // Ends the test on a difference, because the loop indexes b up to the size of a.
    ASSERT_EQ(b.size(), a.size());
    for (int i = 0; i < a.size(); ++i) {
        for (const QString &c : RecursoGuiaAntiga::colunasLinhaHonorario())
            EXPECT_EQ(b[i].value(c).toString(), a[i].value(c).toString()) << c.toStdString();
        // The first source line has 20, 80, 5, 'S' and 9 in these columns, and none of that may
        // reach the copy.
        for (const char *c : {"Rec_ValorGlosa", "Rec_ValorFinal", "Rec_Cod", "Con_Repasse", "Rep_Lote"})
            EXPECT_TRUE(b[i].isNull(c)) << c;
    }
}

TEST_F(RecursoHonorarioAntigoTest, RefusalsWriteNothing)
{
    const RecursoGuiaAntiga::Envio primeira = RecursoGuiaAntiga::enviaHonorario(*conn, 1, kHon);
    ASSERT_TRUE(primeira.enviada());
    // A second guide of the same clinic with Con_FatFinaliz NULL, which is what makes it
    // unfinished.
    TestDatabase::execAsRoot("INSERT INTO vestrel35_clientes.guia_honorario (Hon_Codigo, Cli_ID, Pac_Codigo, Op_ID, "
                             "Pac_Matricula, Hon_NumGuiaSol, Hon_ContratadoExecutadoCNPJ, Hon_ContratadoExecutado, "
                             "Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante, Hon_DataInicioFat, "
                             "Hon_DataFinalFat, Hon_TotalGuia, Hon_DataEmissao, Con_FatFinaliz) VALUES (97340, 1, "
                             "35001, 30001, 'C', 'S', '1', 'H', '1', 'C', '2026-03-01', '2026-03-01', 0, '2026-03-01', "
                             "NULL)");
    struct Caso
    {
        qint64 cli, hon;
        QString recusa;
    };
    // The second row sends the copy itself: its Con_FatFinaliz is NULL as well, yet the answer
    // must be that an appeal exists, so the link outranks the unfinished state. The last row asks
    // as clinic 2 for a guide of clinic 1 and must get the general failure, not the message about
    // the existing copy.
    const Caso casos[] = {
        {1, kHon, RecursoGuiaAntiga::mensagemJaPossui()},
        {1, primeira.copia, RecursoGuiaAntiga::mensagemJaPossui()},
        {1, 97340, RecursoGuiaAntiga::mensagemNaoFinalizada()},
        {2, kHon, RecursoGuiaAntiga::mensagemFalha()},
    };
    for (const Caso &c : casos) {
        const RecursoGuiaAntiga::Envio e = RecursoGuiaAntiga::enviaHonorario(*conn, c.cli, c.hon);
        EXPECT_FALSE(e.enviada()) << c.hon;
        EXPECT_EQ(e.recusa, c.recusa) << c.hon;
    }
    // The 1 is the copy made by the first send; a repeated send going through, or one of 97340,
    // would raise it.
    EXPECT_EQ(TestDatabase::scalar("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario WHERE Con_Tipo = 'G' AND "
                                   "Con_CodigoReferenciaRecurso IN (97351, 97340)")
                  .toLongLong(),
              1);
}

TEST_F(RecursoHonorarioAntigoTest, AFailingLineLeavesNoCopyNoLinesAndNoLink)
{
    // Only procedure 31009298 is rejected and 31009336 is let in, so a send that did not undo its
    // earlier inserts would leave a partial copy. The test on Hon_Codigo spares lines of the
    // source guide.
    TestDatabase::execAsRoot(
        "CREATE TRIGGER vestrel35_clientes.recurso_hon_falha_linha BEFORE INSERT ON "
        "vestrel35_clientes.guia_honorario_procedimentos FOR EACH ROW BEGIN IF NEW.Hon_Codigo <> 97351 AND "
        "NEW.Pro_Codigo = '31009298' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'linha recusada'; END IF; END");
    const RecursoGuiaAntiga::Envio e = RecursoGuiaAntiga::enviaHonorario(*conn, 1, kHon);
    EXPECT_FALSE(e.enviada());
    // The refusal is the general message, while the database's own text goes to erro.
    EXPECT_EQ(e.recusa, RecursoGuiaAntiga::mensagemFalha());
    EXPECT_TRUE(e.erro.contains("linha recusada")) << e.erro.toStdString();
    EXPECT_EQ(copias(), 0);
    // Looks for lines whose guide does not exist, which copias cannot see because it counts guides
    // only.
    EXPECT_EQ(TestDatabase::scalar("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario_procedimentos WHERE "
                                   "Hon_Codigo NOT IN (SELECT Hon_Codigo FROM vestrel35_clientes.guia_honorario)")
                  .toLongLong(),
              0);
    EXPECT_TRUE(guia(kHon).isNull("Con_CodigoReferenciaRecurso"));
}

TEST_F(RecursoHonorarioAntigoTest, EightDesksOnOneGuideMakeOneCopy)
{
    // The lambda sends through the connection it is handed, not through the fixture's conn.
    RecursoAntigoTeste::oitoMesas([](DbConnection &c) { return RecursoGuiaAntiga::enviaHonorario(c, 1, kHon); });
    EXPECT_EQ(copias(), 1);
    // Two is the source's line count; lines copied twice into the one copy would give four.
    EXPECT_EQ(TestDatabase::scalar("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario_procedimentos P JOIN "
                                   "vestrel35_clientes.guia_honorario H ON H.Hon_Codigo = P.Hon_Codigo WHERE "
                                   "H.Con_Tipo = 'G' AND H.Con_CodigoReferenciaRecurso = 97351")
                  .toLongLong(),
              2);
}

} // namespace

} // namespace RecursoHonorarioAntigoCasos
