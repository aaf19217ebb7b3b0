/*
 * Checks the values of an SP/SADT guide against the operator's rule row and works out the defaults
 * for its empty boxes. The checks are a fixed ordered table, built once, which ValidaCampos runs
 * over a copy of the values with the number of lines added. Aplicacampos leaves the guide it
 * receives untouched: it gathers proposed values and screen flags in a Padroes, and the caller has
 * to apply them. Its steps build on one another, since a later default looks at what an earlier
 * one has proposed. Without a rule row both take a shorter path, with a single check and fewer
 * defaults.
 */
#include "GuiaSADTAntigaRegras.h"

#include "GuiaAntigaCodigos.h"
#include "GuiaLarguras.h"
#include "myProcsTexto.h"

#include <QDate>

namespace GuiaSADTAntigaRegras {

namespace {

using RegrasGuiaAntiga::Regra;
namespace R = RegrasGuiaAntiga;

// A column missing from the map reads as an empty text, the same as a NULL one.
QString valor(const QVariantMap &g, const char *coluna)
{
    return g.value(QString::fromLatin1(coluna)).toString();
}

// Blank text counts as empty, but a number 0 does not, because its text is "0".
bool vazio(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// A rule of the operator's number, tested only while the number is not copied from the
// provider's number (CfgNumGuiaAtOp).
Regra doNumeroDaOperadora(Regra r)
{
    // The original test is copied first because r.falhas is about to be replaced, and the new
    // function still has to call it. Returning 0 means no failure, so the rule passes whenever
    // CfgNumGuiaAtOp is on.
    auto falhas = r.falhas;
    r.falhas = [falhas](const QVariantMap &g, const Restricoes &rr) {
        return rr.sim(QStringLiteral("CfgNumGuiaAtOp")) ? 0 : falhas(g, rr);
    };
    return r;
}

// Builds a rule that ignores the operator's settings and turns the yes or no of falha into the 1
// or 0 a rule returns. It still needs a rule row to be run, except for the last rule of the table.
Regra sempre(const QString &item, std::function<bool(const QVariantMap &)> falha, const QString &mensagem = {},
             Aviso aviso = Aviso::Nenhum)
{
    return {item, [falha](const QVariantMap &g, const Restricoes &) { return falha(g) ? 1 : 0; }, mensagem, aviso};
}

// The order of the list is the order in which the rules are handed to avalia(). For the card, the
// two guide numbers and the password, the required check comes first, then the form of the
// content, then maximum and minimum length.
QList<Regra> monta()
{
    const QString erroSenha = QStringLiteral("A senha deve conter somente números.");
    QList<Regra> l;
    l << R::obrigatorio(QStringLiteral("Pac_Matricula"), QStringLiteral("CfgNumCartao"),
                        QStringLiteral("Pac_Matricula"))
      << R::cartao(QStringLiteral("Pac_Matricula"), QStringLiteral("Pac_Matricula"))
      << R::maximo(QStringLiteral("Pac_Matricula"), QStringLiteral("CfgNumCatTamMax"),
                   QStringLiteral("CfgNumCatTamMaxNum"), QStringLiteral("Pac_Matricula"),
                   QStringLiteral("A carteirinha deve ter no máximo:"))
      << R::minimo(QStringLiteral("Pac_Matricula"), QStringLiteral("CfgNumCatTamMin"),
                   QStringLiteral("CfgNumCatTamMinNum"), QStringLiteral("Pac_Matricula"),
                   QStringLiteral("A carteirinha deve ter no mínimo:"))
      << R::obrigatorio(QStringLiteral("Pac_Validade"), QStringLiteral("CfgValidade"), QStringLiteral("Pac_Validade"))
      << doNumeroDaOperadora(R::obrigatorio(
             QStringLiteral("Con_NumAtribOp"), QStringLiteral("CfgNumGuiaAtOpObrig"), QStringLiteral("Con_NumAtribOp"),
             QStringLiteral("O número atribuído pela operadora é obrigatório."), Aviso::Erro))
      << doNumeroDaOperadora(R::numerico(
             QStringLiteral("Con_NumAtribOp"), QStringLiteral("CfgNumGuiaAtOpNum"), QStringLiteral("Con_NumAtribOp"),
             QStringLiteral("O número atribuído pela operadora deve conter somente números."), true))
      << doNumeroDaOperadora(R::maximo(QStringLiteral("Con_NumAtribOp"), QStringLiteral("CfgNumGuiaAtOpMax"),
                                       QStringLiteral("CfgNumGuiaAtOpMaxNum"), QStringLiteral("Con_NumAtribOp"),
                                       QStringLiteral("O número atribuído pela operadora deve ter no máximo:")))
      << doNumeroDaOperadora(R::minimo(QStringLiteral("Con_NumAtribOp"), QStringLiteral("CfgNumGuiaAtOpMin"),
                                       QStringLiteral("CfgNumGuiaAtOpMinNum"), QStringLiteral("Con_NumAtribOp"),
                                       QStringLiteral("O número atribuído pela operadora deve ter no mínimo:")))
      << R::obrigatorio(QStringLiteral("Con_NumGuiaPrincipal"), QStringLiteral("CfgNumGuiaPrin"),
                        QStringLiteral("Con_NumGuiaPrincipal"))
      << R::numerico(QStringLiteral("Con_NumGuiaPrincipal"), QStringLiteral("CfgNumGuiaPrinSoNum"),
                     QStringLiteral("Con_NumGuiaPrincipal"),
                     QStringLiteral("O número da guia principal deve conter somente números."))
      << R::maximo(QStringLiteral("Con_NumGuiaPrincipal"), QStringLiteral("CfgNumGuiaPrinMax"),
                   QStringLiteral("CfgNumGuiaPrinMaxNum"), QStringLiteral("Con_NumGuiaPrincipal"),
                   QStringLiteral("O número da guia principal deve ter no máximo:"), true)
      << R::minimo(QStringLiteral("Con_NumGuiaPrincipal"), QStringLiteral("CfgNumGuiaPrinMin"),
                   QStringLiteral("CfgNumGuiaPrinMinNum"), QStringLiteral("Con_NumGuiaPrincipal"),
                   QStringLiteral("O número da guia principal deve ter no mínimo:"), true)
      << R::obrigatorio(QStringLiteral("Con_Senha"), QStringLiteral("CfgSenha"), QStringLiteral("Con_Senha"))
      << R::numerico(QStringLiteral("Con_Senha"), QStringLiteral("CfgSenhaSoNum"), QStringLiteral("Con_Senha"),
                     erroSenha)
      << R::maximo(QStringLiteral("Con_Senha"), QStringLiteral("CfgSenhaMax"), QStringLiteral("CfgSenhaMaxNum"),
                   QStringLiteral("Con_Senha"), QStringLiteral("A senha  deve ter no máximo:"), true)
      << R::minimo(QStringLiteral("Con_Senha"), QStringLiteral("CfgSenhaMin"), QStringLiteral("CfgSenhaMinNum"),
                   QStringLiteral("Con_Senha"), QStringLiteral("A senha  deve ter no mínimo:"), true)
      // a password is stored with its validity: a refusal that names the box, not only its paint
      << sempre(
             QStringLiteral("Con_Validade_Senha"),
             [](const QVariantMap &g) {
                 // Fails only for a password without validity: "123" with an empty date is
                 // refused, while a blank password passes whatever the date holds. A validity
                 // without a password is not tested here.
                 return !valor(g, "Con_Senha").trimmed().isEmpty()
                        && vazio(g.value(QStringLiteral("Con_Validade_Senha")));
             },
             QStringLiteral("6-Validade: a validade da senha deve ser informada junto com a senha."), Aviso::Erro)
      << R::obrigatorio(QStringLiteral("Con_Data_Autorizacao"), QStringLiteral("CfgDataAutoriz"),
                        QStringLiteral("Con_Data_Autorizacao"))
      << R::obrigatorio(QStringLiteral("Con_DataSolicitacao"), QStringLiteral("CfgDataSolicitacao"),
                        QStringLiteral("Con_DataSolicitacao"))
      << R::obrigatorio(QStringLiteral("Con_IndicacaoClinica"), QStringLiteral("CfgIndicacaoClinica"),
                        QStringLiteral("Con_IndicacaoClinica"))
      // CfgCaraterAtend asks for the attendance type (box 32), not the character of box 21
      << R::obrigatorio(QStringLiteral("Con_TipoAtendimento"), QStringLiteral("CfgCaraterAtend"),
                        QStringLiteral("Con_TipoAtendimento"))
      << R::obrigatorio(QStringLiteral("Con_IndicaAcidente"), QStringLiteral("CfgTipoAtendimento"),
                        QStringLiteral("Con_IndicaAcidente"))
      << R::obrigatorio(QStringLiteral("Con_TipoConsulta"), QStringLiteral("CfgTipoCst"),
                        QStringLiteral("Con_TipoConsulta"))
      << R::obrigatorio(QStringLiteral("Con_MotivoEncerramento"), QStringLiteral("CfgMotEncerra"),
                        QStringLiteral("Con_MotivoEncerramento"))
      << sempre(
             QStringLiteral("linhas"),
             [](const QVariantMap &g) { return g.value(QStringLiteral("linhas")).toInt() < 1; },
             QStringLiteral("Pelo menos um procedimento deve ser informado."), Aviso::Erro);
    // The "linhas" rule has to remain the last one, because ValidaCampos picks it by position when
    // there is no rule row. New rules go before it.
    return l;
}

} // namespace

// The table is built on the first call and kept for the life of the program, so the returned
// reference stays valid and no rule may depend on a particular guide or operator.
const QList<Regra> &regras()
{
    static const QList<Regra> l = monta();
    return l;
}

// The guide's map has no line count of its own, so the number is placed in a copy under the key
// "linhas", where the last rule reads it. The caller's map is not changed.
QList<Falha> ValidaCampos(const QVariantMap &guia, int linhas, const Restricoes &r)
{
    QVariantMap g = guia;
    g.insert(QStringLiteral("linhas"), linhas);
    // Without a rule row there are no settings to test against, so only the need for at least one
    // procedure is checked; even the password and validity pair is skipped.
    if (!r.existe())
        return RegrasGuiaAntiga::avalia({regras().constLast()}, g, r);
    return RegrasGuiaAntiga::avalia(regras(), g, r);
}

// Returns the message of the first text that is too long, or an empty string when both fit. A text
// of 255 characters passes and one of 256 is refused. The length is taken untrimmed, so trailing
// spaces count.
QString confereTextos(const QVariantMap &guia)
{
    constexpr int kLarguraTexto = 255; // Con_IndicacaoClinica, Con_ObservacaoGuia
    for (const auto &[coluna, campo] : {std::pair{"Con_IndicacaoClinica", "23-Indicação Clínica"},
                                        std::pair{"Con_ObservacaoGuia", "58-Observação/Justificativa"}}) {
        const QString v = guia.value(QLatin1String(coluna)).toString();
        if (v.size() > kLarguraTexto)
            return GuiaLarguras::mensagem(QString::fromUtf8(campo), kLarguraTexto, int(v.size()));
    }
    return {};
}

// Derives the number from the guide's key with a width of 15 and "0" as filler. Both places in
// Aplicacampos that propose a provider number use it, so they agree.
QString numeroGuia(qint64 conCodigo)
{
    return myProcs::FullFill(QString::number(conCodigo), 15, QStringLiteral("0"));
}

// Proposes values column by column in p.colunas. With the exception of the requester, a box that
// already holds something is left alone.
Padroes Aplicacampos(const Restricoes &r, const Entrada &e)
{
    Padroes p;
    // the value as it stands after the changes so far
    auto atual = [&](const char *coluna) {
        const QString c = QString::fromLatin1(coluna);
        return p.colunas.contains(c) ? p.colunas.value(c) : e.guia.value(c);
    };
    auto poe = [&](const char *coluna, const QVariant &v) { p.colunas.insert(QString::fromLatin1(coluna), v); };
    // Makes the scheduled doctor the requester, replacing any requester already on the guide,
    // which is why the caller decides through medicoGuiaVazio when a rule row exists. The flag
    // tells the caller that the doctor shown has to be loaded again.
    auto requerenteDoAgendamento = [&] {
        poe("Med_IDSolicitante", e.guia.value(QStringLiteral("Med_ID")));
        poe("Cbo_CodigoSolicitante", e.guia.value(QStringLiteral("Cbo_Codigo")));
        p.recarregaMedicoGuia = true;
    };
    const qint64 conCodigo = e.guia.value(QStringLiteral("Con_Codigo")).toLongLong();

    if (r.existe()) {
        // Has to come before the general "N" further down: once "L" is proposed, that later test
        // finds the column filled and leaves it.
        if (r.sim(QStringLiteral("CfgDiretaLote")) && vazio(atual("Con_LiberaLote")))
            poe("Con_LiberaLote", QStringLiteral("L"));
        // The box is made read-only only when the number is proposed here; a number already stored
        // leaves the flag off.
        if (r.sim(QStringLiteral("CfgNumGuiaPrest")) && vazio(atual("Con_NumGuia"))) {
            p.numGuiaSomenteLeitura = true;
            poe("Con_NumGuia", numeroGuia(conCodigo));
        }
        // Comes after the provider's number because it copies it. With both settings on and both
        // boxes empty, the operator's number receives the number proposed just above.
        if (r.sim(QStringLiteral("CfgNumGuiaAtOp")) && vazio(atual("Con_NumAtribOp"))) {
            p.numAtribSomenteLeitura = true;
            poe("Con_NumAtribOp", atual("Con_NumGuia").toString());
        }
        if (r.sim(QStringLiteral("CfgSolicitanteMedAgendado")) && e.medicoGuiaVazio)
            requerenteDoAgendamento();
        if (vazio(atual("Con_CaraterAtend")))
            poe("Con_CaraterAtend", QStringLiteral("E"));
        using GuiaAntigaCodigos::ListaPadrao;
        // Pairs each setting with its code list and target column. The setting names do not match
        // the columns: CfgCaraterAtendPadrao fills the attendance type and
        // CfgTipoAtendimentoPadrao the accident indication, the same crossing as in the check
        // table.
        const struct
        {
            const char *regra;
            ListaPadrao lista;
            const char *coluna;
        } padroes[] = {{"CfgCaraterAtendPadrao", ListaPadrao::TipoAtendimento, "Con_TipoAtendimento"},
                       {"CfgTipoAtendimentoPadrao", ListaPadrao::Acidente, "Con_IndicaAcidente"},
                       {"CfgTipoCstPadrao", ListaPadrao::TipoConsultaE, "Con_TipoConsulta"}};
        for (const auto &d : padroes) {
            // Zero or a negative number means that the operator has no default for this box.
            const int n = r.numero(QString::fromLatin1(d.regra));
            if (n <= 0 || !vazio(atual(d.coluna)))
                continue;
            // A position for which the list gives no code proposes nothing, so the box stays empty
            // instead of receiving an empty text.
            const QString codigo = GuiaAntigaCodigos::codigoPadrao(d.lista, n);
            if (!codigo.isEmpty())
                poe(d.coluna, codigo);
        }
    } else {
        // With no rule row the requester is taken from the schedule unconditionally, without
        // looking at medicoGuiaVazio.
        requerenteDoAgendamento();
    }

    // Gives a number to any guide still without one, whether or not a rule row exists. The box
    // stays editable here, unlike under CfgNumGuiaPrest.
    if (vazio(atual("Con_NumGuia")))
        poe("Con_NumGuia", numeroGuia(conCodigo));

    // the card of the patient's slot of this operator
    const QString op = e.guia.value(QStringLiteral("Op_ID")).toString();
    // Both stay null when neither slot belongs to the operator, and the card is then not touched.
    // The test for an empty operator matters because an empty Op_ID would otherwise match an
    // unused slot. If both slots name the operator, the first wins.
    const char *matricula = nullptr;
    const char *validade = nullptr;
    if (!op.isEmpty() && e.paciente.value(QStringLiteral("Op_CodOP")).toString() == op) {
        matricula = "Pac_Matricula";
        validade = "Pac_Validade";
    } else if (!op.isEmpty() && e.paciente.value(QStringLiteral("Op_CodOP2")).toString() == op) {
        matricula = "Pac_Matricula2";
        validade = "Pac_Validade2";
    }
    // Number and validity are filled independently: a guide with its card number but no validity
    // receives only the validity. Whichever slot matched, the values go to the guide's single pair
    // of columns.
    if (matricula) {
        if (vazio(atual("Pac_Matricula")) && !vazio(e.paciente.value(QString::fromLatin1(matricula))))
            poe("Pac_Matricula", e.paciente.value(QString::fromLatin1(matricula)));
        if (vazio(atual("Pac_Validade")) && !vazio(e.paciente.value(QString::fromLatin1(validade))))
            poe("Pac_Validade", e.paciente.value(QString::fromLatin1(validade)));
    }

    if (vazio(atual("Con_AtendRN")))
        poe("Con_AtendRN", QStringLiteral("N"));
    // Reads the pending value as well as the stored one, so an "L" proposed under CfgDiretaLote is
    // kept and only a status still empty becomes "N".
    if (vazio(atual("Con_LiberaLote")))
        poe("Con_LiberaLote", QStringLiteral("N"));
    if (vazio(atual("Con_TipoSaida")))
        poe("Con_TipoSaida", QStringLiteral("5"));

    // nothing reported that is already so
    for (auto it = p.colunas.begin(); it != p.colunas.end();) {
        // Drops a proposal equal to the stored value: if Med_ID and Med_IDSolicitante are both 12,
        // the requester is not reported. A column that is absent or NULL on the guide keeps its
        // entry. The flags are not revised, so recarregaMedicoGuia stays set even then. erase()
        // returns the next position, which is why the loop advances only in the other branch.
        if (e.guia.contains(it.key()) && e.guia.value(it.key()) == it.value() && !e.guia.value(it.key()).isNull())
            it = p.colunas.erase(it);
        else
            ++it;
    }
    return p;
}

} // namespace GuiaSADTAntigaRegras
