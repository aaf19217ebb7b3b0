// The grouped appointments: the menu's states, the copies, cancel, reopen and ungroup with their
// refusals and races, receiving payment; the form is driven offscreen on groups the test forms
// itself (con_ref on the main appointment, con_codigoref on those grouped under it).
#include "ConnectionKiller.h"
#include "AgendaAcoesSupport.h"

#include "AppError.h"
#include "DataTestConnection.h"
#include "DbConnection.h"
#include "FormRegistry.h"
#include "JanelaSubstituta.h"
#include "AgendamentoAgrupadoGravacao.h"
#include "frmAgendamentoAgrupado.h"

#include <QAtomicInt>
#include <QDialog>
#include <QThread>

using namespace AgendaTeste;
using namespace AgrupadoMenu;

namespace {

TEST(AgrupadoMenuTest, StatesFollowTheRow)
{
    auto linha = [](bool principal, const char *status, const char *tipo, const char *origem, const char *sadt,
                    bool repasse) {
        return Linha{1,
                     principal,
                     QString::fromLatin1(status),
                     QString::fromLatin1(tipo),
                     QString::fromLatin1(origem),
                     QString::fromLatin1(sadt),
                     repasse};
    };
    // The flags go by position: new consultation, new exams, cancel, reopen, receive, guide,
    // ungroup. In "grouped, cancelled" the first three are false and the rest true, so a cancelled
    // row can be reopened, received, given a guide or ungrouped, but not cancelled again.
    auto estadoDe = [](bool nc, bool ne, bool ca, bool re, bool rc, bool gu, bool de, const char *tg,
                       const QString &td) {
        Estado e;
        e.novaConsulta = nc, e.novaExames = ne, e.cancelar = ca, e.reabrir = re, e.receber = rc, e.guia = gu,
        e.desagrupar = de;
        e.textoGuia = QString::fromUtf8(tg);
        e.textoDesagrupar = td;
        return e;
    };
    const QString desagrupar = QStringLiteral("Desagrupar esta guia");
    // The guide's caption follows the origin: "C" gives "Guia de Consulta", "E" gives "Guia de
    // SP/SADT", and "I" or no row gives plain "Guia". An "X" in sadt takes the new consultation
    // away from a main row, type "R" switches the guide off, and a paid-out row keeps nothing but
    // the guide.
    const struct
    {
        const char *caso;
        std::optional<Linha> linha;
        Estado esperado;
    } casos[] = {
        {"no row", std::nullopt, estadoDe(false, false, false, false, false, false, false, "Guia", desagrupar)},
        {"main", linha(true, "A", "N", "C", "", false),
         estadoDe(true, true, true, false, true, true, false, "Guia de Consulta", kTextoPrincipal)},
        {"main, SP/SADT only", linha(true, "A", "N", "E", "X", false),
         estadoDe(false, true, true, false, true, true, false, "Guia de SP/SADT", kTextoPrincipal)},
        {"grouped", linha(false, "J", "N", "E", "", false),
         estadoDe(false, false, true, false, true, true, true, "Guia de SP/SADT", desagrupar)},
        {"grouped, cancelled", linha(false, "C", "N", "C", "", false),
         estadoDe(false, false, false, true, true, true, true, "Guia de Consulta", desagrupar)},
        {"grouped return", linha(false, "A", "R", "C", "", false),
         estadoDe(false, false, true, false, true, false, true, "Guia de Consulta", desagrupar)},
        {"paid out", linha(false, "R", "N", "C", "", true),
         estadoDe(false, false, false, false, false, true, false, "Guia de Consulta", desagrupar)},
        {"paid out main", linha(true, "R", "N", "I", "", true),
         estadoDe(false, false, false, false, false, true, false, "Guia", kTextoPrincipal)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(estado(c.linha), c.esperado);
    }
}

class AgrupadoTest : public AgendaFixture
{
protected:
    // The base set-up runs first because slot() needs its database. principal must be inserted
    // before agrupada, which stores its code. The login comes last, and the tests compare the
    // recorded author with its Session.LoginPor.
    void SetUp() override
    {
        AgendaFixture::SetUp();
        principal = slot(kJose, kHoje, "08:00", "J", 35001, "con_ref", "'X'");
        agrupada = slot(kJose, kHoje, "08:00", "A", 35001, "con_codigoref", QString::number(principal));
        TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    }
    void TearDown() override
    {
        form.reset();
        FormRegistry::remove(QStringLiteral("TRecebedeConsulta"));
        FormRegistry::remove(QStringLiteral("TGuiaConsultaFaturamento"));
        FormRegistry::remove(QStringLiteral("TGuiaSADTFaturamento"));
        TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_grupo_dorme"));
        AgendaFixture::TearDown();
    }

    void abre()
    {
        TAgendamentoAgrupado::AbreLista(principal);
        form = std::make_unique<TAgendamentoAgrupado>();
        form->show();
        QCoreApplication::processEvents();
    }
    void item(QAction *a, qint64 conCodigo)
    {
        // A missing row stops this helper before the trigger, but a fatal assertion ends only the
        // function it is in, so the calling test goes on.
        ASSERT_TRUE(DmClinica->dsAgendaGrupo->locate(QStringLiteral("Con_Codigo"), conCodigo)) << conCodigo;
        form->atualizaMenu();
        a->trigger();
        QCoreApplication::processEvents();
    }
    QList<qint64> listados()
    {
        QList<qint64> l;
        CatalogDataset *d = DmClinica->dsAgendaGrupo;
        for (int i = 0; i < d->recordCount(); ++i)
            l << d->valueAt(i, d->fieldIndex(QStringLiteral("Con_Codigo"))).toLongLong();
        return l;
    }
    template <class A>
    void registraStandIn(const Aberturas::Janela<A> &janela)
    {
        JanelaSubstituta::registra(janela, recebida);
    }
    // Must be called before the action, because a modal window holds up item() until it closes.
    // The handler copies the values and the title, then rejects the dialog to let item() return,
    // so both pointers must still be valid by then.
    void espera(std::any *valores, QString *janela)
    {
        dialogs.onModal(QStringLiteral("Substituta"), [this, valores, janela](QWidget *w) {
            *valores = recebida;
            *janela = w->windowTitle();
            static_cast<QDialog *>(w)->reject();
        });
    }

    std::any recebida;
    qint64 principal = 0, agrupada = 0;
    std::unique_ptr<TAgendamentoAgrupado> form;
};

TEST_F(AgrupadoTest, TheListHoldsTheGroupOnlyAndCopiesJoinIt)
{
    slot(kJose, kHoje, "08:30", "A", 35002); // not grouped
    // Points to the same principal but belongs to another unit, so the group's list must leave it
    // out.
    slot(kJose, kHoje, "08:00", "A", 36001, "con_codigoref", QString::number(principal), TestSession::Filial);
    abre();
    EXPECT_EQ(listados(), (QList<qint64>{principal, agrupada}));

    item(form->mnNovaExames, principal);
    item(form->mnNovaConsulta, principal);
    ASSERT_EQ(listados().size(), 4);
    QSqlQuery q(db);
    // The condition on Con_Codigo leaves out the row from SetUp, and Cli_ID=1 the one of the other
    // unit. Ordering by code gives the copies in the order they were made, exams first.
    q.exec(QStringLiteral("SELECT Con_Origem, Con_Tipo, Con_Status, Pac_Codigo, Op_ID, Med_ID, Con_Hora, "
                          "FunNomeIncluiu FROM vestrel35_clientes.consulta WHERE con_codigoref=%1 AND Cli_ID=1 "
                          "AND Con_Codigo>%2 ORDER BY Con_Codigo")
               .arg(principal)
               .arg(agrupada));
    QStringList copias;
    while (q.next())
        copias << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                      .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                           q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString());
    const QString quem = Session.LoginPor;
    // Both copies take "J" from principal and not "A" from agrupada; they differ only in origin,
    // "E" for exams and "C" for a consultation.
    EXPECT_EQ(copias, (QStringList{QStringLiteral("E N J 35001 30001 1 08:00 ") + quem,
                                   QStringLiteral("C N J 35001 30001 1 08:00 ") + quem}));
}

TEST_F(AgrupadoTest, CancelRefusesMainFreeAndFinalizedRowsAndTakesAGroupedOneOut)
{
    const qint64 livre = slot(kJose, kHoje, "08:00", "H", 0, "con_codigoref", QString::number(principal));
    const qint64 lote =
        slot(kJose, kHoje, "08:00", "A", 35001, "con_codigoref, ID_Lote", QStringLiteral("%1, 7").arg(principal));
    abre();
    dialogs.answerMessageBox(Dialogs::Ok, kMsgPrincipalCancelar);
    item(form->mnCancelar, principal);
    dialogs.answerMessageBox(Dialogs::Ok, AgendaAcoes::kMsgHorarioLivre);
    item(form->mnCancelar, livre);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgFinalizadaFaturamento);
    item(form->mnCancelar, lote);
    EXPECT_EQ(col(principal, "Con_Status").toString(), QStringLiteral("J"));
    EXPECT_EQ(col(lote, "Con_Status").toString(), QStringLiteral("A"));

