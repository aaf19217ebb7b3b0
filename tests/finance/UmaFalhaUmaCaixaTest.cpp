// One failure, one box: a "Salvar" of the payable form with the server stopped shows the user
// one error box and writes nothing; the form stays open, and once the server answers again the
// same "Salvar" writes the payable.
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
    for (const bool parcelado : {false, true}) {
        SCOPED_TRACE(parcelado ? "in instalments" : "one row");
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
            conexao.disconnectFromServer();
            conexao.setSocket(parado);
            dialogs.clearShown();
            dialogs.acceptError(ServerErrors::connectFailureMessage());
            d.click("btnSalvar");
            EXPECT_EQ(dialogs.shown().size(), 1) << "one failure, one box";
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
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM pagamentos WHERE pag_Codigo > %1").arg(ultimo))
                && q.next());
    EXPECT_EQ(q.value(0).toInt(), 3) << "one row, then two instalments, each written once";
}

} // namespace

} // namespace UmaFalhaUmaCaixaCasos
