// The clinic's plain-text exports driven offscreen: the save dialog answered by script, the
// files read back and split as a spreadsheet does (quotes honoured), compared with the rows of
// the test database.
#include "ArquivoPrivado.h"
#include "Clock.h"
#include "Cp1252.h"
#include "DatasetCatalog.h"
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "FormOpening.h"
#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "ProcedimentosTestSupport.h"
#include "RegistryKit.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "WriteFailure.h"
#include "frmRelatoriosGeraisEmpresa.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace ProcedimentosTeste;
using R = TRelatoriosGeraisEmpresa;

namespace {

const QString kTitulo = QStringLiteral("Escolha onde salvar o arquivo");
const QString kSucesso = QStringLiteral("Arquivo salvo com sucesso em: ");
// Kept as plain characters because the table of check cases holds its messages as const char
// pointers; it is decoded from UTF-8 where it is used.
const char kDatas[] = "Alguns campos possuem dados inválidos, a diferença entre as datas não pode ultrapassar 1 ano";
const QString kIndisponivel = QStringLiteral("Este recurso ainda não está disponível nesta versão.");

// Splits on a comma followed by one blank. The lists below are built from adjacent literals, so
// each piece but the last must end in that comma and blank, or two column names would run together
// into one.
QStringList nomes(const char *lista)
{
    return QString::fromUtf8(lista).split(QStringLiteral(", "));
}

// The column lists of the exports, in the order of their header lines.
const char kPacientes[] =
    "Pac_Codigo, Pac_Data, Pac_DataAlteracao, Pac_Nome, Pac_Status, Pac_Fone1, Pac_Fone2, Pac_Email, Pac_Endereco, "
    "Pac_Num, Pac_Comp, Pac_Bairro, Pac_Cidade, Pac_Estado, Pac_CEP, Pac_CPF, pac_estrangeiro, Pac_RG, Pac_Pai, "
    "Pac_Mae, Pac_Sexo, Pac_Nascimento, Op_CodOP, Pac_Matricula, Pac_Plano, Pac_Validade, Pac_Via, Op_CodOP2, "
    "Pac_Matricula2, Pac_Plano2, Pac_Validade2, Pac_Via2, Pac_SUS, PacIDRef, pac_nacionalidade, pac_estadocivil, "
    "pac_profissao, pac_Observacao, FunNomeIncluiu, FunNomeAlterou";
const char kMedicos[] = "Med_ID, Med_Data, Med_DataAlteracao, Med_DataExclusao, Med_EnviaEmail, Med_Nome, Med_Fone1, "
                        "Med_Fone2, Med_Mail, Med_Status, Med_RG, Med_CPF, Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, "
                        "Med_CRM, Med_Conselho, Med_Adm, Cbo_Codigo, Cbo_Codigo2";
const char kConvenios[] =
    "Op_ID, Op_Data, Op_DataAlteracao, Op_SomenteGuiaSADT, Op_Nome, Op_Fantasia, Op_Fone1, Op_Fone2, Op_CNPJ, "
    "Op_Status, Op_RegANS, Op_Particular, Op_CodOP, Op_EMail, Op_Site, Con_SiteFaturamento, Op_EmailFaturamento, "
    "Con_Usuario, Con_Senha, Con_SiteAtendimento, Op_EmailAtendimento, Con_UsuarioAtendimento, "
    "Con_SenhaAtendimento, Op_versaoTiss, Op_Observacao, OpTempoRetorno, Op_Cirurgiao, Op_1Auxlilio, "
    "Op_2Auxlilio, Op_3Auxlilio, Op_4Auxlilio, Op_Instrumentador, Op_Anestesista, Op_UCO, Op_Padrao, Op_Zip, "
    "Op_DiasRecebimento, Op_DescreveEntrega";
const char kFornecedores[] = "For_Codigo, ForPagNome, For_status, For_Data, For_Fone1, For_Fone2, For_Mail, "
                             "For_Endereco, For_Num, For_Comp, For_Bairro, For_Cidade, For_Estado, For_CEP, "
                             "For_Tipo, For_CNPJCPF, For_Observacao";
// The first twelve columns are fields of the consulta table. The remaining seven, from Pac_Nome
// on, are looked up or worked out from other values.
const char kAgenda[] = "Con_Codigo, Con_Data, Med_ID, Con_Hora, Con_Status, Pac_Codigo, Con_Tipo, Op_ID, Con_PriVez, "
                       "Con_Observ, Con_Encaixe, Con_Origem, Pac_Nome, Op_Fantasia, Tipo, PrimeiraVez, "
                       "TipoAtendimento, AguardaDesistencia, OrdemChegada";
const char kProntuario[] = "Pac_Cod, Pac_Nome, CBOS, Pront_Texto";
const char kProcedimentos[] = "Pro_ID, Op_ID, Pro_Codigo, Pro_Data, pro_DataAlteracao, pro_ValorSegundoProced, "
                              "Pro_Nome, Pro_PorteSala, Pro_PorteAnest, Pro_Aux, Pro_VrMedico, Pro_VrFilme, pro_Uco, "
                              "pro_UcoPorc, pro_UcoValor, Pro_VrTotal, Pro_TabelaTISS";

// A file of an export split as a spreadsheet reads it: lines end in CR LF, a value between
// double quotes may hold the separator, doubled quotes and line breaks.
QList<QStringList> separa(const QString &texto, QChar sep)
{
    QList<QStringList> linhas;
    QStringList linha;
    QString valor;
    bool entreAspas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (entreAspas) {
            // This test has to come before the one for a closing quote, or the first half of a
            // doubled quote would end the value too early.
            if (c == u'"' && i + 1 < texto.size() && texto.at(i + 1) == u'"') {
                valor += u'"';
                // Skips the second quote of the pair, which has been dealt with here.
                ++i;
            } else if (c == u'"') {
                entreAspas = false;
            } else {
                valor += c;
            }
        } else if (c == u'"' && valor.isEmpty()) {
            // A quote opens a quoted value only at its beginning; later in an unquoted value it is
            // kept as an ordinary character.
            entreAspas = true;
        } else if (c == sep) {
            linha << valor;
            valor.clear();
        } else if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n') {
            // The pair CR LF ends both the value and the line. A CR or an LF on its own falls
            // through to the last branch and stays in the value, so a file with bare line feeds
            // would show up as a wrong line count.
            linha << valor;
            valor.clear();
            linhas << linha;
            linha.clear();
            ++i;
        } else {
            valor += c;
        }
    }
    // A well-formed file leaves nothing pending. If it ends without CR LF, or inside quotes, the
    // unfinished line is reported and is not part of the returned list.
    EXPECT_TRUE(linha.isEmpty() && valor.isEmpty() && !entreAspas) << "the last line does not end in CR LF";
    return linhas;
}