    item(form->mnCancelar, agrupada);
    EXPECT_EQ(col(agrupada, "Con_Status").toString(), QStringLiteral("C"));
    // Cancelling also cuts the link to the group, which is why the row drops out of the list.
    EXPECT_TRUE(col(agrupada, "con_codigoref").isNull());
    EXPECT_EQ(col(agrupada, "FunNomeAlterou").toString(), Session.LoginPor);
    EXPECT_FALSE(listados().contains(agrupada));
}

TEST_F(AgrupadoTest, ReopenTakesTheMainStatusFromTheGroupsOwnList)
{
    // Set by SQL and not through the menu, because cancelling there clears con_codigoref and the
    // row would no longer be listed to reopen.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Status='C' WHERE Con_Codigo=%1").arg(agrupada));
    abre();
    // the agenda's listing is of another day: the group's own list decides
    item(form->mnReabrir, agrupada);
    EXPECT_EQ(col(agrupada, "Con_Status").toString(), QStringLiteral("J"));
    EXPECT_EQ(col(agrupada, "con_codigoref").toLongLong(), principal);
}

TEST_F(AgrupadoTest, UngroupingTheLastRowEndsTheGroup)
{
    const qint64 segunda = slot(kJose, kHoje, "08:00", "A", 35001, "con_codigoref", QString::number(principal));
    abre();
    // the main appointment: the item is off and says why
    item(form->mnDesagrupar, principal);
    EXPECT_FALSE(form->mnDesagrupar->isEnabled());
    EXPECT_EQ(form->mnDesagrupar->text(), kTextoPrincipal);

    // con_ref must last as long as any row is grouped under principal: it survives this first
    // ungrouping, with segunda still there, and is cleared by the next.
    item(form->mnDesagrupar, agrupada);
    EXPECT_TRUE(col(agrupada, "con_codigoref").isNull());
    EXPECT_EQ(col(principal, "con_ref").toString(), QStringLiteral("X")); // one is left
    item(form->mnDesagrupar, segunda);
    EXPECT_TRUE(col(segunda, "con_codigoref").isNull());
    EXPECT_TRUE(col(principal, "con_ref").isNull());
    EXPECT_EQ(listados(), QList<qint64>{principal});
}

