// The agenda's right-click menu without widgets: order, visibility per kind of user and
// rights, enabling per state of the listing and its row.
#include "AgendaMenu.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

using AgendaMenu::Item;
using AgendaMenu::ListingState;
using AgendaMenu::UserKind;

namespace {

// Decodes the caption as UTF-8, since captions such as "Agendar sessão" hold accented letters. The
// tests use it to label failures, so a wrong caption here would not change a result.
QString captionOf(Item i)
{
    return QString::fromUtf8(AgendaMenu::entry(i).caption);
}

// The captions of a menu level, separators as "|".
QStringList level(std::optional<Item> parent)
{
    QStringList out;
    // Keeps the order of entries(), so comparing the returned list checks order as well as
    // content. An empty parent equals an unset e.parent, which selects the top level; an item
    // selects its direct children and not their children.
    for (const AgendaMenu::Entry &e : AgendaMenu::entries())
        if (e.parent == parent)
            out << (e.separator ? QStringLiteral("|") : QString::fromUtf8(e.caption));
    return out;
}

} // namespace

TEST(AgendaMenu, ItemsComeInTheMenuOrderWithTheirSubmenus)
{
    // Separators take part in the comparison as "|", so moving, adding or dropping one fails the
    // test just as a changed caption does.
    EXPECT_EQ(level(std::nullopt), (QStringList{"Agendar",
                                                "Alterar",
                                                "Agendar encaixe",
                                                "Agendar sessão",
                                                "Lista de espera",
                                                "|",
                                                "Status da Consulta",
                                                "|",
                                                "Horários",
                                                "|",
                                                "Transferir",
                                                "|",
                                                "Receber",
                                                "Localizar",
                                                "|",
                                                "Imprimir",
                                                "|",
                                                "Guias",
                                                "Guia de Solicitação de Exames (Não Fatura)",
                                                "|",
                                                "Prontuario",
                                                "Anamnese",
                                                "Outros Formulários",
                                                "|",
                                                "Implantes",
                                                "|",
                                                "Exibir/Ocultar Carinhas",
                                                "Mais informações"}));
    EXPECT_EQ(level(Item::AgendarEncaixe), QStringList{"Criar um horário"});
    EXPECT_EQ(level(Item::StatusConsulta), (QStringList{"Agendado", "Confirmado", "Colocar paciente em espera",
                                                        "Presente", "Realizado", "|", "Falta", "Cancelar"}));
    EXPECT_EQ(level(Item::Horarios),
              (QStringList{"Editar Agenda", "|", "Remover o horário selecionado", "|", "Adicionar um horário"}));
    EXPECT_EQ(level(Item::Transferir), (QStringList{"Copiar", "Colar"}));
    EXPECT_EQ(level(Item::Imprimir), (QStringList{"Imprimir Agenda Simples", "Imprimir Agenda Procedimentos"}));
    EXPECT_EQ(level(Item::OutrosFormularios),
              (QStringList{"Atestado", "Receituário", "Atestado de Comparecimento",
                           "Justificativa de Solicitação de Exames", "|", "Contratos e Termos"}));

    // Every item has one entry and a component name of its own, found back by that name.
    QSet<QString> names;
    QSet<int> items;
    for (const AgendaMenu::Entry &e : AgendaMenu::entries()) {
        // Component names are read as Latin-1, unlike the UTF-8 captions, so the lookup below gets
        // the same text that the table holds.
        const QString name = QString::fromLatin1(e.objectName);
        // Both checks must run before the inserts below; the other way round, each entry would
        // find itself and fail. A repeated name would leave itemNamed() with two candidates.
        EXPECT_FALSE(names.contains(name)) << e.objectName;
        EXPECT_FALSE(items.contains(int(e.item))) << e.objectName;
        names.insert(name);
        items.insert(int(e.item));
        // itemNamed() returns an optional. Comparing it with a plain Item also fails when it is
        // empty, so a name that cannot be found is caught here too.
        EXPECT_EQ(AgendaMenu::itemNamed(name), e.item) << e.objectName;
        // Compares addresses, not contents: entry() must return a reference to the element stored
        // in entries(), and a copy with equal fields would fail.
        EXPECT_EQ(&AgendaMenu::entry(e.item), &e);
    }
    // The distinct items must number one more than the value of MaisInformacoes. This holds while
    // the enumerators count from 0 without gaps and MaisInformacoes is the last. An enumerator
    // added after it, with its own menu entry, makes the size one too large and needs this line
    // changed.
    EXPECT_EQ(items.size(), int(Item::MaisInformacoes) + 1);
    // An unknown name gives an empty optional rather than falling back to some default item.
    EXPECT_FALSE(AgendaMenu::itemNamed(QStringLiteral("Nada1")).has_value());
}

