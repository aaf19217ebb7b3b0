#pragma once
// The executed-procedure lines of a TISS 4.00 SP/SADT guide (and of a fee guide, kind "H") as
// the editors change them: the price of one unit (CalculaTotal), the repricing of every line in
// place ("Recalcular Todos"), the numbering (GeraSequenciaSADT), the guide's totals and the
// line's professional. No widgets except the *NaTela wrappers' message boxes.
//
// Every change is one GuiaAlteracao::aplica: one transaction that locks the guide row of the
// clinic and refuses a guide a lot holds (GuiFaturada "S" or a CodigoLote), re-checked there,
// so a guide put in a lot by another desk after it was shown is never changed.
//
//   const auto r = LinhasSADT::recalcula(conn, cliId, guId, dataRealizacao);
//   if (r != LinhasSADT::Resultado::Gravado) info(LinhasSADT::mensagem(r));
//
// One order for the lines everywhere (the editors' dsExecutados, the numbering, the repricing
// and the print): the procedure's name in the price table, then GuiProcedID.
#include "LinhaProcedimento.h"

#include <QDate>
#include <QString>

#include <optional>

class DbConnection;

namespace LinhasSADT {

inline const QString kMsgSemLinhas = QStringLiteral("Não existem procedimentos para recalcular.");
inline const QString kLogRecalculo = QStringLiteral("Recalculou os procedimentos");
inline const QString kLogAlterouProfissional = QStringLiteral("Alterou o profissional de um procedimento.");
inline const QString kLogRemoveuProfissional = QStringLiteral("Removeu o profissional de um procedimento.");
inline const QString kPerguntaRemoverProfissional =
    QStringLiteral("Remover o profissional para o procedimento selecionado?");

// Characters of SeqRef.
constexpr int kLarguraSeqRef = 4;

// The editors' dsExecutados (:pGuiID): the guide's executed lines (S) with the price table's
// name of their procedure (P), in the lines' one order. `colunas` adds columns after S.*,
// P.Pro_Nome; `juncoes` adds joins after those of the guide (G) and P; `daClinica` also asks
// :pCliID for the guide's clinic.
QString sqlExecutados(const QString &colunas = {}, const QString &juncoes = {}, bool daClinica = false);

// The access-route item of a line's stored Via: empty none (100 %), "1" 100 %, "2" 50 %, any
// other 70 %.
int itemVia(const QString &via);

// One unit priced.
struct TotalUnidade
{
    Dinheiro vrUnit;    // with the film
    Dinheiro vrTotal;   // vrUnit x factor
    Dinheiro vrUco;
    QString via;        // ViaAcessoVar: "1" for an exam, the line's own route for a procedure
    QString tipo;       // "E" exam, "P" procedure
    int repeticoes = 0; // the count the price took
    double percGrau = 100;
    int percVia = 100;
};

// The price of one unit of a line: degree percentage (LinhaProcedimento::percentualGrau), kind,
// repetition count (an exam: the code's lines whoever the professional; a procedure: the
// code's lines of the professional, anyone's when none) and route, through the line pricing.
// The same rule as the procedure line dialog, so what it shows is what this stores.
TotalUnidade CalculaTotal(const QString &grau, const QString &codigo, const QString &codOpCPF,
                          const LinhaProcedimento::PercentuaisOperadora &operadora, double vrMedico, double vrUco,
                          Dinheiro vrFilme, double fator, const QString &via, const LinhaProcedimento::Contagem &contagem);

enum class Resultado {
    Gravado,       // written and committed
    SemLinhas,     // recalculation of a guide without executed lines: nothing written
    EmLote,        // the guide is in a lot: nothing written
    NaoEncontrada, // no such guide of the clinic (and kind): nothing written
    Sumiu,         // the line is gone: nothing written
    Repassado,     // a line is paid out: nothing written
    SemModelo,     // the clinic has no such model: nothing written
};

// The text an editor shows for a refusal (empty for Gravado).
QString mensagem(Resultado r);

// --- inside a change (the caller's transaction, the guide locked) ---

// Lines of quantity N > 1 become N lines of quantity 1 (the first keeps its id), then every
// executed line is priced again from the operator's price table in the lines' order, each
// unit with its own degree, professional, route and factor and counted against the units
// before it; written: VrUnit, VrTotal, VrUCO, VrFilme, QtdeSol/Qtde 1, DataRealizacao (when
// valid), SeqRef 1, 2, 3 ...; an exam without route gets "1". Everything else of a line stays.
// Returns the number of lines.
int repreca(DbConnection &conn, qint64 cliId, qint64 guId, qint64 opId, const QDate &dataRealizacao);
// SeqRef 1, 2, 3 ... over the executed lines in their order.
void GeraSequenciaSADT(DbConnection &conn, qint64 guId, qint64 opId);
// SomaProced, SomaTaxas (kind "S" only) and SomaTotalSADT in one UPDATE, in cents: kind "H"
// takes the procedures as the general total.
void somaNaTransacao(DbConnection &conn, qint64 cliId, qint64 guId, const QString &tipoGuia);

// --- changes (each one transaction) ---

// "Recalcular Todos": repreca + totals + log kLogRecalculo + GuValida "A". SemLinhas when the
// guide has no executed line. Throws EDatabaseError: everything rolled back.
Resultado recalcula(DbConnection &conn, qint64 cliId, qint64 guId, const QDate &dataRealizacao,
                    const QString &tipoGuia = QStringLiteral("S"));
// The guide's totals summed again (GuValida "A", no log line).
Resultado soma(DbConnection &conn, qint64 cliId, qint64 guId, const QString &tipoGuia = QStringLiteral("S"));
// The lines numbered again (GuValida "A", no log line).
Resultado renumera(DbConnection &conn, qint64 cliId, qint64 guId, const QString &tipoGuia = QStringLiteral("S"));
// "Alterar profissional" (a professional) and "Remover profissional" (none) of one line: its
// professional's columns, the log line, GuValida "A" and the totals summed again.
Resultado alteraProfissional(DbConnection &conn, qint64 cliId, qint64 guId, qint64 guiProcedId,
                             const std::optional<LinhaProcedimento::Profissional> &profissional,
                             const QString &tipoGuia = QStringLiteral("S"));

} // namespace LinhasSADT
