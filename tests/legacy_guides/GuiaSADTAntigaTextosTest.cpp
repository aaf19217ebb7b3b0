// The SP/SADT editor's last save check, without the form: the two free texts against their
// columns, the indication first.
#include "GuiaLarguras.h"
#include "GuiaSADTAntigaRegras.h"

#include <gtest/gtest.h>

namespace GuiaSADTAntigaTextosCasos {

TEST(GuiaSADTAntigaTextos, TheFirstTextOverItsColumnIsNamed)
{
    // 255 characters is the longest text that still fits, and 256 the shortest that does not, so
    // the pair tests the limit from both sides.
    const QString cabe(255, QLatin1Char('x'));
    const QString longo(256, QLatin1Char('x'));
    const struct
    {
        QString indicacao;
        QString observacao;
        QString mensagem;
    } casos[] = {
        {{}, {}, {}},
        {cabe, cabe, {}},
        {longo, cabe, GuiaLarguras::mensagem(QString::fromUtf8("23-Indicação Clínica"), 255, 256)},
        {cabe, longo, GuiaLarguras::mensagem(QString::fromUtf8("58-Observação/Justificativa"), 255, 256)},
        {longo, longo, GuiaLarguras::mensagem(QString::fromUtf8("23-Indicação Clínica"), 255, 256)},
    };
    for (const auto &c : casos) {
        const QVariantMap g{{"Con_IndicacaoClinica", c.indicacao}, {"Con_ObservacaoGuia", c.observacao}};
        // An empty expected message means that both texts fit. When both are too long, just the
        // indication is reported, so the user is told about one box at a time.
        EXPECT_EQ(GuiaSADTAntigaRegras::confereTextos(g), c.mensagem) << c.indicacao.size() << "/" << c.observacao.size();
    }
}

} // namespace GuiaSADTAntigaTextosCasos
