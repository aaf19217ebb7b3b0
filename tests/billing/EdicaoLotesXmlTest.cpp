// The lot editor's "XML" on the demonstration lots: a complete lot becomes its file, its folder
// opens and the lot's log names it; a lot missing data, or holding a value its operator's TISS
// version refuses, is refused with what is wrong and nothing is written.
#include "DataTestConnection.h"
#include "DbEndpoint.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "LoteGravacao.h"
#include "LoteRegistro.h"
#include "LotesNovoPadraoJanelas.h"
#include "ProxyBanco.h"
#include "RecordedDesktop.h"
#include "RegisteredForms.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "LoteNovoFixture.h"
#include "TestSession.h"
#include "SqlComando.h"
#include "frmedicaolotesnovo.h"
#include "platform/Folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace EdicaoLotesXmlCasos {

namespace {

QString logDoLote(qint64 lote)
{
    QSqlQuery q(TestDatabase::connection());
    q.prepare(QStringLiteral("SELECT LotLog FROM vestrel35_guias.lotenovopadrao WHERE IdLote = ?"));
    q.addBindValue(lote);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

class EdicaoLotesXml : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({QStringLiteral("vestrel35_guias.lotenovopadrao"), QStringLiteral("vestrel35_guias.sequencial_guia"),
                             QStringLiteral("vestrel35_guias.guia_tuss_novopadrao"),
                             QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos"),
                             QStringLiteral("vestrel35_guias.consulta_outrasdespesas")});
        QDir(Folders::xmlDir()).removeRecursively();
        QDir(LoteRegistro::pastaDuvidas()).removeRecursively();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        LotesNovoPadraoJanelas::registra();
    }
    void TearDown() override
    {
        FormRegistry::remove(Aberturas::kEdicaoLotesNovo.nome);
        FormRegistry::remove(Aberturas::kLogAlteracoesLote.nome);
    }
    // Opens the demo lot in the editor and presses "XML", then "Fechar".
    void exporta(qint64 lote)
    {
        dialogs.onModal(QStringLiteral("Tedicaolotesnovo"), [](QWidget *w) {
            FormDriver(w).click(QStringLiteral("btnXML"));
            FormDriver(w).click(QStringLiteral("btnFechar"));
        });
        Aberturas::EdicaoLotesNovo abertura;
        abertura.pNumLoteEdita = lote;
        ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kEdicaoLotesNovo, abertura));
    }
    // Opens the lot in the editor and presses "XML" through a relay that loses the answer to its
    // COMMIT (`commit`) and then refuses new connections, so the export stays in doubt ("não foi
    // possível saber" answered); `aindaSemServidor`, when given, runs in the editor while the relay
    // still refuses; then the relay takes connections again and "Fechar" closes the editor. The
    // editor's connection is direct again afterwards.
    void exportaEmDuvida(qint64 lote, ProxyBanco::Commit commit,
                         const std::function<void(QWidget *)> &aindaSemServidor = {})
    {
        DbConnection &conn = *DmClinicaDados::DmClinica->UniConnectionCliente;
        const DbConnectionSettings direta = conn.settings();
        ProxyBanco proxy;
        conn.disconnectFromServer();
        DbConnectionSettings viaProxy = direta;
        viaProxy.socket = proxy.socket();
        conn.setSettings(viaProxy);
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("não foi possível saber"));
        dialogs.onModal(QStringLiteral("Tedicaolotesnovo"), [&](QWidget *w) {
            proxy.proximoCommit(commit, true);
            FormDriver(w).click(QStringLiteral("btnXML"));
            if (aindaSemServidor)
                aindaSemServidor(w);
            proxy.recusaConexoes(false); // back before the editor reads the lot again on closing
            FormDriver(w).click(QStringLiteral("btnFechar"));
        });
        Aberturas::EdicaoLotesNovo abertura;
        abertura.pNumLoteEdita = lote;
        EXPECT_TRUE(RegisteredForms::openModal(Aberturas::kEdicaoLotesNovo, abertura));
        EXPECT_TRUE(proxy.commitInterceptado());
        conn.disconnectFromServer();
        conn.setSettings(direta);
    }
    // The files under the lots' folder, in name order.
    static QStringList arquivos()
    {
        QStringList l;
        for (QDirIterator it(Folders::xmlDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            l << it.next();
        l.sort();
        return l;
    }
    ScriptedDialogs dialogs;
    RecordedDesktop desktop;
};

TEST_F(EdicaoLotesXml, ACompleteLotBecomesItsFileAndItsLogNamesIt)
{
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Arquivo criado no diretório: "));
    exporta(54101);
    const QString aviso = dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().text;
    ASSERT_TRUE(aviso.startsWith(QStringLiteral("Arquivo criado no diretório: "))) << aviso.toStdString();
    const QString arquivo = aviso.mid(QStringLiteral("Arquivo criado no diretório: ").size());
    EXPECT_TRUE(QFileInfo::exists(arquivo)) << arquivo.toStdString();
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("VESTREL DIZEZURI"));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), QFileInfo(arquivo).absolutePath());
    EXPECT_TRUE(logDoLote(54101).contains(arquivo)) << "the lot's log names the file";
}

