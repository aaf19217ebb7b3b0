// The lot files never go through a link the program did not make: a link planted at the XML's
// or the ZIP's name is replaced by the lot's own file and its target keeps its bytes and mode;
// the lot folders an earlier version left open to others ("VestrelXML", the day's, the
// operator's) are closed to them, and a link in place of "VestrelXML" is no folder of the
// program's: the save says it could not make the folder and takes no number.
#include "ArquivoPrivado.h"
#include "ConsultaFixture.h"
#include "DataTestConnection.h"
#include "FixedClock.h"
#include "LoteGravacao.h"
#include "TissArquivo.h"
#include "platform/FolderSync.h"
#include "platform/Folders.h"
#include "PastaLotes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace LoteArquivoLinkCasos {

const QDateTime kMomento(QDate(2024, 5, 10), QTime(14, 30, 5));

std::unique_ptr<TissMensagem> mensagem()
{
    TissMensagem::Cabecalho c = cabecalhoExemplo();
    c.numeroLote = QStringLiteral("77");
    auto m = std::make_unique<TissMensagem>(*TissVersaoLote::doCodigo(9), c);
    escreveConsulta(*m, {});
    return m;
}

using ArquivoPrivado::conteudo;
using ArquivoPrivado::modoDoNome;

class LoteArquivoLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({QStringLiteral("vestrel35_guias.sequencial_guia")});
        QDir(Folders::xmlDir()).removeRecursively();
        conn = makeTestConnection();
        pedido.pasta = LoteGravacao::pastaDaOperadora(QStringLiteral("UNIMED"));
        pedido.zip = true;
        ASSERT_TRUE(fora.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(fora.path()).constData(), 0755), 0);
        escreve(fora.filePath(QStringLiteral("alvo.xml")), "do usuário");
        escreve(fora.filePath(QStringLiteral("alvo.zip")), "PK do usuário");
    }
    void TearDown() override { QDir(Folders::xmlDir()).removeRecursively(); }

    static ino_t no(const QString &caminho)
    {
        struct stat st = {};
        ::stat(QFile::encodeName(caminho).constData(), &st);
        return st.st_ino;
    }
    static void escreve(const QString &caminho, const QByteArray &bytes)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Nothing under the link targets' folder changed: the two files with their bytes and modes.
    void foraIntacto() const
    {
        EXPECT_EQ(QDir(fora.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList({QStringLiteral("alvo.xml"), QStringLiteral("alvo.zip")}));
        EXPECT_EQ(conteudo(fora.filePath(QStringLiteral("alvo.xml"))), "do usuário");
        EXPECT_EQ(conteudo(fora.filePath(QStringLiteral("alvo.zip"))), "PK do usuário");
        EXPECT_EQ(modoDoNome(fora.filePath(QStringLiteral("alvo.xml"))), 0644);
        EXPECT_EQ(modoDoNome(fora.path()), 0755);
    }

    FixedClock clock{kMomento};
    std::unique_ptr<DbConnection> conn;
    SequencialGuiaReserva seq;
    LoteGravacao::Pedido pedido;
    QTemporaryDir fora;
};

// The save of a lot through loose folders of an earlier version with links at the names the
// save gives: the lot's own XML and ZIP take the names, its user's alone, and every lot folder
// is closed to others; the folder above "VestrelXML" is the user's and keeps its mode.
TEST_F(LoteArquivoLinkTest, ASaveReplacesLinksAtItsNamesAndClosesLooseFolders)
{
    const QString xml = Folders::xmlDir();
    const QString dia = xml + QStringLiteral("/2024-05-10");
    const QString operadora = dia + QStringLiteral("/UNIMED");
    ASSERT_TRUE(QDir().mkpath(operadora));
    for (const QString &p : {xml, dia, operadora})
        ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0755), 0);
    const int modoBase = modoDoNome(Folders::baseDir());
    const QString nome = mensagem()->finaliza(1, kMomento).nome;
    const QString caminho = operadora + QLatin1Char('/') + nome;
    const QString zip = caminho.left(caminho.size() - 4) + QStringLiteral(".zip");
    ASSERT_TRUE(ArquivoPrivado::planta(fora.filePath(QStringLiteral("alvo.xml")), caminho));
    ASSERT_TRUE(ArquivoPrivado::planta(fora.filePath(QStringLiteral("alvo.zip")), zip));

    const auto m = mensagem();
    const LoteGravacao::Resultado r = LoteGravacao::grava(*conn, *m, seq, pedido);
    ASSERT_TRUE(r.gravado()) << r.mensagem.toStdString();
    EXPECT_EQ(r.caminho, caminho);
    for (const QString &f : {caminho, zip}) {
        EXPECT_FALSE(QFileInfo(f).isSymLink()) << f.toStdString();
        EXPECT_EQ(modoDoNome(f), 0600) << f.toStdString();
    }
    EXPECT_EQ(TissArquivo::hashRecalculado(caminho), r.hash);
    EXPECT_TRUE(conteudo(zip).startsWith("PK"));
    for (const QString &p : {xml, dia, operadora})
        EXPECT_EQ(modoDoNome(p), 0700) << p.toStdString();
    EXPECT_EQ(modoDoNome(Folders::baseDir()), modoBase);
    foraIntacto();
    EXPECT_EQ(PastaLotes::arquivos(), QStringList({caminho, zip}));

    // the writer every export shares (the 3.x lot's file lands in "VestrelXML" itself), with a
    // link to a name not there yet: nothing is made where it points
    const QString antigo = xml + QStringLiteral("/00000000000000000002_lote.xml");
    const QString semAlvo = fora.filePath(QStringLiteral("novo.xml"));
    ASSERT_TRUE(ArquivoPrivado::planta(semAlvo, antigo));
    const auto outra = mensagem();
    outra->prepara(2, kMomento);
    const PrivateFiles::Folder pastaXml = PrivateFiles::openFolder(xml);
    EXPECT_EQ(LoteGravacao::escreveArquivo(*outra, pastaXml, QFileInfo(antigo).fileName()), QString());
    EXPECT_FALSE(QFileInfo(antigo).isSymLink());
    EXPECT_EQ(modoDoNome(antigo), 0600);
    EXPECT_FALSE(QFileInfo::exists(semAlvo));
    foraIntacto();
}

