// The appeal copy of a finished 3.x guide: the copy row against its source over every copied
// column, the SP/SADT lines and the expenses of the kinds it takes, the links, the refusals, a
// failing line that leaves nothing behind, empty values and eight desks on one guide.
#include "RecursoAntigoFixture.h"

namespace RecursoGuiaAntigaCasos {

namespace {

using RecursoAntigoTeste::linha;
using RecursoAntigoTeste::registros;

// `SetUp` inserts both guides. Lines and expenses are attached to this one only, so a copy of the
// consultation has to end up with none.
constexpr qint64 kGuia = 71901;    // SP/SADT, finished, in a lot, with lines and expenses
constexpr qint64 kConsulta = 71902; // consultation, finished, many empty columns

// Copies of the fixture's guides (the demo rows hold appeal copies of their own).
qint64 copias()
{
    // Source and copy point at each other through the same column, so the status G is what marks a
    // row as a copy; the two codes limit the count to copies of this fixture's guides.
    return TestDatabase::scalar("SELECT COUNT(*) FROM vestrel35_clientes.consulta WHERE Con_Status = 'G' AND "
                                "Con_CodigoReferenciaRecurso IN (71901, 71902)")
        .toLongLong();
}

// `SetUp` fills one guide almost completely and leaves the other almost empty, and the tests call
// `envia` on `conn` and compare the stored rows column by column. The full guide shows which
// columns are carried over or cleared, the empty one shows what a missing value turns into.
// Because the codes are fixed, the trigger and the counting queries can name them directly.
class RecursoGuiaAntigaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"vestrel35_clientes.consulta", "vestrel35_clientes.consulta_procedimentos",
                             "vestrel35_clientes.consulta_outrasdespesas"});
        // The full guide also has its lot, receipt, reduction and payout columns filled, so a copy
        // that took them along would be noticed. Its totals agree with each other: 40.5 + 7 + 1 +
        // 2 + 3 + 5 + 4 = 62.5, and 40.5 is the sum of the two lines below, 25 and 15.5.
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, "
            "Con_Status, Pac_Codigo, Con_Tipo, Op_ID, Con_PriVez, Con_Observ, Con_Encaixe, Con_Origem, Cbo_Codigo, "
            "Pac_Matricula, Pac_Validade, Pac_SUS, Con_AtendRN, Con_NumGuia, Con_NumAtribOp, Con_NumGuiaPrincipal, "
            "Con_Senha, Con_Validade_Senha, Con_Data_Autorizacao, Con_ContratSolOpCNPJ, Con_ContratadoSol, "
            "Con_Contratado_Cnes, Med_IDSolicitante, Cbo_CodigoSolicitante, Con_CaraterAtend, Con_DataSolicitacao, "
            "Con_IndicacaoClinica, Con_ContratExecOpCNPJ, Con_ContratadoExec, Con_Contratado_CnesExecutante, "
            "Con_TipoAtendimento, Con_IndicaAcidente, Con_TipoConsulta, Con_MotivoEncerramento, Con_ObservacaoGuia, "
            "Con_TipoSaida, Pro_Codigo, Pro_Nome, Pro_TabelaTISS, Pro_Valor, Con_TotalProced, Con_TotalTaxasAlu, "
            "Con_TotalMateriais, Con_TotalMedicamento, Con_TotalOpmed, Con_TotalDiaria, Con_TotalGases, Con_TotalGeral, "
            "Con_ValorDesconto, Con_TipoPgto, Con_ValorRecebido, Con_ObservPagto, Con_LiberaLote, ID_Lote, Rec_Cod, "
            "Rec_ValorGlosa, Rec_ValorFinal, Con_FatFinaliz, Con_FinalizOrigem, Con_TotalProced_Glosa, Con_repasse) "
            "VALUES "
            "(1, 71901, '2026-03-02', '10:00', '2026-03-02 10:00:00', 32001, 'R', 35001, 'N', 30001, 'S', 'obs', 'X', "
            "'E', '225125', '123456', '2027-01-31', '700000000000001', 'N', 'P71901', 'OP71901', 'PRI1', 'SENHA1', "
            "'2026-04-01 00:00:00', '2026-03-01 00:00:00', '11222333000181', 'Clínica Vestrel', '1234567', 32002, "
            "'225120', '1', '2026-02-28', 'Dor abdominal', '99887766000155', 'Hospital X', '7654321', '05', '9', '1', "
            "'41', 'guia com glosa', '1', '10101012', 'Consulta', '22', 0, 40.5, 7, 1, 2, 3, 5, 4, 62.5, 1.5, 'D', "
            "9.25, 'pago', 'L', 87002, 5, 10, 52.5, 'F', 'I', 3, 'S'),"
            "(1, 71902, '2026-03-03', '11:00', '2026-03-03 11:00:00', 32001, 'R', 35001, 'N', 30001, 'N', NULL, NULL, "
            "'C', NULL, '123456', NULL, NULL, 'N', 'P71902', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '10101012', 'Consulta', '22', "
            "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'L', 87001, NULL, 0, 0, 'F', "
            "'I', NULL, NULL)"));
        // The first line carries a reduction, a final value and payout data that must not reach
        // the copy. The second has empty optional columns, and its procedure code is the one the
        // failing trigger looks for. `Pro_Seq` gives the order in which the lines are compared.
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_clientes.consulta_procedimentos (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, "
            "Pro_TabelaTISS, Pro_ValorUnit, Pro_ValorTotal, Pro_Qtde, Pro_Aut, Pro_Porte, Pro_Via, Pro_Tec, Pro_Red, "
            "Pro_Data, Pro_HrIni, Pro_HrFim, Med_ID, Med_Nome, Grau_ID, Con_CodOpCPF, Med_CRMTabTISS, Med_CRMNum, "
            "Med_CRMUF, Cbo_Codigo, Pro_Seq, Pro_VrUCO, Pro_VrFilme, Rec_ValorGlosa, Rec_ValorFinal, Con_repasse, "
            "Rep_Lote) VALUES "
            "(71901, 71901, '40301630', 'Hemograma completo', '22', 12.5, 25, 2, 1, 1, '1', '1', 1, '2026-03-02', "
            "'10:00', '10:30', 32001, 'Dra. Marina Lopes', '12', '11111111111', '06', '12345', 'SP', '225125', 1, "
            "0.5, 1.5, 5, 20, 'S', 9),"
            "(71902, 71901, '40302040', 'Glicose', '22', 15.5, 15.5, 1, 1, 0, NULL, NULL, 1, '2026-03-02', NULL, NULL, "
            "32002, 'Dr. Paulo', '12', '22222222222', '06', '54321', 'SP', '225120', 2, 0, 0, NULL, NULL, NULL, NULL)"));
        // Four expenses of different kinds: 01, 05 and 07 are taken into an appeal, 02 is not. The
        // first has a reduction and a motive to be cleared; the third has the reference,
        // authorisation and linked item filled and is the one compared column by column.
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_clientes.consulta_outrasdespesas (Out_ID, Cli_ID, Con_Codigo, Out_sequencialItem, "
            "Out_dm_outrasDespesas, Out_dataExecucao, Out_horaInicial, Out_horaFinal, term_Codigo, pro_codigo, "
            "Out_descricaoProcedimento, Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, "
            "Out_valorUnitario, Out_valorTotal, Out_registroANVISA, Out_codigoRefFabricante, "
            "Out_autorizacaoFuncionamento, Out_itemVinculado, Rec_ValorGlosa, Out_RecMotivo) VALUES "
            "(71901, 1, 71901, 1, '01', '2026-03-02', '10:00', '10:20', '18', '60000775', 'Oxigênio', 2, '036', 1, 1, "
            "2, NULL, NULL, NULL, NULL, 1, 'glosa'),"
            "(71902, 1, 71901, 2, '05', '2026-03-02', NULL, NULL, '18', '60000001', 'Diária', 1, '036', 1, 2, 2, NULL, "
            "NULL, NULL, NULL, NULL, NULL),"
            "(71903, 1, 71901, 3, '07', '2026-03-02', NULL, NULL, '18', '60000002', 'Taxa de sala', 1, '036', 1.5, 2, "
            "3, NULL, 'REF-7', 'AUT-7', 1, NULL, NULL),"
            "(71904, 1, 71901, 4, '02', '2026-03-02', NULL, NULL, '20', '90000001', 'Dipirona', 1, '036', 1, 5, 5, "
            "'1234567890', NULL, NULL, NULL, NULL, NULL)"));
        conn = makeTestConnection();
    }

    void TearDown() override
    {
        // The test that creates the trigger drops it itself before its retry. This covers the case
        // where it stops earlier, since a leftover trigger would break the copies of the tests
        // that follow.
        TestDatabase::execAsRoot("DROP TRIGGER IF EXISTS vestrel35_clientes.recurso_falha_linha");
    }

    // Made anew for each test, so a transaction or an error from one test cannot carry over to the
    // next.
    std::unique_ptr<DbConnection> conn;
};

