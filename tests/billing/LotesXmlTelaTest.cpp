// "Gerar XML" of the older lot screen driven offscreen: the stored version or the version panel,
// the preset kept while the operator list stays open, the boxes with their captions, the log in
// colour, the file in "VestrelXML" and the lot turned "P".
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "LoteGravacao.h"
#include "LoteRegistro.h"
#include "ProxyBanco.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmLotes.h"
#include "platform/Folders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace LotesXmlTelaCasos {

using LoteAntigo::Origem;
using TestDatabase::exec;
using TestDatabase::scalar;

namespace {

constexpr qint64 kRioClaro = 87002; // demo operator, TISS 3.04.01 stored
constexpr qint64 kLoteConsulta = 88001;
constexpr qint64 kLoteSemCarteira = 88002; // its guide's card taken away by the test
constexpr qint64 kLoteHonorario = 88003;
constexpr qint64 kLoteSADT = 91001;
constexpr qint64 kLoteSADTComProblemas = 91002; // its two guides spoilt by the test

QStringList arquivos()
{
    QStringList l;
    QDirIterator it(Folders::xmlDir(), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        l << it.next();
    return l;
}

// The log's lines with their colours ("#rrggbb text").
QStringList log(QTextEdit *m)
{
    QStringList l;
    for (QTextBlock b = m->document()->begin(); b.isValid(); b = b.next()) {
        if (b.text().isEmpty())
            continue;
        const QTextCharFormat f = b.begin().atEnd() ? b.charFormat() : b.begin().fragment().charFormat();
        l << f.foreground().color().name() + QLatin1Char(' ') + b.text();
    }
    return l;
}

class LotesXmlTelaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({QStringLiteral("consulta"), QStringLiteral("guia_honorario"),
                             QStringLiteral("guia_honorario_procedimentos"), QStringLiteral("lotes_cabecalho"),
                             QStringLiteral("lotes_sequencia"), QStringLiteral("cad_operadoras"),
                             QStringLiteral("consulta_procedimentos"), QStringLiteral("consulta_outrasdespesas")});
        QDir(Folders::xmlDir()).removeRecursively();
        QDir(LoteRegistro::pastaDuvidas()).removeRecursively();
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        Session.LiberadAcessoT = QStringLiteral("S");
    }

    std::unique_ptr<TLotes> abre(Origem origem, qint64 lote)
    {
        auto f = std::make_unique<TLotes>();
        f->show();
        f->origens[static_cast<int>(origem)]->setChecked(true);
        const int i = f->lkpConvenio->findData(kRioClaro);
        EXPECT_GE(i, 0);
        f->lkpConvenio->setCurrentIndex(i);
        Q_EMIT f->lkpConvenio->activated(i);
        EXPECT_TRUE(DmClinica->dsLotesFiltro->locate(QStringLiteral("Lot_Cod"), lote));
        return f;
    }
    static void versao(const QString &texto)
    {
        exec(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_versaoTiss=? WHERE Op_ID=?"), {texto, kRioClaro});
    }
    static QString status(qint64 lote)
    {
        return scalar(QStringLiteral("SELECT Lot_Status FROM vestrel35_clientes.lotes_cabecalho WHERE Lot_Cod=?"), {lote})
            .toString();
    }
    static QVariant seq()
    {
        return scalar(QStringLiteral("SELECT Lt_Seq FROM vestrel35_clientes.lotes_sequencia WHERE Cli_ID=1"));
    }

    // The box of an export whose outcome is not known, its file kept.
    static QString incerto(const QString &arquivo)
    {
        return QStringLiteral("A conexão com o servidor caiu durante a gravação do lote 88001, e não foi possível "
                              "saber se ela foi concluída.\nO arquivo %1 foi mantido na pasta %2.\nNão apague "
                              "nenhum arquivo.\nO sistema confere a gravação sozinho depois do próximo login, quando a "
                              "conexão com o servidor volta e quando o lote é aberto ou exportado, e avisa o "
                              "resultado.")
            .arg(QFileInfo(arquivo).fileName(), Folders::xmlDir());
    }

    FixedClock clock{QDateTime(QDate(2026, 3, 20), QTime(10, 0))};
};

} // namespace

