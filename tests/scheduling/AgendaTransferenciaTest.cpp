// The transfer by "Copiar" and "Colar" through the agenda's menu, and the slot actions:
// adding, fitting in and removing slots.
#include "AgendaAcoesSupport.h"

#include "AgendaAcoesRegras.h"
#include "AppointmentStatus.h"

using namespace AgendaTeste;
using AgendaMenu::Item;
using namespace AgendaAcoes;

namespace {

// Checks moving an appointment by copy and paste, and creating, adding and removing slots, all
// through the agenda's menu. Copying keeps the source's Con_Codigo in the static
// frmAgendaConsulta::CCodigoTransfere, where it survives a change of doctor or day and a refused
// paste, and returns to 0 after a successful one. Pasting fills the target, marks the source "T"
// and leaves a free row at the old time. Some tests change rows by SQL after open(), so that the
// listing is out of date when the action runs.
class TransferenciaTest : public AgendaFixture
{
protected:
    // The columns a transfer copies to its target, as stored.
    QStringList copiadas(qint64 cod)
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral(
                   "SELECT Med_ID, Con_Status, Pac_Codigo, Con_Tipo, Op_ID, Con_PriVez, Con_Observ, Con_Origem, "
                   "Cbo_Codigo, FunNomeIncluiu FROM vestrel35_clientes.consulta WHERE Con_Codigo=%1")
                   .arg(cod));
        QStringList out;
        // A missing row gives an empty list, which fails a comparison with real values. The 10
        // must match the number of columns selected, and a NULL comes out as an empty string.
        if (q.next())
            for (int i = 0; i < 10; ++i)
                out << q.value(i).toString().trimmed();
        return out;
    }
};

} // namespace

TEST_F(TransferenciaTest, PasteIntoAnotherDoctorsFreeSlotOfAnotherDay)
{
    const QDate amanha = kHoje.addDays(1);
    const qint64 origem =
        slot(kJose, kHoje, "09:00", "J", 35001,
             QStringLiteral("Con_PriVez, Con_Observ, Cbo_Codigo, Con_NumGuia, Rec_Cod, Pac_Matricula"),
             QStringLiteral("'S', 'Traz exames.', '225125', 'G-778', 12, '0012345678'"));
    const qint64 ocupado = slot(kMarina, amanha, "08:00", "A", 35002);
    const qint64 alvo = slot(kMarina, amanha, "08:30", "H");
    open();

    dialogs.answerMessageBox(Dialogs::Ok, kMsgCopiado);
    menu(Item::Copiar, origem);
    EXPECT_EQ(frmAgendaConsulta::CCodigoTransfere, origem);

    // The copy holds across doctors and days.
    escolhe(QStringLiteral("Dra. Marina Lopes"), amanha);
    // A booked slot: the menu offers no paste, and the action itself refuses.
    seleciona(ocupado);
    form->PopupMenu1Popup();
    EXPECT_FALSE(form->acao(Item::Colar)->isEnabled());
    dialogs.answerMessageBox(Dialogs::Ok, kMsgNaoTransferiu);
    form->executaAcao(Item::Colar);
    EXPECT_EQ(frmAgendaConsulta::CCodigoTransfere, origem) << "kept after a refusal";
    EXPECT_EQ(col(ocupado, "Pac_Codigo").toLongLong(), 35002);

    form->PopupMenu1Popup();
    seleciona(alvo);
    // The state of the paste item is worked out on popup, so the menu has to be opened again once
    // the selection has moved from the booked slot to the free one.
    form->PopupMenu1Popup();
    EXPECT_TRUE(form->acao(Item::Colar)->isEnabled());
    menu(Item::Colar, alvo);

    // The target stays with its own doctor and takes "A" although the source was "J": the
    // confirmation does not travel with the appointment.
    EXPECT_EQ(copiadas(alvo),
              (QStringList{"32001", "A", "35001", "N", "30001", "S", "Traz exames.", "C", "225125", "Ana Faturista"}));
    EXPECT_TRUE(col(alvo, "Con_NumGuia").isNull()) << "the guide stays with the source";
    EXPECT_TRUE(col(alvo, "Rec_Cod").isNull());
    EXPECT_EQ(col(origem, "Con_Status").toString(), QStringLiteral("T"));
    // The source's note gains the target's day and time, while the target's copy above has the
    // plain note.
    EXPECT_EQ(col(origem, "Con_Observ").toString(), QStringLiteral("Traz exames. transferido para: 11/03/2026, 08:30"));
    EXPECT_EQ(col(origem, "FunNomeAlterou").toString(), QStringLiteral("Ana Faturista"));
    EXPECT_EQ(col(origem, "Con_NumGuia").toString(), QStringLiteral("G-778"));
    EXPECT_EQ(col(origem, "Rec_Cod").toInt(), 12);
    EXPECT_EQ(letrasAs(kJose, kHoje, "09:00"), (QStringList{"T", "H"}));
    EXPECT_EQ(frmAgendaConsulta::CCodigoTransfere, 0) << "cleared after success";
    // No arrival command for a transfer.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vestrel35_clientes.lista_sequenciachegada").toInt(), 0);
    confereContadores(kMarina, amanha);
    seleciona(alvo);
    EXPECT_EQ(lista()->value(QStringLiteral("Pac_Nome")).toString(), QStringLiteral("Maria Aparecida dos Santos"));
}

