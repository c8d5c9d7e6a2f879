#pragma once

#include "Forward.h"

#include <Persistence/context/ObjectList.h>

#include <QStringList>

#include <variant>

namespace OrvUIObject {

/// The last component of the ID's URI, such as p12.
QString idText(const NSManagedObjectID& id);

/// A list of ID texts. Those of objects are made only when they are asked for, since a selection can be a whole table.
class IDTexts {
public:
    IDTexts(QStringList texts = {})
        : _source(std::move(texts))
    {}
    explicit IDTexts(ObjectList objects)
        : _source(std::move(objects))
    {}

    int size() const;
    QString at(int index) const;

private:
    std::variant<QStringList, ObjectList> _source;
};

} // namespace OrvUIObject
