#pragma once

#include <QWidget>

#include <vector>

/// Finding widgets as a user would. Only what is shown counts: nothing hidden, and nothing in another window.
namespace Testing {

/// The root and all below it, parents first.
std::vector<QWidget*> shownWidgets(QWidget* root);

/// The plain text of a label, a button or a field; a placeholder where that shows instead.
QString textOf(const QWidget* widget);

/// The title of an action or a button as the user reads it.
QString withoutMnemonics(QString title);

/// Every text below the root that is not empty.
QStringList shownTexts(QWidget* root);

template <typename Widget>
std::vector<Widget*> findAll(QWidget* root)
{
    std::vector<Widget*> found;
    for (QWidget* widget : shownWidgets(root)) {
        if (auto* match = dynamic_cast<Widget*>(widget))
            found.push_back(match);
    }
    return found;
}

/// The first of that type, or null.
template <typename Widget>
Widget* find(QWidget* root)
{
    const auto found = findAll<Widget>(root);
    return found.empty() ? nullptr : found.front();
}

template <typename Widget = QWidget>
Widget* findByText(QWidget* root, const QString& text)
{
    for (Widget* widget : findAll<Widget>(root)) {
        if (textOf(widget) == text)
            return widget;
    }
    return nullptr;
}

template <typename Widget = QWidget>
Widget* findByAccessibleName(QWidget* root, const QString& name)
{
    for (Widget* widget : findAll<Widget>(root)) {
        if (widget->accessibleName() == name)
            return widget;
    }
    return nullptr;
}

} // namespace Testing