// Opened without text mode, so CR LF and the encoding reach the tests byte for byte. A file that
// is not there records a failure and yields no bytes, and the calling test goes on.
QByteArray bytesDe(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no file " << caminho.toStdString();
        return {};
    }
    return f.readAll();
}

// The lines of a written file, decoded as its type says (TXT Windows-1252, CSV UTF-8 with BOM).
QList<QStringList> le(const QString &caminho, int tipo)
{
    const QByteArray bytes = bytesDe(caminho);
    if (tipo == R::Excel) {
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
        // The three bytes of the mark are cut off first, otherwise they would become part of the
        // first column name and the header comparison would fail.
        return separa(QString::fromUtf8(bytes.mid(3)), u';');
    }
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // Both text types must come without a mark. Only the tab type is split on tabs; the other uses
    // the semicolon, as the CSV does.
    return separa(Cp1252::decode(bytes), tipo == R::TxtTabulacao ? u'\t' : u';');
}

// Starts at 1 to leave the header out. A row that is too short gives an empty string instead of
// stopping the program, so the comparison fails visibly.
QStringList coluna(const QList<QStringList> &linhas, int c)
{
    QStringList out;
    for (qsizetype i = 1; i < linhas.size(); ++i)
        out << linhas.at(i).value(c);
    return out;
}

// Gives the expected keys or names in the order of the query, so comparing it with a column of a
// file checks the sorting as well as the content.
QStringList primeiraColuna(const QString &sql)
{
    QStringList out;
    for (const QStringList &r : rows(sql))
        out << r.first();
    return out;
}

// Asks the server's own catalogue, so the answer is right even for a table that cannot be queried
// because it is missing.
bool tabelaExiste(const QString &tabela)
{
    return one(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                              "'vestrel35_clientes' AND table_name = '%1'")
                   .arg(tabela))
           == QStringLiteral("1");
}

// A table the agenda and the medical record bring, made for the test when the database does
// not have it yet, and dropped again afterwards.
class TabelaDeTeste
{
public:
    // A table that is already there is left as it is, with its own shape and rows, and m_criada
    // stays false. Tests that use it must therefore clear the keys they are about to insert.
    TabelaDeTeste(const QString &tabela, const QString &colunas) : m_tabela(tabela)
    {
        if (tabelaExiste(tabela))
            return;
        TestDatabase::execAsRoot(QStringLiteral("CREATE TABLE vestrel35_clientes.%1 (%2) ENGINE=InnoDB DEFAULT "
                                                "CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci")
                                     .arg(tabela, colunas));
        m_criada = true;
    }
    ~TabelaDeTeste()
    {
        // Only a table made by this object is dropped; one that belonged to the database stays.
        if (m_criada)
            TestDatabase::execAsRoot(QStringLiteral("DROP TABLE IF EXISTS vestrel35_clientes.%1").arg(m_tabela));
    }
    // A copy would carry the same flag and drop the table a second time, perhaps while the first
    // object still needs it.
    TabelaDeTeste(const TabelaDeTeste &) = delete;
    TabelaDeTeste &operator=(const TabelaDeTeste &) = delete;

private:
    QString m_tabela;
    bool m_criada = false;
};

// A table renamed away for the length of a test (nothing when it does not exist).
class TabelaAusente
{
public:
    // The table is renamed, not dropped, so its rows come back untouched. The object must be
    // destroyed before a TabelaDeTeste for the same table, which would otherwise look for a name
    // that is not there at that moment.
    explicit TabelaAusente(const QString &tabela) : m_tabela(tabela)
    {
        if (!tabelaExiste(tabela))
            return;
        TestDatabase::execAsRoot(
            QStringLiteral("RENAME TABLE vestrel35_clientes.%1 TO vestrel35_clientes.%1_fora").arg(tabela));
        // Set only after the rename has gone through, so that the destructor gives back just what
        // was really moved.
        m_renomeada = true;
    }
    ~TabelaAusente()
    {
        if (m_renomeada)
            TestDatabase::execAsRoot(
                QStringLiteral("RENAME TABLE vestrel35_clientes.%1_fora TO vestrel35_clientes.%1").arg(m_tabela));
    }
    TabelaAusente(const TabelaAusente &) = delete;
    TabelaAusente &operator=(const TabelaAusente &) = delete;

private:
    QString m_tabela;
    bool m_renomeada = false;
};

// The shapes of the three tables as the agenda and the medical record create them.
const char kEsperaColunas[] = "ada_codigo INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Cli_ID BIGINT NOT NULL, "
                              "Con_Codigo BIGINT NOT NULL UNIQUE, ada_Espera CHAR(1) NOT NULL";
// Con_Codigo is unique here, as in the waiting table, so an appointment has at most one arrival
// number and cannot appear twice in a file because of it.
const char kChegadaColunas[] = "Seq_ID BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY, Cli_ID BIGINT NOT NULL, "
                               "Med_ID BIGINT NOT NULL, Seq_Data DATE NOT NULL, Con_Codigo BIGINT NOT NULL UNIQUE, "
                               "Seq_Numero SMALLINT NOT NULL, Seq_DataHora DATETIME NOT NULL";
// The key is the patient together with CBOS, so one patient may have several records, but only one
// for each CBOS value.
const char kProntuarioColunas[] = "Pac_Cod BIGINT NOT NULL, CBOS INT NOT NULL, Pront_Texto LONGTEXT NULL, "
                                  "DataCopia DATETIME NULL, PRIMARY KEY (Pac_Cod, CBOS)";

