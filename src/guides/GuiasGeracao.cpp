/*
 * Generates TISS guides directly in the database and makes appeal copies of existing ones, both
 * relying on one per-clinic numbering service. The session-based entry points pass DmClinica's
 * connection and the session's clinic to the parameterised functions, which repeat one whole
 * attempt on a conflict. An attempt first validates what it reads, then draws a number inside its
 * transaction, inserts the guide and reads its new id before any other insert. The numbering lock
 * must be taken inside an open transaction and before a number is checked or written. It lasts
 * until the outermost transaction ends, so a drawn number and the guide that carries it are
 * committed or undone together.
 */
#include "GuiasGeracao.h"

#include "AppError.h"
#include "ChangeLog.h"
#include "Clock.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "GuiaAlteracao.h"
#include "GuiaCodigos.h"
#include "GuiaLarguras.h"
#include "Session.h"
#include "TissVersion.h"
#include "TransactionGuard.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace meusProcedimentos {

namespace {

// Draws per number before a duplicate key is passed on to the caller: the twentieth failure is
// rethrown.
constexpr int kTentativasNumero = 20;
// Upper bound on drawn numbers that turn out to be on a guide already, within one call of
// GeraNumGuia; it keeps the loop from holding the clinic's lock without end.
constexpr int kNumerosOcupadosMax = 1000;

// Turning ids into strings lets them share one multi-argument arg() call with text values. That
// call replaces all the markers in one pass, so a "%2" inside a value is not taken for a marker.
QString num(qint64 v)
{
    return QString::number(v);
}

const QString kGuias = QStringLiteral("vestrel35_guias.guia_tuss_novopadrao");

// The unique key of (Cli_ID, NumGuiaPrestador): its duplicate shows the guides' message.
[[maybe_unused]] const bool kChaveNumeroRegistrada =
    (DbConnection::setDuplicateKeyMessage(QStringLiteral("ux_guia_tuss_numprestador"), mensagemNumeroEmUso()), true);

// Pads to ten digits in base 10, so 42 becomes "0000000042". A longer number would come out whole,
// not cut.
QString formata(qint64 n)
{
    return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'));
}

// One counter row: the clinic's last number + 1, read back through LAST_INSERT_ID.
qint64 proximoNumero(DbConnection &conn, qint64 cliId)
{
    for (int tentativa = 1;; ++tentativa) {
        try {
            // The aggregate always yields one row: a clinic without numbers gets COALESCE(NULL, 0)
            // + 1 = 1, and one whose last number is 41 gets 42.
            conn.execute(QStringLiteral("INSERT INTO vestrel35_guias.guia_numprestador (Cli_ID, IDNumGerado) "
                                        "SELECT %1, COALESCE(MAX(N.IDNumGerado), 0) + 1 "
                                        "FROM vestrel35_guias.guia_numprestador N WHERE N.Cli_ID=%1")
                             .arg(num(cliId)));
            break;
        } catch (const EDatabaseError &e) {
            // a duplicate key leaves the transaction open: draw again (a conflict ends the action)
            if (e.nativeCode() != 1062 || tentativa >= kTentativasNumero)
                throw;
        }
    }
    // LAST_INSERT_ID() belongs to the connection and changes with the next generated key, so this
    // read has to follow the insert directly and on the same connection.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT IDNumGerado FROM vestrel35_guias.guia_numprestador "
                                           "WHERE IDNumGuia=LAST_INSERT_ID()"));
    if (!q.next())
        throw EDatabaseError(QStringLiteral("O servidor não informou o número de guia gravado."));
    return q.value(0).toLongLong();
}

