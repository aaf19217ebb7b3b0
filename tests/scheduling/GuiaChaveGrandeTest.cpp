// Keys beyond 32 bits reach the guide editors whole through the program's own openers: the
// agenda's "Guias" > "Alterar Guia" (appointment and guide both beyond 2^31) and the billing
// side's registered editors.
#include "AgendaAcoesSupport.h"

#include "Aberturas.h"
#include "FormDriver.h"
#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "RegisteredForms.h"
#include "frmGuiasAgendaConsulta.h"
#include "frmTISSGuiaConsultaFaturamentoV400.h"
#include "frmTISSGuiaConsultaV400.h"
#include "frmTISSGuiaSPSADTExamesFaturamentoV400.h"

#include <QLabel>
#include <QPushButton>

using namespace AgendaTeste;

namespace {

// The cast comes before the shift because 1 << 31 would overflow a 32-bit int. The value is
// 2147484648; squeezed through an int on the way to an editor it would come out as -2147482648, so
// the comparisons below would fail.
constexpr qint64 kAlem = (qint64(1) << 31) + 1000; // no longer fits a 32-bit int

class ChaveGrandeTest : public AgendaFixture
{
protected:
    void SetUp() override
    {
        AgendaFixture::SetUp();
        TestDatabase::reset({"vestrel35_guias.guia_tuss_novopadrao", "vestrel35_guias.guia_tuss_novopadraoprocedimentos"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
        // The program's own windows are registered, not substitutes, so the tests go through the
        // real openers. TearDown empties the whole registry again, whoever added the entries.
        registerForms();
    }
    void TearDown() override
    {
        for (const QString &item : FormRegistry::items())
            FormRegistry::remove(item);
        // the tables' counters back below 2^31 for the tests that follow
        exec(QStringLiteral("DELETE FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID >= %1").arg(kAlem));
        // MySQL raises the requested 1 to just above the highest key still in the table, so the
        // large rows have to be deleted first; with one left, the counter would stay beyond 2^31.
        exec(QStringLiteral("ALTER TABLE vestrel35_guias.guia_tuss_novopadrao AUTO_INCREMENT = 1"));
        exec(QStringLiteral("DELETE FROM vestrel35_clientes.consulta WHERE Con_Codigo >= %1").arg(kAlem));
        exec(QStringLiteral("ALTER TABLE vestrel35_clientes.consulta AUTO_INCREMENT = 1"));
        AgendaFixture::TearDown();
    }

    // A guide of the head office with its own GuID, of the appointment (-1: none), Saúde Vida's.
    void guia(qint64 guId, qint64 con, const char *tipo)
    {
        // The marker %1 stands twice, so the key also becomes the provider's guide number. The
        // number arguments are filled in before the text one, in marker order.
        exec(QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadrao (GuID, Cli_ID, GuData, GuRegOrigem, "
                            "GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, GuValida, GuiFaturada, VersaoTISS, PacCodigo, "
                            "OpNumero, NumGuiaPrestador, NomePaciente, AtendimentoRN, GuTipoCobranca, CodigoOperadora, "
                            "NomeContratadoExecutante) VALUES (%1, 1, '2026-03-10', %2, 'O', '%3', 'Gerou a guia.', "
                            "'A', 'A', 'N', 9, 35001, 30001, '%1', 'Maria Aparecida dos Santos', 'N', 'C', '100234', "
                            "'Clínica')")
                 .arg(guId)
                 .arg(con)
                 .arg(QString::fromLatin1(tipo)));
    }
};

TEST_F(ChaveGrandeTest, TheAgendaOpensTheGuideBeyond32Bits)
{
    // The appointment key is forced through the extra column and value. It is 7 above the guide's,
    // so swapping the two keys on the way would show up.
    const qint64 con = slot(kJose, kHoje, "08:00", "P", 35001, QStringLiteral("Con_Codigo"),
                            QString::number(kAlem + 7));
    ASSERT_EQ(con, kAlem + 7);
    guia(kAlem, con, "C");
    open();
    qint64 listada = 0, mostrada = 0;
    QString codigo;
    Aberturas::GuiaConsultaV400 aberta;
    // Both handlers are set before the menu call, which blocks while the list is open. The click
    // on btnAlterarGuia opens the editor inside the list's handler, and the list is closed once
    // the editor is gone.
    dialogs.onModal(QStringLiteral("TGuiasAgendaConsulta"), [&](QWidget *w) {
        auto *lista = static_cast<TGuiasAgendaConsulta *>(w);
        listada = lista->abertura().CstNumeroAgC;
        // A failed EXPECT lets the handler carry on and close the list, where an ASSERT would
        // return with the window still open.
        EXPECT_TRUE(lista->dsGuias->locate(QStringLiteral("GuID"), kAlem));
        FormDriver(lista).click("btnAlterarGuia");
        lista->btnFechar->click();
    });
    dialogs.onModal(Aberturas::kConsultaV400.nome, [&](QWidget *w) {
        auto *f = static_cast<TTISSGuiaConsultaV400 *>(w);
        // The key is taken at three points: as received on opening, as the form reports it and as
        // text in its field. The copies outlive the form and are compared after the menu call
        // returns.
        aberta = f->abertura();
        mostrada = f->guiaMostrada();
        codigo = f->valor(QStringLiteral("Código do Registro:"))->text();
        FormDriver(f).click("btnClose");
    });
    menu(AgendaMenu::Item::Guias, con);
    EXPECT_EQ(listada, con);
    EXPECT_EQ(aberta, (Aberturas::GuiaConsultaV400{
                          .CstNumeroAGUIAConsultaA = con, .IDDaGuiaC = kAlem, .NovaGuiaConsulta = false}));
    EXPECT_EQ(mostrada, kAlem);
    EXPECT_EQ(codigo, QString::number(kAlem));
}

TEST_F(ChaveGrandeTest, TheBillingEditorsOpenTheGuideBeyond32Bits)
{
    // The guides belong to no appointment (-1) and differ in kind and key, so an editor showing
    // the other one's guide fails.
    guia(kAlem + 1, -1, "C");
    guia(kAlem + 2, -1, "S");
    qint64 consulta = 0, sadt = 0;
    QString codigo;
    dialogs.onModal(Aberturas::kConsultaFaturamentoV400.nome, [&](QWidget *w) {
        auto *f = static_cast<TTISSGuiaConsultaFaturamentoV400 *>(w);
        consulta = f->guiaMostrada();
        codigo = f->valor(QStringLiteral("Código do Registro:"))->text();
        FormDriver(f).click("btnClose");
    });
    dialogs.onModal(Aberturas::kSADTFaturamentoV400.nome, [&](QWidget *w) {
        auto *f = static_cast<TTISSGuiaSPSADTExamesFaturamentoV400 *>(w);
        sadt = f->guiaMostrada();
        FormDriver(f).click("btnClose");
    });
    // The handlers are told apart by window name, so both could be set up front. ASSERT stops the
    // test if a window does not open, as the variables would still hold 0.
    ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kConsultaFaturamentoV400,
                                           {.CstNumeroAGUIAConsultaA = -1, .IDDaGuiaC = kAlem + 1}));
    ASSERT_TRUE(RegisteredForms::openModal(Aberturas::kSADTFaturamentoV400,
                                           {.CstNumeroAGUIASPExamesA = -1, .IDDaGuiaSPE = kAlem + 2}));
    EXPECT_EQ(consulta, kAlem + 1);
    EXPECT_EQ(codigo, QString::number(kAlem + 1));
    EXPECT_EQ(sadt, kAlem + 2);
}

} // namespace
