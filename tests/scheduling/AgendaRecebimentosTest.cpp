// The agenda's "Receber", "Mais informações" and "Localizar" on the program's own windows: the
// menu item opens the registered window on the selected appointment, which receives, informs
// and finds as the front desk uses it.
#include "AgendaAcoesSupport.h"

#include "DeferredTimer.h"
#include "FormDriver.h"
#include "FormRegistrations.h"
#include "FormRegistry.h"

#include <QDialog>
#include <QScopeGuard>
#include <QTableView>

using namespace AgendaTeste;
using AgendaMenu::Item;

TEST_F(AgendaFixture, ReceivingInformationAndSearchFromTheAgendasMenu)
{
    registerForms();
    auto limpa = qScopeGuard([this] {
        for (const QString &item : FormRegistry::items())
            FormRegistry::remove(item);
        exec(QStringLiteral("DELETE FROM vestrel35_mensagens.controledeconsultas WHERE Con_Codigo > 43999"));
    });
    TestDatabase::reset({"recebimentos"});
    const qint64 cod = slot(kJose, kHoje, "08:00", "A", 35003); // Ana Beatriz Costa
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Op_ID=30003, FunNomeIncluiu='09/03/2026 "
                        "08:55:00::Bruno Recepção', PelaInternet='X', PelaInternetDataHora='2026-03-09 20:00:00' "
                        "WHERE Con_Codigo=%1")
             .arg(cod));
    exec(QStringLiteral("INSERT INTO vestrel35_mensagens.controledeconsultas (Con_Codigo, Cli_ID, Con_CstWhatsEnvia, "
                        "Con_CstDataHoraEnvia, Con_DescricaoRespostas) VALUES (%1, 1, 'S', '2026-03-09 08:00:00', "
                        "'SIM - consulta confirmada')")
             .arg(cod));
    open();

    // "Receber" on a private operator's appointment: cash recorded at once.
    dialogs.onModal(QStringLiteral("TRecebedeConsulta"), [](QWidget *w) {
        FormDriver d(w);
        d.click("btnIncluir");
        d.click("rbDinheiro");
        d.replace("editTotal", "150,00");
        d.click("btnSalvar");
        EXPECT_EQ(d.text("lbTotalRecebido"), QStringLiteral("R$ 150,00"));
        static_cast<QDialog *>(w)->reject();
    });
    menu(Item::Receber, cod);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.recebimentos WHERE Cli_ID=1 AND "
                                    "rec_OrigemInfo='AGD' AND rec_OrigemID=%1 AND rec_Status='R'")
                         .arg(cod))
                  .toInt(),
              1);
    EXPECT_TRUE(form->TimerAtualizaConsulta->isActive()) << "resumed";

    // "Mais informações": the stamp, the internet change and the message.
    dialogs.onModal(QStringLiteral("TinfoSobreAgendamento"), [](QWidget *w) {
        FormDriver d(w);
        EXPECT_TRUE(d.text("lbInfoAgendamento").startsWith(QStringLiteral("Ana Beatriz Costa com o médico: ")))
            << d.text("lbInfoAgendamento").toStdString();
        EXPECT_EQ(d.text("lbAgendadoPor"), QStringLiteral("09/03/2026 08:55:00::Bruno Recepção"));
        EXPECT_EQ(d.text("lbInternet"),
                  QStringLiteral("A situação da consulta foi alterada pelo paciente na data: 09/03/2026 20:00:00"));
        EXPECT_EQ(d.get<QTableView>(QStringLiteral("GrMensagens"))->model()->rowCount(), 1);
        static_cast<QDialog *>(w)->reject();
    });
    menu(Item::MaisInformacoes, cod);

    // "Localizar": the patient's appointments by a part of the name.
    dialogs.onModal(QStringLiteral("TLocalizaConsulta"), [cod](QWidget *w) {
        FormDriver d(w);
        EXPECT_EQ(d.text("lbTitulo"), QStringLiteral("LOCALIZAR CONSULTAS"));
        d.type("editLocalizar", "beatriz cos");
        d.click("btnPesquisar");
        EXPECT_TRUE(DmClinica->dsPesquisaConsulta->locate(QStringLiteral("Con_Codigo"), cod));
        static_cast<QDialog *>(w)->reject();
    });
    menu(Item::Localizar, cod);
}
