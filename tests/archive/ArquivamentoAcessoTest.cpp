// Who may open a patient's archive: one rule for the patient registry and the record entry.
#include "ArquivamentoAcesso.h"

#include "Session.h"

#include <gtest/gtest.h>

// Runs the access rule over a small table of user types and rights: type F without the right is
// refused, while F with it, and A and M without it, get no notice. A refusal must carry the exact
// text, the Information kind and the caption.
TEST(ArquivamentoAcesso, EmployeesNeedTheArchiveRight)
{
    const struct
    {
        const char *tipo;
        bool direito;
        bool recusa;
    } casos[] = {{"F", false, true}, {"F", true, false}, {"A", false, false}, {"M", false, false}};
    for (const auto &c : casos) {
        SessionState s;
        s.TipoAcessoLiberado = QString::fromLatin1(c.tipo);
        s.ArquivoTipoLibera = c.direito;
        const auto r = ArquivamentoAcesso::recusa(s);
        ASSERT_EQ(r.has_value(), c.recusa) << c.tipo << c.direito;
        if (r) {
            EXPECT_EQ(r->text, QStringLiteral("Você não possui acesso ao Arquivamento."));
            EXPECT_EQ(r->kind, UserNotice::Kind::Information);
            EXPECT_EQ(r->caption, QStringLiteral("VESTREL DIZEZURI"));
        }
    }
}
