// The archive window driven offscreen against the local archive server over TLS: what the
// user sees after each action and what reached the server.
#include "ArquivoCenario.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "RecordedDesktop.h"
#include "ScriptedDialogs.h"
#include "TestSession.h"

#include "archive/forms/frmArquivamento.h"
#include "data/Session.h"
#include "platform/Folders.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace ArquivoCenario;
using Ficheiro = ArquivoServidorLocal::Ficheiro;

namespace {

QByteArray png(int w, int h)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(Qt::darkGreen);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, "PNG");
    return b;
}

class ArquivamentoJanelaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        const auto senha = [](TestSession::User u) { return digest(TestSession::passwordOf(u)); };
        servidor.setUsuarios({{1, senha(TestSession::User::FuncionarioTodos), QStringLiteral("F"), 1},
                              {1, senha(TestSession::User::Medico), QStringLiteral("M"), 1},
                              {1, senha(TestSession::User::Administrador), QStringLiteral("A"), 1}});
        servidor.setAgora(agora);
    }

    qint64 semeia(const QString &nome, const QByteArray &conteudo, qint64 usuario = 1,
                  const QString &tipo = QStringLiteral("F"), const QDateTime &quando = {}, const QString &resumo = {})
    {
        Ficheiro f;
        f.clinica = 1;
        f.paciente = 35001;
        f.nome = nome;
        f.conteudo = conteudo;
        f.miniatura = ArquivoServidorLocal::miniaturaDe(conteudo);
        f.idUsuario = usuario;
        f.tipoUsuario = tipo;
        f.enviado = quando.isValid() ? quando : agora;
        f.resumo = resumo;
        return servidor.semeia(f);
    }

    std::unique_ptr<TArquivamento> abre(const QString &modo = QStringLiteral("C"), int lerMs = 5000)
    {
        auto o = opcoes(servidor);
        o.lerMs = lerMs;
        auto f = std::make_unique<TArquivamento>(
            ArquivamentoValores{35001, QStringLiteral("[35001] Maria Aparecida dos Santos"), modo}, nullptr, o);
        f->show();
        return f;
    }

    QTreeWidget *lista(TArquivamento &f) { return f.findChild<QTreeWidget *>(QStringLiteral("ListView1")); }
    QString texto(TArquivamento &f, const char *nome) { return FormDriver(&f).text(QLatin1String(nome)); }
    void seleciona(TArquivamento &f, int linha)
    {
        QTreeWidget *l = lista(f);
        l->setCurrentItem(l->topLevelItem(linha));
        l->topLevelItem(linha)->setSelected(true);
    }
    QList<QJsonObject> corposDe(const QString &operacao)
    {
        QList<QJsonObject> c;
        for (const auto &p : servidor.pedidos())
            if (p.caminho.endsWith(operacao))
                c.append(QJsonDocument::fromJson(p.corpo).object());
        return c;
    }

    const QDateTime agora = QDateTime(QDate(2026, 12, 13), QTime(10, 30));
    FixedClock relogio{agora};
    static ArquivoServidorLocal::Opcoes comEspaco()
    {
        ArquivoServidorLocal::Opcoes o;
        o.usadoBytes = Q_INT64_C(5368709120); // of 10 GiB
        return o;
    }
    ArquivoServidorLocal servidor{comEspaco()};
    ScriptedDialogs dialogs;
    RecordedDesktop desktop;
};

} // namespace

