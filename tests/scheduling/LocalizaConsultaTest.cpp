// A patient's appointments ("Localizar") and an appointment's information ("Mais informações")
// offscreen on the demo rows, and the program's registrations of the three windows the agenda
// opens by name.
#include "AgendaAcoesRegras.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "RegisteredForms.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmLocalizaConsulta.h"
#include "frmRecebedeConsulta.h"
#include "frminfoSobreAgendamento.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QDialog>
#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>

namespace {

class LocalizaConsultaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"recebimentos", "vestrel35_mensagens.controledeconsultas"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        db = TestDatabase::connection();
    }
    QVariant scalar(const QString &sql)
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.next() ? q.value(0) : QVariant();
    }
    ScriptedDialogs dialogs;
    QSqlDatabase db;
};

} // namespace

TEST_F(LocalizaConsultaTest, ThreeLettersListEveryStatusNewestFirst)
{
    // An appointment of the branch for a patient whose name matches: never listed here.
    QSqlQuery(db).exec(QStringLiteral(
        "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Med_ID, Con_Status, "
        "Pac_Codigo, Con_Origem) VALUES (2, 43090, CURDATE() + INTERVAL 9 DAY, '10:00', 2, 'A', 35001, 'C') "
        "ON DUPLICATE KEY UPDATE Cli_ID=2"));
    auto limpa = qScopeGuard([this] {
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM vestrel35_clientes.consulta WHERE Con_Codigo=43090"));
    });

    TLocalizaConsulta form(Aberturas::LocalizaConsulta{.TipoConsultaAgenda = QStringLiteral("C")});
    form.show();
    FormDriver drive(&form);
    EXPECT_EQ(drive.text("lbTitulo"), QStringLiteral("LOCALIZAR CONSULTAS"));
    drive.type("editLocalizar", "  mar ");
    drive.click("btnPesquisar");
    Dataset *ds = DmClinica->dsPesquisaConsulta;
    const qint64 esperado =
        scalar(
            QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.consulta C JOIN vestrel35_clientes.cad_paciente P "
                           "ON P.Pac_Codigo=C.Pac_Codigo WHERE C.Cli_ID=1 AND P.Pac_Nome LIKE '%mar%'"))
            .toLongLong();
    ASSERT_GT(esperado, 3);
    EXPECT_EQ(ds->recordCount(), esperado);
    QSet<QString> status;
    QString anterior;
    for (ds->first(); !ds->eof(); ds->next()) {
        EXPECT_TRUE(
            ds->value(QStringLiteral("Pac_Nome")).toString().contains(QStringLiteral("mar"), Qt::CaseInsensitive));
        EXPECT_NE(ds->value(QStringLiteral("Con_Codigo")).toLongLong(), 43090);
        const QString chave = ds->value(QStringLiteral("COn_Data")).toDate().toString(Qt::ISODate)
                              + ds->value(QStringLiteral("Con_Hora")).toString();
        if (!anterior.isEmpty()) {
            EXPECT_LE(chave, anterior) << "newest first";
        }
        anterior = chave;
        status << ds->value(QStringLiteral("Con_Status")).toString();
    }
    EXPECT_GE(status.size(), 3) << "every status is listed";
}

TEST_F(LocalizaConsultaTest, ShortEmptyAndUnknownTextsAreTold)
{
    TLocalizaConsulta form(Aberturas::LocalizaConsulta{.TipoConsultaAgenda = QStringLiteral("E")});
    form.show();
    FormDriver drive(&form);
    EXPECT_EQ(drive.text("lbTitulo"), QStringLiteral("LOCALIZAR EXAMES"));
    dialogs.answerMessageBox(Dialogs::Ok,
                             QStringLiteral("Informe o nome do paciente ou o prontuário no campo de busca."));
    drive.type("editLocalizar", "   ");
    drive.click("btnPesquisar");
    dialogs.answerMessageBox(Dialogs::Ok,
                             QStringLiteral("Pelo menos três caracteres devem ser informados para a busca."));
    drive.replace("editLocalizar", " ma ");
    drive.click("btnPesquisar");
    // "%" and "_" are taken literally: no name holds them
    for (const char *texto : {"%%%", "a_a", "Zzzxq"}) {
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhum registro encontrado"));
        drive.replace("editLocalizar", QString::fromLatin1(texto));
        drive.click("btnPesquisar");
        EXPECT_TRUE(DmClinica->dsPesquisaConsulta->isEmpty()) << texto;
    }
}

