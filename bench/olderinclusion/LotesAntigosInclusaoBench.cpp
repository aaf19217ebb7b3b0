// Putting guides into an older (3.x) lot: LoteAntigo::Servico::incluiTodas of 100 free guides of
// each kind the older lots take (consultation; SP/SADT with 10 lines and 3 expenses; fee with 10
// lines) of an operator on 3.04.01, so both checks run (what each element needs, the codes the
// version refuses), against its floor: the move itself (one UPDATE of the guides and one of the
// lot, in a transaction) plus the reads of what the check needs, written here on their own: the
// operator's version, and the columns of the same guides, lines and expenses that the lists of
// what each element needs and the codes' check look at, through bare forward-only queries (goal
// 2x). The two sides take turns, each run starting from the same free guides. Nothing is asserted.
#include "BenchSupport.h"
#include "DataTestConnection.h"
#include "LoteAntigo.h"
#include "TestDatabase.h"
#include "SqlComando.h"
#include "TransactionGuard.h"
#include "platform/AppError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using LoteAntigo::Origem;
constexpr int kGuias = 100;
constexpr int kLinhas = 10;
constexpr int kDespesas = 3;
// solta and the two UPDATEs of piso have the clinic written as 1 in their SQL, so this value
// cannot change alone.
constexpr qint64 kCli = 1;

// Owned at file level so that every helper reaches it. main resets it by hand on both ways out,
// which ends the connection while the QCoreApplication still exists.
std::unique_ptr<DbConnection> g_conn;
// Filled by gera with the key of the new operator; piso needs it to read the version.
qint64 g_op = 0;

// Inserts one row and hands back its new key, which is how gera links guides to the patient,
// doctor and operator, and lines to their guide. It runs on g_conn, so the connection must be made
// first.
qint64 insere(const QString &tabela, const QVariantMap &v)
{
    return SqlComando::insere(*g_conn, tabela).valores(v).executaNovaChave();
}

// One kind of guide to be measured. main gives the origin and the two texts for the report; gera
// fills in the keys of the guides and the lot they go into, and from then on the set is only read.
struct Conjunto
{
    Origem origem;
    const char *nome;
    const char *tamanho;
    QList<qint64> guias;
    qint64 lote = 0;
};

