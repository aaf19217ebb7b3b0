// The waiting list's rules without widgets: its log lines, the duplicate warning, the date
// rules and the modes and buttons of the form.
#include "ListaEsperaRegras.h"

#include "FixedClock.h"
#include "TestSession.h"

#include <gtest/gtest.h>

using namespace ListaEspera;

namespace {

// The single-digit month, hour, minute and second make the expected text show zero padding:
// 9:05:07 must be written as 09:05:07.
const Autor kAna{1, QStringLiteral("Ana Faturista"), QDateTime(QDate(2026, 3, 10), QTime(9, 5, 7))};
// The header that opens the expected lines for kAna. It repeats the id, name and time above, so
// the two constants must change together.
const QString kCab = QStringLiteral("::10/03/2026 09:05:07:: ID: 1 :: Usuário: Ana Faturista");

} // namespace

// Whole strings are compared, so spacing counts too, including the two blanks before "A partir da
// data".
TEST(ListaEsperaRegras, LogLinesOfEachAction)
{
    const QDate ini(2026, 3, 12), fim(2026, 4, 1);
    EXPECT_EQ(linhaInicioInclusao(kAna, 35001, QStringLiteral("Maria Aparecida dos Santos")),
              kCab
                  + QStringLiteral(
                      " :: Iniciou a inclusão do paciente de prontuário: 35001 de nome: Maria Aparecida dos Santos"));
    EXPECT_EQ(linhaSalvouInclusao(kAna, true, ini, fim),
              kCab
                  + QStringLiteral(" :: Salvou com as seguintes informações: Possui data limite: Sim ::  A partir da "
                                   "data: 12/03/2026 até a data: 01/04/2026"));
    // The same limit date is passed as above, but with the flag false it must not appear. The flag
    // decides the text, not the date.
    EXPECT_EQ(linhaSalvouInclusao(kAna, false, ini, fim),
              kCab
                  + QStringLiteral(" :: Salvou com as seguintes informações: Possui data limite: Não ::  A partir da "
                                   "data: 12/03/2026 sem data limite informada."));
    EXPECT_EQ(linhaSalvouAlteracao(kAna, false, ini, fim),
              kCab
                  + QStringLiteral(" :: Salvou a alteração com as seguintes informações: Possui data limite: Não ::  "
                                   "A partir da data: 12/03/2026 sem data limite informada."));
    EXPECT_EQ(linhaCancelou(kAna), kCab + QStringLiteral(" :: Alterou o status para CANCELADO"));
}

// Autor::daSessao() takes no arguments: id and name must come from the logged-in user and the time
// from the clock, so both are set up before it is called.
TEST(ListaEsperaRegras, TheAuthorIsTheSessionUserAtTheClocksTime)
{
    FixedClock clock(QDateTime(QDate(2026, 3, 10), QTime(14, 0, 1)));
    TestSession::loginAs(TestSession::User::FuncionarioTodos);
    EXPECT_EQ(
        linhaCancelou(Autor::daSessao()),
        QStringLiteral("::10/03/2026 14:00:01:: ID: 1 :: Usuário: Ana Faturista :: Alterou o status para CANCELADO"));
}

TEST(ListaEsperaRegras, TheWarningNamesTheExistingDatesAndItsLogLineKeepsIt)
{
    const QString comLimite =
        avisoDuplicado(QStringLiteral("Maria"), QDate(2026, 3, 1), QStringLiteral("S"), QDate(2026, 3, 20));
    EXPECT_EQ(comLimite,
              QStringLiteral("O paciente: Maria já se encontra na lista de espera a partir da data: 01/03/2026 "
                             "até a data limite de: 20/03/2026\nSIM para alterar o registro existente.\n"
                             "NÃO para incluir um novo.\nCANCELAR para sair."));
    // The entry has no limit ("N") yet still carries a date, equal to its start. The text must
    // follow the flag and say "sem data limite".
    const QString semLimite =
        avisoDuplicado(QStringLiteral("Maria"), QDate(2026, 3, 1), QStringLiteral("N"), QDate(2026, 3, 1));
    // Only the first line is checked here; the three answer lines are covered by the full
    // comparison above.
    EXPECT_TRUE(semLimite.startsWith(QStringLiteral(
        "O paciente: Maria já se encontra na lista de espera a partir da data: 01/03/2026 sem data limite.\n")));
    // In the log the warning's lines end with CR LF like every other line.
    EXPECT_EQ(linhaAlerta(semLimite), QStringLiteral("O usuário foi alertado com a seguinte mensagem: ")
                                          + QString(semLimite).replace(QStringLiteral("\n"), QStringLiteral("\r\n"))
                                          + QStringLiteral(" e optou por incluir o paciente na lista de espera."));
}

// Each call returns the whole new log, so the result is fed back in as the log for the next line.
TEST(ListaEsperaRegras, LinesAreAppendedOldestFirstEachEndedByCrLf)
{
    // An empty log must not gain a line end before its first line.
    QString log = acrescenta(QString(), QStringLiteral("um"));
    EXPECT_EQ(log, QStringLiteral("um\r\n"));
    log = acrescenta(log, QStringLiteral("dois"));
    EXPECT_EQ(log, QStringLiteral("um\r\ndois\r\n"));
    // A stored log without its last line end gets one before the new line.
    EXPECT_EQ(acrescenta(QStringLiteral("antigo"), QStringLiteral("novo")), QStringLiteral("antigo\r\nnovo\r\n"));
}

