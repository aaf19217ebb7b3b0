// One failure, one box: a "Salvar" of the payable form with the server stopped (the program
// idle, or its connection open and dropped) shows the user one error box and writes nothing; the
// form stays open, and once the server answers again the same "Salvar" writes the payable.
#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "ScriptedDialogs.h"
#include "ServerErrors.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmPagamentoInclusaoAlteracao.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSqlQuery>

#include <functional>

namespace UmaFalhaUmaCaixaCasos {

namespace {

qint64 ultimoPagamento(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT COALESCE(MAX(pag_Codigo), 0) FROM pagamentos")) && q.next()
               ? q.value(0).toLongLong()
               : -1;
}

TEST(UmaFalhaUmaCaixa, ASaveWithTheServerStoppedShowsOneBoxAndWritesNothing)
{
    FixedClock clock{QDateTime(QDate(2026, 1, 31), QTime(10, 20))};
    TestDatabase::reset({"pagamentos", "tipo_contafinanceiro", "fornecedor_financeiro"});
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    const QSqlDatabase db = TestDatabase::connection();
    const qint64 ultimo = ultimoPagamento(db);
    ScriptedDialogs dialogs;
    DbConnection &conexao = *DmClinica->UniConnectionCliente;
    const QString socket = conexao.socket();
    const QString parado = QStringLiteral("/tmp/vt-no-such-socket-%1").arg(QCoreApplication::applicationPid());
    // The server stops while the program is idle (its connection closed) or while the connection
    // is open (the server drops it).
    const auto paraFechada = [&] { conexao.disconnectFromServer(); };
    const auto paraAberta = [&] {
        conexao.connectToServer();
        Dataset id(&conexao);
        DatasetSql::setSql(id, QStringLiteral("SELECT CONNECTION_ID() AS id"));
        id.open();
        TestDatabase::execAsRoot(QStringLiteral("KILL %1").arg(id.field(QStringLiteral("id")).toLongLong()));
    };
    const struct
    {
        const char *oque;
        bool parcelado;
        std::function<void()> para;
        ServerErrors::Acesso falhou; // what the work did when it could not reach the server
    } casos[] = {
        // the save's lease, before any statement: the message names the server and what to do
        {"one row, the connection closed", false, paraFechada, ServerErrors::Acesso::Indefinido},
        {"in instalments, the connection closed", true, paraFechada, ServerErrors::Acesso::Indefinido},
        // its transaction's first statement, then its connect again: nothing was saved
        {"one row, the connection open", false, paraAberta, ServerErrors::Acesso::Gravacao},
        {"in instalments, the connection open", true, paraAberta, ServerErrors::Acesso::Gravacao},
    };
    const auto novas = [&] {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM pagamentos WHERE pag_Codigo > ?"));
        q.addBindValue(ultimo);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    };
    // As the tests' session leaves the clinic connection, and as the program sets it up: its
    // notice of a failed connect is then the one box.
    for (const bool comAviso : {false, true})
        for (const auto &caso : casos) {
            SCOPED_TRACE(std::string(caso.oque) + (comAviso ? ", with the connection's notice" : ""));
            conexao.setShowConnectErrorMessage(comAviso);
            setUserNoticeHandler(comAviso ? std::function<void(const UserNotice &)>(&Dialogs::showNotice) : nullptr);
            // this computer's server is named
            const QString aviso =
                ServerErrors::connectFailureMessage(caso.falhou, ServerErrors::Servidor{.local = true});
            const bool parcelado = caso.parcelado;
            bool rodou = false;
            dialogs.onModal(QStringLiteral("TPagamentoInclusaoAlteracao"), [&](QWidget *w) {
                auto &form = *static_cast<TPagamentoInclusaoAlteracao *>(w);
                FormDriver d(&form);
                d.type("editNumNota", QStringLiteral("NF 9"));
                d.type("ckbFornecedor", QStringLiteral("Imobiliária Central"));
                d.type("ckbTipoConta", QStringLiteral("Aluguel"));
                d.type("editTotal", QStringLiteral("100,00"));
                if (parcelado) {
                    d.click("ckbParcelado");
                    d.replace("editQtdeParc", QStringLiteral("2"));
                    d.click("btnGerarParcelas");
                }
                // the server stops
                caso.para();
                conexao.setSocket(parado);
                dialogs.clearShown();
                const int antes = novas();
                if (comAviso)
                    dialogs.acceptMessage(aviso);
                else
                    dialogs.acceptError(); // the lost connection's or the failed connect's message
                d.click("btnSalvar");
                ASSERT_EQ(dialogs.shown().size(), 1) << "one failure, one box";
                const QString caixa = dialogs.shown().first().text;
                EXPECT_TRUE(caixa == aviso || (!comAviso && caixa == ServerErrors::lostConnectionMessage()))
                    << caixa.toStdString();
                EXPECT_EQ(novas(), antes) << "nothing written";
                conexao.disconnectFromServer();
                EXPECT_TRUE(form.isVisible());
                // it answers again: the same "Salvar" writes
                conexao.setSocket(socket);
                d.click("btnSalvar");
                EXPECT_FALSE(form.isVisible());
                rodou = true;
            });
            frmPagamentoInclusaoAlteracao::AbreInclusao(nullptr);
            conexao.setSocket(socket);
            ASSERT_TRUE(rodou);
        }
    conexao.setShowConnectErrorMessage(false);
    setUserNoticeHandler({});
    EXPECT_EQ(novas(), 12) << "each row and instalment written once, after the server answered again";
}

} // namespace

} // namespace UmaFalhaUmaCaixaCasos
