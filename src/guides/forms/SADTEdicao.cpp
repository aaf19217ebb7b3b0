/*
 * Turns a click on a header item of the SP/SADT editor into a logged change of the guide shown.
 * registra() walks the table for the editor's side, names the widgets and ties the item names to
 * one shared click handler. A click re-reads the guide first; if it may still change, the row's
 * kind picks the prompt, picker, dialog or question. Apart from the charge-kind switch, which
 * calls the editor's own methods, the edit goes out through the altera callback, directly or by
 * way of GuiaEdicao, as a function that receives the locked guide and returns log lines and column
 * values. The rules above the table work only on the values passed to them.
 */
#include "SADTEdicao.h"

#include "GuiaTela.h"

#include "Clock.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "GuiaConsultaComum.h"
#include "GuiaConsultaGravacao.h"
#include "GuiaLarguras.h"
#include "GuiaSADT.h"
#include "GuiaSPSADTEditorV400.h"
#include "Session.h"
#include "frmContratadoExecutante.h"
#include "frmIndicacaoAcidente.h"
#include "frmIndicacaoClinicaF.h"
#include "frmIndicadorCoberturaEspecial.h"
#include "frmInformarData.h"
#include "frmMotivoDoEncerrameentoAtendimento.h"
#include "frmObservacaoJustificativa.h"
#include "frmRegimeInternacao.h"
#include "frmSaudeOcupacional.h"
#include "frmSelecionaContratadoSolicitante.h"
#include "frmTipoAtendimento.h"
#include "frmTipodeConsulta.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace SADTEdicao {

namespace {

// Log and refusal texts carry accents, so their literals go through UTF-8; QLatin1String, used
// here for column and object names, would garble them and suits plain ASCII only.
QString s(const char *t)
{
    return QString::fromUtf8(t);
}

// Any answer but Yes returns false, so callers need to test just one result before they write.
bool pergunta(const QString &texto)
{
    return Dialogs::messageBox(texto, GuiaAlteracao::tituloPadrao(), Dialogs::Icon::Question,
                               Dialogs::Yes | Dialogs::No, Dialogs::No)
           == Dialogs::Yes;
}

// A null or unreadable date gives an empty text, so the log line then has nothing between "de: "
// and " para: ".
QString textoData(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(frmInformarData::formatoCurto()) : QString();
}

// One number's rules: five column names of the operator's rule row (a digits-only flag, then flag
// and limit for the maximum and for the minimum) and the three refusal texts. The pointers refer
// to string literals, so copies and references stay valid.
struct Regra
{
    const char *soNumeros;
    const char *maximo;
    const char *maximoNum;
    const char *minimo;
    const char *minimoNum;
    const char *naoNumerico;
    const char *longo;
    const char *curto;
};

// The sets are function statics, so the returned reference outlives the call.
const Regra &regra(Numero n)
{
    static const Regra operadora{
        "CfgNumGuiaAtOpNum",
        "CfgNumGuiaAtOpMax",
        "CfgNumGuiaAtOpMaxNum",
        "CfgNumGuiaAtOpMin",
        "CfgNumGuiaAtOpMinNum",
        "O número da guia na operadora só pode conter números",
        "O tamanho máximo do número da guia da operadora não esta correto, confirme o tamanho.",
        "O tamanho mínimo do número da guia da operadora não esta correto, confirme o tamanho."};
    static const Regra principal{
        "CfgNumGuiaPrinSoNum",
        "CfgNumGuiaPrinMax",
        "CfgNumGuiaPrinMaxNum",
        "CfgNumGuiaPrinMin",
        "CfgNumGuiaPrinMinNum",
        "O número da guia da guia principal só pode conter números.",
        "O tamanho máximo do número da guia da guia principal não esta correto, confirme o tamanho.",
        "O tamanho mínimo do número da guia da guia principal não esta correto, confirme o tamanho."};
    static const Regra senha{"CfgSenhaSoNum",
                             "CfgSenhaMax",
                             "CfgSenhaMaxNum",
                             "CfgSenhaMin",
                             "CfgSenhaMinNum",
                             "A senha deve conter somente números.",
                             "O tamanho máximo da senha não esta correto, confirme o tamanho.",
                             "O tamanho mínimo da senha não esta correto, confirme o tamanho."};
    switch (n) {
    case Numero::Operadora:
        return operadora;
    case Numero::Principal:
        return principal;
    // Senha leaves the switch for the return below it. Every path thus returns, and without a
    // default label the compiler can warn when a new Numero has no case.
    case Numero::Senha:
        break;
    }
    return senha;
}

} // namespace

