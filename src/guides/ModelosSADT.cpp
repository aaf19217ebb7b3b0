#include "ModelosSADT.h"

#include "AppError.h"
#include "DbConnection.h"
#include "Dialogs.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

namespace ModelosSADT {

namespace {

QString num(qint64 v)
{
    return QString::number(v);
}

void info(const QString &texto)
{
    Dialogs::messageBox(texto, Dialogs::programTitle(), Dialogs::Icon::Information, Dialogs::Ok);
}

// The clinic's model, locked for the rest of the transaction; false when there is none.
bool travaModelo(DbConnection &conn, qint64 cliId, qint64 idGuia)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT id_guia FROM vestrel35_clientes.guia_modelo_spsadt "
                                           "WHERE id_guia=%1 AND cli_id=%2 FOR UPDATE")
                                .arg(num(idGuia), num(cliId)));
    return q.next();
}

} // namespace

QList<Exame> examesDaGuia(DbConnection &conn, qint64 cliId, int guId)
{
    DbConnection::Lease lease(conn);
    QSqlQuery q = conn.exec(QStringLiteral("SELECT P.Pro_ID, P.CodigoProcedimento, P.Qtde "
                                           "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos P "
                                           "JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = P.GuiID "
                                           "WHERE P.GuiID=%1 AND G.Cli_ID=%2 AND P.Qtde>0 ORDER BY P.GuiProcedID")
                                .arg(num(guId), num(cliId)));
    QList<Exame> exames;
    while (q.next())
        exames << Exame{q.value(0).isNull() ? QVariant() : QVariant(q.value(0).toLongLong()), q.value(1).toString(),
                        q.value(2).toInt()};
    return exames;
}

QString nomeDoModelo(const QString &digitado)
{
    return digitado.trimmed().toUpper();
}

bool tituloLongo(const QString &titulo)
{
    return titulo.toUcs4().size() > kTamanhoTitulo;
}

Gravacao grava(DbConnection &conn, qint64 cliId, qint64 opId, const QString &nome, const QList<Exame> &exames,
               const QDate &hoje)
{
    if (tituloLongo(nome))
        return {Resultado::NomeLongo, 0};
    DbConnection::Lease lease(conn);
    TransactionGuard tx(conn);
    // The name test locks the range of the operator's titles, so two desks saving the same name
    // together write it once.
    QSqlQuery existe = conn.exec(QStringLiteral("SELECT id_guia FROM vestrel35_clientes.guia_modelo_spsadt "
                                                "WHERE cli_id=%1 AND op_id=%2 AND TRIM(guiamod_titulo)=%3 "
                                                "LIMIT 1 FOR UPDATE")
                                     .arg(num(cliId), num(opId), conn.formatValue(nome)));
    if (existe.next())
        return {Resultado::NomeExiste, 0};
    conn.execute(QStringLiteral("INSERT INTO vestrel35_clientes.guia_modelo_spsadt "
                                "(guiamod_titulo, op_id, cli_id, guiamod_data) VALUES (%1, %2, %3, %4)")
                     .arg(conn.formatValue(nome), num(opId), num(cliId), conn.formatValue(hoje)));
    QSqlQuery id = conn.exec(QStringLiteral("SELECT LAST_INSERT_ID()"));
    const qint64 idGuia = id.next() ? id.value(0).toLongLong() : 0;
    if (idGuia <= 0)
        throw EDatabaseError(kFalhaTransacao);
    for (const Exame &e : exames)
        conn.execute(QStringLiteral("INSERT INTO vestrel35_clientes.guia_modelo_spsadt_proced "
                                    "(id_guia, pro_id, pro_codigo, pro_qtde, guia_data) VALUES (%1, %2, %3, %4, %5)")
                         .arg(num(idGuia), conn.formatValue(e.proId), conn.formatValue(e.codigo), num(e.qtde),
                              conn.formatValue(hoje)));
    tx.commit();
    return {Resultado::Gravado, idGuia};
}

Gravacao salvarComoModelo(DbConnection &conn, qint64 cliId, qint64 opId, int guId)
{
    const QList<Exame> exames = examesDaGuia(conn, cliId, guId);
    if (exames.size() < 2) {
        info(kPoucosExames);
        return {Resultado::PoucosExames, 0};
    }
    QString resposta;
    if (!Dialogs::inputQuery(kCaptionNome, kPromptNome, resposta))
        return {Resultado::SemNome, 0};
    const QString nome = nomeDoModelo(resposta);
    if (nome.isEmpty())
        return {Resultado::SemNome, 0};
    if (tituloLongo(nome)) {
        info(kTamanhoMaximo);
        return {Resultado::NomeLongo, 0};
    }
    Gravacao g;
    try {
        g = grava(conn, cliId, opId, nome, exames, QDate::currentDate());
    } catch (const EDatabaseError &) {
        // The guard undid the header with its exams; the user is told the save did not happen.
        info(kFalhaTransacao);
        return {Resultado::Falhou, 0};
    }
    if (g.resultado == Resultado::NomeExiste)
        info(kNomeExiste);
    return g;
}

