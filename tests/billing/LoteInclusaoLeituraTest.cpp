// Putting many guides into a lot reads them once, locked: each listed guide's codes are checked
// as its own check does (refused before it is free or not), and the lot's log names each guide
// moved by its appointment's patient, the guide's patient, or the name the guide keeps.
#include "DataTestConnection.h"
#include "FixedClock.h"
#include "GuiaDominios.h"
#include "LoteEdicao.h"
#include "LoteFixture.h"
#include "LoteRegras.h"

#include <gtest/gtest.h>

#include <memory>

namespace LoteInclusaoLeituraCasos {

using namespace LoteFixture;

namespace {

// Runs the lot editor's batch inclusion against a real test database and compares its outcome with
// independent answers. The first test asks the single-guide check about every guide, collects the
// refusals, then includes them all in one call and expects the same texts, counts and stored lots.
// The second includes one guide at a time under a fixed clock and compares the whole log text.
// Both share the fixture's connection and a desk name that also appears in the expected log
// prefix, so the clock, the prefix and the desk name must change together.
const QDateTime kQuando(QDate(2026, 5, 6), QTime(14, 30, 5));
// Built from kQuando in day/month/year form and from the user given in edicao(); the log
// comparison is exact, so a different second or desk name fails it.
const QString kLinha = QStringLiteral("06/05/2026 14:30:05 - Mesa 1 - ");

class LoteInclusaoLeituraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        limpa();
        // Procedure lines and expenses hang on a guide by its key alone, so a row left behind
        // could change the verdict on a guide that got the same key.
        exec(QStringLiteral("DELETE FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos"));
        exec(QStringLiteral("DELETE FROM vestrel35_guias.consulta_outrasdespesas"));
        conn = makeTestConnection();
    }
    // Makes a new editor on each call over the shared connection, so it can be used only after
    // SetUp. The 1 is the clinic, the same Cli_ID the expense row is inserted with.
    LoteEdicao edicao() { return LoteEdicao(*conn, 1, QStringLiteral("Mesa 1")); }
    std::unique_ptr<DbConnection> conn;
};

} // namespace

TEST_F(LoteInclusaoLeituraTest, EachListedGuidesCodesAreCheckedAsItsOwnCheckDoes)
{
    const qint64 l = lote(QStringLiteral("A"), QStringLiteral("E"));
    Guia sadt;
    sadt.tipoGuia = QStringLiteral("S");
    struct Caso
    {
        const char *oque;
        // A %2, where present, takes the key of the other lot.
        QString mudanca; // applied to the new guide (%1: its key)
        bool refused;    // by the lot's version
        bool goesIn;
    };
    const Caso casos[] = {
        {"a refused attendance kind",
         QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET "
                        "TipoAtendimento='05' WHERE GuID=%1"),
         true, false},
        {"a refused expense unit",
         QStringLiteral("INSERT INTO vestrel35_guias.consulta_outrasdespesas (Cli_ID, GuID, Con_Codigo, "
                        "Out_sequencialItem, Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo, "
                        "Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorTotal, "
                        "Out_descricaoProcedimento) VALUES (1, %1, -1, 1, '03', '2026-05-04', '19', '70000001', 1, "
                        "'999', 1, 10, 'GAZE')"),
         true, false},
        {"a refused code on a line not executed",
         QStringLiteral("INSERT INTO "
                        "vestrel35_guias.guia_tuss_novopadraoprocedimentos "
                        "(GuiID, TipoItem, CodigoProcedimento, Descricao, Qtde, "
                        "Tabela) VALUES (%1, 'P', '10101012', 'CONSULTA', 0, "
                        "'99')"),
         false, true},
        {"a refused attendance kind on a guide in another lot",
         QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET TipoAtendimento='05', CodigoLote=%2, "
                        "GuiStatus='F' WHERE GuID=%1"),
         true, false},
        {"an accepted attendance kind",
         QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET "
                        "TipoAtendimento='23' WHERE GuID=%1"),
         false, true},
    };
    // Made before the loop because the fourth case writes this key into its guide.
    const qint64 outroLote = lote(QStringLiteral("A"), QStringLiteral("E"));
    QList<qint64> ids;
    QStringList esperadas;
    for (const Caso &c : casos) {
        const qint64 g = guia(sadt);
        // arg() fills the lowest-numbered marker first, so the guide's key goes to %1 and the
        // lot's to %2; the second arg() is skipped when there is no %2 to fill.
        exec(c.mudanca.contains(QStringLiteral("%2")) ? c.mudanca.arg(g).arg(outroLote) : c.mudanca.arg(g));
        const QString propria = GuiaDominios::recusaNoLote(*conn, 1, g, 9);
        // Pins the single check's own verdict; without it, two checks that both accepted
        // everything would still agree.
        EXPECT_EQ(!propria.isEmpty(), c.refused) << c.oque << ": " << propria.toStdString();
        if (!propria.isEmpty())
            esperadas << propria;
        // Kept in the order of casos, since the last loop pairs ids and cases by index.
        ids << g;
    }

    const LoteEdicao::Inclusao r = edicao().inclui(l, ids, true);
    // One refusal per line, in the order the guides were listed.
    EXPECT_EQ(r.mensagem, esperadas.join(QLatin1Char('\n')));
    EXPECT_EQ(r.recusadas, 3);
    // The fourth guide sits in another lot yet counts as refused, not unavailable: the refusals
    // are cases 1, 2 and 4, and cases 3 and 5 go in.
    EXPECT_EQ(r.indisponiveis, 0);
    EXPECT_EQ(r.incluidas, 2);
    for (int i = 0; i < ids.size(); ++i) {
        // Index 3 is the guide already in the other lot, which must stay there; the other refused
        // guides have no lot, read as 0. Reordering casos means changing this index.
        const qint64 esperado = casos[i].goesIn ? l : (i == 3 ? outroLote : 0);
        EXPECT_EQ(guiaRow(ids.at(i)).value("CodigoLote").toLongLong(), esperado) << casos[i].oque;
    }
}

