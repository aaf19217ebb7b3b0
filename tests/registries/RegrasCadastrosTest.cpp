// The registries' save checks and writes that left their forms, driven without widgets: the save
// checks of the operator, the group, the doctors, the employee, the cooperative, the phone-book
// contact and the general exports (failing columns and messages), and the bulk change of an
// operator's TISS table, which touches only an operator of the session's clinic.
#include <gtest/gtest.h>

#include "AgendaTelefonicaRegras.h"
#include "AppError.h"
#include "CooperativaRelacao.h"
#include "DmClinicaDados.h"
#include "FuncionarioRegras.h"
#include "GruposAtendimento.h"
#include "MedicosCadastro.h"
#include "OperadoraRegras.h"
#include "ProcedimentosGravacao.h"
#include "ProcedimentosTestSupport.h"
#include "RelatoriosGerais.h"

#include <QVariantMap>

namespace {

// Rule functions are called directly with field values, and their refusals are compared by column
// and message. Some rules stop at the first failure and return an optional that is empty when the
// save may go on; others return a list with all the failures in order. Where a table drives the
// test, its rows usually repair one field at a time while later ones stay wrong, which proves the
// order of the checks. The last test is different: it writes through the clinic's connection to
// the test database, and therefore runs on the fixture that logs in and resets the tables.
TEST(RegrasCadastros, OperatorSaveCheckGivesTheFirstFailingColumn)
{
    const QString padrao = QStringLiteral(
        "Na aba VALORIZAÇÃO informe o padrão de codificação da tabela de procedimentos para este convênio.");
    // Row by row the first failing field is repaired while the following ones stay bad: the
    // invalid CNPJ is already there in the first row, yet is reported only in the third, once both
    // names are filled. A blank CNPJ or e-mail passes, since these are checked for format only
    // when filled, and spaces around a valid one are accepted.
    const struct
    {
        const char *nome, *fantasia, *cnpj, *email, *padrao;
        const char *coluna; // nullptr: saved
        QString mensagem;
    } casos[] = {
        {" ", " ", "12345678000100", "nada", "", "Op_Nome", QStringLiteral("Informe o nome Razão.")},
        {"Saúde Vida S.A.", "  ", "12345678000100", "nada", "", "Op_Fantasia",
         QStringLiteral("Informe o nome Fantasia.")},
        {"Saúde Vida S.A.", "Saúde Vida", "12345678000100", "nada", "", "Op_CNPJ",
         QStringLiteral("O CNPJ informado não é válido.")},
        {"Saúde Vida S.A.", "Saúde Vida", "34567890000130", "nada@", "", "Op_EMail",
         QStringLiteral("O E-mail informado não é válido.")},
        {"Saúde Vida S.A.", "Saúde Vida", "", "", " ", "Op_Padrao", padrao},
        {"Saúde Vida S.A.", "Saúde Vida", "", "", "T", nullptr, QString()},
        {"Saúde Vida S.A.", "Saúde Vida", " 34567890000130 ", " contato@saudevida.com.br ", "T", nullptr, QString()},
    };
    for (const auto &c : casos) {
        // Names the expected column in a failure, as all rows share the same assertions.
        SCOPED_TRACE(c.coluna ? c.coluna : "saved");
        // The rule looks values up by column name, so these keys must match the names it reads.
        const QVariantMap valores{{QStringLiteral("Op_Nome"), QString::fromUtf8(c.nome)},
                                  {QStringLiteral("Op_Fantasia"), QString::fromUtf8(c.fantasia)},
                                  {QStringLiteral("Op_CNPJ"), QString::fromLatin1(c.cnpj)},
                                  {QStringLiteral("Op_EMail"), QString::fromUtf8(c.email)},
                                  {QStringLiteral("Op_Padrao"), QString::fromLatin1(c.padrao)}};
        const auto recusa = OperadoraRegras::verificaOperadora(valores);
        // A mismatch here ends the whole test, not just this row. It also keeps the null column of
        // a passing row away from the comparisons below.
        ASSERT_EQ(recusa.has_value(), c.coluna != nullptr);
        if (recusa) {
            EXPECT_EQ(recusa->coluna, QLatin1String(c.coluna));
            EXPECT_EQ(recusa->mensagem, c.mensagem);
        }
    }
    // A row without the columns (null values) is refused at its name.
    EXPECT_EQ(OperadoraRegras::verificaOperadora({})->coluna, QStringLiteral("Op_Nome"));
}

// With both values missing the name's message comes back, which fixes the order. The specialty is
// passed as text, but its refusal points to the Cbo_Codigo column.
TEST(RegrasCadastros, GroupSaveCheckWantsANameThenASpecialty)
{
    EXPECT_EQ(GruposAtendimento::verificaGrupo(QStringLiteral("   "), QStringLiteral("Clínico"))->coluna,
              QStringLiteral("Med_Nome"));
    EXPECT_EQ(GruposAtendimento::verificaGrupo(QString(), QString())->mensagem,
              QStringLiteral("Informe o nome do grupo."));
    const auto semEspecialidade = GruposAtendimento::verificaGrupo(QStringLiteral("Grupo A"), QString());
    ASSERT_TRUE(semEspecialidade);
    EXPECT_EQ(semEspecialidade->coluna, QStringLiteral("Cbo_Codigo"));
    EXPECT_EQ(semEspecialidade->mensagem, QStringLiteral("Informe a especialidade."));
    EXPECT_FALSE(GruposAtendimento::verificaGrupo(QStringLiteral("Grupo A"), QStringLiteral("Clínico")));
}

// Every check of a doctor runs: each failing one is given in the form's order, by column.
TEST(RegrasCadastros, DoctorSaveChecksGiveEveryFailureInOrder)
{
    using MedicosCadastro::Recusa;
    // Flattens each refusal to "column:message", so that one list comparison checks number, order,
    // column and wording together.
    auto colunas = [](const QList<Recusa> &recusas) {
        QStringList out;
        for (const Recusa &r : recusas)
            out << r.coluna + QLatin1Char(':') + r.mensagem;
        return out;
    };
    EXPECT_EQ(colunas(MedicosCadastro::verificaIdentidade(QStringLiteral("  "), QStringLiteral("sem-arroba"))),
              (QStringList{QStringLiteral("Med_Nome:Informe o nome do médico."),
                           QStringLiteral("Med_Mail:O E-mail informado não é válido.")}));
    // A blank address has its own message, distinct from the one for a malformed address. Unlike
    // the operator's e-mail, a doctor's may not be left blank.
    EXPECT_EQ(colunas(MedicosCadastro::verificaIdentidade(QStringLiteral("Dr. Ana"), QStringLiteral(" "))),
              QStringList{QStringLiteral("Med_Mail:Informe um E-mail.")});
    EXPECT_TRUE(
        MedicosCadastro::verificaIdentidade(QStringLiteral("Dr. Ana"), QStringLiteral("ana@clinica.com.br")).isEmpty());
    EXPECT_TRUE(MedicosCadastro::emailBemFormado(QStringLiteral("ana@clinica.com.br")));
    // The format test by itself also refuses blank text, so a caller that accepts an empty address
    // has to test for that first.
    for (const char *ruim : {"", "  ", "sem-arroba"})
        EXPECT_FALSE(MedicosCadastro::emailBemFormado(QString::fromLatin1(ruim))) << ruim;

    // All four fields fail in one call. "XY" is filled but is not a state, so it gets the "não é
    // válida" wording.
    EXPECT_EQ(colunas(MedicosCadastro::verificaConselho(QStringLiteral("XY"), QString(), QString(), QString())),
              (QStringList{QStringLiteral("Med_CRMUF:A UF do conselho não é válida."),
                           QStringLiteral("Med_CRMNum:Informe o número do conselho."),
                           QStringLiteral("Med_CRMTabTISS:Informe o conselho."),
                           QStringLiteral("Cbo_Codigo:Informe a especialidade.")}));
    // A blank state gives a single refusal asking for it, without the invalid-state message on
    // top.
    EXPECT_EQ(colunas(MedicosCadastro::verificaConselho(QStringLiteral(" "), QStringLiteral("1234"),
                                                        QStringLiteral("CRM"), QStringLiteral("Clínico"))),
              QStringList{QStringLiteral("Med_CRMUF:Informe a UF do conselho.")});
    EXPECT_TRUE(MedicosCadastro::verificaConselho(QStringLiteral("SP"), QStringLiteral("1234"), QStringLiteral("CRM"),
                                                  QStringLiteral("Clínico"))
                    .isEmpty());
}

// A requesting doctor's checks stop at the first failure, the name first; the state's message
// is its own ("valida").
TEST(RegrasCadastros, RequestingDoctorSaveCheckGivesTheFirstFailingColumn)
{
    // The first row has a bad name, state, number, council and specialty, yet gives just Med_Nome.
    // The second and third rows separate the two state messages: blank asks for the state, "XY" is
    // told it is not valid. From there each row fills one more field until the last one passes.
    const struct
    {
        const char *nome, *uf, *numero, *conselho, *especialidade;
        const char *coluna; // nullptr: saved
        const char *mensagem;
    } casos[] = {
        {" ", "XY", "", "", "", "Med_Nome", "Informe o nome do médico."},
        {"Dr. Sem Dados", "  ", "123", "CRO", "Clínico", "Med_CRMUF", "Informe a UF do conselho."},
        {"Dr. Sem Dados", "XY", "", "", "", "Med_CRMUF", "A UF do conselho não é valida."},
        {"Dr. Sem Dados", "RJ", " ", "", "", "Med_CRMNum", "Informe o número do conselho."},
        {"Dr. Sem Dados", "RJ", "123", "", "", "Med_CRMTabTISS", "Informe o conselho."},
        {"Dr. Sem Dados", "RJ", "123", "CRO", "", "Cbo_Codigo", "Informe a especialidade."},
        {"Dr. Sem Dados", "SP", "123", "CRO", "Clínico", nullptr, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna ? c.coluna : "saved");
        // Name and specialty carry accents and are decoded as UTF-8; the other inputs are plain
        // ASCII, for which Latin-1 gives the same text.
        const auto recusa = MedicosCadastro::verificaSolicitante(
            QString::fromUtf8(c.nome), QString::fromLatin1(c.uf), QString::fromLatin1(c.numero),
            QString::fromLatin1(c.conselho), QString::fromUtf8(c.especialidade));
        ASSERT_EQ(recusa.has_value(), c.coluna != nullptr);
        if (recusa) {
            EXPECT_EQ(recusa->coluna, QLatin1String(c.coluna));
            EXPECT_EQ(recusa->mensagem, QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(RegrasCadastros, CooperativeSaveCheckWantsANameThenAValidCnpj)
{
    // Here the CNPJ is mandatory, unlike the operator's: three spaces are refused with "Informe o
    // CNPJ.", and a filled but invalid number gets the other message. Surrounding spaces do not
    // spoil a valid number.
    const struct
    {
        const char *nome, *cnpj;
        const char *coluna; // nullptr: saved
        const char *mensagem;
    } casos[] = {
        {"  ", "12345678000100", "cop_Nome", "Informe o nome."},
        {"Cooperativa Sul", "   ", "cop_CNPJ", "Informe o CNPJ."},
        {"Cooperativa Sul", "12345678000100", "cop_CNPJ", "O CNPJ informado não é válido."},
        {"Cooperativa Sul", " 34567890000130 ", nullptr, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna ? c.coluna : "saved");
        const auto recusa =
            CooperativaRelacao::verificaCooperativa(QString::fromUtf8(c.nome), QString::fromLatin1(c.cnpj));
        ASSERT_EQ(recusa.has_value(), c.coluna != nullptr);
        if (recusa) {
            EXPECT_EQ(recusa->coluna, QLatin1String(c.coluna));
            EXPECT_EQ(recusa->mensagem, QString::fromUtf8(c.mensagem));
        }
    }
}

// Every rule of a contact runs: the name and the mobile are only marked, the address has its
// own message.
TEST(RegrasCadastros, PhoneBookContactGivesEveryBrokenRuleInOrder)
{
    // Builds the contact as a map by column and flattens the refusals to "column:message". A field
    // that is merely marked has an empty message and so ends at the colon, as in "Ag_Nome:".
    auto recusas = [](const char *nome, const char *celular, const char *email) {
        QStringList out;
        for (const AgendaTelefonicaRegras::Recusa &r :
             AgendaTelefonicaRegras::verificaContato({{QStringLiteral("Ag_Nome"), QString::fromUtf8(nome)},
                                                      {QStringLiteral("Ag_Fone_Celular"), QString::fromLatin1(celular)},
                                                      {QStringLiteral("Ag_Email"), QString::fromLatin1(email)}}))
            out << r.coluna + QLatin1Char(':') + r.mensagem;
        return out;
    };
    const QString emailRuim = QStringLiteral("Ag_Email:O formato do e-mail informado não é válido.");
    EXPECT_EQ(recusas(" ", " ", "paulo@"),
              (QStringList{QStringLiteral("Ag_Nome:"), QStringLiteral("Ag_Fone_Celular:"), emailRuim}));
    EXPECT_EQ(recusas("Paulo", "(11) 3234-5678", " paulo@ "), QStringList{emailRuim});
    // A blank address breaks no rule, so the mobile is the only refusal; the format is checked
    // just for a filled address.
    EXPECT_EQ(recusas("Paulo", "", "  "), QStringList{QStringLiteral("Ag_Fone_Celular:")});
    EXPECT_TRUE(recusas("Paulo", "(11) 3234-5678", " paulo@exemplo.example ").isEmpty());
    // A contact without the columns (null values) lacks its name and mobile.
    EXPECT_EQ(AgendaTelefonicaRegras::verificaContato({}).size(), 2);
    // The shared notice for the marked fields, whose own refusals carry no text.
    EXPECT_EQ(AgendaTelefonicaRegras::avisoObrigatorios(),
              QStringLiteral("Os campos obrigatórios destacados devem ser preenchidos corretamente."));
}

// The agenda export checks both its choices and names each wrong one; the procedures' wants
// an operator; the others need nothing.
TEST(RegrasCadastros, ExportChecksNameEveryWrongChoice)
{
    const QString datas =
        QStringLiteral("Alguns campos possuem dados inválidos, a diferença entre as datas não pode ultrapassar 1 ano");
    // A fixed start keeps the day arithmetic independent of today's date. The limit is 366 days in
    // either direction, not a calendar year: from 2030-01-01, 2031-01-02 (+366) passes and
    // 2031-01-03 (+367) is refused; backwards, 2028-12-31 (-366) passes and 2028-12-30 (-367) is
    // refused.
    const QDate ini(2030, 1, 1);
    const struct
    {
        const char *tipo;
        QVariant medico, operadora;
        int dias;            // from the start to the end
        // More than one column can come from a single refusal: no doctor together with 400 days
        // names Med_ID and then Con_Data.
        QStringList colunas; // empty: it runs
    } casos[] = {
        {"A", QVariant(), QVariant(), 0, {QStringLiteral("Med_ID")}},
        {"A", 7, QVariant(), 367, {QStringLiteral("Con_Data")}},
        {"A", 7, QVariant(), -367, {QStringLiteral("Con_Data")}},
        {"A", QVariant(), QVariant(), 400, {QStringLiteral("Med_ID"), QStringLiteral("Con_Data")}},
        {"A", 7, QVariant(), 366, {}},
        {"A", 7, QVariant(), -366, {}},
        {"O", QVariant(), QVariant(), 0, {QStringLiteral("Op_ID")}},
        {"O", QVariant(), 3, 0, {}},
        {"P", QVariant(), QVariant(), 900, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.dias));
        // Only the type is set at construction; the choices and dates follow by name. The "P" row
        // leaves doctor and operator null and spans 900 days, and still runs.
        RelatoriosGerais::Pedido pedido{QString::fromLatin1(c.tipo)};
        pedido.medId = c.medico;
        pedido.opId = c.operadora;
        pedido.dataIni = ini;
        pedido.dataFim = ini.addDays(c.dias);
        const auto recusa = RelatoriosGerais::verificaPedido(pedido);
        // The expected outcome is derived from the list: no columns means that no refusal may come
        // back.
        ASSERT_EQ(recusa.has_value(), !c.colunas.isEmpty());
        if (recusa) {
            EXPECT_EQ(recusa->colunas, c.colunas);
            // The message depends on the type, not on the failing column: an agenda export that
            // lacks just the doctor still gets the text about the dates. The std::string makes
            // this a comparison of characters instead of pointers.
            EXPECT_EQ(recusa->mensagem, c.tipo == std::string("A") ? datas : QStringLiteral("Selecione o convênio."));
        }
    }
}

// Blank and malformed addresses are both refused, but with different messages, and erro tells them
// apart: false for the blank one, true for "carla@".
TEST(RegrasCadastros, EmployeeNameAndAddressChecks)
{
    EXPECT_EQ(FuncionarioRegras::verificaNome(QStringLiteral(" "))->mensagem,
              QStringLiteral("Informe o nome do funcionário."));
    EXPECT_FALSE(FuncionarioRegras::verificaNome(QStringLiteral("Carla")));
    const auto vazio = FuncionarioRegras::verificaEmail(QStringLiteral("  "));
    ASSERT_TRUE(vazio);
    EXPECT_EQ(vazio->coluna, QStringLiteral("Fun_EMail"));
    EXPECT_EQ(vazio->mensagem, QStringLiteral("Informe um e-mail válido."));
    EXPECT_FALSE(vazio->erro);
    const auto ruim = FuncionarioRegras::verificaEmail(QStringLiteral("carla@"));
    ASSERT_TRUE(ruim);
    EXPECT_EQ(ruim->mensagem, QStringLiteral("O e-mail informado não é válido."));
    EXPECT_TRUE(ruim->erro);
    EXPECT_FALSE(FuncionarioRegras::verificaEmail(QStringLiteral("carla@clinica.com.br")));
}

using ProcedimentosTeste::Fixture;
// Inherits the reset before and after the test, so the counts below start from the demo rows and
// the changed codes do not leak into other tests.
class TrocaTabelaTiss : public Fixture
{};

// The branch's operator asked for with the head office's clinic: refused, nothing changed;
// the head office's own operator: every procedure of it changed, no other operator's.
TEST_F(TrocaTabelaTiss, OnlyAnOperatorOfTheClinicIsChanged)
{
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    // Counts the procedures with table "00" per operator, read through the helper's own connection
    // and not through conn. Operators without such a row form no group, so an empty list means
    // that nobody outside the excluded operator has the code.
    auto contagem = [] {
        // 55001's own table is "00" in the demo rows
        return ProcedimentosTeste::rows(QStringLiteral("SELECT Op_ID, COUNT(*) FROM cad_procedimentos WHERE "
                                                       "Pro_TabelaTISS = '00' AND Op_ID <> 55001 GROUP BY Op_ID"));
    };
    // FAIL leaves the test if the call returns normally. Just AppError is caught here, so another
    // kind of exception also fails the test instead of passing as the refusal.
    try {
        ProcedimentosGravacao::trocaTabelaTiss(conn, ProcedimentosTeste::SaudeVidaFilial, TestSession::Matriz,
                                               QStringLiteral("00"));
        FAIL() << "another clinic's operator was changed";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("A operadora não pertence a esta clínica; nenhum procedimento foi alterado."));
    }
    // Still no group at all: the refusal left the branch operator's rows as they were. This is
    // also the starting point for the next step, where "00" must be new to the head office's
    // operator.
    EXPECT_TRUE(contagem().isEmpty());

    ProcedimentosGravacao::trocaTabelaTiss(conn, ProcedimentosTeste::SaudeVida, TestSession::Matriz,
                                           QStringLiteral("00"));
    // One group, operator 30001 with its 22 demo procedures. A row left out would lower the 22,
    // and a change reaching another operator would add a second group.
    EXPECT_EQ(contagem(), (QList<QStringList>{{QStringLiteral("30001"), QStringLiteral("22")}}));
}

} // namespace
