#include "GuiaAlteracao.h"

#include "AppError.h"
#include "ChangeLog.h"
#include "Clock.h"
#include "DbConnection.h"
#include "GuiaLarguras.h"
#include "SqlNames.h"
#include "TransactionGuard.h"
#include "myProcsNumeros.h"

#include <QSqlQuery>

namespace GuiaAlteracao {

namespace {

const QString kGuias = QStringLiteral("vestrel35_guias.guia_tuss_novopadrao");
const QString kLinhas = QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos");

QString num(qint64 v)
{
    return QString::number(v);
}

QVariant valorGravado(const QString &nome, const QVariant &v)
{
    if (nome.startsWith(QLatin1String("Vr")) && !v.isNull() && v.typeId() == QMetaType::Double)
        return myProcs::TBRound(v.toDouble(), 2);
    return v;
}

// "`a`=1, `b`='x'" for the columns of the map; each text value checked against its guide width.
QStringList atribuicoes(DbConnection &conn, const QString &tabela, const QVariantMap &colunas)
{
    QStringList partes;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
        if (tabela == kGuias && it.value().typeId() == QMetaType::QString)
            GuiaLarguras::confere(it.value().toString(), it.key(), it.key());
        partes << coluna(conn, tabela, it.key()) + QLatin1Char('=')
                      + conn.formatValue(valorGravado(it.key(), it.value()));
    }
    return partes;
}

QSqlRecord primeira(DbConnection &conn, const QString &sql)
{
    QSqlQuery q = conn.exec(sql);
    if (!q.next())
        return {};
    return q.record();
}

GuiaTravada leTravada(DbConnection &conn, const Alvo &alvo, bool trava)
{
    GuiaTravada g;
    QString sql =
        QStringLiteral("SELECT * FROM %1 WHERE GuID=%2 AND Cli_ID=%3").arg(kGuias, num(alvo.guId), num(alvo.cliId));
    if (!alvo.tipoGuia.isEmpty())
        sql += QStringLiteral(" AND GuTipoGuia=") + conn.formatValue(alvo.tipoGuia);
    if (trava)
        sql += QStringLiteral(" FOR UPDATE");
    g.guia = primeira(conn, sql);
    if (g.guia.isEmpty())
        return g;
    QSqlQuery q =
        conn.exec(QStringLiteral("SELECT * FROM %1 WHERE GuiID=%2 ORDER BY GuiProcedID").arg(kLinhas, num(alvo.guId)));
    while (q.next())
        g.linhas << q.record();
    return g;
}

QString linhasDoLog(const Alvo &alvo, const QStringList &textos)
{
    QString novo;
    for (const QString &t : textos) {
        const QString linha =
            alvo.usuario.isEmpty() ? ChangeLog::line(t) : ChangeLog::line(Clock::now(), alvo.usuario, t);
        novo = ChangeLog::prepend(novo, linha);
    }
    return novo;
}

} // namespace

QString coluna(DbConnection &conn, const QString &tabela, const QString &nome)
{
    return SqlNames::coluna(conn, tabela, nome);
}

QSqlRecord GuiaTravada::linha(qint64 guiProcedId) const
{
    for (const QSqlRecord &r : linhas)
        if (r.value(QStringLiteral("GuiProcedID")).toLongLong() == guiProcedId)
            return r;
    return {};
}

bool Alteracao::vazia() const
{
    return colunas.isEmpty() && log.isEmpty() && linhasAlteradas.isEmpty() && linhasNovas.isEmpty()
           && linhasRemovidas.isEmpty() && !somaTotais && !depois;
}

QString mensagemNaoEncontrada()
{
    return QStringLiteral("Erro ao localizar guia para edição, tente fechar o formulário e entrar novamente para "
                          "fazer a alteração.");
}

QString mensagemEmLote()
{
    return QStringLiteral("Esta guia esta em um lote, este campo não pode ser alterado.");
}

QString tituloPadrao()
{
    return QStringLiteral("VESTREL DIZEZURI");
}

GuiaTravada le(const Alvo &alvo)
{
    if (!alvo.conn)
        throw AppError(QStringLiteral("Guia sem conexão."));
    DbConnection::Lease lease(*alvo.conn);
    return leTravada(*alvo.conn, alvo, false);
}

