#pragma once
// Who may open a patient's archive: every kind of user but an employee without the archive
// right. The patient registry and the record entry both ask here before opening the window.
#include "UserNotice.h"

#include <optional>

struct SessionState;

namespace ArquivamentoAcesso {

// The refusal to show ("Você não possui acesso ao Arquivamento.", information icon), or
// nothing when the session's user may open the archive.
std::optional<UserNotice> recusa(const SessionState &sessao);

} // namespace ArquivamentoAcesso