TEST_F(LoteInclusaoLeituraTest, TheLotsLogNamesEachGuideByItsPatient)
{
    FixedClock relogio(kQuando);
    struct Caso
    {
        const char *oque;
        bool comConsulta;
        qint64 pacConsulta, pacGuia;
        QString nomeNaGuia;
        QString nome; // in the lot's log
    };
    // Each row gives the sources different names, so the logged one shows which source won: in the
    // first, the appointment's 35002 beats both the guide's 35001 and the name stored on it.
    const Caso casos[] = {
        {"the appointment's patient", true, 35002, 35001, QStringLiteral("Outro Nome"),
         QStringLiteral("João Pedro Oliveira")},
        {"the guide's patient, without appointment", false, 0, 35002, QStringLiteral("Outro Nome"),
         QStringLiteral("João Pedro Oliveira")},
        {"the name the guide keeps, its patient gone", false, 0, 99999999, QStringLiteral("Paciente Removido"),
         QStringLiteral("Paciente Removido")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        const qint64 l = lote();
        // Read before the inclusion, because the new line is expected in front of the existing log
        // with nothing else altered.
        const QString antes = loteRow(l).value("LotLog").toString();
        Guia g;
        g.pac = c.pacGuia;
        // Stays -1 without an appointment, and the expected log text is built with that same
        // value.
        qint64 con = -1;
        if (c.comConsulta) {
            con = consulta(QDate(2026, 5, 4), QStringLiteral("09:00"), QStringLiteral("R"), QStringLiteral("N"), 1,
                           30001, c.pacConsulta);
            // Set before guia(g) writes the row, as this is what ties the guide to its
            // appointment.
            g.origem = con;
        }
        const qint64 id = guia(g);
        // Overwrites the stored name after the insert, so it differs from the patient's registered
        // name in the first two cases and is the only name left in the third.
        exec(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET NomePaciente=? WHERE GuID=?"),
             {c.nomeNaGuia, id});
        const LoteEdicao::Inclusao r = edicao().inclui(l, {id}, true);
        EXPECT_EQ(r.incluidas, 1) << r.mensagem.toStdString();
        EXPECT_EQ(loteRow(l).value("LotLog").toString(),
                  kLinha + LoteRegras::textoIncluiuGuia(con, c.nome) + QStringLiteral("\r\n") + antes);
    }
}

} // namespace LoteInclusaoLeituraCasos
