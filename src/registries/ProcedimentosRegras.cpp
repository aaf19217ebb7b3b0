/*
 * Computes a procedure's total and checks the texts of its boxes before saving. Both save checks
 * share the blank test and stop at the first failure, while the total accepts raw field values or
 * typed text. The functions keep no state, so they can be called in any order.
 */
#include "ProcedimentosRegras.h"

#include "myProcsNumeros.h"

namespace ProcedimentosRegras {

namespace {

// Text is read as a typed money value and anything else as a number. Text that cannot be read
// counts as 0, so a half-typed amount does not stop the total.
double valorOuZero(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        if (text.isEmpty())
            return 0;
        return myProcs::LeValorMoeda(text).value_or(0);
    }
    return v.toDouble();
}

bool vazio(const QString &text) { return text.trimmed().isEmpty(); }

} // namespace

Dinheiro TotalProcedimento(const QVariant &vrMedico, const QVariant &vrFilme, const QVariant &ucoValor)
{
    // Rounding once matters: 10.004 + 0.004 + 0.004 makes 10.012 and gives 10.01, while rounding
    // each part first would give 10.00.
    return Dinheiro::deReais(valorOuZero(vrMedico) + valorOuZero(vrFilme) + valorOuZero(ucoValor));
}

QStringList CamposDoTotal(bool comSegundoProcedimento)
{
    QStringList campos{QStringLiteral("Pro_VrMedico"), QStringLiteral("Pro_VrFilme"), QStringLiteral("pro_UcoValor")};
    if (comSegundoProcedimento)
        campos << QStringLiteral("pro_ValorSegundoProced");
    return campos;
}

std::optional<Falha> VerificaCadastro(const Textos &t)
{
    if (vazio(t.codigo))
        return Falha{Campo::Codigo, QStringLiteral("Informe o código do procedimento.")};
    if (vazio(t.vrMedico))
        return Falha{Campo::VrMedico, QStringLiteral("Informe o valor médico.")};
    // The percentage applies to the UCO value, so it needs one; with the percentage blank, the UCO
    // box may stay blank.
    if (!vazio(t.segundoProcedimento) && vazio(t.ucoValor))
        return Falha{Campo::UcoValor,
                     QStringLiteral("Foi informada a porcentagem do segundo procedimento sobre o valor da UCO, mas "
                                    "nenhum valor foi informado para a UCO.")};
    if (vazio(t.vrTotal))
        return Falha{Campo::VrTotal, QStringLiteral("Informe o valor total.")};
    if (vazio(t.descricao))
        return Falha{Campo::Descricao, QStringLiteral("Informe a descrição do procedimento.")};
    return std::nullopt;
}

// Unlike VerificaCadastro it has no UCO rule, and it requires the TISS table.
std::optional<Falha> VerificaValorizacao(const Textos &t)
{
    if (vazio(t.codigo))
        return Falha{Campo::Codigo, QStringLiteral("Informe o código do procedimento.")};
    if (vazio(t.vrMedico))
        return Falha{Campo::VrMedico, QStringLiteral("Informe o valor médico.")};
    if (vazio(t.vrTotal))
        return Falha{Campo::VrTotal, QStringLiteral("Informe o valor total.")};
    if (vazio(t.descricao))
        return Falha{Campo::Descricao, QStringLiteral("Informe a descrição do procedimento.")};
    if (vazio(t.tabelaTiss))
        return Falha{Campo::TabelaTISS, QStringLiteral("Informe a tabela de acordo com o TISS.")};
    return std::nullopt;
}

QString CodigoCIDDigitado(const QString &texto)
{
    QString t = texto;
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    // The size test must come first, since at(4) needs five characters. "A01.0" is returned whole;
    // "A01._" has a blank in fifth place and falls through to "A01".
    if (t.size() >= 5 && t.at(4).isDigit())
        return t.left(5).trimmed();
    return t.left(3).remove(QLatin1Char('.')).trimmed();
}

} // namespace ProcedimentosRegras