// The demo lot 54104 with its guide's CNES taken away (a guide put in before it was checked).
TEST_F(EdicaoLotesXml, ALotMissingDataIsRefusedWithWhatIsMissingAndNothingIsWritten)
{
    TestDatabase::exec(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CnesExecutante=NULL WHERE GuID=54104"));
    const QString antes = logDoLote(54104);
    dialogs.acceptMessage(QStringLiteral("CNES do executante não informado."));
    exporta(54104);
    EXPECT_TRUE(dialogs.sawText(QStringLiteral("O arquivo XML não foi gerado.")));
    EXPECT_EQ(logDoLote(54104), antes);
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// The billing road of an SP/SADT guide whose care kind "05" the 4.01.00 schema no longer accepts,
// put into a lot of Saúde Vida (TISS 4.01.00) by the database: "XML" refuses it naming the guide,
// the field and the value in words; no file is written, no number is taken and the lot's log
// says nothing.
TEST_F(EdicaoLotesXml, AValueTheVersionRefusesIsNamedByItsGuideAndNothingIsWritten)
{
    const auto conn = makeTestConnection();
    const qint64 lote = SqlComando::insere(*conn, QStringLiteral("vestrel35_guias.lotenovopadrao"))
                            .valor(QStringLiteral("Cli_ID"), 1)
                            .valor(QStringLiteral("OpCodigo"), 30001)
                            .valor(QStringLiteral("TipoGuia"), QStringLiteral("E"))
                            .valor(QStringLiteral("DataGerado"), QDateTime::currentDateTime())
                            .valor(QStringLiteral("LoteSituacao"), QStringLiteral("A"))
                            .valor(QStringLiteral("VersaoTISS"), 9)
                            .valor(QStringLiteral("LotLog"), QStringLiteral("01/05/2024 10:00:00 - Ana - Criou o lote.\r\n"))
                            .executaNovaChave();
    LoteNovoFixture::Guia g = LoteNovoFixture::exame();
    (*g.linha)[QStringLiteral("NumGuiaPrestador")] = QStringLiteral("123");
    (*g.linha)[QStringLiteral("NomePaciente")] = QStringLiteral("ANA SOUZA");
    (*g.linha)[QStringLiteral("TipoAtendimento")] = QStringLiteral("05");
    LoteNovoFixture::gravaGuia(*conn, lote, 30001, QStringLiteral("E"), g, 1, QDateTime::currentDateTime());
    const QString antes = logDoLote(lote);
    const auto numeros = [](DbConnection &c) {
        return SqlComando::seleciona(c, QStringLiteral("SELECT CONCAT(COUNT(*), ' ', COALESCE(MAX(GSSequencial), 0)) FROM vestrel35_guias.sequencial_guia"))
            .primeiroValor()
            .toString();
    };
    const QString numerosAntes = numeros(*conn);

    dialogs.acceptMessage(QStringLiteral("Guia 123 - ANA SOUZA"));
    exporta(lote);
    const QString aviso = dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().text;
    EXPECT_EQ(aviso, QStringLiteral("O arquivo XML não foi gerado. Corrija os dados abaixo e gere novamente:\n"
                                    "Guia 123 - ANA SOUZA: o tipo de atendimento \"05\" não é aceito na versão "
                                    "4.01.00 do TISS."));
    EXPECT_EQ(logDoLote(lote), antes);
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_FALSE(QDirIterator(Folders::xmlDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories).hasNext());
    EXPECT_EQ(numeros(*conn), numerosAntes);
}

// "XML" whose COMMIT loses its answer (a relay between the editor's connection and the server),
// the server out of reach afterwards, whether it committed or not: the editor keeps the files,
// opens no folder and says so in a few lines, sending the clerk nowhere. Opened again once the
// server answers, the editor reads the export's proof itself before showing the lot and says
// what is true: exported (the files kept, the log shown with its line) or not exported (the files
// removed by the program); no second number either way.
TEST_F(EdicaoLotesXml, ADoubtKeepsTheFilesAndTheEditorSettlesItWhenTheLotOpensAgain)
{
    DbConnection &conn = *DmClinicaDados::DmClinica->UniConnectionCliente;
    const DbConnectionSettings direta = conn.settings();
    const auto volta = qScopeGuard([&] {
        conn.disconnectFromServer();
        conn.setSettings(direta);
    });
    const auto numeros = [] {
        return TestDatabase::scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.sequencial_guia"))
            .toLongLong();
    };
    for (const bool gravou : {true, false}) {
        SCOPED_TRACE(gravou ? "the server committed" : "the COMMIT never reached the server");
        TearDown();
        SetUp();
        dialogs.clearShown();
        const qint64 antes = numeros();
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("ainda não pôde ser conferida"));
        exportaEmDuvida(54101, gravou ? ProxyBanco::Commit::RespostaPerdida : ProxyBanco::Commit::NaoEnviado,
                        [](QWidget *w) { FormDriver(w).click(QStringLiteral("btnXML")); });
        Aberturas::EdicaoLotesNovo abertura;
        abertura.pNumLoteEdita = 54101;

        const QStringList feitos = arquivos(); // the XML, then its ZIP when the operator takes one
        ASSERT_FALSE(feitos.isEmpty());
        const QString xml = feitos.first();
        const QString pasta = QFileInfo(xml).absolutePath();
        const QString nomes = feitos.size() == 2
                                  ? QStringLiteral("Os arquivos %1 e %2 foram mantidos")
                                        .arg(QFileInfo(xml).fileName(), QFileInfo(feitos.last()).fileName())
                                  : QStringLiteral("O arquivo %1 foi mantido").arg(QFileInfo(xml).fileName());
        QList<ScriptedDialogs::Shown> caixas;
        for (const ScriptedDialogs::Shown &x : dialogs.shown())
            if (x.kind == ScriptedDialogs::Kind::MessageBox)
                caixas << x;
        ASSERT_EQ(caixas.size(), 2);
        // the second "XML" refused plainly: no number taken, the files kept
        EXPECT_EQ(caixas[1].icon, Dialogs::Icon::Warning);
        EXPECT_EQ(caixas[1].text, QStringLiteral("A gravação anterior do lote 54101 ainda não pôde ser conferida: o "
                                                 "servidor não respondeu.\n%1 na pasta %2.\nNão apague nenhum "
                                                 "arquivo e tente de novo mais tarde.")
                                      .arg(QString(nomes).replace(QStringLiteral("foram mantidos"),
                                                                  QStringLiteral("continuam mantidos"))
                                               .replace(QStringLiteral("foi mantido"), QStringLiteral("continua mantido")),
                                           pasta));
        EXPECT_EQ(numeros(), antes + (gravou ? 1 : 0));
        const ScriptedDialogs::Shown *m = &caixas[0];
        EXPECT_EQ(m->icon, Dialogs::Icon::Warning);
        EXPECT_EQ(m->text, QStringLiteral("A conexão com o servidor caiu durante a gravação do lote 54101, e não foi "
                                          "possível saber se ela foi concluída.\n%1 na pasta %2.\nNão apague nenhum "
                                          "arquivo.\nO sistema confere a gravação sozinho depois do próximo login, "
                                          "quando a conexão com o servidor volta e quando o lote é aberto ou "
                                          "exportado, e avisa o resultado.")
                               .arg(nomes, pasta));
        EXPECT_TRUE(desktop.opened.isEmpty());
        EXPECT_EQ(logDoLote(54101).contains(QStringLiteral("Gerou o arquivo em: ") + xml), gravou);

        // the server answers again: the lot opened in the editor
        dialogs.clearShown();
        conn.disconnectFromServer();
        conn.setSettings(direta);
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("foi conferida"));
        QString logMostrado;
        dialogs.onModal(QStringLiteral("Tedicaolotesnovo"), [&](QWidget *w) {
            logMostrado = w->findChild<QPlainTextEdit *>(QStringLiteral("DBMemoLog"))->toPlainText();
            FormDriver(w).click(QStringLiteral("btnFechar"));
        });
        ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kEdicaoLotesNovo, abertura));
        m = dialogs.last(ScriptedDialogs::Kind::MessageBox);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->icon, Dialogs::Icon::Information);
        const QStringList agora = arquivos();
        const QString quais = feitos.size() == 2
                                  ? QStringLiteral("os arquivos %1 e %2")
                                        .arg(QFileInfo(xml).fileName(), QFileInfo(feitos.last()).fileName())
                                  : QStringLiteral("o arquivo %1").arg(QFileInfo(xml).fileName());
        if (gravou) {
            EXPECT_EQ(m->text, QStringLiteral("A gravação do lote 54101 foi conferida: o lote foi exportado.\n"
                                              "Mantenha %1 na pasta %2.")
                                   .arg(quais, pasta));
            EXPECT_EQ(agora, feitos);
            EXPECT_TRUE(logMostrado.contains(QStringLiteral("Gerou o arquivo em: ") + xml))
                << logMostrado.toStdString();
            EXPECT_EQ(numeros(), antes + 1);
        } else {
            EXPECT_EQ(m->text, QStringLiteral("A gravação do lote 54101 foi conferida: o lote não foi exportado.\n"
                                              "O sistema apagou %1 da pasta %2.\nGere o XML novamente.")
                                   .arg(quais, pasta));
            EXPECT_EQ(agora, QStringList());
            EXPECT_FALSE(logMostrado.contains(QStringLiteral("Gerou o arquivo em: ")));
            EXPECT_EQ(numeros(), antes);
        }
        EXPECT_TRUE(QDir(LoteRegistro::pastaDuvidas()).isEmpty());
    }
}

