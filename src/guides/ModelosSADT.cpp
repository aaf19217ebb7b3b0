/*
 * Keeps a clinic's SP/SADT models and turns them into lines of a guide. A model is one header row
 * plus one row per exam: grava writes both from the list examesDaGuia reads, while criaModelo and
 * incluiExame build the same rows one at a time. In the other direction carrega expands the exam
 * rows into guide lines and hands them to LinhasGuiaGravacao::alteraGuia, which applies them to
 * the locked guide. Ids enter the SQL as numbers and texts and dates through formatValue. The
 * clinic is checked through the header's cli_id, either by travaModelo first or by a join in the
 * statement itself.
 */
#include "ModelosSADT.h"

#include "AppError.h"
#include "GuiaContratado.h"
#include "DbConnection.h"
#include "LinhasGuiaGravacao.h"
#include "GuiaAlteracao.h"
#include "SADTRegras.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

namespace ModelosSADT {

namespace {

// Returns text so that ids and formatted values go into one arg() call with several arguments.
// That call replaces all the markers in one pass, so a title containing "%2" is not expanded by a
// later one.
QString num(qint64 v)
{
    return QString::number(v);
}

// The clinic's model, locked for the rest of the transaction; false when there is none.
bool travaModelo(DbConnection &conn, qint64 cliId, qint64 idGuia)
{
    // The row lock lasts only as long as the transaction, so the caller must already be in one.
    // remove() and carrega() both lock here, so neither works on a model the other is still using.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT id_guia FROM vestrel35_clientes.guia_modelo_spsadt "
                                           "WHERE id_guia=%1 AND cli_id=%2 FOR UPDATE")
                                .arg(num(idGuia), num(cliId)));
    return q.next();
}

} // namespace

// The lines are joined to their guide because the clinic is tested on the guide's row. Lines with
// Qtde 0 are left out, so a guide with only such lines gives an empty list.
QList<Exame> examesDaGuia(DbConnection &conn, qint64 cliId, qint64 guId)
{
    DbConnection::Lease lease(conn);
    QSqlQuery q = conn.exec(QStringLiteral("SELECT P.Pro_ID, P.CodigoProcedimento, P.Qtde "
                                           "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos P "
                                           "JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = P.GuiID "
                                           "WHERE P.GuiID=%1 AND G.Cli_ID=%2 AND P.Qtde>0 ORDER BY P.GuiProcedID")
                                .arg(num(guId), num(cliId)));
    QList<Exame> exames;
    // A null Pro_ID is kept as a null QVariant, since toLongLong() would turn it into 0, which
    // reads like an id.
    while (q.next())
        exames << Exame{q.value(0).isNull() ? QVariant() : QVariant(q.value(0).toLongLong()), q.value(1).toString(),
                        q.value(2).toInt()};
    return exames;
}

// Only the ends are trimmed and inner blanks stay: "  rotina  a " becomes "ROTINA  A".
QString nomeDoModelo(const QString &digitado)
{
    return digitado.trimmed().toUpper();
}

bool tituloLongo(const QString &titulo)
{
    // toUcs4() counts code points, while size() on the QString counts UTF-16 units and would count
    // a character outside the basic plane twice. A title of exactly 50 characters still fits.
    return titulo.toUcs4().size() > kTamanhoTitulo;
}

// Answers only Gravado, NomeLongo or NomeExiste; a failure comes as an exception. The number of
// exams and an empty name are not tested here, so the caller has to rule out PoucosExames and
// SemNome beforehand.
Gravacao grava(DbConnection &conn, qint64 cliId, qint64 opId, const QString &nome, const QList<Exame> &exames,
               const QDate &hoje)
{
    // Tested before the lease and the transaction, so a name that is too long costs no access to
    // the database.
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
    // The query trims the stored title but not nome, so a name that still has a leading blank
    // would not match its twin. Returning here leaves the transaction uncommitted, with nothing
    // written yet.
    if (existe.next())
        return {Resultado::NomeExiste, 0};
    conn.execute(QStringLiteral("INSERT INTO vestrel35_clientes.guia_modelo_spsadt "
                                "(guiamod_titulo, op_id, cli_id, guiamod_data) VALUES (%1, %2, %3, %4)")
                     .arg(conn.formatValue(nome), num(opId), num(cliId), conn.formatValue(hoje)));
    // LAST_INSERT_ID() belongs to the connection and changes with the next generated id, so it is
    // read before the exam rows are inserted.
    QSqlQuery id = conn.exec(QStringLiteral("SELECT LAST_INSERT_ID()"));
    const qint64 idGuia = id.next() ? id.value(0).toLongLong() : 0;
    // Without a valid id the exam rows would hang on no model. The throw leaves before commit(),
    // so the header row goes as well.
    if (idGuia <= 0)
        throw EDatabaseError(kFalhaTransacao);
    // A quantity stays in one row: an exam with qtde 3 is stored once with pro_qtde 3, and carrega
    // later makes three lines of it.
    for (const Exame &e : exames)
        conn.execute(QStringLiteral("INSERT INTO vestrel35_clientes.guia_modelo_spsadt_proced "
                                    "(id_guia, pro_id, pro_codigo, pro_qtde, guia_data) VALUES (%1, %2, %3, %4, %5)")
                         .arg(num(idGuia), conn.formatValue(e.proId), conn.formatValue(e.codigo), num(e.qtde),
                              conn.formatValue(hoje)));
    tx.commit();
    return {Resultado::Gravado, idGuia};
}

