#pragma once
// The copy of procedures from a standard table (pro_tabela_ref_pro) into an operator's price
// table: the standard table searched side by side with the operator's, and one procedure, the
// procedures found, or the whole standard table copied without values, stamped with the chosen
// TISS table. Opened modally from "Cadastros" > "Tabelas" > "Tabelas Operadoras".
#include <QPointer>
#include <QString>

#include "TabelasCopia.h"

class TTabelasOperadoras : public TTabelasCopia
{
    Q_OBJECT

public:
    explicit TTabelasOperadoras(QWidget *parent = nullptr);

    QLabel *lbValorizar = nullptr;
    QLabel *lbValorizarMenu = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool escolhasFeitas() override;
    void abreOrigem(const QString &codigo, const QString &nome) override;

private:
    void copiarSelecionado();
    void copiarPesquisados();
    void copiarTabela();
    // The stored routine: the standard table, the chosen operator and TISS table, 1 with the
    // patterns or 0 for the whole table; then the destination list is read again.
    void copia(int subParametros, const QString &codigo, const QString &nome);
};

namespace frmTabelasOperadoras {
inline QPointer<TTabelasOperadoras> TabelasOperadoras;
} // namespace frmTabelasOperadoras
