/*
 * Decides, without touching a widget, what the model registries may show, enable and save. The
 * kind lookups go through one static table, so a letter, its index and its row in that table stay
 * in step: indiceTipo does the search, and tipo and letraDoIndice index the same list. The save
 * path is a pair of checks that return a Falha, which mensagem turns into text, beside a separate
 * decision on who owns the model. Nothing here changes after the two static tables are built, so
 * the functions can be called in any order.
 */
#include "ModelosRegras.h"

namespace ModelosRegras {

// The list is built on the first call and lives until the program ends, so the reference, and the
// pointers tipo hands out into it, stay valid. The position of an entry is its item index, so
// moving an entry changes what indiceTipo and letraDoIndice answer.
const QList<TipoModelo> &tipos()
{
    static const QList<TipoModelo> lista = {
        {QLatin1Char('A'), QStringLiteral("Atestado"), QStringLiteral("Atestado"), QColor(0x91, 0xDB, 0xFF),
         QStringLiteral("ATESTADO")},
        {QLatin1Char('R'), QStringLiteral("Receituario"), QStringLiteral("Receituario"), QColor(0xFF, 0xA6, 0xA6),
         QStringLiteral("RECEITUÁRIO")},
        {QLatin1Char('J'), QStringLiteral("Justificativa de Exames"), QStringLiteral("Justificativa de Exames"),
         QColor(0xFF, 0xFF, 0x80), QStringLiteral("JUSTIFICATIVA DE SOLICITAÇÃO DE EXAMES")},
        {QLatin1Char('C'), QStringLiteral("Atestado de Comparecimento"), QStringLiteral("Atestado de Comparecimento"),
         QColor(0xA8, 0xFF, 0xA8), QStringLiteral("ATESTADO DE COMPARECIMENTO")},
        {QLatin1Char('D'), QStringLiteral("Anamnese"), QStringLiteral("Anamnese"), QColor(0xFF, 0xA8, 0x7D),
         QStringLiteral("ANAMNESE")},
        {QLatin1Char('E'), QStringLiteral("Propedêutica"), QStringLiteral("Propedêutica"), QColor(0xC6, 0xC6, 0xFF),
         QStringLiteral("PROPEDÊUTICA")},
    };
    return lista;
}

// Blanks around the letter are dropped before the length is tested: " R " gives 1, while "RJ", an
// empty text and a lower-case "r" give -1. The trimmed view points into the caller's text and
// nothing is copied.
int indiceTipo(QStringView letra)
{
    const QStringView l = letra.trimmed();
    if (l.size() != 1)
        return -1;
    const QList<TipoModelo> &lista = tipos();
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].letra == l.front())
            return i;
    return -1;
}

// Points into the static table, so the caller must not delete it and has to test for nullptr
// before reading a colour or a label.
const TipoModelo *tipo(QStringView letra)
{
    const int i = indiceTipo(letra);
    return i < 0 ? nullptr : &tipos()[i];
}

// The inverse of indiceTipo: 2 gives "J", and -1, which is also what a selection-less list reports
// in Qt, gives an empty text instead of reading outside the table.
QString letraDoIndice(int indice)
{
    return indice >= 0 && indice < tipos().size() ? QString(tipos()[indice].letra) : QString();
}

// Incluir and Busca stay enabled with no row, since a first model must be addable to an empty
// list, whereas AlterarExcluir needs a current row. The states for browsing and for editing do not
// overlap, so the list cannot be searched while a model is being edited.
RowStates estadosHabilitados(Controle controle)
{
    switch (controle) {
    case Controle::Incluir:
    case Controle::Busca:
        return RowState::NoRow | RowState::Browsing;
    case Controle::AlterarExcluir:
        return RowState::Browsing;
    case Controle::CancelarSalvar:
    case Controle::Edicao:
        return RowState::Inserting | RowState::Editing;
    }
    // Reached just for a value outside the enum. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point out a new Controle missing here.
    return {};
}

// The clinic takes precedence: with paraTodos set, doctor 7 and clinic 3 the result is {empty, 3},
// and the chosen doctor is ignored. Without paraTodos the same input gives {7, empty}. Exactly one
// of the two ids is filled in, which is what tells a clinic's model from a doctor's.
std::optional<Dono> donoDoModelo(bool paraTodos, const QVariant &medicoEscolhido, qint64 cliId)
{
    if (paraTodos)
        return Dono{QVariant(), QVariant(cliId)};
    // A text that is no number converts to 0, so it is refused like an empty choice.
    if (medicoEscolhido.isNull() || medicoEscolhido.toLongLong() == 0)
        return std::nullopt;
    return Dono{QVariant(medicoEscolhido.toLongLong()), QVariant()};
}

