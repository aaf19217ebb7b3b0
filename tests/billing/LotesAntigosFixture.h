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

inline const QStringList kTabelas{"consulta", "guia_honorario", "lotes_cabecalho", "lotes_sequencia",
                                  "cad_operadoras"};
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
    QString tipo = QStringLiteral("N");      // Con_Tipo
    QString status = QStringLiteral("R");    // Con_Status
    QString conOrigem;                       // empty: the origin's letter
    QVariant numGuia = QStringLiteral("0000070001");
    QVariant lote;                           // ID_Lote / Hon_Lote
    QString libera = QStringLiteral("L");
    double total = 100.0;
    QVariant finaliz;                        // Con_FatFinaliz
    QString paciente;                        // empty: patient 35001
};

inline qint64 guia(const Guia &g)
{
    if (g.origem == Origem::Honorario) {
        return exec(QStringLiteral("INSERT INTO vestrel35_clientes.guia_honorario (Cli_ID, Pac_Codigo, Op_ID, Pac_Matricula, "
                            "Hon_NumGuia, Hon_NumGuiaSol, Hon_ContratadoExecutadoCNPJ, Hon_ContratadoExecutado, "
                            "Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante, Hon_DataInicioFat, "
                            "Hon_DataFinalFat, Med_ID, Hon_TotalGuia, Hon_DataEmissao, Hon_LiberaLote, Hon_Lote, "
                            "Con_FatFinaliz) VALUES (?, 35001, ?, '000123456', ?, '1', '11222333000181', 'Hospital', "
                            "'11222333000181', 'Clínica', '2026-03-03', '2026-03-03', 32001, ?, '2026-03-04', ?, ?, ?)"),
             {g.cli, g.op, g.numGuia, g.total, g.libera, g.lote, g.finaliz})
            .lastInsertId()
            .toLongLong();
    }
    return exec(QStringLiteral("INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Data, Con_Hora, Con_Data_Horario, "
                            "Med_ID, Con_Status, Con_Origem, Pac_Codigo, Op_ID, Con_Tipo, Con_NumGuia, ID_Lote, "
                            "Con_LiberaLote, Con_TotalGeral, Con_FatFinaliz, Pac_Matricula) VALUES (?, '2026-03-02', "
                            "'09:00', '2026-03-02 09:00:00', 32001, ?, ?, 35001, ?, ?, ?, ?, ?, ?, ?, '000123456')"),
             {g.cli, g.status, g.conOrigem.isEmpty() ? LoteAntigo::conOrigem(g.origem) : g.conOrigem, g.op, g.tipo,
              g.numGuia, g.lote, g.libera, g.total, g.finaliz})
        .lastInsertId()
        .toLongLong();
}

inline qint64 lote(Origem origem, const QString &status = QStringLiteral("A"), qint64 cli = 1, qint64 op = kOperadora)
{
    return exec(QStringLiteral("INSERT INTO vestrel35_clientes.lotes_cabecalho (Cli_ID, Op_ID, Lot_Tipo, Lot_Status, Lot_Data, "
                        "Lot_DataIni, Lot_DataFim, Lot_VersaoXML, Lot_QtdeGuias, Lot_ValorTotal) VALUES (?, ?, ?, ?, "
                        "'2026-03-10', '2026-03-10', '2026-03-10', '3', 0, 0)"),
         {cli, op, LoteAntigo::tipoLote(origem), status})
        .lastInsertId()
        .toLongLong();
}

inline QSqlRecord loteLido(qint64 lot)
{
    QSqlQuery q = exec(QStringLiteral("SELECT * FROM vestrel35_clientes.lotes_cabecalho WHERE Lot_Cod=?"), {lot});
    return q.next() ? q.record() : QSqlRecord();
}

// The lot link of a guide (null when free).
inline QVariant vinculo(Origem origem, qint64 guia)
{
    return origem == Origem::Honorario
               ? scalar(QStringLiteral("SELECT Hon_Lote FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo=?"),
                        {guia})
               : scalar(QStringLiteral("SELECT ID_Lote FROM vestrel35_clientes.consulta WHERE Con_Codigo=?"), {guia});
}

// The count and total of the guides carrying the lot, as stored.
inline std::pair<int, double> guiasDoLote(Origem origem, qint64 lot)
{
    QSqlQuery q = exec(origem == Origem::Honorario
                           ? QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Hon_TotalGuia), 0) FROM "
                                            "vestrel35_clientes.guia_honorario WHERE Hon_Lote=?")
                           : QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Con_TotalGeral), 0) FROM "
                                            "vestrel35_clientes.consulta WHERE ID_Lote=?"),
                       {lot});
    q.next();
    return {q.value(0).toInt(), q.value(1).toDouble()};
}

inline void limpa()
{
    TestDatabase::reset(kTabelas);
    exec(QStringLiteral("DELETE FROM vestrel35_clientes.consulta WHERE Con_LiberaLote IS NOT NULL OR ID_Lote IS NOT NULL"));
    exec(QStringLiteral("DELETE FROM vestrel35_clientes.guia_honorario"));
    exec(QStringLiteral("DELETE FROM vestrel35_clientes.lotes_cabecalho"));
}

inline const char *nome(Origem o)
{
    return o == Origem::SADT ? "SADT" : o == Origem::Consulta ? "Consulta" : "Honorario";
}

} // namespace LotesAntigosFixture
