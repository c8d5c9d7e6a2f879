#pragma once

#include "SBColumn.h"

namespace Cabinet {

/// The columns of one view of one project.
class SBColumnLayout : public Record {
public:
    using Record::Record;

    std::optional<QString> viewName() const { return value<QString>("viewName"); }
    void setViewName(const QString& name) { setValue(name, "viewName"); }

    std::vector<SBColumn> columns() const { return members<SBColumn>("columns"); }
    void appendColumn(const SBColumn& column) { appendMember(column, "columns"); }
};

} // namespace Cabinet