// Builds the data in two stages: first the registries and all guides in one transaction, then one
// empty lot per kind through the product's own service. The keys go back to the caller through
// conjuntos, which is why it is taken by reference.
void gera(QList<Conjunto> &conjuntos)
{
    TransactionGuard tx(*g_conn);
    // The version set here is what makes the service check the codes as well. Op_CodOP is the same
    // text that the SP/SADT guides carry as the contracted party's code, for both the requesting
    // and the executing side.
    g_op = insere(QStringLiteral("vestrel35_clientes.cad_operadoras"), {{"Cli_ID", kCli},
                                                                        {"Op_Data", QDate(2024, 1, 1)},
                                                                        {"Op_Nome", "BENCH"},
                                                                        {"Op_Fantasia", "BENCH"},
                                                                        {"Op_Status", "A"},
                                                                        {"Op_Particular", "N"},
                                                                        {"Op_RegANS", "418877"},
                                                                        {"Op_CodOP", "BENCH-1"},
                                                                        {"Op_versaoTiss", "3.04.01"}});
    const qint64 pac = insere(
        QStringLiteral("vestrel35_clientes.cad_paciente"),
        {{"Cli_ID", kCli}, {"Pac_Data", QDate(2024, 1, 1)}, {"Pac_Nome", "PACIENTE BENCH"}, {"Pac_Status", "A"}});
    // One doctor serves every consultation and SP/SADT guide, in the latter also as the requesting
    // one, so the joins to the doctor registry find a row for each of them. The lines do not point
    // to this row; they carry their own copy of the name and council data.
    const qint64 med = insere(QStringLiteral("vestrel35_clientes.cad_medicos"), {{"Cli_ID", kCli},
                                                                                 {"Med_Data", QDate(2024, 1, 1)},
                                                                                 {"Med_Nome", "Dra. Bench"},
                                                                                 {"Med_Senha", "x"},
                                                                                 {"Med_Mail", "b@x.example"},
                                                                                 {"Med_Status", "A"},
                                                                                 {"Med_CRMNum", "654321"},
                                                                                 {"Med_CRMUF", "SP"},
                                                                                 {"Med_CRMTabTISS", "06"},
                                                                                 {"Med_Conselho", "CRM"},
                                                                                 {"Med_CRM", "CRM654321"},
                                                                                 {"Med_Adm", ""},
                                                                                 {"Cbo_Codigo", "225125"}});
    for (Conjunto &c : conjuntos) {
        for (int g = 0; g < kGuias; ++g) {
            if (c.origem == Origem::Consulta) {
                // A consultation has its single procedure in the guide row itself, so there are no
                // lines to insert and Con_TotalGeral equals Pro_Valor. Con_LiberaLote is set and
                // ID_Lote is left out, which makes the guide free to enter a lot.
                c.guias << insere(QStringLiteral("vestrel35_clientes.consulta"),
                                  {{"Cli_ID", kCli},
                                   {"Con_Data", QDate(2026, 3, 2)},
                                   {"Con_Hora", "14:30"},
                                   {"Con_Data_Horario", QDateTime(QDate(2026, 3, 2), QTime(14, 30))},
                                   {"Med_ID", med},
                                   {"Con_Status", "R"},
                                   {"Con_Origem", "C"},
                                   {"Pac_Codigo", pac},
                                   {"Op_ID", g_op},
                                   {"Con_Tipo", "N"},
                                   {"Con_NumGuia", QStringLiteral("IC%1").arg(g)},
                                   {"Con_LiberaLote", "L"},
                                   {"Pac_Matricula", "VS0001234"},
                                   {"Con_AtendRN", "N"},
                                   {"Cbo_Codigo", "225125"},
                                   {"Con_IndicaAcidente", "9"},
                                   {"Con_TipoConsulta", "1"},
                                   {"Pro_TabelaTISS", "22"},
                                   {"Pro_Codigo", "10101012"},
                                   {"Pro_Nome", "Consulta"},
                                   {"Pro_Valor", 150.0},
                                   {"Con_TotalGeral", 150.0}});
            } else if (c.origem == Origem::SADT) {
                // Same table as the consultations, told apart by Con_Origem 'E'. The totals follow
                // from the rows inserted below: 10 x 100.00 = 1000.00 in procedures, 3 x 20.00 =
                // 60.00 in expenses, 1060.00 in all.
                const qint64 con = insere(QStringLiteral("vestrel35_clientes.consulta"),
                                          {{"Cli_ID", kCli},
                                           {"Con_Data", QDate(2026, 3, 2)},
                                           {"Con_Hora", "14:30"},
                                           {"Con_Data_Horario", QDateTime(QDate(2026, 3, 2), QTime(14, 30))},
                                           {"Med_ID", med},
                                           {"Con_Status", "R"},
                                           {"Con_Origem", "E"},
                                           {"Pac_Codigo", pac},
                                           {"Op_ID", g_op},
                                           {"Con_Tipo", "N"},
                                           {"Con_NumGuia", QStringLiteral("IE%1").arg(g)},
                                           {"Con_LiberaLote", "L"},
                                           {"Pac_Matricula", "VS0001234"},
                                           {"Con_AtendRN", "N"},
                                           {"Con_IndicaAcidente", "9"},
                                           {"Con_TipoConsulta", "1"},
                                           {"Con_NumAtribOp", "OP-1"},
                                           {"Con_Senha", "SENHA"},
                                           {"Con_ContratSolOpCNPJ", "BENCH-1"},
                                           {"Con_ContratadoSol", "Clinica"},
                                           {"Med_IDSolicitante", med},
                                           {"Cbo_CodigoSolicitante", "225125"},
                                           {"Con_CaraterAtend", "E"},
                                           {"Con_ContratExecOpCNPJ", "BENCH-1"},
                                           {"Con_ContratadoExec", "Clinica"},
                                           {"Con_Contratado_CnesExecutante", "1234567"},
                                           {"Con_TipoAtendimento", "05"},
                                           {"Con_TotalProced", 1000.0},
                                           {"Con_TotalGases", 60.0},
                                           {"Con_TotalGeral", 1060.0}});
                c.guias << con;
                // Pro_Porte rises with i and the check's query sorts it downwards, so the lines
                // come back in reverse: Exame 10 first and Exame 1 last. Since no two lines of a
                // guide share a value, the order within the guide is fixed.
                for (int i = 1; i <= kLinhas; ++i)
                    insere(QStringLiteral("vestrel35_clientes.consulta_procedimentos"),
                           {{"Con_Codigo", con},
                            {"Pro_Codigo", "40901114"},
                            {"Pro_Nome", QStringLiteral("Exame %1").arg(i)},
                            {"Pro_TabelaTISS", "22"},
                            {"Pro_Qtde", 1},
                            {"Pro_Aut", 1},
                            {"Pro_ValorUnit", 100.0},
                            {"Pro_ValorTotal", 100.0},
                            {"Pro_Porte", i},
                            {"Med_Nome", "Dra. Bench"},
                            {"Grau_ID", "00"},
                            {"Con_CodOpCPF", "52998224725"},
                            {"Med_CRMTabTISS", "06"},
                            {"Med_CRMNum", "654321"},
                            {"Med_CRMUF", "SP"},
                            {"Cbo_Codigo", "225125"}});
                // All three expenses have the same Out_dm_outrasDespesas, so the description
                // decides their order in the check's query: Oxigenio 1, 2, 3. Each total is 1 x
                // 20.00 with a factor of 1.
                for (int i = 1; i <= kDespesas; ++i)
                    insere(QStringLiteral("vestrel35_clientes.consulta_outrasdespesas"),
                           {{"Cli_ID", kCli},
                            {"Con_Codigo", con},
                            {"Out_sequencialItem", i},
                            {"Out_dm_outrasDespesas", "01"},
                            {"Out_dataExecucao", QDate(2026, 3, 2)},
                            {"Out_horaInicial", "08:30"},
                            {"Out_horaFinal", "09:00"},
                            {"term_Codigo", "18"},
                            {"pro_codigo", "60000015"},
                            {"Out_descricaoProcedimento", QStringLiteral("Oxigenio %1").arg(i)},
                            {"Out_quantidadeExecutada", 1.0},
                            {"Out_unidadeMedida", "036"},
                            {"Out_reducaoAcrescimo", 1.0},
                            {"Out_valorUnitario", 20.0},
                            {"Out_valorTotal", 20.0}});
            } else {
                // Fee guides live in their own table, with their own key and lot column, which is
                // why solta and piso branch on the origin. The total is again 10 x 100.00, and
                // Hon_Lote stays unset so that the guide is free.
                const qint64 h = insere(QStringLiteral("vestrel35_clientes.guia_honorario"),
                                        {{"Cli_ID", kCli},
                                         {"Pac_Codigo", pac},
                                         {"Op_ID", g_op},
                                         {"Pac_Matricula", "VS0001234"},
                                         {"Hon_NumGuia", QStringLiteral("IH%1").arg(g)},
                                         {"Hon_NumGuiaSol", "S1"},
                                         {"Hon_ContratadoExecutadoCNPJ", "11222333000181"},
                                         {"Hon_ContratadoExecutado", "Hospital"},
                                         {"Hon_ContratadoExecutadoCnes", "7654321"},
                                         {"Hon_ContratadoExecutanteCNPJ", "11222333000181"},
                                         {"Hon_ContratadoExecutante", "Clinica"},
                                         {"Hon_ContratadoExecutanteCNES", "1234567"},
                                         {"Hon_DataInicioFat", QDate(2026, 3, 3)},
                                         {"Hon_DataFinalFat", QDate(2026, 3, 4)},
                                         {"Hon_RecemNato", "N"},
                                         {"Hon_TotalGuia", 1000.0},
                                         {"Hon_DataEmissao", QDate(2026, 3, 5)},
                                         {"Hon_LiberaLote", "L"}});
                c.guias << h;
                // Hon_Seq and Pro_Porte both run from 1 to 10, but the reading sorts by Pro_Porte
                // downwards, so the line with Hon_Seq 10 comes first. Pro_Data falls inside the
                // billing period given on the guide, 3 to 4 March.
                for (int i = 1; i <= kLinhas; ++i)
                    insere(QStringLiteral("vestrel35_clientes.guia_honorario_procedimentos"),
                           {{"Hon_Codigo", h},
                            {"Pro_Codigo", "31009336"},
                            {"Pro_Nome", QStringLiteral("Procedimento %1").arg(i)},
                            {"Pro_TabelaTISS", "22"},
                            {"Pro_Qtde", 1},
                            {"Pro_ValorUnit", 100.0},
                            {"Pro_ValorTotal", 100.0},
                            {"Pro_Porte", i},
                            {"Pro_Data", QDate(2026, 3, 3)},
                            {"Hon_Seq", i},
                            {"Med_Nome", "Dra. Bench"},
                            {"Grau_ID", "00"},
                            {"Hon_CodOpCPF", "52998224725"},
                            {"Med_CRMTabTISS", "06"},
                            {"Med_CRMNum", "654321"},
                            {"Med_CRMUF", "SP"},
                            {"Cbo_Codigo", "225125"}});
            }
        }
    }
    // The guides are committed before the service is called, so the lots are created over rows
    // already stored. With one transaction around all the inserts, the server does not have to
    // commit each of the several thousand rows separately.
    tx.commit();
    for (Conjunto &c : conjuntos) {
        LoteAntigo::Servico s(*g_conn, kCli);
        // One lot for each kind, dated after the guides it is to receive. Without a lot number
        // neither side has anywhere to move the guides, so a failure ends the preparation.
        const LoteAntigo::Resultado r = s.cria(g_op, c.origem, QDate(2026, 3, 10));
        if (!r.feito)
            throw AppError(QStringLiteral("o lote não foi criado"));
        c.lote = r.lotCod;
    }
}

