#pragma once

#include <QString>
#include <QXmlStreamAttributes>

#include <optional>
#include <vector>

namespace Persistence {

/// An XML element of a model source, which remembers its line for error messages.
struct SourceElement {
    QString tag;
    QXmlStreamAttributes attributes;
    std::vector<SourceElement> children;
    qint64 line = 0;

    /// The document's root. Throws an NSError with the line for malformed XML.
    static SourceElement parse(const QByteArray& xml);

    std::vector<const SourceElement*> childrenTagged(const char* childTag) const;

    std::optional<QString> optionalText(const char* name) const;
    /// Empty when absent.
    QString text(const char* name) const;
    /// Whether it reads YES.
    bool flag(const char* name) const;
    /// 0 when absent. Throws an NSError when it is not an integer.
    int integer(const char* name) const;
    /// Throws the NSError for an XML attribute whose text is not one that it may have.
    [[noreturn]] void refuse(const char* name) const;
};

} // namespace Persistence