TEST_F(AgrupadoTest, ARowChangedAfterListingIsLeftAloneAndTheListReread)
{
    abre();
    for (QAction *a : {form->mnCancelar, form->mnDesagrupar}) {
        SCOPED_TRACE(a->objectName().toStdString());
        // Back to "A" first, since the previous round left "P". The list has to be read between
        // the two updates; read after the second, it would already show "P" and there would be no
        // conflict.
        exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Status='A' WHERE Con_Codigo=%1").arg(agrupada));
        TAgendamentoAgrupado::AbreLista(principal); // listed as "A"
        // another desk marks the patient present meanwhile
        exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Status='P' WHERE Con_Codigo=%1").arg(agrupada));
        dialogs.answerMessageBox(Dialogs::Ok, kMsgAlteradoOutraEstacao);
        item(a, agrupada);
        EXPECT_EQ(col(agrupada, "Con_Status").toString(), QStringLiteral("P"));
        EXPECT_EQ(col(agrupada, "con_codigoref").toLongLong(), principal);
        ASSERT_TRUE(DmClinica->dsAgendaGrupo->locate(QStringLiteral("Con_Codigo"), agrupada));
        EXPECT_EQ(DmClinica->dsAgendaGrupo->value(QStringLiteral("Con_Status")).toString(), QStringLiteral("P"));
    }
}