// Joins the keys for an IN list: 5 and 9 give "5,9". The list must not be empty, because IN () is
// a syntax error in MySQL; gera puts 100 keys in each set. Only numbers go in, so there is nothing
// to quote.
QString lista(const QList<qint64> &guias)
{
    QStringList l;
    for (const qint64 g : guias)
        l << QString::number(g);
    return l.join(QLatin1Char(','));
}

// The guides free again and the lot empty, out of either side's time.
void solta(const Conjunto &c)
{
    // Consultations and SP/SADT guides share the table consulta, so a single flag is enough to
    // choose the table and the lot column.
    const bool hon = c.origem == Origem::Honorario;
    // Frees by lot number and not by the list of guides, so it undoes whatever either side has put
    // into this lot. On the first call no guide is there yet and the UPDATE simply matches no row.
    g_conn->execute(
        (hon ? QStringLiteral("UPDATE vestrel35_clientes.guia_honorario SET Hon_Lote = NULL WHERE Cli_ID = 1 "
                              "AND Hon_Lote = %1")
             : QStringLiteral("UPDATE vestrel35_clientes.consulta SET ID_Lote = NULL WHERE Cli_ID = 1 "
                              "AND ID_Lote = %1"))
            .arg(c.lote));
    // Both sides change the lot's count, and the floor also writes a token total. Zeroing them
    // gives the next run the same empty lot, whichever side ran last.
    g_conn->execute(
        QStringLiteral("UPDATE vestrel35_clientes.lotes_cabecalho SET Lot_QtdeGuias = 0, Lot_ValorTotal = 0 "
                       "WHERE Cli_ID = 1 AND Lot_Cod = %1")
            .arg(c.lote));
}

