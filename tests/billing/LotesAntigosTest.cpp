// The older lots on the test database: the tables, which guides are free (the list and the
// inclusion agree), the lot service's moves, counts and totals, its refusals, desks racing on one
// guide or against the export, a connection lost between link and recount, and the demo rows.
#include "LotesAntigosFixture.h"

#include "ConnectionKiller.h"
#include "DataTestConnection.h"
#include "DatasetCatalog.h"
#include "DinheiroBanco.h"
#include "MeiosDeCentavo.h"
#include "DbConnection.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

#include <QThread>

#include <gtest/gtest.h>

#include <set>

namespace LotesAntigosCasos {

using namespace LotesAntigosFixture;
using LoteAntigo::Servico;

namespace {

class LotesAntigosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        limpa();
        conn = makeTestConnection();
    }
    Servico servico(qint64 cli = 1) { return Servico(*conn, cli); }
    std::unique_ptr<DbConnection> conn;
};

const Origem kOrigens[] = {Origem::SADT, Origem::Consulta, Origem::Honorario};

// --- tables ---

TEST_F(LotesAntigosTest, TablesHaveTheColumnsTypesAndKeysOfTheOlderLots)
{
    struct Coluna
    {
        const char *tabela, *coluna, *tipo;
        bool nula;
    };
    const Coluna esperadas[] = {
        {"lotes_cabecalho", "Lot_Cod", "bigint(20)", false},
        {"lotes_cabecalho", "Cli_ID", "bigint(20)", false},
        {"lotes_cabecalho", "Op_ID", "bigint(20)", false},
        {"lotes_cabecalho", "Lot_Tipo", "char(1)", false},
        {"lotes_cabecalho", "Lot_Status", "char(1)", false},
        {"lotes_cabecalho", "Lot_Data", "date", false},
        {"lotes_cabecalho", "Lot_DataIni", "date", true},
        {"lotes_cabecalho", "Lot_DataFim", "date", false},
        {"lotes_cabecalho", "Lot_VersaoXML", "char(8)", false},
        {"lotes_cabecalho", "Lot_QtdeGuias", "int(11)", false},
        {"lotes_cabecalho", "Lot_ValorTotal", "double", false},
        {"lotes_cabecalho", "LotProtocolo", "varchar(50)", true},
        {"lotes_cabecalho", "LotNotaFiscal", "varchar(40)", true},
        {"lotes_cabecalho", "Con_FatFinaliz", "char(1)", true},
        {"lotes_cabecalho", "Lot_NomeDoArquivoLink", "varchar(40)", true},
        {"lotes_cabecalho", "Rec_Cod", "bigint(20)", true},
        {"lotes_cabecalho", "Lot_Exportacoes", "text", true},
        {"lotes_sequencia", "Cli_ID", "bigint(20)", false},
        {"lotes_sequencia", "Lt_Seq", "bigint(20)", false},
    };
    for (const Coluna &c : esperadas) {
        QSqlQuery q = exec(QStringLiteral("SELECT COLUMN_TYPE, IS_NULLABLE FROM information_schema.COLUMNS WHERE "
                                          "TABLE_SCHEMA='vestrel35_clientes' AND TABLE_NAME=? AND COLUMN_NAME=?"),
                           {QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna)});
        ASSERT_TRUE(q.next()) << c.tabela << "." << c.coluna;
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.tipo)) << c.coluna;
        EXPECT_EQ(q.value(1).toString() == QLatin1String("YES"), c.nula) << c.coluna;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA="
                                    "'vestrel35_clientes' AND TABLE_NAME='lotes_cabecalho'"))
                  .toInt(),
              17)
        << "a column not in the list";
    EXPECT_EQ(scalar(QStringLiteral("SELECT EXTRA FROM information_schema.COLUMNS WHERE TABLE_SCHEMA="
                                    "'vestrel35_clientes' AND TABLE_NAME='lotes_cabecalho' AND COLUMN_NAME='Lot_Cod'"))
                  .toString(),
              QStringLiteral("auto_increment"));

    struct Indice
    {
        const char *tabela, *colunas;
        bool primaria;
    };
    const Indice indices[] = {
        {"lotes_cabecalho", "Lot_Cod", true},
        {"lotes_cabecalho", "Cli_ID,Op_ID,Lot_Tipo,Lot_Cod", false},
        {"lotes_sequencia", "Cli_ID", true},
        {"consulta", "Cli_ID,Op_ID,Con_LiberaLote", false},
        {"consulta", "Cli_ID,ID_Lote", false},
        {"guia_honorario", "Cli_ID,Hon_Lote", false},
        {"guia_honorario", "Cli_ID,Op_ID,Hon_LiberaLote", false},
    };
    for (const Indice &i : indices) {
        QSqlQuery q = exec(QStringLiteral("SELECT INDEX_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA="
                                          "'vestrel35_clientes' AND TABLE_NAME=? GROUP BY INDEX_NAME HAVING "
                                          "GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX)=?"),
                           {QString::fromLatin1(i.tabela), QString::fromLatin1(i.colunas)});
        ASSERT_TRUE(q.next()) << i.tabela << " (" << i.colunas << ")";
        EXPECT_EQ(q.value(0).toString() == QLatin1String("PRIMARY"), i.primaria) << i.colunas;
    }
}

