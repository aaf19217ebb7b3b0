#pragma once
// The individual fee guide's check (no widgets): a fixed table of fifteen rules that holds for
// every operator (the fee guide reads no operator rule row and marks nothing at load). It runs on
// the shared engine (GuiaRegras::executa): "OK", or "Erros: " CR LF and each failed message
// + CR LF in table order, with the items to paint.
//
// Captions that appear in two sections ("Cód Op ou CNPJ:", "Código CNES:", "Contratado:" of the
// place of care and of the executant) are found by the column they show, so the rules paint the
// item of the right section whatever key the view gives it.
//
// Also here: the date ranges of the fee guide's date edits and the billing period's order.
#include "FaixaData.h"
#include "GuiaHonorario.h"
#include "GuiaVista.h"
#include "GuiaRegras.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class DbConnection;

namespace HonorarioRegras {

// The line grid's key in the check's painted items (rules 14 and 15): the editor paints its grid
// when the result names it.
using GuiaHonorario::kGradeLinhas;

// What the check reads besides the view's texts.
struct Linhas
{
    int mostradas = 0;        // lines the view shows with Qtde > 0 (rule 14)
    bool autorizadas = false; // the guide's table holds a line with Qtde > 0, read before the check (rule 15)
};

// The key of the view's item that shows this column (the caption given when none does).
QString chave(const GuiaVista::Vista &v, const QString &coluna, const QString &legenda);

// The fifteen rules with their keys resolved on this view.
QList<GuiaRegras::Regra> regras(const GuiaVista::Vista &v, const Linhas &linhas);

// ConsisteForm's result on a view (never writes).
GuiaVista::Verificacao consiste(const GuiaVista::Vista &v, const Linhas &linhas);

// Rule 15's read: "select GuiProcedID ... WHERE GuiID=:pGuiID AND Qtde>0" of the clinic's guide;
// mostradas is the same count (what dsExecutados shows).
Linhas leLinhas(DbConnection &conn, qint64 cliId, qint64 guId);

// The rule set the fee editor plugs in (setRegras). The lines shown come from the editor when it
// gives a reader, else from the table itself.
class Conjunto : public GuiaVista::Regras
{
public:
    explicit Conjunto(DbConnection *conn, std::function<int()> linhasMostradas = {});
    GuiaVista::Verificacao consiste(const GuiaVista::Vista &vista) const override;

private:
    DbConnection *m_conn;
    std::function<int()> m_linhasMostradas;
};

std::unique_ptr<Conjunto> honorario(DbConnection *conn, std::function<int()> linhasMostradas = {});

// --- dates --------------------------------------------------------------------------------------

// A date dialog's proposal and the dates it allows.
using Intervalo = FaixaData::Faixa;

// The range around a reference date: from mesesAntes months before to mesesDepois after. The
// proposal is the current value, or hoje when the column is empty; an empty reference takes the
// proposal.
Intervalo intervalo(const QVariant &atual, const QVariant &referencia, const QDate &hoje, int mesesAntes,
                    int mesesDepois);
// The attendance date: 12 months back and 3 forward from the stored attendance date.
Intervalo intervaloAtendimento(const QVariant &dataAtendimento, const QDate &hoje);
// A billing-period date: 12 months back and 3 forward from the proposed date (shown or today).
Intervalo intervaloFaturamento(const QVariant &atual, const QDate &hoje);

// The billing period's order: the end before the start when both are set.
bool periodoInvertido(const QVariant &inicio, const QVariant &fim);
QString mensagemPeriodo(); // "A data de fim do faturamento não pode ser anterior à data de início."

} // namespace HonorarioRegras
