/*
 * Turns a report request into a ready query for exporting one kind of record, chosen by a letter.
 * A caller is expected to run the request check first, then the preparation, which closes the
 * query, installs the SQL for the kind and binds its parameters; opening it is left to the caller.
 * The column lists are constants expanded into aliased select lists, so their order is the order
 * of the exported columns. Two factories also build the operator and doctor datasets.
 */
#include "RelatoriosGerais.h"

#include "AppError.h"
#include "Dataset.h"
#include "DatasetSql.h"

#include <QStringList>

#include <cstdlib>

namespace RelatoriosGerais {

namespace {

// The select list of an export: every column named with an alias, so that the header reads
// exactly so whatever the server's spelling.
QString colunas(const QString &tabela, const char *nomes)
{
    // The lists are split on a comma followed by one space, so that exact separator is required.
    // With the table "c", "Con_Data" becomes c.Con_Data AS `Con_Data`; without a table the name
    // stands alone before its alias.
    QStringList partes;
    for (const QString &n : QString::fromLatin1(nomes).split(QStringLiteral(", ")))
        partes << (tabela.isEmpty() ? n : tabela + u'.' + n) + QStringLiteral(" AS `") + n + u'`';
    return partes.join(QStringLiteral(", "));
}

// The columns of each export, in the order of its header line.
const char kColunasPacientes[] =
    "Pac_Codigo, Pac_Data, Pac_DataAlteracao, Pac_Nome, Pac_Status, Pac_Fone1, Pac_Fone2, Pac_Email, Pac_Endereco, "
    "Pac_Num, Pac_Comp, Pac_Bairro, Pac_Cidade, Pac_Estado, Pac_CEP, Pac_CPF, pac_estrangeiro, Pac_RG, Pac_Pai, "
    "Pac_Mae, Pac_Sexo, Pac_Nascimento, Op_CodOP, Pac_Matricula, Pac_Plano, Pac_Validade, Pac_Via, Op_CodOP2, "
    "Pac_Matricula2, Pac_Plano2, Pac_Validade2, Pac_Via2, Pac_SUS, PacIDRef, pac_nacionalidade, pac_estadocivil, "
    "pac_profissao, pac_Observacao, FunNomeIncluiu, FunNomeAlterou";
// The literal is joined from several pieces, so each piece but the last must end in a comma and a
// space. Without them two names would fuse into one column.
const char kColunasMedicos[] =
    "Med_ID, Med_Data, Med_DataAlteracao, Med_DataExclusao, Med_EnviaEmail, Med_Nome, Med_Fone1, Med_Fone2, "
    "Med_Mail, Med_Status, Med_RG, Med_CPF, Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_CRM, Med_Conselho, Med_Adm, "
    "Cbo_Codigo, Cbo_Codigo2";
// The site user names and passwords included, as stored.
const char kColunasConvenios[] =
    "Op_ID, Op_Data, Op_DataAlteracao, Op_SomenteGuiaSADT, Op_Nome, Op_Fantasia, Op_Fone1, Op_Fone2, Op_CNPJ, "
    "Op_Status, Op_RegANS, Op_Particular, Op_CodOP, Op_EMail, Op_Site, Con_SiteFaturamento, Op_EmailFaturamento, "
    "Con_Usuario, Con_Senha, Con_SiteAtendimento, Op_EmailAtendimento, Con_UsuarioAtendimento, "
    "Con_SenhaAtendimento, Op_versaoTiss, Op_Observacao, OpTempoRetorno, Op_Cirurgiao, Op_1Auxlilio, "
    "Op_2Auxlilio, Op_3Auxlilio, Op_4Auxlilio, Op_Instrumentador, Op_Anestesista, Op_UCO, Op_Padrao, Op_Zip, "
    "Op_DiasRecebimento, Op_DescreveEntrega";
const char kColunasFornecedores[] =
    "For_Codigo, ForPagNome, For_status, For_Data, For_Fone1, For_Fone2, For_Mail, For_Endereco, For_Num, "
    "For_Comp, For_Bairro, For_Cidade, For_Estado, For_CEP, For_Tipo, For_CNPJCPF, For_Observacao";
// The appointment's own columns; the patient's and operator's names and the computed ones follow.
const char kColunasAgendaConsulta[] = "Con_Codigo, Con_Data, Med_ID, Con_Hora, Con_Status, Pac_Codigo, Con_Tipo, "
                                      "Op_ID, Con_PriVez, Con_Observ, Con_Encaixe, Con_Origem";
// Used with the "pr" prefix, because Op_ID also exists in the joined operator table and would be
// ambiguous alone.
const char kColunasProcedimentos[] =
    "Pro_ID, Op_ID, Pro_Codigo, Pro_Data, pro_DataAlteracao, pro_ValorSegundoProced, Pro_Nome, Pro_PorteSala, "
    "Pro_PorteAnest, Pro_Aux, Pro_VrMedico, Pro_VrFilme, pro_Uco, pro_UcoPorc, pro_UcoValor, Pro_VrTotal, "
    "Pro_TabelaTISS";

// The SQL of one kind. The patients' CSV starts with the clinic's Cli_ID.
QString sqlDoTipo(const QString &tipo, bool excel)
{
    if (tipo == u"P") {
        // This is the one kind that looks at the excel flag; the others give the same columns
        // either way.
        const QString cli = excel ? QStringLiteral("Cli_ID AS `Cli_ID`, ") : QString();
        return QStringLiteral("SELECT ") + cli + colunas({}, kColunasPacientes)
               + QStringLiteral(" FROM vestrel35_clientes.cad_paciente "
                                "WHERE Cli_ID = :pCliID AND Pac_Status = :pStatus ORDER BY Pac_Nome");
    }
    if (tipo == u"M")
        return QStringLiteral("SELECT ") + colunas({}, kColunasMedicos)
               + QStringLiteral(" FROM vestrel35_clientes.cad_medicos "
                                "WHERE Cli_ID = :pCliID AND Med_Status = :pStatus ORDER BY Med_Nome");
    if (tipo == u"C")
        return QStringLiteral("SELECT ") + colunas({}, kColunasConvenios)
               + QStringLiteral(" FROM vestrel35_clientes.cad_operadoras "
                                "WHERE Cli_ID = :pCliID AND Op_Status = :pStatus ORDER BY Op_Nome");
    if (tipo == u"F")
        return QStringLiteral("SELECT ") + colunas({}, kColunasFornecedores)
               + QStringLiteral(" FROM vestrel35_clientes.fornecedor_financeiro "
                                "WHERE Cli_ID = :pCliID AND For_status = :pStatus ORDER BY ForPagNome");
    // Left joins keep an appointment whose patient, operator, waiting entry or arrival number is
    // absent, with those columns null. The CASE columns put codes into words, such as 'E' in
    // Con_Origem to 'Exame', beside the raw code. Both end dates are included. A row with a null
    // Con_Status is dropped, since NOT IN is not true for null.
    if (tipo == u"A")
        return QStringLiteral("SELECT ") + colunas(QStringLiteral("c"), kColunasAgendaConsulta)
               + QStringLiteral(
                   ", p.Pac_Nome AS `Pac_Nome`, o.Op_Fantasia AS `Op_Fantasia`, "
                   "CASE c.Con_Origem WHEN 'C' THEN 'Consulta' WHEN 'E' THEN 'Exame' WHEN 'I' THEN 'Cirurgia' "
                   "ELSE 'Nenhuma' END AS `Tipo`, "
                   "CASE c.Con_PriVez WHEN 'S' THEN 'Sim' WHEN 'N' THEN 'Não' ELSE ' ' END AS `PrimeiraVez`, "
                   "CASE c.Con_Tipo WHEN 'N' THEN 'Normal' WHEN 'R' THEN 'Retorno' ELSE ' ' END AS `TipoAtendimento`, "
                   "CASE a.ada_Espera WHEN 'S' THEN 'SIM' WHEN 'N' THEN 'NÃO' ELSE ' ' END AS `AguardaDesistencia`, "
                   "s.Seq_Numero AS `OrdemChegada` "
                   "FROM vestrel35_clientes.consulta c "
                   "LEFT JOIN vestrel35_clientes.cad_paciente p ON p.Pac_Codigo = c.Pac_Codigo AND p.Cli_ID = c.Cli_ID "
                   "LEFT JOIN vestrel35_clientes.cad_operadoras o ON o.Op_ID = c.Op_ID AND o.Cli_ID = c.Cli_ID "
                   "LEFT JOIN vestrel35_clientes.aguarda_desistencia_agenda a ON a.Con_Codigo = c.Con_Codigo "
                   "LEFT JOIN vestrel35_clientes.lista_sequenciachegada s ON s.Con_Codigo = c.Con_Codigo "
                   "WHERE c.Cli_ID = :pCliID AND c.Med_ID = :pMedID "
                   "AND c.Con_Data BETWEEN :pDataIni AND :pDataFim "
                   "AND c.Con_Status NOT IN (:pStatusLivre, :pStatusRecurso) AND c.con_codigoref IS NULL "
                   "ORDER BY c.Con_Data, c.Con_Hora");
    // The clinic and status conditions are on the patient, the only link to a clinic here. They
    // also drop records whose patient is not found, in spite of the left join.
    if (tipo == u"D")
        return QStringLiteral("SELECT pr.Pac_Cod AS `Pac_Cod`, p.Pac_Nome AS `Pac_Nome`, pr.CBOS AS `CBOS`, "
                              "pr.Pront_Texto AS `Pront_Texto` "
                              "FROM vestrel35_clientes.prontuario pr "
                              "LEFT JOIN vestrel35_clientes.cad_paciente p ON p.Pac_Codigo = pr.Pac_Cod "
                              "WHERE p.Cli_ID = :pCliID AND p.Pac_Status = :pStatus ORDER BY p.Pac_Nome");
    // The clinic is tested through the operator, so an operator id from another clinic gives an
    // empty report. There is no status condition, so no pStatus parameter exists for this kind.
    if (tipo == u"O")
        return QStringLiteral("SELECT ") + colunas(QStringLiteral("pr"), kColunasProcedimentos)
               + QStringLiteral(" FROM vestrel35_clientes.cad_procedimentos pr "
                                "JOIN vestrel35_clientes.cad_operadoras o ON o.Op_ID = pr.Op_ID "
                                "WHERE o.Cli_ID = :pCliID AND pr.Op_ID = :pOpID ORDER BY pr.Pro_Nome");
    // The letters are case-sensitive, so "p" ends here as well.
    throw AppError(QStringLiteral("Tipo de relatório desconhecido: %1").arg(tipo));
}

} // namespace

// Only the appointment and procedure kinds need more than the clinic, so any other kind passes, an
// unknown one included; that one is refused later by sqlDoTipo.
std::optional<Recusa> verificaPedido(const Pedido &pedido)
{
    Recusa recusa;
    if (pedido.tipo == u"A") {
        if (pedido.medId.isNull())
            recusa.colunas << QStringLiteral("Med_ID");
        // A difference of 366 days still passes, which leaves room for a leap year: 1 January 2023
        // to 2 January 2024 is accepted, and to 3 January, 367 days, is refused. The absolute
        // value applies the same limit to dates given in reverse.
        if (std::abs(pedido.dataIni.daysTo(pedido.dataFim)) >= 367)
            recusa.colunas << QStringLiteral("Con_Data");
        // Set whether or not a column failed; it reaches the user only when the list of columns is
        // not empty.
        recusa.mensagem = QStringLiteral(
            "Alguns campos possuem dados inválidos, a diferença entre as datas não pode ultrapassar 1 ano");
    } else if (pedido.tipo == u"O") {
        if (pedido.opId.isNull())
            recusa.colunas << QStringLiteral("Op_ID");
        recusa.mensagem = QStringLiteral("Selecione o convênio.");
    }
    if (recusa.colunas.isEmpty())
        return std::nullopt;
    return recusa;
}

void prepara(Dataset &query, const Pedido &pedido)
{
    query.close();
    // The SQL must be in place before the parameters are set, since it defines which ones exist.
    // An unknown kind throws while its SQL is being built, leaving the query closed with its
    // former text.
    DatasetSql::setSql(query, sqlDoTipo(pedido.tipo, pedido.excel));
    query.setParam(QStringLiteral("pCliID"), pedido.cliId);
    // The appointment and procedure queries have no such parameter, hence the test. The other
    // kinds export only rows with status "A".
    if (query.hasParam(QStringLiteral("pStatus")))
        query.setParam(QStringLiteral("pStatus"), QStringLiteral("A"));
    if (pedido.tipo == u"A") {
        query.setParam(QStringLiteral("pMedID"), pedido.medId);
        query.setParam(QStringLiteral("pDataIni"), pedido.dataIni);
        query.setParam(QStringLiteral("pDataFim"), pedido.dataFim);
        // These two status codes are the ones the appointment query leaves out.
        query.setParam(QStringLiteral("pStatusLivre"), QStringLiteral("H"));
        query.setParam(QStringLiteral("pStatusRecurso"), QStringLiteral("G"));
    } else if (pedido.tipo == u"O") {
        query.setParam(QStringLiteral("pOpID"), pedido.opId);
    }
}

// Returned closed: the caller sets pCliID and pOpStatus and then opens it. The parent owns the
// object under Qt's rules, so with a null parent the caller must delete it.
Dataset *criaOperadoras(DbConnection *conn, QObject *parent)
{
    auto *ds = new Dataset(QStringLiteral("dsCadOperadora"), conn, parent);
    DatasetSql::setSql(*ds, QStringLiteral("SELECT * FROM vestrel35_clientes.cad_operadoras "
                                           "WHERE Cli_ID = :pCliID AND Op_Status = :pOpStatus ORDER BY Op_Fantasia"));
    return ds;
}

// Also returned closed, but the status is fixed in the SQL, so pCliID is the only parameter to
// set. Ownership is as in criaOperadoras.
Dataset *criaMedicos(DbConnection *conn, QObject *parent)
{
    auto *ds = new Dataset(QStringLiteral("dsMedicos"), conn, parent);
    DatasetSql::setSql(*ds, QStringLiteral("SELECT Med_ID, Med_Nome FROM vestrel35_clientes.cad_medicos "
                                           "WHERE Cli_ID = :pCliID AND Med_Status = 'A' ORDER BY Med_Nome"));
    return ds;
}

} // namespace RelatoriosGerais
