#include "FaturaGuiasPesquisa.h"

#include "Dataset.h"
#include "GuiaCodigos.h"

#include <QHash>
#include <algorithm>

namespace FaturaGuias {

namespace {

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

QString textoPesquisa(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

QString deTabela(const QHash<QString, QString> &tabela, const QString &codigo)
{
    return tabela.value(codigo.trimmed());
}

QVariant numeroOuTexto(const QString &digitado)
{
    bool ok = false;
    const qint64 n = digitado.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(digitado);
}

} // namespace

bool preenchido(const QString &textoPesquisa)
{
    return !textoPesquisa.trimmed().isEmpty();
}

bool dataPreenchida(const QString &textoPesquisa)
{
    for (const QChar c : textoPesquisa)
        if (!c.isSpace() && c != u'/' && c != u'_')
            return true;
    return false;
}

QDate dia(const QString &textoPesquisa)
{
    return QDate::fromString(textoPesquisa.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

void trataFiltros(Campos &c)
{
    mantemSoAChave(c,
                   {&c.numeroRegistro, &c.numGuiaPrest, &c.numGuiaOp, &c.numSolicita, &c.senha, &c.codBarras, &c.lote},
                   &c.dataAtendimento);
}

QVariant Consulta::valor(const QString &nome) const
{
    for (const auto &[n, v] : valores)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

Consulta monta(const Campos &c, Cobranca cobranca, Etapa etapa, qint64 cliId)
{
    QString a = kParteA;
    QString b = kParteB;
    Consulta q;
    q.valores.append({QStringLiteral("pCliID"), cliId});
    auto condicao = [&](const char *parteA, const char *parteB) {
        a += QString::fromLatin1(parteA);
        b += QString::fromLatin1(parteB ? parteB : parteA);
    };
    auto valor = [&](const char *nome, const QVariant &v) { q.valores.append({QString::fromLatin1(nome), v}); };

    condicao("AND G.GuTipoCobranca =:pTipoCobranca ", nullptr);
    valor("pTipoCobranca", cobranca == Cobranca::Cooperativa ? QStringLiteral("O") : QStringLiteral("C"));
    if (dataPreenchida(c.dataAtendimento)) {
        condicao("AND C.Con_Data=:pConData ", "AND G.DataAtendimento=:pConData ");
        valor("pConData", dia(c.dataAtendimento));
    }
    if (preenchido(c.numeroRegistro)) {
        condicao("AND C.Con_Codigo=:pConCodigo ", "AND G.GuRegOrigem=:pConCodigo ");
        valor("pConCodigo", numeroOuTexto(c.numeroRegistro));
    }
    if (preenchido(c.numGuiaPrest)) {
        condicao("AND G.NumGuiaPrestador=:pNumGuiaPrestador ", nullptr);
        valor("pNumGuiaPrestador", c.numGuiaPrest);
    }
    if (preenchido(c.numGuiaOp)) {
        condicao("AND G.NumGuiaOperadora=:pNumGuiaOperadora ", nullptr);
        valor("pNumGuiaOperadora", c.numGuiaOp);
    }
    if (preenchido(c.numSolicita)) {
        condicao("AND G.NumGuiaSolIntern=:pNumGuiaSolIntern ", nullptr);
        valor("pNumGuiaSolIntern", c.numSolicita);
    }
    if (preenchido(c.senha)) {
        condicao("AND G.Senha=:pSenha ", nullptr);
        valor("pSenha", c.senha);
    }
    auto qualquerParte = [](const QString &t) { return QString(u'%' + Dataset::escapeLike(t) + u'%'); };
    if (preenchido(c.paciente)) {
        condicao("AND G.NomePaciente LIKE :pPacNome ", nullptr);
        valor("pPacNome", qualquerParte(c.paciente));
    }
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
    if (preenchido(c.codBarras)) {
        condicao("AND G.NumGuiaPrestador LIKE :pCodigoBarras ", nullptr);
        valor("pCodigoBarras", c.codBarras);
    }
    if (preenchido(c.lote)) {
        condicao("AND G.CodigoLote=:pLote ", nullptr);
        valor("pLote", numeroOuTexto(c.lote));
    }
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
        condicao("AND L.LoteSituacao=:pLoteSituacao AND (G.GuRecSitua IS NULL OR G.GuRecSitua=:pGuRecSitua) ", nullptr);
        valor("pLoteSituacao", QStringLiteral("F"));
        valor("pGuRecSitua", QStringLiteral("A"));
        break;
    case Etapa::ContaFinalizada:
        condicao("AND (G.GuRecSitua=:pGuRecSitua OR G.GuRecSitua=:pGuRecSitua1 OR G.GuRecSitua=:pGuRecSitua2) ",
                 nullptr);
        valor("pGuRecSitua", QStringLiteral("R"));
        valor("pGuRecSitua1", QStringLiteral("P"));
        valor("pGuRecSitua2", QStringLiteral("G"));
        break;
    }
    q.sql = a + b;
    return q;
}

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

QString descricaoCobranca(const QString &codigo)
{
    return GuiaCodigos::texto(GuiaCodigos::Conjunto::TipoCobranca, codigo.trimmed());
}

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
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("Pendente");
    return deTabela(t, codigo);
}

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

QVariantMap linhaDaConsulta(const QVariantMap &q)
{
    static const QStringList copiados = {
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
    };
    QVariantMap l;
    for (const QString &f : camposLista())
        l.insert(f, QVariant());
    for (const QString &f : copiados)
        l.insert(f, q.value(f));
    // The second half's date column is named after the first half's.
    if (!q.contains(QStringLiteral("Con_Data")) && q.contains(QStringLiteral("DataAtendimento")))
        l.insert(QStringLiteral("Con_Data"), q.value(QStringLiteral("DataAtendimento")));
    for (const char *data : {"GuDtRecebido", "DataEntregue"}) {
        const QVariant v = q.value(QString::fromLatin1(data));
        if (!v.isNull() && !v.toString().trimmed().isEmpty())
            l.insert(QString::fromLatin1(data), v);
    }
    const QVariant origem = q.value(QStringLiteral("GuRegOrigem"));
    const bool semAtendimento = !origem.isNull() && origem.toLongLong() == -1;
    const QString status = textoPesquisa(q.value(QStringLiteral("Con_Status")));
    l.insert(QStringLiteral("Con_Status"), semAtendimento ? QStringLiteral("R") : status);
    l.insert(QStringLiteral("Con_StatusD"), descricaoStatusConsulta(status));
    l.insert(QStringLiteral("GuRegTipoD"), descricaoOrigem(textoPesquisa(q.value(QStringLiteral("GuRegTipo")))));
    l.insert(QStringLiteral("GuTipoGuiaD"), descricaoTipoGuia(textoPesquisa(q.value(QStringLiteral("GuTipoGuia")))));
    l.insert(QStringLiteral("GuTipoCobrancaD"),
             descricaoCobranca(textoPesquisa(q.value(QStringLiteral("GuTipoCobranca")))));
    l.insert(QStringLiteral("GuRecSituaD"), descricaoRecebimento(textoPesquisa(q.value(QStringLiteral("GuRecSitua")))));
    const QVariant lote = q.value(QStringLiteral("CodigoLote"));
    l.insert(QStringLiteral("LoteSituacaoD"), descricaoLote(textoPesquisa(q.value(QStringLiteral("LoteSituacao"))),
                                                            !lote.isNull() && !textoPesquisa(lote).isEmpty()));
    return l;
}

QList<QVariantMap> montaLista(const QList<QVariantMap> &consulta)
{
    QList<QVariantMap> lista;
    lista.reserve(consulta.size());
    for (const QVariantMap &q : consulta)
        lista.append(linhaDaConsulta(q));
    std::stable_sort(lista.begin(), lista.end(), [](const QVariantMap &x, const QVariantMap &y) {
        const QDate dx = x.value(QStringLiteral("Con_Data")).toDate();
        const QDate dy = y.value(QStringLiteral("Con_Data")).toDate();
        if (!dx.isValid() || !dy.isValid())
            return !dx.isValid() && dy.isValid();
        return dx < dy;
    });
    if (lista.isEmpty()) {
        QVariantMap vazia;
        for (const QString &f : camposLista())
            vazia.insert(f, QVariant());
        vazia.insert(QStringLiteral("NomePaciente"), kSemRegistros);
        lista.append(vazia);
    }
    return lista;
}

QList<QVariantMap> pesquisa(DbConnection &conn, const Consulta &consulta)
{
    Dataset ds(&conn);
    ds.setSql(consulta.sql);
    for (const auto &[nome, valor] : consulta.valores)
        ds.setParam(nome, valor);
    ds.open();
    const QStringList nomes = ds.fieldNames();
    QList<QVariantMap> linhas;
    linhas.reserve(ds.recordCount());
    for (int i = 0; i < ds.recordCount(); ++i) {
        QVariantMap linha;
        for (int c = 0; c < nomes.size(); ++c)
            linha.insert(nomes.at(c), ds.valueAt(i, c));
        linhas.append(linha);
    }
    return montaLista(linhas);
}

bool semGuia(const QVariantMap &linha)
{
    return linha.value(QStringLiteral("GuID")).isNull();
}

} // namespace FaturaGuias