// --- free guides ---

struct CasoLivre
{
    const char *oque;
    std::function<void(Guia &)> muda;
    bool livre;
};

// The free list (the catalogue's dataset) and the inclusion (the service's conditional write) on
// every case: a guide is offered exactly when it can be included.
void confereLivres(DbConnection &conn, Origem origem, const std::vector<CasoLivre> &casos)
{
    for (const CasoLivre &c : casos) {
        SCOPED_TRACE(c.oque);
        limpa();
        Guia g;
        g.origem = origem;
        c.muda(g);
        const qint64 codigo = guia(g);
        CatalogDataset lista(LoteAntigo::honorario(origem) ? QStringLiteral("dsTISSHonorario")
                                                           : QStringLiteral("dsTISSSADT"),
                             &conn);
        lista.setParam(QStringLiteral("pCLIID"), 1);
        lista.setParam(QStringLiteral("pOPID"), kOperadora);
        if (!LoteAntigo::honorario(origem))
            lista.setParam(QStringLiteral("pConOrigem"), LoteAntigo::conOrigem(origem));
        lista.open();
        EXPECT_EQ(lista.locate(QStringLiteral("Con_Codigo"), codigo), c.livre) << "free list";
        const qint64 lot = lote(origem);
        const LoteAntigo::Resultado r = Servico(conn, 1).inclui(lot, origem, codigo);
        EXPECT_EQ(r.feito, c.livre) << "inclusion";
        if (!c.livre) {
            ASSERT_TRUE(r.aviso);
            EXPECT_EQ(r.aviso->text, LoteAntigo::kMsgIndisponivel);
            EXPECT_EQ(loteLido(lot).value("Lot_QtdeGuias").toInt(), 0);
        } else {
            EXPECT_EQ(vinculo(origem, codigo).toLongLong(), lot);
        }
    }
}

TEST_F(LotesAntigosTest, AConsultationOrSadtGuideIsFreeExactlyWhenEveryConditionHolds)
{
    for (Origem origem : {Origem::Consulta, Origem::SADT}) {
        SCOPED_TRACE(nome(origem));
        const QString outra = origem == Origem::Consulta ? QStringLiteral("E") : QStringLiteral("C");
        confereLivres(*conn, origem,
                      {
                          {"as released", [](Guia &) {}, true},
                          {"another clinic", [](Guia &g) { g.cli = 2; }, false},
                          {"another operator", [](Guia &g) { g.op = kOutraOperadora; }, false},
                          {"the other origin", [&](Guia &g) { g.conOrigem = outra; }, false},
                          {"surgery origin", [](Guia &g) { g.conOrigem = QStringLiteral("I"); }, false},
                          {"return visit", [](Guia &g) { g.tipo = QStringLiteral("R"); }, false},
                          {"booked", [](Guia &g) { g.status = QStringLiteral("A"); }, false},
                          {"confirmed", [](Guia &g) { g.status = QStringLiteral("J"); }, false},
                          {"appeal copy", [](Guia &g) { g.status = QStringLiteral("G"); }, true},
                          {"number NULL", [](Guia &g) { g.numGuia = QVariant(); }, false},
                          {"number empty", [](Guia &g) { g.numGuia = QString(""); }, false},
                          {"number blanks", [](Guia &g) { g.numGuia = QStringLiteral("   "); }, false},
                          {"not released", [](Guia &g) { g.libera = QStringLiteral("N"); }, false},
                          {"in a lot", [](Guia &g) { g.lote = 5; }, false},
                          {"lot link 0", [](Guia &g) { g.lote = 0; }, true},
                      });
    }
}

