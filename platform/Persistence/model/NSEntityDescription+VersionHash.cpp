/*
 * Computes an entity's version hash, a SHA-256 over its name, its flags, its parent's hash, the
 * hashes of its stored properties, its modifier and its constraints. Each property is hashed by
 * itself first and adds 32 bytes to the entity's input. Order, widths and flag bytes are all part
 * of the result, so a change to any of them gives existing models other hashes.
 * hasReliableVersionHash walks the same properties and tells whether the result can be relied on.
 */
#include "NSEntityDescription.h"

#include <Persistence/predicate/NSExpression.h>

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>

namespace Persistence {

namespace {

QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Four bytes on any machine: 1 becomes 01 00 00 00, and -1 becomes FF FF FF FF.
QByteArray littleEndian(int number)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian<qint32>(number, bytes.data());
    return bytes;
}

const NSExpression* derivationOf(const NSAttributeDescription& attribute)
{
    // The cast is valid only for an attribute whose isDerived() is true, so callers test that
    // first.
    return static_cast<const NSDerivedAttributeDescription&>(attribute).derivationExpression().get();
}

/// Nothing for a derivation of which it is not known how it is spelt in the hash.
std::optional<QString> hashedText(const NSExpression* derivation)
{
    if (!derivation || derivation->expressionType() != NSExpression::Type::Function)
        return std::nullopt;
    const QString& function = derivation->function();
    const std::vector<ExpressionRef>& arguments = derivation->arguments();
    if (function == u"now" && arguments.empty())
        return QStringLiteral("now()");
    // The function name keeps its colon, so the canonical form of the key path "name" is spelt
    // "canonical:(name)".
    if ((function == u"count:" || function == u"canonical:") && arguments.size() == 1
        && arguments[0]->expressionType() == NSExpression::Type::KeyPath)
        return function + '(' + arguments[0]->keyPath() + ')';
    return std::nullopt;
}

QByteArray baseHash(const NSPropertyDescription& property)
{
    // Each flag adds one byte, 0 or 1. An optional, writable "age" without a modifier gives 61 67
    // 65 01 00. A missing modifier and an empty one hash alike.
    return sha256(property.name().toUtf8() + char(property.isOptional()) + char(property.isReadOnly())
                  + property.versionHashModifier().value_or(QString()).toUtf8());
}

QByteArray attributeHash(const NSAttributeDescription& attribute)
{
    if (attribute.isDerived()) {
        const NSExpression* derivation = derivationOf(attribute);
        // A derived attribute is hashed by its expression alone, without name, flags or type. The
        // fallback to the description still yields a hash, but hasReliableHash gives false for
        // that case.
        return sha256(hashedText(derivation).value_or(derivation ? derivation->description() : QString()).toUtf8());
    }
    QByteArray bytes = baseHash(attribute) + littleEndian(static_cast<int>(attribute.attributeType()));
    // A flag adds a byte only when it is set, so an attribute with neither hashes as if these
    // flags did not exist.
    if (attribute.allowsExternalBinaryDataStorage())
        bytes += '\1';
    if (attribute.preservesValueInHistoryOnDeletion())
        bytes += '\1';
    return sha256(bytes);
}

QByteArray relationshipHash(const NSRelationshipDescription& relationship)
{
    QByteArray bytes = baseHash(relationship);
    if (const auto* destination = relationship.destinationEntity())
        bytes += destination->name().toUtf8();
    // A relationship that is its own inverse does not name it.
    if (const auto* inverse = relationship.inverseRelationship(); inverse && inverse != &relationship)
        bytes += inverse->name().toUtf8();
    bytes += littleEndian(relationship.maxCount()) + littleEndian(relationship.minCount());
    if (relationship.isOrdered())
        bytes.append("\1\0", 2);
    return sha256(bytes);
}

/// The stored properties, inherited ones included, in the byte order of their names.
std::map<QByteArray, const NSPropertyDescription*> hashedProperties(const NSEntityDescription& entity)
{
    // In byte order "Zip" comes before "age", as capitals have the lower codes. The pointers are
    // borrowed from the entity, so the map must not outlive it.
    std::map<QByteArray, const NSPropertyDescription*> properties;
    for (const NSPropertyDescription* property : entity.properties()) {
        if (!property->isTransient())
            properties.emplace(property->name().toUtf8(), property);
    }
    return properties;
}

bool hasReliableHash(const NSAttributeDescription& attribute)
{
    if (attribute.isDerived())
        return hashedText(derivationOf(attribute)).has_value();
    return attribute.attributeType() != NSAttributeType::Composite;
}

} // namespace

QByteArray NSEntityDescription::versionHash() const
{
    QByteArray bytes = _name.toUtf8() + char(_isAbstract);
    // The parent's hash covers its own ancestors in turn, so a change to the hash of one ancestor
    // reaches the entities below it. Inherited properties count here and again in the loop below.
    if (_superentity)
        bytes += _superentity->versionHash();
    // A fetched property matches neither branch and adds nothing.
    for (const auto& [name, property] : hashedProperties(*this)) {
        if (const auto* attribute = property->asAttribute())
            bytes += attributeHash(*attribute);
        else if (const auto* relationship = property->asRelationship())
            bytes += relationshipHash(*relationship);
    }

    bytes += _versionHashModifier.value_or(QString()).toUtf8();

    QByteArrayList constraints;
    for (const QStringList& names : _uniquenessConstraints)
        constraints.append(names.join('.').toUtf8());
    // Sorting makes the order of the constraints irrelevant. The order of names within one still
    // counts: "a.b" and "b.a" differ.
    std::sort(constraints.begin(), constraints.end());
    return sha256(bytes + constraints.join());
}

bool NSEntityDescription::hasReliableVersionHash() const
{
    if (_superentity && !_superentity->hasReliableVersionHash())
        return false;

    // For "Zip" and "age" the byte order puts "Zip" first, but "age" sorts before "zip", so the
    // answer is false. "Name" and "name" are equal in lower case and pass.
    QByteArray previousName;
    for (const auto& [name, property] : hashedProperties(*this)) {
        // Where byte order and case-blind order disagree, it is not known which of them the hash follows.
        if (name.toLower() < previousName)
            return false;
        previousName = name.toLower();
        if (property->asAttribute() && !hasReliableHash(*property->asAttribute()))
            return false;
    }
    return true;
}

} // namespace Persistence
