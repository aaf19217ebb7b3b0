#pragma once
// What the receipt forms of billed 3.x guides (the lot screen, SP/SADT, fee guide) show alike: their
// message boxes (caption "VESTREL DIZEZURI"), their read-only line grids with a pop-up menu, and
// the filling of a grid's model from rows. The 4.00 receipt wizard fills its grids with the same
// helpers.
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QMenu;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace RecebimentoAntigoTela {

void info(const QString &m);
void erro(const QString &m);
// Yes/No, "Não" preselected; true on "Sim".
bool pergunta(const QString &m);

// A grid column: the row's column, its title, money shown as "R$".
struct Coluna
{
    const char *campo;
    const char *titulo;
    bool dinheiro = false;
};

// The two grids of a billed 3.x guide's lines, alike for the SP/SADT and the fee guide but for the
// names of a few columns: the procedures (`seq`: the line's sequence, `repasse`: its payout mark)
// and their professionals (`codOpCpf`: the professional's code at the operator or CPF).
QList<Coluna> colunasProcedimentos(const char *seq, const char *repasse);
QList<Coluna> colunasProfissionais(const char *seq, const char *codOpCpf);

// A value as a grid or a label shows it (money "R$ 1.234,50", dates dd/MM/yyyy, null empty).
QString texto(const QVariant &v, bool dinheiro);
// `cor`, when given, is a row's background (an invalid QVariant: none).
void preenche(QStandardItemModel *m, const QList<Coluna> &colunas, const QList<QVariantMap> &linhas,
              const std::function<QVariant(int)> &cor = {});
// A read-only, whole-row grid over `modelo`; `menu`, when given, pops up on the right button.
QTableView *grade(QWidget *parent, const char *nome, QStandardItemModel *modelo, QMenu *menu = nullptr);
// The current row of a grid, -1 when none.
int linhaAtual(const QTableView *grade);
// The opening memo: one line for each line already paid out (its `colunaRepasse` "S"), with the
// procedure, the doctor and the payout lot.
QString repassesFeitos(const QList<QVariantMap> &linhas, const QString &colunaRepasse);

} // namespace RecebimentoAntigoTela
