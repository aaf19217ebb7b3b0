/*
 * Applies one change to a guide, its procedure lines and its log as a single transaction. aplica
 * reads the guide under lock, hands that reading to the caller's calculo and writes the Alteracao
 * it returns: first the lines, then the depois hook, last the guide row, whose totals are summed
 * from the lines just written. Conflicts repeat the whole round, so calculo and depois can run
 * more than once and must keep no effect from an earlier try. le gives the same reading without
 * the lock, for display or preparation.
 */
#include "GuiaAlteracao.h"

#include "AppError.h"
#include "ChangeLog.h"
#include "Clock.h"
#include "DbConnection.h"
#include "DinheiroBanco.h"
#include "GuiaLarguras.h"
#include "SqlComando.h"
#include "SqlDinheiro.h"
#include "SqlNames.h"
#include "TransactionGuard.h"
#include "myProcsNumeros.h"

#include <QSqlQuery>

namespace GuiaAlteracao {

namespace {

const QString kGuias = QStringLiteral("vestrel35_guias.guia_tuss_novopadrao");
const QString kLinhas = QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos");

// Doubles in columns whose name starts with Vr pass through DinheiroBanco first; nulls, other
// types and other columns go on unchanged. The prefix test is case-sensitive.
QVariant valorGravado(const QString &nome, const QVariant &v)
{
    if (nome.startsWith(QLatin1String("Vr")) && !v.isNull() && v.typeId() == QMetaType::Double)
        return QVariant::fromValue(DinheiroBanco::le(v));
    return v;
}

// The columns of the map as the write's values; each text value checked against its guide width.
void atribui(SqlComando &escrita, const QString &tabela, const QVariantMap &colunas)
{
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
        // Only texts bound for the guide row are checked; values for the procedure lines skip this
        // test.
        if (tabela == kGuias && it.value().typeId() == QMetaType::QString)
            GuiaLarguras::confere(it.value().toString(), it.key(), it.key());
        escrita.valor(it.key(), valorGravado(it.key(), it.value()));
    }
}

// Only the guide row is locked. The lines are read by a plain SELECT, so their protection rests on
// writers taking the guide's lock first. When no guide matches, the record stays empty, which is
// how callers recognise it.
GuiaTravada leTravada(DbConnection &conn, const Alvo &alvo, bool trava)
{
    GuiaTravada g;
    // constant pieces: the kind's condition when one is asked for, the lock when taken
    SqlComando leitura = SqlComando::seleciona(
        conn, QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadrao "
                             "WHERE GuID = :guia AND Cli_ID = :cli")
                  + (alvo.tipoGuia.isEmpty() ? QString() : QStringLiteral(" AND GuTipoGuia = :tipo"))
                  + (trava ? QStringLiteral(" FOR UPDATE") : QString()));
    leitura.param(QStringLiteral("guia"), alvo.guId).param(QStringLiteral("cli"), alvo.cliId);
    if (!alvo.tipoGuia.isEmpty())
        leitura.param(QStringLiteral("tipo"), alvo.tipoGuia);
    QSqlQuery guia = leitura.abre();
    if (!guia.next())
        return g;
    g.guia = guia.record();
    // The record taken above is a copy, so this result can be closed before the lines are read on
    // the same connection.
    guia.finish();
    QSqlQuery q =
        SqlComando::seleciona(conn, QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos "
                                                   "WHERE GuiID = :guia ORDER BY GuiProcedID"))
            .param(QStringLiteral("guia"), alvo.guId)
            .abre();
    while (q.next())
        g.linhas << q.record();
    return g;
}

// Folds the texts one at a time into a single block, so the caller can put them all before the old
// log in one CONCAT. Without a user the line is built from the text alone.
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

// An id that is not among the lines read gives an empty record; aplicaUmaVez uses that as its test
// of ownership.
QSqlRecord GuiaTravada::linha(qint64 guiProcedId) const
{
    for (const QSqlRecord &r : linhas)
        if (r.value(QStringLiteral("GuiProcedID")).toLongLong() == guiProcedId)
            return r;
    return {};
}

// guValida is left out of the test: it goes along with another change and does not make one by
// itself.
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

// Takes no lock, so another desk may change the guide right after. aplica therefore never relies
// on this reading and makes its own.
GuiaTravada le(const Alvo &alvo)
{
    if (!alvo.conn)
        throw AppError(QStringLiteral("Guia sem conexão."));
    DbConnection::Lease lease(*alvo.conn);
    return leTravada(*alvo.conn, alvo, false);
}

namespace {

// One try of the change. Returning early or throwing skips the commit at the end, so no part of
// the change is kept.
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

    // calculo decides from the locked row, not from what a form showed earlier, so a change saved
    // meanwhile by another desk is taken into account.
    const Alteracao a = calculo(g);
    if (a.vazia())
        return Resultado::SemAlteracao;

