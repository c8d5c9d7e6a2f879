/*
 * Offers true and false as the right side of a comparison, and turns such a row into a variant map
 * and back. The base class keeps the key paths, operators and options and builds the predicate; it
 * asks rightExpression() for the constant, which the index of the pop-up picks. The titles and
 * rightExpressions() must therefore keep the same order: index 0 is true, index 1 is false.
 */
#include "BooleanRowTemplate.h"

#include <Keel/Fatal.h>

namespace OrvUIObjects {

namespace {

using Operator = NSComparisonPredicate::Operator;
using Modifier = NSComparisonPredicate::Modifier;

// Shared by encode() and the decoding. Renaming a key makes a map encoded before lose that value,
// since a missing entry reads as an empty list, zero or false.
constexpr auto leftExpressionsKey = "leftExpressions";
constexpr auto modifierKey = "modifier";
constexpr auto operatorsKey = "operators";
constexpr auto caseInsensitiveKey = "caseInsensitive";
constexpr auto diacriticInsensitiveKey = "diacriticInsensitive";
constexpr auto buttonKey = "_boolValuesButton";
constexpr auto titlesKey = "titles";
constexpr auto selectedIndexKey = "selectedIndex";

std::unique_ptr<QComboBox> makeButton(const QStringList& titles)
{
    auto button = std::make_unique<QComboBox>();
    button->setAccessibleName("Value");
    button->addItems(titles);
    return button;
}

ComparisonRowTemplate::Comparisons decodeComparisons(const QVariantMap& archive)
{
    ComparisonRowTemplate::Comparisons comparisons;
    for (const auto& keyPath : archive[leftExpressionsKey].toStringList())
        comparisons.leftExpressions.push_back(NSExpression::forKeyPath(keyPath));
    // The modifier and the operators travel as the integers of their enumerators, so renumbering
    // those changes what an encoded map means.
    comparisons.modifier = Modifier(archive[modifierKey].toInt());
    for (const auto& type : archive[operatorsKey].toList())
        comparisons.operators.push_back(Operator(type.toInt()));
    comparisons.options = {archive[caseInsensitiveKey].toBool(), archive[diacriticInsensitiveKey].toBool()};
    return comparisons;
}

} // namespace

BooleanRowTemplate::BooleanRowTemplate()
    : BooleanRowTemplate({}, Modifier::Direct, {}, {})
{}

BooleanRowTemplate::BooleanRowTemplate(std::vector<ExpressionRef> leftExpressions, Modifier modifier,
                                       std::vector<Operator> operators, NSComparisonPredicate::Options options)
    : ComparisonRowTemplate({std::move(leftExpressions), modifier, std::move(operators), options})
    , _boolValuesButton(makeButton({"true", "false"}))
{}

BooleanRowTemplate::BooleanRowTemplate(const QVariantMap& archive)
    : ComparisonRowTemplate(decodeComparisons(archive))
{
    // Checked before the pop-up is made, which is why the button is not set in the initializer
    // list. The other keys may be absent.
    Keel::precondition(archive.contains(buttonKey), "The archive of a Boolean row template lacks its pop-up");
    const auto button = archive[buttonKey].toMap();
    // The titles come from the archive, but the constants do not: a selected index of 1 means
    // false, whatever its title says.
    _boolValuesButton = makeButton(button[titlesKey].toStringList());
    _boolValuesButton->setCurrentIndex(button[selectedIndexKey].toInt());
}

// Of the selections, only that of the value pop-up is written; the key paths and operators are
// stored as the lists on offer.
QVariantMap BooleanRowTemplate::encode() const
{
    QStringList keyPaths;
    for (const auto& expression : comparisons().leftExpressions)
        keyPaths.append(expression->keyPath());
    QVariantList operators;
    for (const auto type : comparisons().operators)
        operators.append(int(type));
    QStringList titles;
    for (int index = 0; index < _boolValuesButton->count(); ++index)
        titles.append(_boolValuesButton->itemText(index));

    return {
        {leftExpressionsKey, keyPaths},
        {modifierKey, int(comparisons().modifier)},
        {operatorsKey, operators},
        {caseInsensitiveKey, comparisons().options.caseInsensitive},
        {diacriticInsensitiveKey, comparisons().options.diacriticInsensitive},
        {buttonKey, QVariantMap{{titlesKey, titles}, {selectedIndexKey, _boolValuesButton->currentIndex()}}},
    };
}

const std::vector<ExpressionRef>& BooleanRowTemplate::rightExpressions()
{
    // Built on the first call and shared by the rows from then on.
    static const std::vector expressions{NSExpression::forConstantValue(true), NSExpression::forConstantValue(false)};
    return expressions;
}

// Takes over the comparisons but not the selection: the new pop-up has the titles "true" and
// "false" and starts at "true".
std::unique_ptr<PredicateRowTemplate> BooleanRowTemplate::copy() const
{
    const auto& [leftExpressions, modifier, operators, options] = comparisons();
    return std::make_unique<BooleanRowTemplate>(leftExpressions, modifier, operators, options);
}

ExpressionRef BooleanRowTemplate::rightExpression() const
{
    // An empty pop-up has the index -1, for which at() throws.
    return rightExpressions().at(_boolValuesButton->currentIndex());
}

} // namespace OrvUIObjects