// --- pure rules ------------------------------------------------------------------------------------

QString falhaNumero(Numero numero, const QString &texto, const GuiaRegras::Restricoes &r)
{
    const Regra &g = regra(numero);
    const auto c = [](const char *col) { return QLatin1String(col); };
    // without the digits-only flag no length rule applies
    if (!r.sim(c(g.soNumeros)))
        return {};
    // Lengths are measured on the trimmed text: "  123 " counts as 3 characters.
    const QString t = texto.trimmed();
    if (!GuiaRegras::soNumeros(t))
        return s(g.naoNumerico);
    // With both length flags on, a maximum of 10 and a minimum of 8, a number of 11 digits gets
    // the long message, one of 7 the short one, and 8 to 10 digits pass. The limits themselves are
    // inclusive.
    if (r.sim(c(g.maximo)) && t.size() > r.numero(c(g.maximoNum)))
        return s(g.longo);
    if (r.sim(c(g.minimo)) && t.size() < r.numero(c(g.minimoNum)))
        return s(g.curto);
    return {};
}

// Works from dates handed in, today included, so the same arguments give the same range whatever
// the clock says.
Faixa faixaData(Data data, const QDate &referencia, const QDate &atendimento, const QDate &atual, const QDate &hoje)
{
    const QDate ref = referencia.isValid() ? referencia : hoje;
    Faixa f;
    switch (data) {
    case Data::ValidadeSenha: {
        // The password's validity is anchored on the attendance date and falls back to the
        // reference only when that is missing. With no reference and an attendance on 10 March,
        // the base here is 10 March, while the request date below is anchored on today. The stored
        // date is not passed on, unlike in the other two cases.
        const QDate base = atendimento.isValid() ? atendimento : ref;
        f = FaixaData::faixa(QDate(), base, base, 1, 1);
        break;
    }
    case Data::Autorizacao:
        f = FaixaData::faixa(atual, hoje, ref, 1, 3);
        break;
    case Data::Solicitacao:
        f = FaixaData::faixa(atual, ref, ref, 5, 0);
        break;
    }
    // Clamping after the switch covers all three cases, so a stored date outside the range is
    // moved to fit before the dialog proposes it.
    f.proposta = FaixaData::dentro(f.proposta, f.minima, f.maxima);
    return f;
}

QString mensagemSemSenha()
{
    return QStringLiteral("A validade da senha só poderá ser informada após preencher o campo senha.");
}

QString logSemTipoConsulta()
{
    return QStringLiteral("Alterou o tipo de consulta para nenhum, pois apenas o atendimento 04 consulta permite dados "
                          "da consulta.");
}

// Works on the change being built, so the type of attendance and the emptied consultation type are
// written together. Going from "04" to "05" on a guide with a consultation type adds a second log
// line and an empty TipoConsulta; with a blank type, or with "04" as the new code, the change
// stays as it was.
void completaTipoAtendimento(const GuiaAlteracao::GuiaTravada &g, const QString &novo, GuiaAlteracao::Alteracao &a)
{
    if (novo == QLatin1String("04") || g.texto(QStringLiteral("TipoConsulta")).trimmed().isEmpty())
        return;
    a.log << logSemTipoConsulta(); // after the attendance's line: on top
    a.colunas[QStringLiteral("TipoConsulta")] = QString();
}

// Only "1" leads to 2; any other stored code, blank included, is asked about as a change to 1.
// calculoCarater() makes the same test, and the two must stay in step or the answer would confirm
// a different change.
QString perguntaCarater(const QString &atual)
{
    return atual.trimmed() == QLatin1String("1")
               ? QStringLiteral("Alterar o caráter de atendimento para 2 - Urgência/Emergência?")
               : QStringLiteral("Alterar o caráter de atendimento para 1 - Eletivo?");
}