TEST(AgendaMenu, VisibilityFollowsTheKindOfUserAndTheRights)
{
    struct Row
    {
        Item item;
        // The four results expected for one item, in the order of the maps computed below: "Total"
        // is visibility() called with true as its second argument, "Restrito" with false.
        bool funcionarioTotal, funcionarioRestrito, medicoTotal, medicoRestrito;
    };
    // The rows fall into groups: booking and schedule changes need full rights for both kinds of
    // user; the record, the anamnesis and ExibirCarinhas follow the kind alone; certificates and
    // implants are hidden from the restricted employee alone; Localizar and two separators from
    // the restricted doctor alone.
    const Row table[] = {
        {Item::Agendar, true, false, true, false},
        {Item::Alterar, true, false, true, false},
        {Item::AgendarEncaixe, true, false, true, false},
        {Item::AgendarSessao, true, false, true, false},
        {Item::Horarios, true, false, true, false},
        {Item::Transferir, true, false, true, false},
        {Item::SepStatus, true, false, true, false},
        {Item::SepHorarios, true, false, true, false},
        {Item::SepTransferir, true, false, true, false},
        {Item::SepGuias, true, false, true, false},
        {Item::StatusConsulta, true, true, true, true},
        {Item::ImprimirSimples, true, true, true, true},
        {Item::ImprimirProcedimentos, true, true, true, true},
        {Item::Receber, true, true, true, true},
        {Item::Guias, true, true, true, true},
        {Item::GuiaSolicitacaoExames, true, true, true, true},
        {Item::SepProntuario, true, true, true, true},
        {Item::Localizar, true, true, true, false},
        {Item::SepReceber, true, true, true, false},
        {Item::SepImprimir, true, true, true, false},
        {Item::Prontuario, false, false, true, true},
        {Item::Anamnese, false, false, true, true},
        {Item::ExibirCarinhas, false, false, true, true},
        {Item::Atestado, true, false, true, true},
        {Item::Receituario, true, false, true, true},
        {Item::JustificativaExames, true, false, true, true},
        {Item::AtestadoComparecimento, true, false, true, true},
        {Item::Implantes, true, false, true, true},
        {Item::SepImplantes, true, false, true, true},
    };
    // In the four names the first letter is the kind of user, f for Funcionario and m for Medico,
    // and the second the rights, f for full and r for restricted.
    const auto ff = AgendaMenu::visibility(UserKind::Funcionario, true);
    const auto fr = AgendaMenu::visibility(UserKind::Funcionario, false);
    const auto mf = AgendaMenu::visibility(UserKind::Medico, true);
    const auto mr = AgendaMenu::visibility(UserKind::Medico, false);
    QSet<int> named;
    for (const Row &r : table) {
        SCOPED_TRACE(captionOf(r.item).toStdString() + " " + AgendaMenu::entry(r.item).objectName);
        EXPECT_EQ(ff.value(r.item), r.funcionarioTotal);
        EXPECT_EQ(fr.value(r.item), r.funcionarioRestrito);
        EXPECT_EQ(mf.value(r.item), r.medicoTotal);
        EXPECT_EQ(mr.value(r.item), r.medicoRestrito);
        // Remembers which items the table covers. The loop below then accepts a hidden item if it
        // is in this set, so an item newly hidden by visibility() fails until it gets a row in the
        // table.
        named.insert(int(r.item));
    }
    // The other items are left shown: the function does not hide them.
    for (const auto *v : {&ff, &fr, &mf, &mr})
        for (auto it = v->cbegin(); it != v->cend(); ++it)
            EXPECT_TRUE(named.contains(int(it.key())) || it.value()) << AgendaMenu::entry(it.key()).objectName;

    // "M" is the one letter tested that gives a doctor. The other values below, "A" among them,
    // count as employee, so an unknown kind does not gain the doctor's items.
    EXPECT_EQ(AgendaMenu::userKindOf(QStringLiteral("M")), UserKind::Medico);
    for (const char *kind : {"F", "A", "", " "})
        EXPECT_EQ(AgendaMenu::userKindOf(QString::fromLatin1(kind)), UserKind::Funcionario) << kind;
}