// The stored version of the operator decides: a 3.x one runs at once, none, "Nenhuma" or a 4.x
// one shows the panel with nothing chosen and the box unticked, any other text stops with its
// message; "OK" without a choice takes nothing.
TEST_F(LotesXmlTelaTest, TheStoredVersionOrThePanel)
{
    struct Caso
    {
        const char *oque;
        QString armazenada;
        bool painel;
        QString mensagem;
    };
    const QString semVersao = QStringLiteral("Nenhuma versão foi escolhida.");
    const Caso casos[] = {
        {"none stored", QString(), true, semVersao},
        {"Nenhuma in mixed case", QStringLiteral("nenhuma"), true, semVersao},
        {"a 4.x version", QStringLiteral("4.01.00"), true, semVersao},
        {"an unknown text", QStringLiteral("3.5"), false, QStringLiteral("Versão do TISS do convênio inválida: 3.5.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        versao(c.armazenada);
        ScriptedDialogs dialogs;
        dialogs.answerMessageBox(Dialogs::Ok, c.mensagem);
        auto f = abre(Origem::Consulta, kLoteConsulta);
        f->ckbDefinirVersao->setChecked(true);
        f->versoes[2]->setChecked(true);
        f->btnCriaXML->click();
        EXPECT_EQ(f->PanEscolheVersao->isVisible(), c.painel);
        if (c.painel) {
            for (QRadioButton *b : f->versoes)
                EXPECT_FALSE(b->isChecked());
            EXPECT_FALSE(f->ckbDefinirVersao->isChecked());
            f->btnGeraXML->click();
            EXPECT_FALSE(f->PanEscolheVersao->isVisible());
        }
        const ScriptedDialogs::Shown *m = dialogs.last(ScriptedDialogs::Kind::MessageBox);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->caption, QStringLiteral("VESTREL DIZEZURI"));
        EXPECT_FALSE(seq().isValid());
        EXPECT_EQ(arquivos(), QStringList());
        EXPECT_EQ(status(kLoteConsulta), QStringLiteral("A"));
    }
}

// A version chosen on the panel with the box ticked is preset for the operator while the list
// stays open (the operator table unchanged); opened again, the panel comes back. Each run writes
// its file and the lot turns "P".
TEST_F(LotesXmlTelaTest, APresetVersionLastsWhileTheListIsOpen)
{
    versao(QStringLiteral("NENHUMA"));
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Arquivo criado no diretório: ")).times(2);
    auto f = abre(Origem::Consulta, kLoteConsulta);
    f->btnCriaXML->click();
    ASSERT_TRUE(f->PanEscolheVersao->isVisible());
    f->versoes[3]->setChecked(true);
    f->ckbDefinirVersao->setChecked(true);
    f->btnGeraXML->click();
    EXPECT_EQ(arquivos().size(), 1);
    EXPECT_EQ(status(kLoteConsulta), QStringLiteral("P"));
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, QStringLiteral("VESTREL DIZEZURI"));

    f->btnCriaXML->click();
    EXPECT_FALSE(f->PanEscolheVersao->isVisible());
    EXPECT_EQ(arquivos().size(), 2);
    EXPECT_EQ(seq().toLongLong(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Op_versaoTiss FROM vestrel35_clientes.cad_operadoras WHERE Op_ID=?"), {kRioClaro})
                  .toString(),
              QStringLiteral("NENHUMA"));
    for (const QString &a : arquivos()) {
        QFile x(a);
        ASSERT_TRUE(x.open(QIODevice::ReadOnly));
        EXPECT_TRUE(x.readAll().contains("<ans:Padrao>3.04.00</ans:Padrao>"));
    }

    f.reset();
    auto g = abre(Origem::Consulta, kLoteConsulta);
    g->btnCriaXML->click();
    EXPECT_TRUE(g->PanEscolheVersao->isVisible());
}

// The demo lots through the screen: the consultation and fee lots with the stored 3.04.01 write
// their files; a lot whose guide lacks its card (the demo's complete guide with its card taken
// away, as a lot made before the inclusion checked it) lists the red line under the guide's green
// line and writes nothing. Consultation and fee runs start a clean log.
TEST_F(LotesXmlTelaTest, DemoLotsWriteTheirFilesOrListTheirProblems)
{
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Pac_Matricula=NULL WHERE Con_Codigo=88002"));
    struct Caso
    {
        Origem origem;
        qint64 lote;
        QString mensagem, titulo;
        bool arquivo;
        QStringList linhas;
    };
    const QString verde = QStringLiteral("#008000 "), preto = QStringLiteral("#000000 "), vermelho = QStringLiteral("#ff0000 ");
    const QString envio = QStringLiteral("Envio de Lote numero: %1na versão: %2 do prestador de: %3 para operadora de "
                                         "registro: 417766");
    const Caso casos[] = {
        {Origem::Consulta,
         kLoteSemCarteira,
         QStringLiteral("Verifique os erros encontrados."),
         QStringLiteral("DORMIAN"),
         false,
         {verde + envio.arg(kLoteSemCarteira).arg(QStringLiteral("3.02.0X"), QStringLiteral("CODOP: RC-0042")),
          preto + QStringLiteral("___________________________"),
          verde + QStringLiteral("Guia do beneficiário: Maria Aparecida dos Santos esta sendo verificada."),
          vermelho + QStringLiteral("Numero da carteira não informado.")}},
        {Origem::Consulta,
         kLoteConsulta,
         QStringLiteral("Arquivo criado no diretório: "),
         QStringLiteral("VESTREL DIZEZURI"),
         true,
         {verde + envio.arg(kLoteConsulta).arg(QStringLiteral("3.02.0X"), QStringLiteral("CODOP: RC-0042")),
          preto + QStringLiteral("___________________________"),
          verde + QStringLiteral("Guia do beneficiário: Maria Aparecida dos Santos esta sendo verificada.")}},
        {Origem::Honorario,
         kLoteHonorario,
         QStringLiteral("Arquivo criado no diretório: "),
         QStringLiteral("VESTREL DIZEZURI"),
         true,
         {verde + envio.arg(kLoteHonorario).arg(QStringLiteral("3.00.XX"), QStringLiteral("CNPJ: 11222333000181")),
          preto + QStringLiteral("___________________________"),
          verde + QStringLiteral("Guia do beneficiário: Maria Aparecida dos Santos esta sendo verificada.")}},
    };
    auto f = std::unique_ptr<TLotes>();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lote);
        const int antes = int(arquivos().size());
        ScriptedDialogs dialogs;
        dialogs.answerMessageBox(Dialogs::Ok, c.mensagem);
        f = abre(c.origem, c.lote);
        f->MemError->append(QStringLiteral("linha de uma execução anterior"));
        f->btnCriaXML->click();
        EXPECT_FALSE(f->PanEscolheVersao->isVisible());
        EXPECT_EQ(log(f->MemError), c.linhas);
        const ScriptedDialogs::Shown *m = dialogs.last(ScriptedDialogs::Kind::MessageBox);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->caption, c.titulo);
        EXPECT_EQ(m->icon, Dialogs::Icon::Information);
        EXPECT_EQ(int(arquivos().size()), antes + (c.arquivo ? 1 : 0));
        EXPECT_EQ(status(c.lote), c.arquivo ? QStringLiteral("P") : QStringLiteral("A"));
    }
    EXPECT_EQ(seq().toLongLong(), 2);
}