// The direction is settled here from the code the question was built on, not from the locked
// guide, so what is written is what the user agreed to.
GuiaAlteracao::Calculo calculoCarater(const QString &atual)
{
    const bool paraDois = atual.trimmed() == QLatin1String("1");
    return [paraDois](const GuiaAlteracao::GuiaTravada &) {
        GuiaAlteracao::Alteracao a;
        a.log << (paraDois ? QStringLiteral("Alterou o caráter de atendimento de: 1 para 2 ")
                           : QStringLiteral("Alterou o caráter de atendimento de: 2 para 1 "));
        a.colunas[QStringLiteral("CaraterAtendimento")] = paraDois ? QStringLiteral("2") : QStringLiteral("1");
        return a;
    };
}

// The lambda holds copies of its arguments because it runs later, inside the write, when the
// dialog's values may be gone. The previous requester's name for the log comes from the locked
// guide instead of the screen.
GuiaAlteracao::Calculo calculoSolicitante(const GuiaConsultaRegras::Clinica &clinica, const QSqlRecord &medico,
                                          const QString &uf, const QString &cbo)
{
    return [clinica, medico, uf, cbo](const GuiaAlteracao::GuiaTravada &g) {
        const QString nome = medico.value(QStringLiteral("Med_Nome")).toString();
        GuiaAlteracao::Alteracao a;
        a.log << QStringLiteral("Alterou o profissional solicitante de: ")
                     + g.texto(QStringLiteral("NomeProfSolicitante")) + QStringLiteral(" para: ") + nome;
        // a guide billed by a cooperative keeps the cooperative as its executant
        if (g.texto(QStringLiteral("GuTipoCobranca")).trimmed() != QLatin1String("O")) {
            // The clinic fills both roles, so the same document number and name go to the
            // executant and the requester columns. For "O" these three keys stay out of the map,
            // and the change carries no executant values.
            a.colunas[QStringLiteral("CodigoOperadora")] = clinica.cnpjCpf;
            a.colunas[QStringLiteral("NomeContratadoExecutante")] = clinica.nome;
            a.colunas[QStringLiteral("CnesExecutante")] = clinica.regAns;
        }
        a.colunas[QStringLiteral("ContratadoSolOperadora")] = clinica.cnpjCpf;
        a.colunas[QStringLiteral("NomeContratadoSol")] = clinica.nome;
        a.colunas[QStringLiteral("NomeProfSolicitante")] = nome;
        a.colunas[QStringLiteral("ConselhoProfSol")] = medico.value(QStringLiteral("Med_CRMTabTISS")).toString();
        a.colunas[QStringLiteral("NumeroConsSol")] = medico.value(QStringLiteral("Med_CRMNum")).toString();
        // "N/I" is the picker's mark for no state and is stored as an empty text; other codes go
        // in as they are.
        a.colunas[QStringLiteral("UFProfSol")] = uf == QLatin1String("N/I") ? QString() : uf;
        a.colunas[QStringLiteral("CBOSol")] = cbo;
        // a register value longer than its column is refused, naming the field
        GuiaSADT::confereCopias(a.colunas);
        return a;
    };
}

// The helper takes the code before the name, the reverse of this function's order. All are
// strings, so the compiler would not notice a swap.
GuiaAlteracao::Calculo calculoExecutante(const QString &nome, const QString &codigo, const QString &cnes)
{
    return GuiaEdicao::calculoContratado(GuiaEdicao::executante(), codigo, nome, cnes);
}

// --- the table -------------------------------------------------------------------------------------

