/*
 * Supplies the guide editors and rules with their data, in two ways. The cria and prepara
 * functions only give a Dataset its statement (preparaExecutados also binds the degree lists),
 * leaving the other parameters and the opening to the caller. The remaining readers run a query at
 * once and return detached values: maps, records, or an optional that is empty when no row
 * matches. registro and linhasDe link the two by copying an open dataset's rows into values that
 * no longer depend on it.
 */
#include "GuiasDados.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "GuiaCodigos.h"
#include "LinhasGuiaConsultas.h"
#include "LinhasGuiaGravacao.h"
#include "LinhasSADT.h"
#include "ModelosSADT.h"
#include "SqlComando.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QStringList>

namespace GuiasDados {

namespace {

// The object is made with new and passed its owner dono; no function here deletes it. It comes
// back with its statement set, but with no parameter bound and not opened.
Dataset *cria(const char *nome, QObject *dono, DbConnection *conn, const QString &sql)
{
    auto *ds = new Dataset(QString::fromLatin1(nome), conn, dono);
    DatasetSql::setSql(*ds, sql);
    return ds;
}

// A guide's or an appointment's rows as a routine that only reads gives them.
Dataset *criaLeitura(const char *nome, QObject *dono, DbConnection *conn, const QString &sql)
{
    // Differs from cria only in setReadingSql, which registers the statement as one that just
    // reads; the callers here use it for stored procedure calls.
    auto *ds = new Dataset(QString::fromLatin1(nome), conn, dono);
    DatasetSql::setReadingSql(*ds, sql);
    return ds;
}

} // namespace

// Copies all rows without moving the dataset's current row. Position c in fieldNames() must be the
// column index that valueAt() expects. If two columns share a name, the later one replaces the
// earlier in the map; a dataset without rows gives an empty list.
QList<QVariantMap> linhasDe(const Dataset &ds)
{
    QList<QVariantMap> linhas;
    const QStringList nomes = ds.fieldNames();
    for (int i = 0; i < ds.recordCount(); ++i) {
        QVariantMap m;
        for (int c = 0; c < nomes.size(); ++c)
            m.insert(nomes[c], ds.valueAt(i, c));
        linhas << m;
    }
    return linhas;
}

Dataset *criaConsulta(QObject *dono, DbConnection *conn)
{
    return criaLeitura("dsConsulta", dono, conn,
                       QStringLiteral("CALL vestrel35_clientes.sp_retornadadosconsulta(:pCliID, :pConCodigo)"));
}

// The readers of the three guide kinds all use the object name "dsGuia", and their edit
// counterparts "dsGuiaEdit", so the name alone does not tell which kind a dataset holds.
Dataset *criaGuiaConsulta(QObject *dono, DbConnection *conn)
{
    return criaLeitura("dsGuia", dono, conn,
                       QStringLiteral("CALL vestrel35_clientes.sp_guiaconsulta(:pCliID, :pGuID)"));
}

// Reads the plain table columns, where criaGuiaConsulta goes through the procedure. The filter on
// kind 'C' and on the clinic means that the id of another kind of guide, or of another clinic's
// guide, opens an empty dataset.
Dataset *criaGuiaConsultaEdit(QObject *dono, DbConnection *conn)
{
    return cria("dsGuiaEdit", dono, conn, QStringLiteral(
        "SELECT GuID, GuData, Cli_ID, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, VersaoTISS, PacCodigo, "
        "OpNumero, RegANS, NumGuiaPrestador, NumGuiaOperadora, NumCarteira, ValidadeCarteira, NomeSocial, "
        "NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, CnesExecutante, IndicacaoAcidente, "
        "VrTotalProced, VrTotalGerarl, ObservacaoJustificativa, NomeProfExecutante, ConselhoProfExecutante, "
        "NumeroConsProfExecutante, UFProfExecutante, CBOProfExecutante, CoberturaEspecial, RegimeAtendimento, "
        "SaudeOcupacional, DataAtendimento, TipoConsulta, GuiFaturada, CodigoLote, GuTipoCobranca, GuValida, Med_ID "
        "FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=:pGuID AND GuTipoGuia='C' AND Cli_ID=:pCliID"));
}

// The LEFT JOIN keeps a line whose table code is missing from the terminologies; TabelaD then
// reads 'Tabela não informada'. Otherwise it joins code and description, so code 22 gives "22 - "
// and its description. Ordering by GuiProcedID keeps the same line first on each opening.
Dataset *criaProcedimentosConsulta(QObject *dono, DbConnection *conn)
{
    return cria("dsProcedimento", dono, conn, QStringLiteral(
        "SELECT P.GuiProcedID, P.GuiID, P.TipoItem, P.DataRealizacao, P.Tabela, P.CodigoProcedimento, P.Descricao, "
        "P.Qtde, P.VrUnit, P.VrTotal, P.VrUCO, "
        "CASE WHEN T.term_Codigo IS NULL THEN 'Tabela não informada' "
        "ELSE CONCAT(T.term_Codigo, ' - ', T.term_Descricao) END AS TabelaD "
        "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos P "
        "LEFT JOIN vestrel35_clientes.cad_terminologias T ON T.term_Codigo = P.Tabela "
        "WHERE P.GuiID=:pGuiID ORDER BY P.GuiProcedID"));
}

// Uses the same filter and order as criaProcedimentosConsulta, so both list the lines alike. It
// reads from the one table without the joined TabelaD, and adds the professional's columns.
Dataset *criaProcedimentosConsultaEdit(QObject *dono, DbConnection *conn)
{
    return cria("dsProcedimentoEdit", dono, conn, QStringLiteral(
        "SELECT GuiProcedID, GuiID, TipoItem, DataRealizacao, Tabela, CodigoProcedimento, Descricao, Qtde, VrUnit, "
        "VrTotal, VrUCO, Med_ID, CodigoOpCPF, NomeProfissional, ConselhoProfissional, NumeroConselho, UFProfissional "
        "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=:pGuiID ORDER BY GuiProcedID"));
}

Dataset *criaGuiaSADT(QObject *dono, DbConnection *conn)
{
    return criaLeitura("dsGuia", dono, conn, QStringLiteral("CALL vestrel35_clientes.sp_guiaexame(:pCliID, :pGuID)"));
}

// Kind 'S' in the filter keeps consultation and fee guides out, although all three live in the
// same table. The column list is wider than the consultation's: authorization, requester and the
// totals by expense group.
Dataset *criaGuiaSADTEdit(QObject *dono, DbConnection *conn)
{
    return cria("dsGuiaEdit", dono, conn, QStringLiteral(
        "SELECT GuID, GuData, Cli_ID, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, VersaoTISS, PacCodigo, "
        "OpNumero, RegANS, NumGuiaPrestador, NumGuiaSolIntern, DataAutoriz, Senha, SenhaValidade, NumGuiaOperadora, "
        "NumCarteira, ValidadeCarteira, NomeSocial, NomePaciente, AtendimentoRN, CodigoOperadora, "
        "NomeContratadoExecutante, DataAtendimento, CnesExecutante, CaraterAtendimento, IndicacaoAcidente, "
        "VrTotalGases, VrTotalTaxasAlugueis, VrTotalDiarias, VrTotalMateriais, VrTotalOPME, VrTotalMedicamento, "
        "VrTotalProced, VrTotalGerarl, ObservacaoJustificativa, CoberturaEspecial, RegimeAtendimento, "
        "SaudeOcupacional, TipoConsulta, ContratadoSolOperadora, NomeContratadoSol, NomeProfSolicitante, "
        "ConselhoProfSol, NumeroConsSol, UFProfSol, CBOSol, IndicacaoClinica, DataSolicita, TipoAtendimento, "
        "MotivoEncerraAtend, GuiFaturada, CodigoLote, GuTipoCobranca, GuValida "
        "FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=:pGuID AND GuTipoGuia='S' AND Cli_ID=:pCliID"));
}

Dataset *criaGuiaHonorario(QObject *dono, DbConnection *conn)
{
    return criaLeitura("dsGuia", dono, conn,
                       QStringLiteral("CALL vestrel35_clientes.sp_guiahonorario(:pCliID, :pGuID)"));
}

// Restricted to kind 'H'. Cli_ID filters the row but is not among the selected columns, unlike in
// the consultation and SP/SADT edit datasets, so code shared by the kinds cannot read it here.
Dataset *criaGuiaHonorarioEdit(QObject *dono, DbConnection *conn)
{
    return cria("dsGuiaEdit", dono, conn, QStringLiteral(
        "SELECT GuID, GuData, GuRegOrigem, GuRegTipo, GuTipoGuia, GuiLog, GuiStatus, VersaoTISS, GuValida, PacCodigo, "
        "OpNumero, RegANS, NumGuiaPrestador, NumGuiaSolIntern, NumGuiaOperadora, Senha, DataAtendimento, NumCarteira, "
        "NomeSocial, NomePaciente, AtendimentoRN, CodigoOperadora, NomeContratadoExecutante, CnesExecutante, "
        "VrTotalProced, VrTotalGerarl, ObservacaoJustificativa, ContratadoSolOperadora, NomeContratadoSol, "
        "CnesSolicitante, DataInicioFat, DatafimFat, GuiFaturada, CodigoLote, GuTipoCobranca, Med_ID "
        "FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=:pGuID AND GuTipoGuia='H' AND Cli_ID=:pCliID"));
}

// Selects the same eight columns as lePaciente, with two sets of operator, card number and
// validity; a column added to one is not seen by users of the other.
Dataset *criaPaciente(QObject *dono, DbConnection *conn)
{
    return cria("dsPaciente", dono, conn, QStringLiteral(
        "SELECT Pac_Codigo, Pac_Nome, Op_CodOP, Pac_Matricula, Pac_Validade, Op_CodOP2, Pac_Matricula2, "
        "Pac_Validade2 FROM vestrel35_clientes.cad_paciente WHERE Pac_Codigo=:pPacCodigo AND Cli_ID=:pCliID "));
}

Dataset *criaOperadora(QObject *dono, DbConnection *conn)
{
    return cria("dsOperadora", dono, conn,
                QStringLiteral("SELECT Op_ID, Op_Fantasia, Op_CNPJ, Op_RegANS, Op_CodOP, Op_versaoTiss, Op_Padrao "
                               "FROM vestrel35_clientes.cad_operadoras WHERE Op_ID=:pOpID AND Cli_ID=:pCliID "));
}

// Lists only doctors with status 'A'. A guide may name a doctor who is no longer in this list;
// profissional() finds one by id whatever the status.
Dataset *criaProfissionais(QObject *dono, DbConnection *conn)
{
    return cria("dsProfissionais", dono, conn, QStringLiteral(
        "SELECT Med_ID, Med_Nome, Med_CPF, Med_CRMTabTISS, Med_CRMNum, Med_CRMUF, Cbo_Codigo "
        "FROM vestrel35_clientes.cad_medicos WHERE Cli_ID=:pCliID AND Med_Status='A' ORDER BY Med_Nome"));
}

// FIELD gives the 1-based position of the line's degree code in the code list and ELT picks the
// text at that position: the third code yields the third text. A code not in the list gives
// position 0, for which ELT returns NULL and COALESCE an empty text.
void preparaExecutados(Dataset &ds)
{
    // the lines service's statement (its one order of lines), with the terminology table's and
    // the degree's texts (the degree codes and their texts given as lists) and the guide's clinic
    DatasetSql::setSql(
        ds,
        LinhasSADT::sqlExecutados(
            QStringLiteral("CASE WHEN T.term_Codigo IS NULL THEN 'Tabela não informada' "
                           "ELSE CONCAT(T.term_Codigo, ' - ', T.term_Descricao) END AS TabelaD, "
                           "COALESCE(ELT(FIELD(S.GrauPart, :pGrausCodigos), :pGrausTextos), '') AS GrauPartDescreve"),
            QStringLiteral("LEFT OUTER JOIN vestrel35_clientes.cad_terminologias T ON (T.term_Codigo = S.Tabela)"),
            true));
    // Both lists are filled in the same pass, because the statement pairs a code with its text
    // purely by position.
    QStringList codigos, textos;
    for (const GuiaCodigos::Item &g : GuiaCodigos::itens(GuiaCodigos::Conjunto::GrauParticipacao)) {
        codigos << g.codigo;
        textos << g.texto;
    }
    ds.setParam(QStringLiteral("pGrausCodigos"), codigos);
    ds.setParam(QStringLiteral("pGrausTextos"), textos);
}

// The same executed lines without the terminology and degree texts, so there are no degree lists
// to bind as in preparaExecutados.
void preparaExecutadosImpressao(Dataset &ds)
{
    DatasetSql::setSql(ds, LinhasSADT::sqlExecutados({}, {}, true));
}

void preparaDespesas(Dataset &ds)
{
    DatasetSql::setSql(ds, LinhasGuiaGravacao::sqlDespesas());
}

// The kind is a parameter here, so one statement serves all guide kinds; a pTipo that differs from
// the guide's own kind finds no row.
void preparaTotais(Dataset &ds)
{
    DatasetSql::setSql(
        ds,
        QStringLiteral(
            "SELECT GuID, OpNumero, GuiFaturada, CodigoLote, DataAtendimento, VrTotalProced, VrTotalTaxasAlugueis, "
            "VrTotalMateriais, VrTotalOPME, VrTotalMedicamento, VrTotalDiarias, VrTotalGases, VrTotalGerarl "
            "FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=:pGuID AND Cli_ID=:pCliID AND GuTipoGuia=:pTipo"));
}

void preparaModelos(Dataset &ds)
{
    DatasetSql::setSql(ds, ModelosSADT::sqlModelos());
}

void preparaExamesDoModelo(Dataset &ds)
{
    DatasetSql::setSql(ds, ModelosSADT::sqlExamesDoModelo());
}

// Takes two statuses: binding the same value to both narrows the list to that one, where
// criaProfissionais is fixed on 'A'. The clinic's parameter is spelled pCLIID here, not pCliID as
// in the guide statements.
void preparaMedicosSolicitantes(Dataset &ds)
{
    DatasetSql::setSql(
        ds,
        QStringLiteral(
            "SELECT Med_ID, Med_Data, Med_Nome, Med_Status, Med_CPF, Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_CRM, "
            "Med_Conselho, Cbo_Codigo, Cbo_Codigo2 FROM vestrel35_clientes.cad_medicos "
            "WHERE Cli_ID=:pCLIID AND (Med_Status=:pMedStatus1 OR Med_Status=:pMedStatus2) ORDER BY Med_Nome"));
}

// Returns one row per matching code row, so a doctor whose two codes are equal does not get the
// occupation twice. A null code matches nothing.
void preparaCBOsDoMedico(Dataset &ds)
{
    // the doctor's codes are bound, never quoted into the statement
    DatasetSql::setSql(ds, QStringLiteral("SELECT * FROM vestrel35_clientes.tiss_cbo "
                                          "WHERE Cbo_Codigo=:pCbo1 OR Cbo_Codigo=:pCbo2 ORDER BY Cbo_Descricao"));
}

// Copies the current row into a record that stays valid after the dataset moves or closes. The
// pointer is used unchecked and must not be null.
QSqlRecord registro(const Dataset *ds)
{
    QSqlRecord r;
    // Closed, without rows or without a current row all give a record with no fields, which
    // GuiaVista reads as "no guide" or "no line".
    if (!ds->isOpen() || ds->isEmpty() || ds->recNo() < 0)
        return r;
    for (const QString &nome : ds->fieldNames()) {
        QSqlField f(nome);
        f.setValue(ds->value(nome));
        r.append(f);
    }
    return r;
}

// Unlike the other overload this does not test the dataset's state, so the caller must have it
// open on a row. The record gets a field for each requested name, in the given order; isEmpty() on
// it therefore tells nothing about whether a row was there.
QSqlRecord registro(const Dataset &ds, const QStringList &colunas)
{
    QSqlRecord r;
    for (const QString &c : colunas) {
        QSqlField f(c);
        f.setValue(ds.value(c));
        r.append(f);
    }
    return r;
}

// QSqlRecord::setValue ignores a name the record does not have, so the field must be appended
// first. Names compare without regard to case, so "guid" overwrites an existing "GuID" and adds no
// second field.
void poe(QSqlRecord &r, const QString &nome, const QVariant &v)
{
    if (!r.contains(nome))
        r.append(QSqlField(nome));
    r.setValue(nome, v);
}

// The dataset is local and ends with the call; linhasDe copies the rows out before that.
// abreDespesas binds the clinic and the guide and opens it.
QList<QVariantMap> despesasDaGuia(DbConnection &conn, qint64 cliId, qint64 guId)
{
    Dataset ds(QStringLiteral("dsTaxasGuia"), &conn);
    preparaDespesas(ds);
    LinhasGuiaConsultas::abreDespesas(ds, cliId, guId);
    return linhasDe(ds);
}

// Finds a guide of any kind by id and clinic. An empty result means no such guide; a guide whose
// OpNumero is null gives 0 instead, so callers must treat the two cases separately.
std::optional<qint64> operadoraDaGuia(DbConnection &conn, qint64 cliId, qint64 guId)
{
    QSqlQuery q =
        SqlComando::seleciona(conn, QStringLiteral("SELECT OpNumero FROM vestrel35_guias.guia_tuss_novopadrao "
                                                   "WHERE GuID = :guia AND Cli_ID = :cli"))
            .param(QStringLiteral("guia"), guId)
            .param(QStringLiteral("cli"), cliId)
            .abre();
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

// Reads the billing state straight from the table at the time of the call, not from a dataset
// opened earlier that may be out of date. No row gives an empty optional, which is not the same as
// a guide neither billed nor in a lot.
std::optional<SituacaoLote> situacaoLote(DbConnection &conn, qint64 cliId, qint64 guId)
{
    QSqlQuery q = SqlComando::seleciona(conn, QStringLiteral("SELECT GuiFaturada, CodigoLote "
                                                             "FROM vestrel35_guias.guia_tuss_novopadrao "
                                                             "WHERE GuID = :guia AND Cli_ID = :cli"))
                      .param(QStringLiteral("guia"), guId)
                      .param(QStringLiteral("cli"), cliId)
                      .abre();
    if (!q.next())
        return std::nullopt;
    SituacaoLote s;
    // Only a capital "S", with blanks around it ignored, counts as billed; null and any other text
    // count as not billed.
    s.faturada = q.value(0).toString().trimmed() == QLatin1String("S");
    // A null lot converts to 0, so null, 0 and negative numbers mean no lot, and 1 is the first
    // value that counts.
    s.emLote = q.value(1).toLongLong() >= 1;
    return s;
}

// Looks the doctor up by id and clinic with no test of the status, so guides of doctors no longer
// active can still be filled. The council comes from Med_CRMTabTISS. Codes are trimmed so that
// padding does not upset comparisons; the name is kept as stored.
std::optional<LinhaProcedimento::Profissional> profissional(DbConnection &conn, qint64 cliId, qint64 medId)
{
    QSqlQuery q =
        SqlComando::seleciona(conn, QStringLiteral("SELECT Med_Nome, Med_CRMTabTISS, Med_CRMNum, Med_CRMUF, "
                                                   "Cbo_Codigo FROM vestrel35_clientes.cad_medicos "
                                                   "WHERE Med_ID = :med AND Cli_ID = :cli"))
            .param(QStringLiteral("med"), medId)
            .param(QStringLiteral("cli"), cliId)
            .abre();
    if (!q.next())
        return std::nullopt;
    LinhaProcedimento::Profissional p;
    p.medId = medId;
    p.nome = q.value(0).toString();
    p.conselho = q.value(1).toString().trimmed();
    p.numeroConselho = q.value(2).toString().trimmed();
    p.uf = q.value(3).toString().trimmed();
    p.cbo = q.value(4).toString().trimmed();
    return p;
}

// Reports a missing patient as a record without fields, not as an optional, so callers test
// isEmpty().
QSqlRecord lePaciente(DbConnection &conn, qint64 cliId, const QVariant &pacCodigo)
{
    // Held until the function returns, so it spans both running the query and reading its row.
    DbConnection::Lease lease(conn);
    QSqlQuery q = SqlComando::seleciona(conn, QStringLiteral("SELECT Pac_Codigo, Pac_Nome, Op_CodOP, Pac_Matricula, "
                                                             "Pac_Validade, Op_CodOP2, Pac_Matricula2, Pac_Validade2 "
                                                             "FROM vestrel35_clientes.cad_paciente "
                                                             "WHERE Pac_Codigo = :pac AND Cli_ID = :cli"))
                      .param(QStringLiteral("pac"), pacCodigo)
                      .param(QStringLiteral("cli"), cliId)
                      .abre();
    // record() copies the row's values, so the result outlives the query.
    return q.next() ? q.record() : QSqlRecord();
}

// Reopens the caller's patient dataset on one patient. Its statement is not set here and must
// already have the four parameters bound below.
void abrePacienteNoCadastro(DbConnection &conn, Dataset &pacientes, qint64 cliId, const QVariant &pacCodigo)
{
    DbConnection::Lease lease(conn);
    // Closed first so that open() runs the statement again with the new parameters and the old
    // rows are not kept.
    pacientes.close();
    pacientes.setParam(QStringLiteral("pCLIID"), cliId);
    pacientes.setParam(QStringLiteral("pPacNome"), QString());
    pacientes.setParam(QStringLiteral("pPacCodigo"), pacCodigo);
    // The search is bound to status 'A', whereas lePaciente reads a patient of any status.
    pacientes.setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
    pacientes.open();
    // Puts the current row on the patient, as the result may hold other rows. Whether it was found
    // is not passed on; the caller has to look at the dataset.
    pacientes.locate(QStringLiteral("Pac_Codigo"), pacCodigo);
}

} // namespace GuiasDados
