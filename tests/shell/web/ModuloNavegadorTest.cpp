// The program loads the browser module on first use and gets working browsers from it.
#include "NavegadorWeb.h"

#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ModuloNavegador, TheProgramLoadsItAndGetsTheNewsBrowserAndThePortal)
{
    QWidget painel;
    new QVBoxLayout(&painel);
    QString erro;
    // `erro` receives the reason of a failure and is printed by the assertion below.
    const NavegadorWeb::Novidades n = NavegadorWeb::novidades(&painel, QUrl(), &erro);
    ASSERT_NE(n.view, nullptr) << erro.toStdString();
    EXPECT_EQ(n.view->objectName(), "WebBrowserNovidades");
    EXPECT_EQ(n.view->parentWidget(), &painel);
    ASSERT_NE(n.page, nullptr);
    // Checked through the meta-object, which needs no declaration of the page's class in this
    // test.
    EXPECT_STREQ(n.page->metaObject()->className(), "TNovidadesPagina");

    // The portal gets no parent here, so the unique_ptr must delete it, whereas the news view
    // belongs to `painel`.
    std::unique_ptr<QWidget> portal(NavegadorWeb::portal(QUrl(), {QStringLiteral("a=1")}, &erro));
    ASSERT_NE(portal, nullptr) << erro.toStdString();
    EXPECT_EQ(portal->objectName(), "TFormPDFViewer");
    EXPECT_EQ(portal->windowTitle(), "Portal de Relatórios");
}

} // namespace
