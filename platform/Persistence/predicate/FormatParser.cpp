/*
 * Parses a predicate format by recursive descent. The constructor splits the text into tokens, and
 * parse then descends from OR through AND and single operands to comparisons and their
 * expressions, so what binds more loosely is handled further out. The methods share _index, the
 * position of the current token: accept and expect move it on a match, and a few places step it by
 * hand after looking at the token. Errors are thrown by fail, which reports the position of the
 * current token.
 */
#include "FormatParser.h"

#include "NSCompoundPredicate.h"
#include "Notation.h"

namespace Persistence {

namespace {

using Kind = FormatToken::Kind;
using Modifier = NSComparisonPredicate::Modifier;

/// Shallow enough for whatever is parsed to be read back from a compiled model.
constexpr int maximumDepth = 100;

bool isSymbolOrWord(const FormatToken& token)
{
    return token.kind == Kind::Symbol || token.kind == Kind::Word;
}

// Keywords match in any case, but only as symbols or words: a constant whose text is "AND" is not
// taken for the operator.
bool reads(const FormatToken& token, QStringView text)
{
    return isSymbolOrWord(token) && token.text.compare(text, Qt::CaseInsensitive) == 0;
}

std::optional<NSComparisonPredicate::Operator> operatorOf(const FormatToken& token)
{
    return isSymbolOrWord(token) ? Notation::operatorNamed(token.text) : std::nullopt;
}

// Key paths are merged rather than nested: the keys "b.c" after the key path a give a.b.c on the
// same operand. Any other expression, such as a variable, becomes the operand of a new key path.
ExpressionRef withKeys(const ExpressionRef& operand, const QString& keys)
{
    if (operand->expressionType() == NSExpression::Type::KeyPath)
        return NSExpression::forKeyPath(operand->keyPath() + '.' + keys, operand->operand());
    return NSExpression::forKeyPath(keys, operand);
}

} // namespace

FormatParser::FormatParser(const QString& format, const std::vector<Value>& arguments)
    : _format(format)
    , _tokens(scanFormat(format, arguments))
{}

PredicateRef FormatParser::parse()
{
    PredicateRef predicate = parseOr(0);
    // Catches what is left over once a whole predicate has been read, such as a closing
    // parenthesis too many.
    if (current().kind != Kind::End)
        fail("AND, OR or the end is expected");
    return predicate;
}

// In "a = 1 OR b = 2 AND c = 3" the first term is a = 1 and the second the whole AND, as parseAnd
// takes both of its comparisons. Long chains are read in a loop and add no depth, and a single
// term is returned without a compound around it.
PredicateRef FormatParser::parseOr(int depth)
{
    std::vector<PredicateRef> terms{parseAnd(depth)};
    while (accept(u"OR") || accept(u"||"))
        terms.push_back(parseAnd(depth));
    return terms.size() == 1 ? terms.front() : NSCompoundPredicate::orPredicate(std::move(terms));
}

PredicateRef FormatParser::parseAnd(int depth)
{
    std::vector<PredicateRef> terms{parseOperand(depth)};
    while (accept(u"AND") || accept(u"&&"))
        terms.push_back(parseOperand(depth));
    return terms.size() == 1 ? terms.front() : NSCompoundPredicate::andPredicate(std::move(terms));
}

PredicateRef FormatParser::parseOperand(int depth)
{
    checkDepth(depth);
    // Negates one operand and not the chain behind it: "NOT a = 1 AND b = 2" is an AND whose first
    // term is the negation.
    if (accept(u"NOT") || accept(u"!"))
        return NSCompoundPredicate::notPredicate(parseOperand(depth + 1));
    if (accept(u"TRUEPREDICATE"))
        return NSPredicate::truePredicate();
    if (accept(u"FALSEPREDICATE"))
        return NSPredicate::falsePredicate();
    if (accept(u"ANY") || accept(u"SOME"))
        return parseComparison(Modifier::Any, depth);
    if (accept(u"ALL"))
        return parseComparison(Modifier::All, depth);
    // There is no modifier for NONE, so it is expressed as the negation of ANY.
    if (accept(u"NONE"))
        return NSCompoundPredicate::notPredicate(parseComparison(Modifier::Any, depth));
    // A parenthesis may open a predicate, as in "(a = 1)", or an expression, as in "(a) = 1".
    // opensExpression has to be asked first, because accept already steps over the parenthesis.
    if (opensExpression() || !accept(u"("))
        return parseComparison(Modifier::Direct, depth);

    PredicateRef predicate = parseOr(depth + 1);
    expect(u")");
    return predicate;
}

PredicateRef FormatParser::parseComparison(Modifier modifier, int depth)
{
    const ExpressionRef left = parseExpression(depth);
    const auto type = operatorOf(current());
    if (!type)
        fail("an operator is expected");
    // operatorOf only looks at the token, so it is passed by hand, and only after the check, so
    // that an error points at the token in question.
    ++_index;
    const NSComparisonPredicate::Options options = parseOptions();
    return NSComparisonPredicate::make(left, *type, parseExpression(depth), modifier, options);
}

NSComparisonPredicate::Options FormatParser::parseOptions()
{
    if (!accept(u"["))
        return {};
    NSComparisonPredicate::Options options;
    // The letters between the brackets are compared as one token, which is why both orders of cd
    // are listed.
    if (accept(u"c"))
        options.caseInsensitive = true;
    else if (accept(u"d"))
        options.diacriticInsensitive = true;
    else if (accept(u"cd") || accept(u"dc"))
        options = {.caseInsensitive = true, .diacriticInsensitive = true};
    else
        fail("c, d or cd is expected");
    expect(u"]");
    return options;
}

ExpressionRef FormatParser::parseExpression(int depth)
{
    checkDepth(depth);
    const ExpressionRef primary = parsePrimary(depth);
    QStringList keys;
    while (accept(u".")) {
        // Words are not checked against the reserved ones here, so a key after a dot may be named
        // like a keyword.
        if (current().kind != Kind::Word && current().kind != Kind::Key)
            fail("a key is expected");
        keys << _tokens[_index++].text;
    }
    return keys.isEmpty() ? primary : withKeys(primary, keys.join('.'));
}

ExpressionRef FormatParser::parsePrimary(int depth)
{
    if (accept(u"SELF"))
        return NSExpression::forEvaluatedObject();
    if (accept(u"NIL") || accept(u"NULL"))
        return NSExpression::forConstantValue({});
    if (accept(u"YES") || accept(u"TRUE"))
        return NSExpression::forConstantValue(true);
    if (accept(u"NO") || accept(u"FALSE"))
        return NSExpression::forConstantValue(false);
    if (accept(u"{"))
        return NSExpression::forAggregate(parseList(u"}", depth));
    // Here the parenthesis encloses an expression. Each pair adds one to the depth, which
    // parseExpression checks.
    if (accept(u"(")) {
        ExpressionRef expression = parseExpression(depth + 1);
        expect(u")");
        return expression;
    }

    const FormatToken& token = current();
    const bool isWord = token.kind == Kind::Word;
    // Refusing the end token here also keeps the step below from moving _index beyond the last
    // token.
    if (token.kind == Kind::Symbol || token.kind == Kind::End || (isWord && Notation::isReserved(token.text)))
        fail("a value is expected");
    ++_index;
    if (token.kind == Kind::Constant)
        return NSExpression::forConstantValue(token.constant);
    if (token.kind == Kind::Variable)
        return NSExpression::forVariable(token.text);
    // The colon belongs to the function's name and must be followed by an argument list. Without a
    // colon the parenthesis is only looked at, as parseCall expects to read it itself.
    if (isWord && accept(u":"))
        return parseCall(token.text + ':', depth);
    return isWord && reads(current(), u"(") ? parseCall(token.text, depth) : NSExpression::forKeyPath(token.text);
}

ExpressionRef FormatParser::parseCall(const QString& name, int depth)
{
    expect(u"(");
    std::vector<ExpressionRef> arguments = parseList(u")", depth);
    // The number of arguments counts as well as the name, so a known function with the wrong
    // number goes on to the failure at the end.
    if (NSExpression::hasFunction(name, arguments.size()))
        return NSExpression::forFunction(name, std::move(arguments));

    // The constant value of any other kind of expression is nil, which casts to nothing.
    if (name.toUpper() == u"CAST" && arguments.size() == 2) {
        const auto* className = arguments[1]->constantValue().getIf<QString>();
        // CAST is worked out while parsing and leaves a constant behind. If the conversion gives
        // no value, the call is reported as not supported.
        if (const auto value = Notation::cast(arguments[0]->constantValue(), className ? *className : QString()))
            return NSExpression::forConstantValue(*value);
    }
    fail(QString("this use of “%1” is not supported").arg(name));
}

std::vector<ExpressionRef> FormatParser::parseList(QStringView closing, int depth)
{
    std::vector<ExpressionRef> elements;
    if (accept(closing))
        return elements;
    // Once a first element is due, each comma demands another, so "{1, }" fails while "{}" is an
    // empty list.
    do
        elements.push_back(parseExpression(depth + 1));
    while (accept(u","));
    expect(closing);
    return elements;
}

// Looks ahead without moving _index. In "(a) = 1" the count goes from 1 to 0 at the closing
// parenthesis and the index ends on "=", an operator, so the answer is true. In "(a = 1)" it ends
// on the end token, so it is false. An unclosed parenthesis stops at the end token too.
bool FormatParser::opensExpression() const
{
    if (!reads(current(), u"("))
        return false;
    size_t index = _index + 1;
    for (int open = 1; open > 0 && _tokens[index].kind != Kind::End; ++index)
        open += int(reads(_tokens[index], u"(")) - int(reads(_tokens[index], u")"));
    return operatorOf(_tokens[index]) || reads(_tokens[index], u".");
}

bool FormatParser::accept(QStringView text)
{
    const bool isCurrent = reads(current(), text);
    // Adds 1 on a match and 0 otherwise, so a failed attempt leaves the position as it was.
    _index += isCurrent;
    return isCurrent;
}

void FormatParser::expect(QStringView text)
{
    if (!accept(text))
        fail(QString("“%1” is expected").arg(text));
}

// Depth 100 still passes and 101 fails. Nested NOTs, parentheses and list elements all count
// towards it, which bounds the recursion.
void FormatParser::checkDepth(int depth) const
{
    if (depth > maximumDepth)
        fail("it is nested too deeply");
}

void FormatParser::fail(const QString& reason) const
{
    throw formatError(_format, current().position, reason);
}

} // namespace Persistence
