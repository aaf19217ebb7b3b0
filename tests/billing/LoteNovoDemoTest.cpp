// Every new-standard (4.x) demo lot the editor can export, and every lot the editor makes from the
// demo's free guides (a new lot of the operator and kind, the free guides put in as listed), is
// exported at its operator's version, valid against that version's schema, its hash recomputed
// from the file equal to the one it carries. No demo guide is left out: every one of them carries
// what the file needs.
#include "DataTestConnection.h"
#include "Dataset.h"
#include "FixedClock.h"
#include "LoteEdicao.h"
#include "LoteNovoExportacao.h"
#include "TestDatabase.h"
#include "TissArquivo.h"
#include "platform/Folders.h"

#include <QDir>

#include <gtest/gtest.h>

namespace LoteNovoDemoCasos {

TEST(LoteNovoDemo, EveryDemoLotAndEveryLotOfTheFreeGuidesIsExportedValid)
{
    TestDatabase::reset(
        {QStringLiteral("vestrel35_guias.lotenovopadrao"), QStringLiteral("vestrel35_guias.sequencial_guia"),
         QStringLiteral("vestrel35_guias.guia_tuss_novopadrao"),
         QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos"),
         QStringLiteral("vestrel35_guias.consulta_outrasdespesas"), QStringLiteral("vestrel35_clientes.consulta"),
         QStringLiteral("vestrel35_clientes.cad_operadoras")});
    QDir(Folders::xmlDir()).removeRecursively();
    FixedClock relogio(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
    auto conn = makeTestConnection();

    struct Lote
    {
        qint64 cli, lote;
        bool daDemo; // a demo lot as it stands, else one made here
    };
    QList<Lote> lotes;
    // the demo's own lots the editor exports: open or sent, with guides
    for (const QVariantList &a : TestDatabase::rows(QStringLiteral(
             "SELECT L.Cli_ID, L.IdLote FROM vestrel35_guias.lotenovopadrao L WHERE L.LoteSituacao IN ('A', 'E') "
             "AND EXISTS (SELECT 1 FROM vestrel35_guias.guia_tuss_novopadrao G WHERE G.CodigoLote = L.IdLote) "
             "ORDER BY L.IdLote")))
        lotes << Lote{a.at(0).toLongLong(), a.at(1).toLongLong(), true};
    const qsizetype daDemo = lotes.size();
    EXPECT_GT(daDemo, 0);

    // the free guides of every operator and kind, put into new lots as the editor does
    int guiasLivres = 0;
    for (const QVariantList &op : TestDatabase::rows(
             QStringLiteral("SELECT Cli_ID, Op_ID FROM vestrel35_clientes.cad_operadoras ORDER BY Cli_ID, Op_ID"))) {
        const qint64 cli = op.at(0).toLongLong(), opId = op.at(1).toLongLong();
        LoteEdicao edicao(*conn, cli, QStringLiteral("Carla Faturamento"));
        for (const char *tipo : {"C", "E", "H"}) {
            SCOPED_TRACE(QStringLiteral("operadora %1 %2").arg(opId).arg(QLatin1String(tipo)).toStdString());
            for (;;) {
                Dataset ds(conn.get());
                edicao.abreLivres(ds, opId, QString::fromLatin1(tipo));
                QList<qint64> guias;
                for (ds.first(); !ds.eof(); ds.next()) {
                    guias << ds.value(QStringLiteral("GuID")).toLongLong();
                    ++guiasLivres;
                }
                ds.close();
                if (guias.isEmpty())
                    break;
                const LoteEdicao::Criacao criado = edicao.criaLote(opId, QString::fromLatin1(tipo));
                ASSERT_TRUE(criado.ok()) << criado.recusa.toStdString();
                const LoteEdicao::Inclusao r = edicao.inclui(criado.idLote, guias, true);
                EXPECT_EQ(r.mensagem.toStdString(), std::string()); // readable when not empty
                ASSERT_EQ(r.incluidas, guias.size()); // every listed guide goes in, so the loop ends
                lotes << Lote{cli, criado.idLote, false};
            }
        }
    }
    EXPECT_GT(guiasLivres, 0);

    for (const Lote &l : lotes) {
        SCOPED_TRACE(QStringLiteral("lote %1%2").arg(l.lote).arg(l.daDemo ? " (demo)" : "").toStdString());
        const QString versao =
            TestDatabase::scalar(QStringLiteral("SELECT TRIM(O.Op_versaoTiss) FROM vestrel35_guias.lotenovopadrao L "
                                                "JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = L.OpCodigo "
                                                "WHERE L.IdLote = ?"),
                                 {l.lote})
                .toString();
        LoteNovoExportacao::Pedido p;
        p.idLote = l.lote;
        p.cliId = l.cli;
        p.usuario = QStringLiteral("Carla Faturamento");
        const LoteNovoExportacao::Resultado r = LoteNovoExportacao::exporta(*conn, p);
        EXPECT_TRUE(r.gravado()) << r.mensagem.toStdString();
        if (!r.gravado())
            continue; // the other lots are still checked
        EXPECT_EQ(TissArquivo::errosValidacao(r.caminho, versao), QString());
        EXPECT_EQ(TissArquivo::hashRecalculado(r.caminho), TissArquivo::hashGravado(r.caminho));
    }
}

} // namespace LoteNovoDemoCasos
