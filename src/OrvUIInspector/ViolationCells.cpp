/*
 * Fills the cells of the outline and words the counts. Fonts and eliding are set once in the
 * constructors, while each setConfiguration() overwrites both text and subtitles, so a reused cell
 * keeps nothing of its last row.
 */
#include "ViolationCells.h"

#include <Loom/Bundle.h>

namespace OrvUIInspector {

namespace {

// The count goes along with the key, so that the localized text can depend on the number.
QString countedText(const QString& key, qint64 count)
{
    return Loom::Bundle("OrvUIInspector").localizedString("UniquenessViolations", key, count);
}

} // namespace

QString constraintViolationsText(qint64 count)
{
    return countedText("%d Constraint Violation(s)", count);
}

QString conflictingObjectsText(qint64 count)
{
    return countedText("%d Conflicting Objects(s)", count);
}

UVSummaryContentView::UVSummaryContentView()
{
    font = Loom::Fonts::boldTextStyle(Loom::TextStyle::Body);
    elideMode = Qt::ElideMiddle;
}

void UVSummaryContentView::setConfiguration(const Configuration& configuration)
{
    text = configuration.objectID;
    subtitles = {constraintViolationsText(configuration.numberOfConstraintViolations),
                 conflictingObjectsText(configuration.numberOfConflictingObjects)};
}

UVViolationContentView::UVViolationContentView()
{
    font = Loom::Fonts::boldTextStyle(Loom::TextStyle::Body);
    elideMode = Qt::ElideMiddle;
}

// A constraint on name and email reads "[name, email]", with the number of conflicting objects
// below it.
void UVViolationContentView::setConfiguration(const Configuration& configuration)
{
    text = "[" + configuration.constraint.join(", ") + "]";
    subtitles = {conflictingObjectsText(configuration.numberOfConflicingObjects)};
}

// Has no configuration of its own; the outline writes the ID into the text directly.
UVConflictingObjectContentView::UVConflictingObjectContentView()
{
    font = Loom::Fonts::textStyle(Loom::TextStyle::Caption1);
    elideMode = Qt::ElideMiddle;
}

} // namespace OrvUIInspector
