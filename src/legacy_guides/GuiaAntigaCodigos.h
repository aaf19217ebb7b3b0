#pragma once
// The code sets of the older (3.x) guides as data: code to text and back (an unknown code gives
// the empty text, an unknown text the empty code), and the defaults of the operator's guide rules
// (a position in a list of the rules form) to the code an editor stores.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace GuiaAntigaCodigos {

struct Item
{
    QString codigo;
    QString texto;
};

enum class Conjunto {
    TipoAtendimento,      // Con_TipoAtendimento "01".."22", the guide's texts
    TipoAtendimentoLista, // the same codes with the texts of the rules form's list
    IndicacaoAcidente,    // Con_IndicaAcidente "0", "1", "2", "9"
    TipoConsulta,         // Con_TipoConsulta "0".."4"
    CaraterAtendimento,   // Con_CaraterAtend "E", "U"
    TipoSaida,            // Con_TipoSaida "1".."6"
    LiberaLote,           // Con_LiberaLote / Hon_LiberaLote "N", "L"
    OutrasDespesas,       // Out_dm_outrasDespesas "01", "05", "07"
    Via,                  // Pro_Via 1..3
    Tecnica,              // Pro_Tec 1..3
    Acomodacao,           // Hon_Atendimento "E", "A", "D"
    GrauParticipacao,     // Grau_ID: the 4.00 set
};

const QList<Item> &itens(Conjunto c);
QString texto(Conjunto c, const QString &codigo);
QString codigo(Conjunto c, const QString &texto);

// The lists of the rules form, position 0 first ("Nenhum valor padrão").
enum class ListaPadrao { Acidente, TipoConsultaC, TipoConsultaE, TipoAtendimento };
const QStringList &lista(ListaPadrao l);
// The code an editor stores for a default position k (1 and up); empty for 0, NULL or a position
// outside the list.
QString codigoPadrao(ListaPadrao l, const QVariant &posicao);
// A stored default index as the form loads it: 0 when NULL or outside the list.
int posicaoValida(ListaPadrao l, const QVariant &posicao);

// The kind of other expense a fee of the operator's fee table becomes ("G" gases "01", "D" daily
// rates "05", "T" fees and "A" rentals "07"); empty for any other.
QString despesaDaTaxa(const QString &tipoTaxa);

// Route of a line: its percentage (1 single 100, 2 same route 50, 3 different routes 70; none
// 100), and the stored value of a list position (0 "Nenhuma" is NULL).
int porcentagemVia(const QVariant &via);
QVariant viaGravada(int posicao);
QVariant tecnicaGravada(int posicao);

// Accommodation factor of a fee guide: "E" 1, "A" 2, "D" 1.5; none for another code.
std::optional<double> fatorAcomodacao(const QString &atendimento);

} // namespace GuiaAntigaCodigos