// "XML" leaves a doubt (the COMMIT's answer lost) and the server stays out of reach: "Fechar"
// closes the editor all the same, with no box after the doubt's own (neither an error nor the
// connection's notice, set up as the program sets it), and the files stay for the check to come.
TEST_F(EdicaoLotesXml, AfterADoubtTheEditorClosesWithTheServerStillAwayAndShowsNoBox)
{
    DbConnection &conn = *DmClinicaDados::DmClinica->UniConnectionCliente;
    const DbConnectionSettings direta = conn.settings();
    const auto volta = qScopeGuard([&] {
        setUserNoticeHandler({});
        conn.setShowConnectErrorMessage(false);
        conn.disconnectFromServer();
        conn.setSettings(direta);
    });
    ProxyBanco proxy;
    conn.disconnectFromServer();
    DbConnectionSettings viaProxy = direta;
    viaProxy.socket = proxy.socket();
    conn.setSettings(viaProxy);

    const auto caixas = [&] { // what was shown but the editor itself
        QStringList l;
        for (const ScriptedDialogs::Shown &x : dialogs.shown())
            if (x.kind != ScriptedDialogs::Kind::Modal)
                l << x.text;
        return l;
    };
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("não foi possível saber"));
    bool fechou = false;
    QStringList caixasAoFechar{QStringLiteral("(not closed)")};
    dialogs.onModal(QStringLiteral("Tedicaolotesnovo"), [&](QWidget *w) {
        proxy.proximoCommit(ProxyBanco::Commit::RespostaPerdida, true);
        FormDriver(w).click(QStringLiteral("btnXML"));
        ASSERT_TRUE(proxy.commitInterceptado());
        ASSERT_EQ(caixas().size(), 1) << caixas().join(QStringLiteral(" | ")).toStdString();
        dialogs.clearShown();
        conn.setShowConnectErrorMessage(true); // as the program sets the clinic connection up
        setUserNoticeHandler(&Dialogs::showNotice);
        FormDriver(w).click(QStringLiteral("btnFechar")); // the server still out of reach
        fechou = !w->isVisible() && qobject_cast<QDialog *>(w)->result() == QDialog::Rejected;
        caixasAoFechar = caixas();
    });
    Aberturas::EdicaoLotesNovo abertura;
    abertura.pNumLoteEdita = 54101;
    ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kEdicaoLotesNovo, abertura));
    EXPECT_TRUE(fechou);
    EXPECT_TRUE(caixasAoFechar.isEmpty()) << caixasAoFechar.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(QDir(LoteRegistro::pastaDuvidas()).isEmpty()) << "the doubt stays for the check to come";
    EXPECT_TRUE(QDirIterator(Folders::xmlDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories).hasNext());
}

