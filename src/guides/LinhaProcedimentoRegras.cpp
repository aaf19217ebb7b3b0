/*
 * Decides whether a procedure line or an other-expense row may be written, without reading a
 * widget or the database itself. Both checks run in a fixed order and stop at the first refusal,
 * which pairs the field to focus with the message to show; an empty optional means accepted. What
 * depends on the dialog or the registry comes in as callbacks: the procedure's and the
 * professional's refusals in RegrasLinha, and the fee lookup in BuscaTaxa.
 */
#include "LinhaProcedimentoRegras.h"

#include "GuiaLarguras.h"

namespace LinhaProcedimento {

namespace {

constexpr int kLarguraDescricaoDespesa = 150; // Out_descricaoProcedimento

// Tests the shape only: "12 Clínico" passes on its "12", while an empty text, "1" or a text
// without a leading code fails.
bool grauValido(const QString &textoLista)
{
    const QString c = textoLista.left(2);
    return c.size() == 2 && c.at(0).isDigit() && c.at(1).isDigit();
}

} // namespace

std::optional<RecusaLinha> confereLinha(const EntradaLinha &e, const RegrasLinha &regras)
{
    const auto recusa = [](CampoLinha campo, const QString &mensagem) {
        return std::optional<RecusaLinha>(RecusaLinha{campo, mensagem});
    };
    // Kept as a lambda because it runs at one of two places, before the quantity or after
    // everything else, as procedimentoPorUltimo says. A dialog that sets no callback gets no
    // refusal from it.
    const auto procedimento = [&]() -> std::optional<RecusaLinha> {
        if (!regras.confereProcedimento)
            return std::nullopt;
        const QString r = regras.confereProcedimento(e.procedimento);
        return r.isEmpty() ? std::nullopt : recusa(CampoLinha::Busca, r);
    };

    if (!e.listaComLinhas)
        return recusa(CampoLinha::Busca, QStringLiteral("Selecione um procedimento."));
    if (regras.exigeEscolha && !e.escolhido)
        return recusa(CampoLinha::Busca, QStringLiteral("Selecione um procedimento na lista clicando sobre o mesmo."));
    if (!regras.procedimentoPorUltimo)
        if (auto r = procedimento())
            return r;
    if (e.quantidade == 0)
        return recusa(CampoLinha::Quantidade, QStringLiteral("Informe a quantidade"));
    if (e.itemVia < 0)
        return recusa(CampoLinha::Via, QStringLiteral("Marque a via de acesso utilizada."));
    if (e.itemTecnica < 0)
        return recusa(CampoLinha::Tecnica, QStringLiteral("Marque a técnica utilizada."));
    if (e.comProfissional) {
        if (!grauValido(e.grau))
            return recusa(CampoLinha::Grau, QStringLiteral("Informe o grau de participação."));
        if (e.codigoOpCPF.trimmed().isEmpty())
            return recusa(CampoLinha::CodigoOpCPF, QStringLiteral("Informe o código na operadora ou o CPF."));
        // The professional can be missing here even with comProfissional set, when he was not in
        // the dialog's list; then just the degree and the code are checked.
        if (e.profissional && regras.confereProfissional) {
            const QString r = regras.confereProfissional(*e.profissional);
            // The field comes from the wording of the refusal, case-sensitive: rewording a message
            // so that it loses "CPF" moves the focus to the professional's box.
            if (!r.isEmpty())
                return recusa(r.contains(QLatin1String("CPF")) ? CampoLinha::CodigoOpCPF : CampoLinha::Profissional, r);
        }
    }
    if (regras.procedimentoPorUltimo)
        if (auto r = procedimento())
            return r;
    return std::nullopt;
}

std::optional<RecusaDespesa> confereDespesa(const EntradaDespesa &e, const BuscaTaxa &busca,
                                            DespesaConferida *aceita)
{
    const auto recusa = [](CampoDespesa campo, const QString &mensagem) {
        return std::optional<RecusaDespesa>(RecusaDespesa{campo, mensagem});
    };
    const QString codigo = e.codigo.trimmed();
    if (codigo.isEmpty())
        return recusa(CampoDespesa::Codigo, QStringLiteral("O campo código é obrigatório."));
    if (e.taxa.trimmed().isEmpty())
        return recusa(CampoDespesa::Taxa, QStringLiteral("O campo TAXA é obrigatório."));
    if (e.quantidade == 0)
        return recusa(CampoDespesa::Quantidade, QStringLiteral("A quantidade está incorreta."));
    if (e.fator == 0)
        return recusa(CampoDespesa::Fator, QStringLiteral("A redução ou acréscimo está incorreta."));
    if (e.tabela.trimmed().isEmpty())
        return recusa(CampoDespesa::Tabela, QStringLiteral("A tabela TISS de terminologia deve ser informada."));

    // the fee, its kind, description and unit come from the typed code
    const QString naoCadastrada = QStringLiteral("Informe um código de taxa cadastrado para este convênio.");
    const std::optional<TaxaCadastrada> taxa = busca(codigo);
    if (!taxa)
        return recusa(CampoDespesa::Codigo, naoCadastrada);
    // A fee that is registered with a letter this guide does not write, such as "D", gets the same
    // answer as an unknown code.
    const QString tipo = tipoDespesa(taxa->tipoTaxa);
    if (tipo.isEmpty())
        return recusa(CampoDespesa::Codigo, naoCadastrada);
    if (!taxa->unidade)
        return recusa(CampoDespesa::Codigo,
                      QStringLiteral("A unidade de medida desta taxa não foi encontrada, confira o cadastro de taxas."));
    // A description of 150 characters passes and one of 151 is refused with both sizes, so the
    // text is not cut.
    if (taxa->descricao.size() > kLarguraDescricaoDespesa)
        return recusa(CampoDespesa::Taxa, GuiaLarguras::mensagem(QStringLiteral("Taxa"), kLarguraDescricaoDespesa,
                                                                 int(taxa->descricao.size())));
    // Filled on acceptance alone: after a refusal *aceita still holds what it held before. A null
    // pointer just asks for the check.
    if (aceita)
        *aceita = {tipo, taxa->descricao, *taxa->unidade};
    return std::nullopt;
}

} // namespace LinhaProcedimento
