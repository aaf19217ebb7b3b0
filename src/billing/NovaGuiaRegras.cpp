/*
 * Every answer here is worked out from the arguments alone: nothing opens a query, shows a message
 * or keeps state between calls. The two SQL texts are constants that the caller runs with its own
 * parameters, while especialidades() turns a doctor's codes and titles into radio texts and a
 * selection. confere() takes one page and a snapshot of the form and hands the message back as
 * data. Its date page tests the text with dataExecucao(), so a text that passes is one the same
 * function can turn into a day.
 */
#include "NovaGuiaRegras.h"

#include "FaturaGuiasPesquisa.h"

namespace NovaGuia {

// UNION, unlike UNION ALL, drops equal rows, so a patient with the same operator in both slots
// gets it listed once. The inner joins leave out a slot whose code is empty or unknown; with
// neither slot matched the list is empty.
const QString kSqlPacConv = QStringLiteral(
    "SELECT Op_ID, Op_Fantasia\n"
    "FROM(\n"
    "Select O1.Op_ID, O1.Op_Fantasia\n"
    "FROM  vestrel35_clientes.cad_paciente P1 JOIN vestrel35_clientes.cad_operadoras O1 ON(O1.Op_ID = P1.Op_CodOP)\n"
    "WHERE P1.Pac_Codigo=:pPacCodigo AND P1.Cli_ID=:pCliID\n"
    "UNION\n"
    "Select O2.Op_ID, O2.Op_Fantasia\n"
    "FROM  vestrel35_clientes.cad_paciente P2 JOIN vestrel35_clientes.cad_operadoras O2 ON(O2.Op_ID = P2.Op_CodOP2)\n"
    "WHERE P2.Pac_Codigo=:pPacCodigo AND P2.Cli_ID=:pCliID\n"
    ")\n"
    "AS TB");

// The outer joins keep a doctor whose CBO code is missing or not in the table; an inner join would
// drop that doctor from the list. The title then arrives null, which especialidades() reads as no
// title.
const QString kSqlMedicos = QStringLiteral(
    "Select Med_ID, Med_Nome, Med_CPF, Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_CRM, Med_Conselho, M.Cbo_Codigo, "
    "C.Cbo_Descricao, M.Cbo_Codigo2, T.Cbo_Descricao AS Cbo_Descricao_1\n"
    "from vestrel35_clientes.cad_medicos M left outer join vestrel35_clientes.tiss_cbo C ON(M.Cbo_Codigo = "
    "C.Cbo_Codigo) left outer join \n"
    "vestrel35_clientes.tiss_cbo T ON(M.Cbo_Codigo2 = T.Cbo_Codigo)\n"
    "Where Cli_ID=:pCliID AND Med_Status='A'\n"
    "ORDER BY Med_Nome");

namespace {

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A key compared as the lookup does: two empty values are the same, an empty and a set one differ.
bool diferente(const QVariant &a, const QVariant &b)
{
    const QString ta = texto(a);
    const QString tb = texto(b);
    // Emptiness is settled before the numeric comparison, because an empty value converts to 0 and
    // would otherwise equal a real key 0.
    if (ta.isEmpty() || tb.isEmpty())
        return ta.isEmpty() != tb.isEmpty();
    // Comparing as integers makes the text "12" and the number 12 the same key.
    return a.toLongLong() != b.toLongLong();
}

} // namespace

Especialidades especialidades(const QVariant &cbo1, const QVariant &descricao1, const QVariant &cbo2,
                              const QVariant &descricao2)
{
    Especialidades e;
    if (!texto(descricao1).isEmpty()) {
        e.mostraPrimeira = true;
        e.textoPrimeira = texto(cbo1) + QStringLiteral(" - ") + texto(descricao1);
    }
    if (!texto(descricao2).isEmpty()) {
        e.mostraSegunda = true;
        e.textoSegunda = texto(cbo2) + QStringLiteral(" - ") + texto(descricao2);
    }
    using S = Especialidades::Selecao;
    // With both radios showing, the current choice stands; with just one, it is chosen for the
    // user. A first title of "Cardiologia" and a blank second give Primeira, and two blank titles
    // give Nenhuma.
    e.selecao = e.mostraPrimeira && e.mostraSegunda ? S::Mantem
                : e.mostraPrimeira                  ? S::Primeira
                : e.mostraSegunda                   ? S::Segunda
                                                    : S::Nenhuma;
    return e;
}

std::optional<QString> confere(Pagina pagina, const Estado &e)
{
    switch (pagina) {
    case Pagina::Guia:
        if (e.tipoGuia.trimmed().isEmpty())
            return QStringLiteral("Informe o tipo de guia a ser gerada.");
        return std::nullopt;
    case Pagina::Paciente:
        if (e.nomePaciente.trimmed().isEmpty())
            return QStringLiteral("Selecione o paciente.");
        // Refused only when the operator differs from both slots: 12 against slots 12 and 30
        // passes. A null operator counts as equal to an empty slot, so it can get through here and
        // is then caught by the text check below.
        if (diferente(e.operadora, e.opPaciente1) && diferente(e.operadora, e.opPaciente2))
            return QStringLiteral(
                "O convênio selecionado para gerar a guia não esta cadastrado para este paciente, "
                "clique em localizar e depois em alterar dados deste paciente e cadastre o convênio.");
        if (e.textoOperadora.trimmed().isEmpty())
            return QStringLiteral("Selecione o convênio, caso não tenha nenhum listado, utilize a função localizar "
                                  "paciente e cadastre o convênio.");
        return std::nullopt;
    case Pagina::Profissional:
        if (e.medico.isNull() || e.textoMedico.trimmed().isEmpty())
            return QStringLiteral("Selecione o médico.");
        if (!e.especialidadeMarcada)
            return QStringLiteral("Marque a especialidade.");
        return std::nullopt;
    case Pagina::Data:
        // An empty edit, or one left half typed: no day to hand back.
        if (!FaturaGuias::dataPreenchida(e.data) || !dataExecucao(e.data).isValid())
            return QStringLiteral("Informe a data da execução.");
        return std::nullopt;
    }
    return std::nullopt;
}

QDate dataExecucao(const QString &t)
{
    return FaturaGuias::dia(t);
}

} // namespace NovaGuia