TEST_F(LotesAntigosTest, AFeeGuideIsFreeExactlyWhenEveryConditionHolds)
{
    confereLivres(*conn, Origem::Honorario,
                  {
                      {"as released", [](Guia &) {}, true},
                      {"another clinic", [](Guia &g) { g.cli = 2; }, false},
                      {"another operator", [](Guia &g) { g.op = kOutraOperadora; }, false},
                      {"number NULL", [](Guia &g) { g.numGuia = QVariant(); }, false},
                      {"number empty", [](Guia &g) { g.numGuia = QString(""); }, false},
                      {"number blanks", [](Guia &g) { g.numGuia = QStringLiteral("  "); }, false},
                      {"not released", [](Guia &g) { g.libera = QStringLiteral("N"); }, false},
                      {"in a lot", [](Guia &g) { g.lote = 5; }, false},
                      {"lot link 0", [](Guia &g) { g.lote = 0; }, true},
                  });
}

// --- the service ---

TEST_F(LotesAntigosTest, ANewLotIsOpenEmptyOfVersionThreeAndOfTheClinicOperatorAndOrigin)
{
    for (Origem origem : kOrigens) {
        SCOPED_TRACE(nome(origem));
        const LoteAntigo::Resultado r = servico().cria(kOperadora, origem, QDate(2026, 5, 4));
        ASSERT_TRUE(r.feito);
        EXPECT_FALSE(r.aviso);
        const QSqlRecord l = loteLido(r.lotCod);
        EXPECT_EQ(l.value("Cli_ID").toLongLong(), 1);
        EXPECT_EQ(l.value("Op_ID").toLongLong(), kOperadora);
        EXPECT_EQ(l.value("Lot_Tipo").toString(), LoteAntigo::tipoLote(origem));
        EXPECT_EQ(l.value("Lot_Status").toString(), QStringLiteral("A"));
        EXPECT_EQ(l.value("Lot_VersaoXML").toString(), QStringLiteral("3"));
        EXPECT_EQ(l.value("Lot_QtdeGuias").toInt(), 0);
        EXPECT_EQ(l.value("Lot_ValorTotal").toDouble(), 0.0);
        for (const char *d : {"Lot_Data", "Lot_DataIni", "Lot_DataFim"})
            EXPECT_EQ(l.value(d).toDate(), QDate(2026, 5, 4)) << d;
    }
}

// The lot's total written with each move is its guides' total brought to the cent by the
// program's one rule (SqlDinheiro), not by ROUND(x, 2): a guide of 1,005 makes a lot of 1,01.
TEST_F(LotesAntigosTest, TheLotsTotalIsToTheCentByTheOneRule)
{
    for (Origem origem : kOrigens) {
        for (const MeiosDeCentavo::Caso &c : MeiosDeCentavo::casos()) {
            SCOPED_TRACE(nome(origem));
            limpa();
            const qint64 lot = lote(origem);
            Guia g;
            g.origem = origem;
            g.total = c.reais;
            ASSERT_TRUE(servico().inclui(lot, origem, guia(g)).feito);
            EXPECT_EQ(DinheiroBanco::le(loteLido(lot).value("Lot_ValorTotal")).centavos(), c.centavos) << c.reais;
        }
    }
}

TEST_F(LotesAntigosTest, CountAndTotalFollowEveryMoveAndRemovingAllFreesTheGuides)
{
    for (Origem origem : kOrigens) {
        SCOPED_TRACE(nome(origem));
        limpa();
        const qint64 lot = lote(origem);
        QList<qint64> guias;
        for (double total : {100.00, 50.50, 0.0}) {
            Guia g;
            g.origem = origem;
            g.total = total;
            guias << guia(g);
        }
        for (qint64 g : guias)
            ASSERT_TRUE(servico().inclui(lot, origem, g).feito);
        EXPECT_EQ(loteLido(lot).value("Lot_QtdeGuias").toInt(), 3);
        EXPECT_DOUBLE_EQ(loteLido(lot).value("Lot_ValorTotal").toDouble(), 150.50);

        const LoteAntigo::Resultado um = servico().remove(lot, origem, guias[1]);
        ASSERT_TRUE(um.feito);
        EXPECT_TRUE(vinculo(origem, guias[1]).isNull());
        EXPECT_EQ(loteLido(lot).value("Lot_QtdeGuias").toInt(), 2);
        EXPECT_DOUBLE_EQ(loteLido(lot).value("Lot_ValorTotal").toDouble(), 100.0);

        const LoteAntigo::Resultado todas = servico().removeTodas(lot, origem);
        EXPECT_TRUE(todas.feito);
        EXPECT_EQ(todas.movidas, 2);
        EXPECT_EQ(loteLido(lot).value("Lot_QtdeGuias").toInt(), 0);
        EXPECT_EQ(loteLido(lot).value("Lot_ValorTotal").toDouble(), 0.0);
        for (qint64 g : guias)
            EXPECT_TRUE(vinculo(origem, g).isNull());

        // all of them at once, then removing from an empty lot
        const LoteAntigo::Resultado r = servico().incluiTodas(lot, origem, guias);
        EXPECT_EQ(r.movidas, 3);
        EXPECT_FALSE(r.aviso);
        EXPECT_DOUBLE_EQ(loteLido(lot).value("Lot_ValorTotal").toDouble(), 150.50);
        servico().removeTodas(lot, origem);
        const LoteAntigo::Resultado vazio = servico().removeTodas(lot, origem);
        EXPECT_FALSE(vazio.feito);
        EXPECT_FALSE(vazio.aviso);
    }
}

