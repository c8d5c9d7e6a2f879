#pragma once

#include "FormatScanner.h"
#include "NSComparisonPredicate.h"

namespace Persistence {

/// Reads the text of one predicate by recursive descent, to a bounded depth.
/// Throws an NSError for a malformed text, and for notation that cannot be evaluated, such as arithmetic.
class FormatParser {
public:
    FormatParser(const QString& format, const std::vector<Value>& arguments);

    PredicateRef parse();

private:
    PredicateRef parseOr(int depth);
    PredicateRef parseAnd(int depth);
    PredicateRef parseOperand(int depth);
    PredicateRef parseComparison(NSComparisonPredicate::Modifier modifier, int depth);
    NSComparisonPredicate::Options parseOptions();

    ExpressionRef parseExpression(int depth);
    ExpressionRef parsePrimary(int depth);
    ExpressionRef parseCall(const QString& name, int depth);
    std::vector<ExpressionRef> parseList(QStringView closing, int depth);

    const FormatToken& current() const { return _tokens[_index]; }
    /// Whether the parenthesis at the current token encloses the left side of a comparison.
    bool opensExpression() const;
    /// Passes the current token if it is this symbol or keyword.
    bool accept(QStringView text);
    void expect(QStringView text);
    void checkDepth(int depth) const;
    [[noreturn]] void fail(const QString& reason) const;

    QString _format;
    std::vector<FormatToken> _tokens;
    size_t _index = 0;
};

} // namespace Persistence