namespace {

// A prompt edits the item of the column it writes.
Item prompt(const char *objeto, const char *coluna, const char *log, int limite)
{
    Item i;
    i.objeto = QLatin1String(objeto);
    // The written column doubles as the item name, so the click is registered under the same name.
    // noValor keeps its default of true; rows that name a caption must reset it.
    i.itens << QLatin1String(coluna);
    i.tipo = Tipo::Prompt;
    i.coluna = QLatin1String(coluna);
    i.log = s(log);
    i.limite = limite;
    return i;
}

// For the kinds that are not prompts: limite stays 0, and for a row with several names the first
// one decides which widget gets the object name.
Item item(const char *objeto, bool noValor, QStringList itens, Tipo tipo, const char *coluna, const char *log)
{
    Item i;
    i.objeto = QLatin1String(objeto);
    i.noValor = noValor;
    i.itens = std::move(itens);
    i.tipo = tipo;
    i.coluna = QLatin1String(coluna);
    i.log = s(log);
    return i;
}

// The item's name and the written column are separate arguments because they can differ: a click
// on "TipoAtendimentoD" changes "TipoAtendimento". An empty answer counts as an edit unless
// vazioNaoAltera is set.
template <class Dialogo>
Item seletor(const char *objeto, bool noValor, const char *nome, const char *coluna, const char *log,
             bool vazioNaoAltera = false)
{
    Item i = item(objeto, noValor, {QLatin1String(nome)}, Tipo::Seletor, coluna, log);
    i.cria = [](QWidget *pai, const QString &atual) -> TSeletorTexto * { return new Dialogo(atual, pai); };
    i.vazioNaoAltera = vazioNaoAltera;
    return i;
}

// Only the provider number's row depends on the side; the other rows are the same in both tables.
QList<Item> monta(bool faturamento)
{
    // the items by their names (the view's columns)
    const auto n = [](std::initializer_list<const char *> nomes) {
        QStringList l;
        for (const char *x : nomes)
            l << QLatin1String(x);
        return l;
    };
    QList<Item> t;
    Item prestador =
        prompt(faturamento ? "Label28" : "DBText6", "NumGuiaPrestador", "Alterou o código do prestador de: ", 20);
    // The object name and this flag go together: "Label28" is a caption on the billing side,
    // "DBText6" a value on the clinic side. Changing one without the other would name the wrong
    // widget.
    prestador.noValor = !faturamento;
    t << prestador;
    t << prompt("DBText7", "NumGuiaOperadora", "Alterou o código da operadora de: ", 20);
    t << prompt("DBText12", "NumGuiaSolIntern", "Alterou o código da guia principal de: ", 20);
    t << prompt("DBText14", "Senha", "Alterou a senha de: ", 20);
    // the social name's column holds 70
    Item social = prompt("Label8", "NomeSocial", "Alterou o nome social de: ", 70);
    social.noValor = false;
    t << social;
    t << item("DBText15", true, n({"SenhaValidade"}), Tipo::Data, "SenhaValidade", "Alterou a validade da senha de: ");
    t << item("Label12", false, n({"DataAutoriz"}), Tipo::Data, "DataAutoriz", "Alterou a data de autorização de: ");
    t << item("DBText40", true, n({"DataSolicita"}), Tipo::Data, "DataSolicita",
              "Alterou a data de solicitação de: ");
    // Three items open the same edit, and the first one carries the object name. The log text is
    // empty because the handler for this kind does not read it; the change is built by
    // GuiaEdicao::calculoPaciente().
    t << item("Label7", false, n({"NomePaciente", "NumCarteira", "ValidadeCarteira"}), Tipo::Paciente, "NomePaciente",
              "");
    // the requester's value "Solicitante:" names the block's component
    t << item("DBText16", true,
              n({"NomeProfSolicitante", "ContratadoSolOperadora", "NomeContratadoSol", "ConselhoProfSolD",
                 "NumeroConsSol", "UFSD", "CBOSolD"}),
              Tipo::Solicitante, "NomeProfSolicitante", "Alterou o profissional solicitante de: ");
    t << item("DBText25", true, n({"NomeContratadoExecutante", "CodigoOperadora", "CnesExecutante"}),
              Tipo::Executante, "NomeContratadoExecutante", "Alterou o executante de: ");
    // The last argument makes an empty answer leave the type of attendance alone; the clinical
    // indication's row does the same. In the other pickers an empty answer can clear the field.
    t << seletor<TTipoAtendimento>("DBText26", true, "TipoAtendimentoD", "TipoAtendimento", "Alterou o tipo de atendimento de: ", true);
    t << seletor<TRegimeInternacao>("DBText28", true, "RegimeAtendimentoD", "RegimeAtendimento", "Alterou o regime de atendimento de: ");
    t << seletor<TSaudeOcupacional>("DBText29", true, "SaudeOcupacionalD", "SaudeOcupacional", "Alterou a Saúde Ocupacional de: ");
    t << seletor<TIndicacaoAcidente>("Label30", false, "IndicacaoAcidenteD", "IndicacaoAcidente", "Alterou a indicação de acidente de: ");
    t << seletor<TTipodeConsulta>("Label35", false, "TipoConsultaD", "TipoConsulta", "Alterou o tipo de consulta de: ");
    t << seletor<TMotivoDoEncerrameentoAtendimento>("Label37", false, "MotivoEncerraAtendD", "MotivoEncerraAtend", "Alterou o Motivo do encerramento de: ");
    t << seletor<TIndicadorCoberturaEspecial>("DBText45", true, "CoberturaEspecialD", "CoberturaEspecial", "Alterou o indicador de cobertura especial de: ");
    t << seletor<TIndicacaoClinicaF>("DBText41", true, "IndicacaoClinica", "IndicacaoClinica", "Alterou a indicação clínica de: ", true);
    t << seletor<TObservacaoJustificativa>("DBMemo1", true, "ObservacaoJustificativa", "ObservacaoJustificativa",
                                           "Alterou a Observação/Justificativa de: ");
    // These last three kinds ignore the row's log text, so it is left empty; their wording comes
    // from the code that carries out the edit.
    t << item("DBText37", true, n({"RecemNascido"}), Tipo::RecemNato, "AtendimentoRN", "");
    t << item("DBText39", true, n({"CaraterAtendimentoD"}), Tipo::Carater, "CaraterAtendimento", "");
    t << item("DBText31", true, n({"TipodeFatura"}), Tipo::TipoCobranca, "GuTipoCobranca", "");
    return t;
}

} // namespace