// A guide of the clinic other than guId carries the number (a locking read: the latest committed rows).
bool numeroEmGuia(DbConnection &conn, qint64 cliId, const QString &numero, qint64 guId)
{
    // A plain SELECT could answer from the transaction's older snapshot and miss a number another
    // desk committed while this one waited for the lock. Passing -1 as guId excludes no guide, as
    // the generator does.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT GuID FROM %1 WHERE Cli_ID=%2 AND NumGuiaPrestador=%3 AND GuID<>%4 "
                                           "LIMIT 1 LOCK IN SHARE MODE")
                                .arg(kGuias, num(cliId), conn.formatValue(numero), num(guId)));
    return q.next();
}

// Call it right after the insert whose id is wanted. An id of zero or less means that the
// connection has generated no key, and is refused rather than returned as a guide.
qint64 ultimoId(DbConnection &conn)
{
    QSqlQuery q = conn.exec(QStringLiteral("SELECT LAST_INSERT_ID()"));
    if (!q.next() || q.value(0).toLongLong() <= 0)
        throw EDatabaseError(QStringLiteral("O servidor não informou o código da guia gravada."));
    return q.value(0).toLongLong();
}

// One row of a lookup as column -> value; empty when the row does not exist.
QSqlRecord umaLinha(DbConnection &conn, const QString &sql)
{
    // A missing row comes back as a record without fields, which is what the callers test with
    // isEmpty(); a row full of NULLs still has its fields and counts as found.
    QSqlQuery q = conn.exec(sql);
    if (!q.next())
        return {};
    return q.record();
}

// A NULL column reads as an empty string, so callers need only one test for "not filled in".
QString texto(const QSqlRecord &r, const char *coluna)
{
    return r.value(QString::fromLatin1(coluna)).toString();
}

} // namespace

QString mensagemSemVersao()
{
    return QStringLiteral("A versão do TISS utilizada por este convênio não foi informada no cadastro, a guia não "
                          "poderá ser gerada, entre em cadastro de operadoras e selecione a versão utilizada.");
}

// Also runs during static initialisation, when the unique key's message is registered, so it must
// not depend on global objects that may not have been built yet.
QString mensagemNumeroEmUso()
{
    return QStringLiteral("Este número de guia do prestador já está em uso em outra guia desta clínica.");
}

void travaNumeracao(DbConnection &conn, qint64 cliId)
{
    // Without a transaction the row lock would end with the statement itself, and two desks could
    // pass the checks with the same number.
    if (!conn.inTransaction())
        throw AppError(QStringLiteral("A numeração das guias só é reservada dentro de uma transação."));
    // an exclusive lock on the clinic's row (new or existing), released when the transaction ends
    conn.execute(QStringLiteral("INSERT INTO vestrel35_guias.guia_numprestador_trava (Cli_ID) VALUES (%1) "
                                "ON DUPLICATE KEY UPDATE Cli_ID=VALUES(Cli_ID)")
                     .arg(num(cliId)));
}

bool numeroPrestadorOcupado(DbConnection &conn, qint64 cliId, const QString &numero, qint64 guId, const QString &atual)
{
    // Checked even when the number is the guide's own current one, since another guide of the
    // clinic may carry it too.
    if (numeroEmGuia(conn, cliId, numero, guId))
        return true;
    // The guide's own number may well have come from the generator; without this exit, saving a
    // guide with its number unchanged would be reported as a conflict.
    if (numero == atual)
        return false;
    // handed out by the generator: ten digits, one row of guia_numprestador
    static const QRegularExpression dezDigitos(QStringLiteral("^[0-9]{10}$"));
    // Only the ten-digit form can collide with a generated number. A typed "12" is a different
    // text from "0000000012", so it is free once no guide carries it.
    if (!dezDigitos.match(numero).hasMatch())
        return false;
    // The counter table stores the plain number: "0000000012" is looked up as 12. A match means
    // the number was handed out, even if no guide carries it.
    QSqlQuery q = conn.exec(QStringLiteral("SELECT 1 FROM vestrel35_guias.guia_numprestador WHERE Cli_ID=%1 "
                                           "AND IDNumGerado=%2 LOCK IN SHARE MODE")
                                .arg(num(cliId), num(numero.toLongLong())));
    return q.next();
}