TEST(AgendaMenu, AGroupOfCareHidesTheGuidesAndTheSeparatorBeforeTheRecord)
{
    const auto grupo = AgendaMenu::groupOfCare(true);
    const auto medico = AgendaMenu::groupOfCare(false);
    // The result is a partial map with two keys, so applying it over another visibility map leaves
    // the remaining items as they were.
    EXPECT_EQ(grupo.size(), 2);
    // The fallback is the opposite of the expected value. If Guias were missing from the map,
    // value() would return true and the check would fail instead of passing by accident.
    EXPECT_FALSE(grupo.value(Item::Guias, true));
    EXPECT_FALSE(grupo.value(Item::SepProntuario, true));
    EXPECT_TRUE(medico.value(Item::Guias, false));
    EXPECT_TRUE(medico.value(Item::SepProntuario, false));
}

TEST(AgendaMenu, EnablingFollowsTheListingAndItsRow)
{
    // Columns: listing not open, listing empty, free row, appointment with a payout mark,
    // other appointment. 1 on, 0 off, - unchanged.
    ListingState notOpen;
    ListingState empty;
    // rowState() builds a state from the values of a row, so a listing without rows has its kind
    // set by hand.
    empty.kind = ListingState::Kind::Empty;
    // The first argument is the status letter, and "H" marks a free row. An "S" in the second or
    // third argument is a payout mark, and "R" in the fourth a return visit.
    const ListingState free = AgendaMenu::rowState("H", "", "", "");
    const ListingState payout = AgendaMenu::rowState("A", "S", "", "N");
    const ListingState other = AgendaMenu::rowState("J", "N", "", "N");
    // The position here is the position of the character in the expected strings below, so the two
    // orders must change together.
    const ListingState states[] = {notOpen, empty, free, payout, other};
    struct Row
    {
        Item item;
        // Read from left to right: "--011" for Copiar means no entry while the listing is closed
        // or empty, off on a free row, and on for both appointments.
        const char *expected; // one character per state
    };
    // The last two columns show what a payout mark takes away: Alterar, StatusConsulta, Transferir
    // and Receber are "00001", while the record, the forms and the guides stay on with "00011".
    // Colar is off on the three rows because no copied appointment is waiting in these states.
    const Row table[] = {
        {Item::Agendar, "00100"},
        {Item::Alterar, "00001"},
        {Item::StatusConsulta, "00001"},
        {Item::Transferir, "00001"},
        {Item::AgendarEncaixe, "01111"},
        {Item::Horarios, "01111"},
        {Item::Localizar, "11111"},
        {Item::ImprimirSimples, "00111"},
        {Item::ImprimirProcedimentos, "00111"},
        {Item::AgendarSessao, "00011"},
        {Item::Prontuario, "00011"},
        {Item::Anamnese, "00011"},
        {Item::OutrosFormularios, "00011"},
        {Item::MaisInformacoes, "00011"},
        {Item::GuiaSolicitacaoExames, "00011"},
        {Item::Implantes, "00011"},
        {Item::Guias, "00011"},
        {Item::Receber, "00001"},
        {Item::Copiar, "--011"},
        {Item::Colar, "--000"},
        {Item::ListaEspera, "-----"},
        {Item::EditarAgenda, "-----"},
        {Item::Cancelar, "-----"},
    };
    for (const Row &r : table) {
        // Five is both the number of states and the length of each expected string. A new state
        // needs this bound raised and one more character in every row.
        for (int s = 0; s < 5; ++s) {
            SCOPED_TRACE(captionOf(r.item).toStdString() + ", state " + std::to_string(s));
            const auto e = AgendaMenu::enabling(states[s]);
            const char want = r.expected[s];
            // A dash requires that the key is absent, which is different from off: the item keeps
            // the state it had. For the other two marks the fallback is the opposite of the
            // expected value, so with '0' a missing key reads as true and fails.
            if (want == '-')
                EXPECT_FALSE(e.contains(r.item));
            else
                EXPECT_EQ(e.value(r.item, want == '0'), want == '1');
        }
    }
}