TEST_F(ArquivamentoJanelaTest, OpeningLogsInListsInServerOrderAndShowsTheSpace)
{
    semeia(QStringLiteral("Raio-X.png"), png(128, 64), 1, QStringLiteral("M"), agora.addDays(-2),
           QString(60, QLatin1Char('r')));
    semeia(QStringLiteral("Laudo com um nome muito comprido que não cabe na coluna do ficheiro.pdf"), "%PDF-1.4");
    auto f = abre();

    const auto login = corposDe(QStringLiteral("/Login"));
    ASSERT_EQ(login.size(), 1);
    EXPECT_EQ(servidor.pedidos().first().corpo,
              R"({"id_usuario":1,"senha":")" + Session.UserIDID.toLatin1() + R"(","tp_usuario":"F"})");
    QTreeWidget *l = lista(*f);
    ASSERT_EQ(l->topLevelItemCount(), 2);
    EXPECT_EQ(l->columnCount(), 8);
    const QTreeWidgetItem *raio = l->topLevelItem(0);
    EXPECT_EQ(raio->text(0), QStringLiteral("Raio-X.png"));
    EXPECT_EQ(raio->text(2), QStringLiteral("11/12/2026 10:30:00"));
    EXPECT_EQ(raio->text(3), QString(50, QLatin1Char('r')) + QStringLiteral("..."));
    EXPECT_EQ(raio->text(5), QString(60, QLatin1Char('r')));
    EXPECT_FALSE(raio->text(4).isEmpty());
    EXPECT_EQ(raio->text(6), QStringLiteral("1"));
    EXPECT_EQ(raio->text(7), QStringLiteral("M"));
    EXPECT_TRUE(l->isColumnHidden(4) && l->isColumnHidden(5));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(l->topLevelItem(i)->icon(0).pixmap(64, 64).size(), QSize(64, 64)) << i;
    // the thumbnail row: 128 x 64 drawn as 64 x 32 in the middle of a white square
    const QImage miniatura = raio->icon(0).pixmap(64, 64).toImage();
    EXPECT_GT(qGray(miniatura.pixel(32, 5)), 240);
    EXPECT_LT(qGray(miniatura.pixel(32, 32)), 160);

    EXPECT_EQ(texto(*f, "lblPaciente"), QStringLiteral("Paciente: [35001] Maria Aparecida dos Santos"));
    EXPECT_EQ(texto(*f, "lblSpaceUsage"), QStringLiteral("Espaço Usado: 5,00 GB de 10,00 GB"));
    const auto *bar = f->findChild<QProgressBar *>(QStringLiteral("barEspaco"));
    EXPECT_EQ(double(bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum()), 0.5);
    EXPECT_FALSE(f->findChild<QWidget *>(QStringLiteral("btnListar"))->isVisible());
    EXPECT_FALSE(f->findChild<QWidget *>(QStringLiteral("pnlWait"))->isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ArquivamentoJanelaTest, FailuresOfLoginAndListing)
{
    using D = ArquivoServidorLocal::Desvio;
    const auto desvio = [](auto ajusta) {
        D d;
        ajusta(d);
        return d;
    };
    const struct
    {
        const char *caso;
        QString operacao;
        D desvio;
        ScriptedDialogs::Kind tipo;
        QString texto; // the start of what the box shows
        int linhas;
        QString espaco;
    } casos[] = {
        {"login 401", "Login", desvio([](D &d) { d.status = 401; }), ScriptedDialogs::Kind::MessageBox,
         "Falha no login. (HTTP 401)\r\n{\"error\":\"Resposta forçada.\"}", 0, "Espaço: Não autenticado"},
        {"login not JSON", "Login", desvio([](D &d) { d.naoJson = true; }), ScriptedDialogs::Kind::Message,
         "Erro: Formato de resposta de login inesperado.", 0, "Espaço: Não autenticado"},
        {"login without token", "Login", desvio([](D &d) { d.loginSemToken = true; }), ScriptedDialogs::Kind::Message,
         "Erro: A resposta do login não contém um token válido.", 0, "Espaço: Não autenticado"},
        {"listing 500", "ListFiles", desvio([](D &d) { d.status = 500; }), ScriptedDialogs::Kind::MessageBox,
         "Erro HTTP ao listar ficheiros. (HTTP 500)", 0, "Espaço Usado: 5,00 GB de 10,00 GB"},
        {"listing not an array", "ListFiles", desvio([](D &d) { d.corpo = R"({"result":{"a":1}})"; }),
         ScriptedDialogs::Kind::MessageBox, "Resposta inesperada do servidor. (HTTP 200)", 0,
         "Espaço Usado: 5,00 GB de 10,00 GB"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        servidor.desvia(c.operacao, c.desvio);
        dialogs.clearShown();
        if (c.tipo == ScriptedDialogs::Kind::MessageBox)
            dialogs.answerMessageBox(Dialogs::Ok, c.texto);
        else
            dialogs.acceptMessage(c.texto);
        auto f = abre();
        ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dialogs.shown().first().kind, c.tipo);
        EXPECT_TRUE(dialogs.shown().first().text.startsWith(c.texto)) << dialogs.shown().first().text.toStdString();
        EXPECT_EQ(lista(*f)->topLevelItemCount(), c.linhas);
        EXPECT_EQ(texto(*f, "lblSpaceUsage"), c.espaco);
        servidor.desvia(c.operacao, {});
        f.reset();
    }
}
