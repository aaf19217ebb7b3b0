// The rules of the employee registry and of the clinic forms, without widgets: the rights
// table, the hours window, the save checks of the clinic and its branches, and the logo.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "AppError.h"
#include "ClinicaRegras.h"
#include "FuncionarioRegras.h"

namespace {

using namespace FuncionarioRegras;

// The set drops repeated names, so 13 entries that leave 13 distinct columns prove that no column
// is listed twice. Eight of them are form rights, which leaves five outside that group.
TEST(DireitosFuncionario, ThirteenColumnsUnderTheirGroups)
{
    const QList<Direito> &lista = direitos();
    ASSERT_EQ(lista.size(), 13);
    QSet<QString> colunas;
    int formularios = 0;
    for (const Direito &d : lista) {
        colunas.insert(d.coluna);
        // The comparison adds 1 when it holds and 0 otherwise.
        formularios += d.grupo == Grupo::Formularios;
    }
    EXPECT_EQ(colunas.size(), 13);
    EXPECT_EQ(formularios, 8);
    // A right that opens a menu, one stored only, and the archive right that the login reads.
    for (const auto &[coluna, grupo, legenda] :
         {std::tuple{"Fun_Medico", Grupo::Formularios, "Acesso ao cadastro de Médicos"},
          std::tuple{"FunRCaixaDia", Grupo::Relatorios, "Caixa do Dia"},
          std::tuple{"FunRArquivo", Grupo::Formularios, "Acesso ao Arquivo (Somente aos arquivos que incluiu)"},
          std::tuple{"FunRAtendimento", Grupo::Relatorios, "Atendimento"}}) {
        // The entry is looked up by its column name, so the test does not depend on the order of
        // the table.
        auto it = std::find_if(lista.begin(), lista.end(),
                               [&](const Direito &d) { return d.coluna == QLatin1String(coluna); });
        // Fatal on purpose: the lines below dereference the iterator, which must not be the end of
        // the list.
        ASSERT_NE(it, lista.end()) << coluna;
        EXPECT_EQ(it->grupo, grupo) << coluna;
        EXPECT_EQ(it->legenda, QString::fromUtf8(legenda));
    }
    EXPECT_EQ(legendaGrupo(Grupo::Formularios), QStringLiteral("Formulários:"));
    EXPECT_EQ(legendaGrupo(Grupo::Relatorios), QStringLiteral("Relatórios:"));
}

// The match is exact: a small x, a blank, a null string and other letters such as S all refuse, so
// a value nobody filled in never grants a right.
TEST(DireitosFuncionario, OnlyAnXGrants)
{
    EXPECT_TRUE(concedido(QStringLiteral("X")));
    for (const QString &v :
         {QStringLiteral("N"), QString(), QStringLiteral("x"), QStringLiteral(" "), QStringLiteral("S")})
        EXPECT_FALSE(concedido(v)) << v.toStdString();
}

// A limited window needs both hours, and the start may not be later than the end. An unlimited one
// needs both hours null, so leftover hours make it wrong even when they are in order: 08:00 to
// 18:00 passes as limited and fails as unlimited.
TEST(JanelaLogin, LimitedOrNot)
{
    // A default-built QTime is null, which is not the same as midnight; the cases use it for an
    // hour that was not given.
    const QTime nulo;
    const struct
    {
        bool limitado;
        QTime inicio, fim;
        bool correta;
    } casos[] = {
        {true, QTime(8, 0), QTime(8, 0), true}, // equal times pass
        {true, QTime(8, 0), QTime(18, 0), true},
        {true, QTime(18, 0), QTime(8, 0), false}, // start after end
        {true, QTime(8, 0), QTime(8, 0).addSecs(-60), false},
        {true, nulo, QTime(18, 0), false}, // an hour missing
        {true, QTime(8, 0), nulo, false},
        {true, nulo, nulo, false},
        {false, nulo, nulo, true}, // unlimited: both null
        {false, QTime(8, 0), QTime(18, 0), false},
        {false, QTime(8, 0), nulo, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.limitado << " " << c.inicio.toString().toStdString() << "-"
                                        << c.fim.toString().toStdString());
        EXPECT_EQ(janelaCorreta(c.limitado, c.inicio, c.fim), c.correta);
    }
    // The proposed hours have to pass the same check as typed ones, or a form filled with them
    // could not be saved.
    EXPECT_TRUE(janelaCorreta(true, inicioProposto(), fimProposto()));
    EXPECT_EQ(inicioProposto(), QTime(7, 0));
    EXPECT_EQ(fimProposto(), QTime(19, 0));
}

using ClinicaRegras::Campo;

// Several rows break more than one rule, and that is what fixes the order: name, trade name, CNPJ
// or CPF, contact name, contact phone. The row with a blank trade name and "x" as its document,
// for instance, must report the trade name.
TEST(ChecksClinica, FirstFailingCheckWins)
{
    // Digits alone and the punctuated 11.222.333/0001-81 both pass. Changing the last digit to 2,
    // or putting a letter among the digits, gives the same message as an empty document.
    const QString cnpj = QStringLiteral("11222333000181");
    const QString cpf = QStringLiteral("52998224725");
    const struct
    {
        ClinicaRegras::DadosClinica dados;
        // Nenhum together with an empty message stands for data that passed.
        Campo campo;
        const char *mensagem;
    } casos[] = {
        {{"Razão", "Fantasia", cnpj, "Contato", "(11)3333-4444"}, Campo::Nenhum, ""},
        {{"Razão", "Fantasia", cpf, "Contato", "(11)3333-4444"}, Campo::Nenhum, ""},
        {{"Razão", "Fantasia", "11.222.333/0001-81", "Contato", "1"}, Campo::Nenhum, ""},
        {{"  ", "", "", "", ""}, Campo::Nome, "Informe o nome da razão social, se for pessoa física o nome completo."},
        {{"Razão", " ", "x", "", ""},
         Campo::Fantasia,
         "Informe o nome fantasia, se for pessoa física o nome completo."},
        {{"Razão", "Fantasia", "11222333000182", "", ""}, Campo::CnpjCpf, "Informe o CNPJ ou CPF."},
        {{"Razão", "Fantasia", "11a22333000181", "C", "F"}, Campo::CnpjCpf, "Informe o CNPJ ou CPF."},
        {{"Razão", "Fantasia", "5299822472a", "C", "F"}, Campo::CnpjCpf, "Informe o CNPJ ou CPF."},
        {{"Razão", "Fantasia", "", "C", "F"}, Campo::CnpjCpf, "Informe o CNPJ ou CPF."},
        {{"Razão", "Fantasia", cnpj, " ", ""}, Campo::NomeContato, "Informe o nome do contato ou responsável."},
        {{"Razão", "Fantasia", cpf, "Contato", "   "},
         Campo::FoneContato,
         "Informe o telefone do contato ou responsável."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        const ClinicaRegras::Falha f = ClinicaRegras::verificaClinica(c.dados);
        EXPECT_EQ(f.campo, c.campo);
        EXPECT_EQ(f.mensagem, QString::fromUtf8(c.mensagem));
    }
}

// A branch has no contact to check. After name, trade name and document comes the postal code,
// which is refused when it holds only blanks.
TEST(ChecksFilial, IdentityThenPostalCode)
{
    const struct
    {
        ClinicaRegras::DadosFilial dados;
        Campo campo;
    } casos[] = {
        {{"Razão", "Fantasia", "52998224725", "13015002"}, Campo::Nenhum},
        {{"", "Fantasia", "52998224725", ""}, Campo::Nome},
        {{"Razão", "", "x", ""}, Campo::Fantasia},
        {{"Razão", "Fantasia", "123", ""}, Campo::CnpjCpf},
        {{"Razão", "Fantasia", "11222333000181", "  "}, Campo::Cep},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ClinicaRegras::verificaFilial(c.dados).campo, c.campo) << c.dados.nome.toStdString();
    // A missing postal code is reported with a message about the whole address, not about the code
    // itself.
    EXPECT_EQ(ClinicaRegras::verificaFilial({"R", "F", "52998224725", ""}).mensagem,
              QStringLiteral("Informe o endereço completo."));
}

// Each test gets its own temporary folder, which QTemporaryDir deletes with its contents when the
// fixture goes away.
class LogomarcaTest : public ::testing::Test
{
protected:
    // Writes exactly the given number of bytes. They are all the letter j and so no real image,
    // which means the loader is tested on size and readability, not on picture content. The file
    // is closed on return, before the caller loads it.
    QString arquivo(const QString &nome, qint64 tamanho)
    {
        const QString caminho = dir.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(tamanho, 'j'));
        return caminho;
    }
    QTemporaryDir dir;
};

TEST_F(LogomarcaTest, OneMillionBytesAtMost)
{
    // The limit is decimal, 1000000 bytes and not 1048576, and a file of exactly that size is
    // still accepted.
    const Logomarca::Carga limite = Logomarca::carregar(arquivo(QStringLiteral("limite.png"), 1000000));
    EXPECT_TRUE(limite.aceita);
    EXPECT_EQ(limite.bytes.size(), 1000000);

    // One byte more is an ordinary refusal, not an exception: the size is reported for the caller
    // to use, and the content comes back empty.
    const Logomarca::Carga grande = Logomarca::carregar(arquivo(QStringLiteral("grande.jpg"), 1000001));
    EXPECT_FALSE(grande.aceita);
    EXPECT_EQ(grande.tamanho, 1000001);
    EXPECT_TRUE(grande.bytes.isEmpty());
}

TEST_F(LogomarcaTest, AnUnreadableFileThrowsNamingIt)
{
    const QString ausente = dir.filePath(QStringLiteral("nao-existe.jpg"));
    try {
        Logomarca::carregar(ausente);
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.message().contains(ausente));
    }
    // A folder in place of a file must throw as well.
    EXPECT_THROW(Logomarca::carregar(dir.path()), AppError);

    const QString fechado = arquivo(QStringLiteral("fechado.jpg"), 10);
    // Taking every permission away makes the file unreadable for an ordinary user. The probe below
    // opens it first, because the expectation only makes sense where that open fails.
    QFile::setPermissions(fechado, QFileDevice::Permissions());
    // (a user with rights to read any file reads it anyway)
    if (!QFile(fechado).open(QIODevice::ReadOnly)) {
        EXPECT_THROW(Logomarca::carregar(fechado), AppError);
    }
}

} // namespace
