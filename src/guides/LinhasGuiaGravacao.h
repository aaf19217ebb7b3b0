#pragma once
// The writes of a guide's procedure lines and other-expense rows, each one change of the guide
// through GuiaAlteracao::aplica: one transaction that locks the guide row of the clinic and
// refuses a guide that a lot holds (GuiFaturada "S" or a CodigoLote), so a guide put into a lot
// by another desk meanwhile is never changed. No log line; GuValida goes back to "A" and the
// guide's totals are summed again in the same change. No widgets.
//
//   const auto r = LinhasGuiaGravacao::gravaUnidades(conn, cliId, guId, 3, [&](const auto &conta) {
//       return LinhaProcedimento::linhaDaUnidade(..., LinhaProcedimento::precoUnidade(entrada, conta), ...);
//   });
//   if (r == LinhasGuiaGravacao::Resultado::EmLote) info(LinhasGuiaGravacao::kMsgEmLote);
#include "GuiaAlteracao.h"
#include "LinhaProcedimento.h"

#include <QString>
#include <QStringList>

#include <functional>

class DbConnection;
class SqlComando;

namespace LinhasGuiaGravacao {

inline const QString kMsgEmLote = QStringLiteral("A guia está em um lote, retire antes de alterar.");
inline const QString kMsgRepasseFeito =
    QStringLiteral("O repasse deste procedimento já foi feito, alteração não permitida.");

enum class Resultado {
    Gravado,       // written and committed
    EmLote,        // the guide is in a lot: nothing written
    NaoEncontrada, // no such guide of the clinic: nothing written
    Repassado,     // the line is in a payout lot: nothing written
    Sumiu,         // the row to remove is gone already: nothing written
};

// Writes `unidades` lines in one change. `linha` gives the columns of the next unit; the count
// it gets sees the guide's lines as locked plus the units written before it in this change.
Resultado gravaUnidades(DbConnection &conn, qint64 cliId, qint64 guId, int unidades,
                        const std::function<LinhaProcedimento::Colunas(const LinhaProcedimento::Contagem &)> &linha);

// Removes one procedure line of the guide unless its payout mark PRepasseF is "F" (read on the
// locked guide).
Resultado removeLinha(DbConnection &conn, qint64 cliId, qint64 guId, qint64 guiProcedId);

// Other expenses of an SP/SADT guide: inserts one row and numbers the guide's rows again, in one
// change. Leaves the new Out_ID in *outId.
Resultado insereDespesa(DbConnection &conn, qint64 cliId, qint64 guId, const LinhaProcedimento::Colunas &colunas,
                        qint64 *outId);
// Removes one row of the guide and numbers the rest again.
Resultado removeDespesa(DbConnection &conn, qint64 cliId, qint64 guId, qint64 outId);
// The guide's rows of kinds "01", "05", "07" (:pGuID, :pCliID) in the list's order (kind, then
// description), the order their Out_sequencialItem follows.
QString sqlDespesas();
// Sets VrTotalGases, VrTotalDiarias and VrTotalTaxasAlugueis, in an UPDATE of the guide, to the
// guide's gases ("01"), daily rates ("05") and fees and rentals ("07") summed from its rows.
void somasDespesas(SqlComando &alteracaoDaGuia, qint64 cliId, qint64 guId);

// The lot test of a guide's lines: GuiFaturada "S" or a CodigoLote.
inline bool emLote(const GuiaAlteracao::GuiaTravada &g)
{
    return g.texto(QStringLiteral("GuiFaturada")) == QLatin1String("S")
           || g.valor(QStringLiteral("CodigoLote")).toLongLong() > 0;
}

// One change of the guide through GuiaAlteracao::aplica with the lot test of the lines; the
// calculation leaves its own outcome in its second argument (R::Gravado unless it refused,
// leaving the change empty). R is the caller's outcome kind, with Gravado, EmLote and
// NaoEncontrada.
template <typename R>
R alteraGuia(DbConnection &conn, qint64 cliId, qint64 guId, const QString &tipoGuia,
             const std::function<GuiaAlteracao::Alteracao(const GuiaAlteracao::GuiaTravada &, R &)> &calculo)
{
    R r = R::Gravado;
    const auto feito =
        GuiaAlteracao::aplica({&conn, cliId, guId, tipoGuia, {}}, [&](const GuiaAlteracao::GuiaTravada &g) {
            if (emLote(g)) {
                r = R::EmLote;
                return GuiaAlteracao::Alteracao{};
            }
            return calculo(g, r);
        });
    switch (feito) {
    case GuiaAlteracao::Resultado::NaoEncontrada:
        return R::NaoEncontrada;
    case GuiaAlteracao::Resultado::EmLote:
        return R::EmLote;
    case GuiaAlteracao::Resultado::Gravada:
    case GuiaAlteracao::Resultado::SemAlteracao:
        break;
    }
    return r;
}

} // namespace LinhasGuiaGravacao
