/*
 * Provides the predicates that have no parts, and hands formats to the parser. Both classes return
 * themselves from withSubstitutionVariables(), which works only while a shared_ptr owns them, so
 * the factories create them with make_shared.
 */
#include "NSPredicate.h"

#include "FormatParser.h"

namespace Persistence {

namespace {

class ConstantPredicate final : public NSPredicate {
public:
    explicit ConstantPredicate(bool answer)
        : _answer(answer)
    {}

    bool evaluate(const Value&) const override { return _answer; }
    QString predicateFormat() const override { return _answer ? "TRUEPREDICATE" : "FALSEPREDICATE"; }
    PredicateRef withSubstitutionVariables(const Value::Dictionary&) const override { return shared_from_this(); }
    std::optional<bool> constantValue() const override { return _answer; }

private:
    bool _answer;
};

// Only evaluate() throws; the predicate can still be written, compared and substituted. Its
// constantValue() stays empty, so it is not taken for a constant.
class UnsupportedPredicate final : public NSPredicate {
public:
    explicit UnsupportedPredicate(QString text)
        : _text(std::move(text))
    {}

    bool evaluate(const Value&) const override
    {
        throw NSError(NSCoreDataError, QString("The predicate “%1” is not supported.").arg(_text));
    }
    QString predicateFormat() const override { return _text; }
    PredicateRef withSubstitutionVariables(const Value::Dictionary&) const override { return shared_from_this(); }

private:
    QString _text;
};

} // namespace

PredicateRef NSPredicate::truePredicate()
{
    // Created at the first call and shared by all later ones; the language runs this
    // initialisation once even if threads race.
    static const PredicateRef predicate = std::make_shared<ConstantPredicate>(true);
    return predicate;
}

PredicateRef NSPredicate::falsePredicate()
{
    static const PredicateRef predicate = std::make_shared<ConstantPredicate>(false);
    return predicate;
}

PredicateRef NSPredicate::withFormat(const QString& format, const std::vector<Value>& arguments)
{
    return FormatParser(format, arguments).parse();
}

PredicateRef NSPredicate::unsupported(QString text)
{
    return std::make_shared<UnsupportedPredicate>(std::move(text));
}

} // namespace Persistence