// Stops at the first failure, so a form with neither title nor text reports the title. The caller
// judges whether the editor is empty and passes the answer in textoVazio.
Falha verificaModelo(const QString &titulo, const QString &tipo, bool textoVazio)
{
    if (titulo.trimmed().isEmpty())
        return Falha::Titulo;
    // A kind counts as chosen when its letter is found in tipos(), so an unknown letter is refused
    // in the same way as an empty one.
    if (indiceTipo(tipo) < 0)
        return Falha::Tipo;
    if (textoVazio)
        return Falha::Texto;
    return Falha::Nenhuma;
}

Falha verificaContrato(const QString &titulo, bool textoVazio)
{
    if (titulo.trimmed().isEmpty())
        return Falha::Titulo;
    if (textoVazio)
        return Falha::Texto;
    return Falha::Nenhuma;
}

QString mensagem(Falha falha)
{
    switch (falha) {
    case Falha::Titulo:
        return QStringLiteral("Informe o título.");
    case Falha::Tipo:
        return QStringLiteral("Informe o modelo.");
    case Falha::Texto:
        return QStringLiteral("Descreva o modelo.");
    case Falha::Nenhuma:
        break;
    }
    return {};
}

// The entries of a group stand together, so a menu can open a new submenu whenever grupo changes.
// Item captions repeat between groups ("Nome", "CPF"), so a caption alone does not identify an
// entry; variavel does.
const QList<ItemVariavel> &menuVariaveis()
{
    static const QList<ItemVariavel> itens = [] {
        const QString pac = QStringLiteral("Variáveis paciente");
        const QString med = QStringLiteral("Variáveis médico");
        const QString atd = QStringLiteral("Variáveis atendimento");
        return QList<ItemVariavel>{
            {pac, QStringLiteral("Nº Prontuário"), QStringLiteral("$%PRONUMPACIENTE")},
            {pac, QStringLiteral("Nome"), QStringLiteral("$%NOMEPACIENTE")},
            {pac, QStringLiteral("CPF"), QStringLiteral("$%CPFPACIENTE")},
            {pac, QStringLiteral("R.G."), QStringLiteral("$%RGPACIENTE")},
            {pac, QStringLiteral("Telefone 1"), QStringLiteral("$%TELEFONE1PACIENTE")},
            {pac, QStringLiteral("Telefone 2"), QStringLiteral("$%TELEFONE2PACIENTE")},
            {pac, QStringLiteral("Sexo"), QStringLiteral("$%SEXOPACIENTE")},
            {pac, QStringLiteral("Data de Nascimento"), QStringLiteral("$%DATANASCIMENTOPACIENTE")},
            {pac, QStringLiteral("Cartão Nacional de Saúde"), QStringLiteral("$%CATSAUDEPACIENTE")},
            {pac, QStringLiteral("Nome do Pai"), QStringLiteral("$%NOMEPAIPACIENTE")},
            {pac, QStringLiteral("Nome da Mãe"), QStringLiteral("$%NOMEMAEPACIENTE")},
            {pac, QStringLiteral("Nacionalidade"), QStringLiteral("$%NACIONALIDADEPACIENTE")},
            {pac, QStringLiteral("Profissão"), QStringLiteral("$%PROFISSAOPACIENTE")},
            {pac, QStringLiteral("Estado Civil"), QStringLiteral("$%ESTADOCIVILPACIENTE")},
            {pac, QStringLiteral("E-mail"), QStringLiteral("$%EMAILPACIENTE")},
            {pac, QStringLiteral("Endereço"), QStringLiteral("$%ENDERECOPACIENTE")},
            {med, QStringLiteral("Nome"), QStringLiteral("$%NOMEMEDICO")},
            {med, QStringLiteral("Conselho"), QStringLiteral("$%CONSELHOMEDICO")},
            {med, QStringLiteral("CPF"), QStringLiteral("$%CPFMEDICO")},
            {med, QStringLiteral("R.G."), QStringLiteral("$%RGMEDICO")},
            {med, QStringLiteral("Telefone 1"), QStringLiteral("$%TELEFONE1MEDICO")},
            {med, QStringLiteral("Telefone 2"), QStringLiteral("$%TELEFONE2MEDICO")},
            {atd, QStringLiteral("Data"), QStringLiteral("$%DATAATEND")},
            {atd, QStringLiteral("Hora"), QStringLiteral("$%HORAATEND")},
            {atd, QStringLiteral("Convênio"), QStringLiteral("$%CONVENIOATEND")},
            {atd, QStringLiteral("Especialidade"), QStringLiteral("$%ESPECIALIDADEATEND")},
        };
    }();
    return itens;
}

int localizar(const QStringList &titulos, const QString &texto)
{
    // The trimmed copy serves this test alone. The comparison below uses the text as typed, so
    // leading or trailing blanks count: "Ates" finds "Atestado", " Ates" does not.
    if (texto.trimmed().isEmpty())
        return -1;
    for (int i = 0; i < titulos.size(); ++i)
        if (titulos[i].startsWith(texto, Qt::CaseSensitive))
            return i;
    return -1;
}

} // namespace ModelosRegras