namespace {

Resultado aplicaUmaVez(const Alvo &alvo, const Calculo &calculo, const Opcoes &opcoes)
{
    DbConnection &conn = *alvo.conn;
    DbConnection::Lease lease(conn);
    TransactionGuard tx(conn);

    const GuiaTravada g = leTravada(conn, alvo, true);
    if (g.guia.isEmpty())
        return Resultado::NaoEncontrada;
    if (!opcoes.aceitaEmLote && g.texto(QStringLiteral("GuiFaturada")) == QLatin1String("S"))
        return Resultado::EmLote;

    const Alteracao a = calculo(g);
    if (a.vazia())
        return Resultado::SemAlteracao;

    const QString guId = num(alvo.guId);
    for (const qint64 id : a.linhasRemovidas)
        conn.execute(QStringLiteral("DELETE FROM %1 WHERE GuiProcedID=%2 AND GuiID=%3").arg(kLinhas, num(id), guId));
    for (const LinhaAlterada &l : a.linhasAlteradas) {
        if (l.colunas.isEmpty())
            continue;
        if (g.linha(l.guiProcedId).isEmpty())
            throw AppError(QStringLiteral("A linha %1 não pertence a esta guia.").arg(l.guiProcedId));
        conn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE GuiProcedID=%3 AND GuiID=%4")
                         .arg(kLinhas, atribuicoes(conn, kLinhas, l.colunas).join(QStringLiteral(", ")),
                              num(l.guiProcedId), guId));
    }
    for (QVariantMap nova : a.linhasNovas) {
        nova.remove(QStringLiteral("GuiProcedID"));
        nova[QStringLiteral("GuiID")] = alvo.guId;
        QStringList nomes, valores;
        for (auto it = nova.cbegin(); it != nova.cend(); ++it) {
            nomes << coluna(conn, kLinhas, it.key());
            valores << conn.formatValue(valorGravado(it.key(), it.value()));
        }
        conn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(kLinhas, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    }
    if (a.depois)
        a.depois(conn, alvo.guId);

    QStringList sets = atribuicoes(conn, kGuias, a.colunas);
    if (a.somaTotais) {
        sets << QStringLiteral(
                    "VrTotalProced=(SELECT ROUND(COALESCE(SUM(L.VrTotal), 0), 2) FROM %1 L WHERE L.GuiID=%2)")
                    .arg(kLinhas, guId);
        // MariaDB assigns left to right: VrTotalProced already holds the new sum here.
        sets << QStringLiteral("VrTotalGerarl=ROUND(VrTotalProced + COALESCE(VrTotalGases, 0) + "
                               "COALESCE(VrTotalTaxasAlugueis, 0) + COALESCE(VrTotalDiarias, 0) + "
                               "COALESCE(VrTotalMateriais, 0) + COALESCE(VrTotalOPME, 0) + "
                               "COALESCE(VrTotalMedicamento, 0), 2)");
    }
    if (!a.log.isEmpty())
        sets << QStringLiteral("GuiLog=CONCAT(%1, COALESCE(GuiLog, ''))")
                    .arg(conn.formatValue(linhasDoLog(alvo, a.log)));
    if (!a.guValida.isEmpty() && !a.colunas.contains(QStringLiteral("GuValida")))
        sets << QStringLiteral("GuValida=") + conn.formatValue(a.guValida);
    if (!sets.isEmpty()) {
        const int n = conn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE GuID=%3 AND Cli_ID=%4")
                                       .arg(kGuias, sets.join(QStringLiteral(", ")), guId, num(alvo.cliId)));
        if (n != 1)
            throw EDatabaseError(QStringLiteral("A guia não foi gravada."));
    }
    tx.commit();
    return Resultado::Gravada;
}

} // namespace

Resultado aplica(const Alvo &alvo, const Calculo &calculo, const Opcoes &opcoes)
{
    if (!alvo.conn)
        throw AppError(QStringLiteral("Guia sem conexão."));
    // a conflict with another desk runs the whole change again: the lock, the checks, the writes
    return TransactionGuard::retrying(*alvo.conn, [&] { return aplicaUmaVez(alvo, calculo, opcoes); });
}

} // namespace GuiaAlteracao