bool remove(DbConnection &conn, qint64 cliId, qint64 idGuia)
{
    DbConnection::Lease lease(conn);
    TransactionGuard tx(conn);
    if (!travaModelo(conn, cliId, idGuia))
        return false;
    conn.execute(
        QStringLiteral("DELETE FROM vestrel35_clientes.guia_modelo_spsadt_proced WHERE id_guia=%1").arg(num(idGuia)));
    conn.execute(QStringLiteral("DELETE FROM vestrel35_clientes.guia_modelo_spsadt WHERE id_guia=%1 AND cli_id=%2")
                     .arg(num(idGuia), num(cliId)));
    tx.commit();
    return true;
}

qint64 criaModelo(DbConnection &conn, qint64 cliId, qint64 opId, const QString &titulo, const QDate &hoje)
{
    if (tituloLongo(titulo))
        throw AppError(kTamanhoMaximo);
    DbConnection::Lease lease(conn);
    TransactionGuard tx(conn);
    conn.execute(QStringLiteral("INSERT INTO vestrel35_clientes.guia_modelo_spsadt "
                                "(cli_id, op_id, guiamod_titulo, guiamod_data) VALUES (%1, %2, %3, %4)")
                     .arg(num(cliId), num(opId), conn.formatValue(titulo), conn.formatValue(hoje)));
    QSqlQuery id = conn.exec(QStringLiteral("SELECT LAST_INSERT_ID()"));
    const qint64 idGuia = id.next() ? id.value(0).toLongLong() : 0;
    tx.commit();
    return idGuia;
}

bool incluiExame(DbConnection &conn, qint64 cliId, qint64 idGuia, qint64 proId, const QString &codigo, int qtde,
                 const QDate &hoje)
{
    DbConnection::Lease lease(conn);
    return conn.execute(QStringLiteral("INSERT INTO vestrel35_clientes.guia_modelo_spsadt_proced "
                                       "(id_guia, pro_id, pro_codigo, pro_qtde, guia_data) "
                                       "SELECT id_guia, %1, %2, %3, %4 FROM vestrel35_clientes.guia_modelo_spsadt "
                                       "WHERE id_guia=%5 AND cli_id=%6")
                            .arg(num(proId), conn.formatValue(codigo), num(qtde), conn.formatValue(hoje), num(idGuia),
                                 num(cliId)))
           > 0;
}

bool alteraQuantidade(DbConnection &conn, qint64 cliId, qint64 idTabela, int qtde, const QDate &hoje)
{
    DbConnection::Lease lease(conn);
    return conn.execute(QStringLiteral("UPDATE vestrel35_clientes.guia_modelo_spsadt_proced P "
                                       "JOIN vestrel35_clientes.guia_modelo_spsadt M ON M.id_guia = P.id_guia "
                                       "SET P.pro_qtde=%1, P.guia_data=%2 WHERE P.id_tabela=%3 AND M.cli_id=%4")
                            .arg(num(qtde), conn.formatValue(hoje), num(idTabela), num(cliId)))
           > 0;
}

bool excluiExame(DbConnection &conn, qint64 cliId, qint64 idTabela)
{
    DbConnection::Lease lease(conn);
    return conn.execute(QStringLiteral("DELETE P FROM vestrel35_clientes.guia_modelo_spsadt_proced P "
                                       "JOIN vestrel35_clientes.guia_modelo_spsadt M ON M.id_guia = P.id_guia "
                                       "WHERE P.id_tabela=%1 AND M.cli_id=%2")
                            .arg(num(idTabela), num(cliId)))
           > 0;
}

QString sqlExamesDoModelo()
{
    return QStringLiteral(
        "SELECT S.*, P.Pro_Nome, P.Pro_PorteSala, P.Pro_PorteAnest, P.Pro_Aux, P.Pro_VrMedico, P.Pro_VrFilme, "
        "P.pro_Uco, P.pro_UcoValor, P.Pro_VrTotal, P.Pro_TabelaTISS "
        "FROM vestrel35_clientes.guia_modelo_spsadt_proced S "
        "JOIN vestrel35_clientes.guia_modelo_spsadt M ON M.id_guia = S.id_guia AND M.cli_id=:pCliID "
        "LEFT OUTER JOIN vestrel35_clientes.cad_procedimentos P ON (S.pro_id = P.Pro_ID) "
        "WHERE S.id_guia=:pidGuia ORDER BY P.Pro_Nome, S.id_tabela");
}

QString sqlModelos()
{
    return QStringLiteral("SELECT C.* FROM vestrel35_clientes.guia_modelo_spsadt C "
                          "WHERE (C.cli_id=:pCliID AND C.op_id=:pOpID) ORDER BY C.guiamod_titulo, C.id_guia");
}

} // namespace ModelosSADT
