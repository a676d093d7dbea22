#pragma once
// The options dialog shown before the game: player count, partnerships,
// animation speed and window mode, plus the keys, rules, credits, licence
// and the statistics of the matches played.

#include "app/dialog/StartOptions.h"
#include "app/saved/Settings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QCloseEvent;
class QFrame;
class QLabel;
class QRadioButton;
class QTabBar;

namespace corvane {

class StatisticsPanel;

class frmStartup : public QDialog {
    Q_OBJECT

public:
    static constexpr int PageCount = 7;
    static constexpr int StatisticsTab = 5;
    static constexpr int OptionsTab = 6; // the last page

    // Opens with the choices of the last start.
    explicit frmStartup(const KeptSettings& last = {}, QWidget* parent = nullptr);

    // True once the start button has been pressed; Options() is then filled.
    bool Started() const { return started_; }
    const StartOptions& Options() const { return options_; }
    // The choices to keep for the next start, once started.
    KeptSettings Kept() const;

    int CurrentTab() const { return currentTab_; }
    bool EndOnClose() const { return endOnClose_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildHeader();
    QWidget* BuildPages();
    QWidget* BuildButtons();
    void AddPageKeys();
    void LoadDialog(const KeptSettings& last);

    void show_tabs();
    void OnPageClicked(int index);
    void OnPlayerCountClicked();
    void OnDeckClicked();
    void OnStartClicked();
    void StoreOptions();

    StartOptions options_;
    bool started_ = false;
    bool endOnClose_ = false;
    int currentTab_ = 0;

    QLabel* label3_ = nullptr;
    QTabBar* tabs_ = nullptr;
    std::array<QFrame*, PageCount> frames_{};
    QRadioButton* option4_ = nullptr;
    QLabel* image2_0_ = nullptr;
    QRadioButton* fourPlayers_ = nullptr;
    QRadioButton* threePlayers_ = nullptr;
    QCheckBox* partnerships_ = nullptr;
    QCheckBox* slowAnimation_ = nullptr;
    QCheckBox* windowed_ = nullptr;
    StatisticsPanel* statistics_ = nullptr;
};

} // namespace corvane
