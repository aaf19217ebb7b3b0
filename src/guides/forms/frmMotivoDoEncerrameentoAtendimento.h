#pragma once
// The "Motivo do Encerramento" picker of the guide editors (a TCodigoSeletor with its row), opened with the
// guide's current code; escolha() gives the chosen code, MotivoEncerraMST.
#include "CodigoSeletor.h"

class TMotivoDoEncerrameentoAtendimento : public TCodigoSeletor
{
public:
    explicit TMotivoDoEncerrameentoAtendimento(const QString &atual, QWidget *parent = nullptr)
        : TCodigoSeletor(SeletoresCodigo::motivoEncerramento(), atual, parent)
    {}
};
