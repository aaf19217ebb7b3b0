// An older (3.x) lot holds only guides its export can write: putting a guide in runs the writer's
// own checks of what each element needs and the check of the codes the operator's version
// refuses, wherever the writer takes them (the doctor registry included), and lists both kinds;
// the export lists both kinds too; every demo guide is lotted and exported valid; the export's
// file is complete and in place before the lot is marked, and a file that cannot be written
// leaves the lot as it was.
#include "LotesAntigosFixture.h"

#include "ArquivoPrivado.h"

#include "DataTestConnection.h"
#include "FixedClock.h"
#include "LoteAntigoExportacao.h"
#include "TissArquivo.h"
#include "LotesAntigosSql.h"
#include "platform/Folders.h"
#include "PastaLotes.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace LoteAntigoInclusaoCasos {

using namespace LotesAntigosFixture;
using LoteAntigo::Servico;
using LoteAntigoExportacao::Resultado;

namespace {

const QString kPaciente = QStringLiteral("Maria Aparecida dos Santos"); // patient 35001 of the demo rows

void versaoDaOperadora(const QString &versao, qint64 op = kOperadora)
{
    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_versaoTiss=? WHERE Op_ID=?"), {versao, op});
}

// The guide's column set to the value (a null QVariant: NULL).
void muda(Origem origem, qint64 guia, const char *coluna, const QVariant &valor)
{
    exec((origem == Origem::Honorario
              ? QStringLiteral("UPDATE vestrel35_clientes.guia_honorario SET %1=? WHERE Hon_Codigo=?")
              : QStringLiteral("UPDATE vestrel35_clientes.consulta SET %1=? WHERE Con_Codigo=?"))
             .arg(QLatin1String(coluna)),
         {valor, guia});
}

QString numeroGuia(int i)
{
    return QStringLiteral("00000700%1").arg(i, 2, 10, QLatin1Char('0'));
}

QString statusDoLote(qint64 lot)
{
    return scalar(QStringLiteral("SELECT Lot_Status FROM vestrel35_clientes.lotes_cabecalho WHERE Lot_Cod=?"), {lot})
        .toString();
}

QString log(const Resultado &r)
{
    QStringList l;
    for (const LoteAntigoExportacao::LinhaLog &x : r.linhas)
        l << x.texto;
    return l.join(QLatin1Char('\n'));
}

class LoteAntigoInclusaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        limpa();
        QDir(Folders::xmlDir()).removeRecursively();
        conn = makeTestConnection();
    }
    Servico servico() { return Servico(*conn, 1); }

    Resultado exporta(Origem origem, qint64 lot, const QString &versao, qint64 cli = 1,
                      const QString &fantasia = QStringLiteral("SAUDE TESTE"),
                      std::function<void(int, int)> progresso = {})
    {
        LoteAntigoExportacao::Pedido p;
        p.cliId = cli;
        p.lote = lot;
        p.origem = origem;
        p.versao = versao;
        p.operadora = fantasia;
        p.progresso = std::move(progresso);
        return LoteAntigoExportacao::exporta(*conn, p);
    }

    std::unique_ptr<DbConnection> conn;
};

} // namespace

