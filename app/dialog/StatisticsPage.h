#pragma once
// The "Statistics" page: the counts of each way of playing, read from the
// statistics file, and a reset that asks first.

#include "app/saved/StatisticsFile.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace corvane {

class StatisticsPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int RowCount = 8;
    static constexpr int WayCount = 3;

    explicit StatisticsPanel(StatisticsFile file, QWidget* parent = nullptr);

    // Reads the file again and shows what it holds.
    void Refresh();

private:
    void AskToReset();
    void Reset();
    void Show(const LoadedStatistics& loaded);

    StatisticsFile file_;
    std::array<std::array<QLabel*, WayCount>, RowCount> values_{};
    QLabel* note_ = nullptr;
    QPushButton* reset_ = nullptr;
};

} // namespace corvane
