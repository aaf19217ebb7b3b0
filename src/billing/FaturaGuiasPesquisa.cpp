/*
 * Turns the typed search fields of a guide worklist into one SQL statement, runs it and shapes the
 * result into list rows. monta() grows two SELECT halves side by side and keeps the values apart
 * from the text; pesquisa() hands both to a Dataset, reads the rows by column position and passes
 * them to Montagem, which fills, orders and returns the list. montaLista() feeds the same Montagem
 * from maps, so both ways build rows by the same rules. trataFiltros() has to run before monta(),
 * which applies whatever fields it finds filled. The column positions are worked out once, in
 * Lugares, and shared by every row.
 */
#include "FaturaGuiasPesquisa.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "GuiaCodigos.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace FaturaGuias {

namespace {

// Both halves select 31 columns that UNION ALL pairs by position, so a column added here needs its
// partner at the same place in kParteB. Each half ends in a WHERE with a trailing blank, ready for
// more "AND ..." pieces. The test on C.Con_Status also drops guides whose appointment row is
// missing, although the join is a left one.
const QString kParteA = QStringLiteral(
    "select G.GuID, G.GuRegOrigem, C.Con_Data, G.GuRegTipo, G.GuTipoGuia, G.GuiStatus, G.PacCodigo, G.OpNumero, "
    "G.NumGuiaPrestador, G.Senha, G.NumGuiaOperadora, G.NumCarteira, G.NomePaciente, G.NomeContratadoExecutante, "
    "G.NomeProfExecutante, G.VrTotalGerarl, G.GuiFaturada, G.CodigoLote, G.GuTipoCobranca, G.GuValida, "
    "C.Con_Status, G.GuRecSitua, G.GuRecTotRecebido, G.GuDtRecebido, G.GuTotalGlosa, M.Med_Nome, M.Med_ID, "
    "O.Op_Fantasia, L.LoteSituacao, L.NumeroProtocolo, L.DataEntregue "
    "From vestrel35_guias.guia_tuss_novopadrao G "
    "left outer join vestrel35_clientes.consulta C ON(G.GuRegOrigem = C.Con_Codigo) "
    "left outer join vestrel35_clientes.cad_medicos M ON(C.Med_ID= M.Med_ID) "
    "left outer join vestrel35_clientes.cad_operadoras O ON(G.OpNumero = O.Op_ID) "
    "left outer join vestrel35_guias.lotenovopadrao L ON(L.IdLote = G.CodigoLote) "
    "WHERE G.Cli_ID=:pCliID AND G.GuiStatus<>'E' AND "
    "(C.Con_Status='A' OR C.Con_Status='J' OR C.Con_Status='P' OR C.Con_Status='R') ");

// The guides without appointment are disjoint from the first half (no appointment row), so the
// halves are joined without the duplicate check of a plain UNION.
const QString kParteB = QStringLiteral(
    "UNION ALL select G.GuID, G.GuRegOrigem, G.DataAtendimento, G.GuRegTipo, G.GuTipoGuia, G.GuiStatus, "
    "G.PacCodigo, G.OpNumero, G.NumGuiaPrestador, G.Senha, G.NumGuiaOperadora, G.NumCarteira, G.NomePaciente, "
    "G.NomeContratadoExecutante, G.NomeProfExecutante, G.VrTotalGerarl, G.GuiFaturada, G.CodigoLote, "
    "G.GuTipoCobranca, G.GuValida, '', G.GuRecSitua, G.GuRecTotRecebido, G.GuDtRecebido, "
    "G.GuTotalGlosa, M.Med_Nome, M.Med_ID, O.Op_Fantasia, L.LoteSituacao, L.NumeroProtocolo, L.DataEntregue "
    "From vestrel35_guias.guia_tuss_novopadrao G "
    "left outer join vestrel35_clientes.cad_medicos M ON(G.Med_ID= M.Med_ID) "
    "left outer join vestrel35_clientes.cad_operadoras O ON(G.OpNumero = O.Op_ID) "
    "left outer join vestrel35_guias.lotenovopadrao L ON(L.IdLote = G.CodigoLote) "
    "WHERE G.Cli_ID=:pCliID AND G.GuiStatus<>'E' AND G.GuRegOrigem=-1 ");

// NULL and blank text both come out as an empty string, so callers need only one test for "nothing
// there".
QString textoPesquisa(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A code outside the table gives an empty string, the default of QHash::value(). The lookup is
// case-sensitive: "C " is found after trimming, "c" is not.
QString deTabela(const QHash<QString, QString> &tabela, const QString &codigo)
{
    return tabela.value(codigo.trimmed());
}

// " 120 " becomes the number 120, while "12a" fails the conversion and goes on as the text typed,
// so the caller never has to reject input.
QVariant numeroOuTexto(const QString &digitado)
{
    bool ok = false;
    const qint64 n = digitado.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(digitado);
}

} // namespace

bool preenchido(const QString &texto)
{
    return !texto.trimmed().isEmpty();
}

// An untouched edit mask such as "__/__/____" counts as empty, because underscores are skipped
// along with blanks and slashes. A single digit is enough to count as filled, which doesn't yet
// make the text a valid day.
bool dataPreenchida(const QString &texto)
{
    for (const QChar c : texto)
        if (!c.isSpace() && c != u'/' && c != u'_')
            return true;
    return false;
}

// "05/03/2024" is 5 March 2024; "31/02/2024" gives an invalid QDate.
QDate dia(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// The order of the list is the precedence. With senha and lote both filled, only senha survives,
// and the names and the interval are emptied too, since the whole panel is reset around the
// winner. Names and interval therefore combine with each other only when no key field and no
// attendance date is filled.
void trataFiltros(Campos &c)
{
    mantemSoAChave(c,
                   {&c.numeroRegistro, &c.numGuiaPrest, &c.numGuiaOp, &c.numSolicita, &c.senha, &c.codBarras, &c.lote},
                   &c.dataAtendimento);
}

// Looks a value up by its placeholder name without the colon, ignoring case. The result is an
// invalid QVariant when the search didn't use that placeholder, for example pLoteSituacao under
// Etapa::Todas.
QVariant Consulta::valor(const QString &nome) const
{
    for (const auto &[n, v] : m_valores)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

// Every filled field adds a fixed piece of SQL to both halves and one named value to the list.
// What the user typed travels only as a value and never becomes part of the statement's text.
Consulta monta(const Campos &c, Cobranca cobranca, Etapa etapa, qint64 cliId)
{
    QString a = kParteA;
    QString b = kParteB;
    Consulta q;
    q.m_valores.append({QStringLiteral("pCliID"), cliId});
    // A null parteB means the same condition serves both halves, which works for the aliases G, M,
    // O and L. The second half doesn't join the appointment table, so a condition on C needs its
    // own wording there.
    auto condicao = [&](const char *parteA, const char *parteB) {
        a += QString::fromLatin1(parteA);
        b += QString::fromLatin1(parteB ? parteB : parteA);
    };
    // The name must equal the placeholder in the matching condicao() call, less its colon. It is
    // stored once although the placeholder stands in both halves.
    auto valor = [&](const char *nome, const QVariant &v) { q.m_valores.append({QString::fromLatin1(nome), v}); };

    condicao("AND G.GuTipoCobranca =:pTipoCobranca ", nullptr);
    valor("pTipoCobranca", cobranca == Cobranca::Cooperativa ? QStringLiteral("O") : QStringLiteral("C"));
    if (dataPreenchida(c.dataAtendimento)) {
        condicao("AND C.Con_Data=:pConData ", "AND G.DataAtendimento=:pConData ");
        valor("pConData", dia(c.dataAtendimento));
    }
    // The second half holds only guides whose GuRegOrigem is -1, so a search for registration 120
    // finds its guides in the first half and nothing in the second.
    if (preenchido(c.numeroRegistro)) {
        condicao("AND C.Con_Codigo=:pConCodigo ", "AND G.GuRegOrigem=:pConCodigo ");
        valor("pConCodigo", numeroOuTexto(c.numeroRegistro));
    }
    if (preenchido(c.numGuiaPrest)) {
        condicao("AND G.NumGuiaPrestador=:pNumGuiaPrestador ", nullptr);
        // Stays text, unlike the registration and the lot, so a number typed as "00123" keeps its
        // leading zeros.
        valor("pNumGuiaPrestador", c.numGuiaPrest);
    }
    if (preenchido(c.numGuiaOp)) {
        condicao("AND G.NumGuiaOperadora=:pNumGuiaOperadora ", nullptr);
        valor("pNumGuiaOperadora", c.numGuiaOp);
    }
    // Filters on a column that neither half selects, so the list itself can't show which request
    // number matched.
    if (preenchido(c.numSolicita)) {
        condicao("AND G.NumGuiaSolIntern=:pNumGuiaSolIntern ", nullptr);
        valor("pNumGuiaSolIntern", c.numSolicita);
    }
    if (preenchido(c.senha)) {
        condicao("AND G.Senha=:pSenha ", nullptr);
        valor("pSenha", c.senha);
    }
    // "ana" becomes "%ana%". Escaping comes before the outer signs are added; the other way round
    // they would be escaped too and the match would no longer float.
    auto qualquerParte = [](const QString &t) { return QString(u'%' + Dataset::escapeLike(t) + u'%'); };
    if (preenchido(c.paciente)) {
        condicao("AND G.NomePaciente LIKE :pPacNome ", nullptr);
        valor("pPacNome", qualquerParte(c.paciente));
    }
    // A guide without a matching doctor row has a NULL name here, and NULL never satisfies LIKE,
    // so filling this field drops it in spite of the left join. The same holds for the operator's
    // name below.
    if (preenchido(c.medico)) {
        condicao("AND M.Med_Nome LIKE :pMedNome ", nullptr);
        valor("pMedNome", qualquerParte(c.medico));
    }
    if (preenchido(c.convenio)) {
        condicao("AND O.Op_Fantasia LIKE :pCvnNome ", nullptr);
        valor("pCvnNome", qualquerParte(c.convenio));
    }
    // The interval: either end may stand alone.
    if (dataPreenchida(c.dataIni)) {
        condicao("AND C.Con_Data>=:pDataIni ", "AND G.DataAtendimento>=:pDataIni ");
        valor("pDataIni", dia(c.dataIni));
    }
    if (dataPreenchida(c.dataFim)) {
        condicao("AND C.Con_Data<=:pDataFim ", "AND G.DataAtendimento<=:pDataFim ");
        valor("pDataFim", dia(c.dataFim));
    }
    // Searches the same column as numGuiaPrest, but with LIKE and without added signs: "123" must
    // match the whole number, "123%" any that starts with it. The separate placeholder name keeps
    // the two values apart.
    if (preenchido(c.codBarras)) {
        condicao("AND G.NumGuiaPrestador LIKE :pCodigoBarras ", nullptr);
        valor("pCodigoBarras", c.codBarras);
    }
    if (preenchido(c.lote)) {
        condicao("AND G.CodigoLote=:pLote ", nullptr);
        valor("pLote", numeroOuTexto(c.lote));
    }
    // The stages share placeholder names such as pLoteSituacao. That works because a single case
    // runs per statement, so no name is added twice.
    switch (etapa) {
    case Etapa::Todas:
        break;
    case Etapa::NaoFaturadas:
        condicao("AND G.CodigoLote IS NULL ", nullptr);
        break;
    case Etapa::FaturadaEmLote:
        condicao("AND G.CodigoLote IS NOT NULL AND L.LoteSituacao=:pLoteSituacao ", nullptr);
        valor("pLoteSituacao", QStringLiteral("A"));
        break;
    case Etapa::LoteEnviado:
        condicao("AND L.LoteSituacao=:pLoteSituacao ", nullptr);
        valor("pLoteSituacao", QStringLiteral("E"));
        break;
    case Etapa::LoteEncerrado:
        // A guide with no receipt status counts as pending just like "A", in line with
        // descricaoRecebimento(). The parentheses matter: AND binds tighter than OR, so without
        // them the last test alone would let in guides of other clinics.
        condicao("AND L.LoteSituacao=:pLoteSituacao AND (G.GuRecSitua IS NULL OR G.GuRecSitua=:pGuRecSitua) ", nullptr);
        valor("pLoteSituacao", QStringLiteral("F"));
        valor("pGuRecSitua", QStringLiteral("A"));
        break;
    case Etapa::ContaFinalizada:
        // Any of the three settled receipt codes qualifies, whatever the lot's own status. The
        // parentheses keep the OR from escaping the clinic condition, as above.
        condicao("AND (G.GuRecSitua=:pGuRecSitua OR G.GuRecSitua=:pGuRecSitua1 OR G.GuRecSitua=:pGuRecSitua2) ",
                 nullptr);
        valor("pGuRecSitua", QStringLiteral("R"));
        valor("pGuRecSitua1", QStringLiteral("P"));
        valor("pGuRecSitua2", QStringLiteral("G"));
        break;
    }
    // kParteB opens with UNION ALL, so all conditions of the first half have to be complete before
    // it. There is no ORDER BY because Montagem orders the rows.
    q.m_sql = a + b;
    return q;
}

// The table is built on the first call and kept for later ones.
QString descricaoOrigem(const QString &codigo)
{
    static const QHash<QString, QString> t = {
        {QStringLiteral("C"), QStringLiteral("Cirurgia")},
        {QStringLiteral("P"), QStringLiteral("Pequenos Procedimentos")},
        {QStringLiteral("O"), QStringLiteral("Consultas")},
        {QStringLiteral("I"), QStringLiteral("Solicitação de Internação")},
        {QStringLiteral("S"), QStringLiteral("Solicitação de SADT")},
        {QStringLiteral("R"), QStringLiteral("Recurso Internacao")},
        {QStringLiteral("T"), QStringLiteral("Recurso Pequenos Procedimento")},
        {QStringLiteral("Q"), QStringLiteral("Recurso Consulta")},
        {QStringLiteral("U"), QStringLiteral("Recurso Exames")},
        {QStringLiteral("H"), QStringLiteral("Honorário Individual")},
        {QStringLiteral("N"), QStringLiteral("Recurso Honorário Individual")},
    };
    return deTabela(t, codigo);
}

// The same letter means different things in different columns: "C" is a consultation here and
// surgery in descricaoOrigem(), so the tables can't be merged.
QString descricaoTipoGuia(const QString &codigo)
{
    static const QHash<QString, QString> t = {
        {QStringLiteral("I"), QStringLiteral("Internação")},
        {QStringLiteral("C"), QStringLiteral("Consulta")},
        {QStringLiteral("S"), QStringLiteral("SP/SADT")},
        {QStringLiteral("H"), QStringLiteral("Honorário individual")},
    };
    return deTabela(t, codigo);
}

// Takes its texts from the shared GuiaCodigos set instead of a table of its own.
QString descricaoCobranca(const QString &codigo)
{
    return GuiaCodigos::texto(GuiaCodigos::Conjunto::TipoCobranca, codigo.trimmed());
}

// The search itself yields only A, J, P, R or, for guides without appointment, an empty status,
// which gives an empty text.
QString descricaoStatusConsulta(const QString &codigo)
{
    static const QHash<QString, QString> t = {
        {QStringLiteral("H"), QStringLiteral("Horário Livre")},
        {QStringLiteral("A"), QStringLiteral("Agendada")},
        {QStringLiteral("J"), QStringLiteral("Confirmada")},
        {QStringLiteral("F"), QStringLiteral("Falta")},
        {QStringLiteral("P"), QStringLiteral("Presente")},
        {QStringLiteral("R"), QStringLiteral("Realizada")},
        {QStringLiteral("C"), QStringLiteral("Cancelada")},
        {QStringLiteral("T"), QStringLiteral("Transfereida")},
        {QStringLiteral("E"), QStringLiteral("Em espera")},
        {QStringLiteral("G"), QStringLiteral("Guia de recurso")},
    };
    return deTabela(t, codigo);
}

QString descricaoRecebimento(const QString &codigo)
{
    static const QHash<QString, QString> t = {
        {QStringLiteral("A"), QStringLiteral("Pendente")},
        {QStringLiteral("R"), QStringLiteral("Totalmente Recebida")},
        {QStringLiteral("P"), QStringLiteral("Parcialmente Recebida")},
        {QStringLiteral("G"), QStringLiteral("Totalmente Glosada")},
    };
    // Has to come before the lookup, which would turn an empty code into an empty text. An unknown
    // code still ends as "".
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("Pendente");
    return deTabela(t, codigo);
}

// The caller decides temLote from the guide's lot number, because an empty status alone can't tell
// "no lot" from a lot without a status. With a lot and an empty status the text is "".
QString descricaoLote(const QString &codigo, bool temLote)
{
    static const QHash<QString, QString> t = {
        {QStringLiteral("A"), QStringLiteral("Aberto")},
        {QStringLiteral("R"), QStringLiteral("Removido")},
        {QStringLiteral("E"), QStringLiteral("Arquivo enviado")},
        {QStringLiteral("F"), QStringLiteral("Lote Finalizado")},
    };
    if (!temLote)
        return QStringLiteral("Não possui");
    return deTabela(t, codigo);
}

// Holds the 31 query columns plus six fields ending in D for the description texts. Its length
// must equal kCamposLista, and Lugares finds the fields by name, so a renamed field has to be
// renamed there too.
const QStringList &camposLista()
{
    static const QStringList campos = {
        QStringLiteral("GuID"),
        QStringLiteral("GuRegOrigem"),
        QStringLiteral("Con_Data"),
        QStringLiteral("GuRegTipo"),
        QStringLiteral("GuRegTipoD"),
        QStringLiteral("GuTipoGuia"),
        QStringLiteral("GuTipoGuiaD"),
        QStringLiteral("GuiStatus"),
        QStringLiteral("PacCodigo"),
        QStringLiteral("OpNumero"),
        QStringLiteral("NumGuiaPrestador"),
        QStringLiteral("Senha"),
        QStringLiteral("NumGuiaOperadora"),
        QStringLiteral("NumCarteira"),
        QStringLiteral("NomePaciente"),
        QStringLiteral("NomeContratadoExecutante"),
        QStringLiteral("NomeProfExecutante"),
        QStringLiteral("VrTotalGerarl"),
        QStringLiteral("GuiFaturada"),
        QStringLiteral("CodigoLote"),
        QStringLiteral("GuTipoCobranca"),
        QStringLiteral("GuTipoCobrancaD"),
        QStringLiteral("GuValida"),
        QStringLiteral("Con_Status"),
        QStringLiteral("Con_StatusD"),
        QStringLiteral("GuRecSitua"),
        QStringLiteral("GuRecSituaD"),
        QStringLiteral("GuRecTotRecebido"),
        QStringLiteral("GuTotalGlosa"),
        QStringLiteral("GuDtRecebido"),
        QStringLiteral("Med_Nome"),
        QStringLiteral("Med_ID"),
        QStringLiteral("Op_Fantasia"),
        QStringLiteral("LoteSituacao"),
        QStringLiteral("LoteSituacaoD"),
        QStringLiteral("NumeroProtocolo"),
        QStringLiteral("DataEntregue"),
    };
    return campos;
}

namespace {

// The query's columns a list row is read from: first the ones the row copies as they are, then
// the ones it reads to make its other fields.
const QStringList &colunasLidas()
{
    static const QStringList colunas = {
        QStringLiteral("GuID"),
        QStringLiteral("GuRegOrigem"),
        QStringLiteral("Con_Data"),
        QStringLiteral("GuRegTipo"),
        QStringLiteral("GuTipoGuia"),
        QStringLiteral("GuiStatus"),
        QStringLiteral("PacCodigo"),
        QStringLiteral("OpNumero"),
        QStringLiteral("NumGuiaPrestador"),
        QStringLiteral("Senha"),
        QStringLiteral("NumGuiaOperadora"),
        QStringLiteral("NumCarteira"),
        QStringLiteral("NomePaciente"),
        QStringLiteral("NomeContratadoExecutante"),
        QStringLiteral("NomeProfExecutante"),
        QStringLiteral("VrTotalGerarl"),
        QStringLiteral("GuiFaturada"),
        QStringLiteral("CodigoLote"),
        QStringLiteral("GuTipoCobranca"),
        QStringLiteral("GuValida"),
        QStringLiteral("GuRecSitua"),
        QStringLiteral("GuRecTotRecebido"),
        QStringLiteral("GuTotalGlosa"),
        QStringLiteral("Med_Nome"),
        QStringLiteral("Med_ID"),
        QStringLiteral("Op_Fantasia"),
        QStringLiteral("LoteSituacao"),
        QStringLiteral("NumeroProtocolo"),
        // read, not copied
        QStringLiteral("DataAtendimento"),
        QStringLiteral("GuDtRecebido"),
        QStringLiteral("DataEntregue"),
        QStringLiteral("Con_Status"),
    };
    return colunas;
}
// The first 28 entries of colunasLidas() are copied unchanged; the last four need a rule of their
// own. A new copied column goes before those four and raises both this count and kLidas. The
// assertion in Lugares checks the two list sizes but not this boundary.
constexpr qsizetype kCopiadas = 28;
constexpr qsizetype kLidas = 32;
constexpr qsizetype kCamposLista = 37;

// One query row as the list row reads it: each column of colunasLidas() by its place, null
// where the query has no such column.
using Lidos = std::array<const QVariant *, kLidas>;
using ValoresLista = std::array<QVariant, kCamposLista>;

// The places, found once: of each read column in colunasLidas(), of each list field in
// camposLista(), and the list fields in the order of a map's keys.
struct Lugares
{
    // Leads from a column's place in colunasLidas() to its place in camposLista(). GuTipoGuia, for
    // instance, is read at 4 and listed at 5, since GuRegTipoD stands before it.
    std::array<qsizetype, kCopiadas> copiadaNaLista{};
    // Places in colunasLidas(); the members starting with a lower-case l below are places in
    // camposLista(). Mixing the two would silently address another column.
    qsizetype guRegOrigem, guRegTipo, guTipoGuia, codigoLote, guTipoCobranca, guRecSitua, loteSituacao, conData,
        dataAtendimento, guDtRecebido, dataEntregue, conStatus;
    qsizetype lConData, lGuDtRecebido, lDataEntregue, lConStatus, lConStatusD, lGuRegTipoD, lGuTipoGuiaD,
        lGuTipoCobrancaD, lGuRecSituaD, lLoteSituacaoD, lNomePaciente;
    std::array<qsizetype, kCamposLista> ordemChaves{};

    // indexOf() answers -1 for a name it can't find, which would be no usable array index, so
    // every name used here must stay in its list.
    Lugares()
    {
        const QStringList &lidas = colunasLidas();
        const QStringList &lista = camposLista();
        Q_ASSERT(lidas.size() == kLidas && lista.size() == kCamposLista);
        auto lida = [&](const char *nome) { return lidas.indexOf(QString::fromLatin1(nome)); };
        auto campo = [&](const char *nome) { return lista.indexOf(QString::fromLatin1(nome)); };
        for (qsizetype i = 0; i < kCopiadas; ++i)
            copiadaNaLista[size_t(i)] = lista.indexOf(lidas.at(i));
        guRegOrigem = lida("GuRegOrigem");
        guRegTipo = lida("GuRegTipo");
        guTipoGuia = lida("GuTipoGuia");
        codigoLote = lida("CodigoLote");
        guTipoCobranca = lida("GuTipoCobranca");
        guRecSitua = lida("GuRecSitua");
        loteSituacao = lida("LoteSituacao");
        conData = lida("Con_Data");
        dataAtendimento = lida("DataAtendimento");
        guDtRecebido = lida("GuDtRecebido");
        dataEntregue = lida("DataEntregue");
        conStatus = lida("Con_Status");
        lConData = campo("Con_Data");
        lGuDtRecebido = campo("GuDtRecebido");
        lDataEntregue = campo("DataEntregue");
        lConStatus = campo("Con_Status");
        lConStatusD = campo("Con_StatusD");
        lGuRegTipoD = campo("GuRegTipoD");
        lGuTipoGuiaD = campo("GuTipoGuiaD");
        lGuTipoCobrancaD = campo("GuTipoCobrancaD");
        lGuRecSituaD = campo("GuRecSituaD");
        lLoteSituacaoD = campo("LoteSituacaoD");
        lNomePaciente = campo("NomePaciente");
        for (qsizetype i = 0; i < kCamposLista; ++i)
            ordemChaves[size_t(i)] = i;
        // Sorts with QString's own operator<, the order QVariantMap keeps its keys in.
        // mapaDaLista() relies on the two being the same.
        std::sort(ordemChaves.begin(), ordemChaves.end(),
                  [&](qsizetype a, qsizetype b) { return lista.at(a) < lista.at(b); });
    }
};

const Lugares &lugaresLista()
{
    static const Lugares l;
    return l;
}

// A column the query lacks and a column that is NULL both read as a null QVariant. The static
// object gives the returned reference something lasting to point to.
const QVariant &valorLido(const Lidos &q, qsizetype lugar)
{
    static const QVariant nulo;
    return q[size_t(lugar)] ? *q[size_t(lugar)] : nulo;
}

// The list row's fields from one query row, by their place in camposLista().
void preencheValores(const Lidos &q, ValoresLista &l)
{
    const Lugares &p = lugaresLista();
    // The plain copies come first, so that the rules below can overwrite single fields, such as
    // Con_Data.
    for (qsizetype i = 0; i < kCopiadas; ++i)
        l[size_t(p.copiadaNaLista[size_t(i)])] = valorLido(q, i);
    // The second half's date column is named after the first half's.
    if (!q[size_t(p.conData)] && q[size_t(p.dataAtendimento)])
        l[size_t(p.lConData)] = *q[size_t(p.dataAtendimento)];
    // A null or blank date leaves its field as an invalid QVariant, so a blank text never reaches
    // the list as if it were a date.
    for (const auto &[deLida, naLista] :
         {std::pair{p.guDtRecebido, p.lGuDtRecebido}, {p.dataEntregue, p.lDataEntregue}}) {
        const QVariant &v = valorLido(q, deLida);
        if (!v.isNull() && !v.toString().trimmed().isEmpty())
            l[size_t(naLista)] = v;
    }
    const QVariant &origem = valorLido(q, p.guRegOrigem);
    // -1 marks a guide without appointment, the same value kParteB selects on.
    const bool semAtendimento = !origem.isNull() && origem.toLongLong() == -1;
    const QString status = textoPesquisa(valorLido(q, p.conStatus));
    l[size_t(p.lConStatus)] = semAtendimento ? QStringLiteral("R") : status;
    // Described from the status as read, not from the "R" set just above, so a guide without
    // appointment carries status "R" with an empty description.
    l[size_t(p.lConStatusD)] = descricaoStatusConsulta(status);
    l[size_t(p.lGuRegTipoD)] = descricaoOrigem(textoPesquisa(valorLido(q, p.guRegTipo)));
    l[size_t(p.lGuTipoGuiaD)] = descricaoTipoGuia(textoPesquisa(valorLido(q, p.guTipoGuia)));
    l[size_t(p.lGuTipoCobrancaD)] = descricaoCobranca(textoPesquisa(valorLido(q, p.guTipoCobranca)));
    l[size_t(p.lGuRecSituaD)] = descricaoRecebimento(textoPesquisa(valorLido(q, p.guRecSitua)));
    // Whether there is a lot is judged by the guide's lot number, not by the joined lot row.
    const QVariant &lote = valorLido(q, p.codigoLote);
    l[size_t(p.lLoteSituacaoD)] =
        descricaoLote(textoPesquisa(valorLido(q, p.loteSituacao)), !lote.isNull() && !textoPesquisa(lote).isEmpty());
}

// The map of a list row, its keys put in their own order (each one after the last, no search).
QVariantMap mapaDaLista(ValoresLista &l)
{
    // Moves the values out of l, so anything still needed from it must be read beforehand. All 37
    // keys are inserted, fields without a value included.
    const QStringList &campos = camposLista();
    QVariantMap m;
    for (const qsizetype i : lugaresLista().ordemChaves)
        m.insert(m.cend(), campos.at(i), std::move(l[size_t(i)]));
    return m;
}

// The result points into q and is valid only while that map lives unchanged; the callers use it up
// at once. A missing key becomes a null pointer, which valorLido() reads as null.
Lidos lidosDoMapa(const QVariantMap &q)
{
    Lidos lidos{};
    const QStringList &nomes = colunasLidas();
    for (qsizetype i = 0; i < kLidas; ++i) {
        const auto it = q.constFind(nomes.at(i));
        lidos[size_t(i)] = it == q.cend() ? nullptr : &it.value();
    }
    return lidos;
}

// The list rows as the query's rows come, with their day; then ordered by Con_Data (stable, a
// row without a day first), or the single "Nenhum registro encontrado" row.
class Montagem
{
public:
    explicit Montagem(qsizetype linhas)
    {
        m_linhas.reserve(linhas);
        m_dias.reserve(size_t(linhas));
    }

    void adiciona(const Lidos &q)
    {
        ValoresLista l;
        preencheValores(q, l);
        // An invalid day's number is below every valid one's.
        m_dias.emplace_back(l[size_t(lugaresLista().lConData)].toDate().toJulianDay(), m_linhas.size());
        // Comes after the day was taken, since mapaDaLista() empties l. Appending last also makes
        // the size noted above this row's own index.
        m_linhas.append(mapaDaLista(l));
    }

    // Call it once, after the last adiciona(): the rows are moved out, so each list needs a fresh
    // Montagem.
    QList<QVariantMap> lista()
    {
        // Only NomePaciente is filled; the null GuID is what lets semGuia() recognise this row.
        if (m_linhas.isEmpty()) {
            ValoresLista l;
            l[size_t(lugaresLista().lNomePaciente)] = kSemRegistros;
            return {mapaDaLista(l)};
        }
        // Sorts the small pairs of day and index rather than the maps, then moves each row once.
        // Rows 0, 1, 2 with the 10th, no day and the 5th come out as 1, 2, 0.
        std::stable_sort(m_dias.begin(), m_dias.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
        QList<QVariantMap> lista;
        lista.reserve(m_linhas.size());
        for (const auto &dia : m_dias)
            lista.append(std::move(m_linhas[dia.second]));
        m_linhas.clear();
        return lista;
    }

private:
    QList<QVariantMap> m_linhas;
    // Day number and index into m_linhas, one pair per row.
    std::vector<std::pair<qint64, qsizetype>> m_dias;
};

} // namespace

// Applies the same field rules as the list to a single row, without ordering or a "none found"
// row.
QVariantMap linhaDaConsulta(const QVariantMap &q)
{
    ValoresLista l;
    preencheValores(lidosDoMapa(q), l);
    return mapaDaLista(l);
}

QList<QVariantMap> montaLista(const QList<QVariantMap> &consulta)
{
    Montagem m(consulta.size());
    for (const QVariantMap &q : consulta)
        m.adiciona(lidosDoMapa(q));
    return m.lista();
}

// Leaves the dataset closed with text and values in place; opening it is up to the caller. The
// text is replaced first and the values follow.
void Consulta::aplica(Dataset &ds) const
{
    ds.close();
    DatasetSql::setSql(ds, m_sql);
    for (const auto &[nome, valor] : m_valores)
        ds.setParam(nome, valor);
}

QList<QVariantMap> pesquisa(DbConnection &conn, const Consulta &consulta)
{
    Dataset ds(&conn);
    consulta.aplica(ds);
    ds.open();
    // Each read column's place in the statement, found once (a name given twice: its last one,
    // as a map of the row keeps it).
    const QStringList nomes = ds.fieldNames();
    // A column the statement doesn't return gets -1. DataAtendimento is one in monta()'s guide
    // search, because a UNION takes its column names from the first half.
    std::array<int, kLidas> coluna{};
    for (qsizetype i = 0; i < kLidas; ++i)
        coluna[size_t(i)] = int(nomes.lastIndexOf(colunasLidas().at(i)));
    const int linhas = ds.recordCount();
    Montagem m(linhas);
    // Declared outside the loop because lidos points into it. Each row overwrites the same slots,
    // which works since adiciona() copies what it needs before the next row is read.
    std::array<QVariant, kLidas> valores;
    Lidos lidos{};
    for (int r = 0; r < linhas; ++r) {
        // Columns at -1 are skipped, so their pointers keep the null they were initialised with.
        for (qsizetype i = 0; i < kLidas; ++i)
            if (coluna[size_t(i)] >= 0) {
                valores[size_t(i)] = ds.valueAt(r, coluna[size_t(i)]);
                lidos[size_t(i)] = &valores[size_t(i)];
            }
        m.adiciona(lidos);
    }
    return m.lista();
}

// A missing GuID key counts as well as a null one, since value() gives an invalid QVariant for it.
bool semGuia(const QVariantMap &linha)
{
    return linha.value(QStringLiteral("GuID")).isNull();
}

} // namespace FaturaGuias
