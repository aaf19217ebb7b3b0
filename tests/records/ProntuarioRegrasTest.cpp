// The record entry's rules without widgets: the block, the save checks, the CID code, the CBO
// text, the patient panel's texts and the layout file.
#include "ProntuarioLayout.h"
#include "ProntuarioRegras.h"
#include "myProcs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>

namespace ProntuarioRegrasCasos {

using namespace ProntuarioRegras;

namespace {

// Lines joined as the block writes them: each ended by CR LF.
QString linhas(const QStringList &l)
{
    // An empty list gives an empty string, and the last line gets its CR LF too, so joined lists
    // can be compared with a whole block.
    QString t;
    for (const QString &s : l)
        t += s + QStringLiteral("\r\n");
    return t;
}

// The age is passed as finished text: the block prints it and calculates nothing from the date
// beside it.
const Cabecalho kCabecalho{QDate(2024, 3, 5), QStringLiteral("Dr. José Araújo"), QStringLiteral("34A5M")};

// The six lines that open a block, with the date of kCabecalho, 2024-03-05, written as 05/03/2024.
// The last one holds a single space, the same separator that closes each section.
QStringList cabecalho(const QString &idade = QStringLiteral("34A5M"))
{
    return {QStringLiteral("__________________________"), QStringLiteral("Data : 05/03/2024"),
            QStringLiteral("Médico(a): Dr. José Araújo"), QStringLiteral("Idade: ") + idade,
            QStringLiteral("__________________________"), QStringLiteral(" ")};
}

// One row of the table below. `preenche` receives a default Entrada, so a case sets only the
// fields it is about and the others stay empty.
struct BlocoCase {
    // Becomes part of the test's name, which googletest limits to letters, digits and underscores
    // and which must be unique within the table.
    const char *nome;
    std::function<void(Entrada &)> preenche;
    QStringList secoes; // after the header
};

// The instantiated tests are registered as "Casos/Bloco", which is why the plain TEST(Bloco, ...)
// cases further down can share the name.
class Bloco : public ::testing::TestWithParam<BlocoCase>
{
};

TEST_P(Bloco, HeaderThenTheVisibleTabsSectionsInOrder)
{
    Entrada e;
    GetParam().preenche(e);
    // The whole block is compared, so an unexpected extra section fails as surely as a missing
    // one. Converting to std::string makes googletest print a readable difference.
    EXPECT_EQ(montaBloco(kCabecalho, e).toStdString(), linhas(cabecalho() + GetParam().secoes).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Bloco,
    ::testing::Values(
        BlocoCase{"SoConduta", [](Entrada &e) { e.padrao.conduta = QStringLiteral("Repouso"); },
                  {QStringLiteral("------ Conduta ------"), QStringLiteral("Repouso"), QStringLiteral(" ")}},
        BlocoCase{"CincoAreasECid",
                  [](Entrada &e) {
                      // Filled by position: CID code, CID description, complaint, examination,
                      // hypothesis, conduct, essential information. Inserting a field in the
                      // struct would shift these values. The sections come out in the same order,
                      // and the code keeps its trailing dot in "A01. / ...".
                      e.padrao = {QStringLiteral("A01."), QStringLiteral("Febres tifóide e paratifóide"),
                                  QStringLiteral("Febre"), QStringLiteral("Normal"), QStringLiteral("Virose"),
                                  QStringLiteral("Repouso"), QStringLiteral("Alérgico")};
                  },
                  {QStringLiteral("-------------- CID --------------"),
                   QStringLiteral("A01. / Febres tifóide e paratifóide"), QStringLiteral(" "),
                   QStringLiteral("------ Queixa / Duração / Histórico ------"), QStringLiteral("Febre"),
                   QStringLiteral(" "), QStringLiteral("------ Exame Físico ------"), QStringLiteral("Normal"),
                   QStringLiteral(" "), QStringLiteral("------ Hipótese Diagnóstica ------"), QStringLiteral("Virose"),
                   QStringLiteral(" "), QStringLiteral("------ Conduta ------"), QStringLiteral("Repouso"),
                   QStringLiteral(" "), QStringLiteral("------ Infomações Essenciais ------"),
                   QStringLiteral("Alérgico"), QStringLiteral(" ")}},
        BlocoCase{"AreaDeDuasLinhas", [](Entrada &e) { e.padrao.queixa = QStringLiteral("Dor\nhá 2 dias"); },
                  {QStringLiteral("------ Queixa / Duração / Histórico ------"), QStringLiteral("Dor"),
                   QStringLiteral("há 2 dias"), QStringLiteral(" ")}},
        BlocoCase{"CidSemDescricaoNaoEscreve",
                  [](Entrada &e) {
                      // A code without its description writes no CID section; the conduct is there
                      // so that the block still has something to show.
                      e.padrao.cidCodigo = QStringLiteral("A01.");
                      e.padrao.conduta = QStringLiteral("x");
                  },
                  {QStringLiteral("------ Conduta ------"), QStringLiteral("x"), QStringLiteral(" ")}},
        BlocoCase{"OftalmoSoOD20",
                  [](Entrada &e) {
                      e.oftalmologico = true;
                      // One value is enough to write the whole group: OD becomes "20/20", while OE
                      // and the addition appear with their fixed text and nothing filled in.
                      e.oftalmo.avdirOD20 = QStringLiteral("20");
                  },
                  {QStringLiteral("------ AV DIN ------"), QStringLiteral("   OD:      20/20"),
                   QStringLiteral("   OE:      20/"), QStringLiteral("   Adição +:      J"), QStringLiteral(" ")}},
        BlocoCase{"BiomicroscopiaAlteradaComObservacao",
                  [](Entrada &e) {
                      e.oftalmologico = true;
                      // The flag writes "Alterado." and the observation follows on a line of its
                      // own, unlike the fundus below, where the text continues the same line.
                      e.oftalmo.bioAlterado = true;
                      e.oftalmo.bioObserv = QStringLiteral("Catarata inicial");
                  },
                  {QStringLiteral("------ BIOMICROSCOPIA ------"), QStringLiteral("   Alterado."),
                   QStringLiteral("Catarata inicial"), QStringLiteral(" ")}},
        BlocoCase{"RetinaComEscavacoes",
                  [](Entrada &e) {
                      e.oftalmologico = true;
                      // The flag chooses the sentence and the two excavations are inserted into
                      // it: 0,3 for OD and 0,4 for OE.
                      e.oftalmo.fundRetina = true;
                      e.oftalmo.fundescavaOD = QStringLiteral("0,3");
                      e.oftalmo.fundescavaOE = QStringLiteral("0,4");
                  },
                  {QStringLiteral("------ FUNDOSCOPIA: (BIOMICROSCOPIA DE FUNDO): ------"),
                   QStringLiteral("   Retina aplicada, papilas planas e coradas, com escavação de 0,3 OD e 0,4 OE."),
                   QStringLiteral(" ")}},
        BlocoCase{"FundoAlterado",
                  [](Entrada &e) {
                      e.oftalmologico = true;
                      // Two fields with nearly the same name: fundAlterado is the flag,
                      // fundoAlterado the text written after "Alterado: ".
                      e.oftalmo.fundAlterado = true;
                      e.oftalmo.fundoAlterado = QStringLiteral("Hemorragia");
                  },
                  {QStringLiteral("------ FUNDOSCOPIA: (BIOMICROSCOPIA DE FUNDO): ------"),
                   QStringLiteral("   Alterado: Hemorragia"), QStringLiteral(" ")}},
        BlocoCase{"TonometriaAntesDaFundoscopia",
                  [](Entrada &e) {
                      // The fields are set in reverse of the expected output, which shows that the
                      // order HMA, tonometry, fundus is fixed by the block and not by the filling.
                      e.oftalmologico = true;
                      e.oftalmo.fundAlterado = true;
                      e.oftalmo.fundoAlterado = QStringLiteral("Palidez");
                      // Blanks around the value are dropped, so " 14 " is written as "14 mmHg".
                      e.oftalmo.tonOD = QStringLiteral(" 14 ");
                      e.oftalmo.tonOE = QStringLiteral("15");
                      e.oftalmo.hma = QStringLiteral("Baixa visual");
                  },
                  {QStringLiteral("------ HMA ------"), QStringLiteral("Baixa visual"), QStringLiteral(" "),
                   QStringLiteral("------ TONOMETRIA DE APLANAÇÃO ------"), QStringLiteral("   OD: 14 mmHg"),
                   QStringLiteral("   OE: 15 mmHg"), QStringLiteral(" "),
                   QStringLiteral("------ FUNDOSCOPIA: (BIOMICROSCOPIA DE FUNDO): ------"),
                   QStringLiteral("   Alterado: Palidez"), QStringLiteral(" ")}},
        BlocoCase{"OftalmoIgnoraAbaPadrao",
                  [](Entrada &e) {
                      e.oftalmologico = true;
                      // Text in the standard tab stays out of the block while the ophthalmology
                      // layout is on, even though both tabs have a conduct.
                      e.padrao.conduta = QStringLiteral("não sai");
                      e.oftalmo.conduta = QStringLiteral("Óculos");
                  },
                  {QStringLiteral("------ Conduta ------"), QStringLiteral("Óculos"), QStringLiteral(" ")}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(Bloco, AgeLineAsThePanelShowsIt)
{
    Entrada e;
    e.padrao.conduta = QStringLiteral("x");
    const QDate hoje(2024, 3, 5);
    // no birth date: "N/D"; under a month: the line ends after "Idade: "
    for (const auto &[nascimento, idade] : {std::pair{QVariant(), QStringLiteral("N/D")},
                                            std::pair{QVariant(QDate(2024, 2, 20)), QString()},
                                            std::pair{QVariant(QDate(1989, 10, 1)), QStringLiteral("34A5M")}}) {
        const QString bloco = montaBloco({hoje, QStringLiteral("Dr. José Araújo"), textoIdade(nascimento, hoje)}, e);
        EXPECT_EQ(bloco.split(QStringLiteral("\r\n")).at(3).toStdString(), QString(QStringLiteral("Idade: ") + idade).toStdString());
    }
}

TEST(Bloco, FirstEntryIsTheBlockAndLaterOnesGoOnTop)
{
    const QString primeiro = linhas({QStringLiteral("um")});
    // std::nullopt stands for a patient without a record in the specialty: the block then becomes
    // the record unchanged, with no separator.
    EXPECT_EQ(textoComBloco(primeiro, std::nullopt), primeiro);
    // Two lines of a single space are put between the new block and the old text.
    EXPECT_EQ(textoComBloco(linhas({QStringLiteral("dois")}), primeiro),
              linhas({QStringLiteral("dois"), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("um")}));
}

// --- save checks ---

struct CheckCase {
    // One row of the save checks. The two CBO strings are the doctor's registered specialty and
    // the one chosen in the form; `falha` without a value means the save may go ahead.
    const char *nome;
    std::function<void(Entrada &)> preenche;
    const char *cboMedico;
    const char *cboEscolhido;
    std::optional<Falha> falha;
};

class Verificacao : public ::testing::TestWithParam<CheckCase>
{
};

// Only the first failure is reported, in this order: nothing typed, biomicroscopy altered without
// an observation, fundus altered without text, doctor without a specialty, no specialty chosen.
// Several cases break more than one rule at once to pin that order down.
TEST_P(Verificacao, FirstFailingCheckInOrder)
{
    Entrada e;
    GetParam().preenche(e);
    EXPECT_EQ(verificaGravacao(e, QString::fromLatin1(GetParam().cboMedico), QString::fromLatin1(GetParam().cboEscolhido)),
              GetParam().falha);
}

// Wraps a filler for the ophthalmology fields and turns that layout on. `f` is captured by value
// because the returned function is kept in the table long after this call has ended.
const auto oftalmo = [](std::function<void(EntradaOftalmo &)> f) {
    return [f](Entrada &e) {
        e.oftalmologico = true;
        f(e.oftalmo);
    };
};

// What counts as typed is the delicate part. White space alone, a CID code without a description
// and fundNenhum alone do not count; a CID description, bioFisio or a single excavation value
// does. A doctor's CBO of one blank is treated as having none.
INSTANTIATE_TEST_SUITE_P(
    Casos, Verificacao,
    ::testing::Values(
        CheckCase{"PadraoVazio", [](Entrada &) {}, "225125", "225125", Falha::NadaDigitado},
        CheckCase{"PadraoSoBrancos", [](Entrada &e) { e.padrao.queixa = QStringLiteral("  \n\t "); }, "225125",
                  "225125", Falha::NadaDigitado},
        CheckCase{"PadraoSoCodigoCidSemDescricao", [](Entrada &e) { e.padrao.cidCodigo = QStringLiteral("A01."); },
                  "225125", "225125", Falha::NadaDigitado},
        CheckCase{"PadraoSoDescricaoCid", [](Entrada &e) { e.padrao.cidDescricao = QStringLiteral("Cólera"); },
                  "225125", "225125", std::nullopt},
        CheckCase{"PadraoPreenchidoNaoOlhaOftalmo",
                  [](Entrada &e) {
                      // The altered biomicroscopy without an observation would fail in the
                      // ophthalmology layout; here it belongs to the tab not in use and is
                      // ignored.
                      e.padrao.info = QStringLiteral("x");
                      e.oftalmo.bioAlterado = true;
                  },
                  "225125", "225125", std::nullopt},
        CheckCase{"OftalmoSoFundoNenhum", oftalmo([](EntradaOftalmo &o) { o.fundNenhum = true; }), "225125",
                  "225125", Falha::NadaDigitado},
        CheckCase{"OftalmoSoOpcaoBiomicroscopia", oftalmo([](EntradaOftalmo &o) { o.bioFisio = true; }), "225125",
                  "225125", std::nullopt},
        CheckCase{"OftalmoSoEscavacao", oftalmo([](EntradaOftalmo &o) { o.fundescavaOE = QStringLiteral("0,2"); }),
                  "225125", "225125", std::nullopt},
        CheckCase{"BiomicroscopiaAlteradaSemObservacao", oftalmo([](EntradaOftalmo &o) { o.bioAlterado = true; }),
                  "", "", Falha::BiomicroscopiaSemObservacao},
        CheckCase{"FundoAlteradoSemTexto",
                  oftalmo([](EntradaOftalmo &o) {
                      // Gets the case past the check for an empty form. Both specialties are empty
                      // as well, so the missing fundus text must be found before they are looked
                      // at.
                      o.hma = QStringLiteral("x");
                      o.fundAlterado = true;
                  }),
                  "", "", Falha::FundoscopiaSemTexto},
        CheckCase{"BiomicroscopiaAntesDoFundo",
                  oftalmo([](EntradaOftalmo &o) {
                      // Both texts are missing, and the biomicroscopy's is the one reported.
                      o.bioAlterado = true;
                      o.fundAlterado = true;
                  }),
                  "225125", "225125", Falha::BiomicroscopiaSemObservacao},
        CheckCase{"MedicoSemCbo", [](Entrada &e) { e.padrao.conduta = QStringLiteral("x"); }, " ", "",
                  Falha::MedicoSemEspecialidade},
        CheckCase{"EspecialidadeNaoEscolhida", [](Entrada &e) { e.padrao.conduta = QStringLiteral("x"); }, "225125",
                  "", Falha::EspecialidadeNaoEscolhida},
        CheckCase{"NadaDigitadoAntesDoMedico", [](Entrada &) {}, "", "", Falha::NadaDigitado}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(Verificacao, MessagesAsTheUserReadsThem)
{
    EXPECT_EQ(mensagem(Falha::NadaDigitado), QStringLiteral("Nenhuma informação foi digitada no prontuário."));
    EXPECT_EQ(mensagem(Falha::EspecialidadeNaoEscolhida),
              QStringLiteral("Informe para qual especialidade será o atendimento."));
    // Only the beginning is compared, because this message goes on after the comma.
    EXPECT_TRUE(mensagem(Falha::MedicoSemEspecialidade)
                    .startsWith(QStringLiteral("A especialidade do médico não foi cadastrada, ")));
}

// --- CID, CBO, patient panel ---

TEST(Cid, CodeSearchedForTheField)
{
    // The field shows a dot even when nothing follows it, so "A01." is searched as "A01", while
    // the dot in "A01.0" is part of the code and stays. A blank field gives an empty code.
    const std::pair<const char *, const char *> casos[] = {
        {"A01.", "A01"}, {"A01. ", "A01"}, {"A01.0", "A01.0"}, {"A01", "A01"}, {"", ""}, {"  ", ""}, {"Z99.9", "Z99.9"}};
    for (const auto &[campo, codigo] : casos)
        EXPECT_EQ(codigoCidPesquisado(QString::fromLatin1(campo)), QString::fromLatin1(codigo)) << campo;
}

TEST(Cbo, NumberAndSixCharacterCodeBothWays)
{
    // As a number the code loses its leading zero, so the text is padded back to six characters:
    // 10105 becomes "010105".
    EXPECT_EQ(cboTexto(10105), QStringLiteral("010105"));
    EXPECT_EQ(cboTexto(225125), QStringLiteral("225125"));
    EXPECT_EQ(cboTexto(QStringLiteral("10105")), QStringLiteral("010105"));
    // NULL and text that is not a number both give an empty string, so neither turns into
    // "000000".
    EXPECT_EQ(cboTexto(QVariant()), QString());
    EXPECT_EQ(cboTexto(QStringLiteral("abc")), QString());
    EXPECT_EQ(cboNumero(QStringLiteral("010105")), 10105);
    EXPECT_EQ(cboNumero(QString()), std::nullopt);
    // The value is too large for a 32-bit int; it yields no number, just as an empty string does,
    // instead of a wrapped one.
    EXPECT_EQ(cboNumero(QStringLiteral("99999999999")), std::nullopt);
}

TEST(PainelPaciente, SexAndAge)
{
    EXPECT_EQ(textoSexo(QStringLiteral("M")), QStringLiteral("Masculino"));
    EXPECT_EQ(textoSexo(QStringLiteral("F")), QStringLiteral("Feminino"));
    // A missing sex has its own text and does not fall into either of the other two.
    EXPECT_EQ(textoSexo(QString()), QStringLiteral("Não Informado"));
    EXPECT_EQ(textoIdade(QVariant(), QDate(2024, 3, 5)), QStringLiteral("N/D"));
    // From 1989-10-01, 34 years lead to 2023-10-01 and 5 months more to 2024-03-01; the 4 days
    // left over are not shown.
    EXPECT_EQ(textoIdade(QDate(1989, 10, 1), QDate(2024, 3, 5)), QStringLiteral("34A5M"));
}

// --- layout file ---

class LayoutArquivo : public ::testing::Test
{
protected:
    // A new folder for each test, deleted with the fixture, so the user's real layout file is not
    // involved.
    QTemporaryDir dir;
    // The Vestrel folder does not exist at first; a test either lets salva create it or makes it
    // itself.
    QString arquivo() const { return dir.filePath(QStringLiteral("Vestrel/userPOSF.INI")); }
    // The five designed heights, all different, so that a value returned in the wrong place would
    // show.
    const ProntuarioLayout::Alturas desenhadas{120, 80, 70, 60, 90};
};

TEST_F(LayoutArquivo, WithoutFileTheDesignedHeightsStay)
{
    EXPECT_EQ(ProntuarioLayout::le(arquivo(), desenhadas), desenhadas);
}

TEST_F(LayoutArquivo, WritesTenKeysAndReadsThemBack)
{
    // The second group describes the window: its second value, 1000, is read back as
    // PTR/Position2, and the final true is stored as the word "MAX" in PTR/Position5.
    ProntuarioLayout::salva(arquivo(), {150, 60, 55, 70, 80}, {700, 1000, 20, 30, true});
    QSettings ini(arquivo(), QSettings::IniFormat);
    EXPECT_EQ(ini.allKeys().size(), 10);
    EXPECT_EQ(ini.value(QStringLiteral("QDH/Position")).toInt(), 150);
    EXPECT_EQ(ini.value(QStringLiteral("PTR/Position2")).toInt(), 1000);
    EXPECT_EQ(ini.value(QStringLiteral("PTR/Position5")).toString(), QStringLiteral("MAX"));
    EXPECT_EQ(ProntuarioLayout::le(arquivo(), desenhadas), (ProntuarioLayout::Alturas{150, 60, 55, 70, 80}));
}

TEST_F(LayoutArquivo, LowHeightsRiseToTheirMinimum)
{
    // The first area may not be lower than 100, the others not lower than 50: 40 becomes 100,
    // while 30, 49 and -5 become 50 and 50 stays.
    ProntuarioLayout::salva(arquivo(), {40, 30, 49, 50, -5}, {});
    EXPECT_EQ(ProntuarioLayout::le(arquivo(), desenhadas), (ProntuarioLayout::Alturas{100, 50, 50, 50, 50}));
}

TEST_F(LayoutArquivo, GarbledValuesKeepTheDesignedHeights)
{
    // salva is not used here, so the folder has to be made before the file can be opened.
    QDir().mkpath(dir.filePath(QStringLiteral("Vestrel")));
    QFile f(arquivo());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each height is judged by itself: "abc", an empty value and missing sections keep the
    // designed height, while the valid 65 is still taken although it comes after the garbage.
    f.write("[QDH]\nPosition=abc\n[EF]\nPosition=\n\x01\x02garbage\n[CD]\nPosition=65\n");
    // Closing flushes the buffered bytes, which le could otherwise miss.
    f.close();
    EXPECT_EQ(ProntuarioLayout::le(arquivo(), desenhadas), (ProntuarioLayout::Alturas{120, 80, 70, 65, 90}));
}

// The file is its user's alone and written through the folder checked: a link to another folder
// put at the folder's name is neither written nor read through, and its file keeps its bytes.
TEST_F(LayoutArquivo, AFolderSwappedForALinkIsNeitherWrittenNorReadThrough)
{
    const QString pasta = dir.filePath(QStringLiteral("Vestrel"));
    // Creates the real folder and file first, so that the permissions can be checked and there is
    // a folder to swap.
    ProntuarioLayout::salva(arquivo(), {150, 60, 55, 70, 80}, {});
    // Owner and User both appear because Qt reports the rights of the file's owner and of the
    // current user separately; nothing is granted to the group or others.
    EXPECT_EQ(QFile::permissions(arquivo()),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    const QString outra = dir.filePath(QStringLiteral("outra"));
    ASSERT_TRUE(QDir().mkdir(outra));
    const QByteArray alheio = "[QDH]\nPosition=300\n";
    {
        // The target holds a file of the same name with a valid height of 300, so following the
        // link would show as a wrong height or as changed bytes. The inner scope closes the file
        // before it is used.
        QFile f(outra + QStringLiteral("/userPOSF.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(alheio);
    }
    // The folder is moved away and a link to the other one takes its name, so the path in
    // arquivo() stays the same but leads elsewhere.
    ASSERT_TRUE(QDir().rename(pasta, dir.filePath(QStringLiteral("antiga"))));
    ASSERT_TRUE(QFile::link(outra, pasta));

    ProntuarioLayout::salva(arquivo(), {200, 60, 55, 70, 80}, {});
    // The designed heights come back, neither the 300 behind the link nor the 200 just passed to
    // salva.
    EXPECT_EQ(ProntuarioLayout::le(arquivo(), desenhadas), desenhadas);
    QFile f(outra + QStringLiteral("/userPOSF.INI"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), alheio);
    // Hidden entries are listed too, so a temporary file left by a refused write would be noticed.
    EXPECT_EQ(QDir(outra).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("userPOSF.INI")});
}

TEST(LayoutCaminho, UserNamesMadeSafeStayInTheFolder)
{
    const QString pasta = myProcs::GetSpecialFolderPath(26) + QStringLiteral("/Vestrel/");
    // Characters that could change the path are written as % and their hexadecimal code: "/" as
    // %2F, ":" as %3A, and the dots of ".." as %2E%2E, while the dot in "Dr." stays.
    const std::pair<const char *, const char *> casos[] = {
        {"Dr. José/Silva", "Dr. José%2FSilvaPOSF.INI"}, {"..", "%2E%2EPOSF.INI"}, {"a:b", "a%3AbPOSF.INI"}};
    for (const auto &[login, nome] : casos) {
        const QString c = ProntuarioLayout::caminho(QString::fromUtf8(login));
        EXPECT_EQ(c, pasta + QString::fromUtf8(nome));
        // The parent of the resulting path is still the Vestrel folder, so no login can lead out
        // of it.
        EXPECT_EQ(QFileInfo(c).absolutePath() + QLatin1Char('/'), QDir::cleanPath(pasta) + QLatin1Char('/'));
    }
    // The percent sign has to be encoded as well; otherwise "a/b" would become "a%2Fb" and two
    // users would share one file.
    EXPECT_NE(ProntuarioLayout::caminho(QStringLiteral("a/b")), ProntuarioLayout::caminho(QStringLiteral("a%2Fb")));
}

} // namespace

} // namespace ProntuarioRegrasCasos
