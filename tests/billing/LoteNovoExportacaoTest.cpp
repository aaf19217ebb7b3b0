// The export of a new-standard lot from the database: the lot, its operator and its guides read
// again, the file saved with its number and the lot's log line, or refused leaving everything
// as it was; the executed lines' routines; desks exporting at once.
#include "LoteGravacao.h"
#include "LoteRegistro.h"
#include "DataTestConnection.h"
#include "FixedClock.h"
#include "ResumoRapido.h"
#include "Interrupcoes.h"
#include "LoteNovoExportacao.h"
#include "LoteNovoFixture.h"
#include "ArquivoPrivado.h"
#include "TissArquivo.h"
#include "SqlComando.h"
#include "platform/AppError.h"
#include "platform/Folders.h"
#include "PastaLotes.h"
#include "ProxyBanco.h"
#include "DbEndpoint.h"
#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>
#include <zip.h>

#include <functional>
#include <optional>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace LoteNovoExportacaoCasos {

using namespace LoteNovoFixture;

namespace {

const QDateTime kMomento(QDate(2024, 5, 10), QTime(14, 30, 5));
constexpr qint64 kCli = 1;
constexpr qint64 kOutraClinica = 2;

using TissArquivo::Sequencia;
using TissArquivo::sequencias;

QByteArray entradaZip(const QString &zipPath)
{
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &err);
    if (!za)
        return {};
    zip_stat_t st;
    zip_stat_index(za, 0, 0, &st);
    QByteArray dados(qsizetype(st.size), '\0');
    zip_file_t *zf = zip_fopen_index(za, 0, 0);
    zip_fread(zf, dados.data(), st.size);
    zip_fclose(zf);
    zip_close(za);
    return dados;
}

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LoteNovoExportacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({QStringLiteral("vestrel35_guias.sequencial_guia"), QStringLiteral("vestrel35_guias.lotenovopadrao"),
                             QStringLiteral("vestrel35_guias.guia_tuss_novopadrao"),
                             QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos"),
                             QStringLiteral("vestrel35_guias.consulta_outrasdespesas"), QStringLiteral("cad_operadoras"),
                             QStringLiteral("consulta")});
        QDir(Folders::xmlDir()).removeRecursively();
        QDir(LoteRegistro::pastaDuvidas()).removeRecursively();
        conn = makeTestConnection();
    }

    qint64 operadora(const QString &fantasia, const QString &versao, const QString &zip = QStringLiteral("N"),
                     qint64 cli = kCli)
    {
        return SqlComando::insere(*conn, QStringLiteral("vestrel35_clientes.cad_operadoras"))
            .valor(QStringLiteral("Cli_ID"), cli)
            .valor(QStringLiteral("Op_Data"), QDate(2024, 1, 1))
            .valor(QStringLiteral("Op_Nome"), fantasia)
            .valor(QStringLiteral("Op_Fantasia"), fantasia)
            .valor(QStringLiteral("Op_Status"), QStringLiteral("A"))
            .valor(QStringLiteral("Op_Particular"), QStringLiteral("N"))
            .valor(QStringLiteral("Op_RegANS"), QStringLiteral("123456"))
            .valor(QStringLiteral("Op_CodOP"), QStringLiteral("12345"))
            .valor(QStringLiteral("Op_Zip"), zip)
            .valor(QStringLiteral("Op_versaoTiss"), versao)
            .executaNovaChave();
    }

    qint64 lote(qint64 op, const QString &tipo, const QString &situacao = QStringLiteral("A"), qint64 cli = kCli)
    {
        return SqlComando::insere(*conn, QStringLiteral("vestrel35_guias.lotenovopadrao"))
            .valor(QStringLiteral("Cli_ID"), cli)
            .valor(QStringLiteral("OpCodigo"), op)
            .valor(QStringLiteral("TipoGuia"), tipo)
            .valor(QStringLiteral("DataGerado"), kMomento)
            .valor(QStringLiteral("LoteSituacao"), situacao)
            .valor(QStringLiteral("VersaoTISS"), 9)
            .valor(QStringLiteral("LotLog"), QStringLiteral("01/05/2024 10:00:00 - Ana - Criou o lote.\r\n"))
            .executaNovaChave();
    }

    // The guide of the fixture's rows in the lot (an appointment's when `data` is set).
    qint64 guia(qint64 idLote, qint64 op, const QString &tipo, const Guia &g, const QDate &data = {},
                const QString &hora = {}, qint64 cli = kCli)
    {
        qint64 origem = -1;
        if (data.isValid())
            origem = SqlComando::insere(*conn, QStringLiteral("vestrel35_clientes.consulta"))
                         .valor(QStringLiteral("Cli_ID"), cli)
                         .valor(QStringLiteral("Con_Data"), data)
                         .valor(QStringLiteral("Con_Hora"), hora)
                         .valor(QStringLiteral("Con_Data_Horario"), QDateTime(data, QTime::fromString(hora, "hh:mm")))
                         .valor(QStringLiteral("Med_ID"), 1)
                         .valor(QStringLiteral("Con_Status"), QStringLiteral("R"))
                         .valor(QStringLiteral("Con_Origem"), QStringLiteral("C"))
                         .executaNovaChave();
        return gravaGuia(*conn, idLote, op, tipo, g, cli, kMomento, origem);
    }

    QString lotLog(qint64 idLote)
    {
        return SqlComando::seleciona(*conn, QStringLiteral("SELECT LotLog FROM vestrel35_guias.lotenovopadrao WHERE IdLote = :l"))
            .param(QStringLiteral("l"), idLote)
            .primeiroValor()
            .toString();
    }

    QString situacao(qint64 idLote)
    {
        return SqlComando::seleciona(*conn,
                                     QStringLiteral("SELECT LoteSituacao FROM vestrel35_guias.lotenovopadrao WHERE IdLote = :l"))
            .param(QStringLiteral("l"), idLote)
            .primeiroValor()
            .toString();
    }

    // The lot exported by the clinic's desk (on `c`, a connection of its own, when given).
    LoteNovoExportacao::Resultado exporta(qint64 idLote, qint64 cli = kCli, DbConnection *c = nullptr)
    {
        LoteNovoExportacao::Pedido p;
        p.idLote = idLote;
        p.cliId = cli;
        p.usuario = QStringLiteral("Carla Faturamento");
        return LoteNovoExportacao::exporta(c ? *c : *conn, p);
    }

    // The lot exported through the relay `proxy` (armed by the caller). `onde`: where the record
    // says the save was.
    LoteNovoExportacao::Resultado exportaViaProxy(ProxyBanco &proxy, qint64 idLote, QString *onde = nullptr)
    {
        auto viaProxy = makeTestConnection();
        DbConnectionSettings ajustes = viaProxy->settings();
        ajustes.socket = proxy.socket();
        viaProxy->setSettings(ajustes);
        if (onde)
            *onde = QStringLiteral("%1 (banco %2)").arg(DbEndpoint::of(ajustes).where(), ajustes.database);
        LoteNovoExportacao::Pedido p;
        p.idLote = idLote;
        p.cliId = kCli;
        p.usuario = QStringLiteral("Carla Faturamento");
        return LoteNovoExportacao::exporta(*viaProxy, p);
    }

    // An export through a relay that loses its COMMIT (`commit`) and then the server: Incerto, its
    // files and its record kept.
    LoteNovoExportacao::Resultado exportaEmDuvida(qint64 idLote, ProxyBanco::Commit commit, QString *onde = nullptr)
    {
        ProxyBanco proxy;
        proxy.proximoCommit(commit, true);
        const LoteNovoExportacao::Resultado r = exportaViaProxy(proxy, idLote, onde);
        EXPECT_TRUE(proxy.commitInterceptado());
        EXPECT_EQ(r.tipo, LoteNovoExportacao::Resultado::Tipo::Incerto) << r.mensagem.toStdString();
        return r;
    }

    static QStringList registros()
    {
        return QDir(LoteRegistro::pastaDuvidas()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    static QString registro() { return LoteRegistro::pastaDuvidas() + QLatin1Char('/') + registros().value(0); }

    // An operator, an open lot of one consultation guide: the lot.
    qint64 loteDeConsulta(const QString &zip = QStringLiteral("N"))
    {
        const qint64 op = operadora(QStringLiteral("SAUDE VIDA"), QStringLiteral("4.01.00"), zip);
        const qint64 l = lote(op, QStringLiteral("C"));
        guia(l, op, QStringLiteral("C"), consulta());
        return l;
    }

    FixedClock clock{kMomento};
    std::unique_ptr<DbConnection> conn;
};

// The lot files' numbers (the first 20 digits of each XML's name), each as often as it is met.
QList<qint64> numerosDosArquivos()
{
    QList<qint64> l;
    for (const QString &a : PastaLotes::arquivos())
        if (a.endsWith(QStringLiteral(".xml")))
            l << QFileInfo(a).fileName().left(20).toLongLong();
    std::sort(l.begin(), l.end());
    return l;
}

QJsonObject leJson(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}

// The last line of the login's box when a doubt only a person ends stands.
const QString kComoLiberar = QStringLiteral("\nPara exportar um desses lotes de novo antes disso, gere o XML dele: o "
                                            "sistema pergunta se o registro deve ser posto de lado.");

bool gravaBytes(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

// Exported twice: two files with consecutive numbers, each valid with its hash recomputed from
// the parsed file equal to its trailer and its name; the ZIP entry is the XML; two log lines,
// newest first; the sequence rows; the lot's state unchanged.
TEST_F(LoteNovoExportacaoTest, ExportedTwiceMakesTwoFilesAndTwoLogLines)
{
    const qint64 op = operadora(QStringLiteral("SAUDE VIDA"), QStringLiteral("4.01.00"), QStringLiteral("O"));
    const qint64 l = lote(op, QStringLiteral("C"));
    Guia g = consulta(true);
    (*g.linha)[QStringLiteral("ObservacaoJustificativa")] = QStringLiteral("JOÃO & <CIA>");
    guia(l, op, QStringLiteral("C"), g, QDate(2024, 5, 2), QStringLiteral("09:00"));
    const QString logAntes = lotLog(l);

    const LoteNovoExportacao::Resultado r1 = exporta(l);
    ASSERT_TRUE(r1.gravado()) << r1.mensagem.toStdString();
    clock.advance(60);
    const LoteNovoExportacao::Resultado r2 = exporta(l);
    ASSERT_TRUE(r2.gravado()) << r2.mensagem.toStdString();

    EXPECT_EQ(r1.mensagem, QStringLiteral("Arquivo criado no diretório: ") + r1.caminho);
    EXPECT_EQ(r2.numero, r1.numero + 1);
    for (const auto *r : {&r1, &r2}) {
        EXPECT_TRUE(r->caminho.startsWith(Folders::xmlDir() + QStringLiteral("/2024-05-10/SAUDE VIDA/")));
        EXPECT_EQ(TissArquivo::errosValidacao(r->caminho, QStringLiteral("4.01.00")), QString());
        const QString hash = TissArquivo::hashGravado(r->caminho);
        EXPECT_EQ(TissArquivo::hashRecalculado(r->caminho), hash);
        EXPECT_EQ(QFileInfo(r->caminho).fileName(), TissMensagem::nomeArquivo(r->numero, hash));
        const QString zip = r->caminho.left(r->caminho.size() - 4) + QStringLiteral(".zip");
        EXPECT_EQ(entradaZip(zip), conteudo(r->caminho));
    }
    EXPECT_TRUE(conteudo(r1.caminho).contains("JO\xC3O &amp; &lt;CIA&gt;"));
    EXPECT_EQ(PastaLotes::arquivos().size(), 4);

    EXPECT_EQ(lotLog(l), QStringLiteral("10/05/2024 14:31:05 - Carla Faturamento - Gerou o arquivo em: ") + r2.caminho
                             + QStringLiteral("\r\n10/05/2024 14:30:05 - Carla Faturamento - Gerou o arquivo em: ")
                             + r1.caminho + QStringLiteral("\r\n") + logAntes);
    EXPECT_EQ(situacao(l), QStringLiteral("A"));
    const QList<Sequencia> s = sequencias();
    ASSERT_EQ(s.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s[i].numero, (i ? r2 : r1).numero);
        EXPECT_EQ(s[i].gst, QStringLiteral("1"));
        EXPECT_EQ(s[i].lote, QString::number(l));
        EXPECT_EQ(s[i].guia, QStringLiteral("LOTECONSUL"));
        EXPECT_EQ(s[i].arquivo, (i ? r2 : r1).caminho);
    }
}

// The guides in the lot's order (appointment date and time, guides without an appointment by
// their care date), each kind through its routines: Qtde 0 lines left out, items by SeqRef as a
// number, other expenses listed; another clinic's rows stay out.
TEST_F(LoteNovoExportacaoTest, GuidesAreReadInTheLotsOrderWithTheirRoutines)
{
    const qint64 op = operadora(QStringLiteral("SAUDE VIDA"), QStringLiteral("3.04.00"));
    const qint64 l = lote(op, QStringLiteral("E"));
    const auto comNumero = [](const QString &n, QDate atendimento = {}) {
        Guia g = exame(true);
        (*g.linha)[QStringLiteral("NumGuiaPrestador")] = n;
        if (atendimento.isValid())
            (*g.linha)[QStringLiteral("DataAtendimento")] = atendimento;
        return g;
    };
    Guia ordem = comNumero(QStringLiteral("B"));
    ordem.itens = {item(QStringLiteral("10"), 20.0), item(QStringLiteral("9"), 10.0), item(QStringLiteral("2"), 5.0, 0)};
    (*ordem.linha)[QStringLiteral("VrTotalGerarl")] = 80.0;
    guia(l, op, QStringLiteral("E"), comNumero(QStringLiteral("C")), QDate(2024, 5, 3), QStringLiteral("08:00"));
    guia(l, op, QStringLiteral("E"), ordem, QDate(2024, 5, 2), QStringLiteral("10:00"));
    guia(l, op, QStringLiteral("E"), comNumero(QStringLiteral("A"), QDate(2024, 5, 2)));
    // another clinic's guide holding the same lot number
    guia(l, op, QStringLiteral("E"), comNumero(QStringLiteral("X")), {}, {}, kOutraClinica);

    const QList<Guia> lidas = LoteNovoExportacao::leGuias(*conn, kCli, l, QStringLiteral("E"));
    QStringList numeros;
    for (const Guia &g : lidas)
        numeros << g.numero;
    EXPECT_EQ(numeros, (QStringList{"A", "B", "C"}));
    ASSERT_EQ(lidas[1].itens.size(), 2);
    EXPECT_EQ(lidas[1].itens[0].value("SeqRef").toString().trimmed(), QStringLiteral("9"));
    EXPECT_EQ(lidas[1].itens[1].value("SeqRef").toString().trimmed(), QStringLiteral("10"));
    EXPECT_EQ(lidas[1].despesas.size(), 1);
    EXPECT_TRUE(LoteNovoExportacao::leGuias(*conn, kOutraClinica, l, QStringLiteral("E")).size() == 1);

    const LoteNovoExportacao::Resultado r = exporta(l);
    ASSERT_TRUE(r.gravado()) << r.mensagem.toStdString();
    EXPECT_EQ(TissArquivo::errosValidacao(r.caminho, QStringLiteral("3.04.00")), QString());
    const QStringList f = folhas(conteudo(r.caminho));
    EXPECT_FALSE(f.join('\n').contains(QLatin1String("numeroGuiaPrestador=X")));

    // the fee lot through its routine, and the other clinic's call gives nothing
    const qint64 lh = lote(op, QStringLiteral("H"));
    Guia h = honorario(true);
    h.itens << item(QStringLiteral("2"), 1.0, 0);
    guia(lh, op, QStringLiteral("H"), h);
    const QList<Guia> hon = LoteNovoExportacao::leGuias(*conn, kCli, lh, QStringLiteral("H"));
    ASSERT_EQ(hon.size(), 1);
    ASSERT_TRUE(hon[0].linha.has_value());
    EXPECT_EQ(hon[0].itens.size(), 1);
    EXPECT_EQ(hon[0].itens[0].value("HoraInicial").toTime(), QTime(8, 0));
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("CALL vestrel35_clientes.sp_guiahonorarioprocedimentosv400(%1, %2)")
                           .arg(kOutraClinica)
                           .arg(hon[0].linha->value("GuID").toLongLong())));
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(exporta(lh).gravado());
}

