#pragma once
// Pricing of one procedure line of an SP/SADT or fee guide, and the classification of a code as
// exam or procedure. Pure functions without widgets; none throws.
//
//   EntradaLinha e;  e.porte = 100; e.uco = 10; e.quantidade = 2; e.percVia = 70; ...
//   const LinhaPreco p = calculaLinha(e);   // p.vrUnit 85,00, p.vrTotal 170,00
//
// The line's rule, in cents: base = Porcentagem(Porcentagem(porte, participation), route);
// unit = base + UCO share + film, each part to the cent; total = totalLinha(unit, quantity,
// factor), so the stored total always equals what a TISS receiver checks on the stored unit
// (quantity x unit x factor, rounded to the cent).
#include "Dinheiro.h"

#include <QString>
#include <QtGlobal>

namespace meusProcedimentos {

struct EntradaLinha
{
    // The price table's rates, which may carry fractions of a cent (a UCO of 16,845): the
    // percentages are taken of them as they are, and what they give is brought to the cent.
    double porte = 0; // porte value of the operator's price table
    double uco = 0;   // UCO value of the procedure
    double quantidade = 0;
    double fator = 1; // reduction or increase factor
    double percParticipacao = 100;
    Dinheiro filme;     // film value
    int percVia = 100;  // access-route percentage: 100, 70 or 50
    QString grau;       // participation degree, two characters ("00" surgeon, "12" clinician)
    int repeticoes = 0; // lines of the same code already on the guide
    QString tipo;       // "P" procedure, "E" exam, "S" (priced like "E")
    QString flagUco;    // the operator's Op_UCO; "X" = 70 % of the UCO on the first repeat
};

struct LinhaPreco
{
    Dinheiro base;      // PorcValorSemUcoFilme: porte after participation and route
    Dinheiro vrUco;     // VrUCOCalc: UCO amount included in the unit value
    QString porcUco;    // PorcUCOC: "0%", "70%" or "100%"
    QString porcGrau;   // PorcGrauPVar: the participation percentage, "100", "33,333"
    Dinheiro vrUnit;    // VrUnitVar: base + UCO share + film
    Dinheiro vrTotal;   // VrTotalVar: totalLinha(vrUnit, quantity, factor)
};

// The one rounding rule of a line's (and an other expense's) total: the unit as it is stored (to
// the cent), times quantity and factor, rounded to the cent, halves away from zero
// (Dinheiro::vezes).
Dinheiro totalLinha(Dinheiro vrUnit, double quantidade, double fator);

// a x b / 100 rounded to two decimals, halves away from zero; of an amount, to the cent.
double Porcentagem(double a, double b);
Dinheiro Porcentagem(Dinheiro a, double b);

// "E" when the code's first five characters are one of the exam-group prefixes, else "P"
// (also for an empty or short code).
QString VerificaExameouProcedimento(const QString &codigo);

// Prices a line. A kind other than "P", "E", "S" (after degree "12" made it "E") gives zeros,
// "0%" and participation "0".
LinhaPreco calculaLinha(const EntradaLinha &e);

} // namespace meusProcedimentos
