#include "LinhasSADT.h"

#include "AppError.h"
#include "GuiaContratado.h"
#include "DbConnection.h"
#include "LinhasGuiaGravacao.h"
#include "GuiaAlteracao.h"
#include "SqlNames.h"
#include "myProcsNumeros.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace LinhasSADT {

namespace {

const QString kLinhas = QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos");
const QString kGuias = QStringLiteral("vestrel35_guias.guia_tuss_novopadrao");

QString num(qint64 v)
{
    return QString::number(v);
}

// The executed lines of the guide joined to the operator's price table, in the lines' order.
QString linhasOrdenadas(const QString &colunas, qint64 guId, qint64 opId, const QString &condicao = {})
{
    return QStringLiteral("SELECT %1 FROM %2 S LEFT OUTER JOIN vestrel35_clientes.cad_procedimentos P "
                          "ON (P.Pro_ID = S.Pro_ID AND P.Op_ID = %3) WHERE S.GuiID = %4 AND S.Qtde > 0%5 "
                          "ORDER BY P.Pro_Nome, S.GuiProcedID")
        .arg(colunas, kLinhas, num(opId), num(guId), condicao);
}

bool executada(const QSqlRecord &l)
{
    return l.value(QStringLiteral("Qtde")).toInt() > 0;
}

// One change of the guide through the primitive with the lot test of the lines (also a
// CodigoLote); the calculation leaves its own refusal in r.
Resultado
altera(DbConnection &conn, qint64 cliId, qint64 guId, const QString &tipoGuia,
       const std::function<GuiaAlteracao::Alteracao(const GuiaAlteracao::GuiaTravada &, Resultado &)> &calculo)
{
    return LinhasGuiaGravacao::alteraGuia<Resultado>(conn, cliId, guId, tipoGuia, calculo);
}

QVariant nulo(const QString &t)
{
    return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed());
}

} // namespace

QString sqlExecutados(const QString &colunas, const QString &juncoes, bool daClinica)
{
    return QStringLiteral("SELECT S.*, P.Pro_Nome%1 FROM %2 S JOIN %3 G ON (G.GuID = S.GuiID) "
                          "LEFT OUTER JOIN vestrel35_clientes.cad_procedimentos P "
                          "ON (P.Pro_ID = S.Pro_ID AND P.Op_ID = G.OpNumero)%4 WHERE %5S.GuiID = :pGuiID "
                          "AND S.Qtde > 0 ORDER BY P.Pro_Nome, S.GuiProcedID")
        .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas, kLinhas, kGuias,
             juncoes.isEmpty() ? QString() : QStringLiteral(" ") + juncoes,
             daClinica ? QStringLiteral("G.Cli_ID = :pCliID AND ") : QString());
}

int itemVia(const QString &via)
{
    const QString v = via.trimmed();
    if (v.isEmpty())
        return 0;
    if (v == QLatin1String("1"))
        return 1;
    if (v == QLatin1String("2"))
        return 2;
    return 3;
}

TotalUnidade CalculaTotal(const QString &grau, const QString &codigo, const QString &codOpCPF,
                          const LinhaProcedimento::PercentuaisOperadora &operadora, double vrMedico, double vrUco,
                          double vrFilme, double fator, const QString &via, const LinhaProcedimento::Contagem &contagem)
{
    LinhaProcedimento::EntradaUnidade e;
    e.grau = grau.left(2);
    e.codigo = codigo;
    e.codOpCPF = codOpCPF;
    e.vrMedico = vrMedico;
    e.vrUco = vrUco;
    e.vrFilme = vrFilme;
    e.fator = fator;
    e.itemVia = itemVia(via);
    e.operadora = operadora;
    const LinhaProcedimento::PrecoUnidade u = LinhaProcedimento::precoUnidade(e, contagem);
    TotalUnidade t;
    t.vrUnit = myProcs::TBRound(u.preco.vrUnit, 2);
    t.vrTotal = u.preco.vrTotal;
    t.vrUco = myProcs::TBRound(u.preco.vrUco, 2);
    t.tipo = u.tipo;
    t.via = u.tipo == QLatin1String("E") ? LinhaProcedimento::codigoVia(u.itemVia) : via.trimmed();
    t.repeticoes = u.repeticoes;
    t.percGrau = u.percGrau;
    t.percVia = u.percVia;
    return t;
}

