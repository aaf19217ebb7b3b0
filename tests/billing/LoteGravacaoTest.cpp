// The save of a lot file: the number taken with the file, all or nothing, the folder, the ZIP,
// the schema check before saving, and desks saving at once.
#include "ConnectionKiller.h"
#include "ConsultaFixture.h"
#include "DataTestConnection.h"
#include "FixedClock.h"
#include "LoteGravacao.h"
#include "TissArquivo.h"
#include "TissValidador.h"
#include "common/TissEsquemas.h"
#include "platform/AppError.h"
#include "platform/Folders.h"
#include "platform/LocalSettings.h"
#include "PastaLotes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>
#include <zip.h>

namespace LoteGravacaoCasos {

namespace {

const QDateTime kMomento(QDate(2024, 5, 10), QTime(14, 30, 5));

using Linha = TissArquivo::Sequencia;
QList<Linha> linhas() { return TissArquivo::sequencias(); }

std::unique_ptr<TissMensagem> mensagem(const QString &lote = QStringLiteral("77"), const ConsultaGuia &g = {})
{
    TissMensagem::Cabecalho c = cabecalhoExemplo();
    c.numeroLote = lote;
    auto m = std::make_unique<TissMensagem>(*TissVersaoLote::doCodigo(9), c);
    escreveConsulta(*m, g);
    return m;
}

// The name the next save will give (the same message, the number it will take, the fixed clock).
QString nomePrevisto(qint64 numero, const QString &lote = QStringLiteral("77"))
{
    return mensagem(lote)->finaliza(numero, kMomento).nome;
}

QByteArray entradaZip(const QString &zipPath, QString *nome, int *entradas, int *metodo)
{
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &err);
    if (!za)
        return {};
    *entradas = int(zip_get_num_entries(za, 0));
    zip_stat_t st;
    zip_stat_index(za, 0, 0, &st);
    *nome = QString::fromUtf8(st.name);
    *metodo = st.comp_method;
    QByteArray dados(qsizetype(st.size), '\0');
    zip_file_t *zf = zip_fopen_index(za, 0, 0);
    zip_fread(zf, dados.data(), st.size);
    zip_fclose(zf);
    zip_close(za);
    return dados;
}

class LoteGravacaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({QStringLiteral("vestrel35_guias.sequencial_guia")});
        QDir(Folders::xmlDir()).removeRecursively();
        conn = makeTestConnection();
        pedido = LoteGravacao::Pedido();
        pedido.pasta = LoteGravacao::pastaDaOperadora(QStringLiteral("UNIMED"));
        LocalSettings::remove(QString::fromLatin1(LocalSettings::Keys::Pastas), QString::fromLatin1(TissEsquemas::kChave));
        FolderSync::replaceFileSync({});
    }
    void TearDown() override
    {
        FolderSync::replaceFileSync({});
        LocalSettings::remove(QString::fromLatin1(LocalSettings::Keys::Pastas), QString::fromLatin1(TissEsquemas::kChave));
    }

    LoteGravacao::Resultado grava(TissMensagem &m) { return LoteGravacao::grava(*conn, m, seq, pedido); }
    QString pastaDoDia() const
    {
        return Folders::xmlDir() + QStringLiteral("/2024-05-10/UNIMED/");
    }

    FixedClock clock{kMomento};
    std::unique_ptr<DbConnection> conn;
    SequencialGuiaReserva seq;
    LoteGravacao::Pedido pedido;
};

} // namespace