QString GeraNumGuia(DbConnection &conn, qint64 cliId)
{
    // The guard opens before travaNumeracao, which refuses to run without a transaction. Called
    // from a generator or a copy, this guard is nested, and the clinic's lock outlives its commit
    // until the outer transaction ends.
    return TransactionGuard::retrying(conn, [&] {
        DbConnection::Lease lease(conn);
        TransactionGuard tx(conn);
        travaNumeracao(conn, cliId);
        // Each pass uses up one number. If the last was 41 and somebody typed "0000000042" into a
        // guide, 42 is drawn and skipped, and 43 is returned.
        for (int i = 0; i < kNumerosOcupadosMax; ++i) {
            const QString numero = formata(proximoNumero(conn, cliId));
            if (!numeroEmGuia(conn, cliId, numero, -1)) {
                tx.commit();
                return numero;
            }
        }
        throw AppError(QStringLiteral("Não foi possível encontrar um número de guia livre, tente novamente."));
    });
}

QString GeraNumGuia()
{
    return GeraNumGuia(*DmClinica->UniConnectionCliente, Session.cliId());
}

namespace {

// One complete attempt at a guide. All the registers are read and the column list is built before
// the transaction opens, so a refusal up to that point has taken no lock and drawn no number.
qint64 gerarUmaVez(DbConnection &conn, qint64 cliId, const QString &login, const QString &tipoGuia,
                   const QDateTime &data, qint64 opId, qint64 medId, const QString &cbo, qint64 pacCodigo)
{
    const bool consulta = tipoGuia == QLatin1String("C");
    const bool sadt = tipoGuia == QLatin1String("S");
    const bool honorario = tipoGuia == QLatin1String("H");
    if (!consulta && !sadt && !honorario)
        throw AppError(QStringLiteral("Tipo de guia desconhecido: %1").arg(tipoGuia));

    DbConnection::Lease lease(conn);
    const QSqlRecord op = umaLinha(
        conn, QStringLiteral("SELECT Op_ID, Op_RegANS, Op_CodOP, Op_versaoTiss FROM vestrel35_clientes.cad_operadoras "
                             "WHERE Cli_ID=%1 AND Op_ID=%2")
                  .arg(num(cliId), num(opId)));
    if (op.isEmpty())
        throw AppError(QStringLiteral("A operadora informada não foi encontrada no cadastro desta clínica."));
    // A version code of 0 stands for "no usable version" and stops every kind of guide, because
    // the code is stored in VersaoTISS.
    const int versao = TissVersionCode(texto(op, "Op_versaoTiss"));
    if (versao == 0)
        throw AppError(mensagemSemVersao());

    const QSqlRecord pac =
        umaLinha(conn, QStringLiteral("SELECT Pac_Codigo, Pac_Nome, Op_CodOP, Pac_Matricula, Pac_Validade, Op_CodOP2, "
                                      "Pac_Matricula2, Pac_Validade2 FROM vestrel35_clientes.cad_paciente "
                                      "WHERE Cli_ID=%1 AND Pac_Codigo=%2")
                           .arg(num(cliId), num(pacCodigo)));
    if (pac.isEmpty())
        throw AppError(QStringLiteral("O paciente informado não foi encontrado no cadastro desta clínica."));

    // Stays empty for a fee guide, whose columns take nothing from the doctor's record; only the
    // blocks for kinds C and S may read it.
    QSqlRecord med;
    if (!honorario) {
        med = umaLinha(conn, QStringLiteral("SELECT Med_ID, Med_Nome, Med_CPF, Med_CRMNum, Med_CRMUF, Med_CRMTabTISS "
                                            "FROM vestrel35_clientes.cad_medicos WHERE Cli_ID=%1 AND Med_ID=%2")
                                 .arg(num(cliId), num(medId)));
        if (med.isEmpty())
            throw AppError(QStringLiteral("O profissional informado não foi encontrado no cadastro desta clínica."));
    }
    const QSqlRecord cli = umaLinha(conn, QStringLiteral("SELECT Cli_Nome, Cli_CNPJ_CPF, Cli_RegANS "
                                                         "FROM vestrel35_administradores.cad_clientes WHERE Cli_ID=%1")
                                              .arg(num(cliId)));
    if (cli.isEmpty())
        throw AppError(QStringLiteral("A clínica da sessão não foi encontrada."));

    // The patient's card of this operator: slot 1, or slot 2 when it names the operator; else none.
    QVariant carteira, validade;
    // In the patient's row Op_CodOP and Op_CodOP2 are compared with the operator's Op_ID, while
    // Op_CodOP in the operator's row is a text code. With opId 7, slot 1 = 3 and slot 2 = 7, the
    // second card is taken. The null tests matter because a NULL converts to 0. If both slots name
    // the operator, slot 1 wins.
    const QVariant op1 = pac.value(QStringLiteral("Op_CodOP")), op2 = pac.value(QStringLiteral("Op_CodOP2"));
    if (!op1.isNull() && op1.toLongLong() == opId) {
        carteira = pac.value(QStringLiteral("Pac_Matricula"));
        validade = pac.value(QStringLiteral("Pac_Validade"));
    } else if (!op2.isNull() && op2.toLongLong() == opId) {
        carteira = pac.value(QStringLiteral("Pac_Matricula2"));
        validade = pac.value(QStringLiteral("Pac_Validade2"));
    }
    // Covers both a card without a usable date and a patient without a card of this operator: the
    // guide gets no validity instead of an unusable value.
    if (!validade.toDate().isValid())
        validade = QVariant();

    // The operator's code is trimmed first, so one made only of blanks also falls back to the
    // clinic's CNPJ or CPF.
    const QString codOp = texto(op, "Op_CodOP").trimmed();
    const QString codigoOperadora = codOp.isEmpty() ? texto(cli, "Cli_CNPJ_CPF") : codOp;

    struct Coluna
    {
        QString nome;
        QVariant valor;
    };
    // Collects the INSERT's columns with their values. A name may be added only once for each kind
    // of guide, since MySQL rejects an INSERT that names a column twice; the branches below are
    // exclusive for that reason.
    QList<Coluna> cols;
    auto col = [&](const char *nome, const QVariant &v) { cols << Coluna{QString::fromLatin1(nome), v}; };
    // a register value copied into the guide: checked against its column first
    auto copia = [&](const char *nome, const QString &campo, const QVariant &v) {
        // The check runs while the list is being built, so a register value too long for its
        // column stops the generation before the numbering lock is taken.
        GuiaLarguras::confere(v.toString(), campo, QString::fromLatin1(nome));
        col(nome, v);
    };
    const QString vazio = QLatin1String("");

    col("GuData", data.date());
    col("DataAtendimento", data.date());
    col("GuRegOrigem", -1);
    // The origin type: "H" for fee guides and "O" for the other two kinds generated here. Appeal
    // copies use "Q" and "U" instead.
    col("GuRegTipo", honorario ? "H" : "O");
    col("GuTipoGuia", tipoGuia);
    col("GuiLog", ChangeLog::line(Clock::now(), login, QStringLiteral("Gerou a guia.")));
    col("GuiStatus", "A");
    col("GuiFaturada", "N");
    col("GuTipoCobranca", "C");
    col("GuValida", sadt ? "V" : "A");
    col("VersaoTISS", versao);
    col("Cli_ID", cliId);
    col("PacCodigo", pacCodigo);
    col("OpNumero", opId);
    // Stored for all three kinds, although a fee guide copies none of the doctor's details.
    col("Med_ID", medId);
    col("AtendimentoRN", "N");
    col("VrTotalProced", 0.0);
    col("VrTotalGerarl", 0.0);
    col("NomeSocial", vazio);
    col("NumGuiaOperadora", vazio);
    col("ObservacaoJustificativa", vazio);
    copia("RegANS", QStringLiteral("Registro ANS da operadora"), op.value(QStringLiteral("Op_RegANS")));
    copia("NumCarteira", QStringLiteral("Número da carteira"), carteira);
    copia("NomePaciente", QStringLiteral("Nome do paciente"), pac.value(QStringLiteral("Pac_Nome")));
    if (!honorario) {
        col("ValidadeCarteira", validade);
        for (const char *c :
             {"IndicacaoAcidente", "CoberturaEspecial", "RegimeAtendimento", "SaudeOcupacional", "TipoConsulta"})
            col(c, vazio);
        copia("CodigoOperadora", QStringLiteral("Código na operadora"), codigoOperadora);
        copia("NomeContratadoExecutante", QStringLiteral("Nome do contratado executante"),
              cli.value(QStringLiteral("Cli_Nome")));
        copia("CnesExecutante", QStringLiteral("CNES do executante"), cli.value(QStringLiteral("Cli_RegANS")));
    }
    if (sadt || honorario)
        col("NumGuiaSolIntern", vazio);
    if (honorario) {
        // required columns the fee guide's editor fills in: left empty, not null
        col("CodigoOperadora", vazio);
        col("NomeContratadoExecutante", vazio);
    }
    // The same doctor fills different columns by kind: the executing professional in a
    // consultation guide, the requesting one in an SP/SADT guide.
    if (!honorario) {
        // The state is converted first, so the width check below measures the converted value and
        // not the register's text.
        const QString uf = GuiaCodigos::codigoUF(texto(med, "Med_CRMUF"));
        const bool exec = consulta;
        copia(exec ? "NomeProfExecutante" : "NomeProfSolicitante",
              exec ? QStringLiteral("Nome do profissional executante")
                   : QStringLiteral("Nome do profissional solicitante"),
              med.value(QStringLiteral("Med_Nome")));
        copia(exec ? "ConselhoProfExecutante" : "ConselhoProfSol", QStringLiteral("Conselho profissional"),
              med.value(QStringLiteral("Med_CRMTabTISS")));
        copia(exec ? "NumeroConsProfExecutante" : "NumeroConsSol", QStringLiteral("Número no conselho"),
              med.value(QStringLiteral("Med_CRMNum")));
        copia(exec ? "UFProfExecutante" : "UFProfSol", QStringLiteral("UF do conselho"), uf);
        copia(exec ? "CBOProfExecutante" : "CBOSol", QStringLiteral("CBO"), cbo);
    }
    // An SP/SADT guide names the clinic twice: above as the executing contractor and here as the
    // requesting one, with the same operator code and name.
    if (sadt) {
        copia("ContratadoSolOperadora", QStringLiteral("Código do contratado solicitante na operadora"),
              codigoOperadora);
        copia("NomeContratadoSol", QStringLiteral("Nome do contratado solicitante"),
              cli.value(QStringLiteral("Cli_Nome")));
    }

    // Opened only now to keep the clinic's numbering lock short. If the INSERT fails, the number
    // drawn inside this guard is undone with it.
    TransactionGuard tx(conn);
    col("NumGuiaPrestador", GeraNumGuia(conn, cliId));
    QStringList nomes, valores;
    // Names and values are appended in step, so position i of one list always belongs to position
    // i of the other.
    for (const Coluna &c : cols) {
        nomes << GuiaAlteracao::coluna(conn, kGuias, c.nome); // a column the table has
        valores << conn.formatValue(c.valor);
    }
    conn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(kGuias, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    // Read while the guide's INSERT is still the connection's latest one; the counter row inserted
    // by GeraNumGuia had set an earlier id.
    const qint64 guId = ultimoId(conn);
    tx.commit();
    return guId;
}

} // namespace

qint64 GerarGuia(DbConnection &conn, qint64 cliId, const QString &login, const QString &tipoGuia, const QDateTime &data,
              qint64 opId, qint64 medId, const QString &cbo, qint64 pacCodigo)
{
    // a conflict with another desk runs the whole generation again, its checks included
    return TransactionGuard::retrying(
        conn, [&] { return gerarUmaVez(conn, cliId, login, tipoGuia, data, opId, medId, cbo, pacCodigo); });
}

qint64 GerarGuiaConsulta(const QDateTime &Data, qint64 OpID, qint64 MedID, const QString &CBO, qint64 PacCodigo)
{
    return GerarGuia(*DmClinica->UniConnectionCliente, Session.cliId(), Session.LoginPor, QStringLiteral("C"), Data,
                     OpID, MedID, CBO, PacCodigo);
}

qint64 GerarGuiaSADT(const QDateTime &Data, qint64 OpID, qint64 MedID, const QString &CBO, qint64 PacCodigo)
{
    return GerarGuia(*DmClinica->UniConnectionCliente, Session.cliId(), Session.LoginPor, QStringLiteral("S"), Data,
                     OpID, MedID, CBO, PacCodigo);
}

// CBO has no effect here, because the fee guide's columns do not include it, and MedID only
// reaches Med_ID.
qint64 GerarGuiaHonorario(const QDateTime &Data, qint64 OpID, qint64 MedID, const QString &CBO, qint64 PacCodigo)
{
    return GerarGuia(*DmClinica->UniConnectionCliente, Session.cliId(), Session.LoginPor, QStringLiteral("H"), Data,
                     OpID, MedID, CBO, PacCodigo);
}

namespace {

// Header columns an appeal copy takes over unchanged. Those that clonaUmaVez sets itself, such as
// GuiStatus or NumGuiaPrestador, must stay out, or the INSERT would name them twice. A column in
// neither place gets the table's default.
const QStringList kCabecalhoConsulta{"GuData",
                                     "GuRegOrigem",
                                     "VersaoTISS",
                                     "PacCodigo",
                                     "OpNumero",
                                     "RegANS",
                                     "Cli_ID",
                                     "NumGuiaOperadora",
                                     "NumCarteira",
                                     "ValidadeCarteira",
                                     "NomeSocial",
                                     "NomePaciente",
                                     "AtendimentoRN",
                                     "CodigoOperadora",
                                     "NomeContratadoExecutante",
                                     "CnesExecutante",
                                     "IndicacaoAcidente",
                                     "VrTotalProced",
                                     "VrTotalGerarl",
                                     "ObservacaoJustificativa",
                                     "NomeProfExecutante",
                                     "ConselhoProfExecutante",
                                     "NumeroConsProfExecutante",
                                     "UFProfExecutante",
                                     "CBOProfExecutante",
                                     "CoberturaEspecial",
                                     "RegimeAtendimento",
                                     "SaudeOcupacional",
                                     "DataAtendimento",
                                     "TipoConsulta",
                                     "GuTipoCobranca",
                                     "Med_ID"};

// Follows the same rule as the consultation list, but carries the requesting professional's
// columns instead of the executing one's. A new header column is not copied until it is listed,
// whereas the lines are copied by exclusion and pick up new columns by themselves.
const QStringList kCabecalhoSadt{
    "GuData", "GuRegOrigem", "VersaoTISS", "PacCodigo", "OpNumero", "RegANS", "Cli_ID", "NumGuiaSolIntern",
    "DataAutoriz", "Senha", "SenhaValidade", "NumGuiaOperadora", "NumCarteira", "ValidadeCarteira", "NomeSocial",
    "NomePaciente", "AtendimentoRN", "CodigoOperadora", "NomeContratadoExecutante", "DataAtendimento", "CnesExecutante",
    "CaraterAtendimento", "IndicacaoAcidente", "VrTotalProced", "VrTotalGerarl", "ObservacaoJustificativa",
    "CoberturaEspecial", "RegimeAtendimento", "SaudeOcupacional", "TipoConsulta", "ContratadoSolOperadora",
    "NomeContratadoSol", "NomeProfSolicitante", "ConselhoProfSol", "NumeroConsSol", "UFProfSol", "CBOSol",
    "IndicacaoClinica", "DataSolicita", "TipoAtendimento", "MotivoEncerraAtend", "GuTipoCobranca", "Med_ID",
    // the partial totals of the lines and expenses the copy carries
    "VrTotalGases", "VrTotalTaxasAlugueis", "VrTotalDiarias", "VrTotalMateriais", "VrTotalOPME", "VrTotalMedicamento"};

// Columns of the lines that a copy leaves empty: the key, the guide and the receipt and payout.
const QStringList kLinhaFora{"guiprocedid",  "guiid",     "pvalorrec",  "ptiporec", "pmotivonaorecebeglosa",
                             "prepasselote", "prepassef", "vrpgmedico", "vrrepasse"};

// The table's columns but those of `fora`, quoted for SQL.
QStringList colunasMenos(DbConnection &conn, const QString &tabela, const QStringList &fora)
{
    // The comparison is made in lower case, so the entries of `fora` must be written in lower case
    // or they would exclude nothing.
    QStringList l;
    for (const QString &c : conn.tableColumns(tabela))
        if (!fora.contains(c.toLower()))
            l << GuiaAlteracao::coluna(conn, tabela, c);
    return l;
}

// The listed columns quoted for SQL, each one checked against the table (an unknown one is an error naming it).
QStringList colunasDe(DbConnection &conn, const QString &tabela, const QStringList &nomes)
{
    QStringList l;
    for (const QString &c : nomes)
        l << GuiaAlteracao::coluna(conn, tabela, c);
    return l;
}

// One complete attempt at an appeal copy. Expected refusals come back as "FALHA" or "EXISTE"
// before anything is written; database errors are thrown.
QString clonaUmaVez(DbConnection &conn, qint64 cliId, const QString &login, qint64 guId, const QString &tipoGuia)
{
    const bool sadt = tipoGuia == QLatin1String("S");
    if (!sadt && tipoGuia != QLatin1String("C"))
        return QStringLiteral("FALHA");
    // Marks the copy as an appeal in GuRegTipo: "U" for SP/SADT and "Q" for a consultation.
    // GuTipoGuia keeps the source's kind.
    const QString tipoRecurso = sadt ? QStringLiteral("U") : QStringLiteral("Q");

    DbConnection::Lease lease(conn);
    TransactionGuard tx(conn);
    // The source guide, locked: two desks appealing it run one after the other.
    QSqlQuery fonte = conn.exec(QStringLiteral("SELECT GuID FROM vestrel35_guias.guia_tuss_novopadrao "
                                               "WHERE GuID=%1 AND Cli_ID=%2 AND GuTipoGuia=%3 FOR UPDATE")
                                    .arg(num(guId), num(cliId), conn.formatValue(tipoGuia)));
    if (!fonte.next())
        return QStringLiteral("FALHA");
    // Has to follow the lock on the source: a second desk waits there and then finds the first
    // desk's copy. A copy with status 'E' does not count, so the guide can be copied again after
    // that.
    QSqlQuery existe = conn.exec(QStringLiteral("SELECT GuID FROM vestrel35_guias.guia_tuss_novopadrao "
                                                "WHERE Cli_ID=%1 AND GuIDRecursoOrigem=%2 AND GuiStatus<>'E' "
                                                "LIMIT 1 FOR UPDATE")
                                     .arg(num(cliId), num(guId)));
    if (existe.next())
        return QStringLiteral("EXISTE");
    // Only procedure lines count: an SP/SADT guide that has nothing but other expenses also ends
    // in "FALHA".
    QSqlQuery linhas = conn.exec(QStringLiteral("SELECT 1 FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos "
                                                "WHERE GuiID=%1 LIMIT 1")
                                     .arg(num(guId)));
    if (!linhas.next())
        return QStringLiteral("FALHA");

    const QString numero = GeraNumGuia(conn, cliId);
    const QString log = ChangeLog::line(Clock::now(), login, QStringLiteral("Gerou a guia de recurso."));
    const QStringList cab = colunasDe(conn, kGuias, sadt ? kCabecalhoSadt : kCabecalhoConsulta);
    // The SELECT list must match the INSERT list position by position. Its last item, the source's
    // GuID, lands in GuIDRecursoOrigem, which is the link the "EXISTE" check searches. The copy
    // starts active and unbilled whatever the source's state.
    conn.execute(QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadrao (%1, GuRegTipo, GuTipoGuia, GuiLog, "
                                "GuiStatus, NumGuiaPrestador, GuiFaturada, GuValida, GuIDRecursoOrigem) "
                                "SELECT %1, %2, %3, %4, 'A', %5, 'N', 'V', GuID "
                                "FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%6 AND Cli_ID=%7")
                     .arg(cab.join(QStringLiteral(", ")), conn.formatValue(tipoRecurso), conn.formatValue(tipoGuia),
                          conn.formatValue(log), conn.formatValue(numero), num(guId), num(cliId)));
    // Must be read before the lines are inserted, because their own generated keys would replace
    // LAST_INSERT_ID().
    const qint64 copia = ultimoId(conn);

    const QStringList lin =
        colunasMenos(conn, QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos"), kLinhaFora);
    // Selecting in GuiProcedID order inserts the copied lines in the source's order. GuiID is
    // supplied as the new guide's id, which is why kLinhaFora leaves the old one out.
    conn.execute(QStringLiteral("INSERT INTO vestrel35_guias.guia_tuss_novopadraoprocedimentos (GuiID, %1) "
                                "SELECT %2, %1 FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos "
                                "WHERE GuiID=%3 ORDER BY GuiProcedID")
                     .arg(lin.join(QStringLiteral(", ")), num(copia), num(guId)));
    if (sadt) {
        // Out_ID is left out so the copy gets keys of its own, and GuID because the INSERT
        // supplies the new guide's.
        const QStringList out =
            colunasMenos(conn, QStringLiteral("vestrel35_guias.consulta_outrasdespesas"), {"out_id", "guid"});
        conn.execute(QStringLiteral("INSERT INTO vestrel35_guias.consulta_outrasdespesas (GuID, %1) "
                                    "SELECT %2, %1 FROM vestrel35_guias.consulta_outrasdespesas "
                                    "WHERE GuID=%3 ORDER BY Out_ID")
                         .arg(out.join(QStringLiteral(", ")), num(copia), num(guId)));
    }
    // Header, lines and expenses become visible together; an exception before this point leaves no
    // partial copy.
    tx.commit();
    return QStringLiteral("OK");
}

} // namespace

QString ClonaGuia(DbConnection &conn, qint64 cliId, const QString &login, qint64 guId, const QString &tipoGuia)
{
    // a conflict with another desk runs the whole copy again, its checks included
    return TransactionGuard::retrying(conn, [&] { return clonaUmaVez(conn, cliId, login, guId, tipoGuia); });
}

QString ClonaGuiaConsulta(qint64 GuID, double)
{
    return ClonaGuia(*DmClinica->UniConnectionCliente, Session.cliId(), Session.LoginPor, GuID, QStringLiteral("C"));
}

QString ClonaGuiaSADT(qint64 GuID, double)
{
    return ClonaGuia(*DmClinica->UniConnectionCliente, Session.cliId(), Session.LoginPor, GuID, QStringLiteral("S"));
}

} // namespace meusProcedimentos
