#pragma once
// Small helpers so every control is created with its control name.

#include <QLabel>
#include <QPlainTextEdit>
#include <QString>

namespace corvane {

template <class W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline QLabel* NewLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = Named(new QLabel(text, parent), name);
    label->setWordWrap(true);
    return label;
}

// Read-only multi-line text; Tab leaves it like any other control.
inline QPlainTextEdit* NewReadOnlyText(QWidget* parent, const char* name, const QString& text)
{
    auto* box = Named(new QPlainTextEdit(text, parent), name);
    box->setReadOnly(true);
    box->setTabChangesFocus(true);
    return box;
}

} // namespace corvane
