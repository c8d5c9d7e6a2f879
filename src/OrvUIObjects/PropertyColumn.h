#pragma once

#include "Forward.h"

#include <Loom/TableColumn.h>
#include <Persistence/model/NSEntityDescription.h>

#include <QVariantMap>

namespace OrvUIObjects {

enum class Sorting { Disabled, Enabled };

/// The table column of one property. Its identifier is the same in every run, because layouts are stored by it.
///
/// Each kind can be archived, and decoded with a model that has the property; any other archive is a programming error.
class PropertyColumn : public Loom::TableColumn {
public:
    /// The column of the property's kind.
    static std::shared_ptr<PropertyColumn> with(const Loom::ItemIdentifier& baseId,
                                                const NSPropertyDescription* property, Sorting sorting);

    const NSPropertyDescription* property() const { return _property; }
    const Loom::ItemIdentifier& baseId() const { return _baseId; }

    QVariantMap encode() const;

protected:
    /// What tells the kinds apart, in identifiers and in archives.
    struct Names {
        const char* kind;
        const char* propertyKey;
        const char* baseIdKey;
    };

    PropertyColumn(const Names& names, Loom::ItemIdentifier baseId, const NSPropertyDescription* property);
    PropertyColumn(const Names& names, const QVariantMap& archive, const NSManagedObjectModel& model);

    virtual void encodeOwnFields(QVariantMap&) const {}

private:
    Names _names;
    Loom::ItemIdentifier _baseId;
    const NSPropertyDescription* _property;
};

class AttributeColumn final : public PropertyColumn {
public:
    AttributeColumn(const Loom::ItemIdentifier& baseId, const NSAttributeDescription* attribute, Sorting sorting);
    AttributeColumn(const QVariantMap& archive, const NSManagedObjectModel& model);

    const NSAttributeDescription* attribute() const { return property()->asAttribute(); }
    bool sortingEnabled() const { return _sortingEnabled; }

private:
    static constexpr Names names{"AttributeColumn", "attribute", "baseId"};

    void configure();
    void encodeOwnFields(QVariantMap& archive) const override;

    bool _sortingEnabled;
};

class RelationshipColumn final : public PropertyColumn {
public:
    RelationshipColumn(const Loom::ItemIdentifier& baseId, const NSRelationshipDescription* relationship);
    RelationshipColumn(const QVariantMap& archive, const NSManagedObjectModel& model);

    const NSRelationshipDescription* relationship() const { return property()->asRelationship(); }

private:
    static constexpr Names names{"RelationshipColumn", "relationship", "baseId"};
};

class FetchedPropertyColumn final : public PropertyColumn {
public:
    FetchedPropertyColumn(const Loom::ItemIdentifier& baseIdentifier,
                          const NSFetchedPropertyDescription* fetchedProperty);
    FetchedPropertyColumn(const QVariantMap& archive, const NSManagedObjectModel& model);

    const NSFetchedPropertyDescription* fetchedProperty() const { return property()->asFetchedProperty(); }
    const Loom::ItemIdentifier& baseIdentifier() const { return baseId(); }

private:
    static constexpr Names names{"FetchedPropertyColumn", "fetchedProperty", "baseIdentifier"};
};

using PropertyColumns = std::vector<std::shared_ptr<PropertyColumn>>;

/// One for each of the entity's supported properties, in their order.
PropertyColumns tableColumns(const NSEntityDescription* entity, const Loom::ItemIdentifier& baseId, Sorting sorting);

} // namespace OrvUIObjects