// The demo SP/SADT lot through the screen with the version chosen on the panel: the file with its
// procedures, professionals and expenses, the lot "P", the earlier run's line kept on top. A lot
// of two faulty guides (the demo's lot 91002 spoilt as a lot made before the inclusion checked its
// guides: one without card number and character of care, one without grand total and with an
// expense whose end hour is blank) lists every problem under each guide's green line and writes
// nothing.
TEST_F(LotesXmlTelaTest, SADTLotsWriteTheirFileOrListEveryProblem)
{
    versao(QString());
    const QString anterior = QStringLiteral("#000000 linha de uma execução anterior");
    const QString envio = QStringLiteral("#008000 Envio de Lote numero: %1na versão: 3.02.0X do prestador de: CODOP: RC-0042 "
                                         "para operadora de registro: 417766");
    const QString separador = QStringLiteral("#000000 ___________________________");
    const QString guia = QStringLiteral("#008000 Guia do beneficiário: Maria Aparecida dos Santos esta sendo verificada.");
    {
        ScriptedDialogs dialogs;
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Arquivo criado no diretório: "));
        auto f = abre(Origem::SADT, kLoteSADT);
        f->MemError->append(QStringLiteral("linha de uma execução anterior"));
        f->btnCriaXML->click();
        ASSERT_TRUE(f->PanEscolheVersao->isVisible());
        f->versoes[4]->setChecked(true);
        f->btnGeraXML->click();
        EXPECT_EQ(log(f->MemError), (QStringList{anterior, envio.arg(kLoteSADT), separador, guia, separador, guia,
                                                 QStringLiteral("#800000 Esta guia não possui despesas.")}));
        const ScriptedDialogs::Shown *m = dialogs.last(ScriptedDialogs::Kind::MessageBox);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->caption, QStringLiteral("VESTREL DIZEZURI"));
        ASSERT_EQ(arquivos().size(), 1);
        QFile x(arquivos().first());
        ASSERT_TRUE(x.open(QIODevice::ReadOnly));
        const QByteArray b = x.readAll();
        for (const char *t : {"<ans:Padrao>3.04.01<", "<ans:cpfContratado>52998224725<",
                              "<ans:codigoPrestadorNaOperadora>RC-MED-22<", "<ans:reducaoAcrescimo>0.7<",
                              "<ans:codigoDespesa>07<", "<ans:valorTotalGeral>390.40<"})
            EXPECT_TRUE(b.contains(t)) << t;
        EXPECT_EQ(status(kLoteSADT), QStringLiteral("P"));
    }

    versao(QStringLiteral("3.04.01"));
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Pac_Matricula=NULL, Con_CaraterAtend=NULL "
                        "WHERE Con_Codigo=91010"));
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_TotalGeral=NULL WHERE Con_Codigo=91011"));
    exec(QStringLiteral(
        "UPDATE vestrel35_clientes.consulta_outrasdespesas SET Out_horaFinal='  :  ' WHERE Out_ID=91010"));
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Verifique os erros encontrados."));
    auto f = abre(Origem::SADT, kLoteSADTComProblemas);
    f->btnCriaXML->click();
    const QString vermelho = QStringLiteral("#ff0000 ");
    EXPECT_EQ(log(f->MemError),
              (QStringList{envio.arg(kLoteSADTComProblemas), separador, guia,
                           vermelho + QStringLiteral("Numero da carteira não informado."),
                           vermelho + QStringLiteral("Caráter de atendimento faltando. "),
                           QStringLiteral("#800000 Esta guia não possui despesas."), separador, guia,
                           vermelho + QStringLiteral("Verifique o intervalo hora inicio e hora fim da despesa.Oxigênio medicinal"),
                           vermelho + QStringLiteral("valorTotalGeral não informado na guia 0000091011.")}));
    const ScriptedDialogs::Shown *m = dialogs.last(ScriptedDialogs::Kind::MessageBox);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->caption, QStringLiteral("DORMIAN"));
    EXPECT_EQ(m->icon, Dialogs::Icon::Information);
    EXPECT_EQ(arquivos().size(), 1);
    EXPECT_EQ(status(kLoteSADTComProblemas), QStringLiteral("A"));
}