TEST_F(TransferenciaTest, ALongNoteIsCutOnTheSourceOnlyAndTheTargetKeepsItWhole)
{
    // The two letters show where the cut falls. The added text takes 36 characters, so 200 - 36 =
    // 164 of the note remain on the source: all 150 n's and the first 14 m's. The target gets no
    // added text and holds all 195.
    const QString nota = QString(150, QLatin1Char('n')) + QString(45, QLatin1Char('m')); // 195 characters
    const qint64 origem =
        slot(kJose, kHoje, "09:00", "A", 35001, QStringLiteral("Con_Observ"), QStringLiteral("'%1'").arg(nota));
    const qint64 alvo = slot(kJose, kHoje, "10:00", "H");
    open();
    dialogs.answerMessageBox(Dialogs::Ok, kMsgCopiado);
    menu(Item::Copiar, origem);
    menu(Item::Colar, alvo);
    const QString destino = QStringLiteral(" transferido para: 10/03/2026, 10:00");
    EXPECT_EQ(col(alvo, "Con_Observ").toString(), nota);
    EXPECT_EQ(col(origem, "Con_Observ").toString(), nota.left(200 - destino.size()) + destino);
    EXPECT_EQ(col(origem, "Con_Status").toString(), QStringLiteral("T"));
}

TEST_F(TransferenciaTest, ATargetTakenOrASourceChangedSinceTheCopyWritesNothing)
{
    const qint64 origem = slot(kJose, kHoje, "09:00", "A", 35001);
    const qint64 alvo = slot(kJose, kHoje, "10:00", "H");
    const qint64 outroAlvo = slot(kJose, kHoje, "10:30", "H");
    open();
    dialogs.answerMessageBox(Dialogs::Ok, kMsgCopiado);
    menu(Item::Copiar, origem);

    // Booked by another desk after this listing.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Status='A', Pac_Codigo=35003 WHERE Con_Codigo=%1")
             .arg(alvo));
    dialogs.answerMessageBox(Dialogs::Ok, kMsgNaoTransferiu);
    menu(Item::Colar, alvo);
    EXPECT_EQ(col(alvo, "Pac_Codigo").toLongLong(), 35003);
    EXPECT_EQ(col(origem, "Con_Status").toString(), QStringLiteral("A"));
    // One letter only: had the source been released before the target was found taken, an "H"
    // would stand beside it.
    EXPECT_EQ(letrasAs(kJose, kHoje, "09:00"), QStringList{"A"});
    EXPECT_EQ(frmAgendaConsulta::CCodigoTransfere, origem);
    seleciona(alvo);
    EXPECT_EQ(lista()->value(QStringLiteral("Con_Status")).toString(), QStringLiteral("A")) << "listing re-read";

    // The source put in a lot since the copy.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET ID_Lote=5 WHERE Con_Codigo=%1").arg(origem));
    dialogs.answerMessageBox(Dialogs::Ok, Agenda::kMsgFinalizadoCopia);
    // Uses the copy made at the start, since the refusal above kept it. outroAlvo is free, so it
    // is the source's lot that stops this paste.
    menu(Item::Colar, outroAlvo);
    EXPECT_EQ(col(outroAlvo, "Con_Status").toString(), QStringLiteral("H"));
    EXPECT_TRUE(col(outroAlvo, "Pac_Codigo").isNull());
    EXPECT_EQ(letrasAs(kJose, kHoje, "09:00"), QStringList{"A"});

    // Copying a finalized appointment is refused.
    dialogs.answerMessageBox(Dialogs::Ok, Agenda::kMsgFinalizadoCopia);
    // The code is still held from the first copy; setting it to 0 lets the last check show that
    // the refused copy stored nothing.
    frmAgendaConsulta::CCodigoTransfere = 0;
    menu(Item::Copiar, origem);
    EXPECT_EQ(frmAgendaConsulta::CCodigoTransfere, 0);
}

