/*
 * Writes guides and lot headers straight into the test database with SQL, and reads back the rows
 * that show how guides and lots are linked. The origin decides the table in both directions: fee
 * guides live in guia_honorario with their procedure line, while SADT and Consulta guides share
 * the consulta table. A case usually clears the tables, creates a lot to get its code, writes
 * guides with or without that code, and then compares the stored links and sums. The database is
 * the only state the helpers share, so rows left by one case are visible to the next until they
 * are cleared.
 */
#pragma once
// Rows of the older lots for the tests: guides of the three origins written with the values a
// case names, lots, and reading them back.
#include "LoteAntigo.h"
#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <stdexcept>

namespace LotesAntigosFixture {

using LoteAntigo::Origem;

inline const QStringList kTabelas{"consulta",        "guia_honorario",  "guia_honorario_procedimentos",
                                  "lotes_cabecalho", "lotes_sequencia", "cad_operadoras",
                                  "cad_medicos"};
// The default operator of both a guide and a lot, so a guide and a lot written with defaults agree
// on client and operator.
inline constexpr qint64 kOperadora = 30001;
inline constexpr qint64 kOutraOperadora = 30002;

using TestDatabase::exec;
using TestDatabase::scalar;

// A guide as a case writes it; the defaults make a guide free for a lot of the origin.
struct Guia
{
    Origem origem = Origem::Consulta;
    qint64 cli = 1;
    qint64 op = kOperadora;
    // Con_Tipo, Con_Status and the origin letter reach only consulta rows; a fee guide ignores
    // these three fields.
    QString tipo = QStringLiteral("N");      // Con_Tipo
    QString status = QStringLiteral("R");    // Con_Status
    QString conOrigem;                       // empty: the origin's letter
    QVariant numGuia = QStringLiteral("0000070001");
    // Stored as given, with no check that the lot exists and no change to the lot's header.
    QVariant lote;                           // ID_Lote / Hon_Lote
    QString libera = QStringLiteral("L");
    // Written to every amount of the guide so that they agree: with 100.0, a fee guide gets a
    // total of 100 and one line of 1 x 100, and a consulta row gets 100 in its grand total,
    // procedure value and procedures total.
    double total = 100.0;
    QVariant finaliz;                        // Con_FatFinaliz
    QString paciente;                        // empty: patient 35001
};

// The guide carries everything its lot file needs (the lot takes only guides its export can
// write): the newborn flag, the parties, the doctors (32001 of the demo rows), the codes and, for
// a fee guide, one procedure line with its professional.
inline qint64 guia(const Guia &g)
{
    // The guide row goes in first because its generated code is the key its procedure line must
    // carry.
    if (g.origem == Origem::Honorario) {
        const qint64 codigo =
            exec(QStringLiteral(
                     "INSERT INTO vestrel35_clientes.guia_honorario (Cli_ID, Pac_Codigo, Op_ID, Pac_Matricula, "
                     "Hon_NumGuia, Hon_NumGuiaSol, Hon_ContratadoExecutadoCNPJ, Hon_ContratadoExecutado, "
                     "Hon_ContratadoExecutadoCnes, Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante, "
                     "Hon_ContratadoExecutanteCNES, Hon_DataInicioFat, Hon_DataFinalFat, Med_ID, "
                     "Hon_TotalGuia, Hon_DataEmissao, Hon_LiberaLote, Hon_Lote, Con_FatFinaliz, Hon_RecemNato) "
                     "VALUES (?, 35001, ?, '000123456', ?, '1', '11222333000181', 'Hospital', '1234567', "
                     "'11222333000181', 'Clínica', '7654321', '2026-03-03', '2026-03-03', 32001, ?, "
                     "'2026-03-04', ?, ?, ?, 'N')"),
                 {g.cli, g.op, g.numGuia, g.total, g.libera, g.lote, g.finaliz})
                .lastInsertId()
                .toLongLong();
        exec(QStringLiteral(
                 "INSERT INTO vestrel35_clientes.guia_honorario_procedimentos (Hon_Codigo, Pro_Codigo, Pro_Nome, "
                 "Pro_TabelaTISS, Pro_Qtde, Pro_ValorUnit, Pro_ValorTotal, Pro_Red, Pro_Porte, Pro_Via, "
                 "Pro_Data, Hon_Seq, Med_ID, Med_Nome, Grau_ID, Hon_CodOpCPF, Med_CRMTabTISS, Med_CRMNum, "
                 "Med_CRMUF, Cbo_Codigo) VALUES (?, '31009336', 'Colecistectomia', '22', 1, ?, ?, 1, 3, 1, "
                 "'2026-03-03', 1, 32001, 'Dra. Marina Lopes', '00', '52998224725', '06', '654321', 'SP', "
                 "'225250')"),
             {codigo, g.total, g.total});
        return codigo;
    }
    // The values bind by position, so a changed column must move in the column list, the
    // placeholders and this list together; the total is bound three times.
    return exec(
               QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Data, Con_Hora, Con_Data_Horario, "
                              "Med_ID, Con_Status, Con_Origem, Pac_Codigo, Op_ID, Con_Tipo, Con_NumGuia, ID_Lote, "
                              "Con_LiberaLote, Con_TotalGeral, Con_FatFinaliz, Pac_Matricula, Con_AtendRN, Cbo_Codigo, "
                              "Con_IndicaAcidente, Con_TipoConsulta, Pro_TabelaTISS, Pro_Codigo, Pro_Nome, Pro_Valor, "
                              "Med_IDSolicitante, Cbo_CodigoSolicitante, Con_CaraterAtend, Con_ContratSolOpCNPJ, "
                              "Con_ContratadoSol, Con_ContratExecOpCNPJ, Con_ContratadoExec, "
                              "Con_Contratado_CnesExecutante, Con_TipoAtendimento, Con_TotalProced) VALUES (?, "
                              "'2026-03-02', '09:00', '2026-03-02 09:00:00', 32001, ?, ?, 35001, ?, ?, ?, ?, ?, ?, ?, "
                              "'000123456', 'N', '225250', '9', '1', '22', '10101012', 'Consulta em consultório', ?, "
                              "32001, '225250', 'E', '11222333000181', 'Clínica', '11222333000181', 'Clínica', "
                              "'7654321', '04', ?)"),
               {g.cli, g.status, g.conOrigem.isEmpty() ? LoteAntigo::conOrigem(g.origem) : g.conOrigem, g.op, g.tipo,
                g.numGuia, g.lote, g.libera, g.total, g.finaliz, g.total, g.total})
        .lastInsertId()
        .toLongLong();
}