// "Gerar XML" whose COMMIT loses its answer on the way back (a relay between the screen's
// connection and the server, which commits): the screen reads the lot again and says the file was
// made, the file kept and the lot "P"; with the server out of reach afterwards it keeps the file
// and says, with the error icon, that it could not confirm and what to check.
TEST_F(LotesXmlTelaTest, ALostAnswerToTheCommitKeepsTheFileAndTellsWhatIsTrue)
{
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const DbConnectionSettings direta = conn.settings();
    const auto volta = qScopeGuard([&] {
        conn.disconnectFromServer();
        conn.setSettings(direta);
    });
    for (const bool foraDeAlcance : {false, true}) {
        SCOPED_TRACE(foraDeAlcance ? "out of reach afterwards" : "read again");
        SetUp();
        ProxyBanco proxy;
        auto f = abre(Origem::Consulta, kLoteConsulta);
        // the screen's connection through the relay from its next connect on
        conn.disconnectFromServer();
        DbConnectionSettings viaProxy = direta;
        viaProxy.socket = proxy.socket();
        conn.setSettings(viaProxy);
        proxy.proximoCommit(ProxyBanco::Commit::RespostaPerdida, foraDeAlcance);

        ScriptedDialogs dialogs;
        dialogs.answerMessageBox(Dialogs::Ok, foraDeAlcance ? QStringLiteral("não foi possível saber")
                                                            : QStringLiteral("Arquivo criado no diretório: "));
        f->btnCriaXML->click();
        ASSERT_TRUE(proxy.commitInterceptado());
        const ScriptedDialogs::Shown *m = dialogs.last(ScriptedDialogs::Kind::MessageBox);
        ASSERT_TRUE(m);
        // a doubt's box carries the caption of every doubt's box
        EXPECT_EQ(m->caption, foraDeAlcance ? QStringLiteral("Lotes") : QStringLiteral("VESTREL DIZEZURI"));
        const QStringList feitos = arquivos();
        ASSERT_EQ(feitos.size(), 1);
        if (foraDeAlcance) {
            EXPECT_EQ(m->icon, Dialogs::Icon::Error);
            EXPECT_EQ(m->text, incerto(feitos.first()));
        } else {
            EXPECT_EQ(m->icon, Dialogs::Icon::Information);
            EXPECT_EQ(m->text, QStringLiteral("Arquivo criado no diretório: ") + Folders::xmlDir() + QLatin1Char('/'));
        }
        f.reset();
        conn.disconnectFromServer();
        conn.setSettings(direta);
        EXPECT_EQ(status(kLoteConsulta), QStringLiteral("P"));
        EXPECT_EQ(seq().toLongLong(), 1);
    }
}

