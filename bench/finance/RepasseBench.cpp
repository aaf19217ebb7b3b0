// The older payouts over 2,000 pending SP/SADT lines of one doctor (gera-repasse.sql): "Incluir
// Todos" of every line into the open lot and "Remover Todos" of them through the move service,
// against the bare statements of the same rows (per line the mark and the item, then the lot's
// totals; the lot's items read, then per item the mark cleared and the item deleted), each in one transaction. Prints the
// times and the ratio; nothing is asserted.
#include "BenchSupport.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "RepasseMovimento.h"
#include "TransactionGuard.h"

#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>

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

// The same rows with bare statements: per line its mark and its item, then the lot's totals.
double incluiBare()
{
    Bare marca(QStringLiteral("UPDATE vestrel35_clientes.consulta_procedimentos SET Con_repasse = 'S', Rep_Lote = ? "
                              "WHERE con_ID = ?"));
    Bare item(QStringLiteral("INSERT INTO vestrel35_clientes.repasse_medico (Rep_Lote, Con_Codigo, Con_Tipo, Con_Data, "
                             "Con_Hora, Med_ID, MedNome, Pac_Codigo, Pac_Nome, Op_Fantasia, Pro_Codigo, Pro_Nome, "
                             "Rep_TipoEquipe, Pro_VrUnit, Pro_Qtde, Pro_VrTotal, Pro_ID) SELECT ?, C.Con_Codigo, 'E', "
                             "C.Con_Data, C.Con_Hora, 32001, 'Dra. Marina Lopes', C.Pac_Codigo, '', '', E.Pro_Codigo, "
                             "E.Pro_Nome, 'Cirurgião', E.Pro_ValorTotal - E.Pro_VrFilme, 1, E.Pro_ValorTotal - "
                             "E.Pro_VrFilme, E.con_ID FROM vestrel35_clientes.consulta_procedimentos E JOIN "
                             "vestrel35_clientes.consulta C ON C.Con_Codigo = E.Con_Codigo WHERE E.con_ID = ?"));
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

double removeBare()
{
    Bare marca(QStringLiteral("UPDATE vestrel35_clientes.consulta_procedimentos SET Con_repasse = NULL, Rep_Lote = NULL "
                              "WHERE con_ID = ?"));
    Bare itens(QStringLiteral("SELECT Rep_Codigo, Pro_ID FROM vestrel35_clientes.repasse_medico WHERE Rep_Lote = ?"));
    Bare item(QStringLiteral("DELETE FROM vestrel35_clientes.repasse_medico WHERE Rep_Codigo = ?"));
    Bare totais(QStringLiteral("UPDATE vestrel35_clientes.repasse_lote SET RepVrTotal = 0 WHERE Rep_Codigo = ?"));
    return ms([&] {
        TransactionGuard tx(*connection());
        itens.run({kLote});
        QList<std::pair<qint64, qint64>> lidos;
        while (itens.q.next())
            lidos.append({itens.q.value(0).toLongLong(), itens.q.value(1).toLongLong()});
        for (const auto &[rep, linha] : lidos) {
            marca.run({linha});
            item.run({rep});
        }
        totais.run({kLote});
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
    double inclui = 1e300, remove = 1e300, incluiB = 1e300, removeB = 1e300;
    for (int i = 0; i < 5; ++i) {
        inclui = std::min(inclui, incluiServico());
        remove = std::min(remove, removeServico());
        incluiB = std::min(incluiB, incluiBare());
        removeB = std::min(removeB, removeBare());
    }
    std::printf("\"Incluir Todos\" of 2000 lines, best of 5: service %.1f ms, bare statements %.1f ms, ratio %.2fx "
                "(goal 2x)\n",
                inclui, incluiB, inclui / incluiB);
    std::printf("\"Remover Todos\" of 2000 items, best of 5: service %.1f ms, bare statements %.1f ms, ratio %.2fx "
                "(goal 2x)\n",
                remove, removeB, remove / removeB);
    BenchSupport::finish(connection());
    return 0;
}