TEST_F(RecursoGuiaAntigaTest, SADTCopyTakesTheColumnsLinesAndExpensesAndLinksBothRows)
{
    const RecursoGuiaAntiga::Envio e = RecursoGuiaAntiga::envia(*conn, 1, kGuia, RecursoGuiaAntiga::Guia::SADT);
    ASSERT_TRUE(e.enviada()) << e.recusa.toStdString() << e.erro.toStdString();
    const QSqlRecord fonte = linha("SELECT * FROM vestrel35_clientes.consulta WHERE Con_Codigo = ?", {kGuia});
    const QSqlRecord copia = linha("SELECT * FROM vestrel35_clientes.consulta WHERE Con_Codigo = ?", {e.copia});
    // The four columns where a copy has to differ from its source: its own status, a blank guide
    // number, not released for a lot, and the code of the guide it was made from.
    const QMap<QString, QVariant> trocadas{{"Con_Status", "G"},
                                           {"Con_NumGuia", ""},
                                           {"Con_LiberaLote", "N"},
                                           {"Con_CodigoReferenciaRecurso", kGuia}};
    // Pins the number of copied columns. Adding or dropping one in `colunasGuia` stops the test
    // here, so that the fixture and the exceptions above are looked at too.
    ASSERT_EQ(RecursoGuiaAntiga::colunasGuia().size(), 59);
    for (const QString &c : RecursoGuiaAntiga::colunasGuia()) {
        const QVariant esperado = trocadas.contains(c) ? trocadas.value(c) : fonte.value(c);
        // Compared as text, which makes NULL and an empty text equal. That suits a copy that
        // stores blanks for missing texts; the consultation test checks the difference itself.
        EXPECT_EQ(copia.value(c).toString(), esperado.toString()) << c.toStdString();
    }
    // the copy is in no lot, not received, not finished, not paid out
    for (const char *c : {"ID_Lote", "Rec_Cod", "Rec_ValorGlosa", "Rec_ValorFinal", "Con_FatFinaliz",
                          "Con_FinalizOrigem", "Con_TotalProced_Glosa", "Con_repasse"})
        EXPECT_TRUE(copia.isNull(c)) << c;
    // The way back: the source holds the code of its copy, and this is what blocks a second
    // appeal.
    EXPECT_EQ(TestDatabase::scalar("SELECT Con_CodigoReferenciaRecurso FROM vestrel35_clientes.consulta WHERE "
                                   "Con_Codigo = ?",
                                   {kGuia})
                  .toLongLong(),
              e.copia);
    // Sending the appeal leaves the original guide finished.
    EXPECT_EQ(TestDatabase::scalar("SELECT Con_FatFinaliz FROM vestrel35_clientes.consulta WHERE Con_Codigo = ?", {kGuia})
                  .toString(),
              "F");

    const QString sqlLinhas = QStringLiteral("SELECT * FROM vestrel35_clientes.consulta_procedimentos WHERE "
                                             "Con_Codigo = ? ORDER BY Pro_Seq");
    const QList<QSqlRecord> a = registros(sqlLinhas, {kGuia});
    const QList<QSqlRecord> b = registros(sqlLinhas, {e.copia});
    // Both sizes are asserted before the loop, which pairs the lines by index and would otherwise
    // read past the end of a shorter list.
    ASSERT_EQ(a.size(), 2);
    ASSERT_EQ(b.size(), 2);
    for (int i = 0; i < a.size(); ++i) {
        for (const QString &c : RecursoGuiaAntiga::colunasLinha()) {
            // The guide code is the one copied column that has to differ, since the new lines
            // belong to the copy.
            if (c != QLatin1String("Con_Codigo")) {
                EXPECT_EQ(b[i].value(c).toString(), a[i].value(c).toString()) << c.toStdString();
            }
        }
        // The first source line has 5, 20, S and 9 in these columns, so NULL here means they were
        // left out, not that there was nothing to copy.
        for (const char *c : {"Rec_ValorGlosa", "Rec_ValorFinal", "Con_repasse", "Rep_Lote"})
            EXPECT_TRUE(b[i].isNull(c)) << c;
    }

    QStringList tipos;
    for (const QSqlRecord &d : registros("SELECT * FROM vestrel35_clientes.consulta_outrasdespesas WHERE Con_Codigo = "
                                         "? ORDER BY Out_sequencialItem",
                                         {e.copia})) {
        tipos << d.value("Out_dm_outrasDespesas").toString();
        EXPECT_EQ(d.value("Cli_ID").toLongLong(), 1);
        // The source expense of kind 01 has a reduction of 1 and a motive, so this is a real
        // clearing for that row.
        EXPECT_TRUE(d.isNull("Rec_ValorGlosa"));
        EXPECT_TRUE(d.isNull("Out_RecMotivo"));
    }
    // Read in the order of the item number. Kind 02, the fourth expense, has to be missing.
    EXPECT_EQ(tipos, QStringList({"01", "05", "07"}));
    // Found by its kind, because the copy gets a new `Out_ID` while the source is known to be
    // 71903.
    const QSqlRecord taxa = linha("SELECT * FROM vestrel35_clientes.consulta_outrasdespesas WHERE Con_Codigo = ? AND "
                                  "Out_dm_outrasDespesas = '07'",
                                  {e.copia});
    const QSqlRecord taxaFonte = linha("SELECT * FROM vestrel35_clientes.consulta_outrasdespesas WHERE Out_ID = 71903", {});
    for (const QString &c : RecursoGuiaAntiga::colunasDespesa()) {
        if (c != QLatin1String("Con_Codigo")) {
            EXPECT_EQ(taxa.value(c).toString(), taxaFonte.value(c).toString()) << c.toStdString();
        }
    }
}