// The product: every listed guide into the lot, both checks run.
double inclui(const Conjunto &c)
{
    // The service is built anew on each run, so its construction is part of the measured time.
    LoteAntigo::Servico s(*g_conn, kCli);
    const LoteAntigo::Resultado r = s.incluiTodas(c.lote, c.origem, c.guias);
    // A guide refused by a check would leave less work to do and make the run look faster, so
    // anything short of the full list ends the bench. The warning is optional, hence the test
    // before its text is read.
    if (r.movidas != c.guias.size())
        throw AppError(QStringLiteral("%1 de %2 guias incluídas: %3")
                           .arg(r.movidas)
                           .arg(c.guias.size())
                           .arg(r.aviso ? r.aviso->text : QString()));
    return double(r.movidas);
}

// What the inclusion's check needs of the guides `:guias` of the clinic, and nothing more: the
// guide's key, number and patient, the operator's registry and every column the list of what
// each element needs or the codes' check reads (the consultation's doctor and the clinic's own
// data, the SP/SADT requesting doctor from the doctor registry); the lines and expenses with
// their guide's key and the columns checked, in the order that numbers them in a refusal.
QStringList leiturasDaConferencia(Origem origem)
{
    switch (origem) {
    case Origem::Consulta:
        // The joins are LEFT so that a guide with no patient, doctor or operator row still comes
        // back, with NULLs in those columns. With inner joins such a guide would vanish from the
        // reading.
        return {QStringLiteral(
            "SELECT C.Con_Codigo, C.Con_NumGuia, C.Pac_Matricula, C.Con_AtendRN, C.Cbo_Codigo, C.Con_IndicaAcidente, "
            "C.Con_Data, C.Con_TipoConsulta, C.Pro_TabelaTISS, C.Pro_Codigo, C.Pro_Nome, P.Pac_Nome, O.Op_RegANS, "
            "O.Op_CodOP, M.Med_CPF, M.Med_Nome, M.Med_CRMTabTISS, M.Med_CRMNum, M.Med_CRMUF, K.Cli_CNPJ_CPF, "
            "K.Cli_Nome, K.Cli_RegANS FROM vestrel35_clientes.consulta C "
            "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = C.Pac_Codigo "
            "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = C.Op_ID "
            "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = C.Med_ID "
            "LEFT JOIN vestrel35_administradores.cad_clientes K ON K.Cli_ID = C.Cli_ID "
            "WHERE C.Cli_ID = :cli AND C.Con_Codigo IN (:guias)")};
    case Origem::SADT:
        // The lines and expenses are joined back to the guide so that the clinic is tested on the
        // guide's own row. For the generated set this reads 100 guides, 1000 lines and 300
        // expenses.
        return {
            QStringLiteral(
                "SELECT C.Con_Codigo, C.Con_NumGuia, C.Pac_Matricula, C.Con_AtendRN, C.Con_ContratSolOpCNPJ, "
                "C.Con_ContratadoSol, C.Cbo_CodigoSolicitante, C.Con_CaraterAtend, C.Con_ContratExecOpCNPJ, "
                "C.Con_ContratadoExec, C.Con_Contratado_CnesExecutante, C.Con_TipoAtendimento, C.Con_IndicaAcidente, "
                "C.Con_Data, C.Con_TipoConsulta, C.Con_MotivoEncerramento, C.Con_TotalGeral, P.Pac_Nome, O.Op_RegANS, "
                "S.Med_Nome, S.Med_CRMTabTISS, S.Med_CRMNum, S.Med_CRMUF FROM vestrel35_clientes.consulta C "
                "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = C.Pac_Codigo "
                "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = C.Op_ID "
                "LEFT JOIN vestrel35_clientes.cad_medicos S ON S.Med_ID = C.Med_IDSolicitante "
                "WHERE C.Cli_ID = :cli AND C.Con_Codigo IN (:guias)"),
            QStringLiteral("SELECT P.Con_Codigo, P.Pro_Nome, P.Pro_Data, P.Pro_TabelaTISS, P.Pro_Codigo, P.Pro_Qtde, "
                           "P.Pro_Via, P.Pro_Tec, P.Med_Nome, P.Con_CodOpCPF, P.Grau_ID, P.Med_CRMTabTISS, "
                           "P.Med_CRMNum, P.Med_CRMUF, P.Cbo_Codigo FROM vestrel35_clientes.consulta_procedimentos P "
                           "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = P.Con_Codigo "
                           "WHERE C.Cli_ID = :cli AND C.Con_Codigo IN (:guias) "
                           "ORDER BY P.Pro_Porte DESC, P.Pro_Nome, P.con_ID"),
            QStringLiteral("SELECT D.Con_Codigo, D.Out_descricaoProcedimento, D.Out_dm_outrasDespesas, "
                           "D.Out_dataExecucao, D.Out_horaInicial, D.Out_horaFinal, D.term_Codigo, D.pro_codigo, "
                           "D.Out_unidadeMedida FROM vestrel35_clientes.consulta_outrasdespesas D "
                           "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = D.Con_Codigo AND C.Cli_ID = D.Cli_ID "
                           "WHERE C.Cli_ID = :cli AND C.Con_Codigo IN (:guias) "
                           "ORDER BY D.Out_dm_outrasDespesas, D.Out_descricaoProcedimento, D.Out_ID")};
    case Origem::Honorario:
        // Leaves the switch for the return after it, so the function ends in a return whatever the
        // value of origem.
        break;
    }
    return {
        QStringLiteral("SELECT H.Hon_Codigo, H.Hon_NumGuia, H.Hon_NumGuiaSol, H.Pac_Matricula, H.Hon_RecemNato, "
                       "H.Hon_ContratadoExecutadoCNPJ, H.Hon_ContratadoExecutado, H.Hon_ContratadoExecutadoCnes, "
                       "H.Hon_ContratadoExecutanteCNPJ, H.Hon_ContratadoExecutante, H.Hon_ContratadoExecutanteCNES, "
                       "H.Hon_DataInicioFat, H.Hon_DataFinalFat, H.Hon_TotalGuia, H.Hon_DataEmissao, P.Pac_Nome, "
                       "O.Op_RegANS FROM vestrel35_clientes.guia_honorario H "
                       "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = H.Pac_Codigo "
                       "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = H.Op_ID "
                       "WHERE H.Cli_ID = :cli AND H.Hon_Codigo IN (:guias)"),
        QStringLiteral("SELECT L.Hon_Codigo, L.Hon_Seq, L.Pro_Data, L.Pro_HrIni, L.Pro_HrFim, L.Pro_Nome, "
                       "L.Pro_TabelaTISS, L.Pro_Codigo, L.Pro_Qtde, L.Pro_Via, L.Pro_Tec, L.Hon_CodOpCPF, "
                       "L.Grau_ID, L.Med_Nome, L.Med_CRMTabTISS, L.Med_CRMNum, L.Med_CRMUF, L.Cbo_Codigo "
                       "FROM vestrel35_clientes.guia_honorario_procedimentos L "
                       "JOIN vestrel35_clientes.guia_honorario H ON H.Hon_Codigo = L.Hon_Codigo "
                       "WHERE H.Cli_ID = :cli AND H.Hon_Codigo IN (:guias) "
                       "ORDER BY L.Pro_Porte DESC, L.Pro_Nome, L.Hon_ProCodigo")};
}