TEST_F(LocalizaConsultaTest, InformationShowsStampsInternetChangeAndMessagesInOrder)
{
    frminfoSobreAgendamento::abreInformacoes(43002);
    {
        TinfoSobreAgendamento form;
        FormDriver drive(&form);
        EXPECT_TRUE(drive.text("lbAgendadoPor").endsWith(QStringLiteral("09:12:40::Bruno Recepção")));
        EXPECT_EQ(drive.text("lbAlteradoPor"), QStringLiteral("Ana Faturista"));
        const QDate mesPassado = QDate::currentDate().addMonths(-1);
        const QDateTime quando(QDate(mesPassado.year(), mesPassado.month(), 19), QTime(19, 45, 10));
        EXPECT_EQ(drive.text("lbInternet"),
                  QStringLiteral("A situação da consulta foi alterada pelo paciente na data: ")
                      + quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        Dataset *msgs = DmClinica->dsListaControleConsultas;
        ASSERT_EQ(msgs->recordCount(), 3);
        QList<qint64> ids;
        for (msgs->first(); !msgs->eof(); msgs->next())
            ids << msgs->value(QStringLiteral("Cst_ID")).toLongLong();
        EXPECT_EQ(ids, (QList<qint64>{43000, 43001, 43002}));
    }
    // without the internet mark, nothing after its label; another clinic's appointment shows nothing
    frminfoSobreAgendamento::abreInformacoes(43000);
    {
        TinfoSobreAgendamento form;
        EXPECT_TRUE(form.lbInternet->text().isEmpty());
        EXPECT_EQ(form.lbAgendadoPor->text(), QStringLiteral("Bruno Recepção"));
    }
    TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    frminfoSobreAgendamento::abreInformacoes(43002);
    {
        TinfoSobreAgendamento form;
        EXPECT_TRUE(form.lbAgendadoPor->text().isEmpty());
        EXPECT_EQ(DmClinica->dsListaControleConsultas->recordCount(), 0);
    }
}

// What the agenda hands over reaches the windows through the program's registrations.
TEST_F(LocalizaConsultaTest, TheRegistrationsTakeTheAgendasValues)
{
    registerForms();
    auto limpa = qScopeGuard([] {
        for (const QString &item : FormRegistry::items())
            FormRegistry::remove(item);
    });
    dialogs.onModal(QStringLiteral("TinfoSobreAgendamento"), [](QWidget *w) {
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbInfoAgendamento"))->text(),
                  QStringLiteral("Beatriz Souza Martins com o médico: Dr. José"));
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbAlteradoPor"))->text(), QStringLiteral("Ana Faturista"));
        static_cast<QDialog *>(w)->reject();
    });
    EXPECT_TRUE(RegisteredForms::openModal(
        Aberturas::kInfoAgendamento,
        {.Con_Codigo = 43002, .lbInfoAgendamento = QStringLiteral("Beatriz Souza Martins com o médico: Dr. José")}));

    dialogs.onModal(QStringLiteral("TLocalizaConsulta"), [](QWidget *w) {
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbTitulo"))->text(), QStringLiteral("LOCALIZAR EXAMES"));
        static_cast<QDialog *>(w)->reject();
    });
    EXPECT_TRUE(RegisteredForms::openModal(Aberturas::kLocalizaConsulta, {.TipoConsultaAgenda = QStringLiteral("E")}));

    dialogs.onModal(QStringLiteral("TRecebedeConsulta"), [](QWidget *w) {
        EXPECT_EQ(DmClinica->dsRecebimentos->recordCount(), 4);
        EXPECT_EQ(static_cast<TRecebedeConsulta *>(w)->dsAgendaPesquisa->value(QStringLiteral("Pac_Nome")).toString(),
                  QStringLiteral("Lucas Gabriel Ferreira"));
        static_cast<QDialog *>(w)->reject();
    });
    EXPECT_TRUE(RegisteredForms::openModal(Aberturas::kRecebeConsulta, {.ConsultaCodigoRecebe = 43001}));
}
