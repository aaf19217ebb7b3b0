#pragma once
// Pieces the guide editors' tests share: the guide tables they start from, the head office's
// session, a click on a caption or value of the view, the editors opened as their openers open
// them, the rows read back, and the worklist's editors registered for one test.
#include "CliqueTeste.h"
#include "DataTestConnection.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "GuiaEditorV400.h"
#include "Aberturas.h"
#include "GuiasV400Janelas.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmGuiaTISSECooperativa.h"
#include "frmGuiasAgendaConsulta.h"
#include "frmIncluiTaxasSADTv400.h"
#include "frmTISSGuiaHonorarioIndividualV400.h"
#include "frmTISSGuiaSPSADTExamesFaturamentoV400.h"
#include "frmTISSGuiaSPSADTExamesV400.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QList>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace GuiaEditorFixture {

// The lot, guide, line and provider-number tables, then the test's own.
inline QStringList tabelas(const QStringList &outras)
{
    return QStringList{"vestrel35_guias.lotenovopadrao", "vestrel35_guias.guia_tuss_novopadrao",
                       "vestrel35_guias.guia_tuss_novopadraoprocedimentos", "vestrel35_guias.guia_numprestador"} +
           outras;
}

// The tables back to the demo rows, a connection of the program's account, and the head office's
// user with every right signed in.
inline std::unique_ptr<DbConnection> entraNaMatriz(const QStringList &tabelas)
{
    TestDatabase::reset(tabelas);
    auto conn = makeTestConnection();
    TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    return conn;
}

// A click on a caption or value of the view (a memo takes it on its viewport).
using CliqueTeste::clica;

template <class Editor, class Abertura> std::unique_ptr<Editor> mostra(const Abertura &abertura)
{
    auto f = std::make_unique<Editor>(abertura);
    f->show();
    return f;
}

// The fee guide editor; origin -1: a guide without an appointment.
inline std::unique_ptr<TTISSGuiaHonorarioIndividualV400> abreHonorario(qint64 origem, qint64 guId)
{
    return mostra<TTISSGuiaHonorarioIndividualV400>(
        Aberturas::GuiaHonorarioV400{.CstNumeroAHonorarioA = origem, .IDDaGuiaSPH = guId});
}

// The clinic-side SP/SADT editor on the appointment's guide.
inline std::unique_ptr<TTISSGuiaSPSADTExamesV400> abreSADT(qint64 con, qint64 guId, bool nova = false)
{
    return mostra<TTISSGuiaSPSADTExamesV400>(
        Aberturas::GuiaSADTV400{.CstNumeroAGUIASPExamesA = con, .IDDaGuiaSPE = guId, .NovaGuiaSPExame = nova});
}

// The billing-side SP/SADT editor; origin -1: a guide without an appointment.
inline std::unique_ptr<TTISSGuiaSPSADTExamesFaturamentoV400> abreSADTFaturamento(qint64 origem, qint64 guId)
{
    return mostra<TTISSGuiaSPSADTExamesFaturamentoV400>(
        Aberturas::GuiaSADTFaturamentoV400{.CstNumeroAGUIASPExamesA = origem, .IDDaGuiaSPE = guId});
}

inline QString sqlGuia(qint64 guId)
{
    return QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1").arg(guId);
}

// The guide's row, empty when there is none.
inline QSqlRecord guia(DbConnection &conn, qint64 guId)
{
    QSqlQuery q = conn.exec(sqlGuia(guId));
    return q.next() ? q.record() : QSqlRecord();
}

// The same on the test program's own connection.
inline QSqlRecord guia(qint64 guId)
{
    QSqlQuery q(TestDatabase::connection());
    q.exec(sqlGuia(guId));
    return q.next() ? q.record() : QSqlRecord();
}

// The guide's lines in their order.
inline QList<QSqlRecord> linhas(DbConnection &conn, qint64 guId)
{
    QSqlQuery q = conn.exec(
        QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=%1 ORDER BY "
                       "GuiProcedID")
            .arg(guId));
    QList<QSqlRecord> r;
    while (q.next())
        r << q.record();
    return r;
}

// Every row of a query on the test program's own connection.
inline QList<QSqlRecord> registros(const QString &sql)
{
    QSqlQuery q(TestDatabase::connection());
    q.exec(sql);
    QList<QSqlRecord> r;
    while (q.next())
        r << q.record();
    return r;
}

// The first column of the first row, as a number.
inline int conta(DbConnection &conn, const QString &sql)
{
    QSqlQuery q = conn.exec(sql);
    q.next();
    return q.value(0).toInt();
}

// The newest line of the guide's log.
inline QString topo(const QSqlRecord &g)
{
    return g.value("GuiLog").toString().section("\r\n", 0, 0);
}

// A button of the appointment's guide list ("btnNovaGuia", "btnAlterarGuia"); the editor it opens
// is modal: the test scripts it before.
inline void clicaNaLista(qint64 con, const char *botao)
{
    auto lista = std::make_unique<TGuiasAgendaConsulta>(Aberturas::GuiasAgenda{.CstNumeroAgC = con});
    lista->show();
    lista->AbreGuias();
    FormDriver(lista.get()).click(botao);
}

// "Guias" > "Nova Guia" > "Gerar de Exames" of the appointment: the guide is made and the clinic
// editor opens on it (modal: the test scripts it before).
inline void geraDeExames(ScriptedDialogs &dialogs, qint64 con)
{
    dialogs.onModal("TGuiaTISSEConsulteExames",
                    [](QWidget *w) { static_cast<TGuiaTISSEConsulteExames *>(w)->btnGuiaExames->click(); });
    clicaNaLista(con, "btnNovaGuia");
}

// The expense dialog's answer: the item of that code, that quantity, "Incluir", then closed.
inline std::function<void(QWidget *)> incluiTaxa(const QString &codigo, double qtde)
{
    return [codigo, qtde](QWidget *w) {
        auto &d = *static_cast<TIncluiTaxasSADTv400 *>(w);
        FormDriver drive(&d);
        drive.replace("editTaxCodigo", codigo);
        drive.key("editTaxCodigo", Qt::Key_Return);
        d.editTaxQtde->setValue(qtde);
        drive.click("Button4");
        d.reject();
    };
}

// The worklist's guide editors registered until the guard goes.
[[nodiscard]] inline auto registraEditores()
{
    GuiasV400Janelas::registra();
    return qScopeGuard([] {
        for (const QString &n :
             {Aberturas::kHonorarioV400.nome, Aberturas::kSADTV400.nome, Aberturas::kSADTFaturamentoV400.nome,
              Aberturas::kConsultaV400.nome, Aberturas::kConsultaFaturamentoV400.nome})
            FormRegistry::remove(n);
    });
}

// A test of a guide editor: a connection, the dialogs answered by script, the rows read back.
class Teste : public ::testing::Test
{
protected:
    void entra(const QStringList &tabelas) { conn = entraNaMatriz(tabelas); }
    QSqlRecord guia(int guId) { return GuiaEditorFixture::guia(*conn, guId); }
    int contar(const QString &s) { return conta(*conn, s); }
    int lotes() { return contar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_guias.lotenovopadrao")); }
    void sql(const QString &s) { conn->execute(s); }
    static QString topo(const QSqlRecord &g) { return GuiaEditorFixture::topo(g); }
    static QString log(const TGuiaEditorV400 &f) { return f.DBMemoLog->toPlainText(); }

    std::unique_ptr<DbConnection> conn;
    ScriptedDialogs dialogs;
};

} // namespace GuiaEditorFixture
