/*
 * Turns the typed filters of the lot search into one SQL statement with named values, runs it and
 * shapes the rows for the list. Conditions gather in two strings: those on the lot and its
 * operator, and those on its guides, which enter the statement twice. trataFiltros has to run
 * before monta, because monta combines every field still filled. The small text functions at the
 * end serve both sides: letraDoTipo feeds the filter, while the two descriptions label the rows
 * pesquisa returns.
 */
#include "LoteNovoPadraoPesquisa.h"

#include "Dataset.h"
#include "DinheiroBanco.h"
#include "FaturaGuiasPesquisa.h"
#include "LoteRegras.h"
#include "SqlDinheiro.h"

namespace LoteNovoPadrao {

namespace {

using FaturaGuias::dataPreenchida;
using FaturaGuias::dia;
using FaturaGuias::preenchido;

// A day typed into a lot date field; invalid when empty, not a day or before kPrimeiroDia.
QDate diaDoLote(const QString &texto)
{
    // An invalid date is the signal for "no condition": monta tests isValid() and leaves the
    // filter out. So 31/12/2021, a day before kPrimeiroDia, restricts nothing, just like an empty
    // field.
    if (!dataPreenchida(texto))
        return {};
    const QDate d = dia(texto);
    return d.isValid() && d >= kPrimeiroDia ? d : QDate();
}

// Midnight at the start of the day. Upper limits use the next day's midnight with "<", so a lot
// generated at 23:59 is still inside its day.
QDateTime inicio(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

} // namespace

void trataFiltros(Campos &c)
{
    // The order of this list is the precedence among the keys, with the lot date passed apart as
    // the last one; moving an entry changes which filter wins.
    FaturaGuias::mantemSoAChave(c, {&c.numeroRegistro, &c.numGuiaPrest, &c.numGuiaOp, &c.protocolo, &c.senha, &c.lote},
                                &c.dataLote);
}

// Appends each condition together with its value, so a placeholder and its entry in m_valores must
// be added or removed as a pair. Empty fields add neither. Typed text reaches the statement only
// as a value, never as SQL.
Consulta monta(const Campos &c, Tipo tipo, Situacao situacao, qint64 cliId)
{
    Consulta q;
    QString lote;  // conditions on the lot (L) and its operator (C)
    QString guias; // conditions on the lot's guides (G)
    auto valor = [&](const char *nome, const QVariant &v) { q.m_valores.append({QString::fromLatin1(nome), v}); };
    // Escaping comes before the outer "%" are added; the other way round, the wildcards themselves
    // would become literal characters.
    auto qualquerParte = [](const QString &t) { return QString(u'%' + Dataset::escapeLike(t) + u'%'); };

    // For 10/03/2024 the limits are 10/03 00:00 inclusive and 11/03 00:00 exclusive. The names
    // differ from those of the interval below, so both filters can stand in one statement.
    if (const QDate d = diaDoLote(c.dataLote); d.isValid()) {
        lote += QStringLiteral("AND L.DataGerado>=:pDataGerado AND L.DataGerado<:pDataGeradoFim ");
        valor("pDataGerado", inicio(d));
        valor("pDataGeradoFim", inicio(d.addDays(1)));
    }
    // Text that is no number converts to 0, and since the statement also demands L.IdLote>0, it
    // finds no lot.
    if (preenchido(c.lote)) {
        lote += QStringLiteral("AND L.IdLote=:pLote ");
        valor("pLote", c.lote.trimmed().toLongLong());
    }
    if (preenchido(c.numeroRegistro)) {
        guias += QStringLiteral("AND G.GuRegOrigem=:pGuRegOrigem AND G.GuRegTipo=:pGuRegTipo ");
        valor("pGuRegOrigem", c.numeroRegistro.trimmed().toLongLong());
        valor("pGuRegTipo", QStringLiteral("O"));
    }
    if (preenchido(c.numGuiaPrest)) {
        guias += QStringLiteral("AND G.NumGuiaPrestador=:pNumGuiaPrestador ");
        valor("pNumGuiaPrestador", c.numGuiaPrest);
    }
    if (preenchido(c.numGuiaOp)) {
        guias += QStringLiteral("AND G.NumGuiaOperadora=:pNumGuiaOperadora ");
        valor("pNumGuiaOperadora", c.numGuiaOp);
    }
    if (preenchido(c.senha)) {
        guias += QStringLiteral("AND G.Senha=:pSenha ");
        valor("pSenha", c.senha);
    }
    if (preenchido(c.paciente)) {
        guias += QStringLiteral("AND G.NomePaciente LIKE :pPacNome ");
        valor("pPacNome", qualquerParte(c.paciente));
    }
    // The operator is left-joined, but this condition sits in the WHERE, so lots without a
    // matching operator drop out once it is used.
    if (preenchido(c.convenio)) {
        lote += QStringLiteral("AND C.Op_Fantasia LIKE :pCvnNome ");
        valor("pCvnNome", qualquerParte(c.convenio));
    }
    if (const QDate d = diaDoLote(c.dataIni); d.isValid()) {
        lote += QStringLiteral("AND L.DataGerado>=:pDataIni ");
        valor("pDataIni", inicio(d));
    }
    if (const QDate d = diaDoLote(c.dataFim); d.isValid()) {
        lote += QStringLiteral("AND L.DataGerado<:pDataFim ");
        valor("pDataFim", inicio(d.addDays(1)));
    }
    if (preenchido(c.protocolo)) {
        lote += QStringLiteral("AND L.NumeroProtocolo LIKE :pNumeroProtocolo ");
        valor("pNumeroProtocolo", Dataset::escapeLike(c.protocolo));
    }
    if (const QString letra = letraDoTipo(tipo); !letra.isEmpty()) {
        lote += QStringLiteral("AND L.TipoGuia=:pTipoGuia ");
        valor("pTipoGuia", letra);
    }
    // Situacao::Todas leaves this null, so lots of every state come, including "R", which has no
    // choice of its own in the enum.
    const char *status = situacao == Situacao::Abertos       ? "A"
                         : situacao == Situacao::Enviados    ? "E"
                         : situacao == Situacao::Finalizadas ? "F"
                                                             : nullptr;
    if (status) {
        lote += QStringLiteral("AND L.LoteSituacao=:pStatus ");
        valor("pStatus", QString::fromLatin1(status));
    }
    valor("pCliID", cliId);
    valor("pLimite", kMaximoLotes);

    // The lots are chosen first (newest first within each state), then only their guides are
    // counted and summed; a guide filter keeps the lots holding a matching guide and counts those.
    const QString guiaDoLote = QStringLiteral("G.Cli_ID=L.Cli_ID AND G.CodigoLote=L.IdLote ");
    // LIMIT sits in the inner select, where a row is a lot and not a guide. The guide conditions
    // go into EXISTS to choose lots and into the outer ON to choose what is counted: a lot with 5
    // guides, 2 of them matching, shows 2. In a WHERE they would undo the LEFT JOIN; without a
    // guide filter, a lot with no guides stays, counted as 0. EXISTS is left out then for the same
    // reason. The ORDER BY is repeated because grouping does not promise to keep the inner order.
    q.m_sql =
        QStringLiteral("SELECT L.IdLote, L.OpCodigo, L.TipoGuia, L.DataGerado, L.LoteSituacao, L.VersaoTISS, "
                       "L.NumeroProtocolo, L.DataEntregue, L.DataConfirmacao, L.Op_Fantasia, "
                       "COUNT(G.GuID) AS Total_Guias, ")
        + SqlDinheiro::aoCentavo(QStringLiteral("SUM(G.VrTotalGerarl)"))
        + QStringLiteral(" AS Valor_Total "
                         "FROM (SELECT L.*, C.Op_Fantasia FROM vestrel35_guias.lotenovopadrao L "
                         "LEFT JOIN vestrel35_clientes.cad_operadoras C ON C.Op_ID=L.OpCodigo AND C.Cli_ID=L.Cli_ID "
                         "WHERE L.IdLote>0 AND L.Cli_ID=:pCliID ")
        + lote
        + (guias.isEmpty() ? QString()
                           : QStringLiteral("AND EXISTS (SELECT 1 FROM vestrel35_guias.guia_tuss_novopadrao G "
                                            "WHERE ")
                                 + guiaDoLote + guias + QStringLiteral(") "))
        + QStringLiteral("ORDER BY L.LoteSituacao DESC, L.DataGerado DESC, L.IdLote DESC LIMIT :pLimite) L "
                         "LEFT JOIN vestrel35_guias.guia_tuss_novopadrao G ON ")
        + guiaDoLote + guias
        + QStringLiteral("GROUP BY L.IdLote, L.OpCodigo, L.TipoGuia, L.DataGerado, L.LoteSituacao, L.VersaoTISS, "
                         "L.NumeroProtocolo, L.DataEntregue, L.DataConfirmacao, L.Op_Fantasia "
                         "ORDER BY L.LoteSituacao DESC, L.DataGerado DESC, L.IdLote DESC");
    return q;
}

QList<QVariantMap> pesquisa(DbConnection &conn, const Consulta &consulta)
{
    Dataset ds(&conn);
    consulta.aplica(ds);
    ds.open();
    QList<QVariantMap> lista;
    // Op_Fantasia is part of the GROUP BY, so a lot joined to two operator names would come as two
    // rows; the first one read is kept.
    QList<qint64> vistos;
    for (ds.first(); !ds.eof(); ds.next()) {
        auto v = [&](const char *campo) { return ds.value(QString::fromLatin1(campo)); };
        const qint64 id = v("IdLote").toLongLong();
        if (vistos.contains(id))
            continue;
        vistos << id;
        const QString tipo = v("TipoGuia").toString();
        const QString situacao = v("LoteSituacao").toString();
        const int versao = v("VersaoTISS").toInt();
        // Keys are not always the column names: OpCodigo becomes CvnCodigo and DataConfirmacao
        // becomes DataConfirmado. VersaoTISS holds the description here, while the column's number
        // goes to VersaoTISSCod.
        lista.append(QVariantMap{{QStringLiteral("IdLote"), id},
                                 {QStringLiteral("CvnCodigo"), v("OpCodigo").toLongLong()},
                                 {QStringLiteral("TipoGuia"), tipo},
                                 {QStringLiteral("DescricaoGuia"), descricaoGuia(tipo)},
                                 {QStringLiteral("DataGerado"), v("DataGerado")},
                                 {QStringLiteral("LoteSituacao"), situacao},
                                 {QStringLiteral("LoteSituDescr"), descricaoSituacao(situacao)},
                                 {QStringLiteral("VersaoTISSCod"), versao},
                                 {QStringLiteral("VersaoTISS"), LoteRegras::VersaoTISSDesc(versao)},
                                 {QStringLiteral("NumeroProtocolo"), v("NumeroProtocolo")},
                                 {QStringLiteral("DataEntregue"), v("DataEntregue")},
                                 {QStringLiteral("DataConfirmado"), v("DataConfirmacao")},
                                 {QStringLiteral("CvnNome"), v("Op_Fantasia")},
                                 {QStringLiteral("TotalGuias"), v("Total_Guias").toLongLong()},
                                 {QStringLiteral("ValorTotalFaturado"),
                                  QVariant::fromValue(DinheiroBanco::le(v("Valor_Total")))}});
    }
    return lista;
}

QString descricaoGuia(const QString &tipoGuia)
{
    if (tipoGuia == QLatin1String("C"))
        return QStringLiteral("Consulta");
    if (tipoGuia == QLatin1String("H"))
        return QStringLiteral("Honorário individual");
    if (tipoGuia == QLatin1String("I"))
        return QStringLiteral("Internação");
    return {};
}

// A letter without a case gives an empty text, and pesquisa still lists the lot.
QString descricaoSituacao(const QString &situacao)
{
    if (situacao == QLatin1String("A"))
        return QStringLiteral("Ativo");
    if (situacao == QLatin1String("R"))
        return QStringLiteral("Removido");
    if (situacao == QLatin1String("E"))
        return QStringLiteral("Enviado");
    if (situacao == QLatin1String("F"))
        return QStringLiteral("Finalizado");
    return {};
}

QString letraDoTipo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Consulta:
        return QStringLiteral("C");
    case Tipo::SADTExames:
        return QStringLiteral("E");
    case Tipo::Honorario:
        return QStringLiteral("H");
    case Tipo::Todos:
        break;
    }
    return {};
}

} // namespace LoteNovoPadrao