// Every column the writers read is a column of its routine's row.
TEST_F(LoteNovoExportacaoTest, RoutinesReturnEveryColumnTheWritersRead)
{
    const qint64 op = operadora(QStringLiteral("SAUDE VIDA"), QStringLiteral("4.01.00"));
    for (const QString &tipo : {QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("H")}) {
        SCOPED_TRACE(tipo.toStdString());
        const qint64 l = lote(op, tipo);
        Guia completa = guiaDe(tipo, true);
        (*completa.linha)[QStringLiteral("NumGuiaPrestador")] = QString(QStringLiteral("G") + tipo);
        guia(l, op, tipo, completa);
        const QList<Guia> lidas = LoteNovoExportacao::leGuias(*conn, kCli, l, tipo);
        ASSERT_EQ(lidas.size(), 1);
        ASSERT_TRUE(lidas[0].linha.has_value());
        for (auto it = completa.linha->cbegin(); it != completa.linha->cend(); ++it)
            EXPECT_TRUE(lidas[0].linha->contains(it.key())) << it.key().toStdString();
        ASSERT_EQ(lidas[0].itens.size(), completa.itens.size());
        for (auto it = completa.itens[0].cbegin(); it != completa.itens[0].cend(); ++it)
            EXPECT_TRUE(lidas[0].itens[0].contains(it.key())) << it.key().toStdString();
        // what was read writes what the rows written down would
        const Lote doBanco = escreve(9, tipo, lidas);
        const Lote daMemoria = escreve(9, tipo, {completa});
        ASSERT_TRUE(doBanco.problemas.isEmpty()) << doBanco.problemas.join('\n').toStdString();
        EXPECT_EQ(folhas(doBanco.bytes), folhas(daMemoria.bytes));
    }
}

