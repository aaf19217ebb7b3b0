/*
 * Turns database rows of a doctor's payout lines into list rows, and decides what may be done with
 * a lot in each state. Offered lines, lot lines and extras each have a builder that reads columns
 * by name through Campos and returns a Linha. The mark in origemDados, set by the two lot
 * builders, then drives sorting, totals and colours. Separately, recusa and botoes read the lot's
 * state letter, one giving the message that stops an action and the other the buttons to enable.
 * Nothing here keeps state or writes to the database.
 */
#include "RepasseNovoRegras.h"

#include "ChangeLog.h"
#include "DinheiroBanco.h"
#include "GuiaCodigos.h"

#include <algorithm>

namespace RepasseNovo {

namespace {

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QString deTabela(const QString &codigo, std::initializer_list<std::pair<const char *, const char *>> tabela)
{
    // Trimming lets a code padded with blanks still match; an unknown code gives an empty text,
    // not an error.
    const QString c = codigo.trimmed();
    for (const auto &[k, t] : tabela)
        if (c == QLatin1String(k))
            return QString::fromUtf8(t);
    return {};
}

} // namespace

Dinheiro valorRepasse(const QVariant &pValorRec, const QVariant &pTipoRec, const QVariant &vrTotal,
                      const QVariant &vrUCO, const QVariant &vrFilme)
{
    // With VrTotal 100.00, PValorRec 80.00, UCO 15.00 and film 5.00, type "P" pays 60.00, while a
    // blank type starts from VrTotal and pays 80.00.
    const Dinheiro base = DinheiroBanco::le(texto(pTipoRec).trimmed().isEmpty() ? vrTotal : pValorRec);
    const Dinheiro v = base - DinheiroBanco::le(vrUCO) - DinheiroBanco::le(vrFilme);
    return v > Dinheiro() ? v : Dinheiro();
}

QString textoGrauPart(const QString &codigo)
{
    return GuiaCodigos::texto(GuiaCodigos::Conjunto::GrauParticipacao, codigo.trimmed());
}

QString textoTipoRec(const QString &codigo)
{
    return deTabela(codigo, {{"T", "Recebido"}, {"P", "Parcial"}, {"R", "Recurso"}, {"N", "Não Recebido"}});
}

QString textoTipoAdicional(const QString &codigo)
{
    return deTabela(codigo, {{"00", "Imposto"},
                             {"01", "Desconto"},
                             {"02", "Taxa"},
                             {"03", "Acréscimo"},
                             {"04", "Aluguel"},
                             {"05", "Outro tipo de despesa"}});
}

QString textoSituacao(const QString &codigo)
{
    return deTabela(codigo, {{"A", "Aberto"}, {"R", "Removido"}, {"F", "Liberado"}, {"P", "Pago"}});
}

QString textoFormaPgt(const QString &codigo)
{
    return deTabela(codigo,
                    {{"D", "Dinheiro"}, {"C", "Cheque"}, {"T", "Transferência"}, {"P", "PIX"}, {"O", "Outras Formas"}});
}

namespace {

// The columns both lists fill the same way from a line.
void camposDaLinha(Linha &l, const Campos &c)
{
    l.guiProcedID = c("GuiProcedID").toLongLong();
    l.medIDSis = c("Med_ID").toLongLong();
    l.nomePaciente = texto(c("NomePaciente"));
    l.codigoProcedimento = texto(c("CodigoProcedimento"));
    l.descricao = texto(c("Descricao"));
    l.qtde = c("Qtde");
    l.fatRedAcresc = c("FatRedAcresc");
    l.vrUnit = c("VrUnit");
    l.vrTotal = c("VrTotal");
    l.vrUCO = c("VrUCO");
    l.vrFilme = c("VrFilme");
    l.pValorRec = c("PValorRec");
    l.grauPart = textoGrauPart(texto(c("GrauPart")));
    // From here on the row holds the label, not the code, and an unknown code becomes empty. Code
    // that needs the letter must read the column itself.
    l.pTipoRec = textoTipoRec(texto(c("PTipoRec")));
    l.pMotivoNaoRecebeGlosa = texto(c("PMotivoNaoRecebeGlosa"));
    l.pRepasseF = texto(c("PRepasseF"));
    l.pRepasseLote = c("PRepasseLote");
    l.guID = c("GuID").toLongLong();
    l.cvnNome = texto(c("Op_Fantasia"));
}

} // namespace

Linha linhaOfertada(const Campos &c)
{
    Linha l;
    camposDaLinha(l, c);
    l.nomeProfissional = texto(c("NomeProfissional"));
    l.tipoItem = QStringLiteral("P");
    l.dataRealizacao = c("DataAtendimento").toDate();
    // Takes the raw PTipoRec column, not l.pTipoRec: a code missing from the label table would be
    // empty there and wrongly switch the base to VrTotal.
    l.vrPgFinal = valorRepasse(c("PValorRec"), c("PTipoRec"), c("VrTotal"), c("VrUCO"), c("VrFilme"));
    l.guRecSitua = texto(c("GuRecSitua")).trimmed();
    return l;
}

Linha linhaDoLote(const Campos &c)
{
    Linha l;
    camposDaLinha(l, c);
    l.nomeProfissional = texto(c("Profissional"));
    l.tipoItem = texto(c("TipoItem"));
    l.dataRealizacao = c("DataRealizacao").toDate();
    l.via = texto(c("Via"));
    l.tecnica = texto(c("Tecnica"));
    // Read as stored and not passed through valorRepasse, so it may differ from what the line's
    // present amounts would give.
    l.vrPgFinal = DinheiroBanco::le(c("VrPgMedico"));
    l.origemDados = QStringLiteral("G");
    return l;
}

Linha extraDoLote(const Campos &c, qint64 medId, const QString &nomeMedico, qint64 lote)
{
    Linha l;
    // Both ids carry the extra's own key, so guiProcedID names a procedure only when origemDados
    // is not "D".
    l.guiProcedID = l.guID = c("IdAdicionais").toLongLong();
    l.medIDSis = medId;
    l.nomeProfissional = nomeMedico;
    l.dataRealizacao = c("DataInclusao").toDate();
    l.tipoAdicional = texto(c("TipoAdicional")).trimmed();
    // The patient column shows the kind of extra, since an extra has no patient.
    l.nomePaciente = textoTipoAdicional(l.tipoAdicional);
    l.descricao = texto(c("TipoAdicionalObserv"));
    l.qtde = c("Qtde");
    l.vrUnit = c("Valor");
    const Dinheiro total = DinheiroBanco::le(c("ValorTotal"));
    // These variants hold a Dinheiro, whereas in procedure rows they hold whatever the column
    // returned; readers must cope with both.
    l.vrTotal = l.pValorRec = QVariant::fromValue(total);
    l.vrPgFinal = total;
    l.pTipoRec = QStringLiteral("Aplicado");
    l.pRepasseLote = lote;
    l.origemDados = QStringLiteral("D");
    return l;
}

void ordenaLote(QList<Linha> &linhas)
{
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
        // Descending order, because "G" compares greater than "D" and procedures must come first.
        if (a.origemDados != b.origemDados)
            return a.origemDados > b.origemDados;
        return a.dataRealizacao < b.dataRealizacao;
    });
}

