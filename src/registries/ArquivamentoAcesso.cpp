/*
 * Decides from two session fields whether to refuse the archive, handing back the notice to show.
 */
#include "ArquivamentoAcesso.h"

#include "Session.h"

namespace ArquivamentoAcesso {

std::optional<UserNotice> recusa(const SessionState &sessao)
{
    // Both conditions must hold: any TipoAcessoLiberado other than "F" passes, whatever
    // ArquivoTipoLibera says.
    if (sessao.TipoAcessoLiberado == QLatin1String("F") && !sessao.ArquivoTipoLibera)
        return UserNotice{UserNotice::Kind::Information, QStringLiteral("Você não possui acesso ao Arquivamento."),
                          QStringLiteral("VESTREL DIZEZURI")};
    return std::nullopt;
}

} // namespace ArquivamentoAcesso