// Each test starts with fresh patients and appointments and an administrator of the head office
// logged in. The usual path is abre() to show a form, then exporta() to pick the options, script
// the dialogs, click and read the file back. Tests that expect a refusal or a failure script the
// dialogs themselves.
class RelatoriosGeraisEmpresa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Changes the tests make to these two tables, such as the note on a patient or the
        // inserted appointments, do not carry over to the next test.
        TestDatabase::reset({"cad_paciente", "consulta"});
        TestSession::loginAs(TestSession::User::Administrador, TestSession::Matriz);
    }
    void TearDown() override
    {
        // The form goes first, while the session it was opened under still exists.
        form.reset();
        TestSession::logout();
    }

    // Replaces an earlier form and its driver. The driver is built on the form's raw pointer, so
    // after form.reset() it must not be used until this has been called again.
    TRelatoriosGeraisEmpresa &abre()
    {
        form = std::make_unique<TRelatoriosGeraisEmpresa>();
        form->show();
        drive = std::make_unique<FormDriver>(form.get());
        return *form;
    }

    // The number at the end of each radio button's name is the value of the matching constant, so
    // the R:: constants can be passed straight in.
    void escolhe(int relatorio, int tipo)
    {
        drive->click(QStringLiteral("rgRelatDiversos_%1").arg(relatorio));
        drive->click(QStringLiteral("rgTipoarquivo_%1").arg(tipo));
    }

    // Runs an export into `nome` in the temporary folder and reads the file back.
    QList<QStringList> exporta(int relatorio, int tipo, const QString &nome)
    {
        const QString caminho = dir.filePath(nome);
        escolhe(relatorio, tipo);
        // The answers are scripted before the click, because the whole export runs inside it:
        // first the save dialog with this path, then the success message, which must name the same
        // path.
        dialogs.answerSaveFile(caminho, kTitulo);
        dialogs.acceptMessage(kSucesso + caminho);
        drive->click(QStringLiteral("btnGerarRelatorio"));
        return le(caminho, tipo);
    }

    // Fixes today as 15 January 2031, so the dates the form starts with are known. It is the first
    // member and so the last to be destroyed: the form never outlives the clock, the folder or the
    // scripted dialogs.
    FixedClock relogio{QDateTime(QDate(2031, 1, 15), QTime(9, 30))};
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<TRelatoriosGeraisEmpresa> form;
    std::unique_ptr<FormDriver> drive;
};

} // namespace

TEST_F(RelatoriosGeraisEmpresa, OnShowTodayAndTheClinicsActiveDoctorsAndOperators)
{
    const struct
    {
        qint64 clinica;
    } cases[] = {{TestSession::Matriz}, {TestSession::Filial}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clinica);
        // Replaces the login made in SetUp, so the same checks run once for the head office and
        // once for the branch.
        TestSession::loginAs(TestSession::User::Administrador, c.clinica);
        TRelatoriosGeraisEmpresa &f = abre();
        EXPECT_EQ(f.dtIni->date(), QDate(2031, 1, 15));
        EXPECT_EQ(f.dtFim->date(), QDate(2031, 1, 15));
        QStringList relatorios, tipos;
        // The texts are read by button number, which also fixes the order: a button moved in the
        // form would no longer match the constant of its report.
        for (int i = 0; i < 7; ++i)
            relatorios << drive->text(QStringLiteral("rgRelatDiversos_%1").arg(i));
        for (int i = 0; i < 3; ++i)
            tipos << drive->text(QStringLiteral("rgTipoarquivo_%1").arg(i));
        EXPECT_EQ(relatorios, (QStringList{"00 - Pacientes", "01 - Médicos", "02 - Convênios", "03 - Fornecedores",
                                           "04 - Agenda (Necessário selecionar o médico e o intervalo de data)",
                                           "05 - Prontuário ", "06 - Procedimentos (Necessário escolher o convênio)"}));
        EXPECT_EQ(tipos, (QStringList{"00 - TXT separado por tabulação", "01 - TXT separado por ';'", "02 - EXCEL"}));
        // Without any click, the first choice of both groups is the selected one.
        EXPECT_EQ(f.relatorioEscolhido(), R::Pacientes);
        EXPECT_EQ(f.tipoArquivoEscolhido(), R::TxtTabulacao);
        EXPECT_EQ(items(f.lkpMedico),
                  primeiraColuna(QStringLiteral("SELECT Med_Nome FROM vestrel35_clientes.cad_medicos WHERE Cli_ID = "
                                                "%1 AND Med_Status = 'A' ORDER BY Med_Nome")
                                     .arg(c.clinica)));
        // The corporate names, in the order of the trade names.
        EXPECT_EQ(items(f.lkpConvenio),
                  primeiraColuna(QStringLiteral("SELECT Op_Nome FROM vestrel35_clientes.cad_operadoras WHERE Cli_ID = "
                                                "%1 AND Op_Status = 'A' ORDER BY Op_Fantasia")
                                     .arg(c.clinica)));
        // Closes the form before the next round logs in to the other clinic.
        form.reset();
    }
}

// The agenda's list of doctors (the shared dsMedicos, here as a doctor's login leaves it: the
// doctor alone) neither narrows the form's list nor is moved by it.
TEST_F(RelatoriosGeraisEmpresa, TheAgendasDoctorListAndTheFormsDoNotMeet)
{
    // Takes the last active doctor by name among those without a group. If there is none, value(0)
    // gives an empty text that converts to 0, and the assertion below stops the test.
    const qint64 medico =
        primeiraColuna(QStringLiteral("SELECT Med_ID FROM vestrel35_clientes.cad_medicos WHERE Cli_ID = %1 AND "
                                      "Med_Status = 'A' AND Med_IDGrupo IS NULL ORDER BY Med_Nome DESC LIMIT 1")
                           .arg(TestSession::Matriz))
            .value(0)
            .toLongLong();
    ASSERT_GT(medico, 0);
    CatalogDataset *agenda = DmClinica->dsMedicos;
    // Closed before the parameters change and opened again after, so that the dataset runs with
    // the new ones.
    agenda->close();
    agenda->setParam(QStringLiteral("pCliID"), TestSession::Matriz);
    agenda->setParam(QStringLiteral("pDoLogin"), QStringLiteral("S"));
    agenda->setParam(QStringLiteral("pMedID"), medico);
    agenda->setParam(QStringLiteral("pMedIDGrupo"), QVariant());
    agenda->open();
    ASSERT_EQ(agenda->recordCount(), 1);

    TRelatoriosGeraisEmpresa &f = abre();
    const QStringList ativos = primeiraColuna(
        QStringLiteral("SELECT Med_Nome FROM vestrel35_clientes.cad_medicos WHERE Cli_ID = %1 AND Med_Status = 'A' "
                       "ORDER BY Med_Nome")
            .arg(TestSession::Matriz));
    // With a single active doctor both lists would look alike, and the test would prove nothing.
    ASSERT_GT(ativos.size(), 1);
    EXPECT_EQ(items(f.lkpMedico), ativos);
    // Picking a doctor moves the form's own list. The shared one must afterwards still be open,
    // with its one row on the same doctor.
    choose(f.lkpMedico, ativos.first());
    EXPECT_TRUE(agenda->isOpen());
    EXPECT_EQ(agenda->recordCount(), 1) << "the agenda's list is as the agenda left it";
    EXPECT_EQ(agenda->value(QStringLiteral("Med_ID")).toLongLong(), medico);
}