TEST_F(LotesAntigosTest, RefusalsLeaveGuidesAndLotAsTheyWere)
{
    for (Origem origem : kOrigens) {
        SCOPED_TRACE(nome(origem));
        limpa();
        const qint64 lot = lote(origem);
        Guia g;
        g.origem = origem;
        const qint64 aberta = guia(g);
        const qint64 finalizada = guia(g);
        ASSERT_TRUE(servico().incluiTodas(lot, origem, {aberta, finalizada}).feito);
        exec(origem == Origem::Honorario
                 ? QStringLiteral("UPDATE vestrel35_clientes.guia_honorario SET Con_FatFinaliz='F' WHERE Hon_Codigo=?")
                 : QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_FatFinaliz='F' WHERE Con_Codigo=?"),
             {finalizada});
        const QSqlRecord antes = loteLido(lot);

        struct Caso
        {
            const char *oque;
            std::function<LoteAntigo::Resultado()> acao;
            QString mensagem;
            UserNotice::Kind icone;
        };
        const qint64 livre = guia(g);
        const qint64 outroLote = lote(origem);
        const Caso casos[] = {
            {"finished guide removed alone", [&] { return servico().remove(lot, origem, finalizada); },
             LoteAntigo::kMsgFinalizada, UserNotice::Kind::Information},
            {"all removed with a finished one", [&] { return servico().removeTodas(lot, origem); },
             LoteAntigo::kMsgFinalizadas, UserNotice::Kind::Information},
            {"a guide of another lot removed", [&] { return servico().remove(outroLote, origem, aberta); },
             LoteAntigo::kMsgErroAtualizar, UserNotice::Kind::Error},
            {"a guide in no lot removed", [&] { return servico().remove(lot, origem, livre); },
             LoteAntigo::kMsgErroAtualizar, UserNotice::Kind::Error},
            {"included into the other origin's lot",
             [&] { return servico().inclui(lote(origem == Origem::Consulta ? Origem::SADT : Origem::Consulta), origem, livre); },
             LoteAntigo::kMsgErroAtualizar, UserNotice::Kind::Error},
            {"another clinic's session", [&] { return servico(2).inclui(lot, origem, livre); },
             LoteAntigo::kMsgErroAtualizar, UserNotice::Kind::Error},
            {"another clinic's session removing", [&] { return servico(2).removeTodas(lot, origem); },
             LoteAntigo::kMsgErroAtualizar, UserNotice::Kind::Error},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.oque);
            const LoteAntigo::Resultado r = c.acao();
            EXPECT_FALSE(r.feito);
            ASSERT_TRUE(r.aviso);
            EXPECT_EQ(r.aviso->text, c.mensagem);
            EXPECT_EQ(r.aviso->kind, c.icone);
            EXPECT_EQ(r.aviso->caption, QStringLiteral("VESTREL DIZEZURI"));
            EXPECT_EQ(loteLido(lot), antes);
            EXPECT_EQ(vinculo(origem, aberta).toLongLong(), lot);
            EXPECT_EQ(vinculo(origem, finalizada).toLongLong(), lot);
            EXPECT_TRUE(vinculo(origem, livre).isNull());
        }
    }
}