// The requesting doctor's council and state are the doctor registry's: a council "11" keeps the
// SP/SADT guide out of a 3.05.00 lot, alone or listed with others, naming the registry to
// correct; corrected in the registry, the guide goes in. A guide the writer can write goes in.
TEST_F(LoteAntigoInclusaoTest, ARegistryCodeTheVersionRefusesKeepsTheGuideOutNamingTheRegistry)
{
    const Origem origem = Origem::SADT;
    versaoDaOperadora(QStringLiteral("3.05.00"));
    const qint64 lot = lote(origem);
    Guia g;
    g.origem = origem;
    const qint64 guiaRecusada = guia(g);
    g.numGuia = numeroGuia(2);
    const qint64 boa = guia(g);
    // the guide's doctor is another one: the requesting doctor's registry is what the file takes
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Med_IDSolicitante=32002 WHERE Con_Codigo=?"),
         {guiaRecusada});
    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_CRMTabTISS='11', Med_CRMUF='SP', "
                        "Med_CRMNum='123', Cbo_Codigo='225250' WHERE Med_ID=32002"));
    const QString nome =
        scalar(QStringLiteral("SELECT Med_Nome FROM vestrel35_clientes.cad_medicos WHERE Med_ID=32002")).toString();
    const QString mensagem = QString::fromUtf8("Guia 0000070001 - %1: o conselho profissional do profissional "
                                               "solicitante \"11\" não é aceito na versão 3.05.00 do TISS. Corrija o "
                                               "cadastro do médico %2.")
                                 .arg(kPaciente, nome);
    const QSqlRecord antes = loteLido(lot);

    LoteAntigo::Resultado r = servico().inclui(lot, origem, guiaRecusada);
    EXPECT_FALSE(r.feito);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(r.aviso->text, mensagem);
    EXPECT_EQ(loteLido(lot), antes);
    EXPECT_TRUE(vinculo(origem, guiaRecusada).isNull());

    r = servico().incluiTodas(lot, origem, {guiaRecusada, boa});
    EXPECT_EQ(r.movidas, 1);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(r.aviso->text, mensagem);
    EXPECT_TRUE(vinculo(origem, guiaRecusada).isNull());
    EXPECT_EQ(vinculo(origem, boa).toLongLong(), lot);

    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_CRMTabTISS='06' WHERE Med_ID=32002"));
    r = servico().inclui(lot, origem, guiaRecusada);
    EXPECT_TRUE(r.feito);
    EXPECT_FALSE(r.aviso);
    EXPECT_EQ(vinculo(origem, guiaRecusada).toLongLong(), lot);
    // and the lot so made is written
    const Resultado x = exporta(origem, lot, QStringLiteral("3.05.00"));
    ASSERT_TRUE(x.gravado()) << log(x).toStdString();
    EXPECT_EQ(TissArquivo::errosValidacao(x.arquivo, QStringLiteral("3.05.00")), QString());
}

