// The older payouts over 2,000 pending SP/SADT lines of one doctor (gera-repasse.sql): "Incluir
// Todos" of every line into the open lot and "Remover Todos" of them through the move service,
// against the bare set statements of the same rows (one conditional UPDATE of the marks and one
// INSERT ... SELECT of the items, then the lot's totals; one UPDATE clearing the marks through the
// items and one DELETE, then the totals), each in one transaction; and the per-line statements
// the moves once ran, for comparison. Prints the times and the ratios; nothing is asserted.
#include "BenchSupport.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "RepasseMovimento.h"
#include "TransactionGuard.h"

#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

DbConnection *connection() { return DmClinica->UniConnectionCliente; }

constexpr qint64 kLote = 9000001;

QList<Repasse::Trabalho> linhas()
{
    QList<Repasse::Trabalho> t;
    for (qint64 i = 1; i <= 2000; ++i)
        t << Repasse::Trabalho{'E', 9000000 + (i + 1) / 2, 9000000 + i};
    return t;
}

double ms(const std::function<void()> &f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// A bare statement prepared once, run with its values bound.
struct Bare
{
    explicit Bare(const QString &sql) : lease(*connection()), q(lease.database())
    {
        if (!q.prepare(sql))
            throw std::runtime_error(sql.toStdString());
    }
    void run(const QVariantList &valores)
    {
        for (int i = 0; i < valores.size(); ++i)
            q.bindValue(i, valores.at(i));
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
    }
    DbConnection::Lease lease;
    QSqlQuery q;
};

double incluiServico()
{
    return ms([] {
        if (RepasseMovimento(*connection(), 1).inclui(kLote, linhas(), QDate(2030, 3, 1)))
            throw std::runtime_error("include refused");
    });
}

double removeServico()
{
    return ms([] {
        if (RepasseMovimento(*connection(), 1).removeTodos(kLote))
            throw std::runtime_error("removal refused");
    });
}

// The floor: the same rows with the bare set statements, in one transaction: one conditional
// UPDATE marks every line, one INSERT ... SELECT writes every item, then the lot's totals.
const QString kItemBare = QStringLiteral(
    "INSERT INTO vestrel35_clientes.repasse_medico (Rep_Lote, Con_Codigo, Con_Tipo, Con_Data, Con_Hora, Med_ID, "
    "MedNome, Pac_Codigo, Pac_Nome, Op_Fantasia, Pro_Codigo, Pro_Nome, Rep_TipoEquipe, Pro_VrUnit, Pro_Qtde, "
    "Pro_VrTotal, Pro_ID) SELECT ?, C.Con_Codigo, 'E', C.Con_Data, C.Con_Hora, 32001, 'Dra. Marina Lopes', "
    "C.Pac_Codigo, '', '', E.Pro_Codigo, E.Pro_Nome, 'Cirurgião', E.Pro_ValorTotal - E.Pro_VrFilme, 1, "
    "E.Pro_ValorTotal - E.Pro_VrFilme, E.con_ID FROM vestrel35_clientes.consulta_procedimentos E JOIN "
    "vestrel35_clientes.consulta C ON C.Con_Codigo = E.Con_Codigo ");

double incluiBare()
{
    Bare marca(QStringLiteral("UPDATE vestrel35_clientes.consulta_procedimentos SET Con_repasse = 'S', Rep_Lote = ? "
                              "WHERE con_ID BETWEEN 9000001 AND 9002000 AND COALESCE(Con_repasse, '') = ''"));
    Bare item(kItemBare + QStringLiteral("WHERE E.con_ID BETWEEN 9000001 AND 9002000 AND E.Rep_Lote = ? ORDER BY E.con_ID"));
    Bare totais(QStringLiteral("UPDATE vestrel35_clientes.repasse_lote SET RepVrTotal = (SELECT SUM(Pro_VrTotal) FROM "
                               "vestrel35_clientes.repasse_medico WHERE Rep_Lote = ?) WHERE Rep_Codigo = ?"));
    return ms([&] {
        TransactionGuard tx(*connection());
        marca.run({kLote});
        item.run({kLote, kLote});
        totais.run({kLote, kLote});
        tx.commit();
    });
}

// The floor of the removal: one UPDATE clears the marks through the lot's items, one DELETE takes
// the items, then the lot's totals.
double removeBare()
{
    Bare marca(QStringLiteral("UPDATE vestrel35_clientes.repasse_medico D JOIN vestrel35_clientes.consulta_procedimentos "
                              "E ON E.con_ID = D.Pro_ID SET E.Con_repasse = NULL, E.Rep_Lote = NULL WHERE D.Rep_Lote = "
                              "?"));
    Bare itens(QStringLiteral("DELETE FROM vestrel35_clientes.repasse_medico WHERE Rep_Lote = ?"));
    Bare totais(QStringLiteral("UPDATE vestrel35_clientes.repasse_lote SET RepVrTotal = 0 WHERE Rep_Codigo = ?"));
    return ms([&] {
        TransactionGuard tx(*connection());
        marca.run({kLote});
        itens.run({kLote});
        totais.run({kLote});
        tx.commit();
    });
}

// The old way, for comparison: per line its mark and its item.
double incluiPorLinha()
{
    Bare marca(QStringLiteral("UPDATE vestrel35_clientes.consulta_procedimentos SET Con_repasse = 'S', Rep_Lote = ? "
                              "WHERE con_ID = ?"));
    Bare item(kItemBare + QStringLiteral("WHERE E.con_ID = ?"));
    Bare totais(QStringLiteral("UPDATE vestrel35_clientes.repasse_lote SET RepVrTotal = (SELECT SUM(Pro_VrTotal) FROM "
                               "vestrel35_clientes.repasse_medico WHERE Rep_Lote = ?) WHERE Rep_Codigo = ?"));
    return ms([&] {
        TransactionGuard tx(*connection());
        for (const Repasse::Trabalho &t : linhas()) {
            marca.run({kLote, t.id});
            item.run({kLote, t.id});
        }
        totais.run({kLote, kLote});
        tx.commit();
    });
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // the data module holds the shared images
    if (!BenchSupport::prepare("bench_repasse", [&] {
            BenchSupport::generate(QStringLiteral(VESTREL_BENCH_FINANCE_DIR "/gera-repasse.sql"),
                                   "2,000 pending SP/SADT lines and an open lot");
            BenchSupport::openClinic();
        }))
        return 0;

    DbConnection::Lease lease(*connection());
    std::vector<double> inclui, remove, incluiB, removeB, porLinha;
    for (int i = 0; i < 5; ++i) { // each side in turn, so a burst of load falls on all of them
        inclui.push_back(incluiServico());
        remove.push_back(removeServico());
        incluiB.push_back(incluiBare());
        removeB.push_back(removeBare());
        porLinha.push_back(incluiPorLinha());
        removeBare();
    }
    const auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const auto minimo = [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); };
    std::printf("\"Incluir Todos\" of 2000 lines, min / median of 5: service %.1f / %.1f ms, bare set statements %.1f / "
                "%.1f ms, ratio %.2fx / %.2fx (goal 2x); per-line statements %.1f ms\n",
                minimo(inclui), mediana(inclui), minimo(incluiB), mediana(incluiB), minimo(inclui) / minimo(incluiB),
                mediana(inclui) / mediana(incluiB), minimo(porLinha));
    std::printf("\"Remover Todos\" of 2000 items, min / median of 5: service %.1f / %.1f ms, bare set statements %.1f / "
                "%.1f ms, ratio %.2fx / %.2fx (goal 2x)\n",
                minimo(remove), mediana(remove), minimo(removeB), mediana(removeB), minimo(remove) / minimo(removeB),
                mediana(remove) / mediana(removeB));
    BenchSupport::resultado("bench_repasse", "older payouts: Incluir Todos", "2000 lines", minimo(inclui),
                            minimo(incluiB), "2x");
    BenchSupport::resultado("bench_repasse", "older payouts: Remover Todos", "2000 items", minimo(remove),
                            minimo(removeB), "2x");
    BenchSupport::finish(connection());
    return 0;
}