TEST_F(RecursoGuiaAntigaTest, RefusalsWriteNothing)
{
    // The first send succeeds and gives the cases below a guide that already has an appeal and a
    // copy to try again.
    const RecursoGuiaAntiga::Envio primeira = RecursoGuiaAntiga::envia(*conn, 1, kGuia, RecursoGuiaAntiga::Guia::SADT);
    ASSERT_TRUE(primeira.enviada());
    // Takes back the finished mark set by the fixture, so that the consultation is refused for
    // this reason alone.
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.consulta SET Con_FatFinaliz = NULL WHERE Con_Codigo = 71902");
    struct Caso
    {
        qint64 cli, guia;
        QString recusa;
    };
    // The order of the checks shows in the second case: a copy is not finished either, yet the
    // answer is that an appeal exists, because that is looked at first.
    const Caso casos[] = {
        {1, kGuia, RecursoGuiaAntiga::mensagemJaPossui()},          // a second press
        {1, primeira.copia, RecursoGuiaAntiga::mensagemJaPossui()}, // the copy itself
        {1, kConsulta, RecursoGuiaAntiga::mensagemNaoFinalizada()}, // stored unfinished
        {2, kGuia, RecursoGuiaAntiga::mensagemFalha()},             // another clinic's guide
    };
    for (const Caso &c : casos) {
        const RecursoGuiaAntiga::Envio e = RecursoGuiaAntiga::envia(*conn, c.cli, c.guia, RecursoGuiaAntiga::Guia::SADT);
        EXPECT_FALSE(e.enviada());
        EXPECT_EQ(e.recusa, c.recusa) << c.guia;
    }
    // The one copy is from the successful send at the top; the four refusals added none.
    EXPECT_EQ(copias(),
              1);

    // The same decision without the database: the stored reference, the finished mark and the
    // expected refusal, where an empty optional means the send may go on.
    struct Confere
    {
        QVariant referencia;
        bool finalizar;
        std::optional<QString> recusa;
    };
    // NULL and 0 both count as no reference. With a reference of 5 the answer is the same whether
    // or not the guide is finished, so the existing appeal takes precedence here too.
    const Confere antes[] = {
        {QVariant(), true, std::nullopt},
        {0, true, std::nullopt},
        {5, true, RecursoGuiaAntiga::mensagemJaPossui()},
        {5, false, RecursoGuiaAntiga::mensagemJaPossui()},
        {QVariant(), false, RecursoGuiaAntiga::mensagemNaoFinalizada()},
    };
    for (const Confere &c : antes)
        EXPECT_EQ(RecursoGuiaAntiga::confere(c.referencia, c.finalizar), c.recusa);
}

