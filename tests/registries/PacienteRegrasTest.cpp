// The patient registry's rules without its form: required fields, the search kinds (and their
// clinic scope), the receivables' totals.
#include "TestDatabase.h"
#include "TestSession.h"
#include "DmClinicaDados.h"
#include "registries/PacienteRegras.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using PacienteRegras::ResultadoBusca;
using PacienteRegras::TipoBusca;

// A patient with every field the "P" row can require filled.
QVariantMap pacienteCompleto()
{
    // Each test spoils a copy of this record, so a field reported can only come from the change
    // made. The CPF has correct check digits, and "N" in pac_estrangeiro keeps the CPF rule in
    // force. The name and the phones are absent; the test of the save adds them itself.
    return {{"Pac_CPF", "12345678909"}, {"Pac_RG", "123456789"}, {"Pac_Sexo", "F"},
            {"Pac_Nascimento", QDate(1975, 3, 12)}, {"Pac_SUS", "898001234567890"}, {"Pac_Pai", "José"},
            {"Pac_Mae", "Aparecida"}, {"pac_estadocivil", "C"}, {"Pac_Email", "maria@exemplo.example"},
            {"Pac_CEP", "01310100"}, {"Pac_Endereco", "Avenida Paulista"}, {"Pac_Cidade", "São Paulo"},
            {"Pac_Bairro", "Bela Vista"}, {"Pac_Estado", "SP"}, {"Op_CodOP", 30001}, {"pac_estrangeiro", "N"}};
}

// Builds the row of flags that says what a clinic requires: c1 to c18 are all present, "S" for the
// numbers given and "N" for the others. linhaP({1, 3}) has "S" in c1 and c3 and "N" in the other
// sixteen; linhaP({}) requires nothing.
QVariantMap linhaP(const QList<int> &exigidas)
{
    QVariantMap m;
    for (int i = 1; i <= 18; ++i)
        m.insert(QStringLiteral("c%1").arg(i), exigidas.contains(i) ? "S" : "N");
    return m;
}

// One flag and one spoiled field. A flag that governs several fields, such as c10 with the
// address, takes one case per field.
struct CasoObrig {
    int coluna;          // cN set to "S"
    const char *campo;   // emptied
    QVariant vazio;      // the empty value
    QStringList falhas;  // expected
};

TEST(ValidaCamposObrigPacientes, EachColumnRequiresItsFields)
{
    // Spaces alone count as empty, as do a null date and a null value. For the operator, 0 counts
    // as none, just like null.
    const QList<CasoObrig> casos = {
        {1, "Pac_CPF", "  ", {"Pac_CPF"}},
        {1, "Pac_CPF", "12345678900", {"Pac_CPF"}}, // filled but fails the check digits
        {2, "Pac_RG", QVariant(), {"Pac_RG"}},
        {3, "Pac_Sexo", "", {"Pac_Sexo"}},
        {4, "Pac_Nascimento", QDate(), {"Pac_Nascimento"}},
        {5, "Pac_SUS", " ", {"Pac_SUS"}},
        {6, "Pac_Pai", "", {"Pac_Pai"}},
        {7, "Pac_Mae", "", {"Pac_Mae"}},
        {8, "pac_estadocivil", "", {"pac_estadocivil"}},
        {9, "Pac_Email", "", {"Pac_Email"}},
        {10, "Pac_CEP", "", {"Pac_CEP"}},
        {10, "Pac_Endereco", "", {"Pac_Endereco"}},
        {10, "Pac_Cidade", "", {"Pac_Cidade"}},
        {10, "Pac_Bairro", "", {"Pac_Bairro"}},
        {10, "Pac_Estado", "", {"Pac_Estado"}},
        {11, "Op_CodOP", QVariant(), {"Op_CodOP"}},
        {11, "Op_CodOP", 0, {"Op_CodOP"}},
    };
    // Three steps per case: the complete record passes under the flag, the spoiled one reports
    // exactly that field, and the same spoiled record passes once no flag is set. The third step
    // also shows that this function leaves a CPF with wrong check digits alone while c1 is "N".
    for (const CasoObrig &c : casos) {
        QVariantMap p = pacienteCompleto();
        EXPECT_TRUE(ValidaCamposObrigPacientes(p, linhaP({c.coluna})).isEmpty()) << "c" << c.coluna << " complete";
        p.insert(QLatin1String(c.campo), c.vazio);
        EXPECT_EQ(ValidaCamposObrigPacientes(p, linhaP({c.coluna})), c.falhas) << "c" << c.coluna << " " << c.campo;
        EXPECT_TRUE(ValidaCamposObrigPacientes(p, linhaP({})).isEmpty()) << "not required without c" << c.coluna;
    }
}