// Both tables are built on the first call, whichever side asks, and live until the program ends,
// so callers may keep the reference.
const QList<Item> &itens(bool faturamento)
{
    static const QList<Item> clinica = monta(false);
    static const QList<Item> faturamentoT = monta(true);
    return faturamento ? faturamentoT : clinica;
}

// Starts from the table's row, then adjusts by column. Where a ready-made prompt from GuiaEdicao
// is assigned, it replaces the whole struct, so the row's limit, column and log no longer count
// for the provider number, the operator number and the social name.
GuiaEdicao::Prompt prompt(const Item &item, const GuiaRegras::Restricoes &r)
{
    GuiaEdicao::Prompt p;
    p.limite = item.limite;
    p.coluna = item.coluna;
    p.log = item.log;
    // The rule row is captured by value because the prompt calls the rule after this function has
    // returned.
    const auto regraDe = [r](Numero n) { return [r, n](const QString &v) { return falhaNumero(n, v, r); }; };
    if (item.coluna == QLatin1String("NumGuiaPrestador")) {
        p = GuiaEdicao::promptPrestador(); // unique in the clinic
    } else if (item.coluna == QLatin1String("NumGuiaOperadora")) {
        p = GuiaEdicao::promptOperadora();
        // Both settings must follow the assignment above, which would otherwise overwrite them.
        p.numeroOperadora = false; // the SP/SADT rules below
        p.regra = regraDe(Numero::Operadora);
    } else if (item.coluna == QLatin1String("NumGuiaSolIntern")) {
        p.caption = QStringLiteral("Código da Guia Principal (Somente em paciente Internado ou cobrança de honorário "
                                   "médico em separado para procedimentos ambulatoriais");
        p.texto = QStringLiteral("Informe o código da guia principal, tamanho máximo 20.");
        p.regra = regraDe(Numero::Principal);
        p.aceitaVazio = true; // clearing the number is an edit
    } else if (item.coluna == QLatin1String("Senha")) {
        p.caption = QStringLiteral("Senha");
        p.texto = QStringLiteral("Informe a senha, tamanho máximo 20.");
        p.regra = regraDe(Numero::Senha);
    } else if (item.coluna == QLatin1String("NomeSocial")) {
        p = GuiaEdicao::promptNomeSocial();
    }
    return p;
}

// --- the clicks ------------------------------------------------------------------------------------

namespace {

// Carries out the edits for one editor. It keeps a reference to that editor, so it must not be
// used after the editor is destroyed, and its own copy of the altera callback.
class Cliques
{
public:
    Cliques(TGuiaSPSADTEditorV400 &editor, std::function<bool(const GuiaAlteracao::Calculo &)> altera)
        : m_editor(editor), m_altera(std::move(altera))
    {}