// An export left in doubt (its COMMIT's answer lost, the server out of reach) is settled by the
// program, never by the clerk: "Gerar XML" while the server still does not answer refuses
// plainly and takes no number; once it answers, "Gerar XML" (or the screen opened again) reads
// the export's proof first and says what is true: exported (the file kept, no second number) or
// not exported (the file removed by the program, the lot open, no number); the record of the
// doubt goes, and the next "Gerar XML" exports as any other.
TEST_F(LotesXmlTelaTest, ADoubtIsSettledByTheProgramWhenTheServerAnswersAgain)
{
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const DbConnectionSettings direta = conn.settings();
    const auto volta = qScopeGuard([&] {
        conn.disconnectFromServer();
        conn.setSettings(direta);
    });
    struct Caso
    {
        bool gravou;
        bool naAbertura; // settled when the screen opens again, else at "Gerar XML"
    };
    for (const Caso c : {Caso{true, false}, Caso{false, false}, Caso{true, true}, Caso{false, true}}) {
        const bool gravou = c.gravou;
        SCOPED_TRACE(gravou ? "the server committed" : "the COMMIT never reached the server");
        SCOPED_TRACE(c.naAbertura ? "settled at the screen's opening" : "settled at \"Gerar XML\"");
        SetUp();
        ProxyBanco proxy;
        auto f = abre(Origem::Consulta, kLoteConsulta);
        conn.disconnectFromServer();
        DbConnectionSettings viaProxy = direta;
        viaProxy.socket = proxy.socket();
        conn.setSettings(viaProxy);
        proxy.proximoCommit(gravou ? ProxyBanco::Commit::RespostaPerdida : ProxyBanco::Commit::NaoEnviado, true);

        ScriptedDialogs dialogs;
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("não foi possível saber"));
        f->btnCriaXML->click();
        ASSERT_TRUE(proxy.commitInterceptado());
        const QStringList feitos = arquivos();
        ASSERT_EQ(feitos.size(), 1);
        const QString arquivo = feitos.first();
        EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->text, incerto(arquivo));

        // the server still out of reach: refused plainly, the file kept
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("ainda não pôde ser conferida"));
        f->btnCriaXML->click();
        const ScriptedDialogs::Shown *m = dialogs.last(ScriptedDialogs::Kind::MessageBox);
        EXPECT_EQ(m->text, QStringLiteral("A gravação anterior do lote 88001 ainda não pôde ser conferida: o servidor "
                                          "não respondeu.\nO arquivo %1 continua mantido na pasta %2.\nNão apague "
                                          "nenhum arquivo e tente de novo mais tarde.")
                               .arg(QFileInfo(arquivo).fileName(), Folders::xmlDir()));
        EXPECT_EQ(arquivos(), feitos);

        // the server answers again: the program reads the proof and says what is true
        conn.disconnectFromServer();
        conn.setSettings(direta);
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("foi conferida"));
        if (c.naAbertura) {
            f.reset();
            f = abre(Origem::Consulta, kLoteConsulta);
        } else {
            f->btnCriaXML->click();
        }
        m = dialogs.last(ScriptedDialogs::Kind::MessageBox);
        EXPECT_EQ(m->icon, Dialogs::Icon::Information);
        if (gravou) {
            EXPECT_EQ(m->text, QStringLiteral("A gravação do lote 88001 foi conferida: o lote foi exportado.\n"
                                              "Mantenha o arquivo %1 na pasta %2.")
                                   .arg(QFileInfo(arquivo).fileName(), Folders::xmlDir()));
            EXPECT_EQ(arquivos(), feitos);
            EXPECT_EQ(status(kLoteConsulta), QStringLiteral("P"));
            EXPECT_EQ(seq().toLongLong(), 1);
        } else {
            EXPECT_EQ(m->text, QStringLiteral("A gravação do lote 88001 foi conferida: o lote não foi exportado.\n"
                                              "O sistema apagou o arquivo %1 da pasta %2.\nGere o XML novamente.")
                                   .arg(QFileInfo(arquivo).fileName(), Folders::xmlDir()));
            EXPECT_EQ(arquivos(), QStringList());
            EXPECT_EQ(status(kLoteConsulta), QStringLiteral("A"));
            EXPECT_FALSE(seq().isValid());
        }
        EXPECT_TRUE(QDir(LoteRegistro::pastaDuvidas()).isEmpty());

        // settled: the next "Gerar XML" exports as any other (the lot exported already, again)
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Arquivo criado no diretório: "));
        f->btnCriaXML->click();
        EXPECT_EQ(seq().toLongLong(), gravou ? 2 : 1);
        EXPECT_EQ(arquivos().size(), gravou ? 2 : 1);
        f.reset();
    }
}