QString mensagem(Resultado r)
{
    switch (r) {
    case Resultado::Gravado:
        return {};
    case Resultado::SemLinhas:
        return kMsgSemLinhas;
    case Resultado::EmLote:
        return GuiaAlteracao::mensagemEmLote();
    case Resultado::NaoEncontrada:
        return GuiaAlteracao::mensagemNaoEncontrada();
    case Resultado::Sumiu:
        return QStringLiteral("O procedimento não foi encontrado na guia, atualize a tela.");
    case Resultado::Repassado:
        return LinhasGuiaGravacao::kMsgRepasseFeito;
    case Resultado::SemModelo:
        return QStringLiteral("Selecione um modelo para carregar.");
    }
    return {};
}

int repreca(DbConnection &conn, qint64 cliId, qint64 guId, qint64 opId, const QDate &dataRealizacao)
{
    // A line of quantity N becomes N lines of quantity 1: the copies take every column of the
    // line and, inserted in the lines' order, ids above every line of the guide. What was received
    // or paid out belongs to the line it was recorded on: the copies start without it.
    static const QStringList semCopia{QStringLiteral("pvalorrec"),   QStringLiteral("ptiporec"),
                                      QStringLiteral("pmotivonaorecebeglosa"), QStringLiteral("prepasselote"),
                                      QStringLiteral("prepassef"),   QStringLiteral("vrpgmedico"),
                                      QStringLiteral("vrrepasse")};
    QStringList origem, destino;
    for (const QString &c : conn.tableColumns(kLinhas)) {
        if (c == QLatin1String("guiprocedid"))
            continue;
        const QString nome = SqlNames::coluna(conn, kLinhas, c);
        destino << nome;
        if (c == QLatin1String("qtde") || c == QLatin1String("qtdesol"))
            origem << QStringLiteral("1");
        else if (semCopia.contains(c))
            origem << QStringLiteral("NULL");
        else
            origem << nome;
    }
    QList<QPair<qint64, int>> multiplas;
    {
        QSqlQuery q = conn.exec(
            linhasOrdenadas(QStringLiteral("S.GuiProcedID, S.Qtde"), guId, opId, QStringLiteral(" AND S.Qtde > 1")));
        while (q.next())
            multiplas << qMakePair(q.value(0).toLongLong(), q.value(1).toInt());
    }
    for (const auto &[id, qtde] : multiplas) {
        for (int i = 1; i < qtde; ++i)
            conn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE GuiProcedID = %4 AND GuiID = %5")
                             .arg(kLinhas, destino.join(QStringLiteral(", ")), origem.join(QStringLiteral(", ")),
                                  num(id), num(guId)));
    }

    const LinhaProcedimento::PercentuaisOperadora operadora = LinhaProcedimento::lePercentuais(conn, cliId, opId);
    QSqlQuery q = conn.exec(linhasOrdenadas(
        QStringLiteral("S.GuiProcedID, S.CodigoProcedimento, S.GrauPart, S.CodigoOpCPF, S.Via, S.FatRedAcresc, "
                       "P.Pro_VrMedico, P.Pro_VrFilme, P.pro_UcoValor"),
        guId, opId));
    struct Unidade
    {
        qint64 id;
        QString codigo, grau, cpf, via;
        QVariant fator;
        double vrMedico, vrFilme, vrUco;
    };
    QList<Unidade> unidades;
    while (q.next())
        unidades << Unidade{q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString(),
                            q.value(3).toString(),       q.value(4).toString(),            q.value(5),
                            q.value(6).toDouble(),       q.value(7).toDouble(),            q.value(8).toDouble()};

    const QString data = dataRealizacao.isValid()
                             ? QStringLiteral(", DataRealizacao = ") + conn.formatValue(dataRealizacao)
                             : QString();
    QList<LinhaProcedimento::LinhaContada> antes;
    const LinhaProcedimento::Contagem conta = [&](const QString &codigo, const QString &prof) {
        return LinhaProcedimento::contaRepeticoes(antes, codigo, prof);
    };
    int seq = 0;
    for (const Unidade &u : unidades) {
        const double fator = u.fator.isNull() ? 1.0 : u.fator.toDouble();
        const TotalUnidade t =
            CalculaTotal(u.grau, u.codigo, u.cpf, operadora, u.vrMedico, u.vrUco, u.vrFilme, fator, u.via, conta);
        antes << LinhaProcedimento::LinhaContada{u.codigo, u.cpf, 1};
        QString via;
        if (t.tipo == QLatin1String("E") && u.via.trimmed().isEmpty())
            via = QStringLiteral(", Via = ") + conn.formatValue(QStringLiteral("1"));
        // one pass of arg(): no value is read again as a place marker
        const QString onde = QStringLiteral(" WHERE GuiProcedID = %1 AND GuiID = %2").arg(num(u.id), num(guId));
        conn.execute(QStringLiteral("UPDATE %1 SET VrUnit = %2, VrTotal = %3, VrUCO = %4, VrFilme = %5, QtdeSol = 1, "
                                    "Qtde = 1, SeqRef = %6%7%8%9")
                         .arg(kLinhas, conn.formatValue(t.vrUnit), conn.formatValue(t.vrTotal),
                              conn.formatValue(t.vrUco), conn.formatValue(myProcs::TBRound(u.vrFilme, 2)),
                              conn.formatValue(QString::number(++seq)), data, via, onde));
    }
    return seq;
}