    void executa(const Item &item) const
    {
        // a guide put in a lot (or gone) meanwhile: nothing opens
        if (recusa())
            return;
        switch (item.tipo) {
        case Tipo::Prompt:
            // The rule row is looked up at each click, so the limits follow the operator that
            // applies at that moment.
            GuiaEdicao::prompt(editor(), prompt(item, restricoes()), {});
            break;
        case Tipo::Data:
            data(item);
            break;
        case Tipo::Seletor: {
            GuiaEdicao::OpcoesSeletor o;
            o.vazioNaoAltera = item.vazioNaoAltera;
            // Only this picker has a follow-up, which adds the emptied consultation type to the
            // same change.
            if (item.coluna == QLatin1String("TipoAtendimento"))
                o.completa = completaTipoAtendimento;
            GuiaEdicao::seletor(
                editor(), [&](const QString &atual) { return item.cria(&m_editor, atual); }, item.coluna, item.log, o);
            break;
        }
        case Tipo::Paciente:
            paciente();
            break;
        case Tipo::Solicitante:
            solicitante();
            break;
        case Tipo::Executante:
            executante();
            break;
        case Tipo::TipoCobranca:
            tipoCobranca();
            break;
        case Tipo::RecemNato:
            GuiaEdicao::recemNato(editor(), GuiaAlteracao::tituloPadrao());
            break;
        case Tipo::Carater: {
            // One reading of the code feeds both the question and the change, so they cannot
            // disagree about the direction.
            const QString atual = guia().value(QStringLiteral("CaraterAtendimento")).toString();
            if (pergunta(perguntaCarater(atual)))
                m_altera(calculoCarater(atual));
            break;
        }
        }
    }

private:
    bool faturamento() const { return m_editor.lado() == GuiaConsultaRegras::Lado::Faturamento; }
    const QSqlRecord &guia() const { return m_editor.vista().guia; }
    // True only on the billing side, for a guide whose GuRegOrigem is -1. paciente() then
    // refreshes other datasets, and tipoCobranca() refuses the switch.
    bool semConsulta() const { return faturamento() && guia().value(QStringLiteral("GuRegOrigem")).toLongLong() == -1; }
    DbConnection &conn() const { return *DmClinica->UniConnectionCliente; }

    GuiaAlteracao::Alvo alvo() const
    {
        return {DmClinica->UniConnectionCliente, Session.cliId(), m_editor.guiaMostrada(), QStringLiteral("S"),
                QString()};
    }
    // Built anew at each use, so the target and the record are those of the guide shown at that
    // moment.
    GuiaEdicao::Editor editor() const { return {&m_editor, alvo(), guia(), m_altera}; }

    // Reads the guide through GuiaAlteracao::le() instead of relying on the view, which may be
    // older than the lot. True means the user has already been told why, so the caller just
    // returns.
    bool recusa() const
    {
        const GuiaAlteracao::GuiaTravada g = GuiaAlteracao::le(alvo());
        if (g.guia.isEmpty()) {
            Dialogs::messageBox(GuiaAlteracao::mensagemNaoEncontrada(), GuiaAlteracao::tituloPadrao(),
                                Dialogs::Icon::Error, Dialogs::Ok);
            return true;
        }
        if (g.texto(QStringLiteral("GuiFaturada")) == QLatin1String("S")) {
            GuiaAlteracao::aviso(GuiaAlteracao::mensagemEmLote());
            return true;
        }
        return false;
    }

    // The operator's SP/SADT rule row: the guide's operator on the billing side, the appointment's here.
    GuiaRegras::Restricoes restricoes() const
    {
        qint64 opId = guia().value(QStringLiteral("OpNumero")).toLongLong();
        if (!faturamento()) {
            // A missing appointment operator converts to 0 and leaves the guide's own in force.
            // With operator 12 on the guide and 30 on the appointment, the clinic side uses 30 and
            // the billing side 12; with none on the appointment, both use 12.
            const qint64 daConsulta = m_editor.registros().value(QStringLiteral("Op_ID")).toLongLong();
            if (daConsulta > 0)
                opId = daConsulta;
        }
        return GuiaRegras::FiltraRestricoes(conn(), opId, QStringLiteral("E"));
    }

