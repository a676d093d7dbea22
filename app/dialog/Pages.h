#pragma once
// Builders of the six tab pages. Each fills the page's frame and hands back
// the controls the dialog reacts to.

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;

namespace corvane {

struct DeckPage {
    QRadioButton* Option4 = nullptr;
    QLabel* Image2_0 = nullptr;
};

struct OptionsPage {
    QRadioButton* Option5_0 = nullptr;
    QRadioButton* Option5_3 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check5 = nullptr;
    QCheckBox* Check2 = nullptr;
    QComboBox* ComboLevel = nullptr; // the computer players' level
};

DeckPage FillDeckPage(QFrame& frame);
void FillKeysPage(QFrame& frame);
void FillRulesPage(QFrame& frame);
void FillCreditsPage(QFrame& frame);
void FillLicencePage(QFrame& frame);
OptionsPage FillOptionsPage(QFrame& frame);

} // namespace corvane
