#pragma once
// The replication of price tables between operators of the clinic: one operator's table
// searched side by side with another's, and one procedure, the procedures found or the whole
// table copied, with or without values, stamped with the chosen TISS table. Opened modally
// from "Cadastros" > "Tabelas" > "Replicação de Tabelas", on the data module's shared lists.
#include <QPointer>
#include <QString>

#include "TabelasReplica.h"

class TReplicacaoTabelas : public TTabelasReplica
{
    Q_OBJECT

public:
    explicit TReplicacaoTabelas(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    bool escolhasFeitas() override;
    void abreOrigem(const QString &codigo, const QString &nome) override;
    // "Copiar toda a tabela" first searches every procedure ("%" in the search box).
    void antesDeCopiarTabela() override { pesquisarTudo(); }
};

namespace frmReplicacaoTabelas {
inline QPointer<TReplicacaoTabelas> ReplicacaoTabelas;
} // namespace frmReplicacaoTabelas