TEST(ValidaCamposObrigPacientes, ForeignPatientsNeedNoCpfAndNoRowRequiresNothing)
{
    // The CPF stays null throughout; only pac_estrangeiro changes between the two calls, so it
    // alone decides whether c1 applies.
    QVariantMap estrangeiro = pacienteCompleto();
    estrangeiro.insert("Pac_CPF", QVariant());
    estrangeiro.insert("pac_estrangeiro", "S");
    EXPECT_TRUE(ValidaCamposObrigPacientes(estrangeiro, linhaP({1})).isEmpty());
    estrangeiro.insert("pac_estrangeiro", "N");
    EXPECT_EQ(ValidaCamposObrigPacientes(estrangeiro, linhaP({1})), QStringList{"Pac_CPF"});

    const QVariantMap nada;
    // Without a row of flags nothing is required, even from a record with no fields at all.
    EXPECT_TRUE(ValidaCamposObrigPacientes(nada, std::nullopt).isEmpty());
    // Every column examined before the answer: an empty address gives its five fields.
    const QStringList todas = ValidaCamposObrigPacientes(nada, linhaP({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Eleven flags give fifteen names, in flag order: ten flags name one field each and c10 names
    // five. The record has no pac_estrangeiro either, and a missing value does not count as
    // foreign, so Pac_CPF is in the list.
    EXPECT_EQ(todas, (QStringList{"Pac_CPF", "Pac_RG", "Pac_Sexo", "Pac_Nascimento", "Pac_SUS", "Pac_Pai", "Pac_Mae",
                                  "pac_estadocivil", "Pac_Email", "Pac_CEP", "Pac_Endereco", "Pac_Cidade", "Pac_Bairro",
                                  "Pac_Estado", "Op_CodOP"}));
}

// What the registry's save refuses, beyond the clinic's required fields: the name, a wrong CPF,
// no phone at all, a wrong e-mail; each named by the registry's caption.
TEST(CamposQueOSalvarRecusa, TheRequiredFieldsAndEveryOtherCheckOfTheSave)
{
    // Changes laid over a valid record, the flags set to "S" and the fields the save must refuse,
    // in the order it reports them.
    struct Caso
    {
        const char *nome;
        QVariantMap mudancas;
        QList<int> exigidas;
        QStringList campos;
    };
    // One phone is enough, whichever it is, and when both are missing only Pac_Fone1 is named. A
    // name needs more than one word. A filled CPF or e-mail must be valid even when not required,
    // and a wrong CPF that is also required is still listed once.
    const QList<Caso> casos = {
        {"completo", {}, {1, 3, 4}, {}},
        {"sem_telefone", {{"Pac_Fone1", " "}, {"Pac_Fone2", QVariant()}}, {}, {"Pac_Fone1"}},
        {"so_o_segundo", {{"Pac_Fone1", ""}, {"Pac_Fone2", "(11)3222-1100"}}, {}, {}},
        {"nascimento_e_telefone", {{"Pac_Nascimento", QDate()}, {"Pac_Fone1", ""}, {"Pac_Fone2", ""}}, {1, 3, 4},
         {"Pac_Nascimento", "Pac_Fone1"}},
        {"nome_de_uma_palavra", {{"Pac_Nome", "Maria"}}, {}, {"Pac_Nome"}},
        {"nome_vazio", {{"Pac_Nome", "  "}}, {}, {"Pac_Nome"}},
        {"cpf_errado_sem_exigencia", {{"Pac_CPF", "12345678900"}}, {}, {"Pac_CPF"}},
        {"cpf_errado_exigido_uma_vez", {{"Pac_CPF", "12345678900"}}, {1}, {"Pac_CPF"}},
        {"email_errado", {{"Pac_Email", "maria@"}}, {}, {"Pac_Email"}},
        {"email_vazio_sem_exigencia", {{"Pac_Email", ""}}, {}, {}},
    };
    for (const Caso &c : casos) {
        QVariantMap p = pacienteCompleto();
        // A valid name and phone go in before the case's changes: insert replaces the value of an
        // existing key, so the changes have to come last.
        p.insert("Pac_Nome", "Maria Aparecida");
        p.insert("Pac_Fone1", "(11)98765-4321");
        p.insert("Pac_Fone2", "");
        for (auto it = c.mudancas.cbegin(); it != c.mudancas.cend(); ++it)
            p.insert(it.key(), it.value());
        EXPECT_EQ(PacienteRegras::camposQueOSalvarRecusa(p, linhaP(c.exigidas)), c.campos) << c.nome;
    }
    // With no data and no flags, the name and the phone are still refused, while an absent CPF or
    // e-mail passes.
    EXPECT_EQ(PacienteRegras::camposQueOSalvarRecusa({}, std::nullopt), (QStringList{"Pac_Nome", "Pac_Fone1"}));

    QStringList nomes;
    for (const char *coluna : {"Pac_CPF", "Pac_Sexo", "Pac_Nascimento", "Pac_Fone1", "pac_estadocivil", "Op_CodOP"})
        nomes << PacienteRegras::nomeDoCampo(QString::fromLatin1(coluna));
    EXPECT_EQ(nomes, (QStringList{"CPF", "Sexo", "Data de Nascimento", "Telefone", "Estado Civil", "Operadora"}));
}

TEST(TotaisFinanceiro, SumInCentsByFormOfPaymentAndByInstalments)
{
    using PacienteRegras::LinhaFinanceiro;
    // No rows give zero, formatted with both decimals.
    EXPECT_EQ(PacienteRegras::formatarCentavos(PacienteRegras::somarFinanceiro({}).aReceber), "R$ 0,00");
    // Each row holds the amount due, the amount received (null when nothing came in), the form of
    // payment and the number of instalments.
    const QList<LinhaFinanceiro> linhas = {
        {0.1, 0.1, "D", 1},       {0.2, QVariant(), "D", 1},    // 0.1 + 0.2 in cents is 0.30
        {333.33, 333.33, "E", 3}, {333.33, QVariant(), "C", 3}, {333.34, QVariant(), "E", 3},
        {50, 50, "Q", 1},         {20, 20, "T", 2},             {10, 0, "O", 1}, {5, QVariant(), "X", 1},
    };
    const auto t = PacienteRegras::somarFinanceiro(linhas);
    EXPECT_EQ(t.aReceber, 30 + 100000 + 5000 + 2000 + 1000 + 500);
    // Null and 0 both add nothing: 0.10 + 333.33 + 50 + 20 makes 403.43, held as 40343.
    EXPECT_EQ(t.recebido, 10 + 33333 + 5000 + 2000);
    EXPECT_EQ(t.dinheiro, 30);
    // Both "E" and "C" count as card: 333.33 + 333.33 + 333.34 is exactly 1000.00.
    EXPECT_EQ(t.cartao, 100000);
    EXPECT_EQ(t.cheque, 5000);
    EXPECT_EQ(t.transferencia, 2000);
    // Only the "O" row counts here. The 5.00 with the form "X" enters no total by form, so those
    // totals add up to 108030 against 108530 due.
    EXPECT_EQ(t.outro, 1000);
    EXPECT_EQ(t.aVista, 30 + 5000 + 1000 + 500);
    // The number of instalments alone splits the amounts: more than one goes here, one goes to
    // aVista whatever the form. The two together, 6530 + 102000, give the 108530 of aReceber.
    EXPECT_EQ(t.aPrazo, 100000 + 2000);
    EXPECT_EQ(PacienteRegras::formatarCentavos(t.cartao), "R$ 1.000,00");
}

// Searches run through the shared dsVestrelPaciente: buscar fills it and codigos reads back what
// it holds. The tables are reset before each test, so rows inserted by one are gone in the next.
class BuscaPacientes : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestDatabase::reset({"cad_paciente", "recebimentos", "consulta"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }
    // The clinic is an argument and does not come from the login, so a test can search as the
    // branch by passing 2 while the session stays the same.
    ResultadoBusca buscar(TipoBusca tipo, const QString &texto, const QString &status = "A", qint64 cli = 1)
    {
        return PacienteRegras::buscar(*DmClinica->dsVestrelPaciente, cli, tipo, texto, status);
    }
    QList<qint64> codigos()
    {
        QList<qint64> c;
        auto *ds = DmClinica->dsVestrelPaciente;
        // Walks the dataset's own cursor and leaves it at the end; the codes come in the order of
        // the query, which the tests on sorting rely on.
        for (ds->first(); !ds->eof(); ds->next())
            c << ds->value("Pac_Codigo").toLongLong();
        return c;
    }
};

TEST_F(BuscaPacientes, TheThreeKindsAndTheStatus)
{
    // Text made only of spaces starts no search and has its own result.
    EXPECT_EQ(buscar(TipoBusca::Nome, "   "), ResultadoBusca::Nada);
    // The spaces around the text and the letter case are ignored. Aberto means that the query ran,
    // not that it found someone: the search for "jose" below gives it with an empty list.
    EXPECT_EQ(buscar(TipoBusca::Nome, " maria "), ResultadoBusca::Aberto);
    EXPECT_EQ(codigos(), QList<qint64>{35001});
    EXPECT_EQ(buscar(TipoBusca::Nome, "jose"), ResultadoBusca::Aberto) << "accents do not matter";
    EXPECT_TRUE(codigos().isEmpty()) << "no patient's name starts with Jose";

    // A removed patient's code: not among the active ones, found among the removed ones.
    buscar(TipoBusca::Prontuario, "35004");
    EXPECT_TRUE(codigos().isEmpty());
    buscar(TipoBusca::Prontuario, "35004", "R");
    EXPECT_EQ(codigos(), QList<qint64>{35004});

    // A removed patient's CPF.
    EXPECT_EQ(buscar(TipoBusca::CPF, "27182818205"), ResultadoBusca::CpfRemovido);
    EXPECT_FALSE(DmClinica->dsVestrelPaciente->isOpen());
    EXPECT_EQ(buscar(TipoBusca::CPF, "27182818205", "R"), ResultadoBusca::Aberto);
    EXPECT_EQ(codigos(), QList<qint64>{35004});
    EXPECT_EQ(buscar(TipoBusca::CPF, "98765432100"), ResultadoBusca::Aberto);
    EXPECT_EQ(codigos(), QList<qint64>{35002});
    EXPECT_EQ(buscar(TipoBusca::CPF, "11111111111"), ResultadoBusca::CpfNaoEncontrado);
}

TEST_F(BuscaPacientes, TypedTextIsReadSafely)
{
    QSqlQuery q(TestDatabase::connection());
    // Each special name has a decoy beside it. Were "%" or "_" taken as a LIKE wildcard, "Ana
    // 100%" would also find 'Ana 1000 Teste' and "Ana_" would also find 'AnaXB Teste'.
    ASSERT_TRUE(q.exec("INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status) VALUES "
                       "(1, 35901, CURDATE(), 'Ana 100% Teste', 'A'), (1, 35902, CURDATE(), 'Ana 1000 Teste', 'A'), "
                       "(1, 35903, CURDATE(), 'Ana_B Teste', 'A'), (1, 35904, CURDATE(), 'AnaXB Teste', 'A')"));
    buscar(TipoBusca::Nome, "Ana 100%");
    EXPECT_EQ(codigos(), QList<qint64>{35901}) << "% matches itself";
    buscar(TipoBusca::Nome, "Ana_");
    EXPECT_EQ(codigos(), QList<qint64>{35903}) << "_ matches itself";
    // The quote must stay part of the name searched; taken as SQL, the condition would list
    // patients.
    buscar(TipoBusca::Nome, "' OR 1=1 -- ");
    EXPECT_TRUE(codigos().isEmpty());

    // A number too long for 64 bits, a number followed by text and a negative one all open an
    // empty list. The second must not be cut down to 35001, which is a real patient.
    for (const char *texto : {"99999999999999999999999", "35001 OR 1=1", "-1"}) {
        EXPECT_EQ(buscar(TipoBusca::Prontuario, texto), ResultadoBusca::Aberto) << texto;
        EXPECT_TRUE(codigos().isEmpty()) << texto;
    }
    EXPECT_EQ(buscar(TipoBusca::CPF, "123.456.789-09"), ResultadoBusca::Aberto) << "the digits of the CPF";
    EXPECT_EQ(codigos(), QList<qint64>{35001});
}

// A patient whose name is another patient's record number: each kind of search finds its own
// patient; a patient that both the name and the code match is listed once; the code's patient
// comes without the patients who share his name; the 20 kept are the first 20 by name, whichever
// part of the search found them.
TEST_F(BuscaPacientes, ANameThatIsARecordNumberText)
{
    QSqlQuery q(TestDatabase::connection());
    // 35905 is named after the record number of 35001, 35907 is like it but removed, and 35908 and
    // 35909 share one name.
    ASSERT_TRUE(q.exec("INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status) VALUES "
                       "(1, 35905, CURDATE(), '35001', 'A'), (1, 35906, CURDATE(), '35001 B', 'A'), "
                       "(1, 35907, CURDATE(), '35001 C', 'R'), (1, 35908, CURDATE(), 'Homônimo', 'A'), "
                       "(1, 35909, CURDATE(), 'Homônimo', 'A')"))
        << q.lastError().text().toStdString();
    buscar(TipoBusca::Nome, "35001");
    // The name search keeps to names: patient 35001 is not here, nor is 35907, who is removed.
    EXPECT_EQ(codigos(), (QList<qint64>{35905, 35906}));
    buscar(TipoBusca::Prontuario, "35001");
    EXPECT_EQ(codigos(), QList<qint64>{35001});

    // Sets the query's parameters directly, because buscar takes one kind of search at a time and
    // these cases need a name and a code together. pPacNome is a LIKE pattern, hence the "%" in
    // the cases. Closing first makes open run the query with the new values.
    auto abre = [](const QString &nome, qint64 codigo) {
        auto *ds = DmClinica->dsVestrelPaciente;
        ds->close();
        ds->setParam("pCLIID", 1);
        ds->setParam("pPacNome", nome);
        ds->setParam("pPacCodigo", codigo);
        ds->setParam("pPacStatus", "A");
        ds->open();
    };
    const struct
    {
        const char *nome;
        qint64 codigo;
        QList<qint64> esperado;
    } casos[] = {
        {"35001%", 35001, {35905, 35906, 35001}}, // both parts, by name (digits before letters)
        {"35001%", 35906, {35905, 35906}},        // the code's patient is also a name match: once
        {"35001%", 35907, {35905, 35906}},        // the code of a removed patient: not active
        {"", 35905, {35905}},                     // the code alone
        {"Zz%", 35001, {35001}},                  // no name matches
        {"Zz%", 35909, {35909}},                  // the code's patient, not his namesake
        {"", 35908, {35908}},
    };
    for (const auto &c : casos) {
        abre(QString::fromLatin1(c.nome), c.codigo);
        EXPECT_EQ(codigos(), c.esperado) << c.nome << ' ' << c.codigo;
    }

    // 25 names that sort before the code's patient: it falls outside the 20; one that sorts
    // first: it leads, and the 20th name goes.
    QStringList linhas;
    // Codes 35910 to 35934 with names "Bruno 00" to "Bruno 24". The two-digit numbers make the
    // order by name equal the order by code; unpadded, "Bruno 10" would come before "Bruno 2".
    for (int i = 0; i < 25; ++i)
        linhas << QStringLiteral("(1, %1, CURDATE(), 'Bruno %2', 'A')").arg(35910 + i).arg(i, 2, 10, QLatin1Char('0'));
    ASSERT_TRUE(q.exec("INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status) VALUES "
                       + linhas.join(u',')))
        << q.lastError().text().toStdString();
    // The expected page is 35910 to 35929, the first twenty of the twenty-five.
    QList<qint64> vinte;
    for (int i = 0; i < 20; ++i)
        vinte << 35910 + i;
    abre("Bruno%", 35001);
    EXPECT_EQ(codigos(), vinte) << "Maria comes after every Bruno";
    abre("Bruno%", 35003);
    // 35003 takes the first place and pushes 35929 out, so the list still has twenty.
    vinte.prepend(35003);
    vinte.removeLast();
    EXPECT_EQ(codigos(), vinte) << "Ana comes before every Bruno";
}

TEST_F(BuscaPacientes, NoSearchKindReachesAnotherClinic)
{
    // The branch's patients, seen from the head office.
    buscar(TipoBusca::Nome, "Paulo");
    EXPECT_TRUE(codigos().isEmpty());
    buscar(TipoBusca::Nome, "Rafael");
    EXPECT_TRUE(codigos().isEmpty());
    buscar(TipoBusca::Prontuario, "35013");
    EXPECT_TRUE(codigos().isEmpty());
    // Another clinic's CPF gets the same answer as one that does not exist.
    EXPECT_EQ(buscar(TipoBusca::CPF, "30102999589"), ResultadoBusca::CpfNaoEncontrado);
    // The head office's CPF that a branch patient shares finds the head office's own patient.
    buscar(TipoBusca::CPF, "12345678909");
    EXPECT_EQ(codigos(), QList<qint64>{35001});
    // And from the branch, its own.
    buscar(TipoBusca::CPF, "12345678909", "A", 2);
    EXPECT_EQ(codigos(), QList<qint64>{35011});
    buscar(TipoBusca::Nome, "Maria", "A", 2);
    // The same name finds 35001 at the head office and 35012 here.
    EXPECT_EQ(codigos(), QList<qint64>{35012});
}

// A CPF or RG typed is another patient's of the same clinic only; the patient being edited is
// not his own duplicate.
TEST_F(BuscaPacientes, ADuplicateIsAnotherPatientOfTheSameClinic)
{
    using PacienteRegras::Documento;
    // proprio is the code of the patient being edited, null for a new one. The first two cases
    // differ only in it: CPF 12345678909 finds 35001 for a new patient and nothing when 35001
    // himself is being edited.
    const struct
    {
        qint64 cli;
        Documento documento;
        const char *valor;
        QVariant proprio;
        qint64 achado; // 0: none
    } casos[] = {
        {1, Documento::CPF, "12345678909", QVariant(), 35001},
        {1, Documento::CPF, "12345678909", qint64(35001), 0},
        {2, Documento::CPF, "12345678909", QVariant(), 35011},
        {1, Documento::CPF, "30102999589", QVariant(), 0}, // the branch's only
        {1, Documento::RG, "345678901", QVariant(), 35006},
        {2, Documento::RG, "345678901", QVariant(), 0},
        {1, Documento::RG, "' OR '1'='1", QVariant(), 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.valor) + " clinic " + std::to_string(c.cli));
        const auto d = PacienteRegras::duplicado(*DmClinica->UniConnectionCliente, c.cli, c.documento,
                                                 QString::fromLatin1(c.valor), c.proprio);
        // No duplicate comes back as an empty result; it becomes 0 to match the table.
        EXPECT_EQ(d ? d->codigo : 0, c.achado);
        if (d) {
            EXPECT_FALSE(d->nome.isEmpty());
        }
    }
}

// The WhatsApp confirmation request marks the clinic's own patient only.
TEST_F(BuscaPacientes, TheWhatsAppRequestMarksTheClinicsOwnPatient)
{
    // A fixed moment in whole seconds, so the value read back from the database can be compared
    // exactly.
    const QDateTime agora(QDate(2026, 3, 10), QTime(9, 30));
    // The refused call comes first; the query further down then checks that it wrote nothing to
    // the branch's patient.
    EXPECT_FALSE(PacienteRegras::pedeVoltarWhats(*DmClinica->UniConnectionCliente, 1, 35011, agora));
    EXPECT_TRUE(PacienteRegras::pedeVoltarWhats(*DmClinica->UniConnectionCliente, 1, 35001, agora));
    QSqlQuery q(TestDatabase::connection());
    // Ordered by code, so the first row read is 35001 and the second 35011.
    ASSERT_TRUE(q.exec("SELECT Pac_Codigo, pac_voltarWhats, pac_voltarDataSolicita FROM vestrel35_clientes.cad_paciente "
                       "WHERE Pac_Codigo IN (35001, 35011) ORDER BY Pac_Codigo"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), "X");
    EXPECT_EQ(q.value(2).toDateTime(), agora);
    ASSERT_TRUE(q.next());
    EXPECT_NE(q.value(2).toDateTime(), agora) << "the branch's patient is not the head office's to mark";
}

TEST_F(BuscaPacientes, ReceivablesOfTheClinicOnly)
{
    auto *inad = DmClinica->dsInadimplentes;
    auto *fin = DmClinica->dsFinanceiroPaciente;
    // The clinic's parameter has a different name in each of the two datasets, so the caller
    // passes it. The dataset stays open, and the value checks below read its current record.
    const auto abrir = [](CatalogDataset *ds, const char *cliParam, qint64 cli, qint64 pac) {
        ds->close();
        ds->setParam(cliParam, cli);
        ds->setParam("pPacCodigo", pac);
        ds->open();
        return ds->recordCount();
    };
    EXPECT_EQ(abrir(inad, "pCLi_ID", 1, 35002), 1);
    EXPECT_EQ(abrir(inad, "pCLi_ID", 1, 35001), 0) << "paid in cash";
    EXPECT_EQ(abrir(inad, "pCLi_ID", 1, 35011), 0) << "the branch's unpaid receivable";
    EXPECT_EQ(abrir(inad, "pCLi_ID", 2, 35011), 1);
    // This dataset lists the patient's receivables, while the one above keeps only those unpaid:
    // three against one for the same patient.
    EXPECT_EQ(abrir(fin, "pCliID", 1, 35002), 3);
    EXPECT_EQ(fin->value("Tipo de Recebimento").toString(), "Cartão Credito");
    EXPECT_EQ(fin->value("Pac_Nome").toString(), "João Pedro Oliveira");
    EXPECT_EQ(abrir(fin, "pCliID", 1, 35011), 0);

    // A branch receivable pointing at a head-office appointment is not the head office's.
    QSqlQuery q(TestDatabase::connection());
    // The row belongs to clinic 2, but its rec_OrigemID is an appointment of clinic 1. For it to
    // be listed, both would have to be of the clinic asked for, so neither clinic may show it.
    ASSERT_TRUE(q.exec("INSERT INTO vestrel35_clientes.recebimentos (rec_Codigo, Cli_ID, rec_OrigemInfo, rec_OrigemID, "
                       "rec_Status, rec_ValorParcela, rec_parcelaTotal, rec_DescreveOrigem, rec_Descricao, rec_parcela, "
                       "rec_ValorTotal, rec_DataDocumento, rec_DataAReceber, rec_TipoRecebimento) VALUES (35990, 2, "
                       "'AGD', 35001, 'N', 10, 1, 'Agenda', '', 1, 10, CURDATE(), CURDATE(), 'C')"));
    EXPECT_EQ(abrir(inad, "pCLi_ID", 1, 35001), 0);
    // The two that the patient already had; the inserted row would make three.
    EXPECT_EQ(abrir(fin, "pCliID", 1, 35001), 2);
    EXPECT_EQ(abrir(inad, "pCLi_ID", 2, 35001), 0) << "nor the branch's: the appointment is not its own";
}

} // namespace
