#pragma once
// The "Motivo do Encerramento" picker of the guide editors (a TSeletorCodigo with its row); the caller sets
// MotivoEncerraMST to the current code before showing it and reads it afterwards.
#include "SeletorCodigo.h"

namespace frmMotivoDoEncerrameentoAtendimento {
inline QString MotivoEncerraMST;
} // namespace frmMotivoDoEncerrameentoAtendimento

class TMotivoDoEncerrameentoAtendimento : public TSeletorCodigo
{
public:
    explicit TMotivoDoEncerrameentoAtendimento(QWidget *parent = nullptr)
        : TSeletorCodigo(SeletoresCodigo::motivoEncerramento(), parent)
    {}
};