TEST_F(TransferenciaTest, TheTimePromptAsksUntilAValidTimeAndDismissalCreatesNothing)
{
    slot(kJose, kHoje, "08:00", "H");
    open();
    // Dismissed: no slot at "00:00".
    dialogs.cancelInput(kPromptHora);
    menu(Item::CriarHorario);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM vestrel35_clientes.consulta").toInt(), 1);

    // The four bad answers and the good one are all used up by the single menu call below, because
    // the prompt comes back after each one it rejects.
    for (const char *ruim : {"24:00", "9:5", "ab", ""})
        dialogs.answerInput(QString::fromLatin1(ruim), kPromptHora);
    dialogs.answerInput(QStringLiteral("07:30"), kPromptHora);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgEncaixe);
    menu(Item::CriarHorario);
    ASSERT_EQ(letrasAs(kJose, kHoje, "07:30"), QStringList{"H"});
    // Con_Encaixe "X", Con_Origem "C", the date and time, and Cli_ID 1 run together with no
    // separator. A NULL in any of them would make the whole CONCAT NULL and fail the comparison.
    EXPECT_EQ(
        scalar("SELECT CONCAT(Con_Encaixe, Con_Origem, Con_Data_Horario, Cli_ID) FROM vestrel35_clientes.consulta "
               "WHERE Con_Hora='07:30'")
            .toString(),
        QStringLiteral("XC2026-03-10 07:30:001"));
    EXPECT_EQ(lista()->recordCount(), 2) << "listing re-read";
    EXPECT_EQ(form->lbLivres->text(), QStringLiteral("2"));

    // A time typed with seconds is stored as its hours and minutes.
    dialogs.answerInput(QStringLiteral("12:45:30"), kPromptHora);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgEncaixe);
    menu(Item::CriarHorario);
    EXPECT_EQ(letrasAs(kJose, kHoje, "12:45"), QStringList{"H"});
}

TEST_F(TransferenciaTest, AddedSlotsTakeTheAgendasKind)
{
    slot(kJose, kHoje, "08:00", "H");
    open();
    for (const char *tipo : {"C", "E"}) {
        frmAgendaConsulta::TipoAgenda = QString::fromLatin1(tipo);
        const QString hora = tipo[0] == 'C' ? QStringLiteral("11:00") : QStringLiteral("11:30");
        dialogs.answerInput(hora, kPromptHora);
        menu(Item::AdicionarHorario);
        // IFNULL is needed because CONCAT with a NULL yields NULL. For kind "C" at 11:00 the
        // result is "CH-": origin C, free, and no fit-in mark, unlike a slot made by CriarHorario.
        EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(Con_Origem, Con_Status, IFNULL(Con_Encaixe, '-')) FROM "
                                        "vestrel35_clientes.consulta WHERE Con_Hora='%1'")
                             .arg(hora))
                      .toString(),
                  QString::fromLatin1(tipo) + QStringLiteral("H-"));
    }
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::MessageBox), 0) << "no message after adding";
}

TEST_F(TransferenciaTest, RemovingAFreeSlotAsksAndABookedOneStays)
{
    const qint64 livre = slot(kJose, kHoje, "08:00", "H");
    const qint64 agendado = slot(kJose, kHoje, "08:30", "A", 35001);
    const qint64 livreDepois = slot(kJose, kHoje, "09:00", "H");
    open();

    dialogs.answerMessageBox(Dialogs::Ok, kMsgPossuiAgendamento);
    menu(Item::RemoverHorario, agendado);

    dialogs.answerMessageBox(Dialogs::No, AgendaAcoes::kPerguntaRemover);
    menu(Item::RemoverHorario, livre);
    EXPECT_EQ(col(livre, "Con_Status").toString(), QStringLiteral("H"));
    const auto *pergunta = dialogs.last(ScriptedDialogs::Kind::MessageBox);
    ASSERT_NE(pergunta, nullptr);
    // With "No" as the default, pressing Enter without reading does not delete the slot.
    EXPECT_EQ(pergunta->defaultButton, Dialogs::No);

    dialogs.answerMessageBox(Dialogs::Yes, AgendaAcoes::kPerguntaRemover);
    // One action raises two boxes, first the question and then the notice of removal, so the
    // answers are queued in that order.
    dialogs.answerMessageBox(Dialogs::Ok, kMsgRemovido);
    menu(Item::RemoverHorario, livre);
    EXPECT_FALSE(col(livre, "Con_Codigo").isValid());
    EXPECT_EQ(lista()->recordCount(), 2);

    // Booked by a second desk after this listing: kept.
    exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_Status='A', Pac_Codigo=35002 WHERE Con_Codigo=%1")
             .arg(livreDepois));
    dialogs.answerMessageBox(Dialogs::Yes, AgendaAcoes::kPerguntaRemover);
    dialogs.answerMessageBox(Dialogs::Ok, kMsgPossuiAgendamento);
    // The listing still says free, so the question comes up and is answered "Yes"; the removal
    // then finds the slot booked, says so and keeps the row.
    menu(Item::RemoverHorario, livreDepois);
    EXPECT_EQ(col(livreDepois, "Pac_Codigo").toLongLong(), 35002);
    EXPECT_EQ(col(agendado, "Con_Status").toString(), QStringLiteral("A"));
}