// A doubt left by "XML" (the COMMIT's answer lost, the server out of reach), the program then in
// another database (the same server given another identity): opening the lot says once which
// server the doubt waits for and deletes nothing; opened again it says nothing; "XML" is refused
// with that text and takes no number. In its own database again, the lot's opening settles it.
TEST_F(EdicaoLotesXml, ADoubtOfAnotherDatabaseIsToldOnceAndDeletesNothing)
{
    DbConnection &conn = *DmClinicaDados::DmClinica->UniConnectionCliente;
    const DbConnectionSettings direta = conn.settings();
    const QString identidade =
        TestDatabase::scalar(QStringLiteral("SELECT Bd_Id FROM vestrel35_administradores.banco_identidade")).toString();
    const auto volta = qScopeGuard([&] {
        conn.disconnectFromServer();
        conn.setSettings(direta);
        TestDatabase::exec(QStringLiteral("UPDATE vestrel35_administradores.banco_identidade SET Bd_Id = ?"),
                           {identidade});
    });
    const auto numeros = [] {
        return TestDatabase::scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.sequencial_guia")).toLongLong();
    };
    Aberturas::EdicaoLotesNovo abertura;
    abertura.pNumLoteEdita = 54101;
    const auto abre = [&](const std::function<void(QWidget *)> &dentro) {
        dialogs.onModal(QStringLiteral("Tedicaolotesnovo"), [&](QWidget *w) {
            if (dentro)
                dentro(w);
            FormDriver(w).click(QStringLiteral("btnFechar"));
        });
        ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kEdicaoLotesNovo, abertura));
    };
    const auto caixas = [&] {
        QStringList l;
        for (const ScriptedDialogs::Shown &x : dialogs.shown())
            if (x.kind == ScriptedDialogs::Kind::MessageBox)
                l << x.text;
        return l;
    };
    const qint64 antes = numeros();
    exportaEmDuvida(54101, ProxyBanco::Commit::NaoEnviado);
    const QStringList feitos = arquivos();
    ASSERT_EQ(feitos.size(), 2);
    TestDatabase::exec(QStringLiteral("UPDATE vestrel35_administradores.banco_identidade SET Bd_Id = UUID()"));

    const QString espera =
        QStringLiteral("A gravação anterior do lote 54101 ficou em dúvida no servidor de dados deste computador, e o "
                       "sistema está agora em outro banco de dados, onde ela não pode ser conferida.\nOs arquivos %1 "
                       "e %2 continuam mantidos na pasta %3.\nNão apague nenhum arquivo: o sistema confere a gravação "
                       "quando voltar a esse banco de dados.")
            .arg(QFileInfo(feitos[0]).fileName(), QFileInfo(feitos[1]).fileName(), QFileInfo(feitos[0]).absolutePath());
    dialogs.clearShown();
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("outro banco de dados"));
    abre({});
    EXPECT_EQ(caixas(), QStringList{espera + QStringLiteral("\nPara exportar um desses lotes de novo antes disso, gere o XML "
                                                            "dele: o sistema pergunta se o registro deve ser posto de "
                                                            "lado.")});
    const ScriptedDialogs::Shown *aberta = dialogs.last(ScriptedDialogs::Kind::MessageBox);
    ASSERT_TRUE(aberta);
    EXPECT_EQ(aberta->caption, QStringLiteral("Lotes"));
    EXPECT_EQ(arquivos(), feitos);

    // opened again: told already; "XML": refused with what it waits for and the way out, which
    // the clerk declines: no number, the record where it was
    dialogs.clearShown();
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("outro banco de dados"));
    abre([](QWidget *w) { FormDriver(w).click(QStringLiteral("btnXML")); });
    EXPECT_EQ(caixas(), QStringList{espera + QStringLiteral("\n\n") + LoteRegistro::perguntaPoeDeLado()});
    EXPECT_EQ(arquivos(), feitos);
    EXPECT_EQ(numeros(), antes);
    EXPECT_FALSE(QDir(LoteRegistro::pastaDuvidas()).isEmpty());

    // its own database again: settled at the lot's opening (not committed: the files go)
    TestDatabase::exec(QStringLiteral("UPDATE vestrel35_administradores.banco_identidade SET Bd_Id = ?"), {identidade});
    dialogs.clearShown();
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("foi conferida"));
    abre({});
    ASSERT_EQ(caixas().size(), 1);
    EXPECT_TRUE(caixas()[0].startsWith(
        QStringLiteral("A gravação do lote 54101 foi conferida: o lote não foi exportado.\nO sistema apagou os arquivos")))
        << caixas()[0].toStdString();
    EXPECT_EQ(arquivos(), QStringList());
    EXPECT_TRUE(QDir(LoteRegistro::pastaDuvidas()).isEmpty());
}

