// The dialog's keyboard habits: every control and page has its own Alt+letter,
// and Ctrl+Tab / Ctrl+Shift+Tab / Ctrl+PageDown / Ctrl+PageUp change pages
// wherever the focus is.

#include "DialogFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QRadioButton>

#include <functional>
#include <map>

namespace corvane {
namespace {

class DialogKeysTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // A button's Alt+letter clicks it with a short animation: wait for it.
    static bool Eventually(const std::function<bool()>& holds)
    {
        for (int waited = 0; waited < 2000 && !holds(); waited += 10)
            QTest::qWait(10);
        return holds();
    }

    void Press(QKeyCombination keys)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &dialog, keys.key(), keys.keyboardModifiers());
    }
};

// The letter after a single '&', or 0 when the text has none or several.
QChar Mnemonic(const QString& text)
{
    QChar letter;
    int markers = 0;
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        ++markers;
        letter = text[i + 1].toLower();
    }
    return markers == 1 ? letter : QChar();
}

TEST_F(DialogKeysTest, EveryButtonAndPageHasAnAltLetterOfItsOwn)
{
    std::map<QChar, QString> owners;
    const auto claim = [&](const QString& what, const QString& text) {
        const QChar letter = Mnemonic(text);
        EXPECT_FALSE(letter.isNull()) << what.toStdString() << " \"" << text.toStdString() << "\" has no Alt+letter";
        if (letter.isNull())
            return;
        const auto [it, fresh] = owners.emplace(letter, what);
        EXPECT_TRUE(fresh) << "Alt+" << QString(letter).toStdString() << " belongs to both "
                           << it->second.toStdString() << " and " << what.toStdString();
    };
    auto& tabs = Find<QTabBar>("SSTab1");
    for (int page = 0; page < tabs.count(); ++page)
        claim(QStringLiteral("page %1").arg(page), tabs.tabText(page));
    const auto buttons = dialog.findChildren<QAbstractButton*>();
    EXPECT_GE(buttons.size(), 8);
    for (const QAbstractButton* button : buttons)
        if (qobject_cast<QTabBar*>(button->parent()) == nullptr) // not the tab bar's own scroll arrows
            claim(button->objectName(), button->text());
}

struct AltCase {
    const char* Name;
    Qt::Key Letter;
    int Page;           // the page shown after the key
    const char* Button; // a button the key acts on, or nullptr
    bool Checked;
};

TEST_F(DialogKeysTest, AltLettersReachTheirPagesAndControls)
{
    // In this order, from the first page with the defaults.
    constexpr int Options = frmStartup::OptionsTab;
    constexpr AltCase cases[] = {
        {"Alt+O shows the options", Qt::Key_O, Options, nullptr, false},
        {"Alt+3 chooses three players", Qt::Key_3, Options, "Option5_3", true},
        {"Alt+W checks Windowed", Qt::Key_W, Options, "Check2", true},
        {"Alt+W again unchecks it", Qt::Key_W, Options, "Check2", false},
        {"Alt+S checks Slow animation", Qt::Key_S, Options, "Check5", true},
        {"Alt+4 chooses four players", Qt::Key_4, Options, "Option5_0", true},
        {"Alt+P checks Partnerships", Qt::Key_P, Options, "Check3", true},
        {"Alt+T shows the statistics", Qt::Key_T, frmStartup::StatisticsTab, nullptr, false},
        {"Alt+K shows the keys", Qt::Key_K, 1, nullptr, false},
        {"Alt+L shows the licence", Qt::Key_L, 4, nullptr, false},
        {"Alt+D shows the deck", Qt::Key_D, 0, nullptr, false},
        {"Alt+8 keeps the one deck chosen", Qt::Key_8, 0, "Option4", true},
    };
    for (const AltCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Press(Qt::ALT | c.Letter);
        EXPECT_EQ(dialog.CurrentTab(), c.Page);
        if (c.Button != nullptr) {
            EXPECT_TRUE(Eventually([&] { return Checked(c.Button) == c.Checked; }));
        }
    }
    EXPECT_TRUE(dialog.isVisible());
    Press(Qt::ALT | Qt::Key_A);
    EXPECT_TRUE(Eventually([&] { return dialog.Started(); })) << "Alt+A is the start button";
    EXPECT_TRUE(dialog.Options().Partnerships);
    EXPECT_TRUE(dialog.Options().SlowAnimation);
}

TEST_F(DialogKeysTest, AltXLeavesWithoutStarting)
{
    Press(Qt::ALT | Qt::Key_X);
    EXPECT_TRUE(Eventually([&] { return !dialog.isVisible(); }));
    EXPECT_FALSE(dialog.Started());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DialogKeysTest, CtrlTabAndCtrlPageKeysChangePagesWhereverTheFocusIs)
{
    struct Step {
        QKeyCombination Keys;
        int Page;
    };
    const Step steps[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::Key_PageDown, 2}, // the focus may now be in the rules text
        {Qt::CTRL | Qt::Key_Tab, 3},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, 2},
        {Qt::CTRL | Qt::Key_PageUp, 1},
        {Qt::CTRL | Qt::Key_PageUp, 0},
        {Qt::CTRL | Qt::Key_PageUp, frmStartup::PageCount - 1}, // round from the first page to the last
        {Qt::CTRL | Qt::Key_Tab, 0},    // and back
    };
    Find("Text2").setFocus(); // a text box, which might take Tab itself
    for (const Step& step : steps) {
        SCOPED_TRACE(QKeySequence(step.Keys).toString().toStdString());
        Press(step.Keys);
        EXPECT_EQ(dialog.CurrentTab(), step.Page);
    }
}

} // namespace
} // namespace corvane