TEST_F(RecursoGuiaAntigaTest, AFailingLineLeavesNoCopyNoLinesAndNoLink)
{
    // The condition spares the source guide and hits only the copy's second line. By then the
    // copy's code is in use, so the failure comes late enough to leave something behind if the
    // steps were not undone together.
    TestDatabase::execAsRoot(
        "CREATE TRIGGER vestrel35_clientes.recurso_falha_linha BEFORE INSERT ON vestrel35_clientes.consulta_procedimentos "
        "FOR EACH ROW BEGIN IF NEW.Con_Codigo <> 71901 AND NEW.Pro_Codigo = '40302040' THEN SIGNAL SQLSTATE '45000' "
        "SET MESSAGE_TEXT = 'linha recusada'; END IF; END");
    const RecursoGuiaAntiga::Envio e = RecursoGuiaAntiga::envia(*conn, 1, kGuia, RecursoGuiaAntiga::Guia::SADT);
    EXPECT_FALSE(e.enviada());
    // The user's message stays general, and the text of the server is kept apart in `erro`.
    EXPECT_EQ(e.recusa, RecursoGuiaAntiga::mensagemFalha());
    EXPECT_TRUE(e.erro.contains("linha recusada")) << e.erro.toStdString();
    EXPECT_EQ(copias(),
              0);
    // Lines whose guide does not exist: a copy row taken back without its lines would show up
    // here, although `copias` is 0.
    EXPECT_EQ(TestDatabase::scalar("SELECT COUNT(*) FROM vestrel35_clientes.consulta_procedimentos WHERE Con_Codigo NOT "
                                   "IN (SELECT Con_Codigo FROM vestrel35_clientes.consulta)")
                  .toLongLong(),
              0);
    // The link has to be undone as well. A reference left on the source would make the retry below
    // answer that the guide already has an appeal.
    EXPECT_TRUE(TestDatabase::scalar("SELECT Con_CodigoReferenciaRecurso FROM vestrel35_clientes.consulta WHERE "
                                     "Con_Codigo = ?",
                                     {kGuia})
                    .isNull());
    // once the cause is gone, the retry makes the one copy
    TestDatabase::execAsRoot("DROP TRIGGER vestrel35_clientes.recurso_falha_linha");
    // The retry uses the same connection, so the failed attempt must also have left it able to
    // start again.
    EXPECT_TRUE(RecursoGuiaAntiga::envia(*conn, 1, kGuia, RecursoGuiaAntiga::Guia::SADT).enviada());
    // Exactly the two lines of the retry: a line surviving from the failed attempt under this copy
    // would make it three.
    EXPECT_EQ(TestDatabase::scalar("SELECT COUNT(*) FROM vestrel35_clientes.consulta_procedimentos P JOIN "
                                   "vestrel35_clientes.consulta C ON C.Con_Codigo = P.Con_Codigo WHERE "
                                   "C.Con_Status = 'G' AND C.Con_CodigoReferenciaRecurso = 71901")
                  .toLongLong(),
              2);
}

