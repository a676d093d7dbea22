#pragma once
// A shown options dialog and ways to reach its controls by control name.

#include "app/dialog/frmStartup.h"
#include "tests/support/PrivateHome.h"

#include <QAbstractButton>
#include <QFrame>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace corvane {

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { dialog.show(); }

    // The named control; fails the test at once when it is missing.
    template <class W = QWidget>
    W& Find(const char* name)
    {
        W* widget = dialog.findChild<W*>(QString::fromLatin1(name));
        if (widget == nullptr)
            throw std::runtime_error(std::string("no control ") + name);
        return *widget;
    }

    void Click(const char* name) { QTest::mouseClick(&Find<QAbstractButton>(name), Qt::LeftButton); }

    void ClickPage(int index)
    {
        auto& tabs = Find<QTabBar>("SSTab1");
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(index).center());
    }

    bool Checked(const char* name) { return Find<QAbstractButton>(name).isChecked(); }
    bool Enabled(const char* name) { return Find(name).isEnabled(); }

    // Before the dialog, which reads the statistics from the player's folders.
    test::PrivateHome home;
    frmStartup dialog;
};

} // namespace corvane