TEST_F(RelatoriosGeraisEmpresa, EachExportsHeaderIsItsColumnListAndTheSaveDialogFitsTheType)
{
    abre();
    // Only needed for the procedures case, which refuses to run without an operator; choosing it
    // once serves the whole loop.
    choose(form->lkpConvenio, QStringLiteral("Saúde Vida Assistência Médica S.A."));
    const struct
    {
        int relatorio;
        int tipo;
        const char *colunas;
        // Only the patients' CSV puts the clinic's number in front; their text file starts
        // directly with the patient's code.
        bool cliIdNaFrente;
    } cases[] = {
        {R::Pacientes, R::TxtTabulacao, kPacientes, false},
        {R::Pacientes, R::Excel, kPacientes, true},
        {R::Medicos, R::TxtPontoEVirgula, kMedicos, false},
        {R::Convenios, R::TxtTabulacao, kConvenios, false},
        {R::Fornecedores, R::Excel, kFornecedores, false},
        {R::Procedimentos, R::TxtPontoEVirgula, kProcedimentos, false},
    };
    // Numbers the files, so that every case writes one of its own and none is compared with an
    // earlier one.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.colunas);
        // The names have no extension, and the file is read back under exactly that name: the path
        // the dialog returns is used as it stands, and the suffix checked below is only handed to
        // the dialog.
        const QList<QStringList> linhas = exporta(c.relatorio, c.tipo, QStringLiteral("arquivo%1").arg(++n));
        ASSERT_FALSE(linhas.isEmpty());
        QStringList esperado = nomes(c.colunas);
        if (c.cliIdNaFrente)
            esperado.prepend(QStringLiteral("Cli_ID"));
        EXPECT_EQ(linhas.first(), esperado);
        // Every row must be as wide as the header. An unquoted separator inside a value would make
        // its row longer.
        for (const QStringList &l : linhas)
            EXPECT_EQ(l.size(), esperado.size());
        const ScriptedDialogs::Shown *salvar = dialogs.last(ScriptedDialogs::Kind::SaveFile);
        ASSERT_NE(salvar, nullptr);
        EXPECT_EQ(salvar->caption, kTitulo);
        const bool excel = c.tipo == R::Excel;
        EXPECT_EQ(salvar->filter,
                  excel ? QStringLiteral("Arquivos Excel (CSV)|*.csv") : QStringLiteral("Arquivos de Texto|*.txt"));
        EXPECT_EQ(salvar->defaultSuffix, excel ? QStringLiteral("csv") : QStringLiteral("txt"));
    }
}

TEST_F(RelatoriosGeraisEmpresa, PatientsAsTxtAndCsvDifferInSeparatorEncodingAndLeadingClinic)
{
    // A note with the separator, quotes and a line break stays in its own row and value.
    const QString nota = QStringLiteral("Alérgica a dipirona;\r\nusa \"marca-passo\"\tdesde 2020");
    QSqlQuery q(TestDatabase::connection(QStringLiteral("relatorios-setup")));
    // The note is bound as a parameter, so its quotes and line break reach the database unchanged.
    q.prepare(QStringLiteral("UPDATE vestrel35_clientes.cad_paciente SET pac_Observacao = ? WHERE Pac_Codigo = 35001"));
    q.addBindValue(nota);
    ASSERT_TRUE(q.exec());

    abre();
    const QList<QStringList> txt = exporta(R::Pacientes, R::TxtTabulacao, QStringLiteral("pacientes.txt"));
    const QList<QStringList> csv = exporta(R::Pacientes, R::Excel, QStringLiteral("pacientes.csv"));

    const QStringList ativos =
        primeiraColuna(QStringLiteral("SELECT Pac_Codigo FROM vestrel35_clientes.cad_paciente WHERE Cli_ID = 1 AND "
                                      "Pac_Status = 'A' ORDER BY Pac_Nome"));
    ASSERT_FALSE(ativos.isEmpty());
    // The same patients in the same order in both files, but one column further right in the CSV,
    // where the clinic's number comes first.
    EXPECT_EQ(coluna(txt, 0), ativos);
    EXPECT_EQ(coluna(csv, 1), ativos);
    // One "1", the head office's number, for every patient.
    EXPECT_EQ(coluna(csv, 0), QStringList(ativos.size(), QStringLiteral("1")));
    // Removed patients and the branch's patients are left out.
    for (const QString &fora : {QStringLiteral("35004"), QStringLiteral("35011"), QStringLiteral("35012")})
        EXPECT_FALSE(ativos.contains(fora)) << fora.toStdString();

    // The position among the patients counts from 0 and the file has its header in row 0, so the
    // first patient stands in row 1.
    const int linhaMaria = int(ativos.indexOf(QStringLiteral("35001"))) + 1;
    const int obs = int(nomes(kPacientes).indexOf(QStringLiteral("pac_Observacao")));
    EXPECT_EQ(txt.at(linhaMaria).at(obs), nota);
    // One column further than in the text file, again because of the leading clinic.
    EXPECT_EQ(csv.at(linhaMaria).at(obs + 1), nota);
    EXPECT_EQ(txt.at(linhaMaria).at(3), QStringLiteral("Maria Aparecida dos Santos"));
    EXPECT_EQ(txt.at(linhaMaria).at(1), QStringLiteral("10/02/2024")); // Pac_Data as a date

    // Accents in the encoding of each type.
    const QByteArray bytesTxt = bytesDe(dir.filePath(QStringLiteral("pacientes.txt")));
    const QByteArray bytesCsv = bytesDe(dir.filePath(QStringLiteral("pacientes.csv")));
    // The same letter ã is the single byte E3 in Windows-1252 and the two bytes C3 A3 in UTF-8.
    // Looking at the raw bytes shows the encoding itself, which a decoded comparison could hide.
    EXPECT_TRUE(bytesTxt.contains("Jo\xe3o Pedro Oliveira"));
    EXPECT_TRUE(bytesCsv.contains("Jo\xc3\xa3o Pedro Oliveira"));
    EXPECT_TRUE(bytesTxt.endsWith("\r\n"));
    EXPECT_TRUE(bytesCsv.endsWith("\r\n"));
}