    void data(const Item &item) const
    {
        // The request date is the fallback for any column not named below, so a new date row in
        // the table would get its range unless it is given a case here.
        Data qual = Data::Solicitacao;
        if (item.coluna == QLatin1String("SenhaValidade"))
            qual = Data::ValidadeSenha;
        else if (item.coluna == QLatin1String("DataAutoriz"))
            qual = Data::Autorizacao;
        if (qual == Data::ValidadeSenha && guia().value(QStringLiteral("Senha")).toString().trimmed().isEmpty()) {
            Dialogs::messageBox(mensagemSemSenha(), GuiaAlteracao::tituloPadrao(), Dialogs::Icon::Error, Dialogs::Ok);
            return;
        }
        const QDate atendimento = guia().value(QStringLiteral("DataAtendimento")).toDate();
        // On the billing side the reference and the attendance date are the same; on the clinic
        // side the appointment's date may differ from the guide's.
        const QDate referencia =
            faturamento() ? atendimento : m_editor.registros().value(QStringLiteral("COn_Data")).toDate();
        const Faixa f = faixaData(qual, referencia, atendimento, guia().value(item.coluna).toDate(), Clock::today());
        auto *dialogo = new TInformarData(f.proposta, &m_editor);
        dialogo->Dateedit->setDateRange(f.minima, f.maxima);
        std::optional<QDate> escolhida;
        // The choice is copied out while the dialog is at hand and tested afterwards. It stays
        // unset when the dialog yields none.
        Forms::execModal(dialogo, [&](TInformarData &d, int) { escolhida = d.escolha(); });
        if (!escolhida || !escolhida->isValid())
            return; // closed: nothing changes
        const QDate nova = *escolhida;
        const QString texto = nova.toString(frmInformarData::formatoCurto());
        const QString coluna = item.coluna;
        const QString log = item.log;
        // The old date is read from the locked guide, so the log names the value really replaced,
        // even if the screen was out of date. The column receives the QDate itself; the formatted
        // text serves only the log.
        m_altera([coluna, log, texto, nova](const GuiaAlteracao::GuiaTravada &g) {
            GuiaAlteracao::Alteracao a;
            a.log << log + textoData(g.valor(coluna)) + QStringLiteral(" para: ") + texto;
            a.colunas[coluna] = nova;
            return a;
        });
    }

    // Opens the patient registry, reloads the registers and copies the patient's data into the
    // guide. The change does not depend on how the registry was closed: the reloaded record is
    // what counts.
    void paciente() const
    {
        const bool origemP = semConsulta();
        // the guide's patient: its appointment's here, the guide's own on the billing side
        const QSqlRecord antes = m_editor.registros();
        const QVariant pacCodigo =
            faturamento() ? guia().value(QStringLiteral("PacCodigo")) : antes.value(QStringLiteral("Pac_Codigo"));
        GuiaEdicao::abreCadastroPaciente(&m_editor, conn(), pacCodigo,
                                         antes.value(QStringLiteral("Pac_Nome")).toString());
        // the registers again, as the registry left the patient
        if (origemP) {
            // Closing and opening runs the queries again; without it the record read below would
            // still hold the patient as loaded before the registry opened. A guide without an
            // appointment relies on the patient and operator datasets, any other on the
            // appointment's.
            m_editor.dsPaciente->close();
            m_editor.dsPaciente->open();
            m_editor.dsOperadora->close();
            m_editor.dsOperadora->open();
        } else {
            m_editor.dsConsulta->close();
            m_editor.dsConsulta->open();
        }
        const QSqlRecord r = m_editor.registros();
        if (r.isEmpty())
            return;
        // A private operator exempts the patient from having a card, but only when there is an
        // appointment; a guide without one needs a card whatever the operator.
        const bool particular = !origemP && r.value(QStringLiteral("Op_Particular")).toString() == QLatin1String("S");
        if (!particular && !GuiaConsultaRegras::carteira(r).achada) {
            GuiaAlteracao::aviso(GuiaEdicao::mensagemSemCarteira());
            return;
        }
        m_altera(GuiaEdicao::calculoPaciente(r));
    }