TEST_F(AgrupadoTest, UngroupCutBetweenItsTwoUpdatesLeavesBoth)
{
    // The second update (the main appointment losing its mark) sleeps; its connection is killed.
    TestDatabase::execAsRoot(
        QStringLiteral("CREATE TRIGGER vestrel35_clientes.tst_grupo_dorme BEFORE UPDATE ON vestrel35_clientes.consulta "
                       "FOR EACH ROW SET @tst = IF(NEW.Con_Codigo = %1 AND NEW.con_ref IS NULL, "
                       "GET_LOCK('tst_grupo_cortado', 0) + SLEEP(30), 0)")
            .arg(principal));
    QString erro;
    // The trigger takes the named lock only on the update that clears principal's con_ref, and
    // then sleeps for up to 30 seconds. The lock tells the killer which connection to cut while
    // that update is still waiting.
    const bool morto = ConnectionKiller::killHolderOfLock(QStringLiteral("tst_grupo_cortado"), [&] {
        // The writes get a connection of their own, so that the kill leaves the fixture's one
        // usable for the checks below.
        auto c = makeTestConnection();
        Agenda::GroupWrites w(*c, 1, QStringLiteral("Mesa"), principal);
        try {
            // agrupada is the only grouped row, so taking it out must also clear con_ref on
            // principal. With another row left in the group, the update that sleeps would not be
            // reached.
            w.ungroup(agrupada, QStringLiteral("A"));
        } catch (const EDatabaseError &e) {
            erro = e.message();
        }
    });
    EXPECT_TRUE(morto);
    EXPECT_FALSE(erro.isEmpty()) << "the ungroup was reported as done";
    // The link had already been cleared when the connection died, so finding it again shows that
    // both updates stand or fall together.
    EXPECT_EQ(col(agrupada, "con_codigoref").toLongLong(), principal);
    EXPECT_EQ(col(principal, "con_ref").toString(), QStringLiteral("X"));
}

TEST_F(AgrupadoTest, ReceberAsksForANonPrivateOperatorAndHandsTheAppointmentOver)
{
    registraStandIn(Aberturas::kRecebeConsulta);
    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_Particular='N' WHERE Op_ID=30001"));
    const qint64 particular = slot(kJose, kHoje, "08:00", "A", 35002, "con_codigoref", QString::number(principal));
    // Moves the row to operator 30003, made private below, so that the group has one row that
    // raises the question and one that does not.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Op_ID=30003 WHERE Con_Codigo=%1").arg(particular));
    exec(QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_Particular='S' WHERE Op_ID=30003"));
    abre();
    std::any valores;
    QString janela;
    // not private: "Não" opens nothing, "Sim" opens the receiving
    dialogs.answerMessageBox(Dialogs::No, AgendaAcoes::kPerguntaReceber);
    item(form->mnReceber, agrupada);
    EXPECT_TRUE(janela.isEmpty());
    dialogs.answerMessageBox(Dialogs::Yes, AgendaAcoes::kPerguntaReceber);
    espera(&valores, &janela);
    item(form->mnReceber, agrupada);
    EXPECT_EQ(janela, QStringLiteral("TRecebedeConsulta"));
    EXPECT_EQ(JanelaSubstituta::como<Aberturas::RecebeConsulta>(valores).ConsultaCodigoRecebe, agrupada);
    // private: no question
    espera(&valores, &janela);
    // valores still holds agrupada's data from the last opening, so the check passes only if this
    // one replaced it.
    item(form->mnReceber, particular);
    EXPECT_EQ(JanelaSubstituta::como<Aberturas::RecebeConsulta>(valores).ConsultaCodigoRecebe, particular);
}

TEST_F(AgrupadoTest, GuiaHandsTheAppointmentToTheOlderEditors)
{
    // Origin "E" leads to the SP/SADT guide, whose editor is the only one registered here. It is
    // set before abre() so that the list already carries it.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Origem='E' WHERE Con_Codigo=%1").arg(agrupada));
    registraStandIn(Aberturas::kSADT3x);
    abre();
    std::any valores;
    QString janela;
    espera(&valores, &janela);
    item(form->mnGuia, agrupada);
    EXPECT_EQ(janela, QStringLiteral("TGuiaSADTFaturamento"));
    const auto guia = JanelaSubstituta::como<Aberturas::Guia3x>(valores);
    EXPECT_EQ(guia.Con_Codigo, agrupada);
    EXPECT_EQ(guia.Med_ID, kJose);
    EXPECT_TRUE(guia.CopiaCarteiraPaciente);
    // the consultation editor nobody registered: the feature is not available
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Este recurso ainda não está disponível nesta versão."));
    item(form->mnGuia, principal);
}

} // namespace