// What refuses the export: the message, and no file, no number, the lot and its log unchanged.
TEST_F(LoteNovoExportacaoTest, RefusalsLeaveEverythingAsItWas)
{
    struct Caso
    {
        const char *nome;
        std::function<qint64()> prepara; // the lot
        QString mensagem;
        LoteNovoExportacao::Resultado::Tipo tipo = LoteNovoExportacao::Resultado::Tipo::Recusado;
    };
    const auto comGuias = [&](const QString &versao, int quantas, const QString &fantasia = QStringLiteral("SAUDE VIDA"),
                              const QString &situacao = QStringLiteral("A")) {
        const qint64 op = operadora(fantasia, versao);
        const qint64 l = lote(op, QStringLiteral("C"), situacao);
        for (int i = 0; i < quantas; ++i) {
            Guia g = consulta();
            (*g.linha)[QStringLiteral("NumGuiaPrestador")] = QStringLiteral("G%1").arg(i);
            guia(l, op, QStringLiteral("C"), g);
        }
        return l;
    };
    const Caso casos[] = {
        {"finalised", [&] { return comGuias(QStringLiteral("4.01.00"), 1, QStringLiteral("SAUDE VIDA"), QStringLiteral("F")); },
         QStringLiteral("Este lote foi finalizado ou removido em outra estação.")},
        {"another clinic's lot", [&] {
             const qint64 op = operadora(QStringLiteral("OUTRA"), QStringLiteral("4.01.00"), QStringLiteral("N"), kOutraClinica);
             return lote(op, QStringLiteral("C"), QStringLiteral("A"), kOutraClinica);
         },
         QStringLiteral("Este lote foi finalizado ou removido em outra estação.")},
        {"no version", [&] { return comGuias(QStringLiteral("Nenhuma"), 1); }, TissVersaoLote::mensagemVersaoInvalida()},
        {"no guide", [&] { return comGuias(QStringLiteral("4.01.00"), 0); }, {}},
        {"101 guides", [&] { return comGuias(QStringLiteral("4.01.00"), 101); }, {}},
        {"no CNES", [&] {
             const qint64 op = operadora(QStringLiteral("SAUDE VIDA"), QStringLiteral("4.01.00"));
             const qint64 l = lote(op, QStringLiteral("C"));
             Guia g = consulta();
             (*g.linha)[QStringLiteral("CnesExecutante")] = QVariant();
             guia(l, op, QStringLiteral("C"), g);
             return l;
         },
         QStringLiteral("O arquivo XML não foi gerado. Corrija os dados abaixo e gere novamente:\n"
                        "Guia G0001 - MARIA SILVA: CNES do executante não informado.")},
        {"trade name with a slash", [&] { return comGuias(QStringLiteral("4.01.00"), 1, QStringLiteral("A/B")); },
         QStringLiteral("Não foi possível criar o diretório."), LoteNovoExportacao::Resultado::Tipo::Pasta},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        const qint64 l = c.prepara();
        const QString log = lotLog(l);
        const QString estado = situacao(l);
        const LoteNovoExportacao::Resultado r = exporta(l);
        EXPECT_EQ(r.tipo, c.tipo);
        if (!c.mensagem.isEmpty())
            EXPECT_EQ(r.mensagem, c.mensagem);
        else
            EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("O arquivo XML não foi gerado."))) << r.mensagem.toStdString();
        EXPECT_TRUE(PastaLotes::arquivos().isEmpty());
        EXPECT_TRUE(sequencias().isEmpty());
        EXPECT_EQ(lotLog(l), log);
        EXPECT_EQ(situacao(l), estado);
    }
}

