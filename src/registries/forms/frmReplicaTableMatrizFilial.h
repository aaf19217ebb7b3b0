#pragma once
// The replication of price tables from the head office (the logged clinic) to one of its
// branch accounts: a head-office operator's table searched side by side with the table of an
// operator of the chosen branch, and one procedure, the procedures found or the whole table
// copied, with or without values. Opened modally from "Cadastros" > "Tabelas" > "Replicar
// Tabela Matriz para Filial"; works on its own copies of the operator and procedure lists.
#include <QPointer>
#include <QString>
#include <QVariant>

#include "TabelasReplica.h"

class TReplicaTableMatrizFilial : public TTabelasReplica
{
    Q_OBJECT

public:
    explicit TReplicaTableMatrizFilial(QWidget *parent = nullptr);

    QLabel *lbNomeMatriz = nullptr;
    QComboBox *lkpFilial = nullptr;

    // The form's own datasets.
    Dataset *dsFilial = nullptr;       // the active branch accounts of the head office
    Dataset *dsOperadoraini = nullptr; // the head office's active operators (source)
    Dataset *dsOperadora = nullptr;    // the chosen branch's active operators (destination)
    Dataset *dsProcedimentosLista = nullptr;
    Dataset *dsCadProcedimentos = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool escolhasFeitas() override;
    void abreOrigem(const QString &codigo, const QString &nome) override;
    // The chosen branch: its operators are the destination.
    QVariant clinicaDestino() const override;

private:
    // Reopens the destination operators on the chosen branch.
    void carregaOperadorasDaFilial();

    LookupComboBinding *m_filial = nullptr;
    QVariant m_clinicaDestino; // the branch whose operators dsOperadora holds
};

namespace frmReplicaTableMatrizFilial {
// The kind of the last search: "L" by text, "C" by classification, "F" by subclassification.
inline QString TipoPesquisaMatrizFilial;
inline QPointer<TReplicaTableMatrizFilial> ReplicaTableMatrizFilial;
} // namespace frmReplicaTableMatrizFilial
