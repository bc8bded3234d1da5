#include "ui/shell/main_window.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

int argc = 1;
char arg0[] = "test";
char* argv[] = {arg0, nullptr};

TEST(MainWindow, CarriesTheProductNameAsCaption)
{
    QApplication app(argc, argv);
    pl::ui::TFormPlensMain window;
    EXPECT_EQ(window.windowTitle(), "Proplens");
}

} // namespace