TEST_F(RecursoGuiaAntigaTest, ConsultationCopyTurnsEmptyTextsAndNumbersIntoBlankAndZero)
{
    const RecursoGuiaAntiga::Envio e = RecursoGuiaAntiga::envia(*conn, 1, kConsulta, RecursoGuiaAntiga::Guia::Consulta);
    ASSERT_TRUE(e.enviada()) << e.erro.toStdString();
    const QSqlRecord copia = linha("SELECT * FROM vestrel35_clientes.consulta WHERE Con_Codigo = ?", {e.copia});
    // NULL in the source, an empty text in the copy. The check for NULL is needed next to the
    // comparison, because a NULL also reads as "" through `toString`.
    for (const char *c : {"Con_Observ", "Pac_SUS", "Con_Senha", "Con_IndicacaoClinica"}) {
        EXPECT_FALSE(copia.isNull(c)) << c;
        EXPECT_EQ(copia.value(c).toString(), "") << c;
    }
    for (const char *c : {"Pro_Valor", "Con_TotalGeral", "Med_IDSolicitante"}) {
        EXPECT_FALSE(copia.isNull(c)) << c;
        EXPECT_EQ(copia.value(c).toDouble(), 0) << c;
    }
    // Dates have no blank value to fall back on and stay NULL.
    for (const char *c : {"Pac_Validade", "Con_DataSolicitacao", "Con_Validade_Senha"})
        EXPECT_TRUE(copia.isNull(c)) << c;
    EXPECT_EQ(TestDatabase::scalar("SELECT COUNT(*) FROM vestrel35_clientes.consulta_procedimentos WHERE Con_Codigo = ?",
                                   {e.copia})
                  .toLongLong(),
              0);
}

TEST_F(RecursoGuiaAntigaTest, EightDesksOnOneGuideMakeOneCopy)
{
    // Each desk works on the connection it is handed, not on `conn`. The lambda keeps no state of
    // its own, so the desks meet only in the database.
    RecursoAntigoTeste::oitoMesas(
        [](DbConnection &c) { return RecursoGuiaAntiga::envia(c, 1, kGuia, RecursoGuiaAntiga::Guia::SADT); });
    // `oitoMesas` counts what the desks were told; this counts what was stored, so a second copy
    // made by a desk that reported a refusal would still be found.
    EXPECT_EQ(copias(), 1);
    // One copy has the three expenses of kinds 01, 05 and 07. A desk that added its expenses to
    // the same copy before being refused would raise the number to six.
    EXPECT_EQ(TestDatabase::scalar("SELECT COUNT(*) FROM vestrel35_clientes.consulta_outrasdespesas D JOIN "
                                   "vestrel35_clientes.consulta C ON C.Con_Codigo = D.Con_Codigo WHERE C.Con_Status = 'G' "
                                   "AND C.Con_CodigoReferenciaRecurso = 71901")
                  .toLongLong(),
              3);
}

} // namespace

} // namespace RecursoGuiaAntigaCasos