TotaisLote totais(const QList<Linha> &lote)
{
    TotaisLote t;
    // Whatever is not marked "G" is added to the extras, so offered rows, whose mark is empty, do
    // not belong here. Deductions must arrive negative because nothing is subtracted: lines of
    // 500.00 with extras of -50.00 and 20.00 end at 470.00.
    for (const Linha &l : lote) {
        (l.origemDados == QLatin1String("G") ? t.linhas : t.extras) += l.vrPgFinal;
        ++t.itens;
    }
    return t;
}

Cor corOfertada(const Linha &l)
{
    // linhaOfertada has already trimmed this field, so a column of blanks counts as pending; any
    // other content counts as received.
    return l.guRecSitua.isEmpty() ? Cor::Pendente : Cor::Recebido;
}

Cor corDoLote(const Linha &l)
{
    if (l.origemDados == QLatin1String("G"))
        return Cor::Repasse;
    // Kind "03" is the one addition; every other kind, even an unknown one, is painted as a
    // deduction.
    return l.tipoAdicional == QLatin1String("03") ? Cor::Acrescimo : Cor::Deducao;
}

QString linhaLog(const QString &acao)
{
    // ChangeLog puts " - " between the user and the text; the action texts bring their own.
    const QString separador = QStringLiteral(" - ");
    return ChangeLog::line(acao.startsWith(separador) ? acao.mid(separador.size()) : acao);
}