TEST(AgendaMenu, EnablingCasesOfTheRowAndTheDay)
{
    // The private payout counts as a payout mark; a return visit has no guides.
    ListingState particular = AgendaMenu::rowState("R", "", "S", "N");
    // The mark comes from the third argument here, while the payout row of the previous test set
    // it through the second. Either one is enough.
    EXPECT_TRUE(particular.payoutMark);
    // The mark blocks receiving but not copying, as in the payout column of the table above.
    EXPECT_FALSE(AgendaMenu::enabling(particular).value(Item::Receber));
    EXPECT_TRUE(AgendaMenu::enabling(particular).value(Item::Copiar));

    const ListingState retorno = AgendaMenu::rowState("A", "", "", "R");
    // The "R" turns off the guides alone of the two items checked; receiving stays on because the
    // row has no payout mark.
    EXPECT_FALSE(AgendaMenu::enabling(retorno).value(Item::Guias));
    EXPECT_TRUE(AgendaMenu::enabling(retorno).value(Item::Receber));

    // A free row of a blocked day cannot be booked.
    ListingState bloqueado = AgendaMenu::rowState("H", "", "", "");
    // The blocked day is not part of the row's values, so it is set after rowState(). Without it
    // the same row would have Agendar on, as in the third column of the table above.
    bloqueado.dayBlocked = true;
    EXPECT_FALSE(AgendaMenu::enabling(bloqueado).value(Item::Agendar, true));
    // A copied appointment waits: paste and the transfer submenu on a free row only.
    ListingState livre = AgendaMenu::rowState(" H ", "", "", "");
    // The status " H " has blanks around it and must still count as a free row. The waiting copy
    // is set separately, like the blocked day.
    livre.copyWaiting = true;
    EXPECT_TRUE(AgendaMenu::enabling(livre).value(Item::Colar));
    // Colar is a child of Transferir, so the submenu has to open on a free row as well; without a
    // waiting copy it is off there.
    EXPECT_TRUE(AgendaMenu::enabling(livre).value(Item::Transferir));
    ListingState ocupado = AgendaMenu::rowState("A", "", "", "");
    ocupado.copyWaiting = true;
    // The same waiting copy on an occupied row must not allow a paste, which would put two
    // appointments on one slot. The fallback of true makes a missing key fail.
    EXPECT_FALSE(AgendaMenu::enabling(ocupado).value(Item::Colar, true));
    // Cancelled and transferred rows shown by the check box are appointments.
    for (const char *letter : {"C", "T"})
        EXPECT_TRUE(AgendaMenu::enabling(AgendaMenu::rowState(letter, "", "", "")).value(Item::StatusConsulta))
            << letter;
}