void GeraSequenciaSADT(DbConnection &conn, qint64 guId, qint64 opId)
{
    QList<qint64> ids;
    QSqlQuery q = conn.exec(linhasOrdenadas(QStringLiteral("S.GuiProcedID"), guId, opId));
    while (q.next())
        ids << q.value(0).toLongLong();
    for (int i = 0; i < ids.size(); ++i)
        conn.execute(QStringLiteral("UPDATE %1 SET SeqRef = %2 WHERE GuiProcedID = %3 AND GuiID = %4")
                         .arg(kLinhas, conn.formatValue(QString::number(i + 1)), num(ids.at(i)), num(guId)));
}

void somaNaTransacao(DbConnection &conn, qint64 cliId, qint64 guId, const QString &tipoGuia)
{
    QStringList sets;
    sets << QStringLiteral("VrTotalProced = (SELECT ROUND(COALESCE(SUM(L.VrTotal), 0), 2) FROM %1 L "
                           "WHERE L.GuiID = %2 AND L.Qtde > 0)")
                .arg(kLinhas, num(guId));
    if (tipoGuia == QLatin1String("H")) {
        sets << QStringLiteral("VrTotalGerarl = VrTotalProced");
    } else {
        if (tipoGuia == QLatin1String("S"))
            sets << LinhasGuiaGravacao::somasDespesas(conn, cliId, guId);
        // MariaDB assigns left to right: the partial totals above are already the new ones.
        sets << QStringLiteral("VrTotalGerarl = ROUND(COALESCE(VrTotalTaxasAlugueis, 0) + VrTotalProced + "
                               "COALESCE(VrTotalMateriais, 0) + COALESCE(VrTotalMedicamento, 0) + "
                               "COALESCE(VrTotalOPME, 0) + COALESCE(VrTotalDiarias, 0) + COALESCE(VrTotalGases, 0), 2)");
    }
    conn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE GuID = %3 AND Cli_ID = %4")
                     .arg(kGuias, sets.join(QStringLiteral(", ")), num(guId), num(cliId)));
}

