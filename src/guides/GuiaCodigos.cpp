/*
 * Holds the code lists of the guides and translates between a stored code and the text shown for
 * it. The lists are built once, on the first call of itens(), and the lookups in both directions
 * read from that shared table. A second group of functions ties some sets to a TISS domain and
 * asks TissDominios whether a version accepts a code. Sets without a domain, or versions that
 * cannot be checked, are let through instead of refused. Adding a set means keeping the enum, the
 * name table and the switches here in step.
 */
#include "GuiaCodigos.h"

#include "TissDominios.h"
#include "TissVersion.h"

#include <QHash>

namespace GuiaCodigos {

namespace {

// Takes the versions from TissVersions() with the number as code. Because itens() keeps its first
// result, the list stays as it was at that first call.
QList<Item> versoes()
{
    QList<Item> l;
    for (const TissVersion &v : TissVersions())
        if (v.code >= 1 && v.code <= 9)
            l << Item{QString::number(v.code), v.text};
    return l;
}

// The attendance sets show their code in front of the text ("04 - Consulta").
bool textoComCodigo(Conjunto c)
{
    switch (c) {
    case Conjunto::IndicacaoAcidente:
    case Conjunto::CoberturaEspecial:
    case Conjunto::RegimeAtendimento:
    case Conjunto::SaudeOcupacional:
    case Conjunto::TipoConsulta:
    case Conjunto::MotivoEncerramento:
    case Conjunto::TipoAtendimento:
    case Conjunto::CaraterAtendimento:
        return true;
    default:
        return false;
    }
}

// Source of the table that itens() keeps. The order written here is the order in which callers
// receive the items. Codes are compared as text, so leading zeros count: "1" is a code of
// TipoConsulta, while RegimeAtendimento needs "01".
QList<Item> tabela(Conjunto c)
{
    switch (c) {
    case Conjunto::TipoGuia:
        return {{"C", "Consulta"}, {"S", "SP/SADT"}, {"H", "Honorário individual"}};
    case Conjunto::OrigemGuia:
        return {{"O", "Normal"},
                {"H", "Honorário individual"},
                {"Q", "Recurso de consulta"},
                {"U", "Recurso de SP/SADT"},
                {"N", "Recurso de honorário"}};
    case Conjunto::SituacaoGuia:
        return {{"A", "Ativa"}, {"F", "Em lote"}, {"E", "Cancelada"}};
    // "A" is also what a guide change sets by default in GuiaAlteracao, so an edited guide goes
    // back to waiting for validation.
    case Conjunto::Validacao:
        return {{"A", "Em aberto, aguardando validação"}, {"V", "Validada"}, {"F", "Liberada para faturamento"}};
    case Conjunto::Faturada:
        return {{"N", "Não faturada"}, {"S", "Faturada"}};
    case Conjunto::TipoCobranca:
        return {{"P", "Particular"}, {"C", "Convênio"}, {"O", "Cooperativa"}};
    case Conjunto::TipoItem:
        return {{"P", "Procedimento"}, {"E", "Exames"}, {"A", "Pacote"}, {"O", "Outro"}};
    case Conjunto::GrauParticipacao:
        return {{"00", "Cirurgião"},
                {"01", "Primeiro Auxiliar"},
                {"02", "Segundo Auxiliar"},
                {"03", "Terceiro Auxiliar"},
                {"04", "Quarto Auxiliar"},
                {"05", "Instrumentador"},
                {"06", "Anestesista"},
                {"07", "Auxiliar de Anestesista"},
                {"08", "Consultor"},
                {"09", "Perfusionista"},
                {"10", "Pediatra na sala de parto"},
                {"11", "Auxiliar SADT"},
                {"12", "Clínico"},
                {"13", "Intensivista"}};
    case Conjunto::Conselho:
        return {{"01", "CRESS"}, {"02", "COREN"}, {"03", "CRF"},  {"04", "CREFONO"}, {"05", "CREFITO"},
                {"06", "CRM"},   {"07", "CRN"},   {"08", "CRO"},  {"09", "CRP"},     {"10", "Outros Conselhos"},
                {"11", "CRBio"}, {"12", "CRBM"},  {"13", "CREF"}, {"14", "CRMV"},    {"15", "CRTR"}};
    case Conjunto::Repasse:
        return {{"H", "Hospital"}, {"M", "Médico"}, {"C", "Cooperativa"}, {"O", "Outro"}};
    case Conjunto::OutrasDespesas:
        // Three codes are listed; another one, such as "02", gets an empty text from texto().
        return {{"01", "Gases medicinais"}, {"05", "Diárias"}, {"07", "Taxas e aluguéis"}};
    case Conjunto::VersaoTiss:
        return versoes();
    case Conjunto::RecemNascido:
        return {{"S", "Sim"}, {"N", "Não"}};
    case Conjunto::IndicacaoAcidente:
        return {{"0", "0 - Trabalho"}, {"1", "1 - Trânsito"}, {"2", "2 - Outros"}, {"9", "9 - Não Acidente"}};
    case Conjunto::CoberturaEspecial:
        return {{"01", "01 - Gestante"}, {"02", "02 - Pré-Operatório"}, {"03", "03 - Pós-Operatório"}};
    case Conjunto::RegimeAtendimento:
        return {{"01", "01 - Ambulatorial"},
                {"02", "02 - Domiciliar"},
                {"03", "03 - Internação"},
                {"04", "04 - Pronto Socorro"},
                {"05", "05 - Telessaúde"}};
    case Conjunto::SaudeOcupacional:
        return {{"01", "01 - Admissional"},         {"02", "02 - Demissional"},       {"03", "03 - Periódico"},
                {"04", "04 - Retorno ao Trabalho"}, {"05", "05 - Mudança de Função"}, {"06", "06 - Promoção à Saúde"}};
    case Conjunto::TipoConsulta:
        return {{"1", "1 - Primeira Consulta"},
                {"2", "2 - Retorno"},
                {"3", "3 - Pré-Natal"},
                {"4", "4 - Por Encaminhamento"}};
    case Conjunto::MotivoEncerramento:
        return {{"41", "41 - Óbito com declaração de óbito fornecida pelo médico assistente"},
                {"42", "42 - Óbito com declaração de Óbito fornecida pelo Instituto Médico Legal - IML"},
                {"43", "43 - Óbito com declaração de Óbito fornecida pelo Serviço de Verificação de Óbito - SVO."},
                {"63", "63 - Alta da mãe/puérpera e óbito do recém-nascido"},
                {"64", "64 - Alta da mãe/puérpera com óbito fetal"},
                {"65", "65 - Óbito da gestante e do concepto"},
                {"66", "66 - Óbito da mãe/puérpera e alta do recém-nascido"},
                {"67", "67 - Óbito da mãe/puérpera e permanência do recém-nascido"}};
    case Conjunto::TipoAtendimento: {
        // Item texts as the TISS picker has always shown them, odd spellings included.
        const QStringList textos{"01 - Remoção",
                                 "02 - Pequena Cirurgia",
                                 "03 - Outras Terapias",
                                 "04 - Consulta",
                                 "05 - Exame Ambulatorial (Usar até a versão anterior a 4.00)",
                                 "06 - Atedimento Domiciliar",
                                 "07 - Internação",
                                 "08 - Quimioterapiaa",
                                 "09 - Radioterapia",
                                 "10 - Terapia Renal Substitutiva (TRS)",
                                 "11 - Pronto Socorro",
                                 "13 - Pequeno Atendimento (Sutura, Gesso e Outros)",
                                 "14 - Saúde Ocupacional - Admissional",
                                 "15 - Saúde Ocupacional - Demissional",
                                 "16 - Saúde Ocupacional - Periódico",
                                 "17 - Saúde Ocupacional - Retorno ao Trabalho",
                                 "18 - Saúde Ocupacional - Mudançaa de Função",
                                 "19 - Saúde Ocupacional - Promoção a Saúde",
                                 "20 - Saúde Ocupacional - Beneficiário Novo",
                                 "21 - Saúde Ocupacional - Assistência a Demitidos",
                                 "22 - TELESSAÚDE",
                                 "23 - Exames (A partir do TISS 4.00)"};
        // The code is cut from the front of the text, so "04 - Consulta" gives code "04". A text
        // added above must therefore begin with its two-character code.
        QList<Item> l;
        for (const QString &t : textos)
            l << Item{t.left(2), t};
        return l;
    }
    case Conjunto::CaraterAtendimento:
        return {{"1", "1 - Eletivo"}, {"2", "2 - Urgência/Emergência"}};
    case Conjunto::UF:
        // The text is the two-letter abbreviation and the code its number, which is what lets
        // codigoUF() search by letters.
        return {{"11", "RO"}, {"12", "AC"}, {"13", "AM"}, {"14", "RR"}, {"15", "PA"}, {"16", "AP"}, {"17", "TO"},
                {"21", "MA"}, {"22", "PI"}, {"23", "CE"}, {"24", "RN"}, {"25", "PB"}, {"26", "PE"}, {"27", "AL"},
                {"28", "SE"}, {"29", "BA"}, {"31", "MG"}, {"32", "ES"}, {"33", "RJ"}, {"35", "SP"}, {"41", "PR"},
                {"42", "SC"}, {"43", "RS"}, {"50", "MS"}, {"51", "MT"}, {"52", "GO"}, {"53", "DF"}, {"98", "EX"}};
    }
    // Reached when the value matches no case; the set is then empty.
    return {};
}

} // namespace

// Counts from 0 up to UF, so the enum must have no gaps and UF must stay its last value. A set
// placed after UF would be missing from the table in itens().
QList<Conjunto> conjuntos()
{
    QList<Conjunto> l;
    for (int i = 0; i <= static_cast<int>(Conjunto::UF); ++i)
        l << static_cast<Conjunto>(i);
    return l;
}

QString nome(Conjunto c)
{
    // Indexed by the enum's number without a bounds check: the names must stand in the enum's
    // order, with one for each value.
    static const char *const nomes[] = {"TipoGuia",           "OrigemGuia",
                                        "SituacaoGuia",       "Validacao",
                                        "Faturada",           "TipoCobranca",
                                        "TipoItem",           "GrauParticipacao",
                                        "Conselho",           "Repasse",
                                        "OutrasDespesas",     "VersaoTiss",
                                        "RecemNascido",       "IndicacaoAcidente",
                                        "CoberturaEspecial",  "RegimeAtendimento",
                                        "SaudeOcupacional",   "TipoConsulta",
                                        "MotivoEncerramento", "TipoAtendimento",
                                        "CaraterAtendimento", "UF"};
    return QString::fromLatin1(nomes[static_cast<int>(c)]);
}

// Returns a reference into a table that lives until the program ends, so callers may keep it. The
// set must be one that conjuntos() lists, because the lookup does not test for a missing key.
const QList<Item> &itens(Conjunto c)
{
    // Built on the first call and constant from then on. The language runs this initialisation
    // once even when several threads arrive together.
    static const QHash<int, QList<Item>> todas = [] {
        QHash<int, QList<Item>> h;
        for (Conjunto k : conjuntos())
            h.insert(static_cast<int>(k), tabela(k));
        return h;
    }();
    return *todas.find(static_cast<int>(c));
}

// The match is exact. An empty or unknown code gives an empty text, so the result alone does not
// tell the two apart.
QString texto(Conjunto c, const QString &codigo)
{
    if (codigo.isEmpty())
        return {};
    for (const Item &i : itens(c))
        if (i.codigo == codigo)
            return i.texto;
    return {};
}

// The reverse of texto(), needing the full text with its case and accents. In TipoGuia "Consulta"
// gives "C", but in TipoAtendimento it takes "04 - Consulta" to get "04".
QString codigo(Conjunto c, const QString &texto)
{
    if (texto.isEmpty())
        return {};
    for (const Item &i : itens(c))
        if (i.texto == texto)
            return i.codigo;
    return {};
}

// Gives code and text together for both kinds of set: "C" in TipoGuia becomes "C - Consulta", and
// "04" in TipoAtendimento stays "04 - Consulta".
QString descricao(Conjunto c, const QString &cod)
{
    const QString t = texto(c, cod);
    // An unknown code ends here with an empty result, so it is not shown with a dangling dash.
    if (t.isEmpty() || textoComCodigo(c))
        return t;
    return cod + QStringLiteral(" - ") + t;
}

// Links a set to the TISS type that TissDominios checks it against. The empty result for the rest,
// such as TipoGuia or Repasse, makes aceitoNaVersao() accept their codes in whatever version.
QString dominio(Conjunto c)
{
    switch (c) {
    case Conjunto::GrauParticipacao:
        return QStringLiteral("dm_grauPart");
    case Conjunto::Conselho:
        return QStringLiteral("dm_conselhoProfissional");
    case Conjunto::OutrasDespesas:
        return QStringLiteral("dm_outrasDespesas");
    case Conjunto::RecemNascido:
        return QStringLiteral("dm_simNao");
    case Conjunto::IndicacaoAcidente:
        return QStringLiteral("dm_indicadorAcidente");
    case Conjunto::CoberturaEspecial:
        return QStringLiteral("dm_cobEsp");
    case Conjunto::RegimeAtendimento:
        return QStringLiteral("dm_regimeAtendimento");
    case Conjunto::SaudeOcupacional:
        return QStringLiteral("dm_saudeOcupacional");
    case Conjunto::TipoConsulta:
        return QStringLiteral("dm_tipoConsulta");
    case Conjunto::MotivoEncerramento:
        return QStringLiteral("dm_motivoSaidaObito");
    case Conjunto::TipoAtendimento:
        return QStringLiteral("dm_tipoAtendimento");
    case Conjunto::CaraterAtendimento:
        return QStringLiteral("dm_caraterAtendimento");
    case Conjunto::UF:
        return QStringLiteral("dm_UF");
    default:
        return {};
    }
}

// Answers false just when the version's domain can be consulted and rejects the code. An empty
// code, a set without a domain, or a version that is unknown or not available counts as accepted.
bool aceitoNaVersao(Conjunto c, const QString &codigo, int versao)
{
    // These tests come before aceita(), which is thus asked only about a code, type and version
    // that can be judged.
    const QString tipo = dominio(c);
    if (codigo.isEmpty() || tipo.isEmpty() || TissDominios::textoVersao(versao).isEmpty()
        || !TissDominios::disponivel(versao))
        return true;
    return TissDominios::aceita(versao, tipo, codigo);
}

// Filters itens() and keeps its order. For a version that cannot be checked the whole list comes
// back, so a picker is not left empty for that reason.
QList<Item> itensDaVersao(Conjunto c, int versao)
{
    QList<Item> l;
    for (const Item &i : itens(c))
        if (aceitoNaVersao(c, i.codigo, versao))
            l << i;
    return l;
}

// Tolerates blanks around the letters and lower case: " sp " becomes "SP" and gives "35". Blank or
// unknown letters give an empty code.
QString codigoUF(const QString &letras)
{
    return codigo(Conjunto::UF, letras.trimmed().toUpper());
}

} // namespace GuiaCodigos