// Each file is compared with the head office's active rows in order, and then searched for keys of
// the branch. The operators are sorted by Op_Nome here, whereas the form's own list of them
// follows Op_Fantasia.
TEST_F(RelatoriosGeraisEmpresa, BranchRowsNeverReachTheHeadOfficesFiles)
{
    abre();
    const struct
    {
        int relatorio;
        const char *chaves; // the head office's rows, in the order of the file
        const char *daFilial;
    } cases[] = {
        {R::Medicos,
         "SELECT Med_ID FROM vestrel35_clientes.cad_medicos WHERE Cli_ID = 1 AND Med_Status = 'A' ORDER BY Med_Nome",
         "SELECT Med_ID FROM vestrel35_clientes.cad_medicos WHERE Cli_ID = 2"},
        {R::Convenios,
         "SELECT Op_ID FROM vestrel35_clientes.cad_operadoras WHERE Cli_ID = 1 AND Op_Status = 'A' ORDER BY Op_Nome",
         "SELECT Op_ID FROM vestrel35_clientes.cad_operadoras WHERE Cli_ID = 2"},
        {R::Fornecedores,
         "SELECT For_Codigo FROM vestrel35_clientes.fornecedor_financeiro WHERE Cli_ID = 1 AND For_status = 'A' "
         "ORDER BY ForPagNome",
         "SELECT For_Codigo FROM vestrel35_clientes.fornecedor_financeiro WHERE Cli_ID = 2"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chaves);
        const QStringList chaves = coluna(exporta(c.relatorio, R::TxtPontoEVirgula, QStringLiteral("f%1").arg(++n)), 0);
        EXPECT_EQ(chaves, primeiraColuna(QString::fromUtf8(c.chaves)));
        const QStringList filial = primeiraColuna(QString::fromUtf8(c.daFilial));
        // Without rows in the branch the loop below would have nothing to check and would pass for
        // no reason.
        ASSERT_FALSE(filial.isEmpty());
        for (const QString &k : filial)
            EXPECT_FALSE(chaves.contains(k)) << k.toStdString();
    }
}

TEST_F(RelatoriosGeraisEmpresa, ProceduresOfTheChosenOperatorAndHeaderAloneWhenItHasNone)
{
    abre();
    choose(form->lkpConvenio, QStringLiteral("Saúde Vida Assistência Médica S.A."));
    const QList<QStringList> saudeVida = exporta(R::Procedimentos, R::Excel, QStringLiteral("saudevida.csv"));
    EXPECT_EQ(coluna(saudeVida, 0),
              primeiraColuna(QStringLiteral("SELECT Pro_ID FROM vestrel35_clientes.cad_procedimentos WHERE Op_ID = %1 "
                                            "ORDER BY Pro_Nome")
                                 .arg(SaudeVida)));
    // Every row carries the chosen operator's number; one is taken off the size for the header.
    EXPECT_EQ(coluna(saudeVida, 1), QStringList(saudeVida.size() - 1, QString::number(SaudeVida)));

    // This operator is active but has no procedures. That is not an error: the export still writes
    // its file and reports success, with the header as the only line.
    choose(form->lkpConvenio, QStringLiteral("Cooperativa Médica Horizonte"));
    const QList<QStringList> horizonte = exporta(R::Procedimentos, R::TxtTabulacao, QStringLiteral("horizonte.txt"));
    ASSERT_EQ(horizonte.size(), 1);
    EXPECT_EQ(horizonte.first(), nomes(kProcedimentos));
}

// Each row opens a new form, sets doctor, operator and dates, and clicks once. A failed check
// shows one error box and paints the boxes at fault; a passed one opens the save dialog, which is
// cancelled so that nothing is exported.
TEST_F(RelatoriosGeraisEmpresa, TheChecksOfTheAgendaAndProcedureExports)
{
    TabelaDeTeste espera(QStringLiteral("aguarda_desistencia_agenda"), QString::fromLatin1(kEsperaColunas));
    TabelaDeTeste chegada(QStringLiteral("lista_sequenciachegada"), QString::fromLatin1(kChegadaColunas));
    const struct
    {
        const char *caso;
        int relatorio;
        bool medico;
        bool convenio;
        // Counted from 1 January 2030. A span of 366 days, up to 2 January 2031, still passes and
        // 367 does not. The sign makes no difference, so dates in reverse order are judged by
        // their distance alone. The patients' 900 days pass because only the agenda looks at the
        // dates.
        int dias;                // from dtIni to dtFim
        const char *mensagem;    // nullptr: the checks pass and the save dialog opens
        // Two places, because the agenda can fail on the doctor and the dates at once; both are
        // then painted although a single message appears.
        const char *pintados[2]; // the boxes painted red
    } cases[] = {
        {"no doctor", R::Agenda, false, false, 0, kDatas, {"lkpMedico", nullptr}},
        {"367 days", R::Agenda, true, false, 367, kDatas, {"dtFim", nullptr}},
        {"367 days back", R::Agenda, true, false, -367, kDatas, {"dtFim", nullptr}},
        {"neither", R::Agenda, false, false, 400, kDatas, {"lkpMedico", "dtFim"}},
        {"366 days", R::Agenda, true, false, 366, nullptr, {nullptr, nullptr}},
        {"no operator", R::Procedimentos, false, false, 0, "Selecione o convênio.", {"lkpConvenio", nullptr}},
        {"an operator", R::Procedimentos, false, true, 0, nullptr, {nullptr, nullptr}},
        {"patients need neither", R::Pacientes, false, false, 900, nullptr, {nullptr, nullptr}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        TRelatoriosGeraisEmpresa &f = abre();
        if (c.medico)
            choose(f.lkpMedico, QStringLiteral("Dra. Marina Lopes"));
        if (c.convenio)
            choose(f.lkpConvenio, QStringLiteral("Bem Estar Planos de Saúde Ltda."));
        f.dtIni->setDate(QDate(2030, 1, 1));
        f.dtFim->setDate(QDate(2030, 1, 1).addDays(c.dias));
        escolhe(c.relatorio, R::TxtTabulacao);
        // Forgets the dialogs of earlier rows, so that the count below belongs to this click
        // alone.
        dialogs.clearShown();
        if (c.mensagem)
            dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(c.mensagem));
        else
            dialogs.answerSaveFile(QString(), kTitulo); // cancelled
        drive->click(QStringLiteral("btnGerarRelatorio"));

        // Exactly one dialog: a failed check must not go on to ask for a file name, and a
        // cancelled one must not be followed by a message.
        ASSERT_EQ(dialogs.shown().size(), 1);
        if (c.mensagem) {
            EXPECT_EQ(dialogs.shown().first().caption, RegistryKit::Caption);
            EXPECT_EQ(dialogs.shown().first().icon, Dialogs::Icon::Error);
        }
        // All four boxes are looked at, so a box painted by mistake is caught too. dtIni is in no
        // row's list: a span that is too long marks only the end date.
        for (const char *nome : {"lkpMedico", "dtFim", "lkpConvenio", "dtIni"}) {
            bool pintado = false;
            // The pointer is tested first because unused places are null. QByteArray compares the
            // text; comparing the two pointers would only compare addresses.
            for (const char *p : c.pintados)
                pintado = pintado || (p && QByteArray(p) == nome);
            EXPECT_EQ(RegistryKit::isPainted(drive->get(QString::fromLatin1(nome))), pintado) << nome;
            if (pintado) {
                EXPECT_EQ(RegistryKit::paintedColor(drive->get(QString::fromLatin1(nome))), QColor(255, 0, 0));
            }
        }
        // The next row must start from a form without choices or paint left over from this one.
        form.reset();
    }
}

