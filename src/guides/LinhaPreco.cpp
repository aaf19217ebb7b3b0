/*
 * Prices one guide line and sorts codes into exams and procedures. calculaLinha takes the porte
 * through two percentages, adds the UCO share that the kind, degree and repeat count allow, adds
 * the film, and leaves the multiplication to totalLinha. Nothing here keeps state, so equal input
 * gives equal prices.
 */
#include "LinhaPreco.h"

#include "myProcsNumeros.h"

#include <QVariant>

#include <algorithm>
#include <iterator>

namespace meusProcedimentos {

namespace {

// Exam groups: the first five digits of the code.
constexpr const char *kGruposExame[] = {
    "41501", "41401", "41301", "41201", "41101", "41001", "40902", "40901", "40814", "40813", "40812", "40811", "40810",
    "40809", "40808", "40807", "40806", "40805", "40804", "40803", "40802", "40801", "40711", "40710", "40709", "40708",
    "40707", "40706", "40705", "40704", "40703", "40702", "40701", "40601", "40503", "40502", "40501", "40404", "40403",
    "40402", "40401", "40314", "40313", "40312", "40311", "40310", "40309", "40308", "40307", "40306", "40323", "40305",
    "40316", "40304", "40319", "40303", "40302", "40301", "40202", "40201", "40105", "40104", "40103", "40102", "40101",
};
// Adding or dropping a group without changing this count stops the build.
static_assert(std::size(kGruposExame) == 65);

} // namespace

Dinheiro totalLinha(Dinheiro vrUnit, double quantidade, double fator)
{
    return vrUnit.vezes(quantidade, fator);
}

double Porcentagem(double a, double b)
{
    return myProcs::TBRound(a * b / 100.0, 2);
}

Dinheiro Porcentagem(Dinheiro a, double b)
{
    return Dinheiro::deReais(a.emReais() * b / 100.0);
}

QString VerificaExameouProcedimento(const QString &codigo)
{
    // The text is taken as it comes: a leading blank shifts the prefix and turns an exam into "P",
    // so callers trim first.
    if (codigo.size() < 5)
        return QStringLiteral("P");
    const QStringView grupo = QStringView(codigo).left(5);
    const bool exame = std::any_of(std::begin(kGruposExame), std::end(kGruposExame),
                                   [&](const char *p) { return grupo == QLatin1String(p); });
    return exame ? QStringLiteral("E") : QStringLiteral("P");
}

LinhaPreco calculaLinha(const EntradaLinha &e)
{
    LinhaPreco r;
    r.porcUco = QStringLiteral("0%");
    r.porcGrau = QStringLiteral("0");
    // Degree "12" prices a line as an exam whatever its kind, so the exam's UCO rules apply to it.
    const QString tipo = e.grau == QLatin1String("12") ? QStringLiteral("E") : e.tipo;
    const bool procedimento = tipo == QLatin1String("P");
    const bool exame = tipo == QLatin1String("E") || tipo == QLatin1String("S");
    if (!procedimento && !exame)
        return r;

    // Rounded after each percentage: porte 100 at 33,333 % gives 33,33, and 70 % of that, 23,331,
    // gives 23,33.
    r.base = Dinheiro::deReais(Porcentagem(Porcentagem(e.porte, e.percParticipacao), e.percVia));
    r.porcGrau = myProcs::TextoExibicao(QVariant(e.percParticipacao));
    if (procedimento) {
        // On procedures the UCO goes to the surgeon's first line alone; other degrees and repeats
        // keep 0 and "0%".
        if (e.grau == QLatin1String("00") && e.repeticoes == 0) {
            r.vrUco = Dinheiro::deReais(e.uco);
            r.porcUco = QStringLiteral("100%");
        }
    } else if (e.repeticoes == 0 || (e.repeticoes == 1 && e.flagUco != QLatin1String("X"))) {
        r.vrUco = Dinheiro::deReais(e.uco);
        r.porcUco = QStringLiteral("100%");
    } else if (e.repeticoes == 1) {
        // A UCO of 16,845 gives 11,7915, stored as 11,79. From the second repeat on, no branch
        // applies and the exam carries no UCO.
        r.vrUco = Dinheiro::deReais(Porcentagem(70, e.uco));
        r.porcUco = QStringLiteral("70%");
    }
    // the unit is the sum of its stored parts, the total comes from that unit
    r.vrUnit = r.base + r.vrUco + e.filme;
    r.vrTotal = totalLinha(r.vrUnit, e.quantidade, e.fator);
    return r;
}

} // namespace meusProcedimentos