// "Gerar XML" with the folder of the exports' records unusable (a file in its place, a link to
// another folder): the export's record cannot be made before its COMMIT, so nothing is
// committed (no number, the lot still "A", no file) and the box says why.
TEST_F(LotesXmlTelaTest, WithoutItsRecordTheExportCommitsNothingAndSaysWhy)
{
    const QString pasta = LoteRegistro::pastaDuvidas();
    QTemporaryDir outra;
    const auto limpa = qScopeGuard([&] { QFile::remove(pasta); });
    const struct
    {
        const char *nome;
        std::function<bool()> prepara;
        QString motivo;
    } casos[] = {
        {"a file in its place", [&] { QFile f(pasta); return f.open(QIODevice::WriteOnly); },
         QStringLiteral("%1 não é uma pasta").arg(pasta)},
        {"a link to another folder",
         [&] { return QFile::link(outra.path(), pasta); },
         QStringLiteral("%1 é um link simbólico, e o programa não grava através de links").arg(pasta)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        SetUp();
        QFile::remove(pasta);
        ASSERT_TRUE(c.prepara());
        auto f = abre(Origem::Consulta, kLoteConsulta);
        ScriptedDialogs dialogs;
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("nada foi gravado"));
        f->btnCriaXML->click();
        const ScriptedDialogs::Shown *m = dialogs.last(ScriptedDialogs::Kind::MessageBox);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->icon, Dialogs::Icon::Error);
        EXPECT_EQ(m->text, QStringLiteral("O lote 88001 não foi exportado, e nada foi gravado: antes de confirmar uma "
                                          "exportação o sistema guarda um registro dela, para conferi-la se a conexão "
                                          "com o servidor cair, e não conseguiu guardá-lo: %1.\nPeça ao suporte que "
                                          "corrija isso e gere o XML novamente.")
                               .arg(c.motivo));
        EXPECT_FALSE(seq().isValid());
        EXPECT_EQ(status(kLoteConsulta), QStringLiteral("A"));
        EXPECT_EQ(arquivos(), QStringList());
        EXPECT_TRUE(QDir(outra.path()).isEmpty());
        f.reset();
        QFile::remove(pasta);
    }
}

} // namespace LotesXmlTelaCasos