// Creates a lot header with count and total at zero. Writing guides that carry its code leaves
// both at zero, so a case that needs matching figures must set them itself.
inline qint64 lote(Origem origem, const QString &status = QStringLiteral("A"), qint64 cli = 1, qint64 op = kOperadora)
{
    return exec(QStringLiteral("INSERT INTO vestrel35_clientes.lotes_cabecalho (Cli_ID, Op_ID, Lot_Tipo, Lot_Status, Lot_Data, "
                        "Lot_DataIni, Lot_DataFim, Lot_VersaoXML, Lot_QtdeGuias, Lot_ValorTotal) VALUES (?, ?, ?, ?, "
                        "'2026-03-10', '2026-03-10', '2026-03-10', '3', 0, 0)"),
         {cli, op, LoteAntigo::tipoLote(origem), status})
        .lastInsertId()
        .toLongLong();
}

// Returns the whole header row, or an empty record when no lot has that code, so a case can also
// check that a lot is gone.
inline QSqlRecord loteLido(qint64 lot)
{
    QSqlQuery q = exec(QStringLiteral("SELECT * FROM vestrel35_clientes.lotes_cabecalho WHERE Lot_Cod=?"), {lot});
    return q.next() ? q.record() : QSqlRecord();
}

// The lot link of a guide (null when free).
inline QVariant vinculo(Origem origem, qint64 guia)
{
    // The origin must be the one the guide was written with: the two tables number their rows
    // separately, so the same code can exist in both.
    return origem == Origem::Honorario
               ? scalar(QStringLiteral("SELECT Hon_Lote FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo=?"),
                        {guia})
               : scalar(QStringLiteral("SELECT ID_Lote FROM vestrel35_clientes.consulta WHERE Con_Codigo=?"), {guia});
}

// The count and total of the guides carrying the lot, as stored.
inline std::pair<int, double> guiasDoLote(Origem origem, qint64 lot)
{
    // For SADT and Consulta the lot code alone selects the rows, whatever their origin letter.
    // COALESCE turns the null sum of a lot without guides into 0, giving {0, 0.0}; two guides of
    // 100 give {2, 200.0}.
    QSqlQuery q = exec(origem == Origem::Honorario
                           ? QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Hon_TotalGuia), 0) FROM "
                                            "vestrel35_clientes.guia_honorario WHERE Hon_Lote=?")
                           : QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Con_TotalGeral), 0) FROM "
                                            "vestrel35_clientes.consulta WHERE ID_Lote=?"),
                       {lot});
    // An aggregate without GROUP BY yields one row even when nothing matches, so there is a row to
    // step to.
    q.next();
    return {q.value(0).toInt(), q.value(1).toDouble()};
}

inline void limpa()
{
    TestDatabase::reset(kTabelas);
    // Consulta rows with neither a release mark nor a lot are kept here; guides written with the
    // defaults carry "L" and are removed. The fee guide and lot tables below are emptied whole.
    exec(QStringLiteral("DELETE FROM vestrel35_clientes.consulta WHERE Con_LiberaLote IS NOT NULL OR ID_Lote IS NOT NULL"));
    exec(QStringLiteral("DELETE FROM vestrel35_clientes.guia_honorario"));
    exec(QStringLiteral("DELETE FROM vestrel35_clientes.lotes_cabecalho"));
}

inline const char *nome(Origem o)
{
    return o == Origem::SADT ? "SADT" : o == Origem::Consulta ? "Consulta" : "Honorario";
}

} // namespace LotesAntigosFixture