// Checks the state text alone, as the caller last read it, so the lot service checks again under
// its lock before writing. The switch has no default: an action added without a case would reach
// the last return and be allowed.
std::optional<QString> recusa(Acao acao, const QString &situacao)
{
    const QString s = situacao.trimmed();
    const bool nenhum = s.isEmpty();
    const bool aberto = s == QLatin1String("A");
    switch (acao) {
    case Acao::VerLancamentos:
        // Wrapping the message in std::optional gives both branches of the conditional a common
        // type; a bare QString beside nullopt would not compile.
        return nenhum ? std::optional(kMsgSelecionePesquisar) : std::nullopt;
    case Acao::Incluir:
    case Acao::IncluirTodos:
        if (nenhum)
            return kMsgSelecioneIncluir;
        return aberto ? std::nullopt : std::optional(kMsgSoAberto);
    case Acao::Remover:
        return aberto ? std::nullopt : std::optional(kMsgRemoverReabra);
    case Acao::RemoverTodos:
        if (nenhum)
            return kMsgSelecioneRemover;
        return aberto ? std::nullopt : std::optional(kMsgRemoverReabra);
    case Acao::GerarNovo:
        // Passes in any state because the selected lot does not decide this;
        // RepasseNovoLotes::novo refuses while the doctor has a lot open or released.
        return std::nullopt;
    case Acao::Liberar:
        if (nenhum)
            return kMsgSelecioneLote;
        return aberto ? std::nullopt : std::optional(kMsgNaoLibera);
    case Acao::Pagar:
        if (nenhum)
            return kMsgSelecioneLote;
        return s == QLatin1String("F") ? std::nullopt : std::optional(kMsgSoLiberadoPaga);
    case Acao::Reabrir:
        if (nenhum)
            return kMsgSelecioneLote;
        return s == QLatin1String("F") || s == QLatin1String("P") ? std::nullopt : std::optional(kMsgJaAberto);
    case Acao::Excluir:
        if (nenhum)
            return kMsgSelecioneLote;
        return aberto ? std::nullopt : std::optional(kMsgNaoRemoveLote);
    case Acao::Extras:
        if (nenhum)
            return kMsgSelecioneLote;
        return aberto ? std::nullopt : std::optional(kMsgSoAberto);
    case Acao::VerLog:
    case Acao::Comprovantes:
        return nenhum ? std::optional(kMsgSelecioneLote) : std::nullopt;
    case Acao::Imprimir:
        return nenhum ? std::optional(kMsgSelecioneImprimir) : std::nullopt;
    }
    return std::nullopt;
}

// Follows the same state rules as recusa and adds whether there are rows to act on. For "F" with
// offered lines, the four viewing buttons, pay, reopen and new lot are on, while include and
// remove stay off.
Botoes botoes(const QString &situacao, bool haOfertadas, bool loteComLinhas, bool extrasAntes)
{
    const QString s = situacao.trimmed();
    const bool lote = !s.isEmpty();
    const bool a = s == QLatin1String("A"), f = s == QLatin1String("F"), p = s == QLatin1String("P");
    Botoes b;
    b.verLancamentos = b.comprovantes = b.verLog = b.imprimir = lote;
    b.excluir = b.liberar = a;
    b.pagar = f;
    b.reabrir = f || p;
    b.extras = lote ? a : extrasAntes;
    b.incluirTodos = b.incluir = a && haOfertadas;
    b.removerTodos = b.remover = a && loteComLinhas;
    // Depends on offered lines alone, so a new lot can be started with none selected.
    b.gerarNovo = haOfertadas;
    return b;
}

} // namespace RepasseNovo