// A disk that refuses to sync the lot's file (or, for an operator that takes ZIP, the ZIP sent to
// it) fails the export as a folder that cannot be flushed does: nothing committed, no number
// taken, no file left, the lot's log as it was, the reason in Portuguese. The next export takes
// the first number; its files are its user's alone (0600) in folders of their own (0700).
TEST_F(LoteNovoExportacaoTest, AFileTheDiskDoesNotSyncFailsTheExportAndCommitsNothing)
{
    const ArquivoPrivado::Umask022 umask;
    struct Caso
    {
        const char *nome;
        QString zip; // the operator's Op_Zip
        std::function<bool(const QString &)> recusa;
        QString inicioMensagem;
    };
    const Caso casos[] = {
        {"XML, no ZIP", QStringLiteral("N"), PastaLotes::ehXml,
         QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo ")},
        {"XML of an operator taking ZIP", QStringLiteral("O"), PastaLotes::ehXml,
         QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo ")},
        {"the ZIP", QStringLiteral("O"), PastaLotes::ehZip,
         QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo ")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        const qint64 op = operadora(QStringLiteral("SAUDE VIDA"), QStringLiteral("4.01.00"), c.zip);
        const qint64 l = lote(op, QStringLiteral("C"));
        guia(l, op, QStringLiteral("C"), consulta());
        const QString log = lotLog(l);
        {
            const PastaLotes::SyncRecusada disco(c.recusa);
            const LoteNovoExportacao::Resultado r = exporta(l);
            EXPECT_EQ(r.tipo, LoteNovoExportacao::Resultado::Tipo::Falha);
            EXPECT_TRUE(r.mensagem.startsWith(c.inicioMensagem)) << r.mensagem.toStdString();
            EXPECT_TRUE(PastaLotes::arquivos().isEmpty())
                << PastaLotes::arquivos().join(QLatin1Char(' ')).toStdString();
            EXPECT_TRUE(sequencias().isEmpty());
            EXPECT_EQ(lotLog(l), log);
        }

        const LoteNovoExportacao::Resultado r = exporta(l);
        ASSERT_EQ(r.tipo, LoteNovoExportacao::Resultado::Tipo::Gravado) << r.mensagem.toStdString();
        EXPECT_EQ(r.numero, 1);
        const QStringList arquivos = PastaLotes::arquivos();
        EXPECT_EQ(arquivos.size(), c.zip == QLatin1String("O") ? 2 : 1);
        for (const QString &a : arquivos)
            EXPECT_EQ(ArquivoPrivado::modo(a), 0600) << a.toStdString();
        const QString dia = Folders::xmlDir() + QStringLiteral("/2024-05-10");
        const QStringList pastas{Folders::xmlDir(), dia, dia + QStringLiteral("/SAUDE VIDA")};
        for (const QString &pasta : pastas)
            EXPECT_EQ(ArquivoPrivado::modo(pasta), 0700) << pasta.toStdString();
    }
}

// Each folder the export makes (the lots' folder, the day's, the operator's) is flushed in the
// folder above it as soon as it is made, before the file is written, and the file's own folder
// after it; the folder of the export's record before the files take their names; a later export
// of the day flushes the file's folder alone, also after an export that failed once the folders
// were made. A refused flush of any of them fails the export with nothing committed: no
// file, no number, the lot's log as it was; the message names the folder made.
TEST_F(LoteNovoExportacaoTest, FoldersMadeForTheFileAreFlushedInTheirParents)
{
    const QString xml = QDir::cleanPath(Folders::xmlDir());
    const QString base = QFileInfo(xml).absolutePath();
    const QString dia = xml + QStringLiteral("/2024-05-10");
    const QString pastaOp = dia + QStringLiteral("/SAUDE VIDA");
    const QString registros = QDir::cleanPath(LoteRegistro::pastaDuvidas());
    const auto prepara = [&] {
        const qint64 op = operadora(QStringLiteral("SAUDE VIDA"), QStringLiteral("4.01.00"), QStringLiteral("O"));
        const qint64 l = lote(op, QStringLiteral("C"));
        guia(l, op, QStringLiteral("C"), consulta());
        return l;
    };
    {
        const qint64 l = prepara();
        PastaLotes::PastasSincronizadas pastas;
        const LoteNovoExportacao::Resultado r = exporta(l);
        ASSERT_EQ(r.tipo, LoteNovoExportacao::Resultado::Tipo::Gravado) << r.mensagem.toStdString();
        EXPECT_EQ(pastas.lista(), QStringList({dia, xml, base, registros, pastaOp}));

        pastas.limpa();
        const LoteNovoExportacao::Resultado r2 = exporta(l);
        ASSERT_EQ(r2.tipo, LoteNovoExportacao::Resultado::Tipo::Gravado) << r2.mensagem.toStdString();
        EXPECT_EQ(pastas.lista(), QStringList({registros, pastaOp}));
    }

    // the folder above each one made: the flush refused
    const std::pair<QString, QString> recusas[] = {{dia, pastaOp}, {xml, dia}, {base, xml}};
    for (const auto &[recusada, feita] : recusas) {
        SCOPED_TRACE(recusada.toStdString());
        SetUp();
        const qint64 l = prepara();
        const QString log = lotLog(l);
        const PastaLotes::PastasSincronizadas pastas([&](const QString &p) { return p == recusada; });
        const LoteNovoExportacao::Resultado r = exporta(l);
        EXPECT_EQ(r.tipo, LoteNovoExportacao::Resultado::Tipo::Falha);
        EXPECT_EQ(r.mensagem,
                  QStringLiteral("Não foi possível confirmar no disco a criação da pasta %1: erro de leitura ou "
                                 "gravação no disco.")
                      .arg(feita));
        EXPECT_TRUE(PastaLotes::arquivos().isEmpty()) << PastaLotes::arquivos().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(sequencias().isEmpty());
        EXPECT_EQ(lotLog(l), log);
    }

    // a save that fails after making the folders (the file's sync refused) has flushed them
    // already: the next save finds them there and flushes the file's folder alone
    SetUp();
    const qint64 l = prepara();
    PastaLotes::PastasSincronizadas pastas;
    FolderSync::replaceFileSync([](int, const QString &path) { return PastaLotes::ehXml(path) ? EIO : 0; });
    const LoteNovoExportacao::Resultado falhou = exporta(l);
    FolderSync::replaceFileSync({});
    EXPECT_EQ(falhou.tipo, LoteNovoExportacao::Resultado::Tipo::Falha);
    EXPECT_EQ(pastas.lista(), QStringList({dia, xml, base}));
    pastas.limpa();
    const LoteNovoExportacao::Resultado r = exporta(l);
    ASSERT_EQ(r.tipo, LoteNovoExportacao::Resultado::Tipo::Gravado) << r.mensagem.toStdString();
    EXPECT_EQ(pastas.lista(), QStringList({registros, pastaOp}));
}

// The answer to the export's COMMIT lost with the connection (a relay drops it): the lot is read
// again on a new connection and the user is told what is true. The server committed: the
// export's result, the XML and its ZIP kept, one number and one log line (the save never run
// again). The COMMIT never reached it: the lost connection's failure, no file, no number. The
// server out of reach afterwards, whatever it did: the files kept and what to check.
TEST_F(LoteNovoExportacaoTest, ALostAnswerToTheCommitIsReadAgainBeforeTheFilesGo)
{
    using Tipo = LoteNovoExportacao::Resultado::Tipo;
    struct Caso
    {
        const char *nome;
        ProxyBanco::Commit commit;
        bool foraDeAlcance;
        bool gravadoNoServidor;
        std::optional<Tipo> tipo; // none: the failure thrown
    };
    const Caso casos[] = {
        {"the server committed", ProxyBanco::Commit::RespostaPerdida, false, true, Tipo::Gravado},
        {"the COMMIT never reached the server", ProxyBanco::Commit::NaoEnviado, false, false, std::nullopt},
        {"committed, then out of reach", ProxyBanco::Commit::RespostaPerdida, true, true, Tipo::Incerto},
        {"not committed, then out of reach", ProxyBanco::Commit::NaoEnviado, true, false, Tipo::Incerto},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        const qint64 op = operadora(QStringLiteral("SAUDE VIDA"), QStringLiteral("4.01.00"), QStringLiteral("O"));
        const qint64 l = lote(op, QStringLiteral("C"));
        guia(l, op, QStringLiteral("C"), consulta());
        const QString log = lotLog(l);

        ProxyBanco proxy;
        proxy.proximoCommit(c.commit, c.foraDeAlcance);
        LoteNovoExportacao::Resultado r;
        QString erro;
        try {
            r = exportaViaProxy(proxy, l);
        } catch (const EDatabaseError &e) {
            erro = e.message();
        }
        ASSERT_TRUE(proxy.commitInterceptado());

        // the server's real state
        const QList<Sequencia> s = sequencias();
        if (c.gravadoNoServidor) {
            ASSERT_EQ(s.size(), 1);
            EXPECT_EQ(s[0].numero, 1);
            EXPECT_EQ(lotLog(l), QStringLiteral("10/05/2024 14:30:05 - Carla Faturamento - Gerou o arquivo em: ")
                                     + s[0].arquivo + QStringLiteral("\r\n") + log);
        } else {
            EXPECT_TRUE(s.isEmpty());
            EXPECT_EQ(lotLog(l), log);
        }

        // what the user is told, and the files to match
        const QStringList arquivos = PastaLotes::arquivos();
        if (!c.tipo) {
            EXPECT_EQ(erro, QStringLiteral("A conexão com o servidor foi perdida. Nada foi gravado; tente novamente."));
            EXPECT_TRUE(arquivos.isEmpty()) << arquivos.join(QLatin1Char(' ')).toStdString();
            continue;
        }
        EXPECT_EQ(erro, QString());
        EXPECT_EQ(r.tipo, *c.tipo);
        ASSERT_EQ(arquivos.size(), 2);
        const QString zip = r.caminho.left(r.caminho.size() - 4) + QStringLiteral(".zip");
        EXPECT_EQ(arquivos, QStringList({r.caminho, zip}));
        EXPECT_EQ(TissArquivo::errosValidacao(r.caminho, QStringLiteral("4.01.00")), QString());
        EXPECT_EQ(entradaZip(zip), conteudo(r.caminho));
        if (c.gravadoNoServidor) {
            EXPECT_EQ(r.caminho, s[0].arquivo);
        }
        if (r.tipo == Tipo::Gravado) {
            EXPECT_EQ(r.mensagem, QStringLiteral("Arquivo criado no diretório: ") + r.caminho);
        } else {
            EXPECT_EQ(r.mensagem,
                      QStringLiteral("A conexão com o servidor caiu durante a gravação do lote %1, e não foi possível "
                                     "saber se ela foi concluída.\nOs arquivos %2 e %3 foram mantidos na pasta %4.\n"
                                     "Não apague nenhum arquivo.\nO sistema confere a gravação sozinho depois do "
                                     "próximo login, quando a conexão com o servidor volta e quando o lote é aberto "
                                     "ou exportado, e avisa o resultado.")
                          .arg(QString::number(l), QFileInfo(r.caminho).fileName(), QFileInfo(zip).fileName(),
                               QFileInfo(r.caminho).absolutePath()));
        }
    }
}

// A file its version's schema refuses is never saved, with no setting: an SP/SADT guide of care
// kind "23" is valid at 4.01.00 only, and "05" is no longer valid there. The refusal names the
// guide, the element and the value; no file, no number, the lot's log unchanged.
TEST_F(LoteNovoExportacaoTest, TheSchemaOfTheVersionDecides)
{
    struct Caso
    {
        QString versao;
        QString tipoAtendimento;
        bool valido;
    };
    const Caso casos[] = {
        {QStringLiteral("4.01.00"), QStringLiteral("23"), true},  {QStringLiteral("4.00.00"), QStringLiteral("23"), false},
        {QStringLiteral("3.05.00"), QStringLiteral("23"), false}, {QStringLiteral("4.01.00"), QStringLiteral("05"), false},
        {QStringLiteral("4.00.01"), QStringLiteral("05"), false}, {QStringLiteral("3.05.00"), QStringLiteral("05"), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString(c.versao + QLatin1Char(' ') + c.tipoAtendimento).toStdString());
        SetUp();
        const qint64 op = operadora(QStringLiteral("SAUDE VIDA"), c.versao);
        const qint64 l = lote(op, QStringLiteral("E"));
        Guia g = exame();
        (*g.linha)[QStringLiteral("TipoAtendimento")] = c.tipoAtendimento;
        guia(l, op, QStringLiteral("E"), g);
        const QString log = lotLog(l);
        const LoteNovoExportacao::Resultado r = exporta(l);
        if (c.valido) {
            ASSERT_TRUE(r.gravado()) << r.mensagem.toStdString();
            EXPECT_EQ(TissArquivo::errosValidacao(r.caminho, c.versao), QString());
            continue;
        }
        EXPECT_EQ(r.tipo, LoteNovoExportacao::Resultado::Tipo::Recusado);
        EXPECT_EQ(r.mensagem, QStringLiteral("O arquivo XML não foi gerado. Corrija os dados abaixo e gere novamente:\n"
                                             "Guia G0001 - MARIA SILVA: o tipo de atendimento \"%1\" não é aceito "
                                             "na versão %2 do TISS.")
                                  .arg(c.tipoAtendimento, c.versao));
        EXPECT_TRUE(PastaLotes::arquivos().isEmpty());
        EXPECT_TRUE(sequencias().isEmpty());
        EXPECT_EQ(lotLog(l), log);
    }
}

// Eight desks export four lots twice each at once: eight files, distinct numbers without a gap,
// every log line present.
TEST_F(LoteNovoExportacaoTest, DesksExportingAtOnce)
{
    const qint64 op = operadora(QStringLiteral("SAUDE VIDA"), QStringLiteral("4.01.00"));
    QList<qint64> lotes;
    for (int i = 0; i < 4; ++i) {
        lotes << lote(op, QStringLiteral("C"));
        Guia g = consulta();
        (*g.linha)[QStringLiteral("NumGuiaPrestador")] = QStringLiteral("L%1").arg(i);
        guia(lotes.last(), op, QStringLiteral("C"), g);
    }
    std::vector<qint64> numeros(8);
    const std::vector<QString> erros = onThreads(8, [&](int i, DbConnection &c) {
        LoteNovoExportacao::Pedido p;
        p.idLote = lotes[i % 4];
        p.cliId = kCli;
        p.usuario = QStringLiteral("Mesa %1").arg(i);
        const LoteNovoExportacao::Resultado r = LoteNovoExportacao::exporta(c, p);
        if (!r.gravado())
            throw AppError(r.mensagem);
        numeros[size_t(i)] = r.numero;
    });
    for (const QString &e : erros)
        EXPECT_EQ(e, QString());
    std::sort(numeros.begin(), numeros.end());
    for (size_t i = 1; i < numeros.size(); ++i)
        EXPECT_EQ(numeros[i], numeros[i - 1] + 1);
    EXPECT_EQ(PastaLotes::arquivos().size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(lotLog(lotes[i % 4]).contains(QStringLiteral(" - Mesa %1 - Gerou o arquivo em: ").arg(i)));
}

// The demo lots: the three complete ones export valid files in their versions (the head office's
// zipped); the fourth, its guide's CNES taken away here, lists it and writes nothing.
TEST_F(LoteNovoExportacaoTest, DemoLots)
{
    struct Caso
    {
        qint64 lote;
        QString versao;
        bool zip;
    };
    struct CasoClinica : Caso
    {
        qint64 cli;
    };
    for (const CasoClinica &c : {CasoClinica{{54101, "4.01.00", true}, kCli}, CasoClinica{{54102, "3.03.03", false}, kOutraClinica},
                                 CasoClinica{{54103, "4.01.00", true}, kCli}}) {
        SCOPED_TRACE(c.lote);
        const LoteNovoExportacao::Resultado r = exporta(c.lote, c.cli);
        ASSERT_TRUE(r.gravado()) << r.mensagem.toStdString();
        EXPECT_EQ(TissArquivo::errosValidacao(r.caminho, c.versao), QString());
        EXPECT_EQ(QFileInfo::exists(r.caminho.left(r.caminho.size() - 4) + QStringLiteral(".zip")), c.zip);
    }
    TestDatabase::exec(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CnesExecutante=NULL WHERE GuID=54104"));
    const int antes = PastaLotes::arquivos().size();
    const LoteNovoExportacao::Resultado r = exporta(54104);
    EXPECT_EQ(r.mensagem, QStringLiteral("O arquivo XML não foi gerado. Corrija os dados abaixo e gere novamente:\n"
                                         "Guia 0000054104 - Ana Beatriz Costa: CNES do executante não informado."));
    EXPECT_EQ(PastaLotes::arquivos().size(), antes);
}

// The answer to the export's COMMIT lost (the server committed), then the server never
// answering (accepted, never a byte) or accepting and then saying nothing (the login done, every
// command held unanswered): the box comes when the confirming read's own bound is over, the file
// kept. The numbering queue's lock went with the lost session: nothing connects to give it back,
// so the confirming read is the only connection the server sees after the loss; once the server
// answers again, the next click settles the doubt and the one after it takes the next number.
TEST_F(LoteNovoExportacaoTest, AServerSilentAfterALostCommitMeetsOnlyTheBoundedRead)
{
    const struct
    {
        const char *nome;
        ProxyBanco::Conexao depois;
    } casos[] = {
        {"a server that never answers", ProxyBanco::Conexao::Calado},
        {"a server that accepts and then says nothing", ProxyBanco::Conexao::Mudo},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        const qint64 op = operadora(QStringLiteral("SAUDE VIDA"), QStringLiteral("4.01.00"));
        const qint64 l = lote(op, QStringLiteral("C"));
        guia(l, op, QStringLiteral("C"), consulta());

        ProxyBanco proxy;
        proxy.proximoCommit(ProxyBanco::Commit::RespostaPerdida, c.depois);
        const LoteNovoExportacao::Resultado r = exportaViaProxy(proxy, l);
        ASSERT_TRUE(proxy.commitInterceptado());
        EXPECT_EQ(proxy.conexoesDepoisDoCommit(), 1) << "the confirming read alone connects after the loss";
        EXPECT_EQ(r.tipo, LoteNovoExportacao::Resultado::Tipo::Incerto);
        EXPECT_FALSE(r.mensagem.isEmpty());
        EXPECT_EQ(PastaLotes::arquivos(), QStringList{r.caminho});
        const QList<Sequencia> s = sequencias();
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s[0].arquivo, r.caminho);

        // the next click first settles the doubt (the server had committed: the file stays)
        const LoteNovoExportacao::Resultado conferida = exporta(l);
        EXPECT_EQ(conferida.tipo, LoteNovoExportacao::Resultado::Tipo::Duvida) << conferida.mensagem.toStdString();
        EXPECT_EQ(PastaLotes::arquivos(), QStringList{r.caminho});
        const LoteNovoExportacao::Resultado seguinte = exporta(l);
        ASSERT_TRUE(seguinte.gravado()) << seguinte.mensagem.toStdString();
        EXPECT_EQ(seguinte.numero, 2);
    }
}

// A doubt whose save the program then cannot read in the database that took it (the program now
// in another database: here the same server given another identity) is never settled there:
// nothing is deleted, its record stays, the clerk is told once which server it waits for, and
// the lot's export is refused without a number. Back in its own database it is settled.
TEST_F(LoteNovoExportacaoTest, ADoubtIsSettledOnlyInTheDatabaseThatTookTheSave)
{
    const qint64 l = loteDeConsulta(QStringLiteral("O"));
    QString onde;
    const LoteNovoExportacao::Resultado r = exportaEmDuvida(l, ProxyBanco::Commit::NaoEnviado, &onde);
    const QStringList mantidos = PastaLotes::arquivos();
    ASSERT_EQ(mantidos.size(), 2);
    ASSERT_EQ(registros().size(), 1);

    const QString identidade =
        TestDatabase::scalar(QStringLiteral("SELECT Bd_Id FROM vestrel35_administradores.banco_identidade")).toString();
    ASSERT_FALSE(identidade.isEmpty());
    const auto volta = qScopeGuard([&] {
        TestDatabase::exec(QStringLiteral("UPDATE vestrel35_administradores.banco_identidade SET Bd_Id = ?"),
                           {identidade});
    });
    TestDatabase::exec(QStringLiteral("UPDATE vestrel35_administradores.banco_identidade SET Bd_Id = UUID()"));

    const QString espera =
        QStringLiteral("A gravação anterior do lote %1 ficou em dúvida no servidor de dados deste computador, e o "
                       "sistema está agora em outro banco de dados, onde ela não pode ser conferida.\nOs arquivos %2 e "
                       "%3 continuam mantidos na pasta %4.\nNão apague nenhum arquivo: o sistema confere a gravação "
                       "quando voltar a esse banco de dados.")
            .arg(QString::number(l), QFileInfo(mantidos[0]).fileName(), QFileInfo(mantidos[1]).fileName(),
                 QFileInfo(r.caminho).absolutePath());
    // the program's own check (after login, a connection back): told once, with the way out
    EXPECT_EQ(LoteRegistro::conferidas(*conn, LoteRegistro::Prova::Tipo::ArquivoNovo, kCli),
              QStringList{espera + kComoLiberar});
    EXPECT_EQ(LoteRegistro::conferidas(*conn, LoteRegistro::Prova::Tipo::ArquivoNovo, kCli), QStringList());
    // the export of the lot: refused with what it waits for, and the question of the way out; no
    // number
    const LoteNovoExportacao::Resultado outra = exporta(l);
    EXPECT_EQ(outra.tipo, LoteNovoExportacao::Resultado::Tipo::Incerto);
    EXPECT_EQ(outra.mensagem, espera + QStringLiteral("\n\n") + LoteRegistro::perguntaPoeDeLado())
        << outra.mensagem.toStdString();
    EXPECT_TRUE(outra.liberavel);
    EXPECT_EQ(PastaLotes::arquivos(), mantidos);
    EXPECT_EQ(registros().size(), 1);
    EXPECT_TRUE(sequencias().isEmpty());

    // its own database again: not committed there, so its files go and the lot exports
    TestDatabase::exec(QStringLiteral("UPDATE vestrel35_administradores.banco_identidade SET Bd_Id = ?"), {identidade});
    const QStringList ditas = LoteRegistro::conferidas(*conn, LoteRegistro::Prova::Tipo::ArquivoNovo, kCli);
    ASSERT_EQ(ditas.size(), 1);
    EXPECT_TRUE(ditas[0].startsWith(QStringLiteral("A gravação do lote %1 foi conferida: o lote não foi exportado.\n"
                                                   "O sistema apagou os arquivos ")
                                        .arg(l)))
        << ditas[0].toStdString();
    EXPECT_TRUE(PastaLotes::arquivos().isEmpty());
    EXPECT_TRUE(registros().isEmpty());
    EXPECT_TRUE(exporta(l).gravado());
}

// The program killed while it reads what became of a COMMIT whose answer was lost (the server
// committed it, or never got it): the record made before the COMMIT stays, and the next export of
// the lot settles it first, so no number is ever carried by two files.
TEST_F(LoteNovoExportacaoTest, AKillDuringTheConfirmingReadLeavesTheRecordAndNoNumberTwice)
{
    for (const bool gravou : {true, false}) {
        SCOPED_TRACE(gravou ? "the server committed" : "the COMMIT never reached the server");
        SetUp();
        const qint64 l = loteDeConsulta();
        {
            ProxyBanco proxy;
            // the read after the loss meets a server that never answers: the export waits there
            proxy.proximoCommit(gravou ? ProxyBanco::Commit::RespostaPerdida : ProxyBanco::Commit::NaoEnviado,
                                ProxyBanco::Conexao::Calado);
            const pid_t filho = ::fork();
            ASSERT_GE(filho, 0);
            if (filho == 0) {
                try {
                    exportaViaProxy(proxy, l);
                } catch (...) {
                }
                ::_exit(0);
            }
            // killed once its COMMIT went out
            proxy.esperaCommit(30000);
            ::kill(filho, SIGKILL);
            int estado = 0;
            ::waitpid(filho, &estado, 0);
            ASSERT_TRUE(proxy.commitInterceptado());
            ASSERT_TRUE(WIFSIGNALED(estado)) << "the export ended before it was killed";
        }
        ASSERT_EQ(registros().size(), 1);
        ASSERT_EQ(numerosDosArquivos(), QList<qint64>{1});

        const LoteNovoExportacao::Resultado conferida = exporta(l);
        EXPECT_EQ(conferida.tipo, LoteNovoExportacao::Resultado::Tipo::Duvida);
        EXPECT_TRUE(conferida.mensagem.contains(gravou ? QStringLiteral("o lote foi exportado")
                                                       : QStringLiteral("o lote não foi exportado")))
            << conferida.mensagem.toStdString();
        EXPECT_TRUE(registros().isEmpty());
        EXPECT_EQ(numerosDosArquivos(), gravou ? QList<qint64>{1} : QList<qint64>{});
        const LoteNovoExportacao::Resultado seguinte = exporta(l);
        ASSERT_TRUE(seguinte.gravado()) << seguinte.mensagem.toStdString();
        EXPECT_EQ(seguinte.numero, gravou ? 2 : 1);
        EXPECT_EQ(numerosDosArquivos(), gravou ? QList<qint64>({1, 2}) : QList<qint64>{1});
    }
}

// The program killed after its file is in place and before its COMMIT is sent (held on the lot's
// row, which another desk locks): while it is held, a check made by another copy of the program
// leaves its record and file alone; once killed, the record made before the file took its name
// stays; the next export of the lot tells that export was not exported and that the program
// removed its file (the record names its bytes); the export then takes the number again: one
// file for the number.
TEST_F(LoteNovoExportacaoTest, AKillBeforeTheCommitLeavesTheRecordOfItsFiles)
{
    const qint64 l = loteDeConsulta();
    {
        QSqlDatabase outraMesa = TestDatabase::connection(QStringLiteral("outra-mesa"));
        ASSERT_TRUE(outraMesa.transaction());
        QSqlQuery trava(outraMesa);
        ASSERT_TRUE(trava.exec(
            QStringLiteral("SELECT IdLote FROM vestrel35_guias.lotenovopadrao WHERE IdLote = %1 FOR UPDATE").arg(l)));
        const pid_t filho = ::fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            try {
                const auto propria = makeTestConnection(); // never the parent's session
                exporta(l, kCli, propria.get());
            } catch (...) {
            }
            ::_exit(0);
        }
        const bool esperou = TestDatabase::waitForLockWait();
        // while that export runs (another copy of the program), a check here leaves its record
        // and its file alone: it neither settles it nor tells anything of it
        const QList<LoteRegistro::Conferencia> durante =
            esperou ? LoteRegistro::confereDuvidas(*conn, LoteRegistro::Prova::Tipo::ArquivoNovo, kCli)
                    : QList<LoteRegistro::Conferencia>();
        const qsizetype registrosDurante = registros().size(), arquivosDurante = PastaLotes::arquivos().size();
        ::kill(filho, SIGKILL);
        int estado = 0;
        ::waitpid(filho, &estado, 0);
        outraMesa.rollback();
        ASSERT_TRUE(esperou);
        ASSERT_TRUE(WIFSIGNALED(estado));
        EXPECT_TRUE(durante.isEmpty());
        EXPECT_EQ(registrosDurante, 1);
        EXPECT_EQ(arquivosDurante, 1);
    }
    ASSERT_EQ(registros().size(), 1);
    const QStringList deixados = PastaLotes::arquivos();
    ASSERT_EQ(deixados.size(), 1);

    const LoteNovoExportacao::Resultado conferida = exporta(l);
    EXPECT_EQ(conferida.tipo, LoteNovoExportacao::Resultado::Tipo::Duvida);
    EXPECT_EQ(conferida.mensagem,
              QStringLiteral("A gravação do lote %1 foi conferida: o lote não foi exportado.\nO sistema apagou o "
                             "arquivo %2 da pasta %3.\nGere o XML novamente.")
                  .arg(QString::number(l), QFileInfo(deixados[0]).fileName(), QFileInfo(deixados[0]).absolutePath()))
        << conferida.mensagem.toStdString();
    EXPECT_TRUE(PastaLotes::arquivos().isEmpty());
    EXPECT_TRUE(registros().isEmpty());
    EXPECT_TRUE(sequencias().isEmpty());
    const LoteNovoExportacao::Resultado seguinte = exporta(l);
    ASSERT_TRUE(seguinte.gravado()) << seguinte.mensagem.toStdString();
    EXPECT_EQ(seguinte.numero, 1);
    EXPECT_EQ(numerosDosArquivos(), QList<qint64>{1});
}

// The folder of the records unusable (a file in its place, a link to another folder, another
// user's folder): the record cannot be made, so nothing is committed (no number, no log line,
// no file) and the box says why.
TEST_F(LoteNovoExportacaoTest, NoRecordNoCommit)
{
    const QString pasta = LoteRegistro::pastaDuvidas();
    QTemporaryDir outra;
    struct Caso
    {
        const char *nome;
        std::function<bool()> prepara;
        QString motivo;
        bool soRoot = false;
    };
    const Caso casos[] = {
        {"a file in its place", [&] { return gravaBytes(pasta, "x"); },
         QStringLiteral("%1 não é uma pasta").arg(pasta)},
        {"a link to another folder", [&] { return ArquivoPrivado::planta(outra.path(), pasta); },
         QStringLiteral("%1 é um link simbólico, e o programa não grava através de links").arg(pasta)},
        {"another user's folder",
         [&] { return QDir().mkpath(pasta) && ::chown(QFile::encodeName(pasta).constData(), 65534, 65534) == 0; },
         QStringLiteral("%1 pertence a outro usuário do computador").arg(pasta), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.soRoot && ::geteuid() != 0)
            continue;
        SetUp();
        QFile::remove(pasta);
        const qint64 l = loteDeConsulta();
        const QString log = lotLog(l);
        ASSERT_TRUE(c.prepara());
        const LoteNovoExportacao::Resultado r = exporta(l);
        EXPECT_EQ(r.tipo, LoteNovoExportacao::Resultado::Tipo::Falha);
        EXPECT_EQ(r.mensagem, QStringLiteral("O lote %1 não foi exportado, e nada foi gravado: antes de confirmar uma "
                                             "exportação o sistema guarda um registro dela, para conferi-la se a "
                                             "conexão com o servidor cair, e não conseguiu guardá-lo: %2.\nPeça ao "
                                             "suporte que corrija isso e gere o XML novamente.")
                                  .arg(QString::number(l), c.motivo));
        EXPECT_TRUE(sequencias().isEmpty());
        EXPECT_EQ(lotLog(l), log);
        EXPECT_TRUE(PastaLotes::arquivos().isEmpty());
        EXPECT_TRUE(QDir(outra.path()).isEmpty());
        QFile::remove(pasta);
    }
    QDir(pasta).removeRecursively();
}

// A record is acted on only when it is the user's own file, whole, and names the very files its
// export wrote in that export's folder, of its own number. A damaged one (naming a file outside
// the folder, no node, a link, another user's, cut short, an earlier export's file with its true
// node and bytes, a name cut by a NUL) deletes nothing and holds the lot: the box names the
// record and asks whether to set it aside, and the lot takes no number. A kept file replaced
// since is left, and the box says so.
TEST_F(LoteNovoExportacaoTest, ARecordDeletesOnlyTheFilesItsSaveWrote)
{
    QTemporaryDir fora;
    const QString alheio = fora.filePath(QStringLiteral("do-usuario.xml"));
    struct Caso
    {
        const char *nome;
        // edits the record (and the files); `anterior`: an earlier committed export's XML
        std::function<bool(const QString &registro, const QString &xml, const QString &anterior)> altera;
        bool danificado;
        bool soRoot = false;
    };
    const auto editaArquivo = [](const QString &reg, const std::function<void(QJsonObject &)> &f) {
        QJsonObject o = leJson(reg);
        QJsonArray a = o.value(QStringLiteral("arquivos")).toArray();
        QJsonObject um = a.at(0).toObject();
        f(um);
        a.replace(0, um);
        o.insert(QStringLiteral("arquivos"), a);
        return gravaBytes(reg, QJsonDocument(o).toJson());
    };
    const Caso casos[] = {
        {"a file outside the folder",
         [&](const QString &reg, const QString &, const QString &) {
             return editaArquivo(reg, [&](QJsonObject &a) {
                 a.insert(QStringLiteral("nome"), alheio);
             });
         },
         true},
        {"the folder outside the lots' folder",
         [&](const QString &reg, const QString &, const QString &) {
             QJsonObject o = leJson(reg);
             o.insert(QStringLiteral("pasta"), fora.path());
             return gravaBytes(reg, QJsonDocument(o).toJson());
         },
         true},
        {"no node", [&](const QString &reg, const QString &, const QString &) {
             return editaArquivo(reg, [](QJsonObject &a) { a.remove(QStringLiteral("no")); });
         }, true},
        {"node 0:0", [&](const QString &reg, const QString &, const QString &) {
             return editaArquivo(reg, [](QJsonObject &a) { a.insert(QStringLiteral("no"), QStringLiteral("0:0")); });
         }, true},
        {"a link", [&](const QString &reg, const QString &, const QString &) {
             const QString copia = fora.filePath(QStringLiteral("registro.json"));
             return QFile::copy(reg, copia) && QFile::remove(reg) && ArquivoPrivado::planta(copia, reg);
         }, true},
        {"cut short", [&](const QString &reg, const QString &, const QString &) {
             QFile f(reg);
             return f.open(QIODevice::ReadWrite) && f.resize(f.size() / 2);
         }, true},
        {"another user's", [&](const QString &reg, const QString &, const QString &) {
             return ::chown(QFile::encodeName(reg).constData(), 65534, 65534) == 0;
         }, true, true},
        // the earlier export's XML with its true node and bytes: a file of another number
        {"an earlier export's file", [&](const QString &reg, const QString &, const QString &anterior) {
             QFile f(anterior);
             struct stat st = {};
             if (!f.open(QIODevice::ReadOnly) || ::stat(QFile::encodeName(anterior).constData(), &st))
                 return false;
             const QString hash = ResumoRapido::de(f);
             return editaArquivo(reg, [&](QJsonObject &a) {
                 a.insert(QStringLiteral("nome"), QFileInfo(anterior).fileName());
                 a.insert(QStringLiteral("no"), QStringLiteral("%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino)));
                 a.insert(QStringLiteral("xxh3"), hash);
             });
         }, true},
        {"a name cut by a NUL", [&](const QString &reg, const QString &xml, const QString &) {
             return editaArquivo(reg, [&](QJsonObject &a) {
                 a.insert(QStringLiteral("nome"), QString(QFileInfo(xml).fileName() + QChar(0) + QStringLiteral("x")));
             });
         }, true},
        {"the kept file replaced", [&](const QString &, const QString &xml, const QString &) {
             const QString copia = xml + QStringLiteral(".copia");
             return QFile::copy(xml, copia) && QFile::remove(xml) && QFile::rename(copia, xml);
         }, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.soRoot && ::geteuid() != 0)
            continue;
        SetUp();
        ASSERT_TRUE(gravaBytes(alheio, "do usuário"));
        const qint64 l = loteDeConsulta();
        const LoteNovoExportacao::Resultado anterior = exporta(l);
        ASSERT_TRUE(anterior.gravado());
        const LoteNovoExportacao::Resultado r = exportaEmDuvida(l, ProxyBanco::Commit::NaoEnviado);
        ASSERT_EQ(registros().size(), 1);
        const QString reg = registro();
        ASSERT_TRUE(c.altera(reg, r.caminho, anterior.caminho));
        const QStringList antes = PastaLotes::arquivos();

        const LoteNovoExportacao::Resultado depois = exporta(l);
        if (c.danificado) {
            EXPECT_EQ(depois.tipo, LoteNovoExportacao::Resultado::Tipo::Incerto);
            const QString danificado =
                QStringLiteral("O registro de uma gravação anterior do lote %1 está danificado, e o sistema não pode "
                               "conferi-la: nenhum arquivo foi apagado, e o lote não será exportado de novo enquanto "
                               "esse registro estiver lá.\nO registro é o arquivo %2.")
                    .arg(QString::number(l), reg);
            EXPECT_EQ(depois.mensagem, danificado + QStringLiteral("\n\n") + LoteRegistro::perguntaPoeDeLado())
                << depois.mensagem.toStdString();
            EXPECT_TRUE(depois.liberavel);
            EXPECT_EQ(PastaLotes::arquivos(), antes);
            EXPECT_TRUE(QFileInfo::exists(reg) || QFileInfo(reg).isSymLink());
            // told once by the program's own check
            EXPECT_EQ(LoteRegistro::conferidas(*conn, LoteRegistro::Prova::Tipo::ArquivoNovo, kCli),
                      QStringList{danificado + kComoLiberar});
            EXPECT_EQ(LoteRegistro::conferidas(*conn, LoteRegistro::Prova::Tipo::ArquivoNovo, kCli), QStringList());
            EXPECT_EQ(sequencias().size(), 1);
        } else {
            const QString deixado = r.caminho;
            EXPECT_EQ(depois.tipo, LoteNovoExportacao::Resultado::Tipo::Duvida);
            EXPECT_EQ(depois.mensagem,
                      QStringLiteral("A gravação do lote %1 foi conferida: o lote não foi exportado.\nO sistema deixou "
                                     "o arquivo %2 na pasta %3: ele não é mais o arquivo desta gravação, ou não pôde "
                                     "ser conferido. Confira-o antes de enviá-lo.\nGere o XML novamente.")
                          .arg(QString::number(l), QFileInfo(deixado).fileName(), QFileInfo(deixado).absolutePath()));
            EXPECT_EQ(PastaLotes::arquivos(), antes);
            EXPECT_TRUE(registros().isEmpty());
        }
        EXPECT_TRUE(QFileInfo::exists(anterior.caminho));
        EXPECT_EQ(ArquivoPrivado::conteudo(alheio), QByteArray("do usuário"));
    }
}

// The export (its XML and its ZIP) stopped right after each of its steps in turn, as a kill leaves
// it and as a power cut does; then the program started again: its check after the login and the
// next export of the lot settle it by themselves. Never a box asking the clerk to delete a file,
// never one number in two files, and the numbers the database records are the files in the folder.
TEST_F(LoteNovoExportacaoTest, EveryStepStoppedIsSettledByTheProgramWithOneFilePerNumber)
{
    for (const bool corte : {false, true}) {
        QStringList vistos;
        for (int k = 1;; ++k) {
            SetUp();
            const qint64 l = loteDeConsulta(QStringLiteral("O"));
            const Interrupcoes::Parada p = Interrupcoes::exportaAte(k, [&] {
                const auto propria = makeTestConnection(); // never the parent's session
                exporta(l, kCli, propria.get());
            });
            if (p.acabou)
                break;
            const std::string onde = (corte ? "a power cut after " : "a kill after ") + p.passos.last().toStdString();
            SCOPED_TRACE(onde);
            vistos << p.passos.last();
            if (corte)
                Interrupcoes::quedaDeEnergia(p);

            QStringList ditos = LoteRegistro::conferidas(*conn, LoteRegistro::Prova::Tipo::ArquivoNovo, kCli);
            const LoteNovoExportacao::Resultado seguinte = exporta(l);
            ditos << seguinte.mensagem;
            ASSERT_TRUE(seguinte.gravado()) << seguinte.mensagem.toStdString();
            for (const QString &t : ditos)
                EXPECT_FALSE(Interrupcoes::pedeParaApagar(t)) << t.toStdString();
            EXPECT_TRUE(registros().isEmpty()) << registros().join(QLatin1Char(' ')).toStdString();

            QList<qint64> gravados;
            for (const QVariantList &linha : TestDatabase::rows(
                     QStringLiteral("SELECT GSSequencial, GSTArquivo FROM vestrel35_guias.sequencial_guia ORDER BY GSSequencial"))) {
                gravados << linha.at(0).toLongLong();
                EXPECT_TRUE(QFileInfo::exists(linha.at(1).toString())) << linha.at(1).toString().toStdString();
            }
            EXPECT_EQ(Interrupcoes::numerosDosXml(), gravados);
            // the XML and its ZIP of each number, and nothing else (no temporary file left)
            EXPECT_EQ(PastaLotes::arquivos().size(), 2 * gravados.size())
                << PastaLotes::arquivos().join(QLatin1Char(' ')).toStdString();
        }
        EXPECT_EQ(vistos, QStringList({"numero", "xml escrito", "zip escrito", "registro escrito", "registro no lugar",
                                       "registro duravel", "xml no lugar", "zip no lugar", "banco",
                                       "pasta sincronizada", "antes do commit", "commit", "registro apagado"}));
    }
}

// The way out of a doubt only a person ends (its record damaged; its database moved away for
// good), taken on purpose: the record set aside as it is, every file kept, and the lot exported
// again. A doubt the program settles itself is never set aside.
TEST_F(LoteNovoExportacaoTest, TheWayOutSetsAsideOnlyARecordAPersonEndsAndKeepsEveryFile)
{
    const QString identidade =
        TestDatabase::scalar(QStringLiteral("SELECT Bd_Id FROM vestrel35_administradores.banco_identidade")).toString();
    const auto volta = qScopeGuard([&] {
        TestDatabase::exec(QStringLiteral("UPDATE vestrel35_administradores.banco_identidade SET Bd_Id = ?"),
                           {identidade});
    });
    struct Caso
    {
        const char *nome;
        std::function<bool()> prepara; // after the doubt is made
    };
    const Caso casos[] = {
        {"a damaged record",
         [&] {
             QFile f(registro());
             return f.open(QIODevice::ReadWrite) && f.resize(f.size() / 2);
         }},
        {"a database moved for good",
         [&] {
             TestDatabase::exec(QStringLiteral("UPDATE vestrel35_administradores.banco_identidade SET Bd_Id = UUID()"));
             return true;
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        const qint64 l = loteDeConsulta();
        exportaEmDuvida(l, ProxyBanco::Commit::NaoEnviado);
        const QStringList mantidos = PastaLotes::arquivos();
        ASSERT_EQ(mantidos.size(), 1);
        const QString nome = registros().value(0);
        ASSERT_TRUE(c.prepara());
        const QByteArray texto = ArquivoPrivado::conteudo(registro());

        const LoteNovoExportacao::Resultado antes = exporta(l);
        EXPECT_EQ(antes.tipo, LoteNovoExportacao::Resultado::Tipo::Incerto);
        EXPECT_TRUE(antes.liberavel);
        EXPECT_EQ(LoteRegistro::poeDeLado(*conn, LoteRegistro::Prova::Tipo::ArquivoNovo, kCli, l),
                  QStringLiteral("O registro da gravação anterior do lote %1 foi posto de lado na pasta %2; nenhum "
                                 "arquivo foi apagado.\nGere o XML novamente.")
                      .arg(QString::number(l), LoteRegistro::pastaDeixados()));
        EXPECT_TRUE(registros().isEmpty());
        EXPECT_EQ(ArquivoPrivado::conteudo(LoteRegistro::pastaDeixados() + QLatin1Char('/') + nome), texto);
        EXPECT_EQ(PastaLotes::arquivos(), mantidos);

        const LoteNovoExportacao::Resultado depois = exporta(l);
        ASSERT_TRUE(depois.gravado()) << depois.mensagem.toStdString();
        EXPECT_TRUE(PastaLotes::arquivos().contains(depois.caminho));
        EXPECT_TRUE(mantidos.size() == 1 && QFileInfo::exists(mantidos.first()));
        // the records set aside are never read again
        EXPECT_EQ(LoteRegistro::conferidas(*conn, LoteRegistro::Prova::Tipo::ArquivoNovo, kCli), QStringList());
        TestDatabase::exec(QStringLiteral("UPDATE vestrel35_administradores.banco_identidade SET Bd_Id = ?"), {identidade});
    }

    // a doubt of this database, which the program settles: nothing set aside
    SetUp();
    const qint64 l = loteDeConsulta();
    exportaEmDuvida(l, ProxyBanco::Commit::NaoEnviado);
    EXPECT_EQ(LoteRegistro::poeDeLado(*conn, LoteRegistro::Prova::Tipo::ArquivoNovo, kCli, l),
              QStringLiteral("Não há registro a pôr de lado: a gravação anterior do lote %1 é conferida pelo sistema.")
                  .arg(l));
    EXPECT_EQ(registros().size(), 1);
    EXPECT_EQ(exporta(l).tipo, LoteNovoExportacao::Resultado::Tipo::Duvida);
    EXPECT_TRUE(PastaLotes::arquivos().isEmpty());
}

// The records the two earlier versions left are read in their own forms, so a doubt standing at
// the upgrade never holds its lot: the last version's (the identity of @@server_uid, the files'
// nodes and hashes) is settled as today's; the one before (no mark, no database, the files' whole
// paths) by the proof alone, and its files, whose bytes it never knew, are named as not valid.
TEST_F(LoteNovoExportacaoTest, RecordsOfTheEarlierVersionsAreReadInTheirOwnForms)
{
    const auto reescreve = [&](const std::function<QJsonObject(QJsonObject)> &forma, const QString &nome) {
        const QString antigo = registro();
        const QJsonObject o = forma(leJson(antigo));
        EXPECT_TRUE(QFile::remove(antigo));
        return gravaBytes(LoteRegistro::pastaDuvidas() + QLatin1Char('/') + nome, QJsonDocument(o).toJson());
    };
    {
        SCOPED_TRACE("the last version's");
        const qint64 l = loteDeConsulta();
        const LoteNovoExportacao::Resultado r = exportaEmDuvida(l, ProxyBanco::Commit::NaoEnviado);
        const QString nome = registros().value(0);
        const QString legado =
            TestDatabase::scalar(QStringLiteral("SELECT CONCAT(@@server_uid, ' ', Bd_Id) FROM "
                                                "vestrel35_administradores.banco_identidade"))
                .toString();
        ASSERT_TRUE(reescreve(
            [&](QJsonObject o) {
                o.remove(QStringLiteral("forma"));
                // its files' hashes were BLAKE2b-256
                QJsonArray arquivos;
                for (const QJsonValue &v : o.value(QStringLiteral("arquivos")).toArray()) {
                    QJsonObject a = v.toObject();
                    a.remove(QStringLiteral("xxh3"));
                    a.insert(QStringLiteral("blake2b"),
                             QString::fromLatin1(QCryptographicHash::hash(ArquivoPrivado::conteudo(r.caminho),
                                                                          QCryptographicHash::Blake2b_256)
                                                     .toHex()));
                    arquivos.append(a);
                }
                o.insert(QStringLiteral("arquivos"), arquivos);
                o.insert(QStringLiteral("banco"), legado);
                o.insert(QStringLiteral("servidor"), QStringLiteral("pelo socket /tmp/x.sock (banco vestrel35_clientes)"));
                return o;
            },
            nome));
        const LoteNovoExportacao::Resultado depois = exporta(l);
        EXPECT_EQ(depois.tipo, LoteNovoExportacao::Resultado::Tipo::Duvida);
        EXPECT_EQ(depois.mensagem, QStringLiteral("A gravação do lote %1 foi conferida: o lote não foi exportado.\nO "
                                                  "sistema apagou o arquivo %2 da pasta %3.\nGere o XML novamente.")
                                       .arg(QString::number(l), QFileInfo(r.caminho).fileName(),
                                            QFileInfo(r.caminho).absolutePath()))
            << depois.mensagem.toStdString();
        EXPECT_TRUE(PastaLotes::arquivos().isEmpty());
        EXPECT_TRUE(registros().isEmpty());
    }
    {
        SCOPED_TRACE("the one before");
        SetUp();
        const qint64 l = loteDeConsulta();
        const LoteNovoExportacao::Resultado r = exportaEmDuvida(l, ProxyBanco::Commit::NaoEnviado);
        ASSERT_TRUE(reescreve(
            [&](QJsonObject o) {
                return QJsonObject{{QStringLiteral("tipo"), o.value(QStringLiteral("tipo"))},
                                   {QStringLiteral("cli"), o.value(QStringLiteral("cli"))},
                                   {QStringLiteral("lote"), o.value(QStringLiteral("lote"))},
                                   {QStringLiteral("numero"), o.value(QStringLiteral("numero"))},
                                   {QStringLiteral("marca"), o.value(QStringLiteral("marca"))},
                                   {QStringLiteral("arquivos"), QJsonArray{r.caminho}},
                                   {QStringLiteral("quando"), o.value(QStringLiteral("quando"))}};
            },
            QStringLiteral("novo-%1-%2-%3.json").arg(kCli).arg(l).arg(r.numero)));
        const LoteNovoExportacao::Resultado depois = exporta(l);
        EXPECT_EQ(depois.tipo, LoteNovoExportacao::Resultado::Tipo::Duvida);
        EXPECT_EQ(depois.mensagem,
                  QStringLiteral("A gravação do lote %1 foi conferida: o lote não foi exportado.\nO arquivo %2, na pasta "
                                 "%3, é de uma exportação que não foi concluída: ele não vale e não deve ser enviado.\n"
                                 "Gere o XML novamente.")
                      .arg(QString::number(l), QFileInfo(r.caminho).fileName(), QFileInfo(r.caminho).absolutePath()))
            << depois.mensagem.toStdString();
        EXPECT_TRUE(registros().isEmpty());
        EXPECT_TRUE(exporta(l).gravado());
    }
}

// Many records in the folder: another clinic's are chosen out by their names and never opened;
// many damaged ones of this clinic are told in one short text naming the folder once.
TEST_F(LoteNovoExportacaoTest, ManyRecordsAreChosenByNameAndToldInAFewLines)
{
    const QString pasta = LoteRegistro::pastaDuvidas();
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString marca(32, QLatin1Char('a'));
    for (int i = 1; i <= 3000; ++i)
        ASSERT_TRUE(gravaBytes(pasta + QStringLiteral("/novo-%1-%2-%3-%4.json").arg(kOutraClinica).arg(i).arg(i).arg(marca), {}));
    for (int i = 1; i <= 300; ++i)
        ASSERT_TRUE(gravaBytes(pasta + QStringLiteral("/novo-%1-%2-%3-%4.json").arg(kCli).arg(i).arg(i).arg(marca), {}));

    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler antes = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        avisos << m;
    });
    const QStringList ditos = LoteRegistro::conferidas(*conn, LoteRegistro::Prova::Tipo::ArquivoNovo, kCli);
    qInstallMessageHandler(antes);

    ASSERT_EQ(ditos.size(), 1);
    EXPECT_TRUE(ditos[0].startsWith(QStringLiteral("Os registros de 300 gravações anteriores (lotes 1, 2, 3, 4, 5, 6, 7, "
                                                   "8, 9, 10 e outros 290) estão danificados")))
        << ditos[0].toStdString();
    EXPECT_EQ(ditos[0].count(pasta), 1);
    EXPECT_LT(ditos[0].size(), 600);
    EXPECT_EQ(avisos.size(), 300);
    for (const QString &a : std::as_const(avisos))
        EXPECT_FALSE(a.contains(QStringLiteral("/novo-%1-").arg(kOutraClinica))) << a.toStdString();
    // told once in the program's run
    EXPECT_EQ(LoteRegistro::conferidas(*conn, LoteRegistro::Prova::Tipo::ArquivoNovo, kCli), QStringList());
}

} // namespace LoteNovoExportacaoCasos