// A link in the place of "VestrelXML" (to a folder of someone else's) is no folder of the
// program's: the save stops at the folder, takes no number and writes nothing there.
TEST_F(LoteArquivoLinkTest, ALinkInPlaceOfTheLotFolderIsRefused)
{
    ASSERT_TRUE(ArquivoPrivado::planta(fora.path(), Folders::xmlDir()));
    const auto m = mensagem();
    const LoteGravacao::Resultado r = LoteGravacao::grava(*conn, *m, seq, pedido);
    EXPECT_EQ(r.tipo, LoteGravacao::Resultado::Tipo::Pasta);
    EXPECT_EQ(r.mensagem, QStringLiteral("Não foi possível criar o diretório: %1 é um link simbólico, e o programa "
                                         "não grava através de links.")
                              .arg(Folders::xmlDir()));
    EXPECT_TRUE(TissArquivo::sequencias().isEmpty());
    foraIntacto();
    ASSERT_TRUE(QFile::remove(Folders::xmlDir()));
}

// A lot folder swapped for a link after the save checked it (between the check and the write):
// the XML and the ZIP are made, packed and renamed in the folder that was checked, now under
// another name, and nothing is made or flushed where the link points. The path the number's row
// would name no longer holds that folder: the save is refused as for a folder taken away, its
// files removed from the folder checked, no number used. Either level the save keeps open: the
// operator's folder it writes into, and "VestrelXML" above it.
TEST_F(LoteArquivoLinkTest, AFolderSwappedForALinkAfterTheCheckIsNotWrittenThrough)
{
    const QString xml = Folders::xmlDir();
    const QString operadora = xml + QStringLiteral("/2024-05-10/UNIMED");
    const QString nome = mensagem()->finaliza(1, kMomento).nome;
    const QString zip = nome.left(nome.size() - 4) + QStringLiteral(".zip");
    for (const QString &trocada : {operadora, xml}) {
        SCOPED_TRACE(trocada.toStdString());
        SetUp();
        const QString verificada = trocada + QStringLiteral(".verificada");
        const QString dentro = verificada + operadora.mid(trocada.size());
        pedido.pasta = [&] {
            myProcs::PastaXML p = LoteGravacao::pastaDaOperadora(QStringLiteral("UNIMED"))();
            EXPECT_TRUE(p.isOpen()) << p.motivo.toStdString();
            EXPECT_TRUE(QDir().rename(trocada, verificada));
            EXPECT_TRUE(ArquivoPrivado::planta(fora.path(), trocada));
            return p;
        };
        bool viu = false;
        pedido.escritas = [&](DbConnection &, const QString &) {
            // written and packed: both in the folder checked, whole and private
            viu = true;
            EXPECT_EQ(QDir(dentro).entryList(QDir::Files | QDir::Hidden), QStringList({nome, zip}));
            const QString escrito = dentro + QLatin1Char('/') + nome;
            EXPECT_EQ(TissArquivo::hashRecalculado(escrito), TissArquivo::hashGravado(escrito));
            EXPECT_TRUE(conteudo(dentro + QLatin1Char('/') + zip).startsWith("PK"));
            EXPECT_EQ(modoDoNome(dentro + QLatin1Char('/') + zip), 0600);
            foraIntacto();
        };
        // the folders flushed, by what their handles hold
        QList<ino_t> sincronizadas;
        FolderSync::replaceFolderSync([&](int handle, const QString &pasta) {
            struct stat st = {};
            ::fstat(handle, &st);
            sincronizadas << st.st_ino;
            return FolderSync::systemFolderSync(handle, pasta);
        });
        const auto restaura = qScopeGuard([] { FolderSync::replaceFolderSync({}); });
        const auto m = mensagem();
        const LoteGravacao::Resultado r = LoteGravacao::grava(*conn, *m, seq, pedido);
        EXPECT_TRUE(viu);
        EXPECT_EQ(r.tipo, LoteGravacao::Resultado::Tipo::Falha);
        EXPECT_EQ(r.mensagem, QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo %1: a pasta "
                                             "não existe mais.")
                                  .arg(operadora + QLatin1Char('/') + nome));
        EXPECT_TRUE(TissArquivo::sequencias().isEmpty());
        EXPECT_EQ(QDir(dentro).entryList(QDir::Files | QDir::Hidden), QStringList());
        foraIntacto();
        // the new names flushed in the folder checked; nothing flushed through the link
        ASSERT_FALSE(sincronizadas.isEmpty());
        EXPECT_EQ(sincronizadas.last(), no(dentro));
        EXPECT_FALSE(sincronizadas.contains(no(fora.path())));
        ASSERT_TRUE(QFile::remove(trocada));
        QDir(verificada).removeRecursively();
    }
}

} // namespace LoteArquivoLinkCasos