TEST_F(LoteGravacaoTest, SavesTheFileWithItsNumberAndTheCallersWrites)
{
    pedido.zip = true;
    QString registrado;
    pedido.escritas = [&](DbConnection &c, const QString &caminho) {
        EXPECT_TRUE(c.inTransaction());
        registrado = caminho;
    };
    const auto m = mensagem();
    const LoteGravacao::Resultado r = grava(*m);
    ASSERT_TRUE(r.gravado()) << r.mensagem.toStdString();
    EXPECT_EQ(r.numero, 1);
    EXPECT_EQ(r.caminho, pastaDoDia() + TissMensagem::nomeArquivo(1, r.hash));
    EXPECT_EQ(registrado, r.caminho);
    EXPECT_EQ(TissArquivo::hashRecalculado(r.caminho), r.hash);
    EXPECT_EQ(TissArquivo::errosValidacao(r.caminho, QStringLiteral("4.01.00")), QString());

    const QList<Linha> l = linhas();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].numero, 1);
    EXPECT_EQ(l[0].gst, QStringLiteral("1"));
    EXPECT_EQ(l[0].lote, QStringLiteral("77"));
    EXPECT_EQ(l[0].arquivo, r.caminho);
    EXPECT_EQ(l[0].guia, QStringLiteral("LOTECONSUL"));

    // the ZIP of the same stem: one deflated entry under the bare name, the same bytes
    const QString zip = r.caminho.left(r.caminho.size() - 4) + QStringLiteral(".zip");
    EXPECT_EQ(PastaLotes::arquivos(), QStringList({r.caminho, zip}));
    QString nome;
    int entradas = 0, metodo = -1;
    QFile xml(r.caminho);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_EQ(entradaZip(zip, &nome, &entradas, &metodo), xml.readAll());
    EXPECT_EQ(entradas, 1);
    EXPECT_EQ(nome, QFileInfo(r.caminho).fileName());
    EXPECT_EQ(metodo, ZIP_CM_DEFLATE);

    // the same lot again, without ZIP: the next number, another name, no archive
    pedido.zip = false;
    const LoteGravacao::Resultado r2 = grava(*mensagem());
    ASSERT_TRUE(r2.gravado()) << r2.mensagem.toStdString();
    EXPECT_EQ(r2.numero, 2);
    EXPECT_NE(r2.caminho, r.caminho);
    EXPECT_EQ(PastaLotes::arquivos().size(), 3);
    EXPECT_FALSE(QFileInfo::exists(r2.caminho.left(r2.caminho.size() - 4) + QStringLiteral(".zip")));
}

TEST_F(LoteGravacaoTest, ProblemsTakeNoNumberAndWriteNothing)
{
    ConsultaGuia g;
    g.numCarteira = QString();
    const auto m = mensagem(QStringLiteral("77"), g);
    const LoteGravacao::Resultado r = grava(*m);
    EXPECT_EQ(r.tipo, LoteGravacao::Resultado::Tipo::Problemas);
    EXPECT_EQ(r.mensagem, QStringLiteral("O arquivo XML não foi gerado. Corrija os dados abaixo e gere novamente:\n"
                                         "Guia G0001 - MARIA SILVA: Número da carteira não informado."));
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_TRUE(PastaLotes::arquivos().isEmpty());
}

