#pragma once

// The cells of the three levels of the violations outline, and the counted texts they share with its footer.

#include <Loom/CellContent.h>

#include <QStringList>

namespace OrvUIInspector {

QString constraintViolationsText(qint64 count);
QString conflictingObjectsText(qint64 count);

/// A violating object, with how much it violates.
class UVSummaryContentView final : public Loom::TextCell {
public:
    struct Configuration {
        QString objectID;
        qint64 numberOfConstraintViolations = 0;
        qint64 numberOfConflictingObjects = 0;
    };

    UVSummaryContentView();
    void setConfiguration(const Configuration& configuration);
};

/// A violated constraint.
class UVViolationContentView final : public Loom::TextCell {
public:
    struct Configuration {
        QStringList constraint;
        qint64 numberOfConflicingObjects = 0;
    };

    UVViolationContentView();
    void setConfiguration(const Configuration& configuration);
};

/// The ID of an object that holds the same values.
class UVConflictingObjectContentView final : public Loom::TextCell {
public:
    UVConflictingObjectContentView();
};

} // namespace OrvUIInspector