Resultado recalcula(DbConnection &conn, qint64 cliId, qint64 guId, const QDate &dataRealizacao,
                    const QString &tipoGuia)
{
    return altera(conn, cliId, guId, tipoGuia, [&](const GuiaAlteracao::GuiaTravada &g, Resultado &r) {
        GuiaAlteracao::Alteracao a;
        if (std::none_of(g.linhas.cbegin(), g.linhas.cend(), executada)) {
            r = Resultado::SemLinhas;
            return a;
        }
        const qint64 opId = g.valor(QStringLiteral("OpNumero")).toLongLong();
        const QString tipo = g.texto(QStringLiteral("GuTipoGuia"));
        a.log << kLogRecalculo;
        a.depois = [=, &dataRealizacao](DbConnection &c, int) {
            repreca(c, cliId, guId, opId, dataRealizacao);
            somaNaTransacao(c, cliId, guId, tipo);
        };
        return a;
    });
}

Resultado soma(DbConnection &conn, qint64 cliId, qint64 guId, const QString &tipoGuia)
{
    return altera(conn, cliId, guId, tipoGuia, [&](const GuiaAlteracao::GuiaTravada &g, Resultado &) {
        GuiaAlteracao::Alteracao a;
        const QString tipo = g.texto(QStringLiteral("GuTipoGuia"));
        a.depois = [=](DbConnection &c, int) { somaNaTransacao(c, cliId, guId, tipo); };
        return a;
    });
}

Resultado renumera(DbConnection &conn, qint64 cliId, qint64 guId, const QString &tipoGuia)
{
    return altera(conn, cliId, guId, tipoGuia, [&](const GuiaAlteracao::GuiaTravada &g, Resultado &) {
        GuiaAlteracao::Alteracao a;
        const qint64 opId = g.valor(QStringLiteral("OpNumero")).toLongLong();
        a.depois = [=](DbConnection &c, int) { GeraSequenciaSADT(c, guId, opId); };
        return a;
    });
}

Resultado alteraProfissional(DbConnection &conn, qint64 cliId, qint64 guId, qint64 guiProcedId,
                             const std::optional<LinhaProcedimento::Profissional> &profissional,
                             const QString &tipoGuia)
{
    if (profissional) {
        const QString recusa = LinhaProcedimento::recusaProfissional(*profissional);
        if (!recusa.isEmpty())
            throw AppError(recusa);
    }
    return altera(conn, cliId, guId, tipoGuia, [&](const GuiaAlteracao::GuiaTravada &g, Resultado &r) {
        GuiaAlteracao::Alteracao a;
        const QSqlRecord l = g.linha(guiProcedId);
        if (l.isEmpty() || !executada(l)) {
            r = Resultado::Sumiu;
            return a;
        }
        GuiaAlteracao::LinhaAlterada m;
        m.guiProcedId = guiProcedId;
        if (profissional) {
            const LinhaProcedimento::Profissional &p = *profissional;
            m.colunas[QStringLiteral("GrauPart")] = nulo(p.grau.left(2));
            m.colunas[QStringLiteral("Med_ID")] = p.medId > 0 ? QVariant(p.medId) : QVariant();
            m.colunas[QStringLiteral("NomeProfissional")] = nulo(p.nome);
            m.colunas[QStringLiteral("CodigoOpCPF")] = nulo(GuiaContratado::codigoOpCPF(p.codigoOpCPF));
            m.colunas[QStringLiteral("ConselhoProfissional")] = nulo(p.conselho);
            m.colunas[QStringLiteral("NumeroConselho")] = nulo(p.numeroConselho);
            m.colunas[QStringLiteral("UFProfissional")] = nulo(p.uf);
            m.colunas[QStringLiteral("CodigoCBO")] = nulo(p.cbo);
            a.log << kLogAlterouProfissional;
        } else {
            for (const char *c : {"GrauPart", "Med_ID", "NomeProfissional", "CodigoOpCPF", "ConselhoProfissional",
                                  "NumeroConselho", "UFProfissional", "CodigoCBO"})
                m.colunas[QLatin1String(c)] = QVariant();
            a.log << kLogRemoveuProfissional;
        }
        a.linhasAlteradas << m;
        const QString tipo = g.texto(QStringLiteral("GuTipoGuia"));
        a.depois = [=](DbConnection &c, int) { somaNaTransacao(c, cliId, guId, tipo); };
        return a;
    });
}

} // namespace LinhasSADT
