#pragma once
// What the two replications of price tables share (between operators of the clinic, and from
// the head office to a branch account): the texts and columns of the copy layout, the check
// box "Copiar com Valor", the three copy buttons and the stored routine that copies from one
// operator's table into another's (sp_replicatabelaconvenioconvenio), with or without values.
#include <QString>

#include "TabelasCopia.h"

class QCheckBox;

class TTabelasReplica : public TTabelasCopia
{
    Q_OBJECT

public:
    // The replication's texts and columns over the given datasets; the form adds its own
    // objectName, caption, heading and search-kind global.
    static Config configuracaoReplica(Dataset *operadorasOrigem, Dataset *listaOrigem, Dataset *operadorasDestino,
                                      Dataset *listaDestino);

    explicit TTabelasReplica(const Config &config, QWidget *parent = nullptr);

    QCheckBox *ckbCopiarComValor = nullptr;

    // The routine's copy kinds: the whole table or the procedures the patterns select, with
    // or without values.
    static int subParametros(bool todaTabela, bool comValor);

protected:
    // Before "Copiar toda a tabela" checks the source list: the form that searches every
    // procedure first does it here.
    virtual void antesDeCopiarTabela() {}

    Dataset *listaOrigem() const { return config().listaOrigem; }

private:
    void copiarSelecionado();
    void copiarPesquisados();
    void copiarTabela();
    // The source list has a current row; otherwise "Não há procedimentos a serem copiados".
    bool haProcedimentos();
    // The routine: the source and destination operators, the chosen TISS table, the kind and
    // the patterns; then the destination list is read again.
    void copia(int subParametros, const QString &codigo, const QString &nome);
};
