#pragma once
// "Impressão de Lotes de SP/SADT" (the simple lot cover) and "Impressão de Lotes Completa" (the
// complete cover): the older lot screen fills their labels and their data-module rows
// (dsTISSSADTImp, dsImpLoteCompleto), previews them and releases them.
#include "FaturamentoLayouts.h"
#include "FormImpressao.h"

class Dataset;

class TTISSImpLoteSADT : public TFormImpressao
{
    Q_OBJECT

public:
    explicit TTISSImpLoteSADT(QWidget *parent = nullptr);
    // Lays RepImpSADT out over the open `guias`; the clinic's tax number, address and telephone
    // come from dsEmpresa.
    void Prepara(Dataset *guias, FaturamentoLayouts::CapaLote capa);
};

class TImpLotesCompleto : public TFormImpressao
{
    Q_OBJECT

public:
    explicit TImpLotesCompleto(QWidget *parent = nullptr);
    void Prepara(Dataset *linhas, const FaturamentoLayouts::CapaLote &capa);
};
