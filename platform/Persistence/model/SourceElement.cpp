/*
 * Reads the XML of a model source into a tree of elements and gives access to their attributes.
 * parse drives readChildren, which calls itself for each nested element, and errors leave through
 * refuseModel with a line number. Text between the tags is not kept.
 */
#include "SourceElement.h"

#include "ModelDraft.h"

#include <QXmlStreamReader>

namespace Persistence {

namespace {

// Bounds the recursion of readChildren. The document is read at depth 0 and its root at 1, so 32
// nested elements pass and a 33rd is refused.
constexpr int maximumDepth = 32;

// Uses up the input to the end tag of the parent. Each nested call takes the end tag of its own
// element, so the first one seen here closes the parent.
void readChildren(QXmlStreamReader& reader, SourceElement& parent, int depth)
{
    if (depth > maximumDepth)
        refuseModel(reader.lineNumber(), QStringLiteral("The XML is nested too deeply."));
    // After an error the reader reports atEnd, so all levels return and parse finds the error.
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::EndElement) {
        // A document type could declare entities that expand without bounds, and no model has one.
        if (reader.isDTD())
            refuseModel(reader.lineNumber(), QStringLiteral("A model source cannot declare a document type."));
        if (reader.isStartElement()) {
            parent.children.push_back({reader.name().toString(), reader.attributes(), {}, reader.lineNumber()});
            // The reference to the new child stays valid, as the nested call adds to that child's
            // list and not to this one.
            readChildren(reader, parent.children.back(), depth + 1);
        }
    }
}

} // namespace

SourceElement SourceElement::parse(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    SourceElement document;
    readChildren(reader, document, 0);
    if (reader.hasError() || document.children.empty())
        refuseModel(reader.lineNumber(), QStringLiteral("The XML is malformed. ") + reader.errorString());
    return std::move(document.children.front());
}

// Looks at direct children only. The pointers lead into children and hold as long as that vector
// is left unchanged.
std::vector<const SourceElement*> SourceElement::childrenTagged(const char* childTag) const
{
    std::vector<const SourceElement*> elements;
    for (const SourceElement& child : children) {
        if (child.tag == QLatin1String(childTag))
            elements.push_back(&child);
    }
    return elements;
}

std::optional<QString> SourceElement::optionalText(const char* name) const
{
    return attributes.hasAttribute(QLatin1String(name)) ? std::optional(text(name)) : std::nullopt;
}

QString SourceElement::text(const char* name) const
{
    return attributes.value(QLatin1String(name)).toString();
}

bool SourceElement::flag(const char* name) const
{
    // The comparison is exact: "yes", "1" and an absent attribute all count as false.
    return text(name) == u"YES";
}

int SourceElement::integer(const char* name) const
{
    bool isValid = false;
    const int number = text(name).toInt(&isValid);
    // toInt fails for empty text too and gives 0, which is accepted here, whereas "abc" is
    // refused.
    if (!isValid && !text(name).isEmpty())
        refuse(name);
    return number;
}

void SourceElement::refuse(const char* name) const
{
    refuseModel(line, QStringLiteral("\"%1\" is not a valid %2.").arg(text(name), QLatin1String(name)));
}

} // namespace Persistence
