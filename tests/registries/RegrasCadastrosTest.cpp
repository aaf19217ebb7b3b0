// The registries' save checks and writes that left their forms, driven without widgets: the
// operator's and the group's save checks (first failing column and message), and the bulk change
// of an operator's TISS table, which touches only an operator of the session's clinic.
#include <gtest/gtest.h>

#include "AppError.h"
#include "DmClinicaDados.h"
#include "FuncionarioRegras.h"
#include "GruposAtendimento.h"
#include "MedicosCadastro.h"
#include "OperadoraRegras.h"
#include "ProcedimentosGravacao.h"
#include "ProcedimentosTestSupport.h"

#include <QVariantMap>

namespace {

TEST(RegrasCadastros, OperatorSaveCheckGivesTheFirstFailingColumn)
{
    const QString padrao = QStringLiteral(
        "Na aba VALORIZAÇÃO informe o padrão de codificação da tabela de procedimentos para este convênio.");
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
        SCOPED_TRACE(c.coluna ? c.coluna : "saved");
        const QVariantMap valores{{QStringLiteral("Op_Nome"), QString::fromUtf8(c.nome)},
                                  {QStringLiteral("Op_Fantasia"), QString::fromUtf8(c.fantasia)},
                                  {QStringLiteral("Op_CNPJ"), QString::fromLatin1(c.cnpj)},
                                  {QStringLiteral("Op_EMail"), QString::fromUtf8(c.email)},
                                  {QStringLiteral("Op_Padrao"), QString::fromLatin1(c.padrao)}};
        const auto recusa = OperadoraRegras::verificaOperadora(valores);
        ASSERT_EQ(recusa.has_value(), c.coluna != nullptr);
        if (recusa) {
            EXPECT_EQ(recusa->coluna, QLatin1String(c.coluna));
            EXPECT_EQ(recusa->mensagem, c.mensagem);
        }
    }
    // A row without the columns (null values) is refused at its name.
    EXPECT_EQ(OperadoraRegras::verificaOperadora({})->coluna, QStringLiteral("Op_Nome"));
}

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
    auto colunas = [](const QList<Recusa> &recusas) {
        QStringList out;
        for (const Recusa &r : recusas)
            out << r.coluna + QLatin1Char(':') + r.mensagem;
        return out;
    };
    EXPECT_EQ(colunas(MedicosCadastro::verificaIdentidade(QStringLiteral("  "), QStringLiteral("sem-arroba"))),
              (QStringList{QStringLiteral("Med_Nome:Informe o nome do médico."),
                           QStringLiteral("Med_Mail:O E-mail informado não é válido.")}));
    EXPECT_EQ(colunas(MedicosCadastro::verificaIdentidade(QStringLiteral("Dr. Ana"), QStringLiteral(" "))),
              QStringList{QStringLiteral("Med_Mail:Informe um E-mail.")});
    EXPECT_TRUE(
        MedicosCadastro::verificaIdentidade(QStringLiteral("Dr. Ana"), QStringLiteral("ana@clinica.com.br")).isEmpty());
    EXPECT_TRUE(MedicosCadastro::emailBemFormado(QStringLiteral("ana@clinica.com.br")));
    for (const char *ruim : {"", "  ", "sem-arroba"})
        EXPECT_FALSE(MedicosCadastro::emailBemFormado(QString::fromLatin1(ruim))) << ruim;

    EXPECT_EQ(colunas(MedicosCadastro::verificaConselho(QStringLiteral("XY"), QString(), QString(), QString())),
              (QStringList{QStringLiteral("Med_CRMUF:A UF do conselho não é válida."),
                           QStringLiteral("Med_CRMNum:Informe o número do conselho."),
                           QStringLiteral("Med_CRMTabTISS:Informe o conselho."),
                           QStringLiteral("Cbo_Codigo:Informe a especialidade.")}));
    EXPECT_EQ(colunas(MedicosCadastro::verificaConselho(QStringLiteral(" "), QStringLiteral("1234"),
                                                        QStringLiteral("CRM"), QStringLiteral("Clínico"))),
              QStringList{QStringLiteral("Med_CRMUF:Informe a UF do conselho.")});
    EXPECT_TRUE(MedicosCadastro::verificaConselho(QStringLiteral("SP"), QStringLiteral("1234"), QStringLiteral("CRM"),
                                                  QStringLiteral("Clínico"))
                    .isEmpty());
}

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
class TrocaTabelaTiss : public Fixture
{};

// The branch's operator asked for with the head office's clinic: refused, nothing changed;
// the head office's own operator: every procedure of it changed, no other operator's.
TEST_F(TrocaTabelaTiss, OnlyAnOperatorOfTheClinicIsChanged)
{
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    auto contagem = [] {
        // 55001's own table is "00" in the demo rows
        return ProcedimentosTeste::rows(QStringLiteral("SELECT Op_ID, COUNT(*) FROM cad_procedimentos WHERE "
                                                       "Pro_TabelaTISS = '00' AND Op_ID <> 55001 GROUP BY Op_ID"));
    };
    try {
        ProcedimentosGravacao::trocaTabelaTiss(conn, ProcedimentosTeste::SaudeVidaFilial, TestSession::Matriz,
                                               QStringLiteral("00"));
        FAIL() << "another clinic's operator was changed";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("A operadora não pertence a esta clínica; nenhum procedimento foi alterado."));
    }
    EXPECT_TRUE(contagem().isEmpty());

    ProcedimentosGravacao::trocaTabelaTiss(conn, ProcedimentosTeste::SaudeVida, TestSession::Matriz,
                                           QStringLiteral("00"));
    EXPECT_EQ(contagem(), (QList<QStringList>{{QStringLiteral("30001"), QStringLiteral("22")}}));
}

} // namespace