// The way out through the editor: a doubt whose record is damaged, "XML" asks whether to set the
// record aside (the default "Não"); "Sim" sets it aside, keeps every file and says so; the next
// "XML" makes the lot's file.
TEST_F(EdicaoLotesXml, TheClerkSetsADamagedRecordAsideAndTheLotExportsAgain)
{
    Aberturas::EdicaoLotesNovo abertura;
    abertura.pNumLoteEdita = 54101;
    exportaEmDuvida(54101, ProxyBanco::Commit::NaoEnviado);
    const QStringList feitos = arquivos();
    ASSERT_FALSE(feitos.isEmpty());
    const QStringList registros = QDir(LoteRegistro::pastaDuvidas()).entryList(QDir::Files);
    ASSERT_EQ(registros.size(), 1);
    {
        QFile f(QDir(LoteRegistro::pastaDuvidas()).filePath(registros.first()));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(10));
    }

    dialogs.clearShown();
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("está danificado")); // the lot's opening tells it
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Pôr o registro de lado e liberar o lote?"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("foi posto de lado"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Arquivo criado no diretório: "));
    dialogs.onModal(QStringLiteral("Tedicaolotesnovo"), [&](QWidget *w) {
        FormDriver(w).click(QStringLiteral("btnXML")); // asks, set aside
        FormDriver(w).click(QStringLiteral("btnXML")); // the lot's file
        FormDriver(w).click(QStringLiteral("btnFechar"));
    });
    ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kEdicaoLotesNovo, abertura));
    QList<ScriptedDialogs::Shown> caixas;
    for (const ScriptedDialogs::Shown &x : dialogs.shown())
        if (x.kind == ScriptedDialogs::Kind::MessageBox)
            caixas << x;
    ASSERT_EQ(caixas.size(), 4);
    EXPECT_EQ(caixas[1].caption, QStringLiteral("Lotes"));
    EXPECT_TRUE(caixas[1].text.endsWith(LoteRegistro::perguntaPoeDeLado())) << caixas[1].text.toStdString();
    EXPECT_EQ(caixas[2].text, QStringLiteral("O registro da gravação anterior do lote 54101 foi posto de lado na pasta "
                                             "%1; nenhum arquivo foi apagado.\nGere o XML novamente.")
                                  .arg(LoteRegistro::pastaDeixados()));
    EXPECT_TRUE(QDir(LoteRegistro::pastaDuvidas()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(LoteRegistro::pastaDeixados() + QLatin1Char('/') + registros.first()));
    EXPECT_TRUE(caixas[3].text.startsWith(QStringLiteral("Arquivo criado no diretório: "))) << caixas[3].text.toStdString();
    EXPECT_EQ(TestDatabase::scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.sequencial_guia")).toLongLong(), 1);
    // every file kept (the new export's, of the number given back, may carry the same name and bytes)
    const QStringList agora = arquivos();
    for (const QString &a : feitos)
        EXPECT_TRUE(agora.contains(a)) << a.toStdString();
}

} // namespace

} // namespace EdicaoLotesXmlCasos