// The first click fails and paints the doctor's box, the second passes and must clear it. The
// colour is read only after the second click, so the test does not say whether choosing a doctor
// already clears it.
TEST_F(RelatoriosGeraisEmpresa, ACheckPassedAgainPaintsTheBoxesBack)
{
    TRelatoriosGeraisEmpresa &f = abre();
    escolhe(R::Agenda, R::TxtTabulacao);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Alguns campos possuem dados inválidos"));
    drive->click(QStringLiteral("btnGerarRelatorio"));
    // Makes sure that there is paint to remove before the second click is judged.
    ASSERT_TRUE(RegistryKit::isPainted(f.lkpMedico));
    choose(f.lkpMedico, QStringLiteral("Dra. Marina Lopes"));
    dialogs.answerSaveFile(QString(), kTitulo);
    drive->click(QStringLiteral("btnGerarRelatorio"));
    EXPECT_FALSE(RegistryKit::isPainted(f.lkpMedico));
}

// The file name is asked for before any work is done, so cancelling must leave no trace: no
// further dialog, no query text and no file.
TEST_F(RelatoriosGeraisEmpresa, ACancelledSaveDialogRunsNothingAndShowsNothing)
{
    abre();
    escolhe(R::Pacientes, R::Excel);
    dialogs.clearShown();
    dialogs.answerSaveFile(QString(), kTitulo);
    drive->click(QStringLiteral("btnGerarRelatorio"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().kind, ScriptedDialogs::Kind::SaveFile);
    // The form's query still has no SQL, which shows that it is filled only once a path has been
    // chosen.
    EXPECT_TRUE(DatasetSql::sql(*form->UniQuery1).isEmpty()) << "a query ran";
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(RelatoriosGeraisEmpresa, AFileThatCannotBeWrittenFailsWithoutTheSuccessMessage)
{
    abre();
    // An old file beside it stays whole.
    const QString antigo = dir.filePath(QStringLiteral("pacientes.txt"));
    {
        // The inner block closes the file before the exports begin, so its bytes are on disk when
        // they are compared at the end.
        QFile f(antigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo\r\n");
    }
    // the box says why in Portuguese, never in the system's words
    const QString trancada = dir.filePath(QStringLiteral("trancada"));
    ASSERT_TRUE(QDir().mkdir(trancada));
    const struct
    {
        // The path given to the save dialog and the reason that must appear in the error box for
        // it. The four cases are a missing folder, a folder in place of the file, a name that is
        // too long (10000 letters and ".txt" make 10004 bytes) and a folder without write
        // permission.
        QString caminho, motivo;
    } casos[] = {
        {dir.filePath(QStringLiteral("nao-existe/pacientes.txt")),
         QStringLiteral("a pasta %1 não existe")
             .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("nao-existe"))))},
        {dir.path(), QStringLiteral("já existe uma pasta com o nome do arquivo")},
        {dir.filePath(QString(10000, QLatin1Char('p')) + QStringLiteral(".txt")),
         QStringLiteral("o nome do arquivo é longo demais: tem 10004 bytes, e o sistema aceita até 255 (cada letra sem "
                        "acento ocupa 1 byte; cada letra acentuada ou outro sinal, 2 bytes ou mais); use um nome mais "
                        "curto")},
        {trancada + QStringLiteral("/pacientes.txt"),
         QStringLiteral("sem permissão para gravar na pasta %1").arg(QDir::toNativeSeparators(trancada))},
    };
    // Made after the folder and kept until the end of the test, so the folder is closed to writing
    // through the whole loop. ok() tells whether this had an effect for the current user.
    const ArquivoPrivado::PastaSemEscrita semEscrita(trancada);
    for (const auto &c : casos) {
        // Only the start of the path goes into the trace, because one of them is more than 10000
        // characters long.
        SCOPED_TRACE(c.caminho.left(200).toStdString());
        if (c.caminho.startsWith(trancada) && !semEscrita.ok())
            continue; // a system where the test can still write there
        escolhe(R::Pacientes, R::TxtTabulacao);
        dialogs.clearShown();
        dialogs.answerSaveFile(c.caminho, kTitulo);
        dialogs.acceptError(QStringLiteral("Não foi possível gravar o arquivo"));
        drive->click(QStringLiteral("btnGerarRelatorio"));
        EXPECT_FALSE(dialogs.sawText(kSucesso));
        const auto *erro = dialogs.last(ScriptedDialogs::Kind::Error);
        ASSERT_NE(erro, nullptr);
        // The complete text is compared, with the path in the short form that shownPath gives it,
        // so a very long name does not fill the box.
        EXPECT_EQ(erro->text, QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                                  .arg(WriteFailure::shownPath(c.caminho), c.motivo));
        // The missing folder must not be created on the way.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nao-existe"))));
    }
    EXPECT_EQ(bytesDe(antigo), QByteArray("antigo\r\n"));
    // The old file is the only one left: a failed export leaves neither a partial file nor a
    // temporary one behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("pacientes.txt")});
    EXPECT_TRUE(QDir(trancada).isEmpty());
}