// Of the listed guides, one lacks what the file needs and one carries a code the version refuses:
// the inclusion keeps both out and lists both, each with its guide; a lot already holding both
// (put there before these checks) is refused by the export listing both too.
TEST_F(LoteAntigoInclusaoTest, MissingDataAndRefusedCodesAreListedTogether)
{
    struct Caso
    {
        Origem origem;
        const char *falta;  // the column emptied
        const char *codigo; // the column given a code 3.03.01 refuses
        const char *valor;
        const char *elemento; // the element the file lacks
        QString textoCodigo;
    };
    const QList<Caso> casos{
        {Origem::SADT, "Con_AtendRN", "Con_TipoAtendimento", "22", "atendimentoRN",
         QString::fromUtf8("o tipo de atendimento \"22\" não é aceito na versão 3.03.01 do TISS.")},
        {Origem::Consulta, "Con_TipoConsulta", "Con_IndicaAcidente", "3", "tipoConsulta",
         QString::fromUtf8("a indicação de acidente \"3\" não é aceita na versão 3.03.01 do TISS.")},
        {Origem::Honorario, "Hon_ContratadoExecutanteCNES", "Hon_RecemNato", "X", "cnesContratadoExecutante",
         QString::fromUtf8("o atendimento a recém-nascido \"X\" não é aceito na versão 3.03.01 do TISS.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(nome(c.origem));
        limpa();
        versaoDaOperadora(QStringLiteral("3.03.01"));
        const qint64 lot = lote(c.origem);
        Guia g;
        g.origem = c.origem;
        g.numGuia = numeroGuia(1);
        const qint64 semDado = guia(g);
        g.numGuia = numeroGuia(2);
        const qint64 comCodigo = guia(g);
        g.numGuia = numeroGuia(3);
        const qint64 boa = guia(g);
        muda(c.origem, semDado, c.falta, QVariant());
        muda(c.origem, comCodigo, c.codigo, QString::fromLatin1(c.valor));
        // the inclusion names the guide once, in its head; the export's log line names it itself
        const QString falta =
            QStringLiteral("Guia %1 - %2: %3 não informado.").arg(numeroGuia(1), kPaciente, QLatin1String(c.elemento));
        const QString faltaNoLog =
            QStringLiteral("%1 não informado na guia %2.").arg(QLatin1String(c.elemento), numeroGuia(1));
        const QString codigo = QStringLiteral("Guia %1 - %2: ").arg(numeroGuia(2), kPaciente) + c.textoCodigo;

        const LoteAntigo::Resultado r = servico().incluiTodas(lot, c.origem, {semDado, comCodigo, boa});
        EXPECT_EQ(r.movidas, 1);
        ASSERT_TRUE(r.aviso);
        EXPECT_EQ(r.aviso->text, falta + QLatin1Char('\n') + codigo);
        EXPECT_TRUE(vinculo(c.origem, semDado).isNull());
        EXPECT_TRUE(vinculo(c.origem, comCodigo).isNull());
        EXPECT_EQ(vinculo(c.origem, boa).toLongLong(), lot);

        // both put in by hand: the export refuses the lot listing both
        const char *ligacao = c.origem == Origem::Honorario ? "Hon_Lote" : "ID_Lote";
        muda(c.origem, semDado, ligacao, lot);
        muda(c.origem, comCodigo, ligacao, lot);
        const Resultado x = exporta(c.origem, lot, QStringLiteral("3.03.01"));
        EXPECT_EQ(x.tipo, Resultado::Tipo::Recusado);
        const QString texto = log(x);
        EXPECT_TRUE(texto.contains(faltaNoLog)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(codigo)) << texto.toStdString();
        EXPECT_EQ(statusDoLote(lot), QStringLiteral("A"));
    }
}

// The file is complete and in its place before the lot turns "P" (read while the run is between
// the two); a file that cannot be written (a folder holds its name) leaves the lot open, the
// number not taken and no file, and says why.
TEST_F(LoteAntigoInclusaoTest, TheFileIsInPlaceBeforeTheLotIsMarkedAndAFailedWriteLeavesTheLot)
{
    FixedClock relogio(QDateTime(QDate(2026, 3, 20), QTime(10, 15, 30)));
    const Origem origem = Origem::Consulta;
    const qint64 lot = lote(origem);
    Guia g;
    g.origem = origem;
    g.lote = lot;
    guia(g);
    // the lot's state each time the run reports progress with its file at its own name
    QStringList estados;
    Resultado r = exporta(origem, lot, QStringLiteral("3.04.01"), 1, QStringLiteral("SAUDE TESTE"), [&](int, int) {
        QStringList xml;
        for (const QString &a : PastaLotes::arquivos())
            if (QFileInfo(a).suffix() == QLatin1String("xml") && !QFileInfo(a).fileName().startsWith(QLatin1Char('.')))
                xml << a;
        if (xml.isEmpty())
            return;
        EXPECT_EQ(xml.size(), 1) << xml.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(TissArquivo::errosValidacao(xml.first(), QStringLiteral("3.04.01")), QString());
        EXPECT_EQ(TissArquivo::hashGravado(xml.first()), TissArquivo::hashRecalculado(xml.first()));
        estados << statusDoLote(lot); // read on the test's own connection: what every other desk sees
    });
    ASSERT_TRUE(r.gravado()) << log(r).toStdString();
    // whole and in place while the lot was still open, and still there once it is marked
    ASSERT_FALSE(estados.isEmpty());
    EXPECT_EQ(estados.first(), QStringLiteral("A"));
    EXPECT_EQ(estados.last(), QStringLiteral("P"));
    EXPECT_EQ(statusDoLote(lot), QStringLiteral("P"));
    EXPECT_EQ(PastaLotes::arquivos(), QStringList{r.arquivo});
    const QString nomeArquivo = r.arquivo;

    // the same run again (same number, same moment: the same name), a folder in the file's place
    exec(QStringLiteral("UPDATE vestrel35_clientes.lotes_cabecalho SET Lot_Status='A' WHERE Lot_Cod=?"), {lot});
    exec(QStringLiteral("DELETE FROM vestrel35_clientes.lotes_sequencia WHERE Cli_ID=1"));
    ASSERT_TRUE(QFile::remove(nomeArquivo));
    ASSERT_TRUE(QDir().mkpath(nomeArquivo));
    r = exporta(origem, lot, QStringLiteral("3.04.01"));
    EXPECT_EQ(r.tipo, Resultado::Tipo::Falha);
    EXPECT_EQ(r.mensagem, QStringLiteral("Não foi possível gravar o arquivo %1: já existe uma pasta com o nome do "
                                         "arquivo.")
                              .arg(nomeArquivo));
    EXPECT_TRUE(r.erro);
    EXPECT_FALSE(r.gravado());
    EXPECT_EQ(statusDoLote(lot), QStringLiteral("A"));
    EXPECT_FALSE(
        scalar(QStringLiteral("SELECT Lt_Seq FROM vestrel35_clientes.lotes_sequencia WHERE Cli_ID=1")).isValid());
    EXPECT_EQ(PastaLotes::arquivos(), QStringList());
    EXPECT_TRUE(QFileInfo(nomeArquivo).isDir());
}

// A professional's state that is no state ("XX") is a code the version refuses, not a missing
// value: the inclusion names it once, in agreement ("a UF ... não é aceita"), with the registry
// to correct when the file takes it from the doctor registry, and never adds "UF não informado.";
// the export's log says the same and writes nothing.
TEST_F(LoteAntigoInclusaoTest, AStateThatIsNoStateIsNamedOnceWithTheRegistryToCorrect)
{
    const QString medico =
        scalar(QStringLiteral("SELECT Med_Nome FROM vestrel35_clientes.cad_medicos WHERE Med_ID=32001")).toString();
    struct Caso
    {
        Origem origem;
        QString elemento; // the element in words
        bool cadastro;    // taken from the doctor registry
    };
    const QList<Caso> casos{
        {Origem::Consulta, QStringLiteral("a UF do conselho do profissional executante"), true},
        {Origem::SADT, QStringLiteral("a UF do conselho do profissional solicitante"), true},
        {Origem::Honorario, QStringLiteral("a UF do conselho do profissional do procedimento 1"), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(nome(c.origem));
        limpa();
        versaoDaOperadora(QStringLiteral("3.05.00"));
        const qint64 lot = lote(c.origem);
        Guia g;
        g.origem = c.origem;
        const qint64 guiaXX = guia(g);
        if (c.origem == Origem::Honorario)
            exec(QStringLiteral("UPDATE vestrel35_clientes.guia_honorario_procedimentos SET Med_CRMUF='XX' "
                                "WHERE Hon_Codigo=?"),
                 {guiaXX});
        else
            exec(QStringLiteral("UPDATE vestrel35_clientes.cad_medicos SET Med_CRMUF='XX' WHERE Med_ID=32001"));
        const QString texto =
            QStringLiteral("Guia %1 - %2: %3 \"XX\" não é aceita na versão 3.05.00 do TISS.")
                .arg(numeroGuia(1), kPaciente, c.elemento)
            + (c.cadastro ? QStringLiteral(" Corrija o cadastro do médico %1.").arg(medico) : QString());

        const LoteAntigo::Resultado r = servico().incluiTodas(lot, c.origem, {guiaXX});
        EXPECT_EQ(r.movidas, 0);
        ASSERT_TRUE(r.aviso);
        EXPECT_EQ(r.aviso->text, texto);
        EXPECT_TRUE(vinculo(c.origem, guiaXX).isNull());

        muda(c.origem, guiaXX, c.origem == Origem::Honorario ? "Hon_Lote" : "ID_Lote", lot);
        const Resultado x = exporta(c.origem, lot, QStringLiteral("3.05.00"));
        EXPECT_EQ(x.tipo, Resultado::Tipo::Recusado);
        EXPECT_EQ(x.mensagem, c.origem == Origem::Honorario ? QStringLiteral("Verifique os problemas encontrados.")
                                                            : QStringLiteral("Verifique os erros encontrados."));
        const QString log = LoteAntigoInclusaoCasos::log(x);
        EXPECT_TRUE(log.contains(texto)) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("UF não informado"))) << log.toStdString();
        EXPECT_EQ(PastaLotes::arquivos(), QStringList());
    }
}

// The lot's folder is flushed after the file is renamed into it and before the commit: a folder
// the system cannot flush (here taken away once the file is in place) fails the export, says so
// in Portuguese, takes no number and leaves the lot open.
TEST_F(LoteAntigoInclusaoTest, AFolderThatCannotBeFlushedFailsTheExportAndCommitsNothing)
{
    const Origem origem = Origem::Consulta;
    const qint64 lot = lote(origem);
    Guia g;
    g.origem = origem;
    g.lote = lot;
    guia(g);
    QTemporaryDir fora;
    QString arquivo;
    const Resultado r =
        exporta(origem, lot, QStringLiteral("3.04.01"), 1, QStringLiteral("SAUDE TESTE"), [&](int, int) {
            if (!arquivo.isEmpty())
                return;
            for (const QString &a : PastaLotes::arquivos())
                if (QFileInfo(a).suffix() == QLatin1String("xml")
                    && !QFileInfo(a).fileName().startsWith(QLatin1Char('.')))
                    arquivo = a;
            if (!arquivo.isEmpty()) {
                ASSERT_TRUE(QDir().rename(QFileInfo(arquivo).absolutePath(), fora.filePath(QStringLiteral("levada"))));
            }
        });
    ASSERT_FALSE(arquivo.isEmpty());
    EXPECT_EQ(r.tipo, Resultado::Tipo::Falha);
    EXPECT_TRUE(r.erro);
    EXPECT_EQ(r.mensagem,
              QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo %1: a pasta não existe mais.")
                  .arg(arquivo));
    EXPECT_EQ(statusDoLote(lot), QStringLiteral("A"));
    EXPECT_FALSE(
        scalar(QStringLiteral("SELECT Lt_Seq FROM vestrel35_clientes.lotes_sequencia WHERE Cli_ID=1")).isValid());
    EXPECT_EQ(PastaLotes::arquivos(), QStringList());
}

// A disk that refuses to sync the lot's file fails the export as a folder that cannot be flushed
// does: the lot stays open, no number is taken, no file is left, the reason in Portuguese. Once
// the disk syncs, the export's file is its user's alone (0600) in folders of their own (0700).
TEST_F(LoteAntigoInclusaoTest, AFileTheDiskDoesNotSyncFailsTheExportAndCommitsNothing)
{
    const ArquivoPrivado::Umask022 umask;
    FixedClock relogio(QDateTime(QDate(2026, 3, 20), QTime(10, 15, 30)));
    const Origem origem = Origem::Consulta;
    const qint64 lot = lote(origem);
    Guia g;
    g.origem = origem;
    g.lote = lot;
    guia(g);
    {
        const PastaLotes::SyncRecusada disco(PastaLotes::ehXml);
        const Resultado r = exporta(origem, lot, QStringLiteral("3.04.01"));
        EXPECT_EQ(r.tipo, Resultado::Tipo::Falha);
        EXPECT_TRUE(r.erro);
        EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo ")))
            << r.mensagem.toStdString();
        EXPECT_TRUE(r.mensagem.endsWith(QStringLiteral(": erro de leitura ou gravação no disco.")))
            << r.mensagem.toStdString();
        EXPECT_EQ(statusDoLote(lot), QStringLiteral("A"));
        EXPECT_FALSE(
            scalar(QStringLiteral("SELECT Lt_Seq FROM vestrel35_clientes.lotes_sequencia WHERE Cli_ID=1")).isValid());
        EXPECT_EQ(PastaLotes::arquivos(), QStringList());
    }
    const Resultado r = exporta(origem, lot, QStringLiteral("3.04.01"));
    ASSERT_TRUE(r.gravado()) << log(r).toStdString();
    EXPECT_EQ(r.numero, 1);
    EXPECT_EQ(statusDoLote(lot), QStringLiteral("P"));
    EXPECT_EQ(PastaLotes::arquivos(), QStringList{r.arquivo});
    EXPECT_EQ(ArquivoPrivado::modo(r.arquivo), 0600);
    const QString dia = Folders::xmlDir() + QStringLiteral("/2026-03-20");
    const QStringList pastas{Folders::xmlDir(), dia, dia + QStringLiteral("/SAUDE TESTE")};
    for (const QString &pasta : pastas)
        EXPECT_EQ(ArquivoPrivado::modo(pasta), 0700) << pasta.toStdString();
}

// The inclusion reads only the columns its check looks at: a complete guide (an SP/SADT one with
// a procedure line with its professional and an expense, a fee one with its line) goes in, and
// each value the check needs, emptied or given a code 3.04.01 refuses, keeps it out, wherever it
// lies (the guide, its line, its expense).
TEST_F(LoteAntigoInclusaoTest, EachValueTheCheckReadsKeepsTheGuideOut)
{
    enum Onde { NaGuia, NaLinha, NaDespesa };
    struct Caso
    {
        Origem origem;
        Onde onde;
        const char *coluna;
        QVariant valor; // null: NULL
    };
    const QString vazio = QStringLiteral("");
    const QList<Caso> casos{
        {Origem::Honorario, NaGuia, "Hon_NumGuia", vazio},
        {Origem::Honorario, NaGuia, "Hon_NumGuiaSol", vazio},
        {Origem::Honorario, NaGuia, "Pac_Matricula", vazio},
        {Origem::Honorario, NaGuia, "Hon_RecemNato", QStringLiteral("X")},
        {Origem::Honorario, NaGuia, "Hon_ContratadoExecutadoCNPJ", vazio},
        {Origem::Honorario, NaGuia, "Hon_ContratadoExecutado", vazio},
        {Origem::Honorario, NaGuia, "Hon_ContratadoExecutadoCnes", vazio},
        {Origem::Honorario, NaGuia, "Hon_ContratadoExecutanteCNPJ", vazio},
        {Origem::Honorario, NaGuia, "Hon_ContratadoExecutante", vazio},
        {Origem::Honorario, NaGuia, "Hon_ContratadoExecutanteCNES", vazio},
        {Origem::Honorario, NaLinha, "Hon_Seq", QVariant()},
        {Origem::Honorario, NaLinha, "Pro_Data", QVariant()},
        {Origem::Honorario, NaLinha, "Pro_HrIni", QStringLiteral("08:00")}, // no end time
        {Origem::Honorario, NaLinha, "Pro_Nome", vazio},
        {Origem::Honorario, NaLinha, "Pro_TabelaTISS", vazio},
        {Origem::Honorario, NaLinha, "Pro_Codigo", vazio},
        {Origem::Honorario, NaLinha, "Pro_Qtde", -1},
        {Origem::Honorario, NaLinha, "Pro_Via", 9},
        {Origem::Honorario, NaLinha, "Pro_Tec", 9},
        {Origem::Honorario, NaLinha, "Hon_CodOpCPF", vazio},
        {Origem::Honorario, NaLinha, "Grau_ID", QStringLiteral("ZZ")},
        {Origem::Honorario, NaLinha, "Med_Nome", vazio},
        {Origem::Honorario, NaLinha, "Med_CRMTabTISS", vazio},
        {Origem::Honorario, NaLinha, "Med_CRMNum", vazio},
        {Origem::Honorario, NaLinha, "Med_CRMUF", vazio},
        {Origem::Honorario, NaLinha, "Cbo_Codigo", vazio},
        {Origem::SADT, NaGuia, "Con_NumGuia", vazio},
        {Origem::SADT, NaGuia, "Pac_Matricula", vazio},
        {Origem::SADT, NaGuia, "Con_AtendRN", vazio},
        {Origem::SADT, NaGuia, "Con_ContratSolOpCNPJ", vazio},
        {Origem::SADT, NaGuia, "Con_ContratadoSol", vazio},
        {Origem::SADT, NaGuia, "Cbo_CodigoSolicitante", vazio},
        {Origem::SADT, NaGuia, "Con_CaraterAtend", vazio},
        {Origem::SADT, NaGuia, "Con_ContratExecOpCNPJ", vazio},
        {Origem::SADT, NaGuia, "Con_ContratadoExec", vazio},
        {Origem::SADT, NaGuia, "Con_Contratado_CnesExecutante", vazio},
        {Origem::SADT, NaGuia, "Con_TipoAtendimento", vazio},
        {Origem::SADT, NaGuia, "Con_IndicaAcidente", vazio},
        {Origem::SADT, NaGuia, "Con_TipoConsulta", QStringLiteral("8")},
        {Origem::SADT, NaGuia, "Con_TotalGeral", QVariant()},
        {Origem::SADT, NaLinha, "Pro_Nome", vazio},
        {Origem::SADT, NaLinha, "Pro_TabelaTISS", vazio},
        {Origem::SADT, NaLinha, "Pro_Codigo", vazio},
        {Origem::SADT, NaLinha, "Pro_Via", 9},
        {Origem::SADT, NaLinha, "Pro_Tec", 9},
        {Origem::SADT, NaLinha, "Con_CodOpCPF", vazio},
        {Origem::SADT, NaLinha, "Grau_ID", QStringLiteral("ZZ")},
        {Origem::SADT, NaLinha, "Med_CRMTabTISS", vazio},
        {Origem::SADT, NaLinha, "Med_CRMNum", vazio},
        {Origem::SADT, NaLinha, "Med_CRMUF", vazio},
        {Origem::SADT, NaLinha, "Cbo_Codigo", vazio},
        {Origem::SADT, NaDespesa, "Out_dm_outrasDespesas", vazio},
        {Origem::SADT, NaDespesa, "Out_horaInicial", QStringLiteral("08:00")}, // no end time
        {Origem::SADT, NaDespesa, "term_Codigo", vazio},
        {Origem::SADT, NaDespesa, "pro_codigo", vazio},
        {Origem::SADT, NaDespesa, "Out_unidadeMedida", vazio},
        {Origem::SADT, NaDespesa, "Out_descricaoProcedimento", vazio},
    };
    versaoDaOperadora(QStringLiteral("3.04.01"));
    int n = 0;
    // a new complete guide of the origin: its key, and its line's and expense's
    const auto completa = [&](Origem origem) {
        Guia g;
        g.origem = origem;
        g.numGuia = numeroGuia(++n % 100);
        const qint64 codigo = guia(g);
        if (origem != Origem::SADT)
            return codigo;
        exec(QStringLiteral(
                 "INSERT INTO vestrel35_clientes.consulta_procedimentos (Con_Codigo, Pro_Codigo, Pro_Nome, "
                 "Pro_TabelaTISS, Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_Porte, Pro_Via, Pro_Tec, "
                 "Pro_Data, Med_Nome, Grau_ID, Con_CodOpCPF, Med_CRMTabTISS, Med_CRMNum, Med_CRMUF, Cbo_Codigo) "
                 "VALUES (?, '40301630', 'Hemograma', '22', 1, 1, 100, 100, 1, 1, 1, '2026-03-02', "
                 "'Dra. Marina Lopes', '00', '52998224725', '06', '654321', 'SP', '225250')"),
             {codigo});
        exec(QStringLiteral(
                 "INSERT INTO vestrel35_clientes.consulta_outrasdespesas (Cli_ID, Con_Codigo, Out_sequencialItem, "
                 "Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo, Out_descricaoProcedimento, "
                 "Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario, "
                 "Out_valorTotal) VALUES (1, ?, 1, '01', '2026-03-02', '18', '60000015', 'Oxigenio', 1, '036', 1, "
                 "20, 20)"),
             {codigo});
        return codigo;
    };
    const auto recusa = [&](Origem origem, qint64 codigo) {
        return LoteAntigoExportacao::recusasNaInclusao(*conn, 1, origem, kOperadora, {codigo}).value(codigo);
    };
    for (const Origem origem : {Origem::Honorario, Origem::SADT}) {
        SCOPED_TRACE(nome(origem));
        EXPECT_EQ(recusa(origem, completa(origem)).toStdString(), "");
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(nome(c.origem)) + " " + c.coluna);
        const qint64 codigo = completa(c.origem);
        const bool honorario = c.origem == Origem::Honorario;
        const QString tabela = c.onde == NaGuia
                                   ? (honorario ? QStringLiteral("guia_honorario") : QStringLiteral("consulta"))
                               : c.onde == NaLinha ? (honorario ? QStringLiteral("guia_honorario_procedimentos")
                                                                : QStringLiteral("consulta_procedimentos"))
                                                   : QStringLiteral("consulta_outrasdespesas");
        exec(QStringLiteral("UPDATE vestrel35_clientes.%1 SET %2=? WHERE %3=?")
                 .arg(tabela, QLatin1String(c.coluna),
                      honorario ? QStringLiteral("Hon_Codigo") : QStringLiteral("Con_Codigo")),
             {c.valor, codigo});
        EXPECT_NE(recusa(c.origem, codigo).toStdString(), "");
    }
}

