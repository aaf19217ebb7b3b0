// Look-alikes of a conversion to cents that are none: percentages, counts, cents back to reais,
// the number 100 for other things, and conversions only named in comments and texts. The check
// passes this folder.
#include <QString>
#include <QTimer>

#include <cmath>

constexpr int kMaximoGuias = 100;

int percentuais(qint64 feitos, qint64 total, double fracao, double parte)
{
    const int pct = qRound(100.0 * feitos / total);
    const int percentual = qRound(fracao * 100);
    const QString taxa = QString::number(fracao * 100, 'f', 1) + QStringLiteral("%");
    const double proporcao = myProcs::TBRound(double(parte) * 100.0 / double(total), 2);
    const qint64 media = llround(parte * 100 / total);
    return pct + percentual + int(taxa.size() + proporcao + media);
}

bool contagens(int achados, int total, int lotes, int paginas)
{
    int linhas = lotes * 100;
    const int guias = kMaximoGuias * paginas;
    const qint64 ms = qint64(total) * 1000;
    return achados * 100 >= total && linhas + guias + ms > 0;
}

double reais(qint64 centavos, double v)
{
    const double emReais = centavos / 100.0;
    double escala = v * 100;
    QTimer::singleShot(100, [] {});
    qint64 limite = 100;
    // the old way, llround(v * 100), is gone
    const QString sql = QStringLiteral("SELECT ROUND(x * 100) FROM t");
    return emReais + escala + limite + sql.size();
}