TEST_F(RelatoriosGeraisEmpresa, AgendaOfOneDoctorWithItsComputedColumns)
{
    // Either table may already exist with rows of its own, and Con_Codigo is unique in both. The
    // setup below therefore deletes the codes 922001 to 922009 before it inserts them. The
    // consulta table needs no such step, because SetUp resets it.
    TabelaDeTeste espera(QStringLiteral("aguarda_desistencia_agenda"), QString::fromLatin1(kEsperaColunas));
    TabelaDeTeste chegada(QStringLiteral("lista_sequenciachegada"), QString::fromLatin1(kChegadaColunas));
    // Doctor 32001 (Dra. Marina Lopes) of the head office, 10 and 11 January 2031.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, "
        "Con_Status, Pac_Codigo, Con_Tipo, Op_ID, Con_PriVez, Con_Observ, Con_Encaixe, Con_Origem, con_codigoref) "
        "VALUES "
        "(1, 922001, '2031-01-10', '08:00', '2031-01-10 08:00', 32001, 'A', 35001, 'N', 30001, 'S', "
        "'Trazer exames; jejum', NULL, 'C', NULL),"
        "(1, 922002, '2031-01-10', '08:30', '2031-01-10 08:30', 32001, 'H', NULL, NULL, NULL, NULL, NULL, NULL, 'C', "
        "NULL),"
        "(1, 922003, '2031-01-10', '09:00', '2031-01-10 09:00', 32001, 'G', 35002, 'N', 30001, 'N', NULL, NULL, 'C', "
        "NULL),"
        "(1, 922004, '2031-01-10', '09:30', '2031-01-10 09:30', 32001, 'A', 35002, 'N', 30001, 'N', NULL, NULL, 'C', "
        "922001),"
        "(1, 922005, '2031-01-11', '07:00', '2031-01-11 07:00', 32001, 'J', NULL, NULL, NULL, NULL, NULL, 'X', 'I', "
        "NULL),"
        "(1, 922006, '2031-01-09', '08:00', '2031-01-09 08:00', 32001, 'A', 35003, 'N', 30002, 'S', NULL, NULL, 'C', "
        "NULL),"
        "(2, 922007, '2031-01-10', '10:00', '2031-01-10 10:00', 32001, 'A', 35011, 'N', 30006, 'S', NULL, NULL, 'C', "
        "NULL),"
        "(1, 922008, '2031-01-10', '10:00', '2031-01-10 10:00', 32002, 'A', 35003, 'N', 30002, 'S', NULL, NULL, 'C', "
        "NULL),"
        "(1, 922009, '2031-01-10', '07:30', '2031-01-10 07:30', 32001, 'R', 35002, 'R', 30002, 'N', NULL, NULL, 'E', "
        "NULL);"
        "DELETE FROM vestrel35_clientes.aguarda_desistencia_agenda WHERE Con_Codigo BETWEEN 922001 AND 922009;"
        "INSERT INTO vestrel35_clientes.aguarda_desistencia_agenda (Cli_ID, Con_Codigo, ada_Espera) VALUES "
        "(1, 922001, 'S'), (1, 922009, 'N');"
        "DELETE FROM vestrel35_clientes.lista_sequenciachegada WHERE Con_Codigo BETWEEN 922001 AND 922009;"
        "INSERT INTO vestrel35_clientes.lista_sequenciachegada (Cli_ID, Med_ID, Seq_Data, Con_Codigo, Seq_Numero, "
        "Seq_DataHora) VALUES (1, 32001, '2031-01-10', 922001, 1, '2031-01-10 07:50'), "
        "(1, 32001, '2031-01-10', 922009, 2, '2031-01-10 07:55');"));

    // Of the nine appointments three remain. 922002 and 922003 drop out with status H and G,
    // 922004 because it refers to another appointment, 922006 because it is a day too early,
    // 922007 because it belongs to the branch and 922008 because it is another doctor's.
    TRelatoriosGeraisEmpresa &f = abre();
    choose(f.lkpMedico, QStringLiteral("Dra. Marina Lopes"));
    f.dtIni->setDate(QDate(2031, 1, 10));
    f.dtFim->setDate(QDate(2031, 1, 11));
    const QList<QStringList> linhas = exporta(R::Agenda, R::TxtPontoEVirgula, QStringLiteral("agenda.txt"));

    // Sorted by day and then by hour, so 922009 at 07:30 comes before 922001 although its code is
    // higher. Status R, A and J read as Exame, Consulta and Cirurgia, and type R and N as Retorno
    // and Normal. 922005 has no patient, waiting entry or arrival: three of its computed columns
    // hold a single blank, while the arrival number is empty.
    const QList<QStringList> esperado = {
        nomes(kAgenda),
        {"922009", "10/01/2031", "32001", "07:30", "R", "35002", "R", "30002", "N", "", "", "E", "João Pedro Oliveira",
         "Bem Estar Saúde", "Exame", "Não", "Retorno", "NÃO", "2"},
        {"922001", "10/01/2031", "32001", "08:00", "A", "35001", "N", "30001", "S", "Trazer exames; jejum", "", "C",
         "Maria Aparecida dos Santos", "Saúde Vida", "Consulta", "Sim", "Normal", "SIM", "1"},
        {"922005", "11/01/2031", "32001", "07:00", "J", "", "", "", "", "", "X", "I", "", "", "Cirurgia", " ", " ", " ",
         ""},
    };
    EXPECT_EQ(linhas, esperado);
    // The note holding ";" is quoted in the file.
    EXPECT_TRUE(bytesDe(dir.filePath(QStringLiteral("agenda.txt"))).contains("\"Trazer exames; jejum\""));
}