bool remove(DbConnection &conn, qint64 cliId, qint64 idGuia)
{
    DbConnection::Lease lease(conn);
    TransactionGuard tx(conn);
    if (!travaModelo(conn, cliId, idGuia))
        return false;
    // This delete names only the model's id, not the clinic. The travaModelo test above is what
    // keeps another clinic's exams out of reach, so it has to come first.
    conn.execute(
        QStringLiteral("DELETE FROM vestrel35_clientes.guia_modelo_spsadt_proced WHERE id_guia=%1").arg(num(idGuia)));
    conn.execute(QStringLiteral("DELETE FROM vestrel35_clientes.guia_modelo_spsadt WHERE id_guia=%1 AND cli_id=%2")
                     .arg(num(idGuia), num(cliId)));
    tx.commit();
    return true;
}

// Unlike grava it does not look for a model of the same name, so equal titles can exist, and it
// reports a title that is too long by an AppError instead of a result code.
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

// The insert takes its id_guia from a SELECT on the clinic's model. If the model is not the
// clinic's, the SELECT gives no row, nothing is inserted and the answer is false; test and write
// are one statement, so no transaction is opened.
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

// The join to the model carries the clinic test, since the caller gives only the exam row's id.
// The quantity is stored as given; with 0 the exam stays in the model but carrega makes no line
// from it.
bool alteraQuantidade(DbConnection &conn, qint64 cliId, qint64 idTabela, int qtde, const QDate &hoje)
{
    DbConnection::Lease lease(conn);
    return conn.execute(QStringLiteral("UPDATE vestrel35_clientes.guia_modelo_spsadt_proced P "
                                       "JOIN vestrel35_clientes.guia_modelo_spsadt M ON M.id_guia = P.id_guia "
                                       "SET P.pro_qtde=%1, P.guia_data=%2 WHERE P.id_tabela=%3 AND M.cli_id=%4")
                            .arg(num(qtde), conn.formatValue(hoje), num(idTabela), num(cliId)))
           > 0;
}

// "DELETE P" removes only the exam row; the joined model is there for the clinic test. Removing
// the last exam therefore leaves an empty model.
bool excluiExame(DbConnection &conn, qint64 cliId, qint64 idTabela)
{
    DbConnection::Lease lease(conn);
    return conn.execute(QStringLiteral("DELETE P FROM vestrel35_clientes.guia_modelo_spsadt_proced P "
                                       "JOIN vestrel35_clientes.guia_modelo_spsadt M ON M.id_guia = P.id_guia "
                                       "WHERE P.id_tabela=%1 AND M.cli_id=%2")
                            .arg(num(idTabela), num(cliId)))
           > 0;
}

// Needs :pCliID bound as well as :pidGuia. The outer join keeps an exam whose procedure is gone,
// with null price columns, and id_tabela fixes the order among equal names.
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

// id_guia settles the order of models with the same title, which criaModelo allows.
QString sqlModelos()
{
    return QStringLiteral("SELECT C.* FROM vestrel35_clientes.guia_modelo_spsadt C "
                          "WHERE (C.cli_id=:pCliID AND C.op_id=:pOpID) ORDER BY C.guiamod_titulo, C.id_guia");
}