TEST_F(LotesAntigosTest, AnExportedLotTakesAndGivesNoGuide)
{
    for (Origem origem : kOrigens) {
        SCOPED_TRACE(nome(origem));
        limpa();
        const qint64 lot = lote(origem);
        Guia g;
        g.origem = origem;
        const qint64 dentro = guia(g);
        ASSERT_TRUE(servico().inclui(lot, origem, dentro).feito);
        exec(QStringLiteral("UPDATE vestrel35_clientes.lotes_cabecalho SET Lot_Status='P' WHERE Lot_Cod=?"), {lot});
        const qint64 livre = guia(g);
        const QList<LoteAntigo::Resultado> rs{servico().inclui(lot, origem, livre),
                                              servico().incluiTodas(lot, origem, {livre}),
                                              servico().remove(lot, origem, dentro), servico().removeTodas(lot, origem)};
        for (const LoteAntigo::Resultado &r : rs) {
            EXPECT_FALSE(r.feito);
            ASSERT_TRUE(r.aviso);
            EXPECT_EQ(r.aviso->text, LoteAntigo::kMsgXmlGerado);
        }
        EXPECT_TRUE(vinculo(origem, livre).isNull());
        EXPECT_EQ(vinculo(origem, dentro).toLongLong(), lot);
        EXPECT_EQ(loteLido(lot).value("Lot_QtdeGuias").toInt(), 1);
    }
}

TEST_F(LotesAntigosTest, ALotHoldsAHundredGuidesAtMost)
{
    const Origem origem = Origem::Consulta;
    const qint64 lot = lote(origem);
    QList<qint64> guias;
    Guia g;
    g.total = 1.25;
    for (int i = 0; i < LoteAntigo::kMaximoGuias + 2; ++i)
        guias << guia(g);
    const LoteAntigo::Resultado r = servico().incluiTodas(lot, origem, guias);
    EXPECT_EQ(r.movidas, LoteAntigo::kMaximoGuias);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(r.aviso->text, LoteAntigo::kMsgMaximo);
    EXPECT_EQ(loteLido(lot).value("Lot_QtdeGuias").toInt(), LoteAntigo::kMaximoGuias);
    EXPECT_DOUBLE_EQ(loteLido(lot).value("Lot_ValorTotal").toDouble(), 125.0);
    const LoteAntigo::Resultado mais = servico().inclui(lot, origem, guias.last());
    EXPECT_FALSE(mais.feito);
    ASSERT_TRUE(mais.aviso);
    EXPECT_EQ(mais.aviso->text, LoteAntigo::kMsgMaximo);
    EXPECT_TRUE(vinculo(origem, guias.last()).isNull());
}

TEST_F(LotesAntigosTest, IncludingAllSkipsGuidesTakenMeanwhileAndSaysHowMany)
{
    const Origem origem = Origem::SADT;
    const qint64 lot = lote(origem), outro = lote(origem);
    Guia g;
    g.origem = origem;
    const QList<qint64> guias{guia(g), guia(g), guia(g)};
    // another desk took the second one after this desk's list was read
    ASSERT_TRUE(Servico(*makeTestConnection(), 1).inclui(outro, origem, guias[1]).feito);
    const LoteAntigo::Resultado r = servico().incluiTodas(lot, origem, guias);
    EXPECT_TRUE(r.feito);
    EXPECT_EQ(r.movidas, 2);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(r.aviso->text, QStringLiteral("Guias não incluídas por não estarem mais disponíveis: 1."));
    EXPECT_EQ(vinculo(origem, guias[1]).toLongLong(), outro);
    EXPECT_EQ(loteLido(lot).value("Lot_QtdeGuias").toInt(), 2);
    EXPECT_EQ(loteLido(outro).value("Lot_QtdeGuias").toInt(), 1);
}

// A guide carrying a code its operator's 3.x version refuses (3.03.01 has no attendance kind
// "22") stays out of the lot, named in the message; the others go in. An operator on a 4.x
// version is not checked here: the export has the user choose the 3.x version.
TEST_F(LotesAntigosTest, AGuideWithACodeItsOperatorsVersionRefusesStaysOut)
{
    const Origem origem = Origem::SADT;
    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_versaoTiss='3.03.01' WHERE Op_ID=?"),
         {kOperadora});
    const qint64 lot = lote(origem);
    Guia g;
    g.origem = origem;
    const qint64 recusada = guia(g), boa = guia(g);
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_TipoAtendimento='22' WHERE Con_Codigo=?"),
         {recusada});
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_TipoAtendimento='21' WHERE Con_Codigo=?"), {boa});
    const QString mensagem =
        QStringLiteral("Guia 0000070001 - %1: o tipo de atendimento \"22\" não é aceito na versão 3.03.01 do TISS.")
            .arg(scalar(QStringLiteral("SELECT Pac_Nome FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=35001"))
                     .toString());
    const QSqlRecord antes = loteLido(lot);

    const LoteAntigo::Resultado uma = servico().inclui(lot, origem, recusada);
    EXPECT_FALSE(uma.feito);
    ASSERT_TRUE(uma.aviso);
    EXPECT_EQ(uma.aviso->text, mensagem);
    EXPECT_EQ(loteLido(lot), antes);
    EXPECT_TRUE(vinculo(origem, recusada).isNull());

    const LoteAntigo::Resultado todas = servico().incluiTodas(lot, origem, {recusada, boa});
    EXPECT_TRUE(todas.feito);
    EXPECT_EQ(todas.movidas, 1);
    ASSERT_TRUE(todas.aviso);
    EXPECT_EQ(todas.aviso->text, mensagem);
    EXPECT_TRUE(vinculo(origem, recusada).isNull());
    EXPECT_EQ(vinculo(origem, boa).toLongLong(), lot);

    // the same guide of an operator on 3.05.00 goes in
    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_versaoTiss='3.05.00' WHERE Op_ID=?"),
         {kOperadora});
    EXPECT_TRUE(servico().inclui(lot, origem, recusada).feito);
}

