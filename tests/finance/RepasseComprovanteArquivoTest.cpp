// The payment receipt "Abrir" writes for the reader: a file of the program's own, its user's
// alone in folders closed to others (an earlier version's loose ones included), never written
// through a link planted at its name, and a failure said in Portuguese. The real receipts dialog
// of a 4.00 payout lot.
#include "ArquivoPrivado.h"
#include "Clock.h"
#include "DataTestConnection.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "RecordedDesktop.h"
#include "RepasseAnexos.h"
#include "RepasseNovoFixture.h"
#include "RepasseNovoLotes.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestSession.h"
#include "frmRepasseComprovantesv400.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace RepasseComprovanteArquivoCasos {

using namespace RepasseNovoTeste;

constexpr qint64 kGuia = 967101, kL1 = 967201, kLote = 967301;

using ArquivoPrivado::conteudo;
using ArquivoPrivado::modoDoNome;

class RepasseComprovanteArquivo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStringList tabelas = kTabelas;
        tabelas << "vestrel35_arquivo.arquivamento";
        TestDatabase::reset(tabelas);
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        medicos();
        guia({.id = kGuia});
        linha({.id = kL1, .guia = kGuia, .total = 1000, .lote = kLote, .pago = 1000});
        lote(kLote, "A");
        conn = makeTestConnection();
        ASSERT_EQ(RepasseNovoLotes(*conn, 1).anexa(kLote, QStringLiteral("recibo.pdf"), "%PDF-1.4 recibo"),
                  std::nullopt);
        ASSERT_TRUE(base.isValid() && fora.isValid());
        m_baseAntes = qgetenv("VESTREL_BASE_DIR");
        qputenv("VESTREL_BASE_DIR", base.path().toUtf8());
        Desktop::setService(&desktop);
        ASSERT_EQ(::chmod(QFile::encodeName(fora.path()).constData(), 0755), 0);
        QFile alvo(fora.filePath(QStringLiteral("alvo.pdf")));
        ASSERT_TRUE(alvo.open(QIODevice::WriteOnly));
        alvo.write("do usuário");
    }
    void TearDown() override
    {
        Desktop::setService(nullptr);
        qputenv("VESTREL_BASE_DIR", m_baseAntes);
    }
    // The folder the receipt is opened from: the user's folder of the day under "VestrelXML".
    QString pastaDoDia() const
    {
        return base.path() + QStringLiteral("/VestrelXML/") + Clock::today().toString(QStringLiteral("yyyy-MM-dd"))
               + QLatin1Char('/') + Session.LoginPor;
    }

    FixedClock relogio{QDateTime(QDate(2025, 3, 20), QTime(10, 0))};
    std::unique_ptr<DbConnection> conn;
    QTemporaryDir base, fora;
    RecordedDesktop desktop;
    ScriptedDialogs dialogs;
    QByteArray m_baseAntes;
};

TEST_F(RepasseComprovanteArquivo, TheOpenedReceiptIsPrivateAndNeverWrittenThroughALink)
{
    // an earlier version's folders, open to others, and a link at the receipt's name
    const QString xml = base.path() + QStringLiteral("/VestrelXML");
    const QString pasta = pastaDoDia();
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QStringList niveis{xml, QFileInfo(pasta).absolutePath(), pasta};
    for (const QString &p : niveis)
        ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0755), 0);
    const QString recibo = pasta + QStringLiteral("/recibo.pdf");
    const QString alvo = fora.filePath(QStringLiteral("alvo.pdf"));
    ASSERT_TRUE(ArquivoPrivado::planta(alvo, recibo));

    TRepasseComprovantesv400 janela({.pLoteIDPagComp = kLote, .lbNomeMedico = QStringLiteral("Dra. Clara Repasse")});
    janela.show();
    FormDriver d(&janela);
    d.pickRow("gdAnexos", 0);
    d.click("btnAbrir");
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), recibo);
    EXPECT_FALSE(QFileInfo(recibo).isSymLink());
    EXPECT_EQ(conteudo(recibo), "%PDF-1.4 recibo");
    EXPECT_EQ(modoDoNome(recibo), 0600);
    for (const QString &p : niveis)
        EXPECT_EQ(modoDoNome(p), 0700) << p.toStdString();
    EXPECT_EQ(conteudo(alvo), "do usuário");
    EXPECT_EQ(modoDoNome(alvo), 0644);
    EXPECT_EQ(QDir(fora.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("alvo.pdf")});

    // a file that cannot be written says why in Portuguese, and nothing is opened
    ASSERT_TRUE(QFile::remove(recibo));
    ASSERT_TRUE(QDir().mkdir(recibo));
    dialogs.acceptError(
        QStringLiteral("Não foi possível gravar o arquivo %1: já existe uma pasta com o nome do arquivo.").arg(recibo));
    d.click("btnAbrir");
    EXPECT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("recibo.pdf")})
        << "no temporary file stays";
}

// A folder "Abrir" cannot use says why, in its box, and nothing is written or opened: a link in
// the place of "VestrelXML" (nothing written where it points), a login that is no folder name;
// and a base folder every user may write into (no sticky bit) hands the reader no path another
// user could redirect.
TEST_F(RepasseComprovanteArquivo, ARefusedFolderIsToldWithItsReasonAndNothingIsOpened)
{
    const QString xml = base.path() + QStringLiteral("/VestrelXML");
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara, desfaz;
        QString caixa;
        bool erro; // an error box (else a plain box)
    };
    const QString login = Session.LoginPor;
    const Caso casos[] = {
        {"a link in the place of VestrelXML", [&] { ASSERT_TRUE(ArquivoPrivado::planta(fora.path(), xml)); },
         [&] { QFile::remove(xml); },
         QStringLiteral("Não foi possível criar a pasta para abrir o arquivo: %1 é um link simbólico, e o programa "
                        "não grava através de links.")
             .arg(xml),
         false},
        {"a login that is no folder name", [&] { Session.LoginPor = QStringLiteral("a/b"); },
         [&] { Session.LoginPor = login; },
         QStringLiteral("Não foi possível criar a pasta para abrir o arquivo: o nome de usuário \"a/b\" não pode ser "
                        "usado como nome de pasta."),
         false},
        {"a base folder open to every user",
         [&] { ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0777), 0); },
         [&] { ::chmod(QFile::encodeName(base.path()).constData(), 0700); },
         QStringLiteral("O arquivo %1/recibo.pdf não foi aberto: outros usuários do computador podem alterar a pasta "
                        "%2 e trocar o arquivo antes que ele seja aberto. Use uma pasta base que só o seu usuário "
                        "possa alterar.")
             .arg(pastaDoDia(), base.path()),
         true},
    };
    TRepasseComprovantesv400 janela({.pLoteIDPagComp = kLote, .lbNomeMedico = QStringLiteral("Dra. Clara Repasse")});
    janela.show();
    FormDriver d(&janela);
    d.pickRow("gdAnexos", 0);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        if (c.erro)
            dialogs.acceptError(c.caixa);
        else
            dialogs.answerMessageBox(Dialogs::Ok, c.caixa);
        d.click("btnAbrir");
        c.desfaz();
        EXPECT_EQ(dialogs.shown().last().text, c.caixa);
        EXPECT_TRUE(desktop.opened.isEmpty());
        EXPECT_EQ(conteudo(fora.filePath(QStringLiteral("alvo.pdf"))), "do usuário");
        EXPECT_EQ(QDir(fora.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("alvo.pdf")});
    }
}

} // namespace RepasseComprovanteArquivoCasos