LinhasSADT::Resultado carrega(DbConnection &conn, qint64 cliId, qint64 guId, qint64 idModelo, Carga carga,
                              const std::optional<LinhaProcedimento::Profissional> &profissional,
                              const QDate &dataRealizacao, const QString &tipoGuia)
{
    using LinhasSADT::Resultado;
    // Checked before the guide is locked, so a professional that does not fit stops the load
    // without opening the change.
    if (profissional) {
        const QString recusa = LinhaProcedimento::recusaProfissional(*profissional);
        if (!recusa.isEmpty())
            throw AppError(recusa);
    }
    return LinhasGuiaGravacao::alteraGuia<Resultado>(
        conn, cliId, guId, tipoGuia, [&](const GuiaAlteracao::GuiaTravada &g, Resultado &r) {
            GuiaAlteracao::Alteracao a;
            if (!travaModelo(conn, cliId, idModelo)) {
                r = Resultado::SemModelo;
                return a;
            }
            if (carga == Carga::Substitui) {
                for (const QSqlRecord &l : g.linhas) {
                    // Lines without an executed quantity are not part of the replacement and stay
                    // in the guide.
                    if (l.value(QStringLiteral("Qtde")).toInt() <= 0)
                        continue;
                    if (l.value(QStringLiteral("PRepasseF")).toString().trimmed() == QLatin1String("F")) {
                        r = Resultado::Repassado;
                        return GuiaAlteracao::Alteracao{};
                    }
                    a.linhasRemovidas << l.value(QStringLiteral("GuiProcedID")).toLongLong();
                }
            }
            // The operator comes from the locked guide, not from the model or the caller, so the
            // lines get names and tables of the operator the guide has now.
            const qint64 opId = g.valor(QStringLiteral("OpNumero")).toLongLong();
            const auto nulo = [](const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); };
            // The operator condition stands in the ON clause: in a WHERE it would drop the exams
            // that this operator's table lacks. The clinic is not tested again because travaModelo
            // did it above.
            QSqlQuery q = conn.exec(
                QStringLiteral("SELECT S.pro_id, S.pro_codigo, S.pro_qtde, P.Pro_Nome, P.Pro_TabelaTISS "
                               "FROM vestrel35_clientes.guia_modelo_spsadt_proced S "
                               "LEFT OUTER JOIN vestrel35_clientes.cad_procedimentos P "
                               "ON (P.Pro_ID = S.pro_id AND P.Op_ID = %1) "
                               "WHERE S.id_guia = %2 ORDER BY P.Pro_Nome, S.id_tabela")
                    .arg(num(opId), num(idModelo)));
            while (q.next()) {
                QVariantMap l;
                l[QStringLiteral("TipoItem")] = QStringLiteral("P");
                l[QStringLiteral("DataRealizacao")] = dataRealizacao.isValid() ? QVariant(dataRealizacao) : QVariant();
                l[QStringLiteral("Pro_ID")] = q.value(0);
                l[QStringLiteral("Tabela")] = nulo(q.value(4).toString());
                l[QStringLiteral("CodigoProcedimento")] = q.value(1).toString().trimmed();
                l[QStringLiteral("Descricao")] = q.value(3).toString();
                l[QStringLiteral("QtdeSol")] = 1;
                l[QStringLiteral("Qtde")] = 1;
                l[QStringLiteral("FatRedAcresc")] = 1.0;
                for (const char *v : {"VrUnit", "VrTotal", "VrUCO", "VrFilme"})
                    l[QLatin1String(v)] = 0.0; // priced below with every line of the guide
                if (profissional) {
                    const LinhaProcedimento::Profissional &p = *profissional;
                    // Only the first two characters are kept, so a text that begins with the code
                    // and goes on with its description is cut down to the code.
                    l[QStringLiteral("GrauPart")] = nulo(p.grau.left(2));
                    l[QStringLiteral("Med_ID")] = p.medId > 0 ? QVariant(p.medId) : QVariant();
                    l[QStringLiteral("NomeProfissional")] = nulo(p.nome);
                    l[QStringLiteral("CodigoOpCPF")] = nulo(GuiaContratado::codigoOpCPF(p.codigoOpCPF));
                    l[QStringLiteral("ConselhoProfissional")] = nulo(p.conselho);
                    l[QStringLiteral("NumeroConselho")] = nulo(p.numeroConselho);
                    l[QStringLiteral("UFProfissional")] = nulo(p.uf);
                    l[QStringLiteral("CodigoCBO")] = nulo(p.cbo);
                }
                // Copies the finished line once per unit: pro_qtde 3 gives three lines of quantity
                // 1, and 0 or null gives none.
                for (int i = 0; i < q.value(2).toInt(); ++i)
                    a.linhasNovas << l;
            }
            const QString tipo = g.texto(QStringLiteral("GuTipoGuia"));
            a.log << kLogCarregou << LinhasSADT::kLogRecalculo;
            // The callback outlives this lambda, so opId and tipo are copied into it, while
            // dataRealizacao refers to the argument of carrega. repreca has to run before
            // somaNaTransacao, because the new lines carry zero values until they are priced and
            // the totals would miss them.
            a.depois = [=, &dataRealizacao](DbConnection &c, int) {
                LinhasSADT::repreca(c, cliId, guId, opId, dataRealizacao);
                LinhasSADT::somaNaTransacao(c, cliId, guId, tipo);
            };
            return a;
        });
}

} // namespace ModelosSADT