TEST_F(LotesAntigosTest, ALotIsDeletedOnlyWhileNoGuideOfEitherTableCarriesIt)
{
    const qint64 vazio = lote(Origem::Consulta);
    LoteAntigo::Resultado r = servico().apaga(vazio);
    EXPECT_TRUE(r.feito);
    EXPECT_EQ(r.aviso->text, LoteAntigo::kMsgExcluido);
    EXPECT_TRUE(loteLido(vazio).isEmpty());

    // another desk linked a guide after this desk listed the lot empty (its count still 0)
    for (Origem origem : kOrigens) {
        SCOPED_TRACE(nome(origem));
        const qint64 lot = lote(Origem::Consulta);
        Guia g;
        g.origem = origem;
        g.lote = lot;
        guia(g);
        r = servico().apaga(lot);
        EXPECT_FALSE(r.feito);
        ASSERT_TRUE(r.aviso);
        EXPECT_EQ(r.aviso->text, LoteAntigo::kMsgComGuias);
        EXPECT_FALSE(loteLido(lot).isEmpty());
    }
    // another clinic's lot is not this clinic's to delete
    const qint64 filial = lote(Origem::Consulta, QStringLiteral("A"), 2);
    EXPECT_FALSE(servico().apaga(filial).feito);
    EXPECT_FALSE(loteLido(filial).isEmpty());
}

TEST_F(LotesAntigosTest, ProtocolAndInvoiceNumberKeepWhatWasTypedWithinTheirColumns)
{
    const qint64 lot = lote(Origem::Consulta);
    struct Caso
    {
        const char *oque;
        bool protocolo;
        QString texto;
        QVariant gravado; // what the column holds afterwards
        QString mensagem;
    };
    const QString p50(50, QLatin1Char('P')), n40(40, QLatin1Char('N'));
    const Caso casos[] = {
        {"protocol", true, QStringLiteral("PR-1"), QStringLiteral("PR-1"), {}},
        {"protocol blanks only", true, QStringLiteral("   "), QStringLiteral("PR-1"), {}},
        {"protocol empty", true, QString(), QStringLiteral("PR-1"), {}},
        {"protocol with outer blanks", true, QStringLiteral("  PR 2 "), QStringLiteral("  PR 2 "), {}},
        {"protocol of 50", true, p50, p50, {}},
        {"protocol of 51", true, p50 + QLatin1Char('X'), p50, LoteAntigo::kMsgProtocoloLongo},
        {"invoice", false, QStringLiteral("NF 77"), QStringLiteral("NF 77"), {}},
        {"invoice blanks", false, QStringLiteral(" "), QStringLiteral("NF 77"), {}},
        {"invoice of 40", false, n40, n40, {}},
        {"invoice of 41", false, n40 + QLatin1Char('X'), n40, LoteAntigo::kMsgNotaLonga},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        const LoteAntigo::Resultado r = c.protocolo ? servico().protocolo(lot, c.texto) : servico().notaFiscal(lot, c.texto);
        EXPECT_EQ(r.aviso ? r.aviso->text : QString(), c.mensagem);
        EXPECT_EQ(loteLido(lot).value(c.protocolo ? "LotProtocolo" : "LotNotaFiscal"), c.gravado);
    }
    // another clinic's session writes nothing and is told
    const LoteAntigo::Resultado r = servico(2).protocolo(lot, QStringLiteral("X"));
    EXPECT_FALSE(r.feito);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(r.aviso->text, LoteAntigo::kMsgFalhaAlterar);
    EXPECT_EQ(loteLido(lot).value("LotProtocolo").toString(), p50);
}

// --- races ---

