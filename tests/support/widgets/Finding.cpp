/*
 * Walks a widget tree and reads the texts a user would see in it. collect() gathers the widgets
 * depth first, and shownTexts() passes each through textOf(). The searches by type, text and name
 * build on the same walk, so a widget it skips is out of reach for all of them.
 */
#include "Finding.h"

#include <Loom/Button.h>
#include <Loom/Label.h>

#include <QLineEdit>

namespace Testing {
namespace {

void collect(QWidget* widget, std::vector<QWidget*>& found)
{
    found.push_back(widget);
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A new child of a visible widget stays hidden until the event loop turns.
        const bool isHidden = child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide);
        // A skipped child takes its whole subtree with it. The root itself is added without this
        // check.
        if (!isHidden && !child->isWindow())
            collect(child, found);
    }
}

} // namespace

std::vector<QWidget*> shownWidgets(QWidget* root)
{
    std::vector<QWidget*> found;
    if (root)
        collect(root, found);
    return found;
}

QString textOf(const QWidget* widget)
{
    // Applies to an empty label alone; one with text goes on to the checks below.
    if (const auto* label = dynamic_cast<const Loom::Label*>(widget); label && label->text().isEmpty())
        return label->placeholder();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = dynamic_cast<const Loom::Button*>(widget))
        return button->title();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return withoutMnemonics(button->text());
    if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        return field->text().isEmpty() ? field->placeholderText() : field->text();
    return {};
}

QString withoutMnemonics(QString title)
{
    // Removes one ampersand and steps over the character after it, so a doubled one leaves one:
    // "R&&D" becomes "R&D", and "&Save" becomes "Save".
    for (qsizetype index = 0; (index = title.indexOf(u'&', index)) >= 0; ++index)
        title.remove(index, 1);
    return title;
}

QStringList shownTexts(QWidget* root)
{
    QStringList texts;
    for (const QWidget* widget : shownWidgets(root))
        texts << textOf(widget);
    texts.removeAll(QString());
    return texts;
}

} // namespace Testing