// Each failure, before or after the number was taken: no row, no XML or ZIP, and the next save
// takes the number the failed one would have had.
TEST_F(LoteGravacaoTest, FailuresLeaveNoRowNoFileAndNoGap)
{
    using Tipo = LoteGravacao::Resultado::Tipo;
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara;
        Tipo tipo;
        QString inicioMensagem;
    };
    const QString pastaDia = pastaDoDia();
    const Caso casos[] = {
        {"unreadable schema",
         [&] {
             // a schemas folder of the settings whose file of the version is broken
             static QTemporaryDir quebrada;
             QDir(quebrada.path()).mkpath(QStringLiteral("4_01_00"));
             QFile xsd(quebrada.filePath(QStringLiteral("4_01_00/tissV4_01_00.xsd")));
             if (xsd.open(QIODevice::WriteOnly))
                 xsd.write("<schema xmlns=\"http://www.w3.org/2001/XMLSchema\"><element");
             LocalSettings::setValue(QString::fromLatin1(LocalSettings::Keys::Pastas),
                                     QString::fromLatin1(TissEsquemas::kChave), quebrada.path());
         },
         Tipo::Falha, QStringLiteral("O esquema TISS 4.01.00 não pôde ser lido: ")},
        {"folder", [&] { pedido.pasta = LoteGravacao::pastaDaOperadora(QStringLiteral("A/B")); }, Tipo::Pasta,
         QStringLiteral("Não foi possível criar o diretório.")},
        {"dot-dot folder", [&] { pedido.pasta = LoteGravacao::pastaDaOperadora(QStringLiteral("..")); }, Tipo::Pasta,
         QStringLiteral("Não foi possível criar o diretório.")},
        {"unwritable file",
         [&] {
             // a folder where the file should go
             QDir().mkpath(pastaDia + nomePrevisto(1));
         },
         Tipo::Falha, QStringLiteral("Não foi possível gravar o arquivo ")},
        {"zip",
         [&] {
             pedido.zip = true;
             const QString n = nomePrevisto(1);
             QDir().mkpath(pastaDia + n.left(n.size() - 4) + QStringLiteral(".zip"));
         },
         Tipo::Falha, QStringLiteral("Não foi possível gravar o arquivo ")},
        {"path over 255", [&] { pedido.pasta = LoteGravacao::pastaDaOperadora(QString(200, QLatin1Char('A'))); },
         Tipo::Falha, QStringLiteral("O caminho do arquivo passa de 255 caracteres: ")},
        {"file the disk does not sync",
         [&] {
             FolderSync::replaceFileSync([](int, const QString &path) { return PastaLotes::ehXml(path) ? EIO : 0; });
         },
         Tipo::Falha, QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo ")},
        {"ZIP the disk does not sync",
         [&] {
             pedido.zip = true;
             FolderSync::replaceFileSync([](int h, const QString &path) {
                 return PastaLotes::ehZip(path) ? EIO : FolderSync::systemFileSync(h, path);
             });
         },
         Tipo::Falha, QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo ")},
        {"folder that cannot be flushed",
         [&] {
             // the file in place, then its folder taken away before the commit: the name cannot
             // be made durable, so nothing may be recorded
             pedido.escritas = [](DbConnection &, const QString &caminho) {
                 static QTemporaryDir fora;
                 ASSERT_TRUE(QDir().rename(QFileInfo(caminho).absolutePath(), fora.filePath(QStringLiteral("levada"))));
             };
         },
         Tipo::Falha, QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo ")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        c.prepara();
        const QStringList antes = PastaLotes::arquivos();
        const LoteGravacao::Resultado r = grava(*mensagem());
        EXPECT_EQ(r.tipo, c.tipo);
        EXPECT_TRUE(r.mensagem.startsWith(c.inicioMensagem)) << r.mensagem.toStdString();
        EXPECT_TRUE(linhas().isEmpty());
        EXPECT_EQ(PastaLotes::arquivos(), antes);

        SetUp();
        const LoteGravacao::Resultado depois = grava(*mensagem());
        ASSERT_TRUE(depois.gravado()) << depois.mensagem.toStdString();
        EXPECT_EQ(depois.numero, 1);
    }
}

// A file that cannot be written, or a folder the system will not flush, says why in plain
// Portuguese, whatever the system's own (English) text: the folder is missing, a folder holds
// the file's name, the disk is full, no permission; the box never shows the system's words.
TEST_F(LoteGravacaoTest, AWriteThatFailsSaysWhyInPortuguese)
{
    QTemporaryDir dir;
    const QString pasta = dir.path();
    ASSERT_TRUE(QDir(pasta).mkpath(QStringLiteral("ocupado.xml")));
    struct Caso
    {
        const char *nome;
        QFileDevice::FileError erro;
        QString caminho, motivo;
    };
    const QString semPasta = pasta + QStringLiteral("/sumiu");
    const Caso casos[] = {
        {"missing folder", QFileDevice::OpenError, semPasta + QStringLiteral("/a.xml"),
         QStringLiteral("a pasta %1 não existe").arg(QDir::toNativeSeparators(semPasta))},
        {"a folder in the file's place", QFileDevice::OpenError, pasta + QStringLiteral("/ocupado.xml"),
         QStringLiteral("já existe uma pasta com o nome do arquivo")},
        {"full disk", QFileDevice::ResourceError, pasta + QStringLiteral("/a.xml"),
         QStringLiteral("não há espaço livre no disco")},
        {"no permission", QFileDevice::PermissionsError, pasta + QStringLiteral("/a.xml"),
         QStringLiteral("sem permissão para gravar na pasta %1").arg(QDir::toNativeSeparators(pasta))},
        {"write refused", QFileDevice::WriteError, pasta + QStringLiteral("/a.xml"),
         QStringLiteral("o disco recusou a gravação (pode estar cheio ou com defeito)")},
        {"rename refused", QFileDevice::RenameError, pasta + QStringLiteral("/a.xml"),
         QStringLiteral("o arquivo não pôde ser colocado no seu nome final")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(LoteGravacao::motivoArquivo(c.erro, c.caminho), c.motivo);
    }
    const std::pair<int, const char *> sincronizacoes[] = {
        {ENOENT, "a pasta não existe mais"},           {EACCES, "sem permissão para abrir a pasta"},
        {ENOSPC, "não há espaço livre no disco"},      {EROFS, "o disco só permite leitura"},
        {EIO, "erro de leitura ou gravação no disco"},
    };
    for (const auto &[numero, motivo] : sincronizacoes)
        EXPECT_EQ(LoteGravacao::motivoSincronizacao(numero), QString::fromUtf8(motivo)) << numero;

    // the real writes, through the folder kept open as every save writes: the whole message in
    // Portuguese, nothing left under either name (the folder gone since it was opened, a folder
    // in the file's place)
    const PrivateFiles::Folder aberta = PrivateFiles::openFolder(pasta);
    const PrivateFiles::Folder sumida = PrivateFiles::openFolder(semPasta);
    ASSERT_TRUE(aberta.isOpen() && sumida.isOpen());
    ASSERT_TRUE(QDir().rmdir(semPasta));
    for (const auto &[c, onde] : {std::pair(casos[0], &sumida), std::pair(casos[1], &aberta)}) {
        SCOPED_TRACE(c.nome);
        const auto m = mensagem();
        m->prepara(1, kMomento);
        EXPECT_EQ(LoteGravacao::escreveArquivo(*m, *onde, QFileInfo(c.caminho).fileName()),
                  QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(c.caminho, c.motivo));
    }
    EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("ocupado.xml")});
    EXPECT_EQ(LoteGravacao::sincronizaPasta(sumida, semPasta + QStringLiteral("/a.xml")),
              QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo %1/a.xml: a pasta não existe "
                             "mais.")
                  .arg(semPasta));
    EXPECT_EQ(LoteGravacao::sincronizaPasta(aberta, pasta + QStringLiteral("/a.xml")), QString());
}

