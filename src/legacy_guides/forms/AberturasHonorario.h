#pragma once
// The openings of the 3.x fee-guide windows besides the existing guide (Aberturas::kHonorario3x):
// a new guide and the copy of a surgeon's guide, both opened by the guide search.
#include "Aberturas.h"

namespace Aberturas {

// A new 3.x fee guide: the editor starts on a row in insert mode with the opener's defaults (the
// clinic, the operator, today's dates, the clinic as executant, "Aguardando").
struct GuiaHonorario3xNova
{
    qint64 Op_ID = 0;
    qint64 Pac_Codigo = 0; // 0: chosen in the editor
    bool operator==(const GuiaHonorario3xNova &) const = default;
};
inline const Janela<GuiaHonorario3xNova> kHonorario3xNova{QStringLiteral("TGuiaHonorarioIndividualNova")};

// The copy of a surgeon's 3.x fee guide to another professional.
struct ReplicarHonorario
{
    qint64 Hon_Codigo = 0;
    bool operator==(const ReplicarHonorario &) const = default;
};
inline const Janela<ReplicarHonorario> kReplicarHonorario{QStringLiteral("TReplicarHonorario")};

} // namespace Aberturas
