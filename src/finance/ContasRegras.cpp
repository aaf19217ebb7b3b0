/*
 * Checks and calculates the entry forms' values in cents, handing a refusal back as a value and
 * leaving its display to the caller. checaValores() and geraParcelas() test a payable's own
 * amounts here and leave the rest to Recebimentos, whose focus control campoDe() translates into a
 * Campo. Optional amounts are dereferenced only after an earlier check has found them present, so
 * the order of the checks matters for more than the message shown.
 */
#include "ContasRegras.h"

#include "myProcsTexto.h"

namespace ContasRegras {

Plano geraParcelas(const QString &quantidade, qint64 baseCentavos, const QDate &primeiro)
{
    return Recebimentos::geraParcelas(quantidade, baseCentavos, primeiro);
}

qint64 calculado(qint64 total, qint64 adicional, qint64 desconto)
{
    return total + adicional - desconto;
}

QString normaliza(const QString &texto)
{
    return myProcs::CaixaMista(texto).trimmed();
}

std::optional<Falha> checaTipoConta(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return Falha{kMsgTipoConta, Campo::TipoConta};
    return std::nullopt;
}

std::optional<Falha> checaFornecedor(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return Falha{kMsgFornecedor, Campo::Fornecedor};
    return std::nullopt;
}

namespace {
Campo campoDe(Recebimentos::Controle c)
{
    switch (c) {
    case Recebimentos::Controle::Forma:
        return Campo::Forma;
    case Recebimentos::Controle::OutroMeio:
        return Campo::OutroMeio;
    case Recebimentos::Controle::Total:
        return Campo::Total;
    case Recebimentos::Controle::Quantidade:
        return Campo::Quantidade;
    case Recebimentos::Controle::ListaParcelas:
        return Campo::Lista;
    }
    // Fallback for a value outside the enumerators above.
    return Campo::Total;
}

std::optional<Falha> checaDinheiro(const std::optional<qint64> &valor, Campo campo)
{
    if (!valor)
        return Falha{Recebimentos::kMsgValorInvalido, campo};
    if (*valor < 0)
        return Falha{Recebimentos::kMsgValorNegativo, campo};
    return std::nullopt;
}
} // namespace

std::optional<Falha> checaValores(const EntradaValores &e)
{
    Recebimentos::EntradaSalvar r;
    r.exigeForma = e.receber;
    r.forma = e.forma;
    r.outroMeio = e.outroMeio;
    r.totalCentavos = e.total;
    if (!e.receber) {
        // the payable's own amounts come before the instalments
        if (const auto f = checaDinheiro(e.total, Campo::Total))
            return f;
        if (*e.total == 0)
            return Falha{QStringLiteral("Informe o valor total."), Campo::Total};
        if (const auto f = checaDinheiro(e.adicional, Campo::Adicional))
            return f;
        if (const auto f = checaDinheiro(e.desconto, Campo::Desconto))
            return f;
        // The discount may not use up the whole amount: 10000 + 500 - 10500 gives 0 cents and is
        // refused. All three values are known to be present by now.
        if (calculado(*e.total, *e.adicional, *e.desconto) < 1)
            return Falha{Recebimentos::kMsgParcelaMinima, Campo::Desconto};
    }
    r.parcelado = e.parcelado;
    r.quantidade = e.quantidade;
    r.parcelasGeradas = e.parcelasGeradas;
    // A receivable skipped the block above, so its total arrives here unchecked and possibly
    // empty.
    if (const auto f = Recebimentos::checaSalvar(r))
        return Falha{f->mensagem, campoDe(f->foco)};
    return std::nullopt;
}

Geracao geraParcelas(const EntradaValores &e, const QDate &primeiro)
{
    Geracao g;
    // Without an amount the plan stops at the first check that needs one: any refusal before it
    // is the quantity's.
    const Plano quantidade = Recebimentos::geraParcelas(e.quantidade, 0, primeiro);
    // Other refusals of this trial run are ignored, since its base of 0 is not the typed amount;
    // the real plan is made at the end.
    if (quantidade.erro == Recebimentos::kMsgQuantidadeGerar) {
        g.falha = Falha{quantidade.erro, Campo::Quantidade};
        return g;
    }
    // An empty total counts as 0 and returns here, which is what makes *e.total valid below.
    if (e.total.value_or(0) < 1) {
        g.falha = Falha{Recebimentos::kMsgTotalGerar, Campo::Total};
        return g;
    }
    qint64 base = *e.total;
    if (!e.receber) {
        g.falha = checaDinheiro(e.adicional, Campo::Adicional);
        // The discount is tested only if the additional value passed, so the first wrong box keeps
        // the focus.
        if (!g.falha)
            g.falha = checaDinheiro(e.desconto, Campo::Desconto);
        if (g.falha)
            return g;
        base = calculado(*e.total, *e.adicional, *e.desconto);
        if (base < 1) {
            g.falha = Falha{Recebimentos::kMsgParcelaMinima, Campo::Desconto};
            return g;
        }
    }
    const Plano p = Recebimentos::geraParcelas(e.quantidade, base, primeiro);
    if (!p.ok())
        g.falha = Falha{p.erro, campoDe(p.foco)};
    else
        g.parcelas = p.parcelas;
    return g;
}

TelaPagamento telaAlteracao(const PagamentoLido &lido)
{
    TelaPagamento t;
    t.adicional = lido.adicional;
    t.desconto = lido.desconto;
    if (lido.grupo()) {
        t.total = lido.parcela;
        t.documentoSomenteLeitura = true;
    } else {
        // The inverse of calculado(): a stored total of 10500 with 1000 additional and 500
        // discount shows 10000, and 10000 + 1000 - 500 gives 10500 back when saved.
        t.total = lido.total - lido.adicional + lido.desconto;
    }
    return t;
}

QDate dataPagamento(const QString &texto)
{
    // Empty text and days that do not exist, such as 31/02/2026, give an invalid QDate, which
    // checaPagamento() tests for.
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

std::optional<QString> checaPagamento(const EntradaPagamento &e)
{
    if (e.status.trimmed() == QLatin1String("P"))
        return kMsgJaPago;
    if (!dataPagamento(e.dataTexto).isValid())
        return kMsgDataPagamento;
    // The three amounts share one loop, so the message does not tell which box is wrong; the loop
    // must finish before *e.pago is read.
    for (const auto &v : {e.pago, e.desconto, e.multa}) {
        if (!v)
            return Recebimentos::kMsgValorInvalido;
        if (*v < 0)
            return Recebimentos::kMsgValorNegativo;
    }
    // Discount and fine may be 0; only the paid value needs at least one cent.
    if (*e.pago < 1)
        return kMsgValorPago;
    return std::nullopt;
}

} // namespace ContasRegras
