/*
 * Holds the rules for amounts, forms of payment and instalments, without touching the database or
 * any widget. Amounts travel as whole centavos and become Dinheiro to be parsed, split, shown or
 * stored. A form of payment is an index, a letter or a text, tied together by position in parallel
 * lists. geraParcelas and checaSalvar report a refusal as a message with the control it concerns,
 * and regraPagamento derives what a saved row records as received.
 */
#include "Recebimentos.h"

#include "Dinheiro.h"
#include "DinheiroBanco.h"
#include "myProcsNumeros.h"

#include <QStringList>


namespace Recebimentos {

qint64 centavos(const QVariant &valor)
{
    return DinheiroBanco::le(valor).centavos();
}

QVariant reais(qint64 c)
{
    return QVariant::fromValue(Dinheiro::deCentavos(c));
}

std::optional<qint64> leCentavos(const QString &texto, Dinheiro::Milhares milhares)
{
    // Unreadable text gives no value rather than 0, a difference checaSalvar needs to tell an
    // invalid total from a missing one.
    const std::optional<Dinheiro> v = Dinheiro::deTexto(texto, milhares);
    return v ? std::optional<qint64>(v->centavos()) : std::nullopt;
}

QString textoValor(qint64 c)
{
    return Dinheiro::deCentavos(c).texto();
}

const QStringList &formas()
{
    static const QStringList f = {QStringLiteral("Dinheiro"),       QStringLiteral("Cartão Débito"),
                                  QStringLiteral("Cartão Crédito"), QStringLiteral("Cheque"),
                                  QStringLiteral("Transferência"),  QStringLiteral("Outro (Especificar)")};
    return f;
}

namespace {
const QStringList &letras()
{
    // The order must match formas() and the texts in textoTipo: index 2 is credit card in all
    // three. A letter added only here would make textoTipo read past the end of its list.
    static const QStringList l = {QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("E"),
                                  QStringLiteral("Q"), QStringLiteral("T"), QStringLiteral("O")};
    return l;
}
} // namespace

QString letraDaForma(int indice)
{
    return indice >= 0 && indice < letras().size() ? letras().at(indice) : QString();
}

int formaDaLetra(const QString &letra)
{
    // An unknown or empty letter gives -1, which textoTipo shows as "Não Informado".
    return letras().indexOf(letra.trimmed());
}

QString textoTipo(const QString &letra)
{
    static const QStringList textos = {QStringLiteral("Dinheiro"),       QStringLiteral("Cartão Debito"),
                                       QStringLiteral("Cartão Credito"), QStringLiteral("Cheque"),
                                       QStringLiteral("Transferencia"),  QStringLiteral("Outro")};
    const int i = formaDaLetra(letra);
    return i < 0 ? QStringLiteral("Não Informado") : textos.at(i);
}

Plano geraParcelas(const QString &quantidade, qint64 totalCentavos, const QDate &primeiro)
{
    Plano p;
    const QString q = quantidade.trimmed();
    bool numero = !q.isEmpty();
    // Each character must be a digit, so "+3", which toInt would accept, is refused.
    for (QChar c : q)
        numero = numero && c.isDigit();
    // Four characters at most, so 9999 is the highest quantity; anything longer or not numeric
    // becomes 0 and is refused just below.
    const int n = numero && q.size() <= 4 ? q.toInt() : 0;
    if (n < 2) {
        p.erro = kMsgQuantidadeGerar;
        p.foco = Controle::Quantidade;
        return p;
    }
    if (totalCentavos < 1) {
        p.erro = kMsgTotalGerar;
        p.foco = Controle::Total;
        return p;
    }
    const QList<Dinheiro> partes = Dinheiro::deCentavos(totalCentavos).parcelas(n); // the remainder on the last
    // With the remainder on the last instalment, the first is never larger than the others, so
    // testing it covers them all: 5 centavos in 10 instalments gives 0 on the first and is
    // refused.
    if (partes.first().centavos() < 1) {
        p.erro = kMsgParcelaMinima;
        p.foco = Controle::Quantidade;
        return p;
    }
    // Each due date is one month after the previous one (so 31/01 gives 29/02, then 29/03).
    QDate data = primeiro;
    for (int i = 1; i <= n; ++i) {
        p.parcelas << Parcela{i, data, partes.at(i - 1).centavos()};
        data = data.addMonths(1);
    }
    return p;
}

Pagamento regraPagamento(const QString &letra, qint64 valorCentavos, const QDate &dataConsulta,
                         const QDate &dataAReceber)
{
    Pagamento p;
    p.tipo = letra.trimmed();
    // Cash counts as received on the appointment's day, and dataAReceber is ignored.
    if (ehDinheiro(p.tipo)) {
        p.status = QStringLiteral("R");
        p.valorRecebido = reais(valorCentavos);
        p.dataAReceber = dataConsulta;
        p.dataRecebido = dataConsulta;
    } else {
        p.status = QStringLiteral("A");
        // A null that keeps its type, not 0: nothing has been received yet. The date below follows
        // the same rule.
        p.valorRecebido = QVariant(QMetaType::fromType<double>());
        p.dataAReceber = dataAReceber;
        p.dataRecebido = QVariant(QMetaType::fromType<QDate>());
    }
    return p;
}

std::optional<Falha> checaSalvar(const EntradaSalvar &e)
{
    // Only the first failure is returned, so the order of the tests is the order in which the user
    // meets the messages. The total must be tested for presence before the lines that dereference
    // it.
    if (e.exigeForma && (e.forma < 0 || e.forma >= formas().size()))
        return Falha{QStringLiteral("Informe a forma de recebimento."), Controle::Forma};
    if (e.exigeForma && letraDaForma(e.forma) == QLatin1String("O") && e.outroMeio.trimmed().isEmpty())
        return Falha{QStringLiteral("Especifique qual o outro meio de recebimento."), Controle::OutroMeio};
    if (!e.totalCentavos)
        return Falha{kMsgValorInvalido, Controle::Total};
    if (*e.totalCentavos < 0)
        return Falha{kMsgValorNegativo, Controle::Total};
    if (*e.totalCentavos == 0)
        return Falha{QStringLiteral("Informe o valor total."), Controle::Total};
    if (e.parcelado) {
        const QString q = e.quantidade.trimmed();
        if (q.isEmpty())
            return Falha{QStringLiteral("Informe a quantidade de parcelas."), Controle::Quantidade};
        // toInt gives 0 for text that is not a number, so "abc" gets this same message.
        if (q.toInt() < 2)
            return Falha{QStringLiteral("A quantidade de parcelas não pode ser inferior a 2."), Controle::Quantidade};
        if (e.parcelasGeradas == 0)
            return Falha{QStringLiteral("Clique no botão Gerar Parcelas e confira as datas de vencimento e valores."),
                         Controle::ListaParcelas};
    }
    return std::nullopt;
}

std::optional<QString> recusaAlteracao(const QString &letra, const QString &status)
{
    const QString s = status.trimmed();
    // regraPagamento stores cash as "R" from the start, so refusing "R" here would make a cash row
    // impossible to alter; only a debt must be reopened first.
    if (ehDinheiro(letra)) {
        if (s == QLatin1String("N"))
            return kMsgAlterarAposReabrir;
        return std::nullopt;
    }
    if (s == QLatin1String("R") || s == QLatin1String("N"))
        return kMsgAlterarAposReabrir;
    return std::nullopt;
}

QString palavrasRecibo(qint64 c)
{
    // The amount is converted first, so 15050 is spelled out as 150.50 in reais.
    return myProcs::valorPorExtenso(Dinheiro::deCentavos(c).emReais());
}

QString linhaLocalData(const QString &cidade, const QDate &data)
{
    return myProcs::DataPorExtenso(cidade, data);
}

} // namespace Recebimentos
