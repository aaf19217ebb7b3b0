// The fee guide's observation check without the form: 250 characters as typed.
#include "HonorarioGravacao.h"

#include <gtest/gtest.h>

namespace HonorarioObservacaoCasos {

TEST(HonorarioObservacao, MoreThan250CharactersAsTypedAreRefusedNamingTheColumn)
{
    const auto guia = [](const QString &obs) { return QVariantMap{{QStringLiteral("Hon_ObservacaoGuia"), obs}}; };
    EXPECT_FALSE(HonorarioGravacao::confereObservacao(QVariantMap{}));
    EXPECT_FALSE(HonorarioGravacao::confereObservacao(guia(QString(250, QLatin1Char('a')))));
    // blanks count: the text is checked as typed
    const auto f = HonorarioGravacao::confereObservacao(guia(QString(249, QLatin1Char('a')) + QStringLiteral("  ")));
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->coluna, QStringLiteral("Hon_ObservacaoGuia"));
    EXPECT_EQ(f->mensagem, QString::fromUtf8("37 - Observação: no máximo 250 caracteres."));
}

} // namespace HonorarioObservacaoCasos