// Four records are stored and two must come out: patient 35004 has been removed and 35011 belongs
// to the branch. The texts keep their line breaks and quotes.
TEST_F(RelatoriosGeraisEmpresa, RecordsOfTheClinicsActivePatientsWithTheirTextsWhole)
{
    TabelaDeTeste prontuario(QStringLiteral("prontuario"), QString::fromLatin1(kProntuarioColunas));
    // The table may have been there before with records of these patients, and its key would
    // refuse a second one for the same patient and CBOS.
    TestDatabase::execAsRoot(QStringLiteral("DELETE FROM vestrel35_clientes.prontuario WHERE Pac_Cod IN "
                                            "(35001, 35002, 35004, 35011)"));
    QSqlQuery q(TestDatabase::connection(QStringLiteral("relatorios-setup")));
    q.prepare(
        QStringLiteral("INSERT INTO vestrel35_clientes.prontuario (Pac_Cod, CBOS, Pront_Texto) VALUES (?, ?, ?)"));
    // The second record has a null text, bound as SQL NULL. Its patient is still exported, with an
    // empty last value.
    const QList<QVariantList> registros = {
        {35001, 225125, QStringLiteral("Queixa: cefaleia;\r\nConduta: \"repouso\"")},
        {35002, 225170, QVariant(QMetaType(QMetaType::QString))},
        {35004, 225125, QStringLiteral("paciente removido")},
        {35011, 225125, QStringLiteral("paciente da filial")},
    };
    // The query is prepared once and run four times; after each run addBindValue starts again at
    // the first placeholder.
    for (const QVariantList &r : registros) {
        for (const QVariant &v : r)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    abre();
    const QList<QStringList> linhas = exporta(R::Prontuario, R::Excel, QStringLiteral("prontuario.csv"));
    // Picks out the four patients of this test, because a table that was there before may hold
    // records of others. The two that must not appear are in the filter as well, so they would be
    // noticed.
    QList<QStringList> nossas;
    for (const QStringList &l : linhas)
        if (l.value(0) == u"35001" || l.value(0) == u"35002" || l.value(0) == u"35004" || l.value(0) == u"35011")
            nossas << l;
    EXPECT_EQ(linhas.first(), nomes(kProntuario));
    // The order follows the patient's name, not the code: João, 35002, comes before Maria, 35001.
    const QList<QStringList> esperado = {
        {"35002", "João Pedro Oliveira", "225170", ""},
        {"35001", "Maria Aparecida dos Santos", "225125", "Queixa: cefaleia;\r\nConduta: \"repouso\""},
    };
    EXPECT_EQ(nossas, esperado);
}

// The agenda depends on two tables and is tried with each of them missing in turn, so the absence
// of either one is enough to make it unavailable.
TEST_F(RelatoriosGeraisEmpresa, WhileATableIsMissingTheExportIsNotAvailableAndWritesNothing)
{
    // Declared outside the loop, so these outlive each TabelaAusente: a table has its own name
    // back before it is dropped. They also make sure that there is something to rename.
    TabelaDeTeste espera(QStringLiteral("aguarda_desistencia_agenda"), QString::fromLatin1(kEsperaColunas));
    TabelaDeTeste chegada(QStringLiteral("lista_sequenciachegada"), QString::fromLatin1(kChegadaColunas));
    TabelaDeTeste prontuario(QStringLiteral("prontuario"), QString::fromLatin1(kProntuarioColunas));
    const struct
    {
        const char *tabela;
        int relatorio;
    } cases[] = {
        {"aguarda_desistencia_agenda", R::Agenda},
        {"lista_sequenciachegada", R::Agenda},
        {"prontuario", R::Prontuario},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tabela);
        // Renames the table before the form is opened and gives it back at the end of the round,
        // after the form has been closed.
        TabelaAusente fora{QString::fromLatin1(c.tabela)};
        TRelatoriosGeraisEmpresa &f = abre();
        // Without a doctor the agenda would stop at its own check and never come to the missing
        // table. For the medical record the choice makes no difference to the outcome.
        choose(f.lkpMedico, QStringLiteral("Dra. Marina Lopes"));
        escolhe(c.relatorio, R::TxtTabulacao);
        const QString caminho = dir.filePath(QString::fromLatin1(c.tabela) + QStringLiteral(".txt"));
        dialogs.clearShown();
        // The two answers show the order: the file name is asked for first, and only then does the
        // message say that the export is not available. The chosen path must stay without a file.
        dialogs.answerSaveFile(caminho, kTitulo);
        dialogs.answerMessageBox(Dialogs::Ok, kIndisponivel);
        drive->click(QStringLiteral("btnGerarRelatorio"));
        EXPECT_FALSE(dialogs.sawText(kSucesso));
        EXPECT_FALSE(QFileInfo::exists(caminho));
        form.reset();
    }
}

TEST_F(RelatoriosGeraisEmpresa, TheMenuOpensItInItsOwnTab)
{
    registerForms();
    // The registry is shared by the whole test program, so its entries are taken out again when
    // this object is destroyed, even if an assertion ends the test early. It is declared before
    // the window, so the window closes first.
    struct Registros
    {
        ~Registros()
        {
            for (const QString &item : FormRegistry::items())
                FormRegistry::remove(item);
        }
    } registros;
    std::unique_ptr<TVestrelClinicaMenu> window = makeMainWindow();
    clickItem(*window, "RelatriosdaEmpresa1");
    QTabWidget *tabs = window->PageControl1;
    ASSERT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("TRelEmpresaV1"));
    // The blanks at the end belong to the tab's text and have to match too.
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Relatórios gerais da empresa       "));
    // This local variable hides the fixture's own form, which this test never opens; here the menu
    // creates the form.
    QWidget *form = Forms::formOf(tabs->currentWidget());
    ASSERT_NE(qobject_cast<TRelatoriosGeraisEmpresa *>(form), nullptr);
    EXPECT_EQ(form->parentWidget()->objectName(), QStringLiteral("PRelEmpresaV1"));
    // The global pointer must refer to the very form shown in the tab, not to a second one.
    EXPECT_EQ(frmRelatoriosGeraisEmpresa::RelatoriosGeraisEmpresa.data(), form);
    // Destroying the window takes the form with it, and the global pointer must then read as null
    // instead of pointing at a deleted object.
    window.reset();
    EXPECT_TRUE(frmRelatoriosGeraisEmpresa::RelatoriosGeraisEmpresa.isNull());
}
