#pragma once
// "Recebimento": the clinic's receivables by month of the date to receive, overdue, open or by a
// free search, with their totals; from the list's menu a row is settled (the front desk's
// settlement form), added or altered (the entry form), removed (open rows only), its document's
// instalments listed. The main window opens it in a tab ("Financeiro" > "Recebimentos").
#include "ContasLista.h"

#include <QPointer>

class TRecebimento;

namespace frmRecebimento {
inline QPointer<TRecebimento> Recebimento;
// Before the form exists: the month list of the session clinic read again.
void PreparaMenu();
} // namespace frmRecebimento

class TRecebimento : public TContasLista
{
    Q_OBJECT

public:
    explicit TRecebimento(QWidget *parent = nullptr);

    QLabel *lbTotalAReceber = nullptr;
    QLabel *lbTotalRecebido = nullptr;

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