// Every demo guide free for an older lot goes into lots made as "Gerar Lote" makes them (a new
// lot of the operator and origin, every listed guide included), and every such lot and every
// open demo lot is exported and valid at its operator's 3.x version (3.05.00 for an operator on
// none or a 4.x one, which the screen asks the user to choose).
TEST(LoteAntigoDemo, EveryDemoGuideIsLottedAndEveryLotExportedValid)
{
    TestDatabase::reset(
        {QStringLiteral("consulta"), QStringLiteral("guia_honorario"), QStringLiteral("guia_honorario_procedimentos"),
         QStringLiteral("lotes_cabecalho"), QStringLiteral("lotes_sequencia"), QStringLiteral("cad_operadoras"),
         QStringLiteral("cad_medicos"), QStringLiteral("cad_paciente"), QStringLiteral("consulta_procedimentos"),
         QStringLiteral("consulta_outrasdespesas"), QStringLiteral("vestrel35_administradores.cad_clientes")});
    QDir(Folders::xmlDir()).removeRecursively();
    auto conn = makeTestConnection();
    const auto versaoDe = [](const QString &armazenada) {
        const LoteAntigoExportacao::Escolha e = LoteAntigoExportacao::escolhaVersao(armazenada);
        return e.tipo == LoteAntigoExportacao::Escolha::Tipo::Versao ? LoteAntigoExportacao::kVersoes.at(e.indice)
                                                                     : QStringLiteral("3.05.00");
    };
    struct Lote
    {
        qint64 cli, op, lot;
        Origem origem;
        QString versao, fantasia;
    };
    QList<Lote> lotes;
    int guiasLotadas = 0;
    for (const QVariantList &op :
         TestDatabase::rows(QStringLiteral("SELECT Cli_ID, Op_ID, Op_versaoTiss, Op_Fantasia FROM "
                                           "vestrel35_clientes.cad_operadoras ORDER BY Cli_ID, Op_ID"))) {
        const qint64 cli = op.at(0).toLongLong(), opId = op.at(1).toLongLong();
        for (const Origem origem : {Origem::SADT, Origem::Consulta, Origem::Honorario}) {
            // the screen's free list of the operator and origin
            QSqlQuery livres(TestDatabase::connection());
            livres.prepare(origem == Origem::Honorario ? LotesAntigosSql::kLivresHonorario
                                                       : LotesAntigosSql::kLivresConsulta);
            livres.bindValue(QStringLiteral(":pCLIID"), cli);
            livres.bindValue(QStringLiteral(":pOPID"), opId);
            if (origem != Origem::Honorario)
                livres.bindValue(QStringLiteral(":pConOrigem"), LoteAntigo::conOrigem(origem));
            ASSERT_TRUE(livres.exec());
            QList<qint64> guias;
            while (livres.next())
                guias << livres.value(QStringLiteral("Con_Codigo")).toLongLong();
            while (!guias.isEmpty()) {
                const QList<qint64> parte = guias.mid(0, LoteAntigo::kMaximoGuias);
                guias = guias.mid(parte.size());
                Servico s(*conn, cli);
                const LoteAntigo::Resultado criado = s.cria(opId, origem, QDate(2026, 3, 20));
                ASSERT_TRUE(criado.feito);
                const LoteAntigo::Resultado r = s.incluiTodas(criado.lotCod, origem, parte);
                EXPECT_FALSE(r.aviso) << r.aviso->text.toStdString();
                EXPECT_EQ(r.movidas, parte.size());
                guiasLotadas += r.movidas;
                lotes << Lote{cli, opId, criado.lotCod, origem, versaoDe(op.at(2).toString()), op.at(3).toString()};
            }
        }
    }
    EXPECT_GT(guiasLotadas, 0);
    // the demo's own open lots, as they stand
    for (const QVariantList &a : TestDatabase::rows(QStringLiteral(
             "SELECT L.Cli_ID, L.Op_ID, L.Lot_Cod, L.Lot_Tipo, O.Op_versaoTiss, O.Op_Fantasia "
             "FROM vestrel35_clientes.lotes_cabecalho L JOIN vestrel35_clientes.cad_operadoras O "
             "ON O.Op_ID = L.Op_ID WHERE L.Lot_Status='A' AND L.Lot_QtdeGuias > 0 ORDER BY L.Lot_Cod"))) {
        const QString tipo = a.at(3).toString();
        const Origem origem = tipo == QLatin1String("E")   ? Origem::SADT
                              : tipo == QLatin1String("C") ? Origem::Consulta
                                                           : Origem::Honorario;
        const qint64 lot = a.at(2).toLongLong();
        if (std::any_of(lotes.cbegin(), lotes.cend(), [&](const Lote &l) { return l.lot == lot; }))
            continue;
        lotes << Lote{a.at(0).toLongLong(),         a.at(1).toLongLong(), lot, origem,
                      versaoDe(a.at(4).toString()), a.at(5).toString()};
    }
    // the lots that once showed the export's refusal are written too
    for (const qint64 lot : {88002, 91002})
        EXPECT_TRUE(std::any_of(lotes.cbegin(), lotes.cend(), [&](const Lote &l) { return l.lot == lot; })) << lot;
    for (const Lote &l : lotes) {
        SCOPED_TRACE(
            QStringLiteral("lote %1 %2 %3").arg(l.lot).arg(QLatin1String(nome(l.origem)), l.versao).toStdString());
        LoteAntigoExportacao::Pedido p;
        p.cliId = l.cli;
        p.lote = l.lot;
        p.origem = l.origem;
        p.versao = l.versao;
        p.operadora = l.fantasia;
        const Resultado r = LoteAntigoExportacao::exporta(*conn, p);
        ASSERT_TRUE(r.gravado()) << log(r).toStdString();
        EXPECT_EQ(TissArquivo::errosValidacao(r.arquivo, l.versao), QString());
        EXPECT_EQ(TissArquivo::hashGravado(r.arquivo), TissArquivo::hashRecalculado(r.arquivo));
    }
}

} // namespace LoteAntigoInclusaoCasos
