#pragma once

#include "Change.h"
#include "Item.h"
#include "ObjectHeaderView.h"

#include <Keel/DateStyle.h>
#include <OrvKit/UnifiedObject.h>

namespace OrvUIObject {

class ObjectScrollView;

/// A header above a scrolling column with one row for each property. It knows nothing of managed objects, and passes
/// on what its rows report.
class ObjectView final : public Loom::View {
    Q_OBJECT

public:
    struct Configuration {
        Configuration(const OrvKit::UnifiedObjectRef& unifiedObject, const Properties& properties,
                      const HasUtils& hasUtils);
        Configuration(OrvKit::UnifiedObjectRef unifiedObject, std::vector<Item> items, HasUtils hasUtils);

        /// One item for each property, in their order. A fetched property has neither utilities nor errors.
        static std::vector<Item> makeItems(const OrvKit::UnifiedObject& unifiedObject, const Properties& properties,
                                           const HasUtils& hasUtils);

        const ValidationErrorList& errors(const QString& name) const { return unifiedObject->errors().errors(name); }
        OrvKit::UnifiedSnapshot snapshot() const { return unifiedObject->snapshot(); }

        OrvKit::UnifiedObjectRef unifiedObject;
        std::vector<Item> items;
        HasUtils hasUtils;
    };

    struct Formatting {
        Keel::DateStyle dateStyle = Keel::DateStyle::Medium;
        Keel::DateStyle timeStyle = Keel::DateStyle::Medium;
    };

    ObjectView();

    /// Kept for the host: a row goes by its item.
    HasUtils hasUtils;

    /// Kept for the host: rows always use the medium styles.
    Formatting formatting;

    const std::optional<ObjectHeaderView::Configuration>& headerConfiguration() const;
    void setHeaderConfiguration(std::optional<ObjectHeaderView::Configuration> configuration);

    const std::optional<Configuration>& configuration() const { return _configuration; }
    /// The rows stay, and with them the focus, as long as their number does.
    void setConfiguration(std::optional<Configuration> configuration);

Q_SIGNALS:
    /// Those of the rows.
    void utilsRequested(const OrvUIObject::NSPropertyDescription* property, QWidget* view,
                        std::function<void()> dismissed);
    void fetchedPropertyChosen(const OrvUIObject::NSFetchedPropertyDescription* property);
    void relationshipChosen(const OrvUIObject::NSRelationshipDescription* relationship);
    void changed(const OrvUIObject::Change& change);
    void errorsRequested(const OrvUIObject::ValidationErrorList& errors, QWidget* mark);

private:
    std::optional<Configuration> _configuration;
    ObjectScrollView* _scrollView; // Owned by this view.
};

} // namespace OrvUIObject
