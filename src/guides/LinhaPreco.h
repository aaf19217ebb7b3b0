#pragma once
// Pricing of one procedure line of an SP/SADT or fee guide, and the classification of a code as
// exam or procedure. Pure functions without widgets; none throws.
//
//   EntradaLinha e;  e.porte = 100; e.uco = 10; e.quantidade = 2; e.percVia = 70; ...
//   const LinhaPreco p = calculaLinha(e);   // p.vrUnit 85.00, p.vrTotal 170.00
//
// The line's rule, in cents: base = Porcentagem(Porcentagem(porte, participation), route);
// unit = base + UCO share + film, each part to the cent; total = totalLinha(unit, quantity,
// factor), so the stored total always equals what a TISS receiver checks on the stored unit
// (quantity x unit x factor, rounded to the cent).
#include <QString>
#include <QtGlobal>

namespace meusProcedimentos {

struct EntradaLinha
{
    double porte = 0; // porte value of the operator's price table
    double uco = 0;   // UCO value of the procedure
    double quantidade = 0;
    double fator = 1; // reduction or increase factor
    double percParticipacao = 100;
    double filme = 0;   // film value
    int percVia = 100;  // access-route percentage: 100, 70 or 50
    QString grau;       // participation degree, two characters ("00" surgeon, "12" clinician)
    int repeticoes = 0; // lines of the same code already on the guide
    QString tipo;       // "P" procedure, "E" exam, "S" (priced like "E")
    QString flagUco;    // the operator's Op_UCO; "X" = 70 % of the UCO on the first repeat
};

struct LinhaPreco
{
    double base = 0;    // PorcValorSemUcoFilme: porte after participation and route
    double vrUco = 0;   // VrUCOCalc: UCO amount included in the unit value
    QString porcUco;    // PorcUCOC: "0%", "70%" or "100%"
    QString porcGrau;   // PorcGrauPVar: the participation percentage, "100", "33,333"
    double vrUnit = 0;  // VrUnitVar: base + UCO share + film, in cents
    double vrTotal = 0; // VrTotalVar: totalLinha(vrUnit, quantity, factor)
};

// The one rounding rule of a line's (and an other expense's) total: the unit brought to the cent
// as it is stored, times quantity and factor, rounded to the cent (halves away from zero). In
// cents, and in reais.
qint64 totalEmCentavos(double vrUnit, double quantidade, double fator);
double totalLinha(double vrUnit, double quantidade, double fator);

// a x b / 100 rounded to two decimals, halves away from zero.
double Porcentagem(double a, double b);

// "E" when the code's first five characters are one of the exam-group prefixes, else "P"
// (also for an empty or short code).
QString VerificaExameouProcedimento(const QString &codigo);

// Prices a line. A kind other than "P", "E", "S" (after degree "12" made it "E") gives zeros,
// "0%" and participation "0".
LinhaPreco calculaLinha(const EntradaLinha &e);

} // namespace meusProcedimentos