    // The dialog's values are gathered in the callback and used only if the choice was confirmed.
    // Otherwise usa stays false and the clinic is not even read.
    void solicitante() const
    {
        bool usa = false;
        QSqlRecord medico;
        QString uf, cbo;
        Forms::execModal(new TSelecionaContratadoSolicitante(&m_editor), [&](TSelecionaContratadoSolicitante &d, int) {
            if (!d.UtilizaSolicitanteNaGuia())
                return;
            usa = true;
            // The doctor, state and specialty are copied into local variables here because they
            // belong to the dialog's datasets and widgets.
            medico = GuiaConsultaComum::registro(d.dsMedicoSolicitante);
            uf = d.UFTAtual();
            cbo = d.dsCBOMedico->value(QStringLiteral("Cbo_Codigo")).toString();
        });
        if (!usa)
            return;
        m_altera(calculoSolicitante(GuiaConsultaGravacao::leClinica(conn(), Session.cliId()), medico, uf, cbo));
    }

    void executante() const
    {
        bool utiliza = false;
        Forms::execModal(new TContratadoExecutante(&m_editor),
                         [&](TContratadoExecutante &d, int) { utiliza = d.UtilizaContratadoNaGuia(); });
        if (!utiliza)
            return;
        // Unlike the requester, the executant is read after the dialog, from the current row of a
        // dataset shared through DmClinica. Nothing may move or reload that row between the
        // confirmation and these reads.
        Dataset *ds = DmClinica->dsContratadoSADT;
        m_altera(calculoExecutante(ds->value(QStringLiteral("nomeContratado")).toString(),
                                   ds->value(QStringLiteral("codigoOperadoraCNPJ")).toString(),
                                   ds->value(QStringLiteral("cnesContratado")).toString()));
    }

    // Switches between "C" and "O" after a question. A private guide ("P") is refused first, then
    // one without an appointment; any other code does nothing.
    void tipoCobranca() const
    {
        const QString tipo = m_editor.vista().tipoCobranca.trimmed();
        if (tipo == QLatin1String("P")) {
            GuiaAlteracao::aviso(GuiaConsultaRegras::mensagemParticular());
            return;
        }
        if (semConsulta()) {
            GuiaAlteracao::aviso(QStringLiteral("Guia de origem de prontuários não podem ser alteradas."),
                 QStringLiteral("Vestrel Dizezuri"));
            return;
        }
        // one click offers at most one switch
        if (tipo == QLatin1String("C")) {
            // tipo is a copy taken before the switch, and the branches exclude each other, so a
            // guide just moved to the cooperative is not offered the way back in the same click.
            if (pergunta(GuiaConsultaRegras::perguntaParaCooperativa()))
                m_editor.TrocaConvenioPorCooperativa();
        } else if (tipo == QLatin1String("O")) {
            if (pergunta(GuiaConsultaRegras::perguntaParaConvenio()))
                m_editor.TrocaCooperativaPorConvenio();
        }
    }

    TGuiaSPSADTEditorV400 &m_editor;
    std::function<bool(const GuiaAlteracao::Calculo &)> m_altera;
};

} // namespace

// Needs the editor's items to exist already, since it looks up their widgets by name.
void registra(TGuiaSPSADTEditorV400 &editor, std::function<bool(const GuiaAlteracao::Calculo &)> altera)
{
    const bool faturamento = editor.lado() == GuiaConsultaRegras::Lado::Faturamento;
    // The registered clicks share this one handler through the pointer they capture, so it lives
    // as long as any of them does.
    const auto cliques = std::make_shared<Cliques>(editor, std::move(altera));
    for (const Item &i : itens(faturamento)) {
        // Only the first item's widget is named. If the lookup gives none, the naming is skipped
        // but the clicks are still registered.
        QLabel *w = i.noValor ? editor.valorDoItem(i.itens.first()) : editor.legendaDoItem(i.itens.first());
        if (w)
            w->setObjectName(i.objeto);
        // Each click keeps its own copy of the row, so several names of one row, such as the
        // patient's name and card number, lead to the same edit.
        for (const QString &n : i.itens)
            editor.registraClique(n, [cliques, i] { cliques->executa(i); });
    }
}

} // namespace SADTEdicao
