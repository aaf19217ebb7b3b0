#pragma once
// "Pagamentos": the clinic's payables by month of the due date, overdue, due within seven days or
// by a free search, with their totals; from the list's menu a row is paid or reopened
// (TEfetuaPagamento), added or altered (the entry form), removed (open rows only, an origin's
// guard asked), its document's instalments listed. "Financeiro" > "Pagamentos" opens it in a tab.
#include "ContasLista.h"

#include <QPointer>

class Tpagamentos;

namespace frmpagamentos {
inline QPointer<Tpagamentos> pagamentos;
// Before the form exists: the month list of the session clinic read again.
void PreparaMenu();
} // namespace frmpagamentos

class Tpagamentos : public TContasLista
{
    Q_OBJECT

public:
    explicit Tpagamentos(QWidget *parent = nullptr);

    QLabel *lbTotalAPagar = nullptr;
    QLabel *lbTotalAdicional = nullptr;
    QLabel *lbTotalMulta = nullptr;
    QLabel *lbTotalDesconto = nullptr;
    QLabel *lbTotalPago = nullptr;

protected:
    void colunas(DatasetGrid *grid) override;
    void mostraTotais() override;
    void efetuar() override;
    void incluir() override;
    void alterar() override;
    std::optional<QString> removeUm(qint64 codigo) override;
    std::variant<int, QString> removeGrupo(qint64 grupo) override;
    void imprimir() override;
};
