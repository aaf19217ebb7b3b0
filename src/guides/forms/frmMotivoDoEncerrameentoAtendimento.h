#pragma once
// The "Motivo do Encerramento" picker of the guide editors (a TCodigoSeletor with its row); the caller sets
// MotivoEncerraMST to the current code before showing it and reads it afterwards.
#include "CodigoSeletor.h"

namespace frmMotivoDoEncerrameentoAtendimento {
inline QString MotivoEncerraMST;
} // namespace frmMotivoDoEncerrameentoAtendimento

class TMotivoDoEncerrameentoAtendimento : public TCodigoSeletor
{
public:
    explicit TMotivoDoEncerrameentoAtendimento(QWidget *parent = nullptr)
        : TCodigoSeletor(SeletoresCodigo::motivoEncerramento(), parent)
    {}
};
