// The placeholder engine of the documents, anamnesis texts and contracts: the 26 values and
// the search-and-replace over a document.
#include <gtest/gtest.h>

#include <QDate>
#include <QTextCursor>
#include <QTextDocument>

#include "DocumentForms.h"
#include "DocumentKind.h"
#include "DocumentoVariaveis.h"
#include "Rtf.h"
#include "TestDatabase.h"
#include "TestSession.h"

namespace PlaceholdersCasos {

using namespace DocumentoVariaveis;

namespace {

// Sources with a value for nearly every placeholder. The types are mixed on purpose for the tests
// below: a number, dates, coded letters and plain strings, and one null phone that must come out
// as empty text.
Fontes fixture()
{
    Fontes f;
    // The birth date has different day and month, so 3 February must read 03/02/1980 and a swapped
    // order would show. The appointment date, 12/12, reads the same either way.
    f.paciente = {{"Pac_Codigo", qint64(4321)},
                  {"Pac_Nome", "Ana Souza"},
                  {"Pac_CPF", "123.456.789-09"},
                  {"Pac_RG", "12.345.678-9"},
                  {"Pac_Fone1", "(11)3333-4444"},
                  {"Pac_Fone2", "(11)98888-7777"},
                  {"Pac_Sexo", "F"},
                  {"Pac_Nascimento", QDate(1980, 2, 3)},
                  {"Pac_SUS", "898001234567890"},
                  {"Pac_Pai", "Carlos Souza"},
                  {"Pac_Mae", "Rita Souza"},
                  {"pac_nacionalidade", "Brasileira"},
                  {"pac_profissao", "Engenheira"},
                  {"pac_estadocivil", "V"},
                  {"Pac_Email", "ana@example.com"},
                  {"Pac_Endereco", "Rua A"},
                  {"Pac_Num", "10"},
                  {"Pac_Bairro", "Centro"},
                  {"Pac_Cidade", "Santos"},
                  {"Pac_Estado", "SP"},
                  {"Pac_CEP", "11010000"}};
    // Column names as the server spells them, in another case than the engine asks.
    f.medico = {{"MED_NOME", "Dra. Lia Reis"}, {"Med_CRM", "CRM55555"},        {"Med_CPF", "111.222.333-96"},
                {"Med_RG", "998877"},          {"Med_Fone1", "(11)4000-1000"}, {"Med_Fone2", QVariant()}};
    // The time is already text and is expected back unchanged, while the date is a QDate that the
    // engine formats.
    f.atendimento = {{"Con_Data", QDate(2026, 12, 12)},
                     {"Con_Hora", "07:05"},
                     {"Op_Fantasia", "Saúde Vida"},
                     {"Cbo_Descricao", "Médico clínico"}};
    return f;
}

// Runs the whole engine over a fresh document for each call, so no replacement carries over from
// one check to the next. Only the text comes back; formatting is tested separately on a document.
QString filled(const QString &text, const Fontes &f)
{
    QTextDocument doc;
    doc.setPlainText(text);
    SubstituiVariaveis(&doc, f);
    return doc.toPlainText();
}

// The rows stand in the order of nomes(), and the loop checks each name against its position as
// well as the value it is replaced by.
TEST(Placeholders, EveryValueAsItIsWritten)
{
    const Fontes f = fixture();
    // The values are QString because some hold accented letters; the placeholders are plain ASCII
    // and are converted with fromLatin1.
    const struct
    {
        const char *placeholder;
        QString value;
    } cases[] = {
        {"$%PRONUMPACIENTE", "4321"},
        {"$%NOMEPACIENTE", "Ana Souza"},
        {"$%CPFPACIENTE", "123.456.789-09"},
        {"$%RGPACIENTE", "12.345.678-9"},
        {"$%TELEFONE1PACIENTE", "(11)3333-4444"},
        {"$%TELEFONE2PACIENTE", "(11)98888-7777"},
        {"$%SEXOPACIENTE", "Feminino"},
        {"$%DATANASCIMENTOPACIENTE", "03/02/1980"},
        {"$%CATSAUDEPACIENTE", "898001234567890"},
        {"$%NOMEPAIPACIENTE", "Carlos Souza"},
        {"$%NOMEMAEPACIENTE", "Rita Souza"},
        {"$%NACIONALIDADEPACIENTE", "Brasileira"},
        {"$%PROFISSAOPACIENTE", "Engenheira"},
        {"$%ESTADOCIVILPACIENTE", "Viúvo"},
        {"$%EMAILPACIENTE", "ana@example.com"},
        {"$%ENDERECOPACIENTE", "Rua A, nº: 10, bairro: Centro, cidade: Santos, estado: SP, CEP: 11010000"},
        {"$%NOMEMEDICO", "Dra. Lia Reis"},
        {"$%CONSELHOMEDICO", "CRM55555"},
        {"$%CPFMEDICO", "111.222.333-96"},
        {"$%RGMEDICO", "998877"},
        {"$%TELEFONE1MEDICO", "(11)4000-1000"},
        {"$%TELEFONE2MEDICO", ""},
        {"$%DATAATEND", "12/12/2026"},
        {"$%HORAATEND", "07:05"},
        {"$%CONVENIOATEND", "Saúde Vida"},
        {"$%ESPECIALIDADEATEND", "Médico clínico"},
    };
    // Fatal, because the loop indexes nomes() once per row and would run past its end if the table
    // were longer. It also fails when a placeholder is added to the engine without a row here.
    ASSERT_EQ(std::size(cases), size_t(nomes().size()));
    int i = 0;
    for (const auto &c : cases) {
        const QString p = QString::fromLatin1(c.placeholder);
        EXPECT_EQ(nomes().at(i++), p) << "the order of the placeholders";
        // The brackets make an empty value visible: the doctor's null second phone must give
        // exactly "[]", with no blank or leftover placeholder between them.
        EXPECT_EQ(filled(QStringLiteral("[") + p + QStringLiteral("]"), f),
                  QStringLiteral("[") + c.value + QStringLiteral("]"))
            << c.placeholder;
    }
}

// Sex and marital status are stored as letters and written as words. The match is case-sensitive,
// so "f" and "v" are treated like unknown codes. The two fallback texts differ in their first
// letter: "Não informado" for sex, "não informado" for marital status.
TEST(Placeholders, CodedValuesAndTheEmptyAddress)
{
    const struct
    {
        const char *sexo;
        const char *civil;
        QString sexoTexto;
        QString civilTexto;
    } cases[] = {
        {"M", "S", "Masculino", "Solteiro"},          {"F", "C", "Feminino", "Casado"},
        {"", "D", "Não informado", "Divorciado"},     {"X", "", "Não informado", "não informado"},
        {"f", "v", "Não informado", "não informado"},
    };
    for (const auto &c : cases) {
        Fontes f;
        // Only the two coded columns are given; the other sources stay empty.
        f.paciente = {{"Pac_Sexo", c.sexo}, {"pac_estadocivil", c.civil}};
        EXPECT_EQ(filled(QStringLiteral("$%SEXOPACIENTE|$%ESTADOCIVILPACIENTE"), f), c.sexoTexto + u'|' + c.civilTexto)
            << c.sexo << c.civil;
    }
    // Without a patient the address still writes its labels and commas around the missing parts,
    // unlike a missing appointment, whose placeholders simply disappear.
    EXPECT_EQ(filled(QStringLiteral("$%ENDERECOPACIENTE"), Fontes{}),
              QStringLiteral(", nº: , bairro: , cidade: , estado: , CEP: "));
}

TEST(Placeholders, SearchIgnoresCaseAndResumesBehindTheValue)
{
    // Not const, because the test changes the patient's name and later removes the appointment.
    Fontes f = fixture();
    EXPECT_EQ(filled(QStringLiteral("$%nomepaciente, $%NomePaciente e $%NOMEPACIENTE."), f),
              QStringLiteral("Ana Souza, Ana Souza e Ana Souza."));
    // Inside a word, and a value holding its own placeholder replaced once.
    f.paciente.insert(QStringLiteral("Pac_Nome"), QStringLiteral("Ana $%NOMEPACIENTE {\\b x}"));
    // If the search started again at the beginning, it would find the placeholder inside the
    // inserted name and never end. The RTF-like braces in the name must also arrive as plain
    // characters.
    EXPECT_EQ(filled(QStringLiteral("x$%NOMEPACIENTEy"), f), QStringLiteral("xAna $%NOMEPACIENTE {\\b x}y"));
    // An empty value removes the placeholder; no appointment: its four are empty.
    f.atendimento.clear();
    // The three bars and the angle brackets must survive, which shows that each placeholder is
    // removed alone, without its surroundings.
    EXPECT_EQ(filled(QStringLiteral("<$%DATAATEND|$%HORAATEND|$%CONVENIOATEND|$%ESPECIALIDADEATEND>"), f),
              QStringLiteral("<|||>"));
}

// Works on a formatted document read from RTF, since a plain one could not show which format the
// inserted value gets.
TEST(Placeholders, ValuesTakeTheFormattingOfThePlaceholder)
{
    QTextDocument doc;
    // The first placeholder is bold as a whole. The second changes to italic in its middle, so it
    // lies in two fragments and is found only if the search runs over the text and not fragment by
    // fragment.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Sr(a). {\\b $%NOMEPACIENTE} "
                                       "e $%NOME{\\i PACIENTE} fim\\par}");
    Rtf::read(rtf, &doc);
    // The return value is the number of replacements, here one for each form of the placeholder.
    EXPECT_EQ(RearchAndReplace(&doc, QStringLiteral("$%NOMEPACIENTE"), QStringLiteral("Ana {Souza}")), 2);
    const QString text = doc.toPlainText();
    EXPECT_EQ(text, QStringLiteral("Sr(a). Ana {Souza} e Ana {Souza} fim"));
    QTextCursor c(&doc);
    // A cursor reports the format of the character before it. Two places past the start of "Ana"
    // is therefore the format of its "n"; at the start itself it would be that of the preceding
    // space.
    c.setPosition(int(text.indexOf(QStringLiteral("Ana"))) + 2);
    EXPECT_TRUE(c.charFormat().font().bold());
    // The last "Souza" belongs to the second value, whose placeholder began in normal weight.
    c.setPosition(int(text.lastIndexOf(QStringLiteral("Souza"))) + 2);
    EXPECT_FALSE(c.charFormat().font().bold());
    // Braces and backslashes land literally and read back the same.
    QTextDocument back;
    Rtf::read(Rtf::write(&doc), &back);
    EXPECT_EQ(back.toPlainText(), text);
}

// Unknown letters give empty strings, and a lower-case "r" is unknown too. "C" is a known kind
// whose identifier is a single blank, not an empty string, so callers cannot tell the two apart by
// isEmpty() alone.
TEST(DocumentKinds, TitlesAndObjectIdentifiers)
{
    const struct
    {
        const char *letter;
        QString form, print, oid;
    } cases[] = {
        {"R", "RECEITUARIO", "Receituário", "2.16.76.1.12.1.1"},
        {"A", "ATESTADO", "Atestado", "2.16.76.1.12.1.2"},
        {"J", "JUSTIFICATIVA DE SOLICITAÇÃO DE EXAMES", "Justificativa de Solicitação de Exames", "2.16.76.1.12.1.3"},
        {"C", "ATESTADO DE COMPARECIMENTO", "Atestado de comparecimento", " "},
        {"D", "", "", ""},
        {"r", "", "", ""},
    };
    for (const auto &c : cases) {
        const QString l = QString::fromLatin1(c.letter);
        EXPECT_EQ(DocumentKind::formTitle(l), c.form) << c.letter;
        EXPECT_EQ(DocumentKind::printTitle(l), c.print) << c.letter;
        EXPECT_EQ(DocumentKind::oid(l), c.oid) << c.letter;
        // A string always contains the empty string, so the second condition keeps the expectation
        // false for an empty letter.
        EXPECT_EQ(DocumentKind::isAppointmentDocument(l),
                  QStringLiteral("RAJC").contains(l, Qt::CaseSensitive) && !l.isEmpty())
            << c.letter;
    }
}

// Sources are read by the appointment's code, in the session clinic only.
TEST(PlaceholderSources, TheAppointmentItsPatientAndDoctorInTheClinic)
{
    // The table is reset before the appointment is added, so the lookup starts from known rows.
    // The same code, 51001, is then asked for in both clinics.
    TestDatabase::reset({"consulta"});
    DocumentForms::addAppointment();
    TestSession::loginAs(TestSession::User::Medico);
    const Fontes f = daConsulta(TestSession::Matriz, 51001);
    EXPECT_EQ(campo(f.paciente, QStringLiteral("Pac_Nome")).toString(), QStringLiteral("Maria Aparecida dos Santos"));
    EXPECT_EQ(campo(f.medico, QStringLiteral("Med_Nome")).toString(), QStringLiteral("Dr. José Araújo"));
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("$%CONVENIOATEND/$%ESPECIALIDADEATEND/$%CPFPACIENTE"));
    SubstituiVariaveis(&doc, f);
    // The CPF is written just as it is stored: digits only here, with punctuation in the fixture
    // above. The engine does not format it.
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Saúde Vida/Médico clínico/12345678909"));

    // Another clinic's appointment gives nothing at all.
    const Fontes other = daConsulta(TestSession::Filial, 51001);
    // All three must be empty, because a patient or doctor alone would still show another clinic's
    // data.
    EXPECT_TRUE(other.atendimento.isEmpty());
    EXPECT_TRUE(other.paciente.isEmpty());
    EXPECT_TRUE(other.medico.isEmpty());
}

} // namespace

} // namespace PlaceholdersCasos