TEST_F(LotesAntigosTest, EightDesksIncludingOneGuideIntoEightLotsLeaveItInOneWithTrueTotals)
{
    for (Origem origem : kOrigens) {
        SCOPED_TRACE(nome(origem));
        limpa();
        Guia g;
        g.origem = origem;
        g.total = 33.33;
        const qint64 disputada = guia(g);
        std::vector<qint64> lotes, proprias;
        for (int i = 0; i < 8; ++i) {
            lotes.push_back(lote(origem));
            g.total = 10.0 + i;
            proprias.push_back(guia(g)); // each desk's lot gets a guide of its own first
        }
        std::vector<LoteAntigo::Resultado> rs(8);
        const auto erros = onThreads(8, [&](int i, DbConnection &c) {
            Servico s(c, 1);
            s.inclui(lotes[i], origem, proprias[i]);
            rs[i] = s.inclui(lotes[i], origem, disputada);
        });
        for (const QString &e : erros)
            EXPECT_TRUE(e.isEmpty()) << e.toStdString();
        int vencedores = 0;
        for (int i = 0; i < 8; ++i) {
            vencedores += rs[i].feito;
            if (!rs[i].feito) {
                EXPECT_EQ(rs[i].aviso->text, LoteAntigo::kMsgIndisponivel);
            }
            const auto [n, total] = guiasDoLote(origem, lotes[i]);
            const QSqlRecord l = loteLido(lotes[i]);
            EXPECT_EQ(l.value("Lot_QtdeGuias").toInt(), n) << i;
            EXPECT_DOUBLE_EQ(l.value("Lot_ValorTotal").toDouble(), total) << i;
        }
        EXPECT_EQ(vencedores, 1);
        const qint64 dono = vinculo(origem, disputada).toLongLong();
        EXPECT_NE(std::find(lotes.begin(), lotes.end(), dono), lotes.end());
    }
}

TEST_F(LotesAntigosTest, AnInclusionAndTheExportOfTheLotNeverBothLand)
{
    const Origem origem = Origem::Consulta;
    for (int rodada = 0; rodada < 6; ++rodada) {
        SCOPED_TRACE(rodada);
        const qint64 lot = lote(origem);
        Guia g;
        const qint64 codigo = guia(g);
        LoteAntigo::Resultado r;
        int exportadas = -1;
        const auto erros = onThreads(2, [&](int i, DbConnection &c) {
            if (i == 0) {
                r = Servico(c, 1).inclui(lot, origem, codigo);
                return;
            }
            // the export: the lot row locked, its guides read, the lot marked "P"
            TransactionGuard tx(c);
            SqlComando::seleciona(c, QStringLiteral("SELECT Lot_Status FROM vestrel35_clientes.lotes_cabecalho "
                                                    "WHERE Cli_ID=1 AND Lot_Cod=:lot FOR UPDATE"))
                .param("lot", lot)
                .abre();
            exportadas = SqlComando::seleciona(c, QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.consulta "
                                                                 "WHERE Cli_ID=1 AND ID_Lote=:lot"))
                             .param("lot", lot)
                             .primeiroValor()
                             .toInt();
            SqlComando::altera(c, QStringLiteral("vestrel35_clientes.lotes_cabecalho"))
                .valor("Lot_Status", QStringLiteral("P"))
                .onde("Cli_ID=1 AND Lot_Cod=:lot")
                .param("lot", lot)
                .executa();
            tx.commit();
        });
        for (const QString &e : erros)
            EXPECT_TRUE(e.isEmpty()) << e.toStdString();
        // either the guide was in the lot when it was exported, or it was refused and stays free
        EXPECT_EQ(guiasDoLote(origem, lot).first, exportadas);
        if (r.feito) {
            EXPECT_EQ(exportadas, 1);
        } else {
            EXPECT_EQ(r.aviso->text, LoteAntigo::kMsgXmlGerado);
            EXPECT_TRUE(vinculo(origem, codigo).isNull());
        }
    }
}

// --- a connection lost between the link and the recount ---

