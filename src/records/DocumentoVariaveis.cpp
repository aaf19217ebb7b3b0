/*
 * Fills the placeholders of a text document with data from a patient, a doctor and an appointment.
 * daConsulta() reads the appointment first and uses its ids to fetch the other two rows, giving a
 * Fontes of plain maps. SubstituiVariaveis() has valores() run each table entry's function on
 * those maps, then passes each name and text to RearchAndReplace(). The table kPlaceholders drives
 * it all: its order is the order of filling, and a new placeholder needs only a new entry there.
 */
#include "DocumentoVariaveis.h"

#include <QTextCursor>
#include <QTextDocument>

#include "DataHoraTexto.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DmClinicaDados.h"

namespace DocumentoVariaveis {

namespace {

// One table entry: the text to look for and the function that computes its value. A plain function
// pointer is enough because the entries are named functions or lambdas without captures.
struct Placeholder
{
    const char *nome;
    QString (*valor)(const Fontes &);
};

QString texto(const QVariantMap &row, const char *name)
{
    // Absent and null columns give an empty text. Otherwise formata() gets the first try, and a
    // value it returns nothing for falls back to its ordinary string form.
    const QVariant v = campo(row, QString::fromLatin1(name));
    if (v.isNull() || !v.isValid())
        return {};
    return DataHoraTexto::formata(v).value_or(v.toString());
}

// The codes are compared exactly, so null, empty or lower-case values all fall to the last text.
// An empty patient map therefore still yields "Não informado" rather than an empty value;
// estadoCivil() works the same way.
QString sexo(const Fontes &f)
{
    const QString s = texto(f.paciente, "Pac_Sexo");
    if (s == u"M")
        return QStringLiteral("Masculino");
    if (s == u"F")
        return QStringLiteral("Feminino");
    return QStringLiteral("Não informado");
}

QString estadoCivil(const Fontes &f)
{
    const QString s = texto(f.paciente, "pac_estadocivil");
    if (s == u"S")
        return QStringLiteral("Solteiro");
    if (s == u"C")
        return QStringLiteral("Casado");
    if (s == u"D")
        return QStringLiteral("Divorciado");
    if (s == u"V")
        return QStringLiteral("Viúvo");
    return QStringLiteral("não informado");
}

// The labels and commas are fixed text, so a missing column leaves its label with nothing behind
// it, and an empty patient map gives the labels alone.
QString endereco(const Fontes &f)
{
    const QVariantMap &p = f.paciente;
    return texto(p, "Pac_Endereco") + QStringLiteral(", nº: ") + texto(p, "Pac_Num") + QStringLiteral(", bairro: ")
           + texto(p, "Pac_Bairro") + QStringLiteral(", cidade: ") + texto(p, "Pac_Cidade")
           + QStringLiteral(", estado: ") + texto(p, "Pac_Estado") + QStringLiteral(", CEP: ") + texto(p, "Pac_CEP");
}

// Each macro makes a lambda that reads one column of one source. The column must be a string
// literal: a variable would need a capture, and the lambda would no longer convert to the function
// pointer in Placeholder.
#define PACIENTE(col) [](const Fontes &f) { return texto(f.paciente, col); }
#define MEDICO(col) [](const Fontes &f) { return texto(f.medico, col); }
#define ATENDIMENTO(col) [](const Fontes &f) { return texto(f.atendimento, col); }

const Placeholder kPlaceholders[] = {
    {"$%PRONUMPACIENTE", PACIENTE("Pac_Codigo")},
    {"$%NOMEPACIENTE", PACIENTE("Pac_Nome")},
    {"$%CPFPACIENTE", PACIENTE("Pac_CPF")},
    {"$%RGPACIENTE", PACIENTE("Pac_RG")},
    {"$%TELEFONE1PACIENTE", PACIENTE("Pac_Fone1")},
    {"$%TELEFONE2PACIENTE", PACIENTE("Pac_Fone2")},
    {"$%SEXOPACIENTE", sexo},
    {"$%DATANASCIMENTOPACIENTE", PACIENTE("Pac_Nascimento")},
    {"$%CATSAUDEPACIENTE", PACIENTE("Pac_SUS")},
    {"$%NOMEPAIPACIENTE", PACIENTE("Pac_Pai")},
    {"$%NOMEMAEPACIENTE", PACIENTE("Pac_Mae")},
    {"$%NACIONALIDADEPACIENTE", PACIENTE("pac_nacionalidade")},
    {"$%PROFISSAOPACIENTE", PACIENTE("pac_profissao")},
    {"$%ESTADOCIVILPACIENTE", estadoCivil},
    {"$%EMAILPACIENTE", PACIENTE("Pac_Email")},
    {"$%ENDERECOPACIENTE", endereco},
    {"$%NOMEMEDICO", MEDICO("Med_Nome")},
    {"$%CONSELHOMEDICO", MEDICO("Med_CRM")},
    {"$%CPFMEDICO", MEDICO("Med_CPF")},
    {"$%RGMEDICO", MEDICO("Med_RG")},
    {"$%TELEFONE1MEDICO", MEDICO("Med_Fone1")},
    {"$%TELEFONE2MEDICO", MEDICO("Med_Fone2")},
    {"$%DATAATEND", ATENDIMENTO("Con_Data")},
    {"$%HORAATEND", ATENDIMENTO("Con_Hora")},
    {"$%CONVENIOATEND", ATENDIMENTO("Op_Fantasia")},
    {"$%ESPECIALIDADEATEND", ATENDIMENTO("Cbo_Descricao")},
};

#undef PACIENTE
#undef MEDICO
#undef ATENDIMENTO

// Runs a query on a dataset of its own and returns its first row as a map, or an empty map when
// there is none. Keys keep the spelling the dataset reports, which is why readers go through
// campo() instead of indexing the map directly.
QVariantMap umaLinha(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    Dataset ds(DmClinica->UniConnectionCliente);
    DatasetSql::setSql(ds, sql);
    for (const auto &[name, value] : params)
        ds.setParam(name, value);
    ds.open();
    QVariantMap row;
    if (!ds.isEmpty()) {
        ds.first();
        for (const QString &name : ds.fieldNames())
            row.insert(name, ds.value(name));
    }
    ds.close();
    return row;
}

} // namespace

QVariant campo(const QVariantMap &row, const QString &name)
{
    // The exact name is tried first as the quick path. Only when it fails are the keys scanned
    // without regard to case, so an exact match wins over one that differs in case.
    const auto it = row.constFind(name);
    if (it != row.constEnd())
        return it.value();
    for (auto i = row.constBegin(); i != row.constEnd(); ++i)
        if (i.key().compare(name, Qt::CaseInsensitive) == 0)
            return i.value();
    return {};
}

QStringList nomes()
{
    QStringList out;
    for (const Placeholder &p : kPlaceholders)
        out << QString::fromLatin1(p.nome);
    return out;
}

QList<QPair<QString, QString>> valores(const Fontes &fontes)
{
    QList<QPair<QString, QString>> out;
    for (const Placeholder &p : kPlaceholders)
        out.append({QString::fromLatin1(p.nome), p.valor(fontes)});
    return out;
}

int RearchAndReplace(QTextDocument *document, const QString &placeholder, const QString &value)
{
    if (!document || placeholder.isEmpty())
        return 0;
    int replaced = 0;
    int from = 0;
    for (;;) {
        // Case ignored, any part of a word; the search sees the text across format changes.
        QTextCursor found = document->find(placeholder, from);
        if (found.isNull())
            break;
        // Taken before the insertion, because replacing the selection moves the cursor.
        const int start = found.selectionStart();
        // The value takes the formatting of the placeholder's first character.
        QTextCursor at(document);
        // charFormat() describes the character before the cursor, so the position must be one past
        // the start to read the placeholder's first character; at `start` it would pick up the
        // format of the text in front.
        at.setPosition(start + 1);
        const QTextCharFormat format = at.charFormat();
        found.insertText(value, format);
        ++replaced;
        // Resuming behind the value is what ends the loop when the value contains the placeholder.
        // A match at 10 replaced by 5 characters continues at 15; an empty value continues at 10,
        // where the following text has moved up.
        from = start + int(value.size());
    }
    return replaced;
}

void SubstituiVariaveis(QTextDocument *document, const Fontes &fontes)
{
    if (!document)
        return;
    // The edit block belongs to the document, so it also groups the edits made through the other
    // cursors in RearchAndReplace(). The begin and end calls must stay paired, or later edits
    // would join the same undo step.
    QTextCursor step(document);
    step.beginEditBlock();
    for (const auto &[nome, valor] : valores(fontes))
        RearchAndReplace(document, nome, valor);
    step.endEditBlock();
}

QVariantMap lerPaciente(qint64 cliId, qint64 pacCodigo)
{
    return umaLinha(
        QStringLiteral("SELECT * FROM vestrel35_clientes.cad_paciente WHERE Cli_ID=:pCliID AND Pac_Codigo=:pPacCodigo"),
        {{QStringLiteral("pCliID"), cliId}, {QStringLiteral("pPacCodigo"), pacCodigo}});
}

QVariantMap lerMedico(qint64 cliId, qint64 medId)
{
    return umaLinha(
        QStringLiteral("SELECT * FROM vestrel35_clientes.cad_medicos WHERE Cli_ID=:pCliID AND Med_ID=:pMedID"),
        {{QStringLiteral("pCliID"), cliId}, {QStringLiteral("pMedID"), medId}});
}

QVariantMap lerAtendimento(qint64 cliId, qint64 conCodigo)
{
    // The outer joins keep the appointment's row when its operator or specialty is missing; those
    // names are then null and fill in as empty text. The operator is also matched by clinic, the
    // specialty by its code alone.
    return umaLinha(
        QStringLiteral("SELECT C.Con_Codigo, C.Con_Data, C.Con_Hora, C.Pac_Codigo, C.Med_ID, C.Op_ID, "
                       "O.Op_Fantasia, C.Cbo_Codigo, B.Cbo_Descricao "
                       "FROM vestrel35_clientes.consulta C "
                       "LEFT OUTER JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID=C.Op_ID AND O.Cli_ID=C.Cli_ID "
                       "LEFT OUTER JOIN vestrel35_clientes.tiss_cbo B ON B.Cbo_Codigo=C.Cbo_Codigo "
                       "WHERE C.Cli_ID=:pCliID AND C.Con_Codigo=:pConCodigo"),
        {{QStringLiteral("pCliID"), cliId}, {QStringLiteral("pConCodigo"), conCodigo}});
}

Fontes daConsulta(qint64 cliId, qint64 conCodigo)
{
    Fontes f;
    f.atendimento = lerAtendimento(cliId, conCodigo);
    // Without the appointment there are no ids to follow, so all three sources stay empty.
    if (f.atendimento.isEmpty())
        return f;
    const QVariant pac = campo(f.atendimento, QStringLiteral("Pac_Codigo"));
    // The null test matters because toLongLong() would turn a null into 0 and look up a patient
    // with that code. The doctor below is guarded the same way, and either source may stay empty
    // without affecting the other.
    if (!pac.isNull())
        f.paciente = lerPaciente(cliId, pac.toLongLong());
    const QVariant med = campo(f.atendimento, QStringLiteral("Med_ID"));
    if (!med.isNull())
        f.medico = lerMedico(cliId, med.toLongLong());
    return f;
}

} // namespace DocumentoVariaveis