// The floor: the move (the guides' UPDATE and the lot's, one transaction) and the reads of what
// the check needs (the operator's version, then leiturasDaConferencia), every column of every
// row read.
double piso(const Conjunto &c)
{
    const bool hon = c.origem == Origem::Honorario;
    const QString ids = lista(c.guias);
    double soma = 0;
    {
        // The block matters: the query, the database handle and the lease all end here, before
        // walkBare is given the same g_conn for the reads.
        DbConnection::Lease lease(*g_conn);
        QSqlDatabase db = lease.database();
        db.transaction();
        QSqlQuery q(db);
        // The lowest numbered mark is filled first, so %1 takes the lot and %2 the list of keys.
        // All guides move in one statement, where a loop would cost one round trip for each.
        q.exec((hon ? QStringLiteral("UPDATE vestrel35_clientes.guia_honorario SET Hon_Lote = %1 WHERE Cli_ID = 1 "
                                     "AND Hon_Codigo IN (%2)")
                    : QStringLiteral("UPDATE vestrel35_clientes.consulta SET ID_Lote = %1 WHERE Cli_ID = 1 "
                                     "AND Con_Codigo IN (%2)"))
                   .arg(c.lote)
                   .arg(ids));
        soma += q.numRowsAffected();
        // The count is the real one, but the total is a fixed 1: the floor pays for writing the
        // lot's row, not for adding up the guides' values.
        q.exec(QStringLiteral("UPDATE vestrel35_clientes.lotes_cabecalho SET Lot_QtdeGuias = %1, Lot_ValorTotal = 1 "
                              "WHERE Cli_ID = 1 AND Lot_Cod = %2")
                   .arg(c.guias.size())
                   .arg(c.lote));
        db.commit();
    }
    // The version goes first in the list and the guide queries are appended after it. Its :cli
    // stays in the text for now, because the loop below fills the marks of all the queries alike.
    QStringList sqls{QStringLiteral("SELECT Op_versaoTiss FROM vestrel35_clientes.cad_operadoras "
                                    "WHERE Op_ID = %1 AND Cli_ID = :cli")
                         .arg(g_op)};
    for (const QString &sql : leiturasDaConferencia(c.origem))
        sqls << sql;
    // Works on the strings in place, hence the non-const reference. With keys 5 and 9, "Cli_ID =
    // :cli" becomes "Cli_ID = 1" and "IN (:guias)" becomes "IN (5,9)".
    for (QString &sql : sqls)
        sql.replace(QStringLiteral(":cli"), QString::number(kCli)).replace(QStringLiteral(":guias"), ids);
    return soma + BenchSupport::walkBare(*g_conn, sqls);
}