TEST_F(LoteGravacaoTest, AFailingCallersWriteUndoesTheWholeSave)
{
    pedido.zip = true;
    pedido.escritas = [](DbConnection &c, const QString &) {
        c.execute(QStringLiteral("UPDATE vestrel35_guias.tabela_que_nao_existe SET x=1"));
    };
    EXPECT_THROW(grava(*mensagem()), EDatabaseError);
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_TRUE(PastaLotes::arquivos().isEmpty());
    EXPECT_FALSE(conn->inTransaction());
}

// Every save is checked against the schema the program carries, with or without the setting:
// a value the version refuses is told in words, named by its guide, and takes no number; a
// settings folder that lacks the version falls back to the program's own.
TEST_F(LoteGravacaoTest, EverySaveIsCheckedAndARefusalTakesNoNumber)
{
    ConsultaGuia g;
    g.cbo = QStringLiteral("ABC"); // not a CBO code of the schema's list
    const QString esperado = QStringLiteral("O arquivo XML não foi gerado. Corrija os dados abaixo e gere novamente:\n"
                                            "Guia G0001 - MARIA SILVA: o CBO do profissional executante \"ABC\" não "
                                            "é aceito na versão 4.01.00 do TISS.");
    const QString secao = QString::fromLatin1(LocalSettings::Keys::Pastas);
    const QString chave = QString::fromLatin1(TissEsquemas::kChave);
    QTemporaryDir outra; // a folder of other versions only
    ASSERT_TRUE(QDir(outra.path()).mkpath(QStringLiteral("3_05_00")));
    const std::pair<const char *, std::function<void()>> configuracoes[] = {
        {"fresh settings", [] {}},
        {"folder of the program's schemas", [&] { LocalSettings::setValue(secao, chave, TissArquivo::pastaEsquemas()); }},
        {"folder without the version", [&] { LocalSettings::setValue(secao, chave, outra.path()); }},
    };
    for (const auto &[nome, configura] : configuracoes) {
        SCOPED_TRACE(nome);
        SetUp();
        configura();
        const LoteGravacao::Resultado r = grava(*mensagem(QStringLiteral("77"), g));
        EXPECT_EQ(r.tipo, LoteGravacao::Resultado::Tipo::Problemas);
        EXPECT_EQ(r.mensagem, esperado);
        EXPECT_FALSE(r.mensagem.contains(QStringLiteral("facet"))) << "the schema's own text is for the log";
        EXPECT_TRUE(linhas().isEmpty());
        EXPECT_TRUE(PastaLotes::arquivos().isEmpty());

        // the refusal spent no number
        const LoteGravacao::Resultado depois = grava(*mensagem());
        ASSERT_TRUE(depois.gravado()) << depois.mensagem.toStdString();
        EXPECT_EQ(depois.numero, 1);
    }
}

