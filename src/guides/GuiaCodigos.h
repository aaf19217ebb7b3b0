#pragma once
// The code sets of the TISS 4.00 guides: one table per set, code to text and back. An empty or
// unknown code gives the empty text (so the guide checks flag it); an unknown text the empty code.
// The pickers take their items from these tables and the guide routines of the database show
// the same texts (sf_guiatexto, kept equal by the tests).
#include <QList>
#include <QString>

namespace GuiaCodigos {

struct Item
{
    QString codigo;
    QString texto;
};

enum class Conjunto {
    TipoGuia,           // GuTipoGuia
    OrigemGuia,         // GuRegTipo ("TipoDeGuia" of the routines)
    SituacaoGuia,       // GuiStatus
    Validacao,          // GuValida
    Faturada,           // GuiFaturada
    TipoCobranca,       // GuTipoCobranca
    TipoItem,           // TipoItem of the lines
    GrauParticipacao,   // GrauPart
    Conselho,           // ConselhoProfissional and the guide's council columns
    Repasse,            // ProRepasseTipo
    OutrasDespesas,     // Out_dm_outrasDespesas
    VersaoTiss,         // VersaoTISS: "1".."9"
    RecemNascido,       // AtendimentoRN
    IndicacaoAcidente,  // items "0 - Trabalho" .. "9 - Não Acidente"
    CoberturaEspecial,  // "01".."03"
    RegimeAtendimento,  // "01".."05"
    SaudeOcupacional,   // "01".."06"
    TipoConsulta,       // "1".."4"
    MotivoEncerramento, // "41".."67"
    TipoAtendimento,    // 22 codes, no "12"
    CaraterAtendimento, // "1", "2"
    UF,                 // TISS state code "11".."98", text the letters
};

// Every set, for the tests and the routines' comparison.
QList<Conjunto> conjuntos();
// The set's name as sf_guiatexto knows it ("Conselho", "UF", ...).
QString nome(Conjunto c);

const QList<Item> &itens(Conjunto c);
// The text of a code; empty for an empty or unknown code.
QString texto(Conjunto c, const QString &codigo);
// The code of a text; empty for an unknown text.
QString codigo(Conjunto c, const QString &texto);
// As the guide's reading shows a code: "9 - Não Acidente", "06 - CRM", "35 - SP"; the attendance
// sets' texts already start with their code. Empty for an empty or unknown code.
QString descricao(Conjunto c, const QString &codigo);

// The TISS simple type whose values the set's codes are in the lot files ("dm_tipoAtendimento");
// empty for the program's own sets.
QString dominio(Conjunto c);
// The code is one the TISS version (1 "3.03.01" .. 9 "4.01.00") accepts for the set, as its
// schema lists them (TissDominios); the empty code, a set without a TISS type, a version outside
// 1..9 and a version whose schemas cannot be read restrict nothing.
bool aceitoNaVersao(Conjunto c, const QString &codigo, int versao);
// The set's items the version accepts (itens() filtered by aceitoNaVersao).
QList<Item> itensDaVersao(Conjunto c, int versao);

// The TISS state code of a state's letters ("SP" gives "35"); empty for an unknown state.
QString codigoUF(const QString &letras);

} // namespace GuiaCodigos