// Times both sides for one set of guides and reports them. It expects gera to have filled in the
// guides and the lot, and leaves the guides free and the lot empty when it ends.
void mede(const Conjunto &c)
{
    constexpr int vezes = 15;
    // One untimed run of each side comes first, so that caches and first-use costs do not fall on
    // the samples of whichever side starts.
    solta(c);
    inclui(c); // warm
    solta(c);
    piso(c);
    std::vector<double> produto, chao;
    // The sides alternate within each turn, so a slow spell of the machine or the server tends to
    // reach both instead of distorting the ratio.
    for (int i = 0; i < vezes; ++i) {
        solta(c);
        // bestOf is asked for a single run because a run uses up its starting state: a second one
        // would find the guides already in the lot. The repetition is therefore done by this loop,
        // with solta before each sample and outside the timed call.
        produto.push_back(BenchSupport::bestOf(1, [&] { return inclui(c); }));
        solta(c);
        chao.push_back(BenchSupport::bestOf(1, [&] { return piso(c); }));
    }
    solta(c);
    const BenchSupport::MinMediana p = BenchSupport::minMediana(produto);
    const BenchSupport::MinMediana f = BenchSupport::minMediana(chao);
    // The two ratios are worked out separately, fastest over fastest and median over median. As an
    // example, 30 ms against 20 ms prints 1.50x, within the goal, while 50 ms against 20 ms prints
    // 2.50x, beyond it.
    std::printf("%s (%s), fastest / median of %d in turns: inclusion %.2f / %.2f ms; move + the reads of what "
                "the check needs "
                "%.2f / %.2f ms; ratio %.2fx / %.2fx (goal 2x)\n",
                c.nome, c.tamanho, vezes, p.minimo, p.mediana, f.minimo, f.mediana, p.minimo / f.minimo,
                p.mediana / f.mediana);
    // Only the fastest times are passed on here; the medians appear just in the printed line.
    BenchSupport::resultado("bench_olderinclusion", c.nome, c.tamanho, p.minimo, f.minimo, "2x");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A temporary folder stands in for the product's base directory, and the variable is set
    // before any preparation starts. The object lives until main returns, so the folder is there
    // for the whole run and is removed afterwards.
    QTemporaryDir base;
    qputenv("VESTREL_BASE_DIR", base.path().toUtf8());
    // The keys and the lot start empty and are filled by gera, which the preparation lambda
    // reaches by reference. The texts are string literals, so the plain pointers in Conjunto stay
    // valid.
    QList<Conjunto> conjuntos{
        {Origem::Consulta, "consultation guides into a lot", "100 guides", {}, 0},
        {Origem::SADT, "SP/SADT guides into a lot", "100 guides x 10 lines + 3 expenses", {}, 0},
        {Origem::Honorario, "fee guides into a lot", "100 guides x 10 lines", {}, 0},
    };
    if (!BenchSupport::prepare("bench_olderinclusion", [&] {
            // Patients and doctors are not among the tables named, but gera works only with the
            // keys it has just been given, so older rows there do not enter the measured queries.
            TestDatabase::reset({QStringLiteral("consulta"), QStringLiteral("guia_honorario"),
                                 QStringLiteral("guia_honorario_procedimentos"), QStringLiteral("lotes_cabecalho"),
                                 QStringLiteral("cad_operadoras"), QStringLiteral("consulta_procedimentos"),
                                 QStringLiteral("consulta_outrasdespesas")});
            g_conn = makeTestConnection();
            g_conn->connectToServer();
            // The clock covers gera alone, with the creation of the lots included, and not the
            // reset or the connection.
            QElapsedTimer t;
            t.start();
            gera(conjuntos);
            std::printf("generated %d free guides of each kind in %.1f s\n", kGuias, double(t.elapsed()) / 1000.0);
        })) {
        // The preparation may stop after the connection was made, so it is released here as well.
        // The exit code is 0, so a bench that could not be prepared does not count as a failed
        // run.
        g_conn.reset();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    // Each set has its own guides and its own lot, so the order of the three does not matter and
    // none depends on what another left behind.
    for (const Conjunto &c : conjuntos)
        mede(c);
    // finish is given the live connection, so the reset has to come after it.
    BenchSupport::finish(g_conn.get());
    g_conn.reset();
    return 0;
}
