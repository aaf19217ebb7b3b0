#include "RepasseExtras.h"

#include "myProcsNumeros.h"

namespace RepasseExtras {

namespace {
const char *const kTipos[] = {"00", "01", "02", "03", "04", "05"};
}

double valorComSinal(const QString &tipo, double valor)
{
    const QString t = tipo.trimmed();
    const bool deducao =
        t == QLatin1String("00") || t == QLatin1String("01") || t == QLatin1String("02") || t == QLatin1String("04");
    return deducao && valor > 0 ? -valor : valor;
}

QString textoTipo(const QString &tipo)
{
    static const char *const textos[] = {"Imposto", "Desconto", "Taxa", "Acréscimo", "Aluguel", "Outro"};
    for (int i = 0; i < 6; ++i)
        if (tipo.trimmed() == QLatin1String(kTipos[i]))
            return QString::fromUtf8(textos[i]);
    return {};
}

QString tipoDaEscolha(int indice)
{
    return indice >= 0 && indice < 6 ? QString::fromLatin1(kTipos[indice]) : QString();
}

bool temPercentual(const QString &tipo)
{
    const QString t = tipo.trimmed();
    return t == QLatin1String("00") || t == QLatin1String("01") || t == QLatin1String("02");
}

Somas somas(double valorTotalRep, const QList<Extra> &extras)
{
    Somas s;
    for (const Extra &e : extras) {
        const double v = e.valor * e.qtde;
        s.totalExtras += v;
        (e.valor > 0 ? s.totAcres : s.dedu) += v;
    }
    s.totalExtras = myProcs::TBRound(s.totalExtras, 2);
    s.totAcres = myProcs::TBRound(s.totAcres, 2);
    s.dedu = myProcs::TBRound(s.dedu, 2);
    s.acres = myProcs::TBRound(valorTotalRep + s.totAcres, 2);
    s.vrFinal = myProcs::TBRound(s.acres + s.dedu, 2);
    return s;
}

double unitarioPercentual(double percentual, double base)
{
    return myProcs::TBRound(percentual * base / 100.0, 2);
}

std::optional<QString> recusa(const QString &tipo, const QString &descricao)
{
    if (textoTipo(tipo).isEmpty())
        return kMsgSemTipo;
    if (tipo == QLatin1String("05") && descricao.trimmed().isEmpty())
        return kMsgOutraSemDescricao;
    return std::nullopt;
}

QString logIncluiu(const QString &tipo, double total)
{
    return QStringLiteral(" - Incluiu o extra: ") + textoTipo(tipo) + QStringLiteral(", ")
           + myProcs::FormataMoeda(total) + QStringLiteral(". ");
}

QString logRemoveu(const QString &tipo, double total)
{
    return QStringLiteral(" - Removeu o extra: ") + textoTipo(tipo) + QStringLiteral(", ")
           + myProcs::FormataMoeda(total) + QStringLiteral(". ");
}

} // namespace RepasseExtras
