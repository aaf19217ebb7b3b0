#include "BibliotecaXml.h"

#include <gtest/gtest.h>

// libxml2 is not linked: a function the table names wrongly, or one the installed library lacks,
// would make every lot file fail to be written or checked.
TEST(BibliotecaXml, CarregaResolvendoCadaFuncao)
{
    const BibliotecaXml &xml = BibliotecaXml::carrega();
    EXPECT_EQ(xml.erro, QString());
}