    // Bound to the guide as well as the line, so an id from another guide deletes nothing. A line
    // already gone raises no error.
    for (const qint64 id : a.linhasRemovidas)
        SqlComando::exclui(conn, kLinhas)
            .onde(QStringLiteral("GuiProcedID = :linha AND GuiID = :guia"))
            .param(QStringLiteral("linha"), id)
            .param(QStringLiteral("guia"), alvo.guId)
            .executa();
    for (const LinhaAlterada &l : a.linhasAlteradas) {
        if (l.colunas.isEmpty())
            continue;
        // The check uses the lines read at the start. A foreign id throws and takes the deletions
        // above back with it.
        if (g.linha(l.guiProcedId).isEmpty())
            throw AppError(QStringLiteral("A linha %1 não pertence a esta guia.").arg(l.guiProcedId));
        SqlComando linha = SqlComando::altera(conn, kLinhas);
        atribui(linha, kLinhas, l.colunas);
        linha.onde(QStringLiteral("GuiProcedID = :linha AND GuiID = :guia"))
            .param(QStringLiteral("linha"), l.guiProcedId)
            .param(QStringLiteral("guia"), alvo.guId)
            .executa();
    }
    // Each row is a copy that can be adjusted: its own key is dropped so that the database gives a
    // new one, and GuiID is set to this guide whatever calculo put there.
    for (QVariantMap nova : a.linhasNovas) {
        nova.remove(QStringLiteral("GuiProcedID"));
        nova[QStringLiteral("GuiID")] = alvo.guId;
        SqlComando linha = SqlComando::insere(conn, kLinhas);
        for (auto it = nova.cbegin(); it != nova.cend(); ++it)
            linha.valor(it.key(), valorGravado(it.key(), it.value()));
        linha.executa();
    }
    // Runs after the line writes and before the totals, so lines it changes on this connection
    // still enter the sum.
    if (a.depois)
        a.depois(conn, alvo.guId);

    // The guide's UPDATE is put together piece by piece; alteraGuia records whether it has
    // anything to set, and without that it is not run.
    SqlComando guia = SqlComando::altera(conn, kGuias);
    atribui(guia, kGuias, a.colunas);
    bool alteraGuia = !a.colunas.isEmpty();
    if (a.somaTotais) {
        // The subquery's :guia is the parameter bound further down for the WHERE. Lines of 100.00
        // and 50.00 give 150.00 here, and with 10.00 of gases as the only other amount the general
        // total becomes 160.00.
        guia.expressao(
            QStringLiteral("VrTotalProced"),
            QStringLiteral("(SELECT ") + SqlDinheiro::aoCentavo(QStringLiteral("SUM(L.VrTotal)"))
                + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos L WHERE L.GuiID = :guia)"));
        // MariaDB assigns left to right: VrTotalProced already holds the new sum here.
        guia.expressao(
            QStringLiteral("VrTotalGerarl"),
            SqlDinheiro::aoCentavo(QStringLiteral("VrTotalProced + COALESCE(VrTotalGases, 0) + "
                                                  "COALESCE(VrTotalTaxasAlugueis, 0) + COALESCE(VrTotalDiarias, 0) + "
                                                  "COALESCE(VrTotalMateriais, 0) + COALESCE(VrTotalOPME, 0) + "
                                                  "COALESCE(VrTotalMedicamento, 0)")));
        alteraGuia = true;
    }
    if (!a.log.isEmpty()) {
        guia.expressao(QStringLiteral("GuiLog"), QStringLiteral("CONCAT(:log, COALESCE(GuiLog, ''))"))
            .param(QStringLiteral("log"), linhasDoLog(alvo, a.log));
        alteraGuia = true;
    }
    // A GuValida that calculo set among the columns wins; adding this one too would assign the
    // column twice.
    if (!a.guValida.isEmpty() && !a.colunas.contains(QStringLiteral("GuValida"))) {
        guia.valor(QStringLiteral("GuValida"), a.guValida);
        alteraGuia = true;
    }
    if (alteraGuia) {
        const int n = guia.onde(QStringLiteral("GuID = :guia AND Cli_ID = :cli"))
                          .param(QStringLiteral("guia"), alvo.guId)
                          .param(QStringLiteral("cli"), alvo.cliId)
                          .executa();
        // Any count but one means the guide row was not written as expected; the throw also undoes
        // the line writes, so lines and totals cannot part.
        if (n != 1)
            throw EDatabaseError(QStringLiteral("A guia não foi gravada."));
    }
    tx.commit();
    return Resultado::Gravada;
}

} // namespace

// The connection is tested before it is dereferenced for the retry. Each try opens its own
// transaction and reads the guide again.
Resultado aplica(const Alvo &alvo, const Calculo &calculo, const Opcoes &opcoes)
{
    if (!alvo.conn)
        throw AppError(QStringLiteral("Guia sem conexão."));
    // a conflict with another desk runs the whole change again: the lock, the checks, the writes
    return TransactionGuard::retrying(*alvo.conn, [&] { return aplicaUmaVez(alvo, calculo, opcoes); });
}

} // namespace GuiaAlteracao