TEST(ListaEsperaRegras, TheLimitDateNeverComesBeforeTheStart)
{
    const QDate ini(2026, 3, 10);
    // The earliest limit is the start day itself, so a wait of a single day is allowed.
    EXPECT_EQ(limiteMinimo(ini), ini);
    // A limit before the start is raised to it: 09/03 becomes 10/03, while 15/03 in the next check
    // is left alone.
    EXPECT_EQ(limiteAjustado(ini, ini.addDays(-1)), ini);
    EXPECT_EQ(limiteAjustado(ini, ini.addDays(5)), ini.addDays(5));
    EXPECT_TRUE(limiteValido(ini, ini));
    EXPECT_TRUE(limiteValido(ini, ini.addDays(1)));
    EXPECT_FALSE(limiteValido(ini, ini.addDays(-1)));
    // A null QDate sorts before every valid date, so comparing the two dates alone would accept
    // this pair. A missing start has to be refused explicitly.
    EXPECT_FALSE(limiteValido(QDate(), ini));
}

// Some rows break several rules at once to pin the order. The first has no patient, a long note
// and an early limit, and must report the patient; the fourth has the last two faults and must
// report the note. Its code " 35001 " also shows that blanks around the number are tolerated.
TEST(ListaEsperaRegras, SaveChecksRunInTheirOrderAndNameTheColumn)
{
    const QDate ini(2026, 3, 10);
    // One character over the maximum must be refused, while cheia, exactly at the maximum, must
    // pass the note check.
    const QString longa(ListaEspera::kObservacaoMax + 1, QLatin1Char('x'));
    const QString cheia(ListaEspera::kObservacaoMax, QLatin1Char('x'));
    const struct
    {
        const char *caso;
        QString pac, observacao;
        // True for a new entry, false for a change. The limit is checked against the start only
        // for new entries: the same early limit is refused in one row and saved in the next.
        bool inclusao;
        QDate limite;
        const char *coluna; // nullptr: saved
        QString mensagem;
        // Set only for the date message; the patient and note messages expect false. Rows that are
        // saved never have it compared.
        bool erro;
    } casos[] = {
        {"no patient", QString(), longa, true, ini.addDays(-1), "Pac_Codigo", kMsgNenhumPaciente, false},
        {"code zero", QStringLiteral("0"), QString(), false, ini, "Pac_Codigo", kMsgNenhumPaciente, false},
        {"code not a number", QStringLiteral("35a"), QString(), false, ini, "Pac_Codigo", kMsgNenhumPaciente, false},
        {"note too long before the dates", QStringLiteral(" 35001 "), longa, true, ini.addDays(-1), "Esp_Observacao",
         kMsgObservacaoLonga, false},
        {"limit before the start, new entry", QStringLiteral("35001"), cheia, true, ini.addDays(-1), "Esp_DataFim",
         kMsgLimiteAntesInicio, true},
        {"limit before the start, change", QStringLiteral("35001"), cheia, false, ini.addDays(-1), nullptr, {}, false},
        {"same day", QStringLiteral("35001"), QString(), true, ini, nullptr, {}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Every row uses the same start, 10/03/2026, so only the limit varies.
        const auto r = verificaGravacao(c.pac, c.observacao, c.inclusao, ini, c.limite);
        // An empty result means the entry may be saved. The check is fatal because the lines below
        // dereference r.
        ASSERT_EQ(r.has_value(), c.coluna != nullptr);
        if (!r)
            continue;
        EXPECT_EQ(r->coluna, QString::fromLatin1(c.coluna));
        EXPECT_EQ(r->mensagem, c.mensagem);
        EXPECT_EQ(r->erro, c.erro);
    }
}

TEST(ListaEsperaRegras, ModesAndButtons)
{
    struct Caso
    {
        Modo modo;
        bool vazia;
        const char *status;
        bool incluir;
        // Three states: enabled, disabled, or empty for "do not touch". An empty optional differs
        // from false, so a row expecting no change fails if the buttons are reported as disabled.
        std::optional<bool> alterarExcluir;
        bool salvar;
        bool painel;
        bool lista;
    };
    // In the list, the change and delete buttons depend on the selected status and on whether
    // there are rows. In editing, both rows expect the same result, so neither the empty list nor
    // the status matters there.
    const Caso casos[] = {
        {Modo::Lista, true, "", true, false, false, false, true},
        {Modo::Lista, false, "A", true, true, false, false, true},
        {Modo::Lista, false, "E", true, std::nullopt, false, false, true}, // left as it was
        {Modo::Lista, false, "C", true, std::nullopt, false, false, true},
        {Modo::Edicao, false, "A", false, false, true, true, false},
        {Modo::Edicao, true, "", false, false, true, true, false},
    };
    for (const Caso &c : casos) {
        // The mode is added to the trace because status "A" and the empty status each occur in
        // both modes.
        SCOPED_TRACE(std::string(c.status) + (c.modo == Modo::Lista ? " lista" : " edição"));
        const Botoes b = botoes(c.modo, c.vazia, QString::fromLatin1(c.status));
        EXPECT_EQ(b.incluir, c.incluir);
        EXPECT_EQ(b.alterarExcluir, c.alterarExcluir);
        EXPECT_EQ(b.salvarCancelar, c.salvar);
        EXPECT_EQ(b.painel, c.painel);
        EXPECT_EQ(b.lista, c.lista);
    }
}

TEST(ListaEsperaRegras, StatusLetters)
{
    // Letters and indexes must be inverses over 0 to 2; the letters themselves are not fixed here.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(indiceStatus(letraStatus(i)), i);
    // Values outside the table have their own answers: -1 for an unknown letter, an empty string
    // for an index past the end.
    EXPECT_EQ(indiceStatus(QStringLiteral("X")), -1);
    EXPECT_TRUE(letraStatus(3).isEmpty());
}