TEST_F(LotesAntigosTest, AConnectionLostBeforeTheRecountLeavesLinkAndTotalsAsTheyWere)
{
    auto semGatilho = [] {
        TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_lote_antigo_dorme"));
    };
    struct Movimento
    {
        const char *oque;
        bool inclui;
    };
    for (const Movimento m : {Movimento{"inclusion", true}, Movimento{"removal", false}}) {
        SCOPED_TRACE(m.oque);
        const qint64 lot = lote(Origem::Consulta);
        Guia g;
        g.total = 80.0;
        if (!m.inclui) {
            g.lote = lot;
            exec(QStringLiteral("UPDATE vestrel35_clientes.lotes_cabecalho SET Lot_QtdeGuias=1, Lot_ValorTotal=80 "
                                "WHERE Lot_Cod=?"),
                 {lot});
        }
        const qint64 codigo = guia(g);
        const QSqlRecord antes = loteLido(lot);
        // a test-only trigger sleeps on the lot's recount, holding a named lock that tells who it is
        semGatilho();
        TestDatabase::execAsRoot(QStringLiteral(
            "CREATE TRIGGER vestrel35_clientes.tst_lote_antigo_dorme BEFORE UPDATE ON vestrel35_clientes.lotes_cabecalho "
            "FOR EACH ROW SET @tst_dorme = IF(NEW.Lot_QtdeGuias <> OLD.Lot_QtdeGuias, "
            "GET_LOCK('tst_lote_antigo_cortado', 0) + SLEEP(30), 0)"));
        LoteAntigo::Resultado r;
        const bool morto = ConnectionKiller::killHolderOfLock(QStringLiteral("tst_lote_antigo_cortado"), [&] {
            auto c = makeTestConnection();
            r = m.inclui ? Servico(*c, 1).inclui(lot, Origem::Consulta, codigo)
                         : Servico(*c, 1).remove(lot, Origem::Consulta, codigo);
        });
        semGatilho();
        EXPECT_TRUE(morto) << "the move never reached the recount";
        EXPECT_FALSE(r.feito);
        ASSERT_TRUE(r.aviso) << "the user was not told";
        EXPECT_EQ(r.aviso->text, LoteAntigo::kMsgFalhaAlterar);
        EXPECT_EQ(r.aviso->kind, UserNotice::Kind::Error);
        EXPECT_EQ(loteLido(lot), antes);
        if (m.inclui) {
            EXPECT_TRUE(vinculo(Origem::Consulta, codigo).isNull());
        } else {
            EXPECT_EQ(vinculo(Origem::Consulta, codigo).toLongLong(), lot);
        }
    }
    semGatilho();
}

// --- demo rows ---

TEST(LotesAntigosDemo, TheDemoOperatorHasReleasedGuidesOfEachOriginAnOpenAndAnExportedLot)
{
    TestDatabase::reset(kTabelas);
    auto conn = makeTestConnection();
    // the open consultation lot of two guides keeps its count and total true
    const QSqlRecord aberto = loteLido(87001);
    ASSERT_FALSE(aberto.isEmpty());
    EXPECT_EQ(aberto.value("Lot_Status").toString(), QStringLiteral("A"));
    const auto [n, total] = guiasDoLote(Origem::Consulta, 87001);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(aberto.value("Lot_QtdeGuias").toInt(), n);
    EXPECT_DOUBLE_EQ(aberto.value("Lot_ValorTotal").toDouble(), total);
    EXPECT_EQ(loteLido(87002).value("Lot_Status").toString(), QStringLiteral("P"));
    // each origin offers guides of the demo operator; the return visit, the unreleased and the
    // unnumbered guides are not among them
    for (Origem origem : kOrigens) {
        SCOPED_TRACE(nome(origem));
        CatalogDataset lista(LoteAntigo::honorario(origem) ? QStringLiteral("dsTISSHonorario")
                                                           : QStringLiteral("dsTISSSADT"),
                             conn.get());
        lista.setParam(QStringLiteral("pCLIID"), 1);
        lista.setParam(QStringLiteral("pOPID"), 87001);
        if (!LoteAntigo::honorario(origem))
            lista.setParam(QStringLiteral("pConOrigem"), LoteAntigo::conOrigem(origem));
        lista.open();
        EXPECT_GE(lista.recordCount(), 1);
        for (qint64 fora : {87090, 87091, 87092})
            EXPECT_FALSE(lista.locate(QStringLiteral("Con_Codigo"), fora)) << fora;
    }
    EXPECT_EQ(LoteAntigo::portal(scalar(QStringLiteral("SELECT Con_SiteFaturamento FROM vestrel35_clientes.cad_operadoras "
                                                       "WHERE Op_ID=87001")).toString()).tipo,
              LoteAntigo::Portal::Tipo::Abrir);
    EXPECT_EQ(LoteAntigo::portal(scalar(QStringLiteral("SELECT Con_SiteFaturamento FROM vestrel35_clientes.cad_operadoras "
                                                       "WHERE Op_ID=87002")).toString()).url.scheme(),
              QStringLiteral("http"));
}

} // namespace

} // namespace LotesAntigosCasos