// A test-only trigger sleeps on the save's last write (the path on its number's row) holding a
// named lock; the killer cuts that connection before the commit.
TEST_F(LoteGravacaoTest, AConnectionCutBeforeTheCommitLeavesNothing)
{
    TestDatabase::execAsRoot(QStringLiteral(
        "CREATE TRIGGER vestrel35_guias.tst_sequencial_dorme BEFORE UPDATE ON vestrel35_guias.sequencial_guia "
        "FOR EACH ROW SET @tst_dorme = IF(NEW.GSTLote = 'CORTE', GET_LOCK('tst_lote_cortado', 0) + SLEEP(30), 0)"));
    pedido.zip = true;
    QString erro;
    const bool morto = ConnectionKiller::killHolderOfLock(QStringLiteral("tst_lote_cortado"), [&] {
        auto c = makeTestConnection();
        try {
            const auto m = mensagem(QStringLiteral("CORTE"));
            const LoteGravacao::Resultado r = LoteGravacao::grava(*c, *m, seq, pedido);
            erro = QStringLiteral("reported as %1").arg(int(r.tipo));
        } catch (const EDatabaseError &e) {
            erro = e.message();
        }
    });
    TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_guias.tst_sequencial_dorme"));
    EXPECT_TRUE(morto) << "the save never reached its last write";
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(erro.startsWith(QStringLiteral("reported"))) << erro.toStdString();
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_TRUE(PastaLotes::arquivos().isEmpty());
    const LoteGravacao::Resultado depois = grava(*mensagem());
    ASSERT_TRUE(depois.gravado()) << depois.mensagem.toStdString();
    EXPECT_EQ(depois.numero, 1);
}

// Eight desks saving 25 files each at once: 200 distinct consecutive numbers, each row naming a
// file that exists.
TEST_F(LoteGravacaoTest, DesksSavingAtOnceGetConsecutiveNumbers)
{
    constexpr int kMesas = 8, kArquivos = 25;
    std::vector<std::vector<qint64>> numeros(kMesas);
    const std::vector<QString> erros = onThreads(kMesas, [&](int i, DbConnection &c) {
        SequencialGuiaReserva s;
        for (int k = 0; k < kArquivos; ++k) {
            const auto m = mensagem(QStringLiteral("%1").arg(i * 100 + k));
            const LoteGravacao::Resultado r = LoteGravacao::grava(c, *m, s, pedido);
            if (!r.gravado())
                throw AppError(r.mensagem);
            numeros[size_t(i)].push_back(r.numero);
        }
    });
    for (const QString &e : erros)
        EXPECT_EQ(e, QString());
    QSet<qint64> todos;
    for (const auto &n : numeros)
        for (qint64 v : n)
            todos.insert(v);
    EXPECT_EQ(todos.size(), kMesas * kArquivos);
    const QList<Linha> l = linhas();
    ASSERT_EQ(l.size(), kMesas * kArquivos);
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].numero, i + 1);
        EXPECT_TRUE(QFileInfo(l[i].arquivo).isFile()) << l[i].arquivo.toStdString();
        EXPECT_TRUE(todos.contains(l[i].numero));
    }
    EXPECT_EQ(PastaLotes::arquivos().size(), kMesas * kArquivos);
}

} // namespace LoteGravacaoCasos
