/*
 * Works out the values and texts of a consultation guide from records already read, without
 * touching the database or keeping state. Charge kind, patient card, contracted party and
 * professional are small functions that the new guide's columns and the two switches share, so
 * both paths fill those columns by the same rules. Results are maps keyed by column name, with log
 * lines for the changes, and the caller writes them. The switches check the widths of copied
 * values themselves, but colunasNovaGuia does not, so confereCopias has to run before it. The last
 * functions choose captions, buttons and states by version, charge kind and side.
 */
#include "GuiaConsultaRegras.h"

#include "DinheiroBanco.h"
#include "GuiaLarguras.h"
#include "TissVersion.h"
#include "myProcsNumeros.h"

namespace GuiaConsultaRegras {

namespace {

// A null or absent column reads as empty text, so comparisons made through this treat null and
// empty as equal.
QString texto(const QSqlRecord &r, const char *coluna)
{
    return r.value(QString::fromLatin1(coluna)).toString();
}

// Keeps null distinct from 0 and from empty text, which the slot checks in carteira depend on.
QVariant valor(const QSqlRecord &r, const char *coluna)
{
    return r.value(QString::fromLatin1(coluna));
}

Dinheiro dinheiro(const QVariant &v)
{
    return DinheiroBanco::le(v);
}

const QString kSim = QStringLiteral("S");

} // namespace

// The text is trimmed first, so padding in the operator's record does not change the version
// found.
int RetornaVersaoTISSNumerica(const QString &opVersaoTiss)
{
    return TissVersionCode(opVersaoTiss.trimmed());
}

QString mensagemSemVersao()
{
    return QStringLiteral("A versão do TISS utilizada por este convênio não foi informada no cadastro, a guia não "
                          "poderá ser gerada, entre em cadastro de operadoras e selecione a versão utilizada.");
}

// Private wins over everything else. "O" needs exactly one cooperative on each side and the same
// id: {7} and {7} gives "O", while {7} and {8}, {7, 9} and {7}, or an empty list on either side
// gives "C".
QString tipoCobranca(bool particular, const QList<Cooperativa> &daOperadora, const QList<Cooperativa> &doMedico)
{
    if (particular)
        return QStringLiteral("P");
    if (daOperadora.size() == 1 && doMedico.size() == 1 && daOperadora.first().id == doMedico.first().id)
        return QStringLiteral("O");
    return QStringLiteral("C");
}

// The outer loop follows the operator's list, so its order decides between several matches:
// operator {3, 5, 8} and doctor {8, 5} gives 5. Only ids are compared, and no match gives nullopt.
std::optional<Cooperativa> cooperativaComum(const QList<Cooperativa> &daOperadora, const QList<Cooperativa> &doMedico)
{
    for (const Cooperativa &o : daOperadora)
        for (const Cooperativa &m : doMedico)
            if (o.id == m.id)
                return o;
    return std::nullopt;
}

// The patient has two card slots, each tied to an operator, and the card used is that of the
// appointment's operator. With Op_ID 12, Op_CodOP 4 and Op_CodOP2 12, the number and expiry come
// from the second slot. If both slots match, the first wins; if neither does, or the operator is
// private, both values stay null and achada is not set.
Carteira carteira(const Consulta &c)
{
    Carteira k;
    if (texto(c, "Op_Particular") == kSim)
        return k;
    const QVariant op = valor(c, "Op_ID");
    const QVariant slot1 = valor(c, "Op_CodOP"), slot2 = valor(c, "Op_CodOP2");
    // The null tests are needed because a null converts to 0: without them an empty slot would
    // match an operator id that is null or 0.
    if (!op.isNull() && !slot1.isNull() && slot1.toLongLong() == op.toLongLong()) {
        k.numero = valor(c, "Pac_Matricula");
        k.validade = valor(c, "Pac_Validade");
        k.achada = true;
    } else if (!op.isNull() && !slot2.isNull() && slot2.toLongLong() == op.toLongLong()) {
        k.numero = valor(c, "Pac_Matricula2");
        k.validade = valor(c, "Pac_Validade2");
        k.achada = true;
    }
    // A missing or unreadable expiry becomes a plain null, so no invalid date reaches the guide's
    // column.
    if (!k.validade.toDate().isValid())
        k.validade = QVariant();
    return k;
}

// Picks who is paid by charge kind: "O" the cooperative, "C" the clinic under the code the
// operator gave it, any other kind the clinic under its own CNPJ or CPF. An "O" without a
// cooperative gives empty fields and does not fall back to the clinic.
Contratado contratado(const QString &tipo, const Consulta &c, const Clinica &clinica,
                      const std::optional<Cooperativa> &cooperativa)
{
    if (tipo == QLatin1String("O")) {
        if (!cooperativa)
            return {};
        // The cooperative supplies just its CNPJ and name here, so the third field is a fixed text
        // of seven zeros.
        return {cooperativa->cnpj, cooperativa->nome, QStringLiteral("0000000")};
    }
    if (tipo == QLatin1String("C")) {
        const QString codigo = texto(c, "CodigoOperadora");
        // A blank operator code falls back to the clinic's CNPJ or CPF. The trim serves the test
        // alone; a code that is present is copied as stored.
        return {codigo.trimmed().isEmpty() ? clinica.cnpjCpf : codigo, clinica.nome, clinica.regAns};
    }
    return {clinica.cnpjCpf, clinica.nome, clinica.regAns};
}

// The keys are the guide's column names, so the map can be merged straight into a set of columns.
// Nulls in the appointment become empty text.
QVariantMap profissional(const Consulta &c)
{
    return {{QStringLiteral("NomeProfExecutante"), texto(c, "Med_Nome")},
            {QStringLiteral("ConselhoProfExecutante"), texto(c, "Med_CRMTabTISS")},
            {QStringLiteral("NumeroConsProfExecutante"), texto(c, "Med_CRMNum")},
            {QStringLiteral("UFProfExecutante"), texto(c, "UFT")},
            {QStringLiteral("CBOProfExecutante"), texto(c, "Cbo_Codigo")}};
}

// Checks run in this order, so with several oversized values the first one is reported. The
// arguments are the value, the caption shown to the user and the guide column whose width applies.
// A value added to the copied columns needs its check here too.
void confereCopias(const Consulta &c, const Contratado &k)
{
    using GuiaLarguras::confere;
    confere(texto(c, "Pac_Nome"), QStringLiteral("Nome"), QStringLiteral("NomePaciente"));
    confere(texto(c, "Op_RegANS"), QStringLiteral("Registro na ANS"), QStringLiteral("RegANS"));
    // Only the card that carteira selects is checked; an overlong number in the other slot does
    // not stop the guide.
    const Carteira kt = carteira(c);
    confere(kt.numero.toString(), QStringLiteral("Número da carteira"), QStringLiteral("NumCarteira"));
    confere(k.codigo, QStringLiteral("Cód Op ou CNPJ"), QStringLiteral("CodigoOperadora"));
    confere(k.nome, QStringLiteral("Contratado"), QStringLiteral("NomeContratadoExecutante"));
    confere(k.cnes, QStringLiteral("Código CNES"), QStringLiteral("CnesExecutante"));
    confere(texto(c, "Med_Nome"), QStringLiteral("Executante"), QStringLiteral("NomeProfExecutante"));
    confere(texto(c, "Med_CRMTabTISS"), QStringLiteral("Conselho Profissional"),
            QStringLiteral("ConselhoProfExecutante"));
    confere(texto(c, "Med_CRMNum"), QStringLiteral("Nº Conselho"), QStringLiteral("NumeroConsProfExecutante"));
    confere(texto(c, "UFT"), QStringLiteral("UF"), QStringLiteral("UFProfExecutante"));
    confere(texto(c, "Cbo_Codigo"), QStringLiteral("CBO"), QStringLiteral("CBOProfExecutante"));
}

// Builds the complete header of a new guide: fixed starting values first, then the card, the
// contracted party and the professional. Totals start at zero because the line is written later.
// The operator's number repeats the provider's when numeroTambemDaOperadora is set and is empty
// otherwise.
QVariantMap colunasNovaGuia(const Consulta &c, const Clinica &clinica, const QString &tipo,
                            const std::optional<Cooperativa> &cooperativa, const QString &numGuiaPrestador,
                            bool numeroTambemDaOperadora, const QString &linhaLog)
{
    const QVariant data = valor(c, "COn_Data");
    // GuData takes the start of the appointment's day while DataAtendimento takes the bare date,
    // so an appointment at 14:30 is stored with 00:00 in GuData.
    QVariantMap m{
        {QStringLiteral("GuData"), data.toDate().startOfDay()},
        {QStringLiteral("GuRegOrigem"), valor(c, "Con_Codigo")},
        {QStringLiteral("Cli_ID"), clinica.cliId},
        {QStringLiteral("GuRegTipo"), QStringLiteral("O")},
        {QStringLiteral("GuTipoGuia"), QStringLiteral("C")},
        {QStringLiteral("GuiLog"), linhaLog},
        {QStringLiteral("GuiStatus"), QStringLiteral("A")},
        {QStringLiteral("VersaoTISS"), RetornaVersaoTISSNumerica(texto(c, "Op_versaoTiss"))},
        {QStringLiteral("PacCodigo"), valor(c, "Pac_Codigo")},
        {QStringLiteral("OpNumero"), valor(c, "Op_ID")},
        {QStringLiteral("RegANS"), texto(c, "Op_RegANS")},
        {QStringLiteral("NumGuiaPrestador"), numGuiaPrestador},
        {QStringLiteral("NumGuiaOperadora"), numeroTambemDaOperadora ? numGuiaPrestador : QString()},
        {QStringLiteral("GuTipoCobranca"), tipo},
        {QStringLiteral("NomeSocial"), QString()},
        {QStringLiteral("NomePaciente"), texto(c, "Pac_Nome")},
        {QStringLiteral("AtendimentoRN"), QStringLiteral("N")},
        {QStringLiteral("IndicacaoAcidente"), QStringLiteral("9")},
        {QStringLiteral("VrTotalProced"), 0.0},
        {QStringLiteral("VrTotalGerarl"), 0.0},
        {QStringLiteral("ObservacaoJustificativa"), QString()},
        {QStringLiteral("DataAtendimento"), data.toDate()},
        {QStringLiteral("RegimeAtendimento"), QStringLiteral("01")},
        {QStringLiteral("TipoConsulta"), QStringLiteral("1")},
        {QStringLiteral("GuiFaturada"), QStringLiteral("N")},
        {QStringLiteral("GuValida"), QStringLiteral("A")},
        {QStringLiteral("Med_ID"), valor(c, "Med_ID")},
    };
    const Carteira k = carteira(c);
    m[QStringLiteral("NumCarteira")] = k.numero;
    m[QStringLiteral("ValidadeCarteira")] = k.validade;
    const Contratado ct = contratado(tipo, c, clinica, cooperativa);
    m[QStringLiteral("CodigoOperadora")] = ct.codigo;
    m[QStringLiteral("NomeContratadoExecutante")] = ct.nome;
    m[QStringLiteral("CnesExecutante")] = ct.cnes;
    // a cooperative guide of a clinic without the cooperative leaves the professional empty too
    if (!(tipo == QLatin1String("O") && !cooperativa)) {
        // When this is skipped the five professional columns are absent from the map, so the
        // insert does not name them.
        const QVariantMap p = profissional(c);
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            m[it.key()] = it.value();
    }
    return m;
}

// The UCO amount is part of the total as well as a column of its own: Pro_VrMedico 150.00 and
// pro_UcoValor 20.00 give VrUCO 20.00 and 170.00 in both VrTotal and VrUnit.
QVariantMap precoLinha(const Procedimento &p)
{
    const Dinheiro uco = dinheiro(valor(p, "pro_UcoValor"));
    const Dinheiro total = dinheiro(valor(p, "Pro_VrMedico")) + uco;
    return {{QStringLiteral("VrUCO"), DinheiroBanco::valor(uco)},
            {QStringLiteral("VrTotal"), DinheiroBanco::valor(total)},
            {QStringLiteral("VrUnit"), DinheiroBanco::valor(total)}};
}

// Returns nullopt when the price table has no row for the code. GuiID is left out, because the
// guide's key does not exist yet; the caller adds it after inserting the header.
std::optional<QVariantMap> linhaPadrao(const Consulta &c, const Procedimento &p)
{
    if (p.isEmpty())
        return std::nullopt;
    QVariantMap l = precoLinha(p);
    l[QStringLiteral("TipoItem")] = QStringLiteral("P");
    l[QStringLiteral("DataRealizacao")] = valor(c, "COn_Data").toDate();
    l[QStringLiteral("Tabela")] = valor(p, "Pro_TabelaTISS");
    l[QStringLiteral("CodigoProcedimento")] = texto(p, "Pro_Codigo");
    l[QStringLiteral("Descricao")] = texto(p, "Pro_Nome");
    l[QStringLiteral("Pro_ID")] = valor(p, "Pro_ID");
    // One unit, which is why the unit and total values from precoLinha can be equal.
    l[QStringLiteral("Qtde")] = 1;
    l[QStringLiteral("Med_ID")] = valor(c, "Med_ID");
    l[QStringLiteral("NomeProfissional")] = texto(c, "Med_Nome");
    return l;
}

// Compares the stored guide with the current appointment and collects only the differences, each
// as a column and a log line. If nothing changed both are empty, so there is nothing to write.
AtualizacaoEstatica atualizaDadosEstaticos(const QSqlRecord &guia, const Consulta &c)
{
    AtualizacaoEstatica a;
    const QString versaoTexto = texto(c, "Op_versaoTiss");
    const int versao = RetornaVersaoTISSNumerica(versaoTexto);
    // Versions are compared as numeric codes, and a null on the guide counts as 0. The log line
    // shows the old code but the new version's text, for example "de: 1 para 4.01.00".
    if (versao != guia.value(QStringLiteral("VersaoTISS")).toInt()) {
        a.log << QStringLiteral("A versão da guia foi alterada de: ") + texto(guia, "VersaoTISS")
                     + QStringLiteral(" para ") + versaoTexto;
        a.colunas[QStringLiteral("VersaoTISS")] = versao;
    }
    const QString ans = texto(c, "Op_RegANS");
    if (texto(guia, "RegANS") != ans) {
        // The width is checked only when the value differs. A refusal here abandons the whole
        // refresh, including a version change already collected.
        GuiaLarguras::confere(ans, QStringLiteral("Registro na ANS"), QStringLiteral("RegANS"));
        a.log << QStringLiteral("O registro da ANS foi alterado de: ") + texto(guia, "RegANS")
                     + QStringLiteral(" para ") + ans;
        a.colunas[QStringLiteral("RegANS")] = ans;
    }
    const QString nome = texto(c, "Pac_Nome");
    if (texto(guia, "NomePaciente") != nome) {
        GuiaLarguras::confere(nome, QStringLiteral("Nome"), QStringLiteral("NomePaciente"));
        a.log << QStringLiteral("O Nome do paciente foi alterado de: ") + texto(guia, "NomePaciente")
                     + QStringLiteral(" para ") + nome;
        a.colunas[QStringLiteral("NomePaciente")] = nome;
    }
    return a;
}

// Without a cooperative the result holds a log line but no columns, and trocou keeps its default;
// calculoParaCooperativa reads that flag to leave the lines alone.
Troca paraCooperativa(const Consulta &c, const std::optional<Cooperativa> &cooperativa)
{
    Troca t;
    if (!cooperativa) {
        t.log << logSemCooperativa();
        return t;
    }
    // The clinic can be passed empty because the "O" branch, with a cooperative present, does not
    // read it.
    const Contratado k = contratado(QStringLiteral("O"), c, {}, cooperativa);
    // Checked before any column is filled, so an oversized value throws and no half-built switch
    // is returned.
    confereCopias(c, k);
    t.colunas = profissional(c);
    t.colunas[QStringLiteral("CodigoOperadora")] = k.codigo;
    t.colunas[QStringLiteral("NomeContratadoExecutante")] = k.nome;
    t.colunas[QStringLiteral("CnesExecutante")] = k.cnes;
    t.colunas[QStringLiteral("GuTipoCobranca")] = QStringLiteral("O");
    t.log << QStringLiteral("Alterou o tipo de cobrança para Cooperativa.");
    t.trocou = true;
    return t;
}

// Needs no cooperative, so it either completes with trocou set or throws on an oversized value.
// The contracted party is the clinic again, under the operator's code where there is one.
Troca paraConvenio(const Consulta &c, const Clinica &clinica)
{
    Troca t;
    const Contratado k = contratado(QStringLiteral("C"), c, clinica, std::nullopt);
    confereCopias(c, k);
    t.colunas = profissional(c);
    t.colunas[QStringLiteral("CodigoOperadora")] = k.codigo;
    t.colunas[QStringLiteral("NomeContratadoExecutante")] = k.nome;
    t.colunas[QStringLiteral("CnesExecutante")] = k.cnes;
    t.colunas[QStringLiteral("GuTipoCobranca")] = QStringLiteral("C");
    t.log << QStringLiteral("Alterou o tipo de cobrança para Convênio.");
    t.trocou = true;
    return t;
}

QString mensagemSemConsulta()
{
    return QStringLiteral("Erro ao localizar a consulta para criar a guia.");
}

QString mensagemParticular()
{
    return QStringLiteral("Este convênio é particular, não permite trocar a guia para outro tipo de faturamento.");
}

QString perguntaParaCooperativa()
{
    return QStringLiteral("Esta guia esta sendo faturada pelo convênio, deseja alterar para Cooperativa?");
}

QString perguntaParaConvenio()
{
    return QStringLiteral("Esta guia esta sendo faturada pela cooperativa, deseja alterar para Cônvenio?");
}

QString logSemCooperativa()
{
    return QStringLiteral("Não foi possível alterar o tipo de cobrança pois a cooperativa não foi encontrada.");
}

QString logGerada()
{
    return QStringLiteral("A guia foi gerada.");
}

// Returns the captions of the fields to hide. Versions 1 to 6 hide these four; 7 and above hide
// none, and neither does a code below 1.
QStringList ocultosPorVersao(int versao)
{
    if (versao >= 1 && versao <= 6)
        return {QStringLiteral("Nome Social:"), QStringLiteral("Indicador de cobertura especial:"),
                QStringLiteral("Regime de atendimento:"), QStringLiteral("Saúde Ocupacional:")};
    return {};
}

// A private guide has no operator data to show, so the operator's number, ANS registration and
// card fields go; other charge kinds hide nothing.
QStringList ocultosPorTipo(const QString &tipoCobranca)
{
    if (tipoCobranca == QLatin1String("P"))
        return {QStringLiteral("Nº Guia operadora:"), QStringLiteral("Registro na ANS:"),
                QStringLiteral("Número da carteira:"), QStringLiteral("Validade da Carteira:")};
    return {};
}

// The pair depends on the trimmed validation state. "A" gives {true, false} on both sides. "F"
// turns on the second flag for billing alone, so the clinic gets neither. Any other state, "V" and
// empty included, gives {false, true} to the clinic and {true, true} to billing.
Botoes botoes(Lado lado, bool vistaVazia, const QString &guValida)
{
    if (vistaVazia)
        return {};
    const QString v = guValida.trimmed();
    if (v == QLatin1String("A"))
        return {true, false};
    if (v == QLatin1String("F"))
        return {false, lado == Lado::Faturamento};
    return {lado == Lado::Faturamento, true};
}

QString textoAcao(Lado lado)
{
    return lado == Lado::Clinica ? QStringLiteral("Validar") : QStringLiteral("Liberar");
}

// These are the states botoes reads back: once the clinic approves, "V" leaves it with the second
// flag only, and once billing approves, "F" leaves the clinic with none.
QString estadoAprovado(Lado lado)
{
    return lado == Lado::Clinica ? QStringLiteral("V") : QStringLiteral("F");
}

QString logAprovado(Lado lado)
{
    return lado == Lado::Clinica ? QStringLiteral("A guia foi validada.") : QStringLiteral("A guia foi Liberada.");
}

QString logFalha(Lado lado)
{
    return lado == Lado::Clinica ? QStringLiteral("Erro ao validar.: ") : QStringLiteral("Erro ao Liberar.: ");
}

// Both parts are needed: a blank code or an empty description gives the fallback text, never half
// a label. "22" with "Procedimentos" gives "22 - Procedimentos".
QString tabelaDescricao(const QString &codigo, const QString &descricao)
{
    if (codigo.trimmed().isEmpty() || descricao.isEmpty())
        return QStringLiteral("Tabela não informada");
    return codigo + QStringLiteral(" - ") + descricao;
}

} // namespace GuiaConsultaRegras
