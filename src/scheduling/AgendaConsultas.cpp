/*
 * Runs the agenda's own reads and writes on the clinic's tables. Functions taking a DbConnection
 * reference act at once and return an answer or nothing, while those starting with "nova" or
 * "novos" return a dataset with its SQL set but not opened, for the caller to fill in the
 * parameters and open. Rules applied to what is read live elsewhere, such as carinhasAlternadas
 * and guiaObrigatoria. The two bloqueio functions work on a dataset the caller owns, each inside
 * its own transaction.
 */
#include "AgendaConsultas.h"

#include "AgendaAcoesRegras.h"
#include "AgendaSql.h"
#include "AppointmentStatus.h"
#include "ConfiguraGuiaLeitura.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "PresencaRegras.h"
#include "SqlComando.h"
#include "TransactionGuard.h"
#include "VestrelConstants.h"

#include <QSqlQuery>

namespace AgendaConsultas {

Dataset *novaLista(Lista lista, DbConnection *conn, QObject *owner)
{
    struct Texto
    {
        const char *nome;
        // A reference, not a copy: the AgendaSql text must outlive the lambda that returns this
        // struct.
        const QString &sql;
    };
    const Texto t = [lista]() -> Texto {
        switch (lista) {
        case Lista::OcupadaAno:
            return {"dsAgendaOcupadaano", AgendaSql::agendaOcupadaAno};
        case Lista::BloqueioMeses:
            return {"dsAgendaBloqueioMeses", AgendaSql::agendaBloqueioMeses};
        case Lista::Feriados:
            return {"dsFeriados", AgendaSql::feriados};
        case Lista::ConsultaEspera:
            return {"dsConsultaEspera", AgendaSql::consultaEspera};
        // Leaves the switch for the return after it, so the lambda returns on every path; a value
        // with no case of its own would get the credits list too.
        case Lista::TotalCreditos:
            break;
        }
        return {"dsTotalCreditos", AgendaSql::totalCreditos};
    }();
    auto *ds = new Dataset(QString::fromLatin1(t.nome), conn, owner);
    DatasetSql::setReadingSql(*ds, t.sql); // lists: the routines they call only read
    return ds;
}

void abreFiliais(Dataset &ds, qint64 cliId)
{
    // Closed before the SQL and parameter change, so the same dataset can be reloaded for another
    // clinic.
    ds.close();
    DatasetSql::setSql(ds, AgendaSql::filiais);
    ds.setParam(QStringLiteral("pCliID"), cliId);
    ds.open();
}

// The answer is the temNumGuia argument of caminhoGuias. A missing appointment and a NULL number
// both give false, while an empty but non-NULL number counts as present.
bool temNumGuia(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    QSqlQuery q = SqlComando::seleciona(conn, QStringLiteral("SELECT Con_Codigo FROM vestrel35_clientes.consulta "
                                                             "WHERE Con_NumGuia IS NOT NULL AND Cli_ID = :cli "
                                                             "AND Con_Codigo = :con"))
                      .param(QStringLiteral("cli"), cliId)
                      .param(QStringLiteral("con"), conCodigo)
                      .abre();
    return q.next();
}

EstadoAtual estadoAtual(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    QSqlQuery q =
        SqlComando::seleciona(conn, QStringLiteral("SELECT (") + Agenda::notFinalizedSql()
                                        + QStringLiteral(") AS NaoFinalizada FROM vestrel35_clientes.consulta "
                                                         "WHERE Cli_ID = :cli AND Con_Codigo = :con"))
            .param(QStringLiteral("cli"), cliId)
            .param(QStringLiteral("con"), conCodigo)
            .abre();
    EstadoAtual e;
    if (q.next()) {
        e.existe = true;
        // The server evaluates the shared not-finalized condition, so this agrees with other
        // queries built on it. A result of 1 means not finalized; 0 and NULL both read as
        // finalized, since NULL converts to 0. Without a row, existe is not set, so callers should
        // look at it before finalizada.
        e.finalizada = q.value(0).toInt() != 1;
    }
    return e;
}

int aguardandoDesistencia(DbConnection &conn, qint64 cliId, qint64 medId, const QDate &dia)
{
    Dataset lista(&conn);
    // The statement is a CALL, so it is declared as reading, as in novaLista. The count is the
    // number of rows the procedure returns for that doctor and day.
    DatasetSql::setReadingSql(
        lista, QStringLiteral("CALL sp_agendalistaaguardadesistencia(:pCliID, :pMedID, :pDateID, :pPacNome)"));
    lista.setParam(QStringLiteral("pCliID"), cliId);
    lista.setParam(QStringLiteral("pMedID"), medId);
    lista.setParam(QStringLiteral("pDateID"), dia);
    lista.setParam(QStringLiteral("pPacNome"), QString());
    lista.open();
    return lista.recordCount();
}

bool configuracaoExigeGuia(DbConnection &conn, qint64 cliId, qint64 opId, const QString &origem)
{
    const ConfiguraGuia::Restricoes r = ConfiguraGuia::le(conn, cliId, opId, origem);
    // Whether a configuration row exists is passed along with the field's text, so the rule can
    // tell a missing configuration from one with the field blank.
    return Presenca::guiaObrigatoria(r.existe(), r.texto(QStringLiteral("CfgObrigatorioPreenche")));
}

// True when at least one guide row matches the appointment, clinic and tipoGuia with status 'A'
// and origin type 'O'. GuValida is selected but not tested, so its value does not change the
// answer.
bool temGuia400(DbConnection &conn, qint64 cliId, qint64 conCodigo, const QString &tipoGuia)
{
    QSqlQuery q = SqlComando::seleciona(
                      conn, QStringLiteral("SELECT G.GuID, G.GuValida FROM vestrel35_guias.guia_tuss_novopadrao G "
                                           "WHERE G.GuRegOrigem = :con AND G.GuiStatus = 'A' "
                                           "AND G.GuRegTipo = 'O' AND G.Cli_ID = :cli AND G.GuTipoGuia = :tipo"))
                      .param(QStringLiteral("con"), conCodigo)
                      .param(QStringLiteral("cli"), cliId)
                      .param(QStringLiteral("tipo"), tipoGuia)
                      .abre();
    return q.next();
}

// Asks whether the appointment has any procedure line; one row settles it, hence LIMIT 1.
bool temLinhaSADT3x(DbConnection &conn, qint64 cliId, qint64 conCodigo)
{
    // The lines of the clinic's own appointment only.
    QSqlQuery q = SqlComando::seleciona(
                      conn, QStringLiteral("SELECT P.Pro_Codigo FROM vestrel35_clientes.consulta_procedimentos P "
                                           "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = P.Con_Codigo "
                                           "WHERE P.Con_Codigo = :con AND C.Cli_ID = :cli LIMIT 1"))
                      .param(QStringLiteral("con"), conCodigo)
                      .param(QStringLiteral("cli"), cliId)
                      .abre();
    return q.next();
}

bool alternaCarinhas(DbConnection &conn, qint64 cliId, qint64 medId)
{
    Dataset leitura(&conn);
    DatasetSql::setSql(leitura, QStringLiteral("Select Med_ID, Med_ExibeCarinhas FROM vestrel35_clientes.cad_medicos "
                                               "WHERE Cli_ID=:pCliID AND Med_ID = :pMedID "));
    leitura.setParam(QStringLiteral("pCliID"), cliId);
    leitura.setParam(QStringLiteral("pMedID"), medId);
    leitura.open();
    // No such doctor in this clinic: nothing is written, and false tells the caller so.
    if (leitura.isEmpty())
        return false;
    const QString novo = AgendaAcoes::carinhasAlternadas(leitura.value(QStringLiteral("Med_ExibeCarinhas")).toString());
    // Off is written as NULL, not as an empty text: a stored "X" becomes NULL, and the next call
    // turns that NULL into "X". The clinic is in the condition as well as the doctor, matching the
    // read above.
    SqlComando::altera(conn, QStringLiteral("vestrel35_clientes.cad_medicos"))
        .valor(QStringLiteral("Med_ExibeCarinhas"), novo.isEmpty() ? QVariant() : QVariant(novo))
        .onde(QStringLiteral("Cli_ID = :cli AND Med_ID = :med"))
        .param(QStringLiteral("cli"), cliId)
        .param(QStringLiteral("med"), medId)
        .executa();
    return true;
}

void removeAgenda(DbConnection &conn, qint64 cliId, qint64 medId, const QDate &dia, const QString &tipo)
{
    Dataset q(&conn);
    DatasetSql::setSql(q, QStringLiteral("CALL sp_removeagenda(:pCliID, :pMedID, :pData, :pTipo, :pChave)"));
    q.setParam(QStringLiteral("pCliID"), cliId);
    q.setParam(QStringLiteral("pMedID"), medId);
    q.setParam(QStringLiteral("pData"), dia);
    q.setParam(QStringLiteral("pTipo"), tipo);
    q.setParam(QStringLiteral("pChave"), QString::fromLatin1(VestrelConstants::VESTREL_AGENDA_GUARD));
    // Uses execute, not open, because no rows are read back; the caller gets no count of what was
    // removed.
    q.execute();
}

void incluiBloqueio(DbConnection &conn, Dataset &bloqueio, qint64 cliId, qint64 medId, const QDate &dia,
                    const QDateTime &agora, const std::function<void()> &abre)
{
    TransactionGuard tx(conn);
    // A dataset already open is used as it is, with its loaded rows. Otherwise abre lets the
    // caller set parameters and open it, here inside the transaction.
    if (!bloqueio.isOpen())
        abre();
    bloqueio.append();
    bloqueio.setValue(QStringLiteral("Cli_ID"), cliId);
    bloqueio.setValue(QStringLiteral("Med_ID"), medId);
    bloqueio.setValue(QStringLiteral("blo_Data"), dia);
    bloqueio.setValue(QStringLiteral("blo_DataInclusao"), agora);
    bloqueio.setValue(QStringLiteral("blo_Status"), QStringLiteral("A"));
    // The order matters: post closes the new row in the dataset, applyUpdates sends it to the
    // server, and commit comes last. An exception in either step skips the commit. The row starts
    // with status "A", which desfazBloqueio later turns into "I".
    bloqueio.post();
    bloqueio.applyUpdates();
    tx.commit();
}

void desfazBloqueio(DbConnection &conn, Dataset &bloqueio, const QDateTime &agora)
{
    TransactionGuard tx(conn);
    // Acts on the dataset's current row, so the caller must have it open and positioned on the
    // block to undo. The row is kept, not deleted: it gets status "I", and one agora fills both
    // dates so they match exactly.
    bloqueio.edit();
    bloqueio.setValue(QStringLiteral("blo_DataAlteracao"), agora);
    bloqueio.setValue(QStringLiteral("blo_DataExclusao"), agora);
    bloqueio.setValue(QStringLiteral("blo_Status"), QStringLiteral("I"));
    bloqueio.post();
    bloqueio.applyUpdates();
    tx.commit();
}

Dataset *novaAgendaPesquisa(DbConnection *conn, QObject *owner)
{
    auto *ds = new Dataset(conn, owner);
    ds->setObjectName(QStringLiteral("dsAgendaPesquisa"));
    // The alias COn_Data is the spelling LinhaAgenda::from asks for. The LEFT JOIN keeps an
    // appointment without a matching patient; its Pac_Nome is then NULL, which LinhaAgenda::livre
    // reads as a free slot. Set pCliID and pConCodigo before opening.
    DatasetSql::setSql(
        *ds,
        QStringLiteral(
            "SELECT C.Cli_ID, C.Con_Codigo, C.Con_Data AS COn_Data, C.Med_ID, C.Con_Hora, C.Con_Status, C.Pac_Codigo, "
            "P.Pac_Nome FROM vestrel35_clientes.consulta C "
            "LEFT OUTER JOIN vestrel35_clientes.cad_paciente P ON C.Pac_Codigo=P.Pac_Codigo "
            "WHERE C.Cli_ID=:pCliID AND C.Con_Codigo=:pConCodigo"));
    return ds;
}

Dataset *novosFeriados(DbConnection *conn, QObject *owner)
{
    auto *ds = new Dataset(conn, owner);
    ds->setObjectName(QStringLiteral("dsFeriados"));
    // Takes two clinic ids, so one list can join the holidays of two owners, limited to the year
    // in pAno. All three parameters must be set before opening.
    DatasetSql::setSql(*ds, QStringLiteral("SELECT * FROM vestrel35_clientes.feriadosrecessos WHERE (Cli_ID=:pCliID OR "
                                           "Cli_ID=:pCliID2) AND YEAR(FerData)=:pAno ORDER BY FerData"));
    // Names the table and its key so edits can be written back, unlike the reading list of the
    // same object name that novaLista creates.
    DatasetSql::setUpdateTable(*ds, QStringLiteral("vestrel35_clientes.feriadosrecessos"),
                               {QStringLiteral("FeriadoID")});
    return ds;
}

} // namespace AgendaConsultas
