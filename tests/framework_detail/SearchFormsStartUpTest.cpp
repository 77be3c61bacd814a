// The library makes its search forms at start-up, owned by its application object, and LibExit
// frees them with their globals cleared.
#include "tests/support/ScreenFixture.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobalXE.h"
#include "shell/LibraryApplication.h"
#include "startup/LibraryStartup.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace kw {
namespace {

TEST(SearchFormsAtStartUp, MadeByTheStartUpAndFreedByLibExit)
{
    testing::ensureApplication();
    InicializaBiblioteca();
    const QList<QPointer<ui::Form>> forms{F_PesquisaGlobal.data(), F_PesquisaGlobal2.data(), F_PesquisaGlobal5.data(), F_PesquisaGlobalXE.data()};
    for (const auto& form : forms) {
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(form->parent(), Application());
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_EQ(F_PesquisaGlobal5->windowTitle(), "Pesquisa ");

    LibExit();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobalXE, nullptr);
    for (const auto& form : forms)
        EXPECT_TRUE(form.isNull());
}

} // namespace
} // namespace kw
