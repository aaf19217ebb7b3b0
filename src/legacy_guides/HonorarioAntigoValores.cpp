/*
 * Prices one fee-guide line from the values handed in. The caller counts the matching lines with
 * repeticoes and passes the number to calcula, which tells exam from procedure, settles route and
 * quantity by that kind and leaves the arithmetic to meusProcedimentos::calculaLinha.
 */
#include "HonorarioAntigoValores.h"

#include "GuiaAntigaCodigos.h"

#include <QStringList>

namespace HonorarioAntigoValores {

namespace {

QString colunaGrau(const QString &grau)
{
    static const QVariantMap colunas{
        {QStringLiteral("00"), QStringLiteral("Op_Cirurgiao")},      {QStringLiteral("01"), QStringLiteral("Op_1Auxlilio")},
        {QStringLiteral("02"), QStringLiteral("Op_2Auxlilio")},      {QStringLiteral("03"), QStringLiteral("Op_3Auxlilio")},
        {QStringLiteral("04"), QStringLiteral("Op_4Auxlilio")},      {QStringLiteral("05"), QStringLiteral("Op_Instrumentador")},
        {QStringLiteral("06"), QStringLiteral("Op_Anestesista")},
    };
    // A degree outside "00" to "06" gives an empty name, which percentualLinha turns into 100.
    return colunas.value(grau).toString();
}

} // namespace

double percentualLinha(const QVariantMap &operadora, const QString &grau)
{
    const QString coluna = colunaGrau(grau);
    if (coluna.isEmpty())
        return 100;
    const double p = operadora.value(coluna).toDouble();
    // A missing column or a text that is not a number converts to 0, so it ends the same as a
    // percentage of 0.
    return p > 0 ? p : 0;
}

double percentualReplica(const QVariantMap &operadora, const QString &grau)
{
    const double p = percentualLinha(operadora, grau);
    // With Op_1Auxlilio at 0, degree "01" gives 0 in percentualLinha and 100 here; at 30 both give
    // 30.
    return p > 0 ? p : 100;
}

QString codigoGrau(const QString &textoLista)
{
    const QString c = textoLista.left(2);
    if (c.size() != 2 || !c.at(0).isDigit() || !c.at(1).isDigit())
        return {};
    return c;
}

const QStringList &listaGraus()
{
    static const QStringList l = [] {
        QStringList r;
        for (const GuiaAntigaCodigos::Item &i : GuiaAntigaCodigos::itens(GuiaAntigaCodigos::Conjunto::GrauParticipacao))
            r << i.codigo + QLatin1Char(' ') + i.texto;
        return r;
    }();
    return l;
}

QString tipo(const Entrada &e)
{
    return meusProcedimentos::VerificaExameouProcedimento(e.codigo.trimmed());
}

int repeticoes(const QList<QVariantMap> &linhas, const Entrada &e)
{
    const bool exame = tipo(e) == QLatin1String("E");
    const QString codigo = e.codigo.trimmed();
    int n = 0;
    for (const QVariantMap &l : linhas) {
        if (l.value(QStringLiteral("Pro_Codigo")).toString().trimmed() != codigo)
            continue;
        // With the same code on two lines of different professionals, an exam counts 2 and a
        // procedure only the line of its own professional.
        if (exame || l.value(QStringLiteral("Hon_CodOpCPF")).toString().trimmed() == e.codOpCpf.trimmed())
            ++n;
    }
    return n;
}

Valores calcula(const Entrada &e, int repeticoesAntes)
{
    Valores v;
    v.tipo = tipo(e);
    v.viaPosicao = e.viaPosicao;
    v.quantidade = e.quantidade;
    // An exam keeps its quantity and has its route fixed at 1; a procedure keeps its route, and a
    // quantity of 3 comes back as 1 with the notice set.
    if (v.tipo == QLatin1String("E")) {
        v.viaPosicao = 1;
    } else if (e.quantidade > 1) {
        v.quantidade = 1;
        v.avisaQuantidade = true;
    }
    v.percVia = GuiaAntigaCodigos::porcentagemVia(GuiaAntigaCodigos::viaGravada(v.viaPosicao));
    meusProcedimentos::EntradaLinha l;
    l.porte = e.vrMedico;
    l.uco = e.uco;
    l.filme = e.filme;
    // The price is therefore for a single unit even when v.quantidade of an exam is higher.
    l.quantidade = 1; // one line per unit
    l.fator = e.fator;
    l.percParticipacao = e.percentual;
    l.percVia = v.percVia;
    l.grau = e.grau;
    l.repeticoes = repeticoesAntes;
    l.tipo = v.tipo;
    l.flagUco = e.flagUco;
    v.preco = meusProcedimentos::calculaLinha(l);
    return v;
}

QString mensagemQuantidade()
{
    return QStringLiteral("Para procedimentos com a quantidade maior do que 1, necessário incluir separadamente para "
                          "informar a via de acesso correta.");
}

} // namespace HonorarioAntigoValores
